// Built-in LU engine: record, factorization driver, product-form update,
// forward and backward solves, information items and factor dump.
#include "lu/builtin_lu.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

const double kEps = 2.220446049250313e-16;

int getcol(void *user, int id, int **ind, double **val) {
  spx_col_t *c = static_cast<spx_col_t *>(user) + id;
  *ind = c->ind;
  *val = c->val;
  return c->len;
}

// Applies the eta file to x (by position), oldest first.
void apply_etas(const lu_kernel_t *lu, double *x, double tol) {
  for (const lu_eta_t &et : lu->etas) {
    const double v = x[et.pos];
    if (std::fabs(v) > tol) {
      x[et.pos] = v * et.diag;
      for (int e = et.start; e < et.start + et.len; e++) x[lu->e_idx[e]] += lu->e_val[e] * v;
    } else {
      x[et.pos] = 0.0;
    }
  }
}

// Applies the transposed eta file to c (by position), newest first.
void apply_etas_t(const lu_kernel_t *lu, double *c, double tol) {
  for (int t = (int)lu->etas.size() - 1; t >= 0; t--) {
    const lu_eta_t &et = lu->etas[t];
    double s = c[et.pos] * et.diag;
    for (int e = et.start; e < et.start + et.len; e++) s += lu->e_val[e] * c[lu->e_idx[e]];
    c[et.pos] = std::fabs(s) > tol ? s : 0.0;
  }
}

void scatter(const spvec_t *in, int m, double *w) {
  if (in->count < 0) {
    std::memcpy(w, in->val, sizeof(double) * (size_t)m);
    return;
  }
  for (int k = 0; k < in->count; k++) w[in->ind[k]] += in->val[k];
}

// Moves the dense result w into out: dense when dense_out, else packed
// (entries of magnitude at least droptol). w is cleared.
void emit(double *w, int m, int dense_out, double droptol, spvec_t *out) {
  if (dense_out) {
    for (int i = 0; i < m; i++) {
      out->val[i] = std::fabs(w[i]) > droptol ? w[i] : 0.0;
      w[i] = 0.0;
    }
    out->count = -1;
    return;
  }
  int cnt = 0;
  for (int i = 0; i < m; i++) {
    const double v = w[i];
    if (v == 0.0) continue;
    w[i] = 0.0;
    if (std::fabs(v) >= droptol) {
      out->ind[cnt] = i;
      out->val[cnt] = v;
      cnt++;
    }
  }
  out->count = cnt;
}

}  // namespace

void listchg(spvec_t *a, spvec_t *b) {
  spvec_t t = *a;
  a->count = b->count;
  a->ind = b->ind;
  a->val = b->val;
  a->dense_results = b->dense_results;
  a->sparse_results = b->sparse_results;
  b->count = t.count;
  b->ind = t.ind;
  b->val = t.val;
  b->dense_results = t.dense_results;
  b->sparse_results = t.sparse_results;
}

clu_t *clu_create(spx_col_t *cols, int m, int n, int nonz, int palloc, int refacfrq, int *err) {
  clu_t *c = static_cast<clu_t *>(calloc(1, sizeof(clu_t)));
  if (!c) {
    if (err) *err = 2001;
    return nullptr;
  }
  if (m < 0) m = 0;
  c->m = m;
  c->n = n;
  c->droptol = kEps;
  c->lu_stat = 5;
  c->dpar_2400 = 1e-10;
  c->dpar_2402 = 1e-12;
  c->dpar_2403 = 0.01;
  c->ratrange = 4;
  c->npcand = 10;
  int me = (int)std::pow((double)m, 0.7);
  c->max_eta = 20;
  if (refacfrq > c->max_eta) c->max_eta = refacfrq;
  if (me > c->max_eta) c->max_eta = me;
  c->lu = new (std::nothrow) lu_kernel_t();
  c->xwork = static_cast<double *>(calloc((size_t)m + 1, sizeof(double)));
  c->bwork = static_cast<double *>(calloc((size_t)m + 1, sizeof(double)));
  if (!c->lu || !c->xwork || !c->bwork) {
    clu_dealloc(c);
    if (err) *err = 2001;
    return c;
  }
  if (err) *err = 0;
  return c;
}

