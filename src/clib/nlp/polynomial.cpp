// Univariate polynomial evaluation.
#include "clib/nlp/polynomial.h"

double CalcUnivariatePolynomial(int n, const double *c, double t) {
  if (n <= 0) return c[0];
  double r = c[n];
  for (int k = n - 1; k >= 0; k--) r = r * t + c[k];
  return r;
}
