// Instruction-list record: creation, growth, release and deep copy.
#include "clib/nlp/il/instruction_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "clib/base/model.h"
#include "varno/errors.h"
#include "varno/random.h"
#include "varno.h"

namespace {

template <class T>
void release(T *&p) {
  std::free(p);
  p = nullptr;
}

template <class T>
int grow_array(T *&p, int old_n, int new_n) {
  if (new_n <= 0) return 0;
  T *q = static_cast<T *>(std::realloc(p, sizeof(T) * static_cast<size_t>(new_n)));
  if (q == nullptr) return VXERR_OUT_OF_MEMORY;
  if (new_n > old_n) std::memset(q + (old_n > 0 ? old_n : 0), 0, sizeof(T) * (new_n - (old_n > 0 ? old_n : 0)));
  p = q;
  return 0;
}

template <class T>
int dup_array(T *&dst, const T *src, int cap, int n) {
  dst = nullptr;
  if (src == nullptr || cap <= 0) return 0;
  dst = static_cast<T *>(std::calloc(static_cast<size_t>(cap), sizeof(T)));
  if (dst == nullptr) return VXERR_OUT_OF_MEMORY;
  if (n > cap) n = cap;
  if (n > 0) std::memcpy(dst, src, sizeof(T) * static_cast<size_t>(n));
  return 0;
}

void free_row_list(row_list_t *l, bool free_code) {
  release(l->start);
  release(l->end);
  if (free_code) release(l->code);
  l->code = nullptr;
  release(l->len);
  release(l->type);
  release(l->nl_class);
  release(l->rhs);
  release(l->flags);
  release(l->aux_rowint);
  release(l->var_ints1);
  release(l->var_ints2);
  release(l->var_ints3);
  release(l->row_aux);
  release(l->property);
}

// Every int and double vector member, for release and copy.
#define IL_INT_VECTORS(X)                                                                     \
  X(inf_stack) X(strstate_stack) X(lf_stack) X(qf_stack) X(lf_mark) X(lf_var) X(lf_next)     \
  X(obj_rowcnt) X(con_rowcnt) X(tr_work) X(nl_var_mark) X(con_colstart) X(con_ent_var)        \
  X(con_ent_mark) X(obj_colstart) X(obj_ent_var) X(obj_ent_mark) X(nl_colstart) X(nl_rows)   \
  X(nl_colcnt) X(obj_nl_vars) X(nlrow_start) X(nlrow_vars) X(var_pos) X(row_vars) X(qc_row)   \
  X(qc_col1) X(qc_col2) X(aux_ints) X(lnnz_head) X(lnnz_link) X(lnnz_col) \
  X(lnz_objrows) X(lnz_conrows)
#define IL_DBL_VECTORS(X)                                                                     \
  X(lo_stack) X(up_stack) X(val_stack) X(dev_stack) X(lf_coef) X(con_ent_coef)               \
  X(obj_ent_coef) X(obj_dense) X(con_rhs) X(obj_const) X(qc_coef) X(hes_result)

void free_hesvec(hesvec_space_t *h) {
  if (h->vec != nullptr)
    for (int i = 0; i < h->nslots; ++i) std::free(h->vec[i]);
  release(h->vec);
  h->nslots = 0;
  h->width = 0;
}

void free_string_table(string_table_t *s) {
  if (s->entries != nullptr)
    for (int i = 0; i < s->capacity; ++i) std::free(s->entries[i].text);
  release(s->entries);
  release(s->values);
  release(s->ints);
  s->count = 0;
  s->capacity = 0;
}

void free_stv_entries(stolp_data_t *s) {
  if (s->entries != nullptr)
    for (int i = 0; i < s->capacity; ++i) {
      std::free(s->entries[i].list0);
      std::free(s->entries[i].list1);
    }
  release(s->entries);
  s->count = 0;
  s->capacity = 0;
}

void free_linz_data(linz_data_t **pd) {
  linz_data_t *d = *pd;
  if (d == nullptr) return;
  if (d->entries != nullptr)
    for (int i = 0; i < d->capacity; ++i) {
      linz_entry_t *e = &d->entries[i];
      std::free(e->list1);
      std::free(e->list2);
      std::free(e->matrix);
      std::free(e->dbl);
      std::free(e->ints);
    }
  std::free(d->entries);
  std::free(d);
  *pd = nullptr;
}

bool init_stv_entry(stv_entry_t *e) {
  e->key = -1;
  e->second = -1;
  e->value = 0;
  e->n0 = e->n1 = 0;
  e->cap0 = e->cap1 = 2;
  e->list0 = static_cast<int *>(std::calloc(2, sizeof(int)));
  e->list1 = static_cast<int *>(std::calloc(2, sizeof(int)));
  return e->list0 != nullptr && e->list1 != nullptr;
}

int copy_row_list(row_list_t *d, const row_list_t *s, int nvars) {
  *d = *s;
  d->start = d->end = d->code = d->len = d->nl_class = d->flags = d->aux_rowint = nullptr;
  d->var_ints1 = d->var_ints2 = d->var_ints3 = d->row_aux = d->property = nullptr;
  d->type = nullptr;
  d->rhs = nullptr;
  const int c = s->capacity;
  int rc = 0;
  if (!rc) rc = dup_array(d->start, s->start, c + 1, c + 1);
  if (!rc) rc = dup_array(d->end, s->end, c + 1, c + 1);
  if (!rc) rc = dup_array(d->len, s->len, c + 1, c + 1);
  if (!rc) rc = dup_array(d->type, s->type, c + 1, c + 1);
  if (!rc) rc = dup_array(d->rhs, s->rhs, c + 1, c + 1);
  if (!rc) rc = dup_array(d->property, s->property, c + 1, c + 1);
  if (!rc) rc = dup_array(d->nl_class, s->nl_class, c, c);
  if (!rc) rc = dup_array(d->flags, s->flags, c, c);
  if (!rc) rc = dup_array(d->aux_rowint, s->aux_rowint, c, c);
  if (!rc) rc = dup_array(d->row_aux, s->row_aux, c, c);
  if (!rc) rc = dup_array(d->code, s->code, s->code_cap, s->code_cap);
  if (!rc) rc = dup_array(d->var_ints1, s->var_ints1, nvars, nvars);
  if (!rc) rc = dup_array(d->var_ints2, s->var_ints2, nvars, nvars);
  if (!rc) rc = dup_array(d->var_ints3, s->var_ints3, nvars, nvars);
  return rc;
}

}  // namespace

