// Basis factorization, pivots and basis solves for callers, on the basis of
// the model's continuous solution record, or through the relay table when
// an outside LP solver holds the model.
#include "clib/base/basis_ops.h"

#include <cmath>
#include <new>

#include "clib/base/model.h"
#include "clib/base/relay.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/splex_pam.h"

vxi_bfactor_t::~vxi_bfactor_t() {
  if (ready && m > 0) basiclu_obj_free(&obj);
}

namespace {

const double kInf = 1e30;

int col_len(const VXmodel *md, int j) {
  return md->a_len != nullptr ? md->a_len[j] : md->a_beg[j + 1] - md->a_beg[j];
}

// Basis header from the statuses: positions as recorded when each of the m
// positions is claimed once, else the basic columns then the basic rows.
int build_head(pVXmodel md, std::vector<int> &head) {
  const sol_t *s = md->sol;
  const int n = md->n_vars, m = md->n_cons;
  head.assign(m, -1);
  int nbasic = 0;
  bool packed = false;
  for (int k = 0; k < n + m; k++) {
    const int st = k < n ? s->cstatus[k] : s->rstatus[k - n];
    if (st < 0) continue;
    nbasic++;
    if (st >= m || head[st] != -1)
      packed = true;
    else if (!packed)
      head[st] = k;
  }
  if (nbasic != m) return VXERR_BASIS_INVALID;
  if (packed) {
    int p = 0;
    for (int k = 0; k < n + m; k++) {
      const int st = k < n ? s->cstatus[k] : s->rstatus[k - n];
      if (st >= 0) head[p++] = k;
    }
  }
  return 0;
}

// A solution record with status arrays sized for the model as it is now.
bool have_basis(const VXmodel *md) {
  const sol_t *s = md->sol;
  return s != nullptr && (md->n_vars == 0 || s->cstatus != nullptr) &&
         (md->n_cons == 0 || s->rstatus != nullptr) && s->n_cols_cap >= md->n_vars &&
         s->n_rows_cap >= md->n_cons;
}

// Position of each variable in the factor's header (-1 nonbasic).
std::vector<int> positions(const vxi_bfactor_t &f) {
  std::vector<int> pos(f.n + f.m, -1);
  for (int p = 0; p < f.m; p++) pos[f.head[p]] = p;
  return pos;
}

int check_sparse_in(int cnt, const int *ind, const double *val, int m, int *pnOut) {
  if (pnOut == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (cnt < 0 || cnt > m) return VXERR_INDEX_OUT_OF_RANGE;
  if (cnt > 0 && (ind == nullptr || val == nullptr)) return VXERR_ILLEGAL_NULL_POINTER;
  for (int k = 0; k < cnt; k++)
    if (ind[k] < 0 || ind[k] >= m) return VXERR_INDEX_OUT_OF_RANGE;
  return 0;
}

void write_sparse(const std::vector<double> &v, int *pnOut, int *outInd, double *outVal) {
  int c = 0;
  for (int i = 0; i < static_cast<int>(v.size()); i++) {
    if (v[i] == 0.0) continue;
    if (outInd != nullptr) outInd[c] = i;
    if (outVal != nullptr) outVal[c] = v[i];
    c++;
  }
  *pnOut = c;
}

// Relay of a sparse solve; the constraint count seen by the relay is the
// model's (cut rows are part of the model's rows once in use).
int relay_tran(pVXmodel md, bool ftran, int nIn, const int *inInd, const double *inVal,
               int *pnOut, int *outInd, double *outVal) {
  xsolver_relay_t *r = vxi_relay_of(md);
  VX_RELAY_TRAN op = ftran ? r->ftran : r->btran;
  if (md->xsolver_task == nullptr || op == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  return op(md, md->xsolver_task, nIn, inInd, inVal, pnOut, outInd, outVal) != 0
             ? VXERR_INFO_NOT_AVAILABLE
             : 0;
}

int sparse_tran(pVXmodel md, bool ftran, int nIn, const int *inInd, const double *inVal,
                int *pnOut, int *outInd, double *outVal) {
  if (md == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (vxi_relay_of(md) != nullptr)
    return relay_tran(md, ftran, nIn, inInd, inVal, pnOut, outInd, outVal);
  if (!have_basis(md)) return VXERR_INFO_NOT_AVAILABLE;
  const int m = md->n_cons;
  int rc = check_sparse_in(nIn, inInd, inVal, m, pnOut);
  if (rc != 0) return rc;
  vxi_bfactor_t f;
  if (vxi_bfactor_build(md, &f) != 0) return VXERR_INFO_NOT_AVAILABLE;
  std::vector<double> in(m, 0.0), out(m, 0.0);
  for (int k = 0; k < nIn; k++) in[inInd[k]] += inVal[k];
  rc = ftran ? vxi_bfactor_ftran(&f, in.data(), out.data())
             : vxi_bfactor_btran(&f, in.data(), out.data());
  if (rc != 0) return VXERR_INFO_NOT_AVAILABLE;
  write_sparse(out, pnOut, outInd, outVal);
  return 0;
}

int dense_tran(pVXmodel md, bool ftran, double *in, double *out) {
  if (md == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (xsolver_relay_t *r = vxi_relay_of(md)) {
    VX_RELAY_DENSETRAN op = ftran ? r->dense_ftran : r->dense_btran;
    if (md->xsolver_task == nullptr || op == nullptr) return VXERR_INFO_NOT_AVAILABLE;
    return op(md, md->xsolver_task, in, out) != 0 ? VXERR_INFO_NOT_AVAILABLE : 0;
  }
  if (in == nullptr || out == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (!have_basis(md)) return VXERR_INFO_NOT_AVAILABLE;
  vxi_bfactor_t f;
  if (vxi_bfactor_build(md, &f) != 0) return VXERR_INFO_NOT_AVAILABLE;
  const int m = md->n_cons;
  std::vector<double> tmp(m, 0.0);
  int rc = ftran ? vxi_bfactor_ftran(&f, in, tmp.data()) : vxi_bfactor_btran(&f, in, tmp.data());
  if (rc != 0) return VXERR_INFO_NOT_AVAILABLE;
  for (int i = 0; i < m; i++) out[i] = tmp[i];
  return 0;
}

}  // namespace

int vxi_bfactor_build(pVXmodel md, vxi_bfactor_t *f) {
  if (md == nullptr || f == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (!have_basis(md)) return VXERR_INFO_NOT_AVAILABLE;
  if (f->ready && f->m > 0) basiclu_obj_free(&f->obj);
  f->ready = false;
  f->m = md->n_cons;
  f->n = md->n_vars;
  int rc;
  try {
    rc = build_head(md, f->head);
  } catch (const std::bad_alloc &) {
    return VXERR_OUT_OF_MEMORY;
  }
  if (rc != 0) return rc;
  const int m = f->m, n = f->n;
  if (m == 0) {
    f->ready = true;
    return 0;
  }
  std::vector<lu_int> beg(m), end(m), idx;
  std::vector<double> val;
  try {
    for (int p = 0; p < m; p++) {
      const int k = f->head[p];
      beg[p] = static_cast<lu_int>(idx.size());
      if (k < n) {
        for (int e = md->a_beg[k]; e < md->a_beg[k] + col_len(md, k); e++) {
          if (md->a_coef[e] == 0.0) continue;
          idx.push_back(md->a_row[e]);
          val.push_back(md->a_coef[e]);
        }
      } else {
        idx.push_back(k - n);
        val.push_back(1.0);
      }
      end[p] = static_cast<lu_int>(idx.size());
    }
  } catch (const std::bad_alloc &) {
    return VXERR_OUT_OF_MEMORY;
  }
  if (basiclu_obj_initialize(&f->obj, m) != BASICLU_OK) return VXERR_OUT_OF_MEMORY;
  f->ready = true;
  const lu_int st = basiclu_obj_factorize(&f->obj, beg.data(), end.data(), idx.data(), val.data());
  if (st == BASICLU_NO_MEMORY) return VXERR_OUT_OF_MEMORY;
  if (st != BASICLU_OK) return VXERR_NUMERIC_INSTABILITY;
  return 0;
}

int vxi_bfactor_ftran(vxi_bfactor_t *f, const double *rhs, double *x) {
  if (f == nullptr || !f->ready) return VXERR_INFO_NOT_AVAILABLE;
  if (f->m == 0) return 0;
  return basiclu_obj_solve_dense(&f->obj, rhs, x, 'N') == BASICLU_OK ? 0
                                                                     : VXERR_INFO_NOT_AVAILABLE;
}

int vxi_bfactor_btran(vxi_bfactor_t *f, const double *rhs, double *y) {
  if (f == nullptr || !f->ready) return VXERR_INFO_NOT_AVAILABLE;
  if (f->m == 0) return 0;
  return basiclu_obj_solve_dense(&f->obj, rhs, y, 'T') == BASICLU_OK ? 0
                                                                     : VXERR_INFO_NOT_AVAILABLE;
}

int is_tran_ok(pVXmodel md) {
  if (md == nullptr) return 0;
  if (xsolver_relay_t *r = vxi_relay_of(md)) {
    if (r->btran != nullptr && r->ftran != nullptr) {
      if (md->xsolver_task == nullptr || md->sol == nullptr ||
          md->sol->model_status == VX_STATUS_UNLOADED)
        return 0;
      int cnt = 0;
      return r->btran(md, md->xsolver_task, 0, nullptr, nullptr, &cnt, nullptr, nullptr) == 0;
    }
  }
  if (!have_basis(md)) return 0;
  vxi_bfactor_t f;
  return vxi_bfactor_build(md, &f) == 0 ? 1 : 0;
}

VX_API int VXdoFTRAN(pVXmodel model, int nInCnt, const int *paiInInd, const double *padInVal,
                     int *pnOutCnt, int *paiOutInd, double *padOutVal) {
  return sparse_tran(model, true, nInCnt, paiInInd, padInVal, pnOutCnt, paiOutInd, padOutVal);
}

VX_API int VXdoBTRAN(pVXmodel model, int nInCnt, const int *paiInInd, const double *padInVal,
                     int *pnOutCnt, int *paiOutInd, double *padOutVal) {
  return sparse_tran(model, false, nInCnt, paiInInd, padInVal, pnOutCnt, paiOutInd, padOutVal);
}

VX_API int VXdoDenseFTRAN(pVXmodel model, double *padIn, double *padOut) {
  return dense_tran(model, true, padIn, padOut);
}

VX_API int VXdoDenseBTRAN(pVXmodel model, double *padIn, double *padOut) {
  return dense_tran(model, false, padIn, padOut);
}

VX_API int VXfactorBasis(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (!have_basis(model)) return VXERR_BASIS_INVALID;
  vxi_bfactor_t f;
  int rc = vxi_bfactor_build(model, &f);
  if (rc == VXERR_INFO_NOT_AVAILABLE) return VXERR_BASIS_INVALID;
  if (rc != 0) return rc;
  // Basic values from the nonbasic ones, then duals and reduced costs.
  sol_t *s = model->sol;
  const int n = model->n_vars, m = model->n_cons;
  const std::vector<int> pos = positions(f);
  std::vector<double> r(model->rhs, model->rhs + m), xb(m, 0.0), cb(m, 0.0), y(m, 0.0);
  for (int j = 0; j < n; j++) {
    if (pos[j] >= 0) continue;
    const int st = s->cstatus[j];
    double v = 0.0;
    if (st == VX_BASTYPE_ATLO) v = model->lower[j] > -kInf ? model->lower[j] : 0.0;
    else if (st == VX_BASTYPE_ATUP) v = model->upper[j] < kInf ? model->upper[j] : 0.0;
    else if (st == VX_BASTYPE_SBAS) v = s->x[j];
    s->x[j] = v;
    for (int e = model->a_beg[j]; e < model->a_beg[j] + col_len(model, j); e++)
      r[model->a_row[e]] -= model->a_coef[e] * v;
  }
  if (vxi_bfactor_ftran(&f, r.data(), xb.data()) != 0) return VXERR_NUMERIC_INSTABILITY;
  std::vector<double> slack(m, 0.0);
  for (int p = 0; p < m; p++) {
    const int k = f.head[p];
    if (k < n) {
      s->x[k] = xb[p];
      cb[p] = model->obj_coef[k];
    }
  }
  if (vxi_bfactor_btran(&f, cb.data(), y.data()) != 0) return VXERR_NUMERIC_INSTABILITY;
  std::vector<double> act(m, 0.0);
  for (int j = 0; j < n; j++) {
    double d = model->obj_coef[j];
    for (int e = model->a_beg[j]; e < model->a_beg[j] + col_len(model, j); e++) {
      d -= y[model->a_row[e]] * model->a_coef[e];
      act[model->a_row[e]] += model->a_coef[e] * s->x[j];
    }
    s->dj[j] = d;
  }
  double pobj = model->obj_const;
  for (int j = 0; j < n; j++) pobj += model->obj_coef[j] * s->x[j];
  for (int i = 0; i < m; i++) {
    s->y[i] = y[i];
    // Same convention as the simplex installation: a 'G' row's slack is
    // activity minus right-hand side.
    s->slacks[i] = model->con_type[i] == 'G' ? act[i] - model->rhs[i] : model->rhs[i] - act[i];
  }
  s->pobj = pobj;
  return 0;
}

VX_API int VXdoPivotij(pVXmodel model, int jin, int jout, int nstatus) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (!have_basis(model)) return VXERR_BASIS_INVALID;
  const int n = model->n_vars, m = model->n_cons;
  if (jin < 0 || jin >= n + m || jout < 0 || jout >= n + m) return VXERR_INDEX_OUT_OF_RANGE;
  sol_t *s = model->sol;
  int *stin = jin < n ? &s->cstatus[jin] : &s->rstatus[jin - n];
  int *stout = jout < n ? &s->cstatus[jout] : &s->rstatus[jout - n];
  if (*stin >= 0 || *stout < 0) return VXERR_BASIS_INVALID;
  if (nstatus != VX_BASTYPE_ATLO && nstatus != VX_BASTYPE_ATUP) nstatus = VX_BASTYPE_ATLO;
  const int old_in = *stin, old_out = *stout;
  *stin = old_out;
  *stout = nstatus;
  // The exchange must leave a nonsingular basis.
  vxi_bfactor_t f;
  if (vxi_bfactor_build(model, &f) != 0) {
    *stin = old_in;
    *stout = old_out;
    return VXERR_BASIS_INVALID;
  }
  return 0;
}

VX_API int VXdoPivotIn(pVXmodel model, const int *paiCons, int nCons) {
  if (model == nullptr || paiCons == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int n = model->n_vars, m = model->n_cons;
  if (nCons < 0 || nCons >= m) return VXERR_ERROR_IN_INPUT;
  if (!have_basis(model)) return VXERR_ILLEGAL_NULL_POINTER;
  sol_t *s = model->sol;
  for (int t = 0; t < nCons; t++) {
    const int k = paiCons[t];
    if (k < 0 || k >= m) return VXERR_ROW_INDEX_OUT_OF_RANGE;
    if (s->rstatus[k] >= 0) continue;
    int col = -1;
    for (int j = 0; j < n && col < 0; j++)
      if (s->cstatus[j] == k) col = j;
    if (col < 0) return VXERR_BASIS_INVALID;
    int rc = VXdoPivotij(model, n + k, col, VX_BASTYPE_ATLO);
    if (rc != 0) return rc;
  }
  return 0;
}

VX_API int VXdoPivotOut(pVXmodel model, const int *paiVars, int nVars) {
  if (model == nullptr || paiVars == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int n = model->n_vars, m = model->n_cons;
  if (nVars < 0 || nVars >= n) return VXERR_ERROR_IN_INPUT;
  if (!have_basis(model)) return VXERR_ILLEGAL_NULL_POINTER;
  sol_t *s = model->sol;
  int rc = 0;
  for (int t = 0; t < nVars; t++) {
    const int c = paiVars[t];
    if (c < 0 || c >= n) return VXERR_COL_INDEX_OUT_OF_RANGE;
    const int p = s->cstatus[c];
    if (p < 0) continue;
    int row = -1;
    if (p < m && s->rstatus[p] < 0) {
      row = p;
    } else {
      for (int i = 0; i < m && row < 0; i++)
        if (s->rstatus[i] < 0) row = i;
    }
    if (row < 0) continue;
    rc = VXdoPivotij(model, n + row, c, VX_BASTYPE_ATLO);
  }
  return rc;
}
