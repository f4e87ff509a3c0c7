// Linear row-wise model builder and the row generator shared with the
// nonlinear loaders.
#include "clib/nlp/il/lrw_builder.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/interp/execute.h"
#include "clib/nlp/reform/model_transforms.h"
#include "clib/nlp/nlp_pam.h"
#include "clib/simplex/checkpoint.h"
#include "bnb/bnb_pam.h"
#include "varno.h"

namespace {

// Time checkpoint of the loaders; 2023 when a stop was requested.
int checkpoint(VXmodel *m, int location) {
  if (m->deriv_depth != 0) return 0;
  const instruction_list_t *il = m->ilist;
  if (timelapsed(m, il->start_time, location, 0, -1.0) < 0) return VXERR_USER_INTERRUPT;
  return 0;
}

void note_coef(VXmodel *m, double a, int row, int col) {
  a = std::fabs(a);
  if (a < m->inst_min_coef) {
    m->inst_min_coef = a;
    m->inst_min_coef_con = row;
    m->inst_min_coef_var = col;
  }
  if (a > m->inst_max_coef) {
    m->inst_max_coef = a;
    m->inst_max_coef_con = row;
    m->inst_max_coef_var = col;
  }
}

// Appends a quadratic entry, the larger variable index first.
int push_qc(instruction_list_t *il, int row, int a, int b, double x) {
  if (il->n_qc + 1 >= il->qc_row.capacity) {
    const int cap = il->qc_row.capacity > 0 ? 2 * il->qc_row.capacity : 64;
    int rc = vxi_ivec_reserve(&il->qc_row, cap);
    if (!rc) rc = vxi_ivec_reserve(&il->qc_col1, cap);
    if (!rc) rc = vxi_ivec_reserve(&il->qc_col2, cap);
    if (!rc) rc = vxi_dvec_reserve(&il->qc_coef, cap);
    if (rc) return rc;
  }
  const int k = il->n_qc++;
  il->qc_row.data[k] = row;
  il->qc_col1.data[k] = a > b ? a : b;
  il->qc_col2.data[k] = a > b ? b : a;
  il->qc_coef.data[k] = x;
  il->qc_row.count = il->qc_col1.count = il->qc_col2.count = il->qc_coef.count = il->n_qc;
  return 0;
}

// Guard shared by the four calls that follow VXloadLPInstRowWise.
int lrw_guard(const VXmodel *m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->n_cons > 0 || m->n_vars > 0) return VXERR_MODEL_ALREADY_LOADED;
  if (!m->lrw_loading || m->ilist == nullptr) return VXERR_MODEL_NOT_LOADED;
  return 0;
}

void drop_lrw(VXmodel *m) {
  if (m->ilist != nullptr) {
    FreeSV2(m);
    m->ilist->obj_list.code = nullptr;
    m->ilist->con_list.code = nullptr;
  }
  VXdeleteInstruction(&m->ilist);
  m->ilist_loaded = 0;
  m->lrw_loading = 0;
}

// Adds one row of code to the list and generates it.
int add_lrw_row(VXmodel *m, int list, char type, int valid, int err_if_invalid, int n_code,
                int *code, int *pndx) {
  instruction_list_t *il = m->ilist;
  row_list_t *rl = list == 0 ? &il->obj_list : &il->con_list;
  const int full = list == 0 ? rl->capacity : rl->capacity - 1;
  if (rl->nrows >= full) return VXERR_INST_MISS_ELEMENTS;
  const int row = rl->nrows++;
  if (!valid) return err_if_invalid;
  rl->type[row] = type;
  rl->code = code;
  rl->start[row] = 0;
  rl->end[row] = n_code;
  rl->len[row] = n_code;
  rl->code_len = 0;
  rl->code_cap = 0;
  m->ilist_loaded = 1;
  int rc = VXGenRow(m, list, row);
  m->ilist_loaded = 0;
  if (rc == 0) {
    if ((list == 0 ? il->n_obj_nl : il->n_con_nl) > 0) {
      rc = VXERR_MODEL_NOT_LINEAR;
    } else {
      if (list == 0) il->obj_const.data[row] = -il->obj_const.data[row];
      if (pndx != nullptr) *pndx = row;
    }
  }
  rl->code = nullptr;
  return rc;
}

}  // namespace

