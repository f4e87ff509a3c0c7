// Barrier and conic solve through a fresh MOSEK task: the model's linear,
// quadratic and conic data, the interior-point and LP parameters, the
// optimize with the progress callback, and the solution, statuses and
// (for linear programs) the basis written back into the model.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/alloc.h"
#include "clib/base/env.h"
#include "clib/base/load_data.h"
#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/io/mps_line.h"
#include "clib/mosek/mosek_conn.h"
#include "clib/simplex/checkpoint.h"
#include "clib/simplex/splex_pam.h"

namespace {

constexpr double kInf = 1e30;
constexpr int kNoMosekEnv = VXERR_MOSEK_NOT_LOADED;
constexpr const char *kSrc = "clib/mosek/mosek_optimize.cpp";
constexpr int kInterior = 0, kBasic = 1;

int ipar(VXmodel *model, int id, int dflt = 0) {
  int v = dflt;
  return VXgetModelIntParameter(model, id, &v) == 0 ? v : dflt;
}

// The response rule of the barrier route: 0 go on; 100006 pending 2019;
// 100007 user interrupt (recorded, ends); above 100032 go on; any other
// response ends with its mapped code (2015 when the map has none).
struct Rule {
  VXmodel *model;
  int pending = 0;
  int result = 0;
  bool operator()(int r) {
    if (r == 0 || (r > 100032 && r != 100007)) return false;
    if (r == 100007) {
      model->last_error = VXERR_USER_INTERRUPT;
      result = VXERR_USER_INTERRUPT;
      return true;
    }
    if (r == 100006) {
      pending = 2019;
      return false;
    }
    const int code = MOSEKerrormap(r);
    if (code == VXERR_OUT_OF_MEMORY) model->last_error = code;
    result = code != 0 ? code : VXERR_INTERNAL_ERROR;
    return true;
  }
};

struct Solve {
  VXmodel *model;
  conn_msk_t *c;
  splex_pam_t *pam;
  msk::task_t task = nullptr;
  Rule rule;
  msk_cb_data_t cb{};
  int m = 0, n = 0;
  int m2 = 0;             // rows passed to MOSEK: m plus the bound rows of block variables
  int *bk = nullptr;      // variable keys then row keys (n + m2)
  int *ends = nullptr;    // column ends (n)
  double *rb = nullptr;   // row lower then upper bounds (2 max(m2,1))
  double *slx = nullptr;  // lower-bound duals (2n: basic, interior)

