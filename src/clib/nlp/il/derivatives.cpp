// Derivative stacks, reverse differentiation and nonzero structure of
// instruction lists.
#include "clib/nlp/il/derivatives.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/interp/execute.h"
#include "varno/errors.h"

namespace {

constexpr double kMaxFinite = 1.7976931348623157e308;

bool finite_adjoint(double x) { return !std::isnan(x) && x >= -kMaxFinite && x <= kMaxFinite; }

// Resizes an int vector to at least n entries, new entries set to fill.
int size_ivec(int_stack_t *v, int n, int fill) {
  if (n < 1) n = 1;
  if (v->capacity >= n) return 0;
  int *p = static_cast<int *>(std::realloc(v->data, sizeof(int) * n));
  if (p == nullptr) return VXERR_OUT_OF_MEMORY;
  for (int i = v->capacity; i < n; ++i) p[i] = fill;
  v->data = p;
  v->capacity = n;
  return 0;
}

}  // namespace

int vxi_hesvec_width(int g, int order) {
  long w = 2;
  if (order >= 1) w += g;
  if (order >= 2) w += (long)g * (g + 1) / 2;
  if (order >= 3) w += (long)g * (g + 1) * (g + 2) / 6;
  return (int)w;
}

int add_dou_stack(dbl_stack_t *s, int i, double value) {
  if (i < 0) return VXERR_INTERNAL_ERROR;
  if (i + 1 >= s->capacity) {
    const int cap = s->capacity > 0 ? 2 * s->capacity : 64;
    if (i + 1 >= cap) return VXERR_INTERNAL_ERROR;
    double *p = static_cast<double *>(std::realloc(s->data, sizeof(double) * cap));
    if (p == nullptr) return VXERR_OUT_OF_MEMORY;
    s->data = p;
    s->capacity = cap;
  }
  s->data[i] = value;
  return 0;
}

int add_int_stack(int_stack_t *s, int i, int value) {
  if (i < 0) return VXERR_INTERNAL_ERROR;
  if (i + 1 >= s->capacity) {
    const int cap = s->capacity > 0 ? 2 * s->capacity : 64;
    if (i + 1 >= cap) return VXERR_INTERNAL_ERROR;
    int *p = static_cast<int *>(std::realloc(s->data, sizeof(int) * cap));
    if (p == nullptr) return VXERR_OUT_OF_MEMORY;
    s->data = p;
    s->capacity = cap;
  }
  s->data[i] = value;
  return 0;
}

int load_bkdev_stack_m2(VXmodel *model, int k, int s, int *top, double d1, double d2) {
  if (k != 1 && k != 2) return VXERR_INTERNAL_ERROR;
  instruction_list_t *il = model->ilist;
  const double d[2] = {d1, d2};
  for (int e = 0; e < k; ++e) {
    const int tag = il->qf_stack.data[s + e];
    int rc = add_dou_stack(&il->dev_stack, *top + 1, d[e]);
    if (!rc) rc = add_int_stack(&il->lf_stack, *top + 1, tag);
    if (rc) return rc;
    ++*top;
  }
  int rc = add_dou_stack(&il->dev_stack, *top + 1, 0.0);
  if (!rc) rc = add_int_stack(&il->lf_stack, *top + 1, k);
  if (rc) return rc;
  ++*top;
  il->qf_stack.data[s] = -1;
  return 0;
}

int calc_bkward_dev(VXmodel *model, int top, double *g) {
  instruction_list_t *il = model->ilist;
  const int n = il->vars.n;
  for (int j = 0; j < n; ++j) g[j] = 0.0;
  if (top < 0) return 0;
  const double *tv = il->dev_stack.data;
  const int *tt = il->lf_stack.data;
  double x = 1.0;
  int wtop = -1, status = 0;
  int p = top;
  for (;;) {
    const int e = tt[p];
    const int c = p - e - 1;
    for (int k = 1; k < e; ++k) {
      ++wtop;
      int rc = add_dou_stack(&il->val_stack, wtop, x * tv[c + k]);
      if (!rc) rc = add_int_stack(&il->qf_stack, wtop, tt[c + k]);
      if (rc) return rc;
    }
    x *= tv[c + e];
    int u = tt[c + e];
    if (!finite_adjoint(x)) status = 11;
    if (u >= 0) g[u] += x;
    if (u < 0 && u != -2) {
      // The operand is the expression whose record lies just below.
    } else {
      while (wtop >= 0) {
        x = il->val_stack.data[wtop];
        u = il->qf_stack.data[wtop];
        --wtop;
        if (!finite_adjoint(x)) status = 11;
        if (u >= 0) g[u] += x;
        if (u < 0 && u != -2) break;
      }
    }
    if (c < 0) break;
    p = c;
  }
  return status;
}