namespace {

// In-place transposition by following permutation cycles; used only when no
// room for a second copy of the entries can be had.
void trans_in_place(int n, int m, int *rcnt, int *ccnt, int *var, int *mark, double *val,
                    int *work) {
  for (int c = 0; c < n; ++c) work[c] = 0;
  int run = 0;
  for (int c = 0; c < n; ++c) {
    const int t = ccnt[c];
    ccnt[c] = run;
    run += t;
  }
  ccnt[n] = run;
  // Each entry's row travels with it inside its mark word (row * 2 + mark),
  // so that no position has to be looked up; rows then take the place of
  // the variables. Row counts become the position of each row's last entry.
  const bool packed = m < (1 << 30);
  int pos = 0;
  run = 0;
  for (int r = 0; r < m; ++r) {
    if (packed)
      for (int k = 0; k < rcnt[r]; ++k, ++pos) mark[pos] = (r << 1) | (mark[pos] & 1);
    run += rcnt[r];
    rcnt[r] = run - 1;
  }
  auto row_of = [&](int d) {  // first row whose last position is at or after d
    int lo = 0, hi = m - 1;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (rcnt[mid] >= d) hi = mid;
      else lo = mid + 1;
    }
    return lo;
  };
  int r = 0;
  for (int c = 0; c < n; ++c) {
    for (int p = ccnt[c] + work[c]; p < ccnt[c + 1]; p = ccnt[c] + work[c]) {
      int row = 0;
      if (!packed) {
        while (r < m - 1 && rcnt[r] < p) ++r;
        row = r;
      }
      for (;;) {
        const int v = var[p];
        if (v == c) {
          if (packed) {
            var[p] = mark[p] >> 1;
            mark[p] &= 1;
          } else {
            var[p] = row;
          }
          ++work[c];
          break;
        }
        const int d = ccnt[v] + work[v];
        ++work[v];
        const int back = var[d];
        const double tv = val[d];
        val[d] = val[p];
        val[p] = tv;
        const int tm = mark[d];
        if (packed) {
          var[d] = mark[p] >> 1;
          mark[d] = mark[p] & 1;
        } else {
          const int back_row = row_of(d);
          mark[d] = mark[p];
          var[d] = row;
          row = back_row;
        }
        mark[p] = tm;
        var[p] = back;
      }
    }
  }
}

}  // namespace

int VXTransM(int n, int m, int *rcnt, int *ccnt, int *var, int *mark, double *val, int *work) {
  const int nnz = [&] {
    long s = 0;
    for (int c = 0; c < n; ++c) s += ccnt[c];
    return static_cast<int>(s);
  }();
  std::vector<int> tv, tm;
  std::vector<double> tx;
  try {
    tv.resize(nnz);
    tm.resize(nnz);
    tx.resize(nnz);
  } catch (const std::bad_alloc &) {
    trans_in_place(n, m, rcnt, ccnt, var, mark, val, work);
    return 0;
  }
  // Counting sort into a second copy: one sequential pass over the rows, so
  // the entries of each column come out in increasing row order.
  int run = 0;
  for (int c = 0; c < n; ++c) {
    const int t = ccnt[c];
    ccnt[c] = run;
    work[c] = run;
    run += t;
  }
  ccnt[n] = run;
  int pos = 0;
  run = 0;
  for (int r = 0; r < m; ++r) {
    const int e = pos + rcnt[r];
    for (; pos < e; ++pos) {
      const int d = work[var[pos]]++;
      tv[d] = r;
      tm[d] = mark[pos];
      tx[d] = val[pos];
    }
    run += rcnt[r];
    rcnt[r] = run - 1;  // position of the row's last entry
  }
  for (int c = 0; c < n; ++c) work[c] -= ccnt[c];
  if (nnz > 0) {
    std::memcpy(var, tv.data(), sizeof(int) * nnz);
    std::memcpy(mark, tm.data(), sizeof(int) * nnz);
    std::memcpy(val, tx.data(), sizeof(double) * nnz);
  }
  return 0;
}