// ---- vectors ----

int vxi_ivec_reserve(int_stack_t *v, int cap) {
  if (cap <= v->capacity) return 0;
  int rc = grow_array(v->data, v->capacity, cap);
  if (rc == 0) v->capacity = cap;
  return rc;
}

int vxi_dvec_reserve(dbl_stack_t *v, int cap) {
  if (cap <= v->capacity) return 0;
  int rc = grow_array(v->data, v->capacity, cap);
  if (rc == 0) v->capacity = cap;
  return rc;
}

int vxi_ivec_push(int_stack_t *v, int x) {
  if (v->count + 1 >= v->capacity) {
    int rc = vxi_ivec_reserve(v, v->capacity > 0 ? 2 * v->capacity : 64);
    if (rc) return rc;
  }
  v->data[v->count++] = x;
  return 0;
}

int vxi_dvec_push(dbl_stack_t *v, double x) {
  if (v->count + 1 >= v->capacity) {
    int rc = vxi_dvec_reserve(v, v->capacity > 0 ? 2 * v->capacity : 64);
    if (rc) return rc;
  }
  v->data[v->count++] = x;
  return 0;
}

void vxi_ivec_free(int_stack_t *v) {
  release(v->data);
  v->capacity = 0;
  v->count = 0;
}

void vxi_dvec_free(dbl_stack_t *v) {
  release(v->data);
  v->capacity = 0;
  v->count = 0;
}

int copyIVect(int_stack_t *dst, const int_stack_t *src) {
  if (dst->capacity != src->capacity || (dst->data == nullptr && src->capacity > 0)) {
    if (src->capacity <= 0) {
      release(dst->data);
    } else {
      int *p = static_cast<int *>(std::realloc(dst->data, sizeof(int) * src->capacity));
      if (p == nullptr) return VXERR_OUT_OF_MEMORY;
      dst->data = p;
    }
  }
  dst->capacity = src->capacity;
  dst->count = src->count;
  if (src->count > 0 && src->data != nullptr)
    std::memcpy(dst->data, src->data, sizeof(int) * std::min(src->count, src->capacity));
  return 0;
}

int copyDVect(dbl_stack_t *dst, const dbl_stack_t *src) {
  if (dst->capacity != src->capacity || (dst->data == nullptr && src->capacity > 0)) {
    if (src->capacity <= 0) {
      release(dst->data);
    } else {
      double *p = static_cast<double *>(std::realloc(dst->data, sizeof(double) * src->capacity));
      if (p == nullptr) return VXERR_OUT_OF_MEMORY;
      dst->data = p;
    }
  }
  dst->capacity = src->capacity;
  dst->count = src->count;
  if (src->count > 0 && src->data != nullptr)
    std::memcpy(dst->data, src->data, sizeof(double) * std::min(src->count, src->capacity));
  return 0;
}