int load_rowhes2fundev_dev(VXmodel *model, int list, int row, double *g) {
  instruction_list_t *il = model->ilist;
  const int n = il->vars.n;
  if (g != nullptr)
    for (int b = 0; b < il->row_vars.count; ++b) g[il->row_vars.data[b]] = il->hes_result.data[2 + b];
  if (il->lnnz_head.data == nullptr) return 0;
  if (list == 0) {
    for (int l = il->lnnz_head.data[0]; l > 0; l = il->lnnz_link.data[l - 1])
      if (g != nullptr) g[l - 1] = model->obj_coef[l - 1];
  } else if (list == 1) {
    for (int l = il->lnnz_head.data[row + 1]; l > 0; l = il->lnnz_link.data[n + l - 1]) {
      const int k = l - 1;
      if (model->a_row[k] != row) return VXERR_INTERNAL_ERROR;
      if (g != nullptr) g[il->lnnz_col.data[n + k]] = model->a_coef[k];
    }
  }
  return 0;
}

int SetupLNNZInfo(VXmodel *model) {
  instruction_list_t *il = model->ilist;
  if (il == nullptr || il->n_obj_nl + il->n_con_nl <= 0) return 0;
  const int m = model->n_cons, n = il->vars.n;
  const int nz = model->a_beg != nullptr ? model->a_beg[model->n_vars] : 0;
  int rc = size_ivec(&il->lnnz_head, m + 1, 0);
  if (!rc) rc = size_ivec(&il->lnnz_link, n + nz, 0);
  if (!rc) rc = size_ivec(&il->lnnz_col, n + nz, 0);
  if (rc) return rc;
  for (int i = 0; i <= m; ++i)
    if (il->lnnz_head.data[i] != 0) return 0;  // already built
  il->lnnz_head.count = m + 1;
  int *head = il->lnnz_head.data, *link = il->lnnz_link.data, *col = il->lnnz_col.data;
  for (int j = 0; j < n && j < model->n_vars; ++j) {
    const double c = model->obj_coef != nullptr ? model->obj_coef[j] : 0.0;
    if (c != 0.0) {  // NaN compares unequal and is linked
      col[j] = j;
      link[j] = head[0];
      head[0] = j + 1;
    }
  }
  int j = 0;
  for (int k = 0; k < nz; ++k) {
    while (j < model->n_vars && k >= model->a_beg[j + 1]) ++j;
    if (j >= n || j >= model->n_vars) break;
    if (model->a_coef[k] != 0.0) {
      const int i = model->a_row[k];
      col[n + k] = j;
      link[n + k] = head[i + 1];
      head[i + 1] = k + 1;
    }
  }
  return 0;
}

int setjust_nlprow_vec(VXmodel *model) {
  instruction_list_t *il = model->ilist;
  const int n = il->vars.n;
  int rc = size_ivec(&il->nlrow_start, il->con_list.nrows + 1, 0);
  if (!rc) rc = size_ivec(&il->nlrow_vars, il->n_obj_nl + il->n_con_nl, 0);
  if (!rc) rc = size_ivec(&il->var_pos, n, -1);
  if (!rc) rc = size_ivec(&il->row_vars, n, 0);
  return rc;
}