int VXTransM_r(int m, int n, int *counts, int *marks, int *out_starts, int *indices,
               double *values) {
  int run = 0;
  for (int g = 0; g < n; ++g) {
    const int c = counts[g];
    counts[g] = run;
    run += c;
  }
  counts[n] = run;
  std::vector<int> idx;
  std::vector<double> val;
  try {
    idx.assign(indices, indices + run);
    val.resize(run);
  } catch (const std::bad_alloc &) {
    return VXERR_OUT_OF_MEMORY;
  }
  for (int k = 0; k < run; ++k) val[k] = marks[k] == 1 ? 0.0 : values[k];
  int rc = VXCCS2CRS(m, n, counts, idx.data(), val.data(), out_starts, indices, values);
  if (rc) return rc;
  for (int k = 0; k < run; ++k) marks[k] = values[k] == 0.0 ? 1 : 0;
  return 0;
}

int VXGenRow(VXmodel *m, int list, int row) {
  instruction_list_t *il = m->ilist;
  // The time checkpoint reads the processor clock: poll it every 64 rows.
  const bool poll = (++il->gen_tick & 63) == 0;
  int rc = poll ? checkpoint(m, 8) : 0;
  if (rc) return rc;
  row_list_t *rl = list == 0 ? &il->obj_list : &il->con_list;
  double c = 0.0;
  // Rows of numbers and variables under +, -, and scaling take the fast path;
  // the general interpreter builds every other row.
  vxi_lin_term_t *fast_terms = nullptr;
  int n_fast = 0;
  const bool fast = row < rl->nrows && rl->code != nullptr && rl->start[row] >= 0 &&
                    rl->end[row] >= rl->start[row] &&
                    vxi_linear_form_fast(il, rl->code, rl->start[row], rl->end[row], &c,
                                         &fast_terms, &n_fast) == 1;
  if (fast) {
    if (rl->nl_class != nullptr) rl->nl_class[row] = 0;
  } else {
    rc = VXexecuteInstruct(m, VXI_EXEC_LINFORM, list, row, 0, 0, 0, il->vars.start, nullptr,
                           nullptr, &c, nullptr, nullptr);
  }
  if (rc) {
    if (rc == 11 || rc == VXERR_ILLEGAL_STRING_OPERATION || rc == VXERR_INST_SYNTAX_ERROR)
      il->err_row = list == 0 ? -1 : row;
    return rc;
  }
  if (list == 0) {
    il->obj_const.data[row] = -c;
  } else {
    il->con_rhs.data[row] = -c;
    if (c != 0.0) note_coef(m, c, row, -1);
  }

  // Implied integers: an integral equality row whose terms are integers with
  // integral coefficients and one continuous variable of coefficient +-1.
  const double tol = il->linz_consts.inttol;
  if (list == 1 && m->nlp_pam != nullptr && m->nlp_pam->nlp_convexrelax == -1 &&
      rl->nl_class[row] == 0 && rl->type[row] == 'E' && il->vars.n_int > 0) {
    double ip;
    bool cand = std::modf(std::fabs(c), &ip) <= tol;
    int cont = -1;
    auto look = [&](int v, double a) {
      if (il->vars.type[v] == 'C') {
        if (cont < 0 && std::fabs(a) == 1.0) cont = v;
        else cand = false;
      } else {
        cand = std::fabs(a) <= 1.0 && std::modf(std::fabs(a), &ip) <= tol;
      }
    };
    if (fast)
      for (int k = 0; cand && k < n_fast; ++k) look(fast_terms[k].var, fast_terms[k].coef);
    else
      for (int t = il->lf_stack.data[0]; cand && t >= 0; t = il->lf_next.data[t])
        look(il->lf_var.data[t], il->lf_coef.data[t]);
    if (cand && cont >= 0) {
      il->vars.type[cont] = 'I';
      il->vars.n_int++;
    }
  }

  // Entries of the linear form.
  int_stack_t *ev = list == 0 ? &il->obj_ent_var : &il->con_ent_var;
  int_stack_t *em = list == 0 ? &il->obj_ent_mark : &il->con_ent_mark;
  dbl_stack_t *ec = list == 0 ? &il->obj_ent_coef : &il->con_ent_coef;
  int_stack_t *rcount = list == 0 ? &il->obj_rowcnt : &il->con_rowcnt;
  int_stack_t *ccount = list == 0 ? &il->obj_colstart : &il->con_colstart;
  int *n_ent = list == 0 ? &il->n_obj_ent : &il->n_con_ent;
  int *n_nl = list == 0 ? &il->n_obj_nl : &il->n_con_nl;
  int new_nl_vars = 0, ents = 0, nl_ents = 0;
  bool nonlinear = false;
  // With quadratic checking, the linear terms of a quadratic row are also
  // kept as entries that pair the variable with the constant variable.
  const bool qrow = !fast && il->quad_check && il->qf_stack.data[0] >= 0;
  if (fast && rc == 0 && ev->count + n_fast >= ev->capacity) {
    int cap = ev->capacity > 0 ? 2 * ev->capacity : 64;
    while (cap <= ev->count + n_fast) cap *= 2;
    rc = vxi_ivec_reserve(ev, cap);
    if (!rc) rc = vxi_ivec_reserve(em, cap);
    if (!rc) rc = vxi_dvec_reserve(ec, cap);
  }
  if (fast && rc == 0) {
    int k = ev->count;
    for (int q = 0; q < n_fast; ++q, ++k) {
      const int v = fast_terms[q].var;
      const double a = fast_terms[q].coef;
      ev->data[k] = v;
      em->data[k] = 0;
      ec->data[k] = a;
      if (list == 1 && a != 0.0) note_coef(m, a, row, v);
      ccount->data[v]++;
    }
    ev->count = em->count = ec->count = k;
    rcount->data[row] += n_fast;
    *n_ent += n_fast;
    ents += n_fast;
  }
  int t = fast ? -1 : il->lf_stack.data[0];
  if (!fast) il->lf_stack.data[0] = -1;
  while (t >= 0) {
    const int nx = il->lf_next.data[t];
    if (rc == 0 && ev->count + 1 >= ev->capacity) {
      const int cap = ev->capacity > 0 ? 2 * ev->capacity : 64;
      rc = vxi_ivec_reserve(ev, cap);
      if (!rc) rc = vxi_ivec_reserve(em, cap);
      if (!rc) rc = vxi_dvec_reserve(ec, cap);
    }
    if (rc == 0) {
      const int v = il->lf_var.data[t];
      const int k = ev->count;
      ev->data[k] = v;
      em->data[k] = il->lf_mark.data[t];
      if (il->lf_mark.data[t]) {
        ec->data[k] = 0.0;
        ++*n_nl;
        ++nl_ents;
        if (!il->nl_var_mark.data[v]) {
          il->nl_var_mark.data[v] = 1;
          ++new_nl_vars;
        }
        nonlinear = true;
      } else {
        ec->data[k] = il->lf_coef.data[t];
        if (list == 1 && ec->data[k] != 0.0) note_coef(m, ec->data[k], row, v);
      }
      if (qrow && il->lf_coef.data[t] != 0.0)
        rc = push_qc(il, list == 0 ? -1 : row, il->const_var, v, il->lf_coef.data[t] / 2);
      ev->count = em->count = ec->count = k + 1;
      rcount->data[row]++;
      ccount->data[v]++;
      ++*n_ent;
      ++ents;
    }
    il->lf_next.data[t] = il->lf_free;
    il->lf_free = t;
    t = nx;
  }
  if (nonlinear && il->qf_stack.data[0] < 0) il->qc_rows_only = 0;

  // Quadratic entries.
  for (int q = fast ? -1 : il->qf_stack.data[0]; rc == 0 && q >= 0; q = il->lf_next.data[q]) {
    const int a = il->lf_var.data[q] < 0 ? il->const_var : il->lf_var.data[q];
    for (int s = il->lf_mark.data[q]; rc == 0 && s >= 0; s = il->lf_next.data[s]) {
      const int b = il->lf_var.data[s] < 0 ? il->const_var : il->lf_var.data[s];
      const double x = il->lf_coef.data[s];
      rc = push_qc(il, list == 0 ? -1 : row, a, b, a == b ? x : x / 2);
    }
  }
  if (!fast) FreeQFstk(il, 0);

  m->inst_nl_vars += new_nl_vars;
  m->inst_nnz += ents;
  m->inst_nl_nnz += nl_ents;
  if (nonlinear) m->inst_nl_rows++;

  const double total = il->obj_list.code_len + il->con_list.code_len;
  if (total > 0) {
    m->inst_progress = list == 1 ? (il->obj_list.code_len + rl->end[row]) / total * 100.0
                                 : rl->end[row] / total * 100.0;
  } else {
    const double rows = il->obj_list.capacity + il->con_list.capacity;
    m->inst_progress = (list == 1 ? row + 1 : 1) / rows * 100.0;
  }
  if (rc) return rc;
  return poll ? checkpoint(m, 8) : 0;
}