void clu_dealloc(clu_t *clu) {
  if (!clu) return;
  delete clu->lu;
  clu->lu = nullptr;
  free(clu->xwork);
  free(clu->bwork);
  clu->xwork = clu->bwork = nullptr;
  clu->lu_stat = 5;
}

void clu_delete(clu_t **handle) {
  if (!handle || !*handle) return;
  clu_dealloc(*handle);
  free(*handle);
  *handle = nullptr;
}

int clu_fact(clu_t *clu, spx_col_t *cols, const int *header) {
  if (!clu || !clu->lu) return 2;
  int pn = 0;
  for (const lu_eta_t &et : clu->lu->etas) pn += et.len + 1;
  clu->num_pnonz = clu->neta > 0 ? pn : 0;
  lu_kernel_opts_t o;
  int R = clu->ratrange;
  if (R < 1) R = 1;
  if (R > 10) R = 10;
  o.droptol = clu->droptol;
  o.abs_pivtol = clu->droptol;
  o.rel_pivtol = 1.0 / (double)(1 << R);
  o.by_column_max = 1;
  o.num_candits = 4;
  clu->nlufac++;
  const int st = lu_kernel_factor(clu->lu, clu->m, getcol, cols, header, &o);
  if (st == 2) {
    clu->lu_stat = 2;
    return 2;
  }
  if (st != 0) {
    clu->lu_stat = 4;
    return 1;
  }
  const int rc = clu_tpos(clu);
  if (rc) {
    clu->lu_stat = 2;
    return 2;
  }
  clu->nfact_a++;
  clu->nfact_b++;
  clu->lu_stat = 0;
  return 0;
}

int clu_tpos(clu_t *clu) {
  if (!clu || !clu->lu) return 2;
  const int m = clu->m;
  clu->num_unonz = clu->lu->unnz;
  clu->num_lnonz = clu->lu->lnnz + m;
  if (m > 0) {
    const double r = (double)clu->num_lnonz / m;
    const int sr = (int)(5.0 * r * r);
    clu->sparse_ratio = sr < m ? sr : m;
  } else {
    clu->sparse_ratio = 0;
  }
  if (clu->neta > 0) {
    const int v = (int)(0.5 * clu->num_pnonz / clu->neta);
    clu->npcand = v > 10 ? v : 10;
  } else {
    clu->npcand = 10;
  }
  clu->neta = 0;
  clu->spsize = 0;
  return 0;
}

int clu_update(clu_t *clu, int flag, spvec_t *w, int r, int b, double x) {
  if (!clu || !clu->lu || clu->lu_stat != 0) return 4;
  clu->spsize += b;
  if (clu->neta >= clu->max_eta || r < 0 || r >= clu->m) {
    clu->lu_stat = 4;
    return 4;
  }
  if (x == 0.0 || std::isnan(x)) {
    clu->lu_stat = 4;
    return 1;
  }
  const double sign = flag ? -1.0 : 1.0;
  int st;
  if (w->count < 0) {
    double *a = clu->xwork;
    for (int j = 0; j < clu->m; j++) a[j] = sign * w->val[j];
    a[r] = x;
    st = lu_kernel_append_eta(clu->lu, a, r, clu->droptol, 0.0);
    std::memset(a, 0, sizeof(double) * (size_t)clu->m);
  } else {
    double *a = clu->xwork;
    int *ind = static_cast<int *>(malloc(sizeof(int) * (size_t)(w->count + 1)));
    if (!ind) {
      clu->lu_stat = 2;
      return 2;
    }
    for (int k = 0; k < w->count; k++) a[k] = sign * w->val[k];
    std::memcpy(ind, w->ind, sizeof(int) * (size_t)w->count);
    st = lu_kernel_append_eta_packed(clu->lu, w->count, ind, a, x, r, -1.0);
    std::memset(a, 0, sizeof(double) * (size_t)w->count);
    free(ind);
  }
  if (st == 2) {
    clu->lu_stat = 2;
    return 2;
  }
  if (st != 0) {
    clu->lu_stat = 4;
    return 1;
  }
  clu_eta_roll(clu, 1);
  return 0;
}