  template <typename F, typename... A>
  int call(msk_fn_t id, A... args) {
    return msk_call<F>(c, id, args...);
  }
  int ipar_set(const char *name, int v) {
    return call<msk::putnaintparam_t>(MSKFN_putnaintparam, task, name, v);
  }
  int dpar_set(const char *name, double v) {
    return call<msk::putnadouparam_t>(MSKFN_putnadouparam, task, name, v);
  }
  double dinf(const char *name) {
    double v = 0;
    call<msk::getnadouinf_t>(MSKFN_getnadouinf, task, name, &v);
    return v;
  }
  int run(int printLevel, int preLevel);
  int load_data();
  int load_posd();
  int load_cones();
  int read_posd_solution(int *prosta, int *solsta);
  int presolve(int preLevel);
  int read_solution(bool *ipm_after_basic, int *prosta, int *solsta, int *solsta0);
  int load_basis(int solsta);
};

bool has_cones(const VXmodel *m) { return m->n_cones > 0 && m->cone_nnz > 0; }

int Solve::presolve(int preLevel) {
  const bool R = vxi_mip_in_progress(model) != 0;
  const bool N = pam->submodel != 0;
  const bool C = has_cones(model) || model->n_qc_nnz > 0;
  int P = preLevel;
  bool presolving = pam->iusol <= 0 && P != 0;
  if (!presolving) {
    if (!R && !C) return ipar_set("MSK_IPAR_PRESOLVE_USE", 0);
    if (N) return ipar_set("MSK_IPAR_PRESOLVE_USE", 0);
  }
  if ((P & 1024) || (P & 16384) || (C && (P & 16))) {
    if ((P & 16384) && !(R && !N)) return ipar_set("MSK_IPAR_PRESOLVE_USE", 1);
    return 0;
  }
  if (!(R && !N)) return ipar_set("MSK_IPAR_PRESOLVE_ELIMINATOR_MAX_NUM_TRIES", 0);
  return 0;
}

int Solve::load_cones() {
  VXmodel *md = model;
  if (rule(call<msk::putmaxnum_t>(MSKFN_putmaxnumcone, task, md->n_cones))) return rule.result;
  for (int k = 0; k < md->n_cones; ++k) {
    const char t = md->cone_type[k];
    const int type = t == 'Q' ? 0 : t == 'R' ? 1 : t == 'E' ? 2 : 4;
    const double par = t == 'P' && md->cone_alpha ? md->cone_alpha[k] : 0.0;
    if (rule(call<msk::appendcone_t>(MSKFN_appendcone, task, type, par, md->cone_len[k],
                                     static_cast<const int *>(md->cone_vars + md->cone_beg[k]))))
      return rule.result;
  }
  return 0;
}

int Solve::load_data() {
  VXmodel *md = model;
  int *bkx = bk, *bkc = bk + n;
  double *blc = rb, *buc = rb + std::max(m2, 1);
  for (int j = 0; j < n; ++j) {
    ends[j] = md->a_beg[j] + md->a_len[j];
    const double l = md->lower[j], u = md->upper[j];
    bkx[j] = (l <= -kInf && u >= kInf) ? 3 : l <= -kInf ? 1 : u >= kInf ? 0 : l == u ? 2 : 4;
  }
  for (int i = 0; i < m; ++i) {
    const double b = md->rhs[i];
    switch (md->con_type[i]) {
      case 'E': bkc[i] = 2, blc[i] = b, buc[i] = b; break;
      case 'G': bkc[i] = 0, blc[i] = b, buc[i] = kInf; break;
      case 'L': bkc[i] = 1, blc[i] = -kInf, buc[i] = b; break;
      default: bkc[i] = 3, blc[i] = -kInf, buc[i] = kInf; break;
    }
  }
  if (md->nPOSD > 0) return load_posd();
  if (rule(call<msk::inputdata_t>(MSKFN_inputdata, task, m, n, m, n,
                                  static_cast<const double *>(md->obj_coef), md->obj_const,
                                  static_cast<const int *>(md->a_beg),
                                  static_cast<const int *>(ends),
                                  static_cast<const int *>(md->a_row),
                                  static_cast<const double *>(md->a_coef),
                                  static_cast<const int *>(bkc), static_cast<const double *>(blc),
                                  static_cast<const double *>(buc),
                                  static_cast<const int *>(bkx),
                                  static_cast<const double *>(md->lower),
                                  static_cast<const double *>(md->upper))))
    return rule.result;
  if (has_cones(md)) {
    if (int rc = load_cones(); rc != 0) return rc;
  } else if (md->n_qc_nnz > 0 && md->n_qc_rows > 0) {
    if (rule(call<msk::putmaxnum_t>(MSKFN_putmaxnumqnz, task, md->n_qc_nnz))) return rule.result;
    int first = 0;
    if (md->qc_row_idx[0] == -1) {
      const int beg = md->qc_row_beg[0], cnt = md->qc_row_nnz[0];
      if (rule(call<msk::putqobj_t>(MSKFN_putqobj, task, cnt,
                                    static_cast<const int *>(md->qc_col1 + beg),
                                    static_cast<const int *>(md->qc_col2 + beg),
                                    static_cast<const double *>(md->qc_coef + beg))))
        return rule.result;
      first = 1;
    }
    if (first < md->n_qc_rows) {
      // The remaining blocks follow one another in the entry arrays.
      const int beg = md->qc_row_beg[first];
      int cnt = 0;
      for (int s = first; s < md->n_qc_rows; ++s) cnt += md->qc_row_nnz[s];
      if (rule(call<msk::putqcon_t>(MSKFN_putqcon, task, cnt,
                                    static_cast<const int *>(md->qc_row + beg),
                                    static_cast<const int *>(md->qc_col1 + beg),
                                    static_cast<const int *>(md->qc_col2 + beg),
                                    static_cast<const double *>(md->qc_coef + beg))))
        return rule.result;
    }
  }
  return 0;
}

// Semidefinite blocks: each block variable becomes an element of a MOSEK
// symmetric matrix variable; its cost and coefficients move into the
// block's objective and row matrices, and each finite bound of a block
// variable becomes one extra row.
int Solve::load_posd() {
  VXmodel *md = model;
  if (md->n_qc_nnz > 0 || md->nlp_nonz != 0 || md->nlp_nobj != 0)
    return VXERR_MODEL_NOT_SUPPORTED_XSOLVER;
  constexpr double kTiny = 2.220446049250313e-16;  // 2^-52
  const int nb = md->nPOSD;
  std::vector<int> blk(n, -1), br(n, 0), bc(n, 0);
  for (int k = 0; k < nb; ++k) {
    const posd_block_t &b = md->posd[k];
    for (int r = 0; r < b.dim; ++r)
      for (int c = 0; c <= r; ++c) {
        const int v = b.tri_var[r * (r + 1) / 2 + c];
        if (v < 0 || v >= n) continue;
        if (blk[v] >= 0) return 2032;
        blk[v] = k, br[v] = r, bc[v] = c;
      }
  }
  struct Trip {
    int row, r, c;
    double v;
  };
  std::vector<std::vector<Trip>> obj(nb), rows(nb);
  std::vector<double> cost(n);
  std::vector<int> starts(n), cends(n), sub;
  std::vector<double> val;
  for (int j = 0; j < n; ++j) {
    const double cj = md->obj_coef[j];
    starts[j] = static_cast<int>(sub.size());
    if (blk[j] < 0) {
      cost[j] = cj;
      for (int p = md->a_beg[j]; p < md->a_beg[j] + md->a_len[j]; ++p) {
        sub.push_back(md->a_row[p]);
        val.push_back(md->a_coef[p]);
      }
    } else {
      const bool diag = br[j] == bc[j];
      if (std::fabs(cj) > kTiny) obj[blk[j]].push_back({-1, br[j], bc[j], diag ? cj : cj / 2});
      for (int p = md->a_beg[j]; p < md->a_beg[j] + md->a_len[j]; ++p) {
        const double a = md->a_coef[p];
        if (std::fabs(a) > kTiny) rows[blk[j]].push_back({md->a_row[p], br[j], bc[j], diag ? a : a / 2});
      }
    }
    cends[j] = static_cast<int>(sub.size());
  }
  // Bound rows, block by block in (r, c) order.
  int *bkx = bk, *bkc = bk + n;
  double *blc = rb, *buc = rb + std::max(m2, 1);
  std::vector<std::vector<Trip>> bound_rows(nb);
  int extra = m;
  for (int k = 0; k < nb; ++k) {
    const posd_block_t &b = md->posd[k];
    for (int r = 0; r < b.dim; ++r)
      for (int c = 0; c <= r; ++c) {
        const int v = b.tri_var[r * (r + 1) / 2 + c];
        if (v < 0 || v >= n) continue;
        const bool lo = md->lower[v] > -kInf, up = md->upper[v] < kInf;
        if (!lo && !up) continue;
        bkc[extra] = lo && up ? 4 : lo ? 0 : 1;
        blc[extra] = lo ? md->lower[v] : -kInf;
        buc[extra] = up ? md->upper[v] : kInf;
        bound_rows[k].push_back({extra, r, c, r == c ? 1.0 : 0.5});
        ++extra;
      }
  }
  sub.push_back(0);
  val.push_back(0);
  if (rule(call<msk::inputdata_t>(MSKFN_inputdata, task, m2, n, m2, n,
                                  static_cast<const double *>(cost.data()), md->obj_const,
                                  static_cast<const int *>(starts.data()),
                                  static_cast<const int *>(cends.data()),
                                  static_cast<const int *>(sub.data()),
                                  static_cast<const double *>(val.data()),
                                  static_cast<const int *>(bkc), static_cast<const double *>(blc),
                                  static_cast<const double *>(buc),
                                  static_cast<const int *>(bkx),
                                  static_cast<const double *>(md->lower),
                                  static_cast<const double *>(md->upper))))
    return rule.result;
  std::vector<int> dims(nb);
  for (int k = 0; k < nb; ++k) dims[k] = md->posd[k].dim;
  if (rule(call<msk::appendbarvars_t>(MSKFN_appendbarvars, task, nb,
                                      static_cast<const int *>(dims.data()))))
    return rule.result;
  const double one = 1.0;
  // One symmetric matrix of the triplets [from, to) of a list, then its
  // use as the objective (row -1) or as row `row` of block k.
  auto put = [&](int k, int row, const std::vector<Trip> &t, size_t from, size_t to) {
    std::vector<int> ri, ci;
    std::vector<double> vv;
    for (size_t p = from; p < to; ++p) ri.push_back(t[p].r), ci.push_back(t[p].c), vv.push_back(t[p].v);
    long long idx = 0;
    if (rule(call<msk::appendsparsesymmat_t>(MSKFN_appendsparsesymmat, task, dims[k],
                                             static_cast<long long>(to - from),
                                             static_cast<const int *>(ri.data()),
                                             static_cast<const int *>(ci.data()),
                                             static_cast<const double *>(vv.data()), &idx)))
      return true;
    if (row < 0)
      return rule(call<msk::putbarcj_t>(MSKFN_putbarcj, task, k, 1LL,
                                        static_cast<const long long *>(&idx), &one));
    return rule(call<msk::putbaraij_t>(MSKFN_putbaraij, task, row, k, 1LL,
                                       static_cast<const long long *>(&idx), &one));
  };
  for (int k = 0; k < nb; ++k) {
    if (!obj[k].empty() && put(k, -1, obj[k], 0, obj[k].size())) return rule.result;
    std::stable_sort(rows[k].begin(), rows[k].end(),
                     [](const Trip &a, const Trip &b) { return a.row < b.row; });
    for (size_t p = 0; p < rows[k].size();) {
      size_t q = p;
      while (q < rows[k].size() && rows[k][q].row == rows[k][p].row) ++q;
      if (put(k, rows[k][p].row, rows[k], p, q)) return rule.result;
      p = q;
    }
    for (size_t p = 0; p < bound_rows[k].size(); ++p)
      if (put(k, bound_rows[k][p].row, bound_rows[k], p, p + 1)) return rule.result;
  }
  if (has_cones(md)) return load_cones();
  return 0;
}

// Interior solution of a model with semidefinite blocks: the scalar values,
// then each block's packed primal and dual matrices, from which the block
// variables take their values.
int Solve::read_posd_solution(int *prosta, int *solsta) {
  sol_t *s = model->sol;
  double *none = nullptr;
  double *xc = rb, *yy = rb + std::max(m2, 1);
  if (rule(call<msk::getsolution_t>(MSKFN_getsolution, task, kInterior, prosta, solsta, bk + n, bk,
                                    static_cast<int *>(nullptr), xc, s->x, yy, none, none, slx,
                                    s->dj, has_cones(model) ? s->conic_col : none)))
    return rule.result;
  for (int i = 0; i < m; ++i) s->slacks[i] = xc[i], s->y[i] = yy[i];
  int off = 0;
  for (int k = 0; k < model->nPOSD; ++k) {
    const posd_block_t &b = model->posd[k];
    const int d = b.dim;
    if (s->posd_x != nullptr && s->posd_s != nullptr) {
      call<msk::getbarj_t>(MSKFN_getbarxj, task, kInterior, k, s->posd_x + off);
      call<msk::getbarj_t>(MSKFN_getbarsj, task, kInterior, k, s->posd_s + off);
      for (int r = 0; r < d; ++r)
        for (int c = 0; c <= r; ++c) {
          const int v = b.tri_var[r * (r + 1) / 2 + c];
          if (v < 0 || v >= n) continue;
          const int pos = off + c * d - c * (c - 1) / 2 + (r - c);
          s->x[v] = s->posd_x[pos];
          s->dj[v] = s->posd_s[pos];
        }
    }
    off += d * (d + 1) / 2;
  }
  return 0;
}

int Solve::read_solution(bool *ipm_after_basic, int *prosta, int *solsta, int *solsta0) {
  sol_t *s = model->sol;
  int *skc = bk + n, *skx = bk;  // the keys are no longer needed
  double *none = nullptr;
  int *ni = nullptr;
  if (model->nPOSD > 0) return read_posd_solution(prosta, solsta);
  const bool conic_or_q = model->n_qc_nnz > 0 || has_cones(model);
  if (conic_or_q) {
    return rule(call<msk::getsolution_t>(MSKFN_getsolution, task, kInterior, prosta, solsta, skc,
                                         skx, ni, s->slacks, s->x, s->y, none, none, slx, s->dj,
                                         has_cones(model) ? s->conic_col : none))
               ? rule.result
               : 0;
  }
  if (pam->ipmsol) {
    return rule(call<msk::getsolution_t>(MSKFN_getsolution, task, kInterior, prosta, solsta, ni,
                                         ni, ni, s->slacks, s->x, s->y, none, none, slx, s->dj,
                                         none))
               ? rule.result
               : 0;
  }
  if (s->ipm_x == nullptr)
    if (int rc = VXallocateIPMSolution(model); rc != 0) return rc;
  call<msk::getsolution_t>(MSKFN_getsolution, task, kBasic, prosta, solsta, skc, skx, ni,
                           s->slacks, s->x, s->y, none, none, slx, s->dj, none);
  int p0 = 0;
  if (rule(call<msk::getsolution_t>(MSKFN_getsolution, task, kInterior, &p0, solsta0, ni, ni, ni,
                                    s->ipm_slacks, s->ipm_x, s->ipm_y, none, none, slx + n,
                                    s->ipm_dj, none)))
    return rule.result;
  *ipm_after_basic = true;
  return 0;
}

int Solve::load_basis(int solsta) {
  sol_t *s = model->sol;
  const int *skx = bk, *skc = bk + n;
  // The lower half of the row bounds and the lower-bound duals are free
  // now: they carry the basis codes.
  int *rcode = reinterpret_cast<int *>(rb);
  int *ccode = reinterpret_cast<int *>(slx);
  const double tol = pam->feastol;
  int nb = 0;
  for (int j = 0; j < n; ++j) {
    switch (skx[j]) {
      case 1: ccode[j] = nb++; break;
      case 2:
        ccode[j] = (std::fabs(s->x[j]) > 10 * tol || model->lower[j] > -kInf ||
                    model->upper[j] < kInf)
                       ? VX_BASTYPE_SBAS
                       : VX_BASTYPE_FNUL;
        break;
      case 3: ccode[j] = VX_BASTYPE_ATLO, s->x[j] = model->lower[j]; break;
      case 4: ccode[j] = VX_BASTYPE_ATUP, s->x[j] = model->upper[j]; break;
      case 5: ccode[j] = VX_BASTYPE_ATLO; break;
      default:
        if (s->model_status == 1 || s->model_status == 2 || s->model_status == 5)
          return VXERR_INTERNAL_ERROR;
        s->basic_status = 13;
        return 0;
    }
  }
  for (int i = 0; i < m; ++i) {
    switch (skc[i]) {
      case 1: rcode[i] = nb++; break;
      case 2: rcode[i] = std::fabs(s->slacks[i]) < tol ? VX_BASTYPE_FNUL : VX_BASTYPE_SBAS; break;
      case 3: case 4: case 5: rcode[i] = VX_BASTYPE_ATLO; break;
      default:
        if (s->model_status == 1 || s->model_status == 2 || s->model_status == 5)
          return VXERR_INTERNAL_ERROR;
        s->basic_status = 13;
        return 0;
    }
  }
  (void)solsta;
  if (nb != m) {
    s->basic_status = 13;
    return 0;
  }
  const int ms = s->model_status, ps = s->primal_status, bs = s->basic_status;
  const int rc = VXloadBasis(model, ccode, rcode);
  if (rc != 0) {
    s->basic_status = 13;
    return rc;
  }
  s->model_status = ms;
  s->primal_status = ps;
  if (bs == 2) s->basic_status = 2;
  return 0;
}

int Solve::run(int printLevel, int preLevel) {
  sol_t *s = model->sol;
  const bool quad = model->n_qc_nnz > 0;
  const bool cones = has_cones(model);
  const bool posd = model->nPOSD > 0;
  const bool ipmsol = pam->ipmsol != 0;

  ipar_set("MSK_IPAR_LOG_INTPNT", 0);
  ipar_set("MSK_IPAR_LOG_SIM", 0);
  const struct {
    const char *name;
    double value;
  } tols[] = {
      {"MSK_DPAR_INTPNT_TOL_INFEAS", pam->ipmtolinfeas},
      {"MSK_DPAR_INTPNT_CO_TOL_INFEAS", pam->ipmcotolinfeas},
      {"MSK_DPAR_INTPNT_TOL_PATH", pam->ipmtolpath},
      {"MSK_DPAR_INTPNT_TOL_PFEAS", pam->ipmtolpfeas},
      {"MSK_DPAR_INTPNT_CO_TOL_PFEAS", pam->ipmcotolpfeas},
      {"MSK_DPAR_INTPNT_TOL_REL_STEP", pam->ipmtolrelstep},
      {"MSK_DPAR_INTPNT_TOL_PSAFE", pam->ipmtolpsafe},
      {"MSK_DPAR_INTPNT_TOL_DFEAS", pam->ipmtoldfeas},
      {"MSK_DPAR_INTPNT_CO_TOL_DFEAS", pam->ipmcotoldfeas},
      {"MSK_DPAR_INTPNT_TOL_DSAFE", pam->ipmtoldsafe},
      {"MSK_DPAR_INTPNT_TOL_MU_RED", pam->ipmtolmured},
      {"MSK_DPAR_INTPNT_CO_TOL_MU_RED", pam->ipmcotolmured},
      {"MSK_DPAR_BASIS_REL_TOL_S", pam->ipmbasreltols},
      {"MSK_DPAR_BASIS_TOL_S", pam->ipmbastols},
      {"MSK_DPAR_BASIS_TOL_X", pam->ipmbastolx},
      {"MSK_DPAR_SIM_LU_TOL_REL_PIV", pam->ipmbilutol},
  };
  for (const auto &t : tols) dpar_set(t.name, t.value);
  ipar_set("MSK_IPAR_INTPNT_OFF_COL_TRH", pam->ipmoffcol);
  if (pam->ipmchkconvex < 0 && !quad) return 0;
  if (ipmsol) {
    if (pam->ipmtolpfeas < 1e-10) dpar_set("MSK_DPAR_INTPNT_TOL_PFEAS", 10 * pam->ipmtolpfeas);
    if (pam->ipmtoldfeas < 1e-10) dpar_set("MSK_DPAR_INTPNT_TOL_DFEAS", 10 * pam->ipmtoldfeas);
  }
  cb = {model, model->cb_progress_data, model->cb_progress, 0};
  if (c->major == 6)
    call<msk::putcallbackfunc_t>(MSKFN_putcallbackfunc2, task, &MOSEKcbfunc6,
                                 static_cast<void *>(&cb));
  else
    call<msk::putcallbackfunc_t>(MSKFN_putcallbackfunc, task, &MOSEKcbfunc,
                                 static_cast<void *>(&cb));

  const int maxit = pam->ipmmaxiter < 0 ? 2147483647 : pam->ipmmaxiter;
  const int lpit = pam->itrlmt < 0 ? 2147483647 : static_cast<int>(pam->itrlmt);
  const double gap = pam->opttol / 10;
  if (rule(ipar_set("MSK_IPAR_INTPNT_MAX_ITERATIONS", maxit)) ||
      rule(ipar_set("MSK_IPAR_BI_MAX_ITERATIONS", lpit)) ||
      rule(ipar_set("MSK_IPAR_SIM_MAX_ITERATIONS", lpit)) ||
      rule(dpar_set("MSK_DPAR_INTPNT_TOL_REL_GAP", gap)))
    return rule.result;
  int r = dpar_set("MSK_DPAR_INTPNT_CO_TOL_REL_GAP", gap);
  if (gap >= 1e-8) r = dpar_set("MSK_DPAR_INTPNT_CO_TOL_NEAR_REL", 1000);
  if (rule(r)) return rule.result;
  if (pam->submodel && rule(dpar_set("MSK_DPAR_BASIS_TOL_S", 10 * pam->ipmbastols)))
    return rule.result;
  if (rule(presolve(preLevel))) return rule.result;
  const int form = pam->probtosolve;
  if (rule(ipar_set("MSK_IPAR_INTPNT_SOLVE_FORM", (form == 1 || form == 2) ? form : 0)))
    return rule.result;

  call<msk::putexitfunc_t>(MSKFN_putexitfunc, c->msk_env, &MOSEK_exit, static_cast<void *>(model));
  const int loglev = printLevel >= 1 ? 10 : 0;
  if (printLevel >= 1)
    for (int stream : {1, 2})
      call<msk::linkfunctotaskstream_t>(MSKFN_linkfunctotaskstream, task, stream,
                                        static_cast<void *>(model), &MOSEK_log);
  for (const char *name : {"MSK_IPAR_LOG_INTPNT", "MSK_IPAR_LOG_BI", "MSK_IPAR_LOG_SIM"})
    ipar_set(name, loglev);

  if (int rc = load_data(); rc != 0) return rc;

  if (!quad && rule(ipar_set("MSK_IPAR_INTPNT_BASIS", 1))) return rule.result;
  if (rule(call<msk::putobjsense_t>(MSKFN_putobjsense, task,
                                    ipar(model, VX_IPARAM_OBJSENSE, 1) == -1 ? 1 : 0)))
    return rule.result;
  int opt = 2;
  if (cones || posd) opt = 0;
  else if (pam->barsolver == 5) opt = 4;
  else if (pam->barsolver == 6 || pam->barsolver == 7) opt = (ipmsol || quad) ? 4 : 2;
  if (rule(ipar_set("MSK_IPAR_NUM_THREADS", 1))) return rule.result;
  if (pam->ipmthreads != 1) {
    if (rule(ipar_set("MSK_IPAR_NUM_THREADS", pam->ipmthreads))) return rule.result;
  } else if (!cones && !quad) {
    if (rule(ipar_set("MSK_IPAR_OPTIMIZER", opt))) return rule.result;
  }
  if (ipmsol && rule(ipar_set("MSK_IPAR_INTPNT_BASIS", 0))) return rule.result;

  const char *file = model->task_file;
  if ((file == nullptr || file[0] == '\0') && model->parent != nullptr)
    file = model->parent->task_file;
  if (file != nullptr && file[0] != '\0') {
    const int lv = pam->printlevel > 0 ? 1 : 0;
    VXlogmod(model, lv, "Exporting model as %s\n", file);
    call<msk::putintparam_t>(MSKFN_putintparam, task, 174, 1);
    int w = call<msk::writedata_t>(MSKFN_writedata, task, file);
    if (w != 0) {
      VXlogmod(model, lv, "Warning: Error %d occurred when exporting model as %s",
               MOSEKerrormap(w), file);
    } else {
      char opf[1024];
      vxi_strcpy_newext(opf, file, "opf");
      VXlogmod(model, lv, "Exporting model as %s\n", opf);
      w = call<msk::writedata_t>(MSKFN_writedata, task, static_cast<const char *>(opf));
      if (w != 0)
        VXlogmod(model, lv, "Warning: Error %d occurred when exporting model as %s",
                 MOSEKerrormap(w), opf);
    }
  }

  // Optimize, with one more attempt for a conic MIP relaxation left
  // without a usable status.
  for (int attempt = 0;; ++attempt) {
    const int R = call<msk::optimize_t>(MSKFN_optimize, task);
    int it = 0;
    if (call<msk::getnaintinf_t>(MSKFN_getnaintinf, task, "MSK_IINF_INTPNT_ITER", &it) == 0)
      s->bar_iter += it;
    if (!quad && !cones && !posd && !ipmsol) {
      long long a = 0, b = 0;
      call<msk::getlintinf_t>(MSKFN_getlintinf, task, 4, &a);
      call<msk::getlintinf_t>(MSKFN_getlintinf, task, 5, &b);
      s->sim_iter += static_cast<double>(a + b);
    }
    if (rule(R)) return rule.result;
    if (attempt > 0 || !cones || !vxi_mip_in_progress(model)) break;
    int p = 0, st = 0, *ni = nullptr;
    double *nd = nullptr;
    if (rule(call<msk::getsolution_t>(MSKFN_getsolution, task, kInterior, &p, &st, ni, ni, ni, nd,
                                      nd, nd, nd, nd, nd, nd, nd)))
      return rule.result;
    if (!(st == 2 || st == 3 || (st == 0 && p != 4 && p != 5 && p != 6))) break;
    ipar_set("MSK_IPAR_OPTIMIZER", 2);
  }

  bool ipm_after_basic = false;
  int prosta = 0, solsta = 0, solsta0 = 0;
  if (int rc = read_solution(&ipm_after_basic, &prosta, &solsta, &solsta0); rc != 0) return rc;

  // Conic and semidefinite solves keep only the interior solution, like
  // quadratic ones: no basis is claimed for them.
  const bool interior_only = quad || ipmsol || cones || posd;
  s->ipm_status = s->basic_status = interior_only ? 13 : 14;
  s->bar_threads = ipar(model, VX_IPARAM_IPM_NUM_THREADS, 1);
  if (quad || ipmsol || cones || posd) {
    if (rule(call<msk::getobj_t>(MSKFN_getprimalobj, task, kInterior, &s->pobj)))
      return rule.result;
    call<msk::getobj_t>(MSKFN_getdualobj, task, kInterior, &s->dobj);
    s->pinfeas = dinf("MSK_DINF_INTPNT_PRIMAL_FEAS");
    s->dinfeas = dinf("MSK_DINF_INTPNT_DUAL_FEAS");
  } else {
    if (rule(call<msk::getobj_t>(MSKFN_getprimalobj, task, kBasic, &s->pobj))) return rule.result;
    call<msk::getobj_t>(MSKFN_getdualobj, task, kBasic, &s->dobj);
    s->pinfeas = std::max(dinf("MSK_DINF_SOL_BAS_PVIOLCON"), dinf("MSK_DINF_SOL_BAS_PVIOLVAR"));
    s->dinfeas = std::max(dinf("MSK_DINF_SOL_BAS_DVIOLCON"), dinf("MSK_DINF_SOL_BAS_DVIOLVAR"));
    if (ipm_after_basic) {
      if (rule(call<msk::getobj_t>(MSKFN_getprimalobj, task, kInterior, &s->ipm_pobj)))
        return rule.result;
      call<msk::getobj_t>(MSKFN_getdualobj, task, kInterior, &s->ipm_dobj);
      s->ipm_pinfeas = dinf("MSK_DINF_INTPNT_PRIMAL_FEAS");
      s->ipm_dinfeas = dinf("MSK_DINF_INTPNT_DUAL_FEAS");
    }
  }

  // Statuses.
  const bool near_test = ipmsol && vxi_mip_in_progress(model) && !pam->submodel;
  auto near_optimal = [&] {
    if (!near_test) return;
    const double F = pam->feastol, pi = s->pinfeas, di = s->dinfeas;
    const bool ok = (pi <= 10 * F && di <= 10 * F) ||
                    (pi > 10 * F && pi <= std::max(10 * F, 1e-4) && di <= F);
    const double g = std::fabs(s->pobj - s->dobj) / (std::fabs(s->pobj) + 1);
    if (ok && !(g == 0)) {
      s->model_status = s->primal_status = s->dual_status = 1;
      rule.pending = 0;
    }
  };
  switch (solsta) {
    case 0:
      s->primal_status = s->dual_status = 12;
      if (prosta == 4 || prosta == 6) {
        s->model_status = 3;
      } else if (prosta == 5) {
        s->model_status = 4;
      } else {
        s->model_status = 12;
        model->last_error = 2019;
        if (!quad) near_optimal();
      }
      break;
    case 1: case 4:
      if (interior_only) {
        s->model_status = s->primal_status = s->dual_status = 1;
      } else {
        s->model_status = 2, s->basic_status = 2, s->ipm_status = 1;
        s->primal_status = 2, s->dual_status = 1;
      }
      rule.pending = 0;
      break;
    case 2:
      s->model_status = 12, s->primal_status = 5, s->dual_status = 12;
      model->last_error = 2019;
      near_optimal();
      break;
    case 3:
      s->model_status = 12, s->primal_status = 12, s->dual_status = 5;
      model->last_error = 2019;
      if (!quad) near_optimal();
      break;
    case 5:
      s->model_status = s->primal_status = s->dual_status = 3;
      rule.pending = 0;
      if (pam->feastol >= s->pinfeas) s->pinfeas = 1.0;
      break;
    case 6:
      s->model_status = s->primal_status = 4, s->dual_status = 3;
      if (pam->opttol >= s->dinfeas) s->dinfeas = 1.0;
      break;
    default: return VXERR_INTERNAL_ERROR;
  }
  if (ipm_after_basic) {
    switch (solsta0) {
      case 0: case 3: s->ipm_status = 12; break;
      case 1: case 4: s->ipm_status = 1; break;
      case 2: s->ipm_status = 5; break;
      case 5: s->ipm_status = 3; break;
      case 6: s->ipm_status = 4; break;
      default: return VXERR_INTERNAL_ERROR;
    }
  }
  for (int j = 0; j < n; ++j) s->dj[j] = slx[j] - s->dj[j];
  for (int i = 0; i < m; ++i) s->slacks[i] = model->rhs[i] - s->slacks[i];
  if (ipm_after_basic && s->ipm_slacks != nullptr) {
    for (int i = 0; i < m; ++i) s->ipm_slacks[i] = model->rhs[i] - s->ipm_slacks[i];
    for (int j = 0; j < n; ++j) s->ipm_dj[j] = slx[n + j] - s->ipm_dj[j];
  }
  if (!quad && !cones && !posd && !ipmsol && solsta != 0)
    if (int rc = load_basis(solsta); rc != 0) return rc;
  return rule.pending != 0 ? rule.pending : 0;
}

}  // namespace

