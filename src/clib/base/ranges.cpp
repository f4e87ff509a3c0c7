// Post-optimal sensitivity ranges of a linear program with a basic optimal
// solution: right-hand sides and bounds (primal ratio tests over a solved
// basis column) and objective coefficients (dual ratio tests over a solved
// row of the basis inverse).
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "clib/base/basis_ops.h"
#include "clib/base/model.h"
#include "clib/base/sol_records.h"

namespace {

const double kInf = 1e30;
const double kPivTol = 1e-7;  // entries of a solved vector at most this are ignored

enum range_kind { RANGE_CONS, RANGE_BOUNDS, RANGE_OBJ };

const char *kind_name(range_kind k) {
  return k == RANGE_CONS ? "Constraint" : k == RANGE_BOUNDS ? "Bound" : "Objective";
}

int col_len(const VXmodel *md, int j) {
  return md->a_len != nullptr ? md->a_len[j] : md->a_beg[j + 1] - md->a_beg[j];
}

double clean(double v) { return std::fabs(v) < 1e-6 ? 0.0 : v; }

// Shared state of one ranging call.
struct ranger {
  pVXmodel md;
  int n, m;
  vxi_bfactor_t f;
  std::vector<int> var_at;  // basis position -> variable
  std::vector<double> slack;  // right-hand side minus activity
  std::vector<double> work;
};

// Primal ratio test over the basic variables for the solved column alpha
// (basic values move as x_B - theta * alpha).
void primal_ratio(const ranger &R, const std::vector<double> &alpha, double *D, double *I) {
  const VXmodel *md = R.md;
  const sol_t *s = md->sol;
  for (int p = 0; p < R.m; p++) {
    double a = alpha[p];
    if (std::fabs(a) <= kPivTol) continue;
    const int k = R.var_at[p];
    double lo, up, val;
    if (k < R.n) {
      lo = md->lower[k], up = md->upper[k], val = s->x[k];
    } else {
      const int q = k - R.n;
      const char t = md->con_type[q];
      if (t == 'N') continue;
      if (t == 'E') {
        *D = *I = 0.0;
        continue;
      }
      if (t == 'L')
        lo = 0.0, up = kInf;
      else
        lo = -kInf, up = 0.0;
      val = R.slack[q];
    }
    if (lo <= -kInf && up >= kInf) continue;
    const double tl = lo > -kInf ? (val - lo) / std::fabs(a) : kInf;
    const double tu = up < kInf ? (up - val) / std::fabs(a) : kInf;
    if (a > 0) {
      *I = std::min(*I, tl);
      *D = std::min(*D, tu);
    } else {
      *D = std::min(*D, tl);
      *I = std::min(*I, tu);
    }
  }
}

// Ranges one right-hand side (idx = row) or one bound (idx = ~column).
int clsrngr(ranger &R, int idx, double *D, double *I) {
  const VXmodel *md = R.md;
  const sol_t *s = md->sol;
  std::fill(R.work.begin(), R.work.end(), 0.0);
  *D = *I = kInf;
  if (idx >= 0) {
    R.work[idx] = -1.0;
  } else {
    const int j = ~idx;
    const int st = s->cstatus[j];
    const double l = md->lower[j], u = md->upper[j];
    if (st >= 0 || st == VX_BASTYPE_FNUL) {
      *I = l > -kInf ? s->x[j] - l : kInf;
      *D = u < kInf ? u - s->x[j] : kInf;
      return 0;
    }
    if (st == VX_BASTYPE_ATLO)
      *I = u < kInf ? u - l : kInf;
    else if (st == VX_BASTYPE_ATUP)
      *D = l > -kInf ? u - l : kInf;
    else
      return 0;
    for (int e = md->a_beg[j]; e < md->a_beg[j] + col_len(md, j); e++)
      R.work[md->a_row[e]] += md->a_coef[e];
  }
  std::vector<double> alpha(R.m, 0.0);
  if (vxi_bfactor_ftran(&R.f, R.work.data(), alpha.data()) != 0) return VXERR_INFO_NOT_AVAILABLE;
  primal_ratio(R, alpha, D, I);
  return 0;
}

// Dual ratio test for basic column j at position p: the range of its cost.
int objective_basic(ranger &R, int p, int sigma, const std::vector<double> &d,
                    const std::vector<int> &nonbasic, double *dec, double *inc) {
  const VXmodel *md = R.md;
  const sol_t *s = md->sol;
  if (nonbasic.empty()) {
    *dec = *inc = kInf;
    return 0;
  }
  std::fill(R.work.begin(), R.work.end(), 0.0);
  R.work[p] = 1.0;
  std::vector<double> rho(R.m, 0.0);
  if (vxi_bfactor_btran(&R.f, R.work.data(), rho.data()) != 0) return VXERR_INFO_NOT_AVAILABLE;
  double up = kInf, lo = -kInf;
  for (int k : nonbasic) {
    double a, delta;
    int st;
    if (k < R.n) {
      st = s->cstatus[k];
      a = 0.0;
      for (int e = md->a_beg[k]; e < md->a_beg[k] + col_len(md, k); e++)
        a += rho[md->a_row[e]] * md->a_coef[e];
      if (st == VX_BASTYPE_SBAS) {
        if (std::fabs(a) >= kPivTol) {
          *dec = *inc = 0.0;
          return 0;
        }
        continue;
      }
      delta = sigma * d[k];
      if (st == VX_BASTYPE_ATUP || (md->lower[k] == md->upper[k] && delta < 0)) {
        a = -a;
        delta = -delta;
      }
    } else {
      const int q = k - R.n;
      st = s->rstatus[q];
      const char t = md->con_type[q];
      const double tt = t == 'E' ? 0.0 : 1.0;
      a = tt * rho[q];
      delta = -sigma * tt * s->y[q];
      if (t == 'G' && st == VX_BASTYPE_ATLO) {
        a = -a;
        delta = -delta;
      } else if (t == 'E' && st == VX_BASTYPE_ATLO) {
        if (delta <= 0) a = -a, delta = -delta;
      } else if (st == VX_BASTYPE_SBAS) {
        if (std::fabs(rho[q]) >= kPivTol) {
          *dec = *inc = 0.0;
          return 0;
        }
        continue;
      }
    }
    if (a > kPivTol)
      up = std::min(up, delta / a);
    else if (a < -kPivTol)
      lo = std::max(lo, delta / a);
    if (lo > -1e-6 && up < 1e-6) break;
  }
  if (up >= -1e-4 && up < 0) up = 0.0;
  double dcand = -lo;
  if (lo > 0 && lo <= 1e-4) dcand = 0.0;
  if (lo <= -kInf) dcand = kInf;
  if (sigma == 1) {
    *inc = up;
    *dec = dcand;
  } else {
    *inc = dcand;
    *dec = up;
  }
  return 0;
}

int run(pVXmodel model, double *padDec, double *padInc, range_kind kind) {
  if (model == nullptr || padDec == nullptr || padInc == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  int lp_lvl = 0, nlp_lvl = 0;
  int rc = VXgetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, &lp_lvl);
  if (rc == 0) rc = VXgetModelIntParameter(model, VX_IPARAM_NLP_PRINTLEVEL, &nlp_lvl);
  const int lvl = std::max(lp_lvl, nlp_lvl);
  if (rc != 0) {
    VXlogmod(model, lvl, "%s range analysis %s (%d)\n", kind_name(kind), "FAILED", rc);
    return rc;
  }
  static const char *open_text[] = {"\nPerforming constraint range analysis\n",
                                    "\nPerforming bound range analysis\n",
                                    "\nPerforming objective range analysis\n"};
  VXlogmod(model, lvl, "%s", open_text[kind]);
  int sense = 1;
  if (kind == RANGE_OBJ) VXgetModelIntParameter(model, VX_IPARAM_OBJSENSE, &sense);
  const int sigma = sense == -1 ? -1 : 1;
  const sol_t *s = model->sol;
  try {
    ranger R{model, model->n_vars, model->n_cons, {}, {}, {}, {}};
    if ((model->n_qc_nnz > 0 || model->cone_nnz > 0 || model->nlp_nonz > 0 || model->nPOSD > 0) &&
        !model->nlp_ranging) {
      // Quadratic, conic and nonlinear models: ranges of the linear model
      // around the solution; the nested calls of that function take the LP
      // path on its temporary model.
      return VXgetNLPRanges(model, nullptr, kind == RANGE_CONS ? padDec : nullptr,
                            kind == RANGE_CONS ? padInc : nullptr,
                            kind == RANGE_OBJ ? padDec : nullptr, kind == RANGE_OBJ ? padInc : nullptr,
                            kind == RANGE_BOUNDS ? padDec : nullptr,
                            kind == RANGE_BOUNDS ? padInc : nullptr);
    } else if (model->status == VXI_MODEL_UNLOADED || s == nullptr ||
               s->model_status != VX_STATUS_BASIC_OPTIMAL ||
               s->basic_status != VX_STATUS_BASIC_OPTIMAL) {
      rc = VXERR_INFO_NOT_AVAILABLE;
    } else if (kind == RANGE_CONS && R.m == 0) {
      rc = 0;
    } else {
      rc = vxi_bfactor_build(model, &R.f);
      if (rc == VXERR_BASIS_INVALID) rc = VXERR_INFO_NOT_AVAILABLE;
    }
    if (rc == 0 && !(kind == RANGE_CONS && R.m == 0)) {
      const int n = R.n, m = R.m;
      R.var_at = R.f.head;
      R.work.assign(m, 0.0);
      R.slack.assign(m, 0.0);
      for (int i = 0; i < m; i++) R.slack[i] = model->rhs[i];
      for (int j = 0; j < n; j++)
        for (int e = model->a_beg[j]; e < model->a_beg[j] + col_len(model, j); e++)
          R.slack[model->a_row[e]] -= model->a_coef[e] * s->x[j];
      if (kind == RANGE_OBJ) {
        std::vector<double> d(n, 0.0);
        std::vector<int> nonbasic, pos(n + m, -1);
        for (int p = 0; p < m; p++) pos[R.var_at[p]] = p;
        for (int j = 0; j < n; j++) {
          double dj = model->obj_coef[j];
          for (int e = model->a_beg[j]; e < model->a_beg[j] + col_len(model, j); e++)
            dj -= s->y[model->a_row[e]] * model->a_coef[e];
          d[j] = dj;
          if (pos[j] < 0) nonbasic.push_back(j);
        }
        for (int i = 0; i < m; i++)
          if (pos[n + i] < 0) nonbasic.push_back(n + i);
        for (int j = 0; j < n && rc == 0; j++) {
          double dec = 0.0, inc = 0.0;
          const int st = s->cstatus[j];
          if (pos[j] >= 0) {
            rc = objective_basic(R, pos[j], sigma, d, nonbasic, &dec, &inc);
            if (rc != 0) dec = inc = 0.0;
          } else if (st != VX_BASTYPE_SBAS) {
            double delta = sigma * d[j];
            if (st != VX_BASTYPE_ATLO) delta = -delta;
            if (model->lower[j] == model->upper[j] && delta < 0) delta = -delta;
            const bool low = st == VX_BASTYPE_ATLO;
            if (sigma == 1) {
              dec = low ? delta : kInf;
              inc = low ? kInf : delta;
            } else {
              inc = low ? delta : kInf;
              dec = low ? kInf : delta;
            }
          }
          padDec[j] = clean(dec);
          padInc[j] = clean(inc);
        }
      } else {
        const int count = kind == RANGE_CONS ? m : n;
        for (int k = 0; k < count && rc == 0; k++) {
          double D = 0.0, I = 0.0;
          padDec[k] = padInc[k] = 0.0;
          rc = clsrngr(R, kind == RANGE_CONS ? k : ~k, &D, &I);
          if (rc == 0) {
            padDec[k] = clean(D);
            padInc[k] = clean(I);
          }
        }
      }
    }
  } catch (const std::bad_alloc &) {
    rc = VXERR_OUT_OF_MEMORY;
  }
  VXlogmod(model, lvl, "%s range analysis %s (%d)\n", kind_name(kind),
           rc == 0 ? "SUCCEEDED" : "FAILED", rc);
  return rc;
}

}  // namespace

VX_API int VXgetConstraintRanges(pVXmodel model, double *padDec, double *padInc) {
  return run(model, padDec, padInc, RANGE_CONS);
}

VX_API int VXgetBoundRanges(pVXmodel model, double *padDec, double *padInc) {
  return run(model, padDec, padInc, RANGE_BOUNDS);
}

VX_API int VXgetObjectiveRanges(pVXmodel model, double *padDec, double *padInc) {
  return run(model, padDec, padInc, RANGE_OBJ);
}