void clu_eta_roll(clu_t *clu, int k) {
  if (clu) clu->neta += k;
}

int clu_do_ftran(clu_t *clu, spvec_t *in, spvec_t *out) {
  if (in->count == 0) {
    out->count = 0;
    return 0;
  }
  if (!clu || !clu->lu || clu->lu_stat != 0) return 0;
  const int m = clu->m;
  const int dense_out = in->count < 0 || (clu->neta > 0 && m < clu->sparse_ratio * in->count);
  double *b = clu->bwork;
  double *x = clu->xwork;
  scatter(in, m, b);
  if (clu->identity) {
    std::memcpy(x, b, sizeof(double) * (size_t)m);
    std::memset(b, 0, sizeof(double) * (size_t)m);
    apply_etas(clu->lu, x, clu->droptol);
  } else {
    lu_kernel_ftran(clu->lu, b, x);  // applies the eta file as well
  }
  emit(x, m, dense_out, clu->droptol, out);
  return 0;
}

int clu_do_btran(clu_t *clu, spvec_t *in, spvec_t *out) {
  if (in->count == 0) {
    out->count = 0;
    return 0;
  }
  if (!clu || !clu->lu || clu->lu_stat != 0) return 0;
  const int m = clu->m;
  const int dense_out = in->count < 0 || (clu->neta > 0 && m < clu->sparse_ratio * in->count);
  double *c = clu->bwork;
  double *y = clu->xwork;
  scatter(in, m, c);
  if (clu->identity) {
    apply_etas_t(clu->lu, c, clu->droptol);
    std::memcpy(y, c, sizeof(double) * (size_t)m);
    std::memset(c, 0, sizeof(double) * (size_t)m);
  } else {
    lu_kernel_btran(clu->lu, c, y);
  }
  emit(y, m, dense_out, clu->droptol, out);
  return 0;
}

int clu_get_wfact(clu_t *clu, int refacfrq, int k) {
  if (!clu) return 0;
  if (clu->neta == refacfrq) return 2;
  if (clu->neta <= 2 * k) return 0;
  const double l = (double)clu->num_unonz + clu->num_lnonz - 1.5 * clu->m;
  if (2.0 * clu->m * (double)clu->spsize - l * l > 0 &&
      clu->neta >= std::pow((double)clu->m, 0.45))
    return 10;
  return 0;
}

int clu_get_npcand(clu_t *clu) { return clu ? clu->npcand : 0; }
int clu_eta_size(clu_t *clu) { return clu ? clu->neta : 0; }
int clu_num_lnonz(clu_t *clu) { return clu ? clu->num_lnonz : 0; }
int clu_num_unonz(clu_t *clu) { return clu ? clu->num_unonz : 0; }
int clu_num_pnonz(clu_t *clu) { return clu ? clu->num_pnonz : 0; }
int clu_num_spsize(clu_t *clu) { return clu ? clu->spsize : 0; }

int clu_lusp_len(clu_t *clu) {
  if (!clu || !clu->lu) return 0;
  const lu_kernel_t *l = clu->lu;
  return (int)(l->l_idx.capacity() + l->ur_idx.capacity() + l->uc_idx.capacity() +
               l->e_idx.capacity());
}

void clu_reset_lusp(clu_t *clu) {
  if (!clu || !clu->lu) return;
  clu->lu->etas.clear();
  clu->lu->e_idx.clear();
  clu->lu->e_val.clear();
  clu->lu->status = 5;
  clu->lu_stat = 5;  // the factor is gone; a factorization must follow
}