int MOSEKoptimize(VXmodel *model, int printLevel, int preLevel) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->sol == nullptr)
    if (int rc = VXallocateSolution(model); rc != 0) return rc;
  model->sol->concurrent_code = 0;
  conn_msk_t *conn = model->env != nullptr ? model->env->conn_mosek : nullptr;
  if (conn == nullptr || conn->msk_env == nullptr) {
    model->last_error = kNoMosekEnv;
    return kNoMosekEnv;
  }
  Solve sv{model, conn, model->splex_pam, nullptr, Rule{model}};
  sv.m = model->n_cons;
  sv.n = model->n_vars;
  sv.m2 = sv.m;
  for (int k = 0; k < model->nPOSD; ++k) {
    const posd_block_t &b = model->posd[k];
    for (int p = 0; p < b.dim * (b.dim + 1) / 2; ++p) {
      const int v = b.tri_var[p];
      if (v >= 0 && v < sv.n && (model->lower[v] > -kInf || model->upper[v] < kInf)) ++sv.m2;
    }
  }
  model->msk_state = 1;
  if (sv.rule(msk_call<msk::maketask_t>(conn, MSKFN_maketask, conn->msk_env, sv.m, sv.n,
                                        &sv.task))) {
    model->msk_state = 0;
    model->last_error = sv.rule.result;
    return sv.rule.result;
  }
  msk_call<msk::puttaskname_t>(conn, MSKFN_puttaskname, sv.task, "varnoapi");
  model->msk_task = sv.task;

  int rc = 0;
  const int n = sv.n, m2 = sv.m2;
  if (IntCalloc(&sv.bk, n + m2 + 1, kSrc, __LINE__) != 0 ||
      IntCalloc(&sv.ends, n + 1, kSrc, __LINE__) != 0 ||
      DoubleCalloc(&sv.rb, 2 * std::max(m2, 1), kSrc, __LINE__) != 0 ||
      DoubleCalloc(&sv.slx, 2 * n + 1, kSrc, __LINE__) != 0)
    rc = VXERR_OUT_OF_MEMORY;
  if (rc == 0 && sv.pam == nullptr) rc = VXERR_INTERNAL_ERROR;
  if (rc == 0) rc = sv.run(printLevel, preLevel);

  // End sequence.
  model->msk_state = 0;
  msk_call<msk::deletetask_t>(conn, MSKFN_deletetask, &sv.task);
  sol_t *s = model->sol;
  if (rc == 0 && sv.cb.stop == 0) {
    const int t = timelapsed(model, s->t_start, 2, 1, -1);
    if (t < 0) rc = VXERR_USER_INTERRUPT;
    else if (t > 0) rc = VXERR_TIME_LIMIT;
  }
  if (sv.cb.stop != 0) {
    rc = sv.cb.stop < 0 ? VXERR_USER_INTERRUPT : VXERR_TIME_LIMIT;
    if (s->primal_status != 13) s->primal_status = 14;
  }
  std::free(sv.bk);
  std::free(sv.ends);
  std::free(sv.rb);
  std::free(sv.slx);
  model->msk_task = nullptr;
  if (rc != 0) {
    model->last_error = rc;
    return rc;
  }
  return model->last_error;
}

