// Special functions of the modelling language for the engine's evaluators:
// thin wrappers over the special functions (value mode), the logarithmic
// mean temperature difference through the solver library's operator
// evaluator, and the remainder computed here.
#include "engine/solver/math_calls.h"

#include <cmath>

#include "clib/nlp/realcalc/special_func.h"
#include "varno.h"

namespace {
constexpr int kValueMode = 1;

int32_t lmtd(int32_t op, double x, double y, double *out) {
  double in[2] = {x, y};
  return VXcomputeFunction(op, in, out);
}
}  // namespace

double _CALCNORMINV(double *pdProb, double *pdMean, double *pdStd, int32_t *pnErr) {
  double dp = 0, dm = 0, ds = 0, v = 0, dv = 0;
  *pnErr = CalcNormInv(kValueMode, pdProb, pdMean, pdStd, &dp, &dm, &ds, &v, &dv);
  return v;
}

double _CALCNORMSINV(double *pdProb) {
  double mean = 0, sd = 1, dp = 0, dm = 0, ds = 0, v = 0, dv = 0;
  CalcNormInv(kValueMode, pdProb, &mean, &sd, &dp, &dm, &ds, &v, &dv);
  return v;
}

double _CALCUNIFINV(double *pdProb, double *pdLow, double *pdHigh, int32_t *pnErr) {
  double dp = 0, dl = 0, dh = 0, v = 0, dv = 0;
  *pnErr = CalcUnifInv(kValueMode, pdProb, pdLow, pdHigh, &dp, &dl, &dh, &v, &dv);
  return v;
}

double _CALCTRIAINV(double *pdProb, double *pdLow, double *pdMode, double *pdHigh) {
  double dp = 0, dl = 0, dm = 0, dh = 0, v = 0, dv = 0;
  CalcTriaInv(kValueMode, pdProb, pdLow, pdMode, pdHigh, &dp, &dl, &dm, &dh, &v, &dv);
  return v;
}

double _CALCEXPOINV(double *pdProb, double *pdMean, int32_t *pnErr) {
  double dp = 0, dm = 0, v = 0, dv = 0;
  *pnErr = CalcExpoInv(kValueMode, pdProb, pdMean, &dp, &dm, &v, &dv);
  return v;
}

double _CALCNORMSDENS(double *pdX) {
  double x = *pdX, cdf = 0, pdf = 0, llf = 0;
  CalcPSNrml(&x, &cdf, &pdf, &llf);
  return pdf;
}

int32_t _CALCFLOOR(double *pdX, double *pdResult, double *pdDev) {
  return CalcFloor(pdX, pdResult, pdDev);
}

double _CALCROUND(double *pdX, double *pdDigits) {
  double r = 0;
  CalcRound(*pdX, *pdDigits, &r);
  return r;
}

double _CALCROUNDUP(double *pdX, double *pdDigits) {
  double r = 0;
  CalcRoundUp(*pdX, *pdDigits, &r);
  return r;
}

double _CALCROUNDDOWN(double *pdX, double *pdDigits) {
  double r = 0;
  CalcRoundDown(*pdX, *pdDigits, &r);
  return r;
}

int32_t _CALCLMTD(double *pdX, double *pdY, double *pdLMTD) {
  return lmtd(EP_LMTD, *pdX, *pdY, pdLMTD);
}

int32_t _CALCRLMTD(double *pdX, double *pdY, double *pdRLMTD) {
  return lmtd(EP_RLMTD, *pdX, *pdY, pdRLMTD);
}

int32_t _CALCMOD(double *pdA, double *pdB, double *pdMod) {
  const double a = *pdA, b = *pdB;
  if (b == 0) {
    *pdMod = 0;
    return 1;
  }
  *pdMod = a - std::floor(a / b) * b;
  return 0;
}
