// Slack tracking of the cuts, the reconciliation of cut activity with a
// stored basis, the scans for violated and slack cuts, and slack bounds.
#include <algorithm>
#include <cmath>

#include "bnb/c/cuts/pool_internal.h"
#include "clib/base/sol_records.h"
#include "varno.h"

namespace {

// Violation of cut i at x: positive violated, negative slack.
double violation(const cutpool_t *p, int i, double ax) {
  return p->type[i] == 'L' ? ax - p->rhs[i] : p->rhs[i] - ax;
}

double activity(const cutpool_t *p, int i, const double *x) {
  double s = 0;
  for (int q = p->rows->adjlist[i]; q < p->rows->adjlist[i + 1]; q++)
    if (p->rows->vals[q] != 0) s += p->rows->vals[q] * x[p->rows->subs[q]];
  return s;
}

double scaled(const cutpool_t *p, int i, double v) {
  const double s = std::max(std::fabs(p->rhs[i]), vxi_cut_absmax(p, i));
  return s > 1 ? v / s : v;
}

// Activity with the fixed columns folded out of the cut (into its rhs).
double activity_folding(VXmodel *m, cutpool_t *p, int i, const double *x, const double *lb,
                        const double *ub) {
  double s = 0;
  lmat_t *R = p->rows;
  for (int q = R->adjlist[i]; q < R->adjlist[i + 1]; q++) {
    const double a = R->vals[q];
    if (a == 0) continue;
    const int c = R->subs[q];
    if (lb != nullptr && ub != nullptr && lb[c] == ub[c]) {
      p->rhs[i] -= a * lb[c];
      R->vals[q] = 0;
      m->cut_rows_current = 0;
      continue;
    }
    s += a * x[c];
  }
  return s;
}

int stored(const cutpool_t *p, int i) { return p->rows->adjlist[i + 1] - p->rows->adjlist[i]; }

// Row status of cut i: the caller's array, else the solution record; 0
// (basic) when neither knows it. present tells whether a record exists.
struct rowstat_t {
  const VXmodel *m;
  bool present;
  int status(int i) const {
    const sol_t *s = m->sol;
    const int r = vxi_model_rows(m) + i;
    return present && r < s->n_rows_cap ? s->rstatus[r] : 0;
  }
};

rowstat_t rowstat(const VXmodel *m) {
  return {m, m->sol != nullptr && m->sol->basic_status != 13 && m->sol->rstatus != nullptr};
}

bool skip_scan(const cutpool_t *p, int i) {
  return (p->flag[i] & (CUTF_BRANCH | CUTF_NOTOUCH)) != 0 || p->type[i] == 'E';
}

}  // namespace

void VXresetSlackCounter(VXmodel *model) {
  cutpool_t *p = vxi_pool(model);
  for (int i = 0; p != nullptr && i < p->ncuts; i++) p->slack_count[i] = 0;
}

void VXupdateSlackCounter(VXmodel *model, const int *row_status) {
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr || row_status == nullptr) return;
  const int m = vxi_model_rows(model);
  for (int i = 0; i < p->ncuts; i++) {
    if (p->active[i] <= 0) continue;
    if (row_status[m + i] < 0) p->slack_count[i] = 0;
    else p->slack_count[i]++;
  }
}

int VXcheckBasisSlackCounter(VXmodel *model, const int *row_status, int limit, int keep,
                             int min_len) {
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr || row_status == nullptr) {
    if (model != nullptr && !model->cut_rows_current) VXfreeSolverMemory(model);
    return 0;
  }
  const bool in_place = vxi_change_list_ready(model);
  const int m = vxi_model_rows(model);
  char *types = reinterpret_cast<char *>(p->change_list + p->ncuts);
  int count = 0, activated = 0;
  auto record = [&](int i, char t) {
    if (!in_place) {
      model->cut_rows_current = 0;
      return;
    }
    p->change_list[count] = m + i;
    types[count++] = t;
  };
  for (int i = 0; i < p->ncuts; i++) {
    if (p->flag[i] & CUTF_BRANCH) continue;
    const bool basic = row_status[m + i] >= 0;
    if (p->active[i] == 1) {
      if (!keep && basic && p->slack_count[i] >= limit && stored(p, i) >= min_len) {
        p->active[i] = 0;
        record(i, 'N');
      }
    } else if (p->active[i] == 0 && !basic) {
      p->active[i] = 1;
      p->slack_count[i] = 0;
      record(i, p->type[i]);
      activated++;
    }
  }
  if (in_place && model->cut_rows_current && count > 0) vxi_apply_changes(model, count);
  if (!model->cut_rows_current) VXfreeSolverMemory(model);
  return activated;
}