int SetupNLPInfo(VXmodel *model) {
  instruction_list_t *il = model->ilist;
  if (il == nullptr || il->n_obj_nl + il->n_con_nl <= 0) return 0;
  int rc = setjust_nlprow_vec(model);
  if (rc) return rc;
  const int n = il->vars.n, m = il->con_list.nrows;
  int out = 0;
  for (int j = 0; j < n; ++j) {
    const int b = il->obj_colstart.data[j];
    if (il->obj_colstart.data[j + 1] - b == 1 && il->obj_ent_mark.data[b] == 1) {
      if (out >= il->nlrow_vars.capacity) return VXERR_INTERNAL_ERROR;
      il->nlrow_vars.data[out++] = j;
    }
  }
  if (out != il->n_obj_nl) return VXERR_INTERNAL_ERROR;
  int first = 0;
  for (int r = 0; r < m; ++r) {
    il->nlrow_start.data[r] = out;
    const int cnt = il->con_rowcnt.data[r];
    for (int k = first + cnt - 1; k >= first; --k)
      if (il->con_ent_mark.data[k] == 1) {
        if (out >= il->nlrow_vars.capacity) return VXERR_INTERNAL_ERROR;
        il->nlrow_vars.data[out++] = il->con_ent_var.data[k];
      }
    first += cnt;
  }
  il->nlrow_start.data[m] = out;
  if (first != il->n_con_ent || out != il->n_obj_nl + il->n_con_nl) return VXERR_INTERNAL_ERROR;
  il->nlrow_start.count = m + 1;
  il->nlrow_vars.count = out;
  return 0;
}

int setup_row_nlvar_vec(VXmodel *model, int row, int list, int start, int end,
                        const double *point, int_stack_t *var_pos, int_stack_t *row_vars,
                        int *count) {
  instruction_list_t *il = model->ilist;
  int rc = setjust_nlprow_vec(model);
  if (rc) return rc;
  if (row == -1) {
    double c = 0.0;
    rc = VXexecuteInstruct(model, VXI_EXEC_LINFORM, list, -1, 0, start, end, point, nullptr,
                           nullptr, &c, nullptr, nullptr);
    if (rc) return rc;
    int marked = 0;
    for (int t = il->lf_stack.data[0]; t >= 0; t = il->lf_next.data[t]) marked += il->lf_mark.data[t];
    int e = 0;
    for (int t = il->lf_stack.data[0]; t >= 0;) {
      const int nx = il->lf_next.data[t];
      if (il->lf_mark.data[t]) {
        const int p = marked - 1 - e++;
        row_vars->data[p] = il->lf_var.data[t];
        var_pos->data[il->lf_var.data[t]] = p;
      }
      il->lf_next.data[t] = il->lf_free;
      il->lf_free = t;
      t = nx;
    }
    il->lf_stack.data[0] = -1;
    FreeQFstk(il, 0);
    *count = marked;
    return 0;
  }
  // The objective is checked against the objective list, so that models
  // without constraint rows have their objective's variables.
  const int nrows = list == 0 ? il->obj_list.nrows : il->con_list.nrows;
  if (row < -1 || row >= nrows) return VXERR_INTERNAL_ERROR;
  int b, e;
  if (list == 0) {
    b = 0;
    e = il->nlrow_start.data[0];
  } else {
    b = il->nlrow_start.data[row];
    e = il->nlrow_start.data[row + 1];
  }
  for (int k = b; k < e; ++k) {
    const int v = il->nlrow_vars.data[k];
    row_vars->data[k - b] = v;
    var_pos->data[v] = k - b;
  }
  *count = e - b;
  return 0;
}

int setjust_hesvec_space(hesvec_space_t *S, dbl_stack_t *R, int s, int w) {
  if (w < 10) w = 10;
  if (S->vec == nullptr || S->nslots < s) {
    auto **p = static_cast<double **>(std::realloc(S->vec, sizeof(double *) * (s > 0 ? s : 1)));
    if (p == nullptr) return VXERR_OUT_OF_MEMORY;
    for (int i = S->vec == nullptr ? 0 : S->nslots; i < s; ++i) p[i] = nullptr;
    S->vec = p;
    S->nslots = s;
    if (S->width > 0)
      for (int i = 0; i < S->nslots; ++i)
        if (S->vec[i] == nullptr) {
          S->vec[i] = static_cast<double *>(std::calloc(S->width, sizeof(double)));
          if (S->vec[i] == nullptr) return VXERR_OUT_OF_MEMORY;
        }
  }
  if (S->width < w) {
    for (int i = 0; i < S->nslots; ++i) {
      double *q = static_cast<double *>(std::realloc(S->vec[i], sizeof(double) * w));
      if (q == nullptr) return VXERR_OUT_OF_MEMORY;
      S->vec[i] = q;
    }
    S->width = w;
  }
  if (R != nullptr && R->capacity < w) {
    double *q = static_cast<double *>(std::realloc(R->data, sizeof(double) * w));
    if (q == nullptr) return VXERR_OUT_OF_MEMORY;
    R->data = q;
    R->capacity = w;
  }
  return 0;
}