int VXloadLPInstRowWise(pVXmodel m, int nCon, int nObj, int nVar, const char *pcVarType,
                        const int *piVarNdx, const double *pdX0, const double *pdLwrBnd,
                        const double *pdUprBnd) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->n_cons > 0 || m->n_vars > 0) return VXERR_MODEL_ALREADY_LOADED;
  if (nCon <= 0 || nVar <= 0 || nObj != 1) return VXERR_INST_MISS_ELEMENTS;
  int rc = vxi_model_guard(m);
  if (rc) return rc;
  if (m->ilist != nullptr) drop_lrw(m);
  rc = VXallocateInstruction(m);
  if (rc) return rc;
  instruction_list_t *il = m->ilist;
  il->start_time = lt_get_cputime2();
  if (m->deriv_depth == 0) {
    m->inst_nl_vars = m->inst_nl_rows = m->inst_nnz = m->inst_nl_nnz = 0;
    m->inst_progress = 0.0;
    m->inst_min_coef = 1e30;
    m->inst_max_coef = -1e30;
    m->inst_min_coef_con = m->inst_min_coef_var = -1;
    m->inst_max_coef_con = m->inst_max_coef_var = -1;
    if (timelapsed(m, il->start_time, 7, 0, -1.0) < 0) {
      VXdeleteInstruction(&m->ilist);
      return VXERR_USER_INTERRUPT;
    }
  }
  il->obj_list.capacity = 1;
  il->con_list.capacity = nCon + 1;
  il->vars.n = il->vars.capacity = nVar;
  il->vars.n_int = 0;
  il->numbers.capacity = 64;
  il->linz_consts.bigm = m->bnb_pam != nullptr ? m->bnb_pam->mip_lbigm : 1e5;
  il->linz_consts.delta = m->bnb_pam != nullptr ? m->bnb_pam->mip_delta : 1e-6;
  il->linz_consts.inf = 1e30;
  il->linz_consts.big = 1e15;
  il->linz_consts.inttol = 5e-15;

  rc = AllocSV0(il);
  if (!rc) rc = AllocSV1(&il->obj_list, &il->con_list, &il->vars, &il->numbers, 0);
  if (!rc) rc = setjust_stv_space(&il->stoc, -1, -1);
  if (!rc) {
    const double inf = m->env != nullptr ? m->env->infinity : 1e30;
    var_table_t *v = &il->vars;
    for (int j = 0; j < nVar; ++j) {
      v->index[j] = piVarNdx != nullptr ? piVarNdx[j] : j;
      v->lower[j] = pdLwrBnd != nullptr ? pdLwrBnd[j] : -inf;
      v->upper[j] = pdUprBnd != nullptr ? pdUprBnd[j] : inf;
      v->start[j] = pdX0 != nullptr ? pdX0[j] : 0.0;
      if (v->lower[j] > v->upper[j]) {
        rc = VXERR_INST_INVALID_BOUND;
        break;
      }
      v->type[j] = pcVarType != nullptr ? pcVarType[j] : 'C';
      if (v->type[j] == 'I' || v->type[j] == 'B') v->n_int++;
    }
  }
  if (!rc) {
    m->ilist_loaded = 0;
    il->err_row = -2;
    il->quad_check = 0;
    il->qc_rows_only = 0;
    rc = AllocSV2(il, 1, nCon + 1);
    if (rc) m->status = VXI_MODEL_UNLOADED;
  }
  if (!rc) il->lf_free = 0;
  // The model has no columns yet: a given start point stays in the variable
  // table and goes to the model store with the data at the build.
  if (!rc) il->vars.has_start = pdX0 != nullptr;
  if (!rc && m->cb_progress != nullptr && m->deriv_depth == 0 &&
      timelapsed(m, il->start_time, 9, 0, -1.0) < 0)
    rc = VXERR_USER_INTERRUPT;
  if (rc) {
    drop_lrw(m);
    return rc;
  }
  m->status = VXI_MODEL_UNLOADED;
  m->lrw_loading = 1;
  return 0;
}