int copyDArry(hesvec_space_t *dst, const hesvec_space_t *src) {
  free_hesvec(dst);
  if (src->nslots <= 0 || src->vec == nullptr) return 0;
  dst->vec = static_cast<double **>(std::calloc(src->nslots, sizeof(double *)));
  if (dst->vec == nullptr) return VXERR_OUT_OF_MEMORY;
  dst->nslots = src->nslots;
  dst->width = src->width;
  for (int i = 0; i < src->nslots; ++i) {
    if (src->vec[i] == nullptr) continue;
    dst->vec[i] = static_cast<double *>(std::malloc(sizeof(double) * (src->width > 0 ? src->width : 1)));
    if (dst->vec[i] == nullptr) return VXERR_OUT_OF_MEMORY;
    if (src->width > 0) std::memcpy(dst->vec[i], src->vec[i], sizeof(double) * src->width);
  }
  return 0;
}

// ---- record ----

int VXallocateInstruction(VXmodel *model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->ilist != nullptr) return 0;
  auto *il = static_cast<instruction_list_t *>(std::calloc(1, sizeof(instruction_list_t)));
  if (il == nullptr) return VXERR_OUT_OF_MEMORY;
  il->lf_free = -1;
  il->n_qc = 0;
  il->const_var = -1;
  il->row_key = -2;
  il->obj_list.gop_count1 = il->obj_list.gop_count2 = -1;
  il->con_list.gop_count1 = il->con_list.gop_count2 = -1;
  model->ilist = il;
  return 0;
}

int VXdeleteInstruction(instruction_list_t **pil) {
  if (pil == nullptr || *pil == nullptr) return 0;
  instruction_list_t *il = *pil;
  free_row_list(&il->obj_list, true);
  free_row_list(&il->con_list, true);
  release(il->numbers.values);
  free_string_table(&il->strings);
  free_stv_entries(&il->stoc);
  StoLPData_delete(&il->stoc);
  var_table_t *v = &il->vars;
  release(v->index);
  release(v->lower);
  release(v->upper);
  release(v->start);
  release(v->aux);
  release(v->type);
  release(v->gop_lo);
  release(v->gop_up);
  release(v->priority);
#define IL_FREE_I(f) vxi_ivec_free(&il->f);
#define IL_FREE_D(f) vxi_dvec_free(&il->f);
  IL_INT_VECTORS(IL_FREE_I)
  IL_DBL_VECTORS(IL_FREE_D)
#undef IL_FREE_I
#undef IL_FREE_D
  free_hesvec(&il->hes_space);
  free_hesvec(&il->row_hes_store);
  prop_row_list_t *p = &il->prop_rows;
  if (p->list != nullptr)
    for (int i = 0; i < p->capacity; ++i) std::free(p->list[i]);
  release(p->list);
  release(p->list_n);
  release(p->rows);
  release(p->codes);
  sdp_data_t *s = &il->sdp_data;
  release(s->a0);
  release(s->a1);
  release(s->a2);
  release(s->a3);
  if (s->entries != nullptr)
    for (int i = 0; i < s->n_entries; ++i) std::free(s->entries[i].data);
  release(s->entries);
  if (s->rg != nullptr) VXdisposeRG(&s->rg);
  gop_cut_list_t *g = &il->gop_cuts;
  if (g->cuts != nullptr)
    for (int i = 0; i < g->capacity; ++i) std::free(g->cuts[i].coef);
  release(g->cuts);
  release(g->ints);
  free_linz_data(&il->linz_data);
  std::free(il);
  *pil = nullptr;
  return 0;
}

void StoLPData_delete(stolp_data_t *s) {
  if (s->rowexpr_idx != nullptr)
    for (int i = 0; i < s->n_rowexpr; ++i) std::free(s->rowexpr_idx[i]);
  if (s->rowexpr_val != nullptr)
    for (int i = 0; i < s->n_rowexpr; ++i) std::free(s->rowexpr_val[i]);
  release(s->rowexpr_idx);
  release(s->rowexpr_val);
  release(s->rowexpr_len);
  s->n_rowexpr = 0;
  if (s->ivecs != nullptr)
    for (int i = 0; i < s->n_ivecs; ++i) vxi_ivec_free(&s->ivecs[i]);
  release(s->ivecs);
  s->n_ivecs = 0;
  release(s->ints_a);
  release(s->ints_b);
}

