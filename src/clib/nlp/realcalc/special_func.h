// Special functions of instruction-list operators (value mode): the error
// function, the standard normal group, log-gamma, integer part, queueing
// functions, the seeded random number and the utility functions. Status 0,
// or 11 for an argument outside the function's domain. Mode 2 asks for a
// directional derivative along the given argument tangents: served by the
// normal inverse, log-gamma, the exponential, uniform and triangular
// inverses and the queueing functions.
#pragma once

// The engine deliverable compiles its own copy of this unit and exports the
// functions its calculation wrappers use (built with VXI_REALCALC_EXPORT);
// in the solver library they stay internal.
#ifdef VXI_REALCALC_EXPORT
#define VXI_CALC_API extern "C" __attribute__((visibility("default")))
#else
#define VXI_CALC_API extern "C"
#endif

VXI_CALC_API double VXerf(double u);
VXI_CALC_API int CalcPSNrml(double *d1, double *cdf, double *pdf, double *llf);
VXI_CALC_API int CalcNormInv(int imode, double *dprob, double *dmean, double *dsd, double *dev_prob,
                double *dev_mean, double *dev_sd, double *norminv, double *dev_norminv);
// Inverses of the exponential, uniform and triangular distributions; status
// 11 with a measure of the violation for arguments outside the domain.
VXI_CALC_API int CalcExpoInv(int imode, double *prob, double *mean, double *dev_prob, double *dev_mean,
                double *expoinv, double *dev_expoinv);
VXI_CALC_API int CalcUnifInv(int imode, double *prob, double *low, double *high, double *dev_prob,
                double *dev_low, double *dev_high, double *unifinv, double *dev_unifinv);
VXI_CALC_API int CalcTriaInv(int imode, double *prob, double *low, double *mode, double *high,
                double *dev_prob, double *dev_low, double *dev_mode, double *dev_high,
                double *triainv, double *dev_triainv);
int CalcLogGama(int mode, double *x, double *dx, double *val, double *der);
VXI_CALC_API int CalcFloor(double *xpt, double *val, double *dev);
int CalcErlngLos(int mode, double *A, double *c, double *dA, double *dc, double *val,
                 double *tangent);
int CalcErlngBus(int mode, double *A, double *c, double *dA, double *dc, double *val,
                 double *tangent);
int CalcPoisDis(int mode, double *A, double *X, double *dA, double *dX, double *cdf, double *loss,
                double *dcdf, double *dloss);
int CalcIFinSrc(int mode, int servers, int start, double *val, double *tangent, double A, double N,
                double dA);
int CalcRFinSrc(int mode, double *A, double *X, double *N, double *dA, double *dX, double *dN,
                double *val, double *tangent);
int CalcRand(int mode, double *seed, double *result);
double ASinh(double x);
double ACosh(double x);
double ATanh(double x);
VXI_CALC_API double CalcLMTD(double a, double b);
VXI_CALC_API double CalcRLMTD(double a, double b);
VXI_CALC_API double CalcSignPower(double x, double p);
double CalcXPOWDIVAB(double x, double p, double b);
double CalcLOGABEXPX(double x, double a, double b);
double CalcEXPMODIV(double x);
double CalcPowerUtility(double x, double g);
double CalcCensor(double x, double lo, double hi);
// x^n by repeated multiplication (reciprocal for n < 0).
double PowerXN(int n, double x);
// 1 when x has a non-zero fractional part.
int is_fraction(double x);
// x^p with its special cases; eps is the zero tolerance of the evaluation.
// Mode 2 writes the total tangent (along dx, dp) and both partials.
int CalcPower(int mode, double eps, double *val, double *dev, double *dev_x, double *dev_p,
              double x, double p, double dx, double dp);
// Decimal rounding to num_digit digits: half away from zero, away from zero,
// toward zero. A negative digit count rounds to tens, hundreds, ...
VXI_CALC_API int CalcRound(double number, double num_digit, double *result);
VXI_CALC_API int CalcRoundUp(double number, double num_digit, double *result);
VXI_CALC_API int CalcRoundDown(double number, double num_digit, double *result);
// Inflection point of x^a / (b - x) for 0 < a < 1, b > 0; else 1e30.
double xpowdivab_inflection_point(double a, double b);
// x in [xlb, xub] with LMTD(x, c) = m (RLMTD with reciprocal set) by the
// root finder; 0, or 2349 when the search does not end.
VXI_CALC_API int CalcLMTD_inverse(int reciprocal, double m, double c, double xlb, double xub,
                                  double *x);
// The load, or the number of servers, at which the Erlang loss probability
// meets target, within [lb, ub]; start point in, solution out.
int CalcErlngLos_Load_Inverse(double *load, double target, double servers, double lb, double ub);
int CalcErlngLos_Server_Inverse(double *servers, double target, double load, double lb,
                                double ub);
