// Univariate polynomials of the global optimizer's interval arithmetic.
#pragma once

// Sum of c[k] t^k for k = 0..n by Horner's rule from c[n] down (c[0] alone
// when n <= 0).
double CalcUnivariatePolynomial(int n, const double *c, double t);

// Roots of polynomials of degree one to four, coefficients c0, c1, ... in
// ascending order unless the name says otherwise. The solvers write real
// parts to re and imaginary parts to im and return the number of real
// roots (written first); root_equation returns the real roots only.
int root_equation(int degree, const double *c, double *roots);
int root_equation_quadratic(double *roots, double c2, double c1, double c0);
int root_equation_cubic(double *roots, double c3, double c2, double c1, double c0);
int root_equation_quartic(double *roots, double c4, double c3, double c2, double c1, double c0);
int LinearRoot(double *root, double c0, double c1);
int QuadraticRoots(double *re, double *im, double c0, double c1, double c2);
int CubicRoots(double *re, double *im, double c0, double c1, double c2, double c3);
int QuarticRoots(double *re, double *im, double c0, double c1, double c2, double c3, double c4);
// The cubic's large root r and the two roots of the deflated quadratic.
int OneLargeTwoSmall(double *re, double *im, double c0, double c1, double c3, double r);
double CubeRoot(double x);