// ---- handlers of the barrier route ------------------------------------

int MOSEKcbfunc(msk::task_t, void *handle, int code, const double *, const int *,
                const long long *) {
  auto *d = static_cast<msk_cb_data_t *>(handle);
  if (d == nullptr || d->model == nullptr || d->model->sol == nullptr) return 0;
  int loc = 2;
  switch (code) {
    case 0: case 2: case 4: case 5: case 21: case 24: case 25: case 30: case 37: case 39:
    case 41: case 42: case 58: case 61: case 99: case 101: case 103: case 105: loc = 3; break;
    default: break;
  }
  double tlim = -1;
  VXgetModelDouParameter(d->model, VX_DPARAM_SOLVER_TIMLMT, &tlim);
  const int r = timelapsed(d->model, d->model->sol->t_start, loc, 0, tlim);
  if (r > 0) d->stop = 1;
  else if (r < 0) d->stop = -1;
  return r;
}

int MOSEKcbfunc6(msk::task_t task, void *handle, int code, const double *dinf, const int *iinf,
                 const long long *linf) {
  return MOSEKcbfunc(task, handle, code, dinf, iinf, linf);
}

void MOSEK_log(void *handle, const char *text) {
  auto *model = static_cast<VXmodel *>(handle);
  if (model != nullptr && model->logfunc != nullptr)
    model->logfunc(model, const_cast<char *>(text), model->logfunc_data);
}