int setup_row_qp2hesvec(VXmodel *model, int row, int list, int copy, int *flag) {
  instruction_list_t *il = model->ilist;
  if (flag != nullptr) *flag = 0;
  row_list_t *rl = list == 0 ? &il->obj_list : &il->con_list;
  const int q = list == 0 ? 0 : row + 1;
  if (row < 0 || row >= rl->nrows) return 0;
  const int cls = rl->nl_class[row];
  if (cls != 1 && cls != 2) return 0;
  hesvec_space_t *store = &il->row_hes_store;
  if (store->vec == nullptr) {
    const int slots = il->con_list.nrows + 1;
    store->vec = static_cast<double **>(std::calloc(slots, sizeof(double *)));
    if (store->vec == nullptr) return VXERR_OUT_OF_MEMORY;
    store->nslots = slots;
    store->width = 0;
  }
  if (q >= store->nslots) return VXERR_INTERNAL_ERROR;
  const int g = il->row_vars.count;
  const int W = g + g * (g + 1) / 2 + 2;
  if (!(cls == 2 && store->vec[q] != nullptr)) {
    const int saved = il->quad_check;
    il->quad_check = 1;
    if (il->lf_stack.capacity > 0) il->lf_stack.data[0] = -1;
    if (il->qf_stack.capacity > 0) il->qf_stack.data[0] = -1;
    double c = 0.0;
    int rc = VXexecuteInstruct(model, VXI_EXEC_LINFORM, list, row, 0, 0, 0, il->vars.start,
                               nullptr, nullptr, &c, nullptr, nullptr);
    il->quad_check = saved;
    if (rc) return rc;
    FreeLF(il, il->lf_stack.data[0]);
    il->lf_stack.data[0] = -1;
    const int qf = il->qf_stack.data[0];
    if (qf < 0) {
      rl->nl_class[row] = 3;
      return 0;
    }
    if (store->width < W) {
      for (int i = 0; i < store->nslots; ++i) {
        if (store->vec[i] == nullptr) continue;
        double *p = static_cast<double *>(std::realloc(store->vec[i], sizeof(double) * W));
        if (p == nullptr) return VXERR_OUT_OF_MEMORY;
        store->vec[i] = p;
      }
      store->width = W;
    }
    if (store->vec[q] == nullptr) {
      store->vec[q] = static_cast<double *>(std::calloc(store->width, sizeof(double)));
      if (store->vec[q] == nullptr) return VXERR_OUT_OF_MEMORY;
    }
    double *h = store->vec[q];
    std::memset(h, 0, sizeof(double) * store->width);
    const int *pos = il->var_pos.data;
    for (int r = qf; r >= 0; r = il->lf_next.data[r]) {
      const int a = il->lf_var.data[r];
      for (int t = il->lf_mark.data[r]; t >= 0; t = il->lf_next.data[t]) {
        const int b = il->lf_var.data[t];
        if (a < 0 || b < 0 || pos[a] < 0 || pos[b] < 0) continue;
        const double x = il->lf_coef.data[t];
        const int hi = pos[a] > pos[b] ? pos[a] : pos[b];
        const int lo = pos[a] > pos[b] ? pos[b] : pos[a];
        h[2 + g + hi * (hi + 1) / 2 + lo] = a == b ? 2 * x : x;
      }
    }
    rl->nl_class[row] = 2;
    FreeQFstk(il, 0);
  }
  if (copy && il->hes_space.vec != nullptr && il->hes_space.vec[0] != nullptr) {
    double *dst = il->hes_space.vec[0];
    const int w = il->hes_space.width;
    const int ncopy = W < w ? W : w;
    std::memcpy(dst, store->vec[q], sizeof(double) * ncopy);
    for (int i = ncopy; i < w; ++i) dst[i] = 0.0;
  }
  if (flag != nullptr) *flag = 1;
  return 0;
}
