// The distribution catalogue: densities, distribution functions, quantiles,
// density derivatives and limiting values of 24 laws, their special
// functions, the reverse-communication root finder and the discrete CDF
// tables. Every function returns an int code (0 on success) and writes its
// result through its last argument; the point (or probability) comes first,
// then the law's parameters. 2353 marks a value taken from a truncated tail.
// None of these is exported; samplers, VXcomputeFunction, the interpreter
// and the regression call them.
#pragma once

#include <cstdint>

// ---- conventions, parameter check, closed-form continuous laws
// Parameter count of a law: fixed count, -1 any count, -2 unknown type.
int VXI_lawParamCount(int type);
int VXI_checkContDistrib(int type, const double *params, int nparams);
int VXI_writeToLogFile(const char *line);

int VXcalcPdfNormal(double x, double mean, double sd, double *r);
int VXcalcCdfNormal(double x, double mean, double sd, double *r);
int VXcalcCdfInverseNormal(double p, double mean, double sd, double *r);
int VXcalcPdfLogNormal(double x, double mu, double sigma, double *r);
int VXcalcCdfLogNormal(double x, double mu, double sigma, double *r);
int VXcalcCdfInverseLogNormal(double p, double mu, double sigma, double *r);
int VXcalcFirstPdfDerivativeLogNormal(double x, double mu, double sigma, double *r);
int VXcalcPdfCauchy(double x, double loc, double scale, double *r);
int VXcalcCdfCauchy(double x, double loc, double scale, double *r);
int VXcalcCdfInverseCauchy(double p, double loc, double scale, double *r);
int VXcalcFirstPdfDerivativeCauchy(double x, double loc, double scale, double *r);
int VXcalcPdfGumbel(double x, double loc, double scale, double *r);
int VXcalcCdfGumbel(double x, double loc, double scale, double *r);
int VXcalcCdfInverseGumbel(double p, double loc, double scale, double *r);
int VXcalcFirstPdfDerivativeGumbel(double x, double loc, double scale, double *r);
int VXcalcPdfLaplace(double x, double loc, double scale, double *r);
int VXcalcCdfLaplace(double x, double loc, double scale, double *r);
int VXcalcCdfInverseLaplace(double p, double loc, double scale, double *r);
int VXcalcFirstPdfDerivativeLaplace(double x, double loc, double scale, double *r);
int VXcalcPdfLogistic(double x, double loc, double scale, double *r);
int VXcalcCdfLogistic(double x, double loc, double scale, double *r);
int VXcalcCdfInverseLogistic(double p, double loc, double scale, double *r);
int VXcalcFirstPdfDerivativeLogistic(double x, double loc, double scale, double *r);
int VXcalcPdfTriangular(double x, double low, double high, double mode, double *r);
int VXcalcCdfTriangular(double x, double low, double high, double mode, double *r);
int VXcalcCdfInverseTriangular(double p, double low, double high, double mode, double *r);
int VXcalcFirstPdfDerivativeTriangular(double x, double low, double high, double mode, double *r);
int VXcalcPdfUniform(double x, double low, double high, double *r);
int VXcalcCdfUniform(double x, double low, double high, double *r);
int VXcalcCdfInverseUniform(double p, double low, double high, double *r);

// ---- Pareto and Weibull (tails cut at their limiting values)
int VXcalcPdfPareto(double x, double scale, double shape, double *r);
int VXcalcCdfPareto(double x, double scale, double shape, double *r);
int VXcalcCdfInversePareto(double p, double scale, double shape, double *r);
int VXcalcPdfWeibull(double x, double scale, double shape, double *r);
int VXcalcCdfWeibull(double x, double scale, double shape, double *r);
int VXcalcCdfInverseWeibull(double p, double scale, double shape, double *r);
int VXcalcFirstPdfDerivativeWeibull(double x, double scale, double shape, double *r);

// ---- gamma, chi-square, exponential, beta, F, Student's t
int VXcalcPdfGamma(double x, double scale, double shape, double *r);
int VXcalcCdfGamma(double x, double scale, double shape, double *r);
int VXcalcCdfInverseGamma(double p, double scale, double shape, double *r);
int VXcalcPdfChiSquare(double x, double df, double *r);
int VXcalcCdfChiSquare(double x, double df, double *r);
int VXcalcCdfInverseChiSquare(double p, double df, double *r);
int VXcalcPdfExponential(double x, double lambda, double *r);
int VXcalcCdfExponential(double x, double lambda, double *r);
int VXcalcCdfInverseExponential(double p, double lambda, double *r);
int VXcalcPdfBeta(double x, double a, double b, double *r);
int VXcalcCdfBeta(double x, double a, double b, double *r);
int VXcalcCdfInverseBeta(double p, double a, double b, double *r);
int VXcalcPdfFDist(double x, double d1, double d2, double *r);
int VXcalcCdfFDist(double x, double d1, double d2, double *r);
int VXcalcCdfInverseFDist(double p, double d1, double d2, double *r);
int VXcalcPdfStudentsT(double x, double df, double *r);
int VXcalcCdfStudentsT(double x, double df, double *r);
int VXcalcCdfInverseStudentsT(double p, double df, double *r);