int AllocSV0(instruction_list_t *il) {
  int rc = 0;
  for (dbl_stack_t *d : {&il->val_stack, &il->dev_stack, &il->lo_stack, &il->up_stack})
    if (!rc) rc = vxi_dvec_reserve(d, 64);
  for (int_stack_t *v : {&il->inf_stack, &il->strstate_stack, &il->lf_stack, &il->qf_stack})
    if (!rc) rc = vxi_ivec_reserve(v, 64);
  for (row_list_t *l : {&il->obj_list, &il->con_list}) {
    const int c = l->capacity > 0 ? l->capacity : 1;
    if (!rc) rc = grow_array(l->nl_class, 0, c);
    if (!rc) rc = grow_array(l->flags, 0, c);
    if (!rc) rc = grow_array(l->aux_rowint, 0, c);
  }
  return rc;
}

int AllocSV1(row_list_t *obj, row_list_t *con, var_table_t *vars, number_table_t *nums,
             int own_code) {
  int rc = 0;
  const int n = vars->n > 0 ? vars->n : 1;
  if (!rc) rc = grow_array(vars->index, 0, n);
  if (!rc) rc = grow_array(vars->lower, 0, n);
  if (!rc) rc = grow_array(vars->upper, 0, n);
  if (!rc) rc = grow_array(vars->start, 0, n);
  if (!rc) rc = grow_array(vars->type, 0, n);
  for (row_list_t *l : {obj, con}) {
    const int c = l->capacity + 1;
    if (!rc) rc = grow_array(l->start, 0, c);
    if (!rc) rc = grow_array(l->end, 0, c);
    if (!rc) rc = grow_array(l->len, 0, c);
    if (!rc) rc = grow_array(l->property, 0, c);
    if (!rc) rc = grow_array(l->type, 0, c);
    if (!rc) rc = grow_array(l->rhs, 0, c);
    if (!rc && own_code) {
      if (l->code_cap < 64) l->code_cap = 64;
      rc = grow_array(l->code, 0, l->code_cap);
    }
  }
  if (!rc) rc = grow_array(nums->values, 0, nums->capacity > 0 ? nums->capacity : 1);
  return rc;
}

int AllocSV2(instruction_list_t *il, int obj_cap, int con_cap) {
  const int n = il->vars.n;
  int rc = 0;
  auto iv = [&](int_stack_t *v, int cap, int count) {
    if (rc) return;
    vxi_ivec_free(v);
    rc = vxi_ivec_reserve(v, cap > 0 ? cap : 1);
    v->count = count;
  };
  auto dv = [&](dbl_stack_t *v, int cap) {
    if (rc) return;
    vxi_dvec_free(v);
    rc = vxi_dvec_reserve(v, cap > 0 ? cap : 1);
  };
  iv(&il->obj_rowcnt, obj_cap, 0);
  iv(&il->con_rowcnt, con_cap, 0);
  iv(&il->tr_work, n + 1, n);
  iv(&il->obj_colstart, n + 1, n + 1);
  iv(&il->obj_ent_var, 64, 0);
  iv(&il->obj_ent_mark, 64, 0);
  dv(&il->obj_ent_coef, 64);
  dv(&il->obj_dense, n * (obj_cap > 0 ? obj_cap : 1));
  iv(&il->con_colstart, n + 1, 0);
  iv(&il->con_ent_var, 64, 0);
  iv(&il->con_ent_mark, 64, 0);
  dv(&il->con_ent_coef, 64);
  dv(&il->con_rhs, con_cap);
  dv(&il->obj_const, obj_cap);
  iv(&il->qc_row, 64, 0);
  iv(&il->qc_col1, 64, 0);
  iv(&il->qc_col2, 64, 0);
  dv(&il->qc_coef, 64);
  if (!rc) {
    // Term storage: free list 0, 1, ..., last -1.
    const int cap = n > 1024 ? n : 1024;
    rc = vxi_dvec_reserve(&il->lf_coef, cap);
    if (!rc) rc = vxi_ivec_reserve(&il->lf_mark, cap);
    if (!rc) rc = vxi_ivec_reserve(&il->lf_var, cap);
    if (!rc) rc = vxi_ivec_reserve(&il->lf_next, cap);
    if (!rc) {
      for (int k = 0; k < il->lf_next.capacity; ++k) il->lf_next.data[k] = k + 1;
      il->lf_next.data[il->lf_next.capacity - 1] = -1;
      il->lf_next.count = 0;
      il->lf_free = 0;
    }
  }
  iv(&il->nl_var_mark, n, 0);
  il->n_obj_ent = il->n_con_ent = 0;
  il->n_obj_nl = il->n_con_nl = 0;
  il->n_qc = 0;
  return rc;
}

