// Univariate polynomials of the global optimizer's interval arithmetic.
#pragma once

// Sum of c[k] t^k for k = 0..n by Horner's rule from c[n] down (c[0] alone
// when n <= 0).
double CalcUnivariatePolynomial(int n, const double *c, double t);