// MOSEK's fatal error during a barrier solve: the model is saved for
// support where possible, then the process ends with a failure status.
void MOSEK_exit(void *handle, const char *file, int line, const char *msg) {
  auto *model = static_cast<VXmodel *>(handle);
  std::printf("\nFatal error in BARRIER method ");
  std::printf("\nPlease report this failure together with the files written below. ");
  std::printf("\n file=%s ", file ? file : "");
  std::printf("\n line=%u ", static_cast<unsigned>(line));
  std::printf("\n msg=%s ", msg ? msg : "");
  char text[1024];
  const char *par = "ejunk1.par";
  int rc = VXwriteModelParameter(model, par);
  if (rc == 0) {
    std::printf("\nCurrent model parameters is written to '%s'.", par);
  } else {
    text[0] = '\0';
    VXgetErrorMessage(model->env, rc, text);
    std::printf("\nFailed to write current model parameters to '%s'.", par);
    std::printf("\nError %d: %s", rc, text);
  }
  bool portable = false;
  const char *mps = "ejunk1.mps";
  rc = VXwriteMPSFile(model, mps, 0);
  if (rc == 0) {
    std::printf("\nCurrent model is written to '%s'.", mps);
    portable = true;
  } else {
    text[0] = '\0';
    VXgetErrorMessage(model->env, rc, text);
    std::printf("\nFailed to write current model to '%s'.", mps);
    std::printf("\nError %d: %s", rc, text);
  }
  conn_msk_t *c = model->env ? model->env->conn_mosek : nullptr;
  const char *tf = "ejunk1.task.zst";
  msk_call<msk::putintparam_t>(c, MSKFN_putintparam, model->msk_task, 174, 1);
  const int w = msk_call<msk::writedata_t>(c, MSKFN_writedata, model->msk_task, tf);
  if (w == 0) {
    std::printf("\nCurrent model is written to '%s'.", tf);
  } else {
    char sym[1024] = "", desc[1024] = "";
    msk_call<msk::getcodedesc_t>(c, MSKFN_getcodedesc, w, static_cast<char *>(sym),
                                 static_cast<char *>(desc));
    std::printf("\nFailed to write current model to '%s'.", tf);
    std::printf("\nError %d: %s (%s)", w, desc, sym);
    if (!portable) std::printf("\nWarning: unable to write current model in portable format.");
  }
  if (portable)
    std::printf("\nPlease send the files above to your support contact.");
  else
    std::printf("\nPlease send the model file this run started from to your support contact.");
  std::printf("\n");
  std::fflush(stdout);
  if (c != nullptr)
    msk_call<msk::putexitfunc_t>(c, MSKFN_putexitfunc, c->msk_env, static_cast<msk::exit_fn>(nullptr),
                                 static_cast<void *>(nullptr));
  std::exit(EXIT_FAILURE);
}