int clu_get_iinfo(clu_t *clu, int code, int *out) {
  if (!clu || !out) return -1;
  switch (code) {
    case 3004: *out = clu->nfact_a; return 0;
    case 3005: *out = clu->nfact_b; return 0;
    case 3006: *out = clu->nlufac; return 0;
    case 3007: *out = 1; return 0;
    case 3008: *out = clu->num_lnonz; return 0;
    case 3009: *out = clu->num_unonz; return 0;
    case 3010: *out = clu->num_pnonz; return 0;
    case 3011: *out = clu->npcand; return 0;
    case 3012: *out = clu->spsize; return 0;
    case 3013: *out = clu->neta; return 0;
    case 3014: *out = clu_lusp_len(clu); return 0;
    default: return -1;
  }
}

int clu_get_dinfo(clu_t *, int, double *) { return -1; }
int clu_set_ipar(clu_t *, int, int) { return 0; }
int clu_set_dpar(clu_t *, int, double) { return 0; }
int clu_get_ipar(clu_t *, int, int *) { return 0; }

int clu_get_dpar(clu_t *clu, int code, double *out) {
  if (!clu || !out) return 2009;
  switch (code) {
    case 2400: *out = clu->dpar_2400; return 0;
    case 2401: *out = clu->droptol; return 0;
    case 2402: *out = clu->dpar_2402; return 0;
    case 2403: *out = clu->dpar_2403; return 0;
    default: return 2009;
  }
}

double clu_get_rcond(clu_t *) { return 1.0; }
int clu_get_rank(clu_t *clu) { return clu ? clu->m : 0; }
int clu_get_lu_stat(clu_t *clu) { return clu ? clu->lu_stat : 5; }

int clu_print_fact(clu_t *clu, const char *path, spx_col_t *cols, const int *header) {
  if (!clu || !clu->lu || !path) return -1;
  FILE *fp = std::fopen(path, "w");
  if (!fp) return -1;
  const lu_kernel_t *l = clu->lu;
  const int m = clu->m;
  const char *fmt = "%s, %5d, %5d, %32.16e\n";
  const char *ifmt = "%s, %5d, %5d, %32d\n";
  if (cols && header)
    for (int i = 0; i < m; i++) {
      const spx_col_t &c = cols[header[i]];
      for (int k = 0; k < c.len; k++) std::fprintf(fp, fmt, "A", c.ind[k], i, c.val[k]);
    }
  const bool have = (int)l->piv_row.size() == m && clu->lu_stat == 0;
  if (have) {
    for (int k = 0; k < m; k++) {
      std::fprintf(fp, ifmt, "P", k, k, l->piv_row[k]);
      std::fprintf(fp, ifmt, "Q", k, k, l->piv_col[k]);
    }
    for (int r = 0; r < m; r++) {
      const int k = l->row_pos[r];
      if (k >= 0) std::fprintf(fp, fmt, "D", r, l->piv_col[k], 1.0 / l->inv_diag[r]);
    }
    for (int k = 0; k < m; k++) {
      const int r = l->piv_row[k];
      std::fprintf(fp, fmt, "L", r, r, 1.0);
      for (int e = l->l_start[k]; e < l->l_start[k + 1]; e++)
        std::fprintf(fp, fmt, "L", r, l->l_idx[e], l->l_val[e]);
    }
    for (int q = 0; q < m; q++) {
      const int k = l->col_pos[q];
      if (k >= 0) std::fprintf(fp, fmt, "U", q, l->piv_row[k], 1.0 / l->inv_diag[l->piv_row[k]]);
      for (int e = l->uc_start[q]; e < l->uc_start[q + 1]; e++)
        std::fprintf(fp, fmt, "U", q, l->uc_idx[e], l->uc_val[e]);
    }
  }
  std::fclose(fp);
  return 0;
}