int VXaddLRWNumbers(pVXmodel m, int nNnums, const double *pdNumVal, int *paiPos) {
  int rc = lrw_guard(m);
  if (rc) return rc;
  if (nNnums <= 0) return VXERR_INST_MISS_ELEMENTS;
  if (pdNumVal == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  number_table_t *t = &m->ilist->numbers;
  for (int k = 0; k < nNnums; ++k) {
    if (t->count + 1 >= t->capacity) {
      const int cap = t->capacity > 0 ? 2 * t->capacity : 64;
      auto *p = static_cast<double *>(std::realloc(t->values, sizeof(double) * cap));
      if (p == nullptr) return VXERR_OUT_OF_MEMORY;
      t->values = p;
      t->capacity = cap;
    }
    t->values[t->count] = pdNumVal[k];
    if (paiPos != nullptr) paiPos[k] = t->count;
    t->count++;
    t->added++;
  }
  return 0;
}

int VXaddLRWobjective(pVXmodel m, int nObjSense, int nInstCode, int *pnObjInst, int *pnObjNdx) {
  int rc = lrw_guard(m);
  if (rc) return rc;
  if (nInstCode <= 0) return VXERR_INST_MISS_ELEMENTS;
  if (pnObjInst == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const bool ok = nObjSense == -1 || nObjSense == 1;
  return add_lrw_row(m, 0, nObjSense == -1 ? 'G' : 'L', ok, VXERR_BAD_OBJECTIVE_SENSE, nInstCode,
                     pnObjInst, pnObjNdx);
}

int VXaddLRWconstraint(pVXmodel m, int cConType, int nInstCode, int *pnConInst, int *pnConNdx) {
  int rc = lrw_guard(m);
  if (rc) return rc;
  if (nInstCode <= 0) return VXERR_INST_MISS_ELEMENTS;
  if (pnConInst == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const bool ok = cConType == 'E' || cConType == 'G' || cConType == 'L' || cConType == 'N';
  return add_lrw_row(m, 1, static_cast<char>(cConType), ok, VXERR_BAD_CONSTRAINT_TYPE,
                     nInstCode, pnConInst, pnConNdx);
}

int VXbuildLRWModel(pVXmodel m) {
  int rc = lrw_guard(m);
  if (rc) return rc;
  instruction_list_t *il = m->ilist;
  const int n = il->vars.n;
  const int ncon = il->con_list.capacity - 1;
  if (il->obj_list.nrows != 1 || il->con_list.nrows != ncon || il->quad_check ||
      il->n_obj_nl > 0 || il->n_con_nl > 0) {
    drop_lrw(m);
    return VXERR_BAD_MODEL;
  }
  VXTransM(n, 1, il->obj_rowcnt.data, il->obj_colstart.data, il->obj_ent_var.data,
           il->obj_ent_mark.data, il->obj_ent_coef.data, il->tr_work.data);
  for (int k = 0; k < il->n_obj_ent; ++k)
    if (il->obj_ent_mark.data[k]) il->obj_ent_coef.data[k] = 0.0;
  for (int j = 0; j < n; ++j) {
    const int b = il->obj_colstart.data[j], e = il->obj_colstart.data[j + 1];
    il->obj_dense.data[j] = e > b ? il->obj_ent_coef.data[b] : 0.0;
  }
  rc = checkpoint(m, 8);
  if (!rc) {
    VXTransM(n, ncon, il->con_rowcnt.data, il->con_colstart.data, il->con_ent_var.data,
             il->con_ent_mark.data, il->con_ent_coef.data, il->tr_work.data);
    for (int k = 0; k < il->n_con_ent; ++k)
      if (il->con_ent_mark.data[k]) il->con_ent_coef.data[k] = 0.0;
    rc = checkpoint(m, 8);
  }
  int sense = 0;
  if (!rc) {
    for (int i = 0; i < ncon; ++i) il->con_list.rhs[i] = il->con_rhs.data[i];
    const char t = il->obj_list.type[0];
    sense = t == 'L' ? 1 : t == 'G' ? -1 : 0;
    if (sense == 0) rc = VXERR_BAD_OBJECTIVE_SENSE;
  }
  if (!rc) {
    rc = VXloadLPData(m, ncon, n, sense, il->obj_const.data[0], il->obj_dense.data,
                      il->con_rhs.data, il->con_list.type, il->n_con_ent,
                      il->con_colstart.data, nullptr, il->con_ent_coef.data,
                      il->con_ent_var.data, il->vars.lower, il->vars.upper);
  }
  if (!rc) {
    var_table_t *v = &il->vars;
    for (int j = 0; j < n; ++j)
      if (v->type[j] == 'B' && !(v->lower[j] == 0.0 && v->upper[j] == 1.0)) v->type[j] = 'I';
    // The variable table's types are not NUL-ended; hand over a copy.
    char *types = static_cast<char *>(std::malloc(n + 1));
    if (types == nullptr) {
      rc = VXERR_OUT_OF_MEMORY;
    } else {
      for (int j = 0; j < n; ++j) types[j] = v->type[j];
      types[n] = '\0';
      rc = VXloadVarType(m, types);
      std::free(types);
    }
  }
  if (!rc && il->vars.has_start && il->vars.n_int == 0 && m->nlp_pam != nullptr &&
      m->nlp_pam->nlp_startpoint)
    rc = VXloadVarStartPoint(m, il->vars.start);
  if (!rc && m->cb_progress != nullptr && m->deriv_depth == 0 &&
      timelapsed(m, il->start_time, 9, 0, -1.0) < 0)
    rc = VXERR_USER_INTERRUPT;
  if (rc) {
    drop_lrw(m);
    return rc;
  }
  FreeSV2(m);
  m->lrw_loading = 0;
  return 0;
}