// ---- symmetric stable law
int VXcalcPdfStableParetian(double x, double alpha, double *r);
int VXcalcCdfStableParetian(double x, double alpha, double *r);
int VXcalcCdfInverseStableParetian(double p, double alpha, double *r);

// ---- special functions (the three routines of the published algorithms take
// every argument by address and return their value; ifault reports faults)
int VXI_calcLogGama(double x, double *r);
int VXI_calcLogBetaFunction(double a, double b, double *r);
int VXI_calcRegIncompleteBetaFunction(double x, double a, double b, double *r);
double VXnormsinv(double p);
int VXI_isNumberInteger(double x);
int64_t VXI_getFactorial(int n);
double VXI_getLogOfFactorial(int n);
double gamain_(double *x, double *p, double *lngamma_p, int *ifault);
double betain_(double *x, double *p, double *q, double *lnbeta, int *ifault);
double xinbta_(double *p, double *q, double *lnbeta, double *alpha, int *ifault);

// ---- limiting values and the root finder
int rooter_(double *xv, double *fv, double *hint, int *isfz);
int VXcalcLimitingXNormal(double *lo, double *hi);
int VXcalcLimitingXCauchy(double *lo, double *hi);
int VXcalcLimitingXLogistic(double *lo, double *hi);
int VXcalcLimitingXLaplace(double *first, double *second);
int VXcalcLimitingXExponential(double lambda, double *r);
int VXcalcLimitingXPareto(double scale, double shape, double *r);
int VXcalcLimitingXStudentsT(double df, double *lo, double *hi);
int VXcalcLimitingXGumbel(double *lo, double *hi);
int VXcalcLimitingXGamma(double scale, double shape, double side, double *r);
int VXcalcLimitingXChiSquare(double df, double side, double *r);
int VXcalcLimitingXFDist(double d1, double d2, int side, double *r);
int VXcalcLimitingXWeibull(double scale, double shape, double *r);
int VXI_calcPdfGammaForLimit(double x, double scale, double shape, double *r);
int VXI_calcPdfFDistForLimit(double x, double d1, double d2, double *r);
int VXI_calcPdfWeibullForLimit(double x, double scale, double shape, double *r);
int VXI_calcLimitingXGumbelWithRooter(double x1, double x2, double lo, double hi, double *r);

// ---- discrete laws
int VXcalcPdfBinomial(int x, int n, double p, double *r);
int VXcalcCdfBinomial(int x, int n, double p, double *r);
int VXcalcCdfInverseBinomial(double prob, int n, double p, int *r);
int VXcalcPdfBinomialLI(double x, double n, double p, double *r);
int VXcalcCdfBinomialLI(double x, double n, double p, double *r);
int VXcalcCdfInverseBinomialLI(double prob, double n, double p, double *r);
int VXcalcPdfHyperGeometric(int x, int N, int D, int n, double *r);
int VXcalcCdfHyperGeometric(int x, int N, int D, int n, double *r);
int VXcalcCdfInverseHyperGeometric(double prob, int N, int D, int n, int *r);
int VXcalcPdfHyperGeometricLI(double x, double N, double D, double n, double *r);
int VXcalcCdfHyperGeometricLI(double x, double N, double D, double n, double *r);
int VXcalcCdfInverseHyperGeometricLI(double prob, double N, double D, double n, double *r);
int VXcalcPdfGeometric(int x, double p, double *r);
int VXcalcCdfGeometric(int x, double p, double *r);
int VXcalcCdfInverseGeometric(double prob, double p, int *r);
int VXcalcPdfGeometricLI(double x, double p, double *r);
int VXcalcCdfGeometricLI(double x, double p, double *r);
int VXcalcPdfLogarithmic(int x, double p, double *r);
int VXcalcCdfLogarithmic(int x, double p, double *r);
int VXcalcCdfInverseLogarithmic(double prob, double p, int *r);
int VXcalcLimitingXLogarithmic(double p, int *r);
int VXcalcPdfLogarithmicLI(double x, double p, double *r);
int VXcalcCdfLogarithmicLI(double x, double p, double *r);
int VXcalcPdfNegativeBinomial(int x, double rr, double p, double *r);
int VXcalcCdfNegativeBinomial(int x, double rr, double p, double *r);
int VXcalcCdfInverseNegativeBinomial(double prob, double rr, double p, int *r);
int VXcalcLimitingXNegativeBinomial(double rr, double p, int side, int *r);
int VXcalcPdfNegativeBinomialLI(double x, double rr, double p, double *r);
int VXcalcCdfNegativeBinomialLI(double x, double rr, double p, double *r);
int VXcalcPdfBetaBinomial(int x, int n, double alpha, double beta, double *r);
int VXcalcCdfBetaBinomial(int x, int n, double alpha, double beta, double *r);
int VXcalcCdfInverseBetaBinomial(double prob, int n, double alpha, double beta, int *r);
int VXcalcPdfBetaBinomialLI(double x, double n, double alpha, double beta, double *r);
int VXcalcCdfBetaBinomialLI(double x, double n, double alpha, double beta, double *r);
int VXcalcCdfInverseBetaBinomialLI(double prob, double n, double alpha, double beta, double *r);