int allocInstructionSV2(VXmodel *model) {
  if (model == nullptr || model->ilist == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  instruction_list_t *il = model->ilist;
  return AllocSV2(il, il->obj_list.capacity, il->con_list.capacity);
}

void FreeSV2(VXmodel *model) {
  if (model == nullptr || model->ilist == nullptr) return;
  instruction_list_t *il = model->ilist;
  for (int_stack_t *v : {&il->obj_rowcnt, &il->con_rowcnt, &il->tr_work, &il->obj_colstart,
                         &il->obj_ent_var, &il->obj_ent_mark, &il->con_colstart,
                         &il->con_ent_var, &il->con_ent_mark, &il->qc_row, &il->qc_col1,
                         &il->qc_col2, &il->nl_var_mark})
    vxi_ivec_free(v);
  for (dbl_stack_t *v : {&il->obj_ent_coef, &il->obj_dense, &il->con_ent_coef, &il->con_rhs,
                         &il->obj_const, &il->qc_coef})
    vxi_dvec_free(v);
  il->n_obj_ent = 0;
  il->n_con_ent = 0;
}

int AllocNLM(instruction_list_t *il) {
  const int n = il->vars.n;
  int rc = vxi_ivec_reserve(&il->nl_colstart, n + 1);
  if (!rc) il->nl_colstart.count = n + 1;
  if (!rc) rc = vxi_ivec_reserve(&il->nl_rows, il->n_con_nl > 1 ? il->n_con_nl : 1);
  if (!rc) rc = vxi_ivec_reserve(&il->nl_colcnt, n + 1);
  if (!rc) il->nl_colcnt.count = n;
  if (!rc) rc = vxi_ivec_reserve(&il->obj_nl_vars, il->n_obj_nl > 1 ? il->n_obj_nl : 1);
  return rc;
}

int allocInstructionNLM(VXmodel *model) {
  if (model == nullptr || model->ilist == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return AllocNLM(model->ilist);
}

void FreeNLM(instruction_list_t *il) {
  vxi_ivec_free(&il->nl_colstart);
  vxi_ivec_free(&il->nl_rows);
  vxi_ivec_free(&il->nl_colcnt);
  vxi_ivec_free(&il->obj_nl_vars);
}

void freeInstructionNLM(VXmodel *model) {
  if (model == nullptr || model->ilist == nullptr) return;
  FreeNLM(model->ilist);
  model->ilist->n_obj_nl = 0;
  model->ilist->n_con_nl = 0;
}

// ---- equations ----

int VXallocateEquation(row_list_t **peq, int r) {
  if (peq == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (*peq == nullptr) {
    *peq = static_cast<row_list_t *>(std::calloc(1, sizeof(row_list_t)));
    if (*peq == nullptr) return VXERR_OUT_OF_MEMORY;
  }
  row_list_t *e = *peq;
  free_row_list(e, true);
  if (r < 0) r = 0;
  e->nrows = 0;
  e->capacity = r;
  e->aux_count = 0;
  e->code_len = 0;
  e->code_cap = 10 * r;
  e->reform_count = 0;
  const int n = r > 0 ? r : 1;
  bool ok = true;
  auto ai = [&](int *&p, int k) {
    if (ok) ok = (p = static_cast<int *>(std::calloc(k, sizeof(int)))) != nullptr;
  };
  ai(e->code, 10 * n);
  ai(e->start, n);
  ai(e->end, n);
  ai(e->len, n);
  if (ok) ok = (e->type = static_cast<char *>(std::calloc(n, 1))) != nullptr;
  ai(e->property, n);
  ai(e->nl_class, n);
  ai(e->flags, n);
  ai(e->aux_rowint, n);
  if (!ok) {
    VXdeleteEquation(peq);
    return VXERR_OUT_OF_MEMORY;
  }
  return 0;
}

int VXdeleteEquation(row_list_t **peq) {
  if (peq == nullptr || *peq == nullptr) return 0;
  free_row_list(*peq, true);
  std::free(*peq);
  *peq = nullptr;
  return 0;
}

// ---- stochastic table ----

int setjust_stv_space(stolp_data_t *s, int list, int e) {
  if (s->entries == nullptr) {
    s->entries = static_cast<stv_entry_t *>(std::calloc(10, sizeof(stv_entry_t)));
    if (s->entries == nullptr) return VXERR_OUT_OF_MEMORY;
    s->count = 0;
    s->capacity = 10;
    for (int i = 0; i < 10; ++i)
      if (!init_stv_entry(&s->entries[i])) return VXERR_OUT_OF_MEMORY;
    return 0;
  }
  if (e < 0) {
    if (s->count + 1 < s->capacity) return 0;
    const int cap = 2 * s->capacity;
    if (cap <= 0) return 0;
    auto *p = static_cast<stv_entry_t *>(std::realloc(s->entries, sizeof(stv_entry_t) * cap));
    if (p == nullptr) return VXERR_OUT_OF_MEMORY;
    std::memset(p + s->capacity, 0, sizeof(stv_entry_t) * (cap - s->capacity));
    s->entries = p;
    const int old = s->capacity;
    s->capacity = cap;
    for (int i = old; i < cap; ++i)
      if (!init_stv_entry(&p[i])) return VXERR_OUT_OF_MEMORY;
    return 0;
  }
  if (e >= s->capacity) return 0;
  stv_entry_t *en = &s->entries[e];
  int *n, *cap;
  int **lst;
  if (list == 0) {
    n = &en->n0, cap = &en->cap0, lst = &en->list0;
  } else if (list == 1) {
    n = &en->n1, cap = &en->cap1, lst = &en->list1;
  } else {
    return 0;
  }
  if (*n + 1 >= *cap) {
    const int c2 = 2 * *cap;
    int *p = static_cast<int *>(std::realloc(*lst, sizeof(int) * c2));
    if (p == nullptr) return VXERR_OUT_OF_MEMORY;
    *lst = p;
    *cap = c2;
  }
  return 0;
}

int XSP_compareStvIndex(const void *a, const void *b) {
  return static_cast<const stv_entry_t *>(a)->key - static_cast<const stv_entry_t *>(b)->key;
}

int compare_string(const void *a, const void *b) {
  const char *x = static_cast<const string_entry_t *>(a)->text;
  const char *y = static_cast<const string_entry_t *>(b)->text;
  if (x == nullptr || y == nullptr) return (x != nullptr) - (y != nullptr);
  return std::strcmp(x, y);
}

// ---- deep copy ----

int VXgetInstruction(VXmodel *model, instruction_list_t **pdst) {
  if (model == nullptr || pdst == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const instruction_list_t *s = model->ilist;
  if (s == nullptr || !model->ilist_loaded) return VXERR_INSTRUCT_NOT_LOADED;
  if (*pdst == nullptr) {
    *pdst = static_cast<instruction_list_t *>(std::calloc(1, sizeof(instruction_list_t)));
    if (*pdst == nullptr) return VXERR_OUT_OF_MEMORY;
  }
  instruction_list_t *d = *pdst;
  *d = *s;
  // Drop every borrowed pointer before anything can fail, so that a partial
  // copy never shares memory with the source.
  std::memset(&d->obj_list, 0, sizeof(d->obj_list));
  std::memset(&d->con_list, 0, sizeof(d->con_list));
  d->numbers.values = nullptr;
  std::memset(&d->strings, 0, sizeof(d->strings));
  std::memset(&d->stoc, 0, sizeof(d->stoc));
  std::memset(&d->vars, 0, sizeof(d->vars));
#define IL_ZERO(f) d->f.data = nullptr, d->f.capacity = 0, d->f.count = 0;
  IL_INT_VECTORS(IL_ZERO)
  IL_DBL_VECTORS(IL_ZERO)
#undef IL_ZERO
  std::memset(&d->hes_space, 0, sizeof(d->hes_space));
  std::memset(&d->row_hes_store, 0, sizeof(d->row_hes_store));
  std::memset(&d->prop_rows, 0, sizeof(d->prop_rows));
  std::memset(&d->sdp_data, 0, sizeof(d->sdp_data));
  std::memset(&d->gop_cuts, 0, sizeof(d->gop_cuts));
  d->linz_data = nullptr;

  const int n = s->vars.n;
  int rc = copy_row_list(&d->obj_list, &s->obj_list, n);
  if (!rc) rc = copy_row_list(&d->con_list, &s->con_list, n);
  if (rc) return rc;

  var_table_t *dv = &d->vars;
  const var_table_t *sv = &s->vars;
  dv->n = sv->n, dv->capacity = sv->capacity, dv->n_int = sv->n_int, dv->n_base = sv->n_base;
  const int vc = sv->capacity > sv->n ? sv->capacity : sv->n;
  if (!rc) rc = dup_array(dv->index, sv->index, vc, n);
  if (!rc) rc = dup_array(dv->lower, sv->lower, vc, n);
  if (!rc) rc = dup_array(dv->upper, sv->upper, vc, n);
  if (!rc) rc = dup_array(dv->start, sv->start, vc, n);
  if (!rc) rc = dup_array(dv->aux, sv->aux, vc, n);
  if (!rc) rc = dup_array(dv->type, sv->type, vc, n);
  if (!rc) rc = dup_array(dv->gop_lo, sv->gop_lo, vc, n);
  if (!rc) rc = dup_array(dv->gop_up, sv->gop_up, vc, n);
  if (!rc) rc = dup_array(dv->priority, sv->priority, vc, n);
  if (rc) return rc;

  d->numbers = s->numbers;
  d->numbers.values = nullptr;
  rc = dup_array(d->numbers.values, s->numbers.values, s->numbers.capacity, s->numbers.count);
  if (rc) return rc;

  // Property rows.
  const prop_row_list_t *sp = &s->prop_rows;
  prop_row_list_t *dp = &d->prop_rows;
  if (sp->capacity > 0) {
    dp->capacity = sp->capacity;
    dp->count = sp->count;
    if (!rc) rc = dup_array(dp->rows, sp->rows, sp->capacity, sp->count);
    if (!rc) rc = dup_array(dp->codes, sp->codes, sp->capacity, sp->count);
    if (!rc) rc = dup_array(dp->list_n, sp->list_n, sp->capacity, sp->count);
    if (!rc && sp->list != nullptr) {
      dp->list = static_cast<int **>(std::calloc(sp->capacity, sizeof(int *)));
      if (dp->list == nullptr) return VXERR_OUT_OF_MEMORY;
      for (int i = 0; i < sp->count && !rc; ++i)
        rc = dup_array(dp->list[i], sp->list[i], sp->list_n[i], sp->list_n[i]);
    }
    if (rc) return rc;
  }

  // Semidefinite-cut data.
  const sdp_data_t *ss = &s->sdp_data;
  sdp_data_t *ds = &d->sdp_data;
  ds->i0 = ss->i0, ds->i1 = ss->i1, ds->i2 = ss->i2, ds->na = ss->na;
  if (!rc) rc = dup_array(ds->a0, ss->a0, ss->na, ss->na);
  if (!rc) rc = dup_array(ds->a1, ss->a1, ss->na, ss->na);
  if (!rc) rc = dup_array(ds->a2, ss->a2, ss->na, ss->na);
  if (!rc) rc = dup_array(ds->a3, ss->a3, ss->na, ss->na);
  if (!rc && ss->n_entries > 0 && ss->entries != nullptr) {
    ds->entries = static_cast<sdp_entry_t *>(std::calloc(ss->n_entries, sizeof(sdp_entry_t)));
    if (ds->entries == nullptr) return VXERR_OUT_OF_MEMORY;
    ds->n_entries = ss->n_entries;
    for (int i = 0; i < ss->n_entries && !rc; ++i) {
      ds->entries[i].key = ss->entries[i].key;
      ds->entries[i].n = ss->entries[i].n;
      rc = dup_array(ds->entries[i].data, ss->entries[i].data, ss->entries[i].n,
                     ss->entries[i].n);
    }
  }
  if (rc) return rc;
  if (ss->rg != nullptr && model->env != nullptr) {
    ds->rg = VXcreateRG(model->env, 1);
    if (ds->rg != nullptr) VXsetRGSeed(ds->rg, 1031);
  }

  // Cut list.
  const gop_cut_list_t *sg = &s->gop_cuts;
  gop_cut_list_t *dg = &d->gop_cuts;
  if (sg->capacity > 0) {
    dg->capacity = sg->capacity;
    dg->count = sg->count;
    if (!rc) rc = dup_array(dg->ints, sg->ints, sg->capacity, sg->count);
    if (!rc && sg->cuts != nullptr) {
      dg->cuts = static_cast<gop_cut_t *>(std::calloc(sg->capacity, sizeof(gop_cut_t)));
      if (dg->cuts == nullptr) return VXERR_OUT_OF_MEMORY;
      for (int i = 0; i < sg->count && !rc; ++i) {
        dg->cuts[i] = sg->cuts[i];
        dg->cuts[i].coef = nullptr;
        rc = dup_array(dg->cuts[i].coef, sg->cuts[i].coef, sg->cuts[i].n, sg->cuts[i].n);
      }
    }
    if (rc) return rc;
  }

  // Linearization records.
  if (s->linz_data != nullptr) {
    d->linz_data = static_cast<linz_data_t *>(std::calloc(1, sizeof(linz_data_t)));
    if (d->linz_data == nullptr) return VXERR_OUT_OF_MEMORY;
    const linz_data_t *sl = s->linz_data;
    linz_data_t *dl = d->linz_data;
    if (sl->capacity > 0) {
      dl->entries = static_cast<linz_entry_t *>(std::calloc(sl->capacity, sizeof(linz_entry_t)));
      if (dl->entries == nullptr) return VXERR_OUT_OF_MEMORY;
      dl->capacity = sl->capacity;
    }
    dl->count = sl->count;
    for (int i = 0; i < sl->count && !rc; ++i) {
      const linz_entry_t *a = &sl->entries[i];
      linz_entry_t *b = &dl->entries[i];
      *b = *a;
      b->list1 = b->list2 = b->matrix = b->ints = nullptr;
      b->dbl = nullptr;
      rc = dup_array(b->list1, a->list1, a->n1, a->n1);
      if (!rc) rc = dup_array(b->list2, a->list2, a->n2, a->n2);
      if (!rc) rc = dup_array(b->matrix, a->matrix, a->rows * a->cols, a->rows * a->cols);
      if (!rc) rc = dup_array(b->dbl, a->dbl, a->nd, a->nd);
      if (!rc) rc = dup_array(b->ints, a->ints, a->ni, a->ni);
    }
    if (rc) return rc;
  }

  // String table: one buffer of the model's string length per entry.
  const string_table_t *st = &s->strings;
  if (st->capacity > 0 && st->entries != nullptr) {
    string_table_t *dt = &d->strings;
    dt->entries = static_cast<string_entry_t *>(std::calloc(st->capacity, sizeof(string_entry_t)));
    if (dt->entries == nullptr) return VXERR_OUT_OF_MEMORY;
    dt->capacity = st->capacity;
    dt->count = st->count;
    if (!rc) rc = dup_array(dt->values, st->values, st->capacity, st->count);
    if (!rc) rc = dup_array(dt->ints, st->ints, st->capacity, st->count);
    if (rc) return rc;
    const int lim = model->string_lenlmt;
    for (int i = 0; i < st->count; ++i) {
      dt->entries[i].index = st->entries[i].index;
      if (lim <= 0 || st->entries[i].text == nullptr) continue;
      dt->entries[i].text = static_cast<char *>(std::calloc(lim + 1, 1));
      if (dt->entries[i].text == nullptr) return VXERR_OUT_OF_MEMORY;
      std::strncpy(dt->entries[i].text, st->entries[i].text, lim);
    }
  }

  // Vectors and Hessian vector spaces.
#define IL_COPY_I(f) if (!rc) rc = copyIVect(&d->f, &s->f);
#define IL_COPY_D(f) if (!rc) rc = copyDVect(&d->f, &s->f);
  IL_INT_VECTORS(IL_COPY_I)
  IL_DBL_VECTORS(IL_COPY_D)
#undef IL_COPY_I
#undef IL_COPY_D
  if (!rc) rc = copyDArry(&d->hes_space, &s->hes_space);
  if (!rc) rc = copyDArry(&d->row_hes_store, &s->row_hes_store);
  return rc;
}

void VXdeleteJacobian(VXmodel *model) {
  // The model holds no Jacobian structure until the derivative code lands.
  (void)model;
}

int VXgetLnzInfo(pVXmodel model, int *pnConsBefore, int *pnVarsBefore, int *pnIntsBefore,
                 int *pnConsAfter, int *pnVarsAfter, int *pnIntsAdded, int *pnObjRows,
                 int *pnConRows, int *paiObjRows, int *paiConRows) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const instruction_list_t *il = model->ilist;
  if (model->status == VXI_MODEL_UNLOADED || il == nullptr || !model->ilist_loaded ||
      (model->lnz_cons_before == 0 && model->lnz_vars_before == 0))
    return VXERR_INFO_NOT_AVAILABLE;
  if (pnConsBefore) *pnConsBefore = model->lnz_cons_before;
  if (pnVarsBefore) *pnVarsBefore = model->lnz_vars_before;
  if (pnIntsBefore) *pnIntsBefore = model->lnz_ints_before;
  if (pnConsAfter) *pnConsAfter = il->con_list.aux_count;
  if (pnVarsAfter) *pnVarsAfter = il->vars.n_base;
  if (pnIntsAdded) *pnIntsAdded = model->lnz_ints_added;
  if (pnObjRows) *pnObjRows = il->lnz_objrows.count;
  if (pnConRows) *pnConRows = il->lnz_conrows.count;
  if (paiObjRows && il->lnz_objrows.count > 0)
    std::memcpy(paiObjRows, il->lnz_objrows.data, sizeof(int) * il->lnz_objrows.count);
  if (paiConRows && il->lnz_conrows.count > 0)
    std::memcpy(paiConRows, il->lnz_conrows.data, sizeof(int) * il->lnz_conrows.count);
  return 0;
}