int cp_check_for_vio_cuts(VXmodel *model, const double *x, const double *lb, const double *ub,
                          int *out, int *count, double tol, int max_count, int len_limit) {
  *count = 0;
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr) return 0;
  for (int i = 0; i < p->ncuts && *count < max_count; i++) {
    if (p->active[i] != 0 || (p->flag[i] & CUTF_BRANCH)) continue;
    const double ax = (p->flag[i] & CUTF_NOTOUCH) ? activity(p, i, x)
                                                  : activity_folding(model, p, i, x, lb, ub);
    const double w = violation(p, i, ax) / std::max(1.0, vxi_cut_absmax(p, i));
    if ((w > tol && (len_limit < 0 || stored(p, i) < len_limit)) || w > std::max(tol, 0.0055625))
      out[(*count)++] = i;
  }
  return *count > 0 ? 1 : 0;
}

int cp_check_for_inactive_cut(VXmodel *model, const double *x, const double *, const double *,
                              int cut, int any, double tol, double tol2) {
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr || p->ncuts == 0 || !vxi_cut_ok(p, cut)) return 0;
  if ((p->active[cut] == 0 && !any) || skip_scan(p, cut)) return 0;
  const rowstat_t rs = rowstat(model);
  if (rs.present && rs.status(cut) < 0) return 0;
  const double t = scaled(p, cut, violation(p, cut, activity(p, cut, x)));
  if (t < -std::min(tol, 1e-4)) return 1;
  if (t <= -tol2 && rs.present) return rs.status(cut) >= 0 ? 1 : 0;
  return 0;
}

int cp_check_for_inactive_cuts(VXmodel *model, const double *x, const double *lb,
                               const double *ub, cp_vio_pair_t *out, int *count, double tol,
                               int max_count, int min_len) {
  *count = 0;
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr) return 0;
  const rowstat_t rs = rowstat(model);
  for (int i = 0; i < p->ncuts && *count < max_count; i++) {
    if (p->active[i] <= 0) continue;
    if (stored(p, i) < min_len && !(p->flag[i] & CUTF_CLIQUE) && p->class_code[i] != 23) continue;
    if (skip_scan(p, i) || (rs.present && rs.status(i) < 0)) continue;
    const double t =
        scaled(p, i, violation(p, i, activity_folding(model, p, i, x, lb, ub)));
    const bool basic = rs.present && rs.status(i) >= 0;
    if (t < -std::min(tol, 1e-4) || ((t < -tol || (p->flag[i] & CUTF_CLIQUE)) && basic))
      out[(*count)++] = {i, std::fabs(t)};
  }
  return *count > 0 ? 1 : 0;
}

int cp_get_inactive_basis_cuts(VXmodel *model, int *out, int *count, int max_count, int min_len,
                               int, double tol, const double *x) {
  *count = 0;
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr) return 0;
  for (int i = 0; i < p->ncuts && *count < max_count; i++) {
    if (p->active[i] != 0 || stored(p, i) < min_len || !(p->flag[i] & CUTF_BASISCAND) ||
        skip_scan(p, i))
      continue;
    if (scaled(p, i, violation(p, i, activity(p, i, x))) < -tol) out[(*count)++] = i;
  }
  return *count > 0 ? 1 : 0;
}

int cp_get_inactive_cuts(VXmodel *model, int first, int *out, int *count, int max_count,
                         int min_len, double tol, int long_len, int, int min_slack_count,
                         const double *x) {
  *count = 0;
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr) return 0;
  const int f = std::max(first, 0);
  if (p->ncuts < f) return 0;
  const rowstat_t rs = rowstat(model);
  auto candidate = [&](int i) {
    return p->active[i] == 0 || (rs.present && rs.status(i) >= 0);
  };
  auto slack_at_x = [&](int i) { return scaled(p, i, violation(p, i, activity(p, i, x))); };
  if (min_slack_count >= 1 && first >= 1)
    for (int i = 0; i < f && *count < max_count; i++) {
      if (!candidate(i)) continue;
      if (stored(p, i) < min_len ? p->class_code[i] != 23
                                 : (p->flag[i] & (CUTF_BRANCH | CUTF_NOTOUCH)) != 0)
        continue;
      if (p->type[i] == 'E' || p->slack_count[i] <= min_slack_count) continue;
      if (p->active[i] != 0 || slack_at_x(i) <= -tol) out[(*count)++] = i;
    }
  for (int i = f; i < p->ncuts && *count < max_count; i++) {
    if (!candidate(i) || stored(p, i) < min_len || skip_scan(p, i)) continue;
    if ((p->active[i] != 0 && (stored(p, i) > long_len || p->class_code[i] == 23)) ||
        slack_at_x(i) < -tol)
      out[(*count)++] = i;
  }
  return *count > 0 ? 1 : 0;
}

