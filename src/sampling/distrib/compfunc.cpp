// Evaluation of one instruction operator on argument values: elementary and
// special functions, the variable-length operators and the whole
// distribution catalogue. Every operator checks its arguments first and
// reports the position of the first one it rejects.
#include <climits>
#include <cmath>

#include "clib/nlp/il/opcodes.h"
#include "clib/nlp/polynomial.h"
#include "clib/nlp/special_func.h"
#include "sampling/distrib/distrib.h"
#include "sampling/distrib/distrib_util.h"
#include "varno/errors.h"
#include "varno/operators.h"

namespace {

// The outcome of one evaluation before the finishing rule.
struct eval_t {
  double *out;
  int reject(int pos) {
    *out = pos;
    return VXERR_ERROR_IN_INPUT;
  }
  // Rule P: 2353 passes with its value, any other failure is 2019.
  static int P(int code) {
    if (code == 0 || code == VXERR_DIST_TRUNCATED) return code;
    return VXERR_NUMERIC_INSTABILITY;
  }
  // Rule S: any failure is 2019.
  static int S(int code) { return code == 0 ? 0 : VXERR_NUMERIC_INSTABILITY; }
};

bool not_prob(double p) { return p < 0.0 || p > 1.0; }  // NaN passes

int count_of(double x) { return vxdist::to_int(x); }

// Codes inside the dispatch range that are not evaluated here.
bool unsupported(int code) {
  switch (code) {
    case EP_PERCENT:
    case EP_POSATE:
    case EP_NEGATE:
    case EP_PI:
    case EP_ATAN2:
    case EP_MOD:
    case EP_FALSE:
    case EP_TRUE:
    case EP_IF:
    case EP_WRAP:
    case EP_USER:
    case EP_SUM:
    case EP_AVG:
    case EP_MIN:
    case EP_MAX:
    case EP_VAND:
    case EP_VOR:
    case EP_PUSH_NUM:
    case EP_PUSH_VAR:
    case EP_USRCOD:
    case EP_SUMPROD:
    case EP_SUMIF:
    case EP_VLOOKUP:
    case EP_VPUSH_NUM:
    case EP_VPUSH_VAR:
    case EP_VMULT:
    case EP_SQR:
    case EP_LOGB:
    case EP_TRUNC:
    case EP_PUSH_STR:
    case EP_VPUSH_STR:
    case EP_PUSH_SVAR:
    case EP_LSQ:
    case EP_XNEXPMX:
    case EP_MLTNMINV:
    case EP_RADIANS:
    case EP_DEGREES:
    case EP_ROUND:
    case EP_ROUNDUP:
    case EP_ROUNDDOWN:
    case EP_POSD:
    case EP_SETS:
    case EP_CARD:
    case EP_STDEV:
    case EP_ALLDIFF:
    case EP_ATAN2R: return true;
    default: return false;
  }
}

int elementary(int code, double *x, double *out, bool *handled) {
  eval_t e{out};
  *handled = true;
  const double x0 = x[0];
  switch (code) {
    case EP_NOT: *out = x0 == 0.0 ? 1.0 : 0.0; return 0;
    case EP_ABS: *out = std::fabs(x0); return 0;
    case EP_SQRT:
      if (x0 < 0.0) return e.reject(0);
      *out = std::sqrt(x0);
      return 0;
    case EP_LOG:
      if (x0 <= 0.0) return e.reject(0);
      *out = std::log10(x0);
      return 0;
    case EP_LN:
      if (x0 <= 0.0) return e.reject(0);
      *out = std::log(x0);
      return 0;
    case EP_SIN: *out = std::sin(x0); return 0;
    case EP_COS: *out = std::cos(x0); return 0;
    case EP_TAN: *out = std::tan(x0); return 0;
    case EP_ATAN: *out = std::atan(x0); return 0;
    case EP_ASIN:
    case EP_ACOS:
      if (x0 > 1.0) return e.reject(0);
      *out = code == EP_ASIN ? std::asin(x0) : std::acos(x0);
      return 0;
    case EP_EXP:
      if (x0 > 709.782712893384) return e.reject(0);
      *out = std::exp(x0);
      return 0;
    case EP_PSN: CalcPSNrml(&x[0], out, nullptr, nullptr); return 0;
    case EP_PSL: CalcPSNrml(&x[0], nullptr, nullptr, out); return 0;
    case EP_NORMDENS: CalcPSNrml(&x[0], nullptr, out, nullptr); return 0;
    case EP_LGM:
      return CalcLogGama(1, &x[0], nullptr, out, nullptr) != 0 ? VXERR_NUMERIC_INSTABILITY : 0;
    case EP_SIGN: *out = x0 > 0.0 ? 1.0 : (x0 < 0.0 ? -1.0 : 0.0); return 0;
    case EP_FLOOR: CalcFloor(&x[0], out, nullptr); return 0;
    case EP_FPA:
      if (x0 < 0.0) return e.reject(0);
      if (x[1] < 0.0) return e.reject(1);
      *out = x0 == 0.0 ? x[1] : (1.0 - std::pow(1.0 + x0, -x[1])) / x0;
      return 0;
    case EP_FPL:
      if (x0 < 0.0) return e.reject(0);
      if (x[1] < 0.0) return e.reject(1);
      *out = (x0 == 0.0 || x[1] == 0.0) ? 1.0 : std::pow(1.0 + x0, -x[1]);
      return 0;
    case EP_PEL:
      return CalcErlngLos(1, &x[0], &x[1], nullptr, nullptr, out, nullptr) != 0
                 ? VXERR_NUMERIC_INSTABILITY
                 : 0;
    case EP_PEB:
      return CalcErlngBus(1, &x[0], &x[1], nullptr, nullptr, out, nullptr) != 0
                 ? VXERR_NUMERIC_INSTABILITY
                 : 0;
    case EP_PPL: {
      double scratch = 0.0;
      return CalcPoisDis(1, &x[0], &x[1], nullptr, nullptr, &scratch, out, nullptr, nullptr) != 0
                 ? VXERR_NUMERIC_INSTABILITY
                 : 0;
    }
    case EP_PFS:
      if (x0 < 0.0) return e.reject(0);
      if (x[1] < 1.0) return e.reject(1);
      if (x[2] < 0.0) return e.reject(2);
      return CalcRFinSrc(1, &x[0], &x[1], &x[2], nullptr, nullptr, nullptr, out, nullptr) != 0
                 ? VXERR_NUMERIC_INSTABILITY
                 : 0;
    case EP_RAND: CalcRand(1, &x[0], out); return 0;
    case EP_SINH: *out = std::sinh(x0); return 0;
    case EP_COSH: *out = std::cosh(x0); return 0;
    case EP_TANH: *out = std::tanh(x0); return 0;
    case EP_ASINH: *out = ASinh(x0); return 0;
    case EP_ACOSH:
      if (x0 < 1.0) return e.reject(0);
      *out = ACosh(x0);
      return 0;
    case EP_ATANH:
      if (x0 > 1.0 || x0 < -1.0) return e.reject(0);
      *out = ATanh(x0);
      return 0;
    case EP_LOGX:
    case EP_LNX:
      if (x0 < 0.0) return e.reject(0);
      *out = x0 == 0.0 ? 0.0 : x0 * (code == EP_LOGX ? std::log10(x0) : std::log(x0));
      return 0;
    case EP_NORMSINV: {
      if (not_prob(x0)) return e.reject(0);
      double zero = 0.0, one = 1.0;
      CalcNormInv(1, &x[0], &zero, &one, nullptr, nullptr, nullptr, out, nullptr);
      return 0;
    }
    case EP_INT: {
      double v;
      CalcFloor(&x[0], &v, nullptr);
      *out = x0 < 0.0 ? v - 1.0 : v;
      return 0;
    }
    case EP_NORMPDF:
    case EP_NORMCDF: {
      if (x[2] < 0.0) return e.reject(2);
      double z = (x0 - x[1]) / x[2], Phi, phi;
      CalcPSNrml(&z, &Phi, &phi, nullptr);
      *out = code == EP_NORMPDF ? phi / x[2] : Phi;
      return 0;
    }
    case EP_LNPSNX:
    case EP_LNCPSN: {
      double Phi;
      CalcPSNrml(&x[0], &Phi, nullptr, nullptr);
      *out = code == EP_LNPSNX ? std::log(Phi) : std::log(1.0 - Phi);
      return 0;
    }
    case EP_XEXPNAX: *out = x[1] * std::exp(-x0 / x[1]); return 0;
    case EP_ERF: *out = VXerf(x0); return 0;
    case EP_LMTD:
    case EP_RLMTD:
      if (x0 * x[1] <= 0.0) return e.reject(0);
      *out = code == EP_LMTD ? CalcLMTD(x0, x[1]) : CalcRLMTD(x0, x[1]);
      return 0;
    case EP_LOGIT:
      if (x0 <= 0.0 || x0 >= 1.0) return e.reject(0);
      *out = std::log(x0) - std::log(1.0 - x0);
      return 0;
    case EP_SIGNPOWER: *out = CalcSignPower(x0, x[1]); return 0;
    case EP_XPOWDIVAB:
      if (x0 < 0.0) return e.reject(0);
      *out = CalcXPOWDIVAB(x0, x[1], x[2]);
      return 0;
    case EP_LOGABEXPX: *out = CalcLOGABEXPX(x0, x[1], x[2]); return 0;
    case EP_EXPMODIV: *out = CalcEXPMODIV(x0); return 0;
    case EP_POWERUTILITY:
      if (x0 <= 0.0) return e.reject(0);
      *out = CalcPowerUtility(x0, x[1]);
      return 0;
    case EP_CENSOR:
      if (x0 <= 0.0) return e.reject(0);
      if (x[1] <= 0.0) return e.reject(1);
      *out = CalcCensor(x0, x[1], x[2]);
      return 0;
    default: *handled = false; return 0;
  }
}

int variable_length(int code, const double *x, double *out, bool *handled) {
  eval_t e{out};
  *handled = true;
  const int n = count_of(x[0]);
  switch (code) {
    case EP_NPV: {
      if (n < 1) return e.reject(0);
      const double r = x[1];
      double w = std::pow(1.0 / (1.0 + r), n - 1), sum = 0.0;
      for (int j = n - 1; j >= 1; j--) {
        sum += x[j + 1] * w;
        w *= 1.0 + r;
      }
      *out = sum;
      return 0;
    }
    case EP_MULTINV: {
      if (n < 5 || n % 2 == 0) return e.reject(0);
      const int m = (n - 1) / 2;
      const double p = x[1];
      if (p < 0.0 || p > 1.0) {
        *out = 1e30;
        return 0;
      }
      // Probability 0 takes the first value (the running sum is not needed).
      if (p == 0.0) {
        *out = x[m + 2];
        return 0;
      }
      double s = 0.0;
      for (int k = 1; k <= m; k++) {
        s += x[1 + k];
        if (p <= s) {
          *out = x[m + 1 + k];
          return 0;
        }
      }
      *out = x[2 * m + 1];
      return 0;
    }
    case EP_QUADPROD: {
      if (n < 1) return e.reject(0);
      const long long nn = (long long)n * n;
      const double *Q = x + 1, *v = x + 1 + nn;
      double sum = 0.0;
      for (long long i = 0; i < n; i++) {
        sum += Q[i * n + i] * v[i] * v[i];
        for (long long j = i + 1; j < n; j++) sum += (Q[i * n + j] + Q[j * n + i]) * v[i] * v[j];
      }
      *out = sum;
      return 0;
    }
    case EP_LOGSUMEXP: {
      if (n < 1) return e.reject(0);
      double s = 0.0;
      for (int k = 1; k <= n; k++) s += std::exp(x[k]);
      *out = std::log(s);
      return 0;
    }
    case EP_LOGSUMAEXP: {
      if (n < 1) return e.reject(0);
      double s = 0.0;
      for (int k = 1; k <= n; k++) s += x[k] * std::exp(x[n + k]);
      *out = std::log(s);
      return 0;
    }
    case EP_POLYNOMIAL:
      if (n < 1) return e.reject(0);
      *out = CalcUnivariatePolynomial(n, x + 2, x[1]);
      return 0;
    default: *handled = false; return 0;
  }
}

// Stores an integer quantile, whatever the law's code (0 when the law
// failed before setting it).
template <typename F>
int int_quantile(F law, double *out) {
  int q = 0;
  int code = law(&q);
  *out = q;
  return code;
}

int distribution(int code, const double *x, double *out) {
  eval_t e{out};
  // Arguments are read only as far as the operator takes them.
  switch (code) {
    case EP_PPS: return e.P(VXcalcCdfPoissonLI(x[1], x[0], out));
    case EP_PTD:
      if (x[0] < 0.0) return e.reject(0);
      return e.P(VXcalcCdfStudentsT(x[1], x[0], out));
    case EP_PCX:
      if (x[0] < 0.0) return e.reject(0);
      if (x[1] < 0.0) return e.reject(1);
      return e.P(VXcalcCdfChiSquare(x[1], x[0], out));
    case EP_PBNO:
      if (x[1] < 0.0) return e.reject(0);
      if (x[0] < 0.0) return e.reject(1);
      return e.P(VXcalcCdfBinomialLI(x[2], x[0], x[1], out));
    case EP_PFD:
      if (x[0] < 1.0) return e.reject(0);
      if (x[1] < 1.0) return e.reject(1);
      if (x[2] < 0.0) return e.reject(2);
      return e.P(VXcalcCdfFDist(x[2], x[0], x[1], out));
    case EP_PHG:
      if (x[0] < 0.0) return e.reject(0);
      if (x[1] < 1.0) return e.reject(1);
      if (x[2] < 0.0) return e.reject(2);
      return e.P(VXcalcCdfHyperGeometricLI(x[3], x[0], x[1], x[2], out));
    case EP_NORMINV:
      if (not_prob(x[0])) return e.reject(0);
      if (x[2] < 0.0) return e.reject(2);
      return e.P(VXcalcCdfInverseNormal(x[0], x[1], x[2], out));
    case EP_TRIAINV:
      if (not_prob(x[0])) return e.reject(0);
      if (x[1] > x[3]) return e.reject(1);
      if (x[1] > x[2] || x[2] > x[3]) return e.reject(2);
      return e.S(VXcalcCdfInverseTriangular(x[0], x[1], x[3], x[2], out));
    case EP_EXPOINV:
      if (not_prob(x[0])) return e.reject(0);
      if (x[1] <= 0.0) return e.reject(1);
      return e.P(VXcalcCdfInverseExponential(x[0], 1.0 / x[1], out));
    case EP_UNIFINV:
      if (not_prob(x[0])) return e.reject(0);
      return e.S(VXcalcCdfInverseUniform(x[0], x[1], x[2], out));
    case EP_PBT:
    case EP_PBTINV:
    case EP_BTDENS:
      if (x[0] <= 0.0) return e.reject(0);
      if (x[1] <= 0.0) return e.reject(1);
      if (code == EP_PBTINV && not_prob(x[2])) return e.reject(2);
      if (code == EP_PBT) return e.S(VXcalcCdfBeta(x[2], x[0], x[1], out));
      if (code == EP_PBTINV) return e.S(VXcalcCdfInverseBeta(x[2], x[0], x[1], out));
      return e.S(VXcalcPdfBeta(x[2], x[0], x[1], out));
    case EP_PBNINV:
      if (x[0] <= 0.0) return e.reject(0);
      if (x[1] <= 0.0) return e.reject(1);
      if (not_prob(x[2])) return e.reject(2);
      return e.P(VXcalcCdfInverseBinomialLI(x[2], x[0], x[1], out));
    case EP_PCC:
    case EP_PCCINV:
    case EP_CCDENS:
      if (x[1] <= 0.0) return e.reject(1);
      if (code == EP_PCCINV && not_prob(x[2])) return e.reject(2);
      if (code == EP_PCC) return e.P(VXcalcCdfCauchy(x[2], x[0], x[1], out));
      if (code == EP_PCCINV) return e.P(VXcalcCdfInverseCauchy(x[2], x[0], x[1], out));
      return e.P(VXcalcPdfCauchy(x[2], x[0], x[1], out));
    case EP_PCXINV:
      if (x[0] <= 0.0) return e.reject(0);
      if (not_prob(x[1])) return e.reject(1);
      return e.P(VXcalcCdfInverseChiSquare(x[1], x[0], out));
    case EP_EXPN:
      if (x[0] <= 0.0) return e.reject(0);
      return e.P(VXcalcCdfExponential(x[1], 1.0 / x[0], out));
    case EP_PFDINV:
      if (x[0] <= 1.0) return e.reject(0);
      if (x[1] <= 1.0) return e.reject(1);
      if (x[2] > 1.0 || x[2] < 0.0) return e.reject(2);
      return e.P(VXcalcCdfInverseFDist(x[2], x[0], x[1], out));
    case EP_PGA:
    case EP_GADENS:
      if (x[0] <= 0.0) return e.reject(0);
      if (x[1] <= 0.0) return e.reject(1);
      if (x[2] < 0.0) return e.reject(2);
      return e.P(code == EP_PGA ? VXcalcCdfGamma(x[2], x[0], x[1], out)
                                : VXcalcPdfGamma(x[2], x[0], x[1], out));
    case EP_PGAINV:
      if (x[0] <= 0.0) return e.reject(0);
      if (x[1] <= 0.0) return e.reject(1);
      if (not_prob(x[2])) return e.reject(2);
      return e.P(VXcalcCdfInverseGamma(x[2], x[0], x[1], out));
    case EP_PGE:
    case EP_GEDENS:
      if (x[0] <= 0.0 || x[0] > 1.0) return e.reject(0);
      if (x[1] < 0.0) return e.reject(1);
      return e.S(code == EP_PGE ? VXcalcCdfGeometricLI(x[1], x[0], out)
                                : VXcalcPdfGeometricLI(x[1], x[0], out));
    case EP_PGEINV:
      if (x[0] > 1.0 || x[0] <= 0.0) return e.reject(0);
      if (not_prob(x[1])) return e.reject(1);
      return e.S(
          int_quantile([&](int *q) { return VXcalcCdfInverseGeometric(x[1], x[0], q); }, out));
    case EP_PGU:
    case EP_PGUINV:
    case EP_GUDENS:
      if (x[1] <= 0.0) return e.reject(1);
      if (code == EP_PGUINV && not_prob(x[2])) return e.reject(2);
      if (code == EP_PGU) return e.P(VXcalcCdfGumbel(x[2], x[0], x[1], out));
      if (code == EP_PGUINV) return e.P(VXcalcCdfInverseGumbel(x[2], x[0], x[1], out));
      return e.P(VXcalcPdfGumbel(x[2], x[0], x[1], out));
    case EP_PHGINV:
      if (x[0] < 0.0) return e.reject(0);
      if (x[1] < 0.0) return e.reject(1);
      if (x[2] < 0.0) return e.reject(2);
      if (not_prob(x[3])) return e.reject(3);
      return e.P(VXcalcCdfInverseHyperGeometricLI(x[3], x[0], x[2], x[1], out));
    case EP_PLA:
    case EP_PLAINV:
    case EP_LADENS:
      if (x[1] <= 0.0) return e.reject(1);
      if (code == EP_PLAINV && not_prob(x[2])) return e.reject(2);
      if (code == EP_PLA) return e.P(VXcalcCdfLaplace(x[2], x[0], x[1], out));
      if (code == EP_PLAINV) return e.P(VXcalcCdfInverseLaplace(x[2], x[0], x[1], out));
      return e.P(VXcalcPdfLaplace(x[2], x[0], x[1], out));
    case EP_PLG:
    case EP_LGDENS:
      if (x[0] <= 0.0 || x[0] >= 1.0) return e.reject(0);
      if (x[1] < 1.0) return e.reject(1);
      return e.P(code == EP_PLG ? VXcalcCdfLogarithmicLI(x[1], x[0], out)
                                : VXcalcPdfLogarithmicLI(x[1], x[0], out));
    case EP_PLGINV:
      if (x[0] >= 1.0 || x[0] <= 0.0) return e.reject(0);
      if (not_prob(x[1])) return e.reject(1);
      return e.P(
          int_quantile([&](int *q) { return VXcalcCdfInverseLogarithmic(x[1], x[0], q); }, out));
    case EP_LGT:
    case EP_LGTINV:
    case EP_LGTDENS:
      if (x[1] <= 0.0) return e.reject(1);
      if (code == EP_LGTINV && not_prob(x[2])) return e.reject(2);
      if (code == EP_LGT) return e.P(VXcalcCdfLogistic(x[2], x[0], x[1], out));
      if (code == EP_LGTINV) return e.P(VXcalcCdfInverseLogistic(x[2], x[0], x[1], out));
      return e.P(VXcalcPdfLogistic(x[2], x[0], x[1], out));
    case EP_LGNM:
    case EP_LGNMDENS:
      if (x[1] <= 0.0) return e.reject(1);
      if (x[2] <= 0.0) return e.reject(2);
      return e.P(code == EP_LGNM ? VXcalcCdfLogNormal(x[2], x[0], x[1], out)
                                 : VXcalcPdfLogNormal(x[2], x[0], x[1], out));
    case EP_LGNMINV:
      if (x[1] <= 0.0) return e.reject(1);
      if (not_prob(x[2])) return e.reject(2);
      return e.P(VXcalcCdfInverseLogNormal(x[2], x[0], x[1], out));
    case EP_NGBN:
    case EP_NGBNDENS:
      if (x[0] <= 0.0) return e.reject(0);
      if (x[1] <= 0.0 || x[1] >= 1.0) return e.reject(1);
      if (x[2] < 0.0) return e.reject(2);
      return e.P(code == EP_NGBN ? VXcalcCdfNegativeBinomialLI(x[2], x[0], x[1], out)
                                 : VXcalcPdfNegativeBinomialLI(x[2], x[0], x[1], out));
    case EP_NGBNINV:
      if (x[0] <= 0.0) return e.reject(0);
      if (x[1] <= 0.0 || x[1] >= 1.0) return e.reject(1);
      if (not_prob(x[2])) return e.reject(2);
      return e.P(int_quantile(
          [&](int *q) { return VXcalcCdfInverseNegativeBinomial(x[2], x[0], x[1], q); }, out));
    case EP_NRM:
    case EP_NRMDENS:
      if (x[1] < 0.0) return e.reject(1);
      return e.P(code == EP_NRM ? VXcalcCdfNormal(x[2], x[0], x[1], out)
                                : VXcalcPdfNormal(x[2], x[0], x[1], out));
    case EP_NRMINV:
      if (x[1] < 0.0) return e.reject(1);
      if (not_prob(x[2])) return e.reject(2);
      return e.P(VXcalcCdfInverseNormal(x[2], x[0], x[1], out));
    case EP_PPT:
    case EP_PPTINV:
    case EP_PTDENS:
      if (x[0] <= 0.0) return e.reject(0);
      if (x[1] <= 0.0) return e.reject(1);
      if (code == EP_PPTINV && not_prob(x[2])) return e.reject(2);
      if (code == EP_PPT) return e.P(VXcalcCdfPareto(x[2], x[0], x[1], out));
      if (code == EP_PPTINV) return e.P(VXcalcCdfInversePareto(x[2], x[0], x[1], out));
      return e.P(VXcalcPdfPareto(x[2], x[0], x[1], out));
    case EP_PPSINV:
      if (not_prob(x[1])) return e.reject(1);
      return e.P(int_quantile([&](int *q) { return VXcalcCdfInversePoisson(x[1], x[0], q); }, out));
    case EP_PTDINV:
      if (x[0] < 0.0) return e.reject(0);
      if (not_prob(x[1])) return e.reject(1);
      return e.P(VXcalcCdfInverseStudentsT(x[1], x[0], out));
    case EP_TRIAN:
    case EP_TRIADENS:
      if (x[0] > x[1]) return e.reject(1);
      if (x[0] > x[2] || x[2] > x[1]) return e.reject(2);
      return e.S(code == EP_TRIAN ? VXcalcCdfTriangular(x[3], x[0], x[1], x[2], out)
                                  : VXcalcPdfTriangular(x[3], x[0], x[1], x[2], out));
    case EP_UNIFM: return e.S(VXcalcCdfUniform(x[2], x[0], x[1], out));
    case EP_UNIFDENS: return e.S(VXcalcPdfUniform(x[2], x[0], x[1], out));
    case EP_PWB:
    case EP_WBDENS:
      if (x[0] <= 0.0) return e.reject(0);
      if (x[1] <= 0.0) return e.reject(1);
      if (x[2] < 0.0) return e.reject(2);
      return e.P(code == EP_PWB ? VXcalcCdfWeibull(x[2], x[0], x[1], out)
                                : VXcalcPdfWeibull(x[2], x[0], x[1], out));
    case EP_PWBINV:
      if (x[0] <= 0.0) return e.reject(0);
      if (x[1] <= 0.0) return e.reject(1);
      if (not_prob(x[2])) return e.reject(2);
      return e.P(VXcalcCdfInverseWeibull(x[2], x[0], x[1], out));
    case EP_TRIANINV:
      if (not_prob(x[3])) return e.reject(3);
      return e.S(VXcalcCdfInverseTriangular(x[3], x[0], x[1], x[2], out));
    case EP_EXPNINV:
      if (x[0] <= 0.0) return e.reject(0);
      if (not_prob(x[1])) return e.reject(1);
      return e.P(VXcalcCdfInverseExponential(x[1], x[0], out));
    case EP_UNIFMINV:
      if (not_prob(x[2])) return e.reject(2);
      return e.S(VXcalcCdfInverseUniform(x[2], x[0], x[1], out));
    case EP_BNDENS:
    case EP_PBN:
      if (x[0] < 0.0) return e.reject(0);
      if (x[1] < 0.0) return e.reject(1);
      return e.P(code == EP_PBN ? VXcalcCdfBinomialLI(x[2], x[0], x[1], out)
                                : VXcalcPdfBinomialLI(x[2], x[0], x[1], out));
    case EP_CXDENS:
      if (x[0] < 0.0) return e.reject(0);
      if (x[1] < 0.0) return e.reject(1);
      return e.P(VXcalcPdfChiSquare(x[1], x[0], out));
    case EP_EXPDENS:
      if (x[0] <= 0.0) return e.reject(0);
      return e.P(VXcalcPdfExponential(x[1], 1.0 / x[0], out));
    case EP_FDENS:
      if (x[0] < 1.0) return e.reject(0);
      if (x[1] < 1.0) return e.reject(1);
      if (x[2] < 0.0) return e.reject(2);
      return e.P(VXcalcPdfFDist(x[2], x[0], x[1], out));
    case EP_HGDENS:
      if (x[0] < 0.0) return e.reject(0);
      if (x[1] < 1.0) return e.reject(1);
      if (x[2] < 0.0) return e.reject(2);
      return e.P(VXcalcPdfHyperGeometricLI(x[3], x[0], x[1], x[2], out));
    case EP_PSDENS: return e.P(VXcalcPdfPoissonLI(x[1], x[0], out));
    case EP_TDENS:
      if (x[0] < 0.0) return e.reject(0);
      return e.P(VXcalcPdfStudentsT(x[1], x[0], out));
    case EP_PBB:
    case EP_PBBINV:
    case EP_BBDENS:
      if (x[0] < 0.0) return e.reject(0);
      if (x[1] < 0.0) return e.reject(1);
      if (x[2] < 0.0) return e.reject(2);
      if (code == EP_PBBINV && not_prob(x[3])) return e.reject(3);
      if (code == EP_PBB) return e.P(VXcalcCdfBetaBinomialLI(x[3], x[0], x[1], x[2], out));
      if (code == EP_PBBINV)
        return e.P(VXcalcCdfInverseBetaBinomialLI(x[3], x[0], x[1], x[2], out));
      return e.P(VXcalcPdfBetaBinomialLI(x[3], x[0], x[1], x[2], out));
    case EP_PSS:
    case EP_SSDENS:
    case EP_SSINV:
      if (x[0] <= 0.0 || x[0] > 2.0) return e.reject(0);
      if (code == EP_SSINV && not_prob(x[1])) return e.reject(1);
      if (code == EP_PSS) return e.P(VXcalcCdfStableParetian(x[1], x[0], out));
      if (code == EP_SSDENS) return e.P(VXcalcPdfStableParetian(x[1], x[0], out));
      return e.P(VXcalcCdfInverseStableParetian(x[1], x[0], out));
    default: return VXERR_NOT_SUPPORTED;
  }
}

}  // namespace

int VXcomputeFunction(int nInst, double *pdInput, double *pdOutput) {
  if (pdOutput == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (pdInput == nullptr) {
    *pdOutput = 0.0;
    return VXERR_ERROR_IN_INPUT;
  }
  if (nInst < EP_NOT || nInst > EP_CENSOR || unsupported(nInst)) return VXERR_NOT_SUPPORTED;
  // Operators write their value (or a rejected position) here first, so an
  // unsupported code leaves the caller's result as it was.
  double value = *pdOutput;
  bool handled = false;
  int rc = elementary(nInst, pdInput, &value, &handled);
  if (!handled) rc = variable_length(nInst, pdInput, &value, &handled);
  if (!handled) rc = distribution(nInst, pdInput, &value);
  if (rc == VXERR_NOT_SUPPORTED) return rc;
  *pdOutput = value;
  return rc;
}