// ---- Poisson
int VXcalcPdfPoisson(int k, double lambda, double *r);
int VXcalcCdfPoisson(int k, double lambda, double *r);
int VXcalcPdfPoissonUsingLog(int k, double lambda, double *r);
int VXcalcCdfPoissonUsingGamma(int k, double lambda, double *r);
int VXcalcPdfPoissonLI(double x, double lambda, double *r);
int VXcalcCdfPoissonLI(double x, double lambda, double *r);
int VXcalcPdfPoissonTruncation(double x, double lambda, double *r);
int VXcalcCdfPoissonTruncation(double x, double lambda, double *r);
int VXcalcCdfInversePoisson(double prob, double lambda, int *r);
int VXcalcLimitingXPoisson(double lambda, int side, int *r);
int VXcalcLimitingXPoissonOld(double lambda, int side, int *r);

// ---- discrete CDF tables (cdf_table_t: a caller-owned array of doubles with
// the header type, capacity, first, last, offset, the law's parameters, then
// the cumulative probabilities)
int VXinitializeCdfArray(int size, double *table);
int VXI_calcDiscreteCdf(int k, const double *table, double *r);
int VXI_calcDiscretePdf(int k, const double *table, double *r);
int VXI_calcDiscreteCdfInverse(double prob, const double *table, int *r);
int VXgetCdfTableBinomial(int n, double p, double *table);
int VXgetCdfTableNegativeBinomial(double rr, double p, double *table);
int VXgetCdfTableHyperGeometric(int N, int D, int n, double *table);
int VXgetCdfTableLogarithmic(double p, double *table);
int VXgetCdfTablePoisson(double lambda, double *table);
int VXcalcMultiplePdfBinomial(int k, int n, double p, double *table, double *r);
int VXcalcMultipleCdfBinomial(int k, int n, double p, double *table, double *r);
int VXcalcMultipleCdfInverseBinomial(double prob, int n, double p, double *table, int *r);
int VXcalcMultiplePdfHyperGeometric(int k, int N, int D, int n, double *table, double *r);
int VXcalcMultipleCdfHyperGeometric(int k, int N, int D, int n, double *table, double *r);
int VXcalcMultipleCdfInverseHyperGeometric(double prob, int N, int D, int n, double *table, int *r);
int VXcalcMultiplePdfLogarithmic(int k, double p, double *table, double *r);
int VXcalcMultipleCdfLogarithmic(int k, double p, double *table, double *r);
int VXcalcMultipleCdfInverseLogarithmic(double prob, double p, double *table, int *r);
int VXcalcMultiplePdfNegativeBinomial(int k, double rr, double p, double *table, double *r);
int VXcalcMultipleCdfNegativeBinomial(int k, double rr, double p, double *table, double *r);
int VXcalcMultipleCdfInverseNegativeBinomial(double prob, double rr, double p, double *table,
                                             int *r);
int VXcalcMultiplePdfPoisson(int k, double lambda, double *table, double *r);
int VXcalcMultipleCdfPoisson(int k, double lambda, double *table, double *r);
int VXcalcMultipleCdfInversePoisson(double prob, double lambda, double *table, int *r);

// Slots every single-value function uses for its table in automatic storage.
constexpr int kCdfTableSlots = 20000;
