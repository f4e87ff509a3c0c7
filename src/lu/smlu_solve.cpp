// Sparse Markowitz LU solve drivers and basis update. Inputs are scattered
// into the engine's work vectors, solved with the factor and its eta file,
// and returned dense or packed; a forward solve with the save flag keeps
// its result as the column of the next update.
#include <cmath>
#include <cstring>

#include "lu/smlu_engine.h"

namespace {

bool factor_ok(const slu_t *slu) { return slu && slu->fac && slu->fac->status == 0; }

// Copies a caller vector (dense or packed) into the dense work array w.
void scatter(const spvec_t *in, int n, double *w) {
  if (in->count < 0) {
    std::memcpy(w, in->val, sizeof(double) * (size_t)n);
    return;
  }
  for (int k = 0; k < in->count; k++) w[in->ind[k]] += in->val[k];
}

void save_spike(slu_t *slu, const double *x) {
  spvec_t *s = slu->own_vec;
  std::memcpy(s->val, x, sizeof(double) * (size_t)slu->n);
  s->count = -1;
}

// Forward solve of `in` into the dense array x (n values).
void ftran_dense(slu_t *slu, const spvec_t *in, double *x, int save) {
  const int n = slu->n;
  double *b = slu->work_vec1->val;
  scatter(in, n, b);
  lu_kernel_ftran(&slu->fac->lu, b, x);
  if (save) save_spike(slu, x);
}

void btran_dense(slu_t *slu, const spvec_t *in, double *y) {
  const int n = slu->n;
  double *c = slu->work_vec1->val;
  scatter(in, n, c);
  lu_kernel_btran(&slu->fac->lu, c, y);
}

}  // namespace

int slu_do_ftran_ss(slu_t *slu, spvec_t *in, spvec_t *out, int save) {
  if (!factor_ok(slu)) return 5;
  const int n = slu->n;
  if (slu->profile > 0) slu_tic(slu, 2);
  int rc = 0;
  if (in->count < 0) {
    double *x = slu->work_vec2->val;
    ftran_dense(slu, in, x, save);
    std::memcpy(out->val, x, sizeof(double) * (size_t)n);
    out->count = -1;
  } else if (in->count == 0) {
    out->count = 0;
  } else {
    double *x = slu->work_vec2->val;
    ftran_dense(slu, in, x, save);
    out->count = lu_kernel_gather(x, n, slu->eps_nonz, out->ind, out->val);
    if (out->count < 1) rc = 2015;
  }
  if (slu->profile > 0) slu_toc(slu, 2);
  return rc;
}

int slu_do_ftran_sd(slu_t *slu, spvec_t *in, spvec_t *out, int save) {
  if (!factor_ok(slu)) return 5;
  if (in->count == 0) {
    out->count = 0;
    return 0;
  }
  if (slu->profile > 0) slu_tic(slu, 2);
  double *x = slu->work_vec2->val;
  ftran_dense(slu, in, x, save);
  std::memcpy(out->val, x, sizeof(double) * (size_t)slu->n);
  out->count = -1;
  if (slu->profile > 0) slu_toc(slu, 2);
  return 0;
}

int slu_do_ftran_ssss(slu_t *slu, spvec_t *in1, spvec_t *out1, spvec_t *in2, spvec_t *out2,
                      int save) {
  if (!factor_ok(slu)) return 5;
  int rc = slu_do_ftran_ss(slu, in1, out1, save);
  const int rc2 = slu_do_ftran_ss(slu, in2, out2, 0);
  return rc ? rc : rc2;
}

int slu_do_btran_ss(slu_t *slu, spvec_t *in, spvec_t *out) {
  if (!factor_ok(slu)) return 5;
  const int n = slu->n;
  if (slu->profile > 0) slu_tic(slu, 3);
  int rc = 0;
  double *y = slu->work_vec2->val;
  if (in->count == 0) {
    out->count = 0;
  } else {
    btran_dense(slu, in, y);
    if (in->count < 0) {
      std::memcpy(out->val, y, sizeof(double) * (size_t)n);
      std::memset(y, 0, sizeof(double) * (size_t)n);
      out->count = -1;
    } else {
      out->count = lu_kernel_gather(y, n, slu->eps_nonz, out->ind, out->val);
      if (out->count < 1) rc = 2015;
    }
    if (out->keep_sparse) out->view = out->val;
  }
  if (slu->profile > 0) slu_toc(slu, 3);
  return rc;
}

int slu_do_btran_sd(slu_t *slu, spvec_t *in, spvec_t *out) {
  if (!factor_ok(slu)) return 5;
  if (in->count == 0) {
    out->count = 0;
    return 0;
  }
  if (slu->profile > 0) slu_tic(slu, 3);
  btran_dense(slu, in, out->val);
  out->count = -1;
  if (out->keep_sparse) out->view = out->val;
  if (slu->profile > 0) slu_toc(slu, 3);
  return 0;
}

int slu_update(slu_t *slu, int pos) {
  if (!slu || !slu->fac) return 5;
  slu_inv_t *fac = slu->fac;
  if (fac->status != 0) return fac->status;
  if (pos < 0 || pos >= slu->n) return 3;
  if (slu->update_type != 0 && slu->update_type != 1) return 0;  // updates off
  lu_kernel_t *lu = &fac->lu;
  const size_t before = lu->e_idx.size();
  int st;
  const spvec_t *v = slu->cur_vec;
  if (v == slu->own_vec) {
    if (v->count >= 0) return 3;  // no column was saved by a forward solve
    st = lu_kernel_append_eta(lu, v->val, pos, fac->eps_nonz, fac->eps_diag);
    slu->own_vec->count = 0;
    std::memset(slu->own_vec->val, 0, sizeof(double) * (size_t)slu->n);
  } else {
    // The caller's pivot column: the pivot entry removed, entries negated
    // when item 3003 is set, the pivot given as item 3101.
    const double sign = fac->iinfo3003 ? -1.0 : 1.0;
    const double piv = fac->dinfo3101;
    if (!(std::fabs(piv) > fac->eps_diag)) {
      st = 1;
    } else if (v->count < 0) {
      double *w = slu->work_vec3->val;
      for (int j = 0; j < slu->n; j++) w[j] = sign * v->val[j];
      w[pos] = piv;
      st = lu_kernel_append_eta(lu, w, pos, fac->eps_nonz, fac->eps_diag);
      std::memset(w, 0, sizeof(double) * (size_t)slu->n);
    } else {
      double *w = slu->work_vec3->val;
      int *ind = slu->work_vec3->ind;
      int cnt = 0;
      for (int k = 0; k < v->count; k++) {
        if (v->ind[k] == pos) continue;
        ind[cnt] = v->ind[k];
        w[cnt] = sign * v->val[k];
        cnt++;
      }
      st = lu_kernel_append_eta_packed(lu, cnt, ind, w, piv, pos, fac->eps_nonz);
      std::memset(w, 0, sizeof(double) * (size_t)cnt);
    }
  }
  if (st == 2) {
    fac->status = 2;
    return 2;
  }
  if (st != 0) {
    fac->status = 3;  // singular update: the factor must be rebuilt
    return 3;
  }
  slu->num_updates++;
  slu->pnonz += (int)(lu->e_idx.size() - before) + 1;
  return 0;
}