int cp_get_inactive_cuts_cut_class(VXmodel *model, int *out, int *count, int max_count,
                                   int mode, const double *x, double tol, char class_code) {
  *count = 0;
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr) return 0;
  const rowstat_t rs = rowstat(model);
  for (int i = 0; i < p->ncuts && *count < max_count; i++) {
    if (p->class_code[i] != class_code || skip_scan(p, i)) continue;
    const bool active = p->active[i] != 0;
    if (active && mode <= 1 && (!rs.present || rs.status(i) < 0)) continue;
    if (mode != 0 && !active) {
      out[(*count)++] = i;
      continue;
    }
    const double w = scaled(p, i, violation(p, i, activity(p, i, x)));
    if (w <= -tol || (active && rs.present && rs.status(i) >= 0 && w <= 1e-7))
      out[(*count)++] = i;
  }
  return *count > 0 ? 1 : 0;
}

void VXgetCutsViolation(VXmodel *model, int n, const int *cuts, const double *x, double *out,
                        int scaled_flag) {
  cutpool_t *p = vxi_pool(model);
  for (int k = 0; k < n; k++) {
    const int i = cuts[k];
    if (!vxi_cut_ok(p, i)) {
      out[k] = 0;
      continue;
    }
    double v = std::max(violation(p, i, activity(p, i, x)), 0.0);
    if (scaled_flag) v /= std::max(1e-8, vxi_cut_absmax(p, i));
    out[k] = v;
  }
}

namespace {

// Largest slack of an 'L' or 'G' cut over the bounds (1e30 when a needed
// bound is infinite); the caller handles the other types.
double slack_of(const cutpool_t *p, int i, const double *lb, const double *ub) {
  const double sg = p->type[i] == 'L' ? 1.0 : -1.0;
  double s = sg * p->rhs[i];
  for (int q = p->rows->adjlist[i]; q < p->rows->adjlist[i + 1]; q++) {
    const double a = sg * p->rows->vals[q];
    const int c = p->rows->subs[q];
    if (a > 0) {
      if (lb[c] <= -1e28) return 1e30;
      s -= a * lb[c];
    } else if (a < 0) {
      if (ub[c] >= 1e28) return 1e30;
      s -= a * ub[c];
    }
  }
  return std::max(s, 0.0);
}

}  // namespace

void cp_cal_slack_bounds(VXmodel *model, int first, const double *lb, const double *ub) {
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr || first < 0) return;
  for (int i = first; i < p->ncuts; i++) {
    if (p->class_code[i] == 16) {
      p->slack_bound[i] = 1e30;
    } else if (p->type[i] == 'E') {
      p->slack_bound[i] = 0;
    } else if (p->type[i] == 'L' || p->type[i] == 'G') {
      const double s = slack_of(p, i, lb, ub);
      p->slack_bound[i] = s < 1e8 ? s : 1e30;
    }
  }
}

double cp_cal_slack_bound(VXmodel *model, int cut, const double *lb, const double *ub) {
  cutpool_t *p = vxi_pool(model);
  if (!vxi_cut_ok(p, cut) || p->class_code[cut] == 16) return 1e30;
  if (p->type[cut] == 'E') return 0;
  if (p->type[cut] != 'L' && p->type[cut] != 'G') return 1e30;
  return slack_of(p, cut, lb, ub);
}

double cp_get_slack_bound(VXmodel *model, int cut) {
  cutpool_t *p = vxi_pool(model);
  return vxi_cut_ok(p, cut) ? p->slack_bound[cut] : 1e30;
}

double cp_set_slack_bound(VXmodel *model, int cut, double value) {
  cutpool_t *p = vxi_pool(model);
  if (!vxi_cut_ok(p, cut)) return value;
  if (value < p->slack_bound[cut]) p->slack_bound[cut] = value;
  return p->slack_bound[cut];
}

double cp_get_cut_coef_max(VXmodel *model, int cut) {
  cutpool_t *p = vxi_pool(model);
  return vxi_cut_ok(p, cut) ? p->coef_max[cut] : 1.0;
}
