// Loading a model from instruction code: argument checks, the instruction
// list's tables and rows, row checks, generation of the linear and quadratic
// structure and its hand-over to the model store.
#include "clib/nlp/il/load_nlp.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bnb/bnb_pam.h"
#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/nlp/il/derivatives.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/il/lrw_builder.h"
#include "clib/nlp/il/model_check.h"
#include "clib/nlp/nlp_funcalc.h"
#include "clib/nlp/nlp_pam.h"
#include "clib/nlp/gop_pam.h"
#include "clib/nlp/interp/execute.h"
#include "clib/nlp/reform/model_transforms.h"
#include "clib/simplex/checkpoint.h"
#include "varno.h"

namespace {

// Entries of the objective rows into dense coefficients (n per objective).
void fill_obj_dense(instruction_list_t *il, int nobj) {
  const int n = il->vars.n;
  for (int k = 0; k < n * (nobj > 0 ? nobj : 1); ++k) il->obj_dense.data[k] = 0.0;
  for (int j = 0; j < n; ++j)
    for (int k = il->obj_colstart.data[j]; k < il->obj_colstart.data[j + 1]; ++k)
      il->obj_dense.data[il->obj_ent_var.data[k] * n + j] = il->obj_ent_coef.data[k];
}

// Splits quadratic rows: their linear terms come back from the entries that
// pair a variable with the constant variable; the rest become the model's
// quadratic data (coefficients doubled, duplicates merged).
int split_quadratic(instruction_list_t *il, int nobj, double *obj_constant) {
  const int n = il->vars.n, m = il->con_list.nrows, cv = il->const_var;
  std::vector<char> qrow(m, 0);
  bool qobj = false;
  for (int k = 0; k < il->n_qc; ++k) {
    const int r = il->qc_row.data[k];
    if (r < 0) qobj = true;
    else qrow[r] = 1;
  }
  if (qobj)
    for (int k = 0; k < n * (nobj > 0 ? nobj : 1); ++k) il->obj_dense.data[k] = 0.0;
  for (int j = 0; j < n; ++j)
    for (int k = il->con_colstart.data[j]; k < il->con_colstart.data[j + 1]; ++k)
      if (qrow[il->con_ent_var.data[k]]) il->con_ent_coef.data[k] = 0.0;
  for (int k = 0; k < il->n_qc; ++k) {
    const int r = il->qc_row.data[k], a = il->qc_col1.data[k], b = il->qc_col2.data[k];
    const double x = il->qc_coef.data[k];
    if (a != cv) continue;  // col1 holds the larger index, so the constant variable
    if (r < 0) {
      if (b == cv) *obj_constant += x;
      else il->obj_dense.data[b] += 2 * x;
    } else if (b == cv) {
      il->con_rhs.data[r] -= x;
    } else {
      for (int p = il->con_colstart.data[b]; p < il->con_colstart.data[b + 1]; ++p)
        if (il->con_ent_var.data[p] == r) il->con_ent_coef.data[p] += 2 * x;
    }
    il->qc_coef.data[k] = 0.0;
  }
  int out = 0;
  for (int k = 0; k < il->n_qc; ++k) {
    if (il->qc_coef.data[k] == 0.0) continue;
    il->qc_row.data[out] = il->qc_row.data[k];
    il->qc_col1.data[out] = il->qc_col1.data[k];
    il->qc_col2.data[out] = il->qc_col2.data[k];
    il->qc_coef.data[out] = 2 * il->qc_coef.data[k];
    ++out;
  }
  il->n_qc = out;
  // Drop the matrix entries left at 0 and rebuild the column starts.
  int w = 0, b0 = 0;
  for (int j = 0; j < n; ++j) {
    const int e = il->con_colstart.data[j + 1];
    il->con_colstart.data[j] = w;
    for (int k = b0; k < e; ++k)
      if (il->con_ent_coef.data[k] != 0.0 || il->con_ent_mark.data[k]) {
        il->con_ent_var.data[w] = il->con_ent_var.data[k];
        il->con_ent_coef.data[w] = il->con_ent_coef.data[k];
        il->con_ent_mark.data[w] = il->con_ent_mark.data[k];
        ++w;
      }
    b0 = e;
  }
  il->con_colstart.data[n] = w;
  il->n_con_ent = w;
  return sort_qc_maxtrix(&il->n_qc, &il->qc_row, &il->qc_col1, &il->qc_col2, &il->qc_coef);
}

}  // namespace

int VXparseModel(VXmodel *model) {
  instruction_list_t *il = model->ilist;
  il->qc_rows_only = il->quad_check;
  int rc = VXGenMod(model, 0);
  if (!rc) rc = VXGenMod(model, 1);
  if (rc) return rc;
  if (il->quad_check && !il->qc_rows_only) il->quad_check = 0;
  const int n = il->vars.n;
  const int nobj = il->obj_list.nrows, ncon = il->con_list.nrows;
  if (nobj > 0)
    VXTransM(n, nobj, il->obj_rowcnt.data, il->obj_colstart.data, il->obj_ent_var.data,
             il->obj_ent_mark.data, il->obj_ent_coef.data, il->tr_work.data);
  else
    for (int j = 0; j <= n; ++j) il->obj_colstart.data[j] = 0;
  if (ncon > 0) {
    VXTransM(n, ncon, il->con_rowcnt.data, il->con_colstart.data, il->con_ent_var.data,
             il->con_ent_mark.data, il->con_ent_coef.data, il->tr_work.data);
  } else {
    for (int j = 0; j <= n; ++j) il->con_colstart.data[j] = 0;
  }
  fill_obj_dense(il, nobj);
  return 0;
}

namespace {

// The model's list of nonlinear operators used, room for 100 codes and no
// use recorded; the interpreter fills it while rows are generated.
int open_op_list(VXmodel *m) {
  constexpr int kRoom = 100;
  int *codes = static_cast<int *>(std::realloc(m->nl_op_codes, sizeof(int) * kRoom));
  if (codes == nullptr) return VXERR_OUT_OF_MEMORY;
  m->nl_op_codes = codes;
  int *counts = static_cast<int *>(std::realloc(m->nl_op_counts, sizeof(int) * kRoom));
  if (counts == nullptr) return VXERR_OUT_OF_MEMORY;
  m->nl_op_counts = counts;
  m->nl_op_cap = kRoom;
  m->nl_op_n = m->nl_op_total = 0;
  return 0;
}

// Trims the operator list to the codes listed, or frees it when none was
// (only_empty: leave a non-empty list as it is).
void close_op_list(VXmodel *m, bool only_empty) {
  if (m->nl_op_n == 0) {
    std::free(m->nl_op_codes);
    std::free(m->nl_op_counts);
    m->nl_op_codes = m->nl_op_counts = nullptr;
    m->nl_op_cap = m->nl_op_total = 0;
    return;
  }
  if (only_empty || m->nl_op_n == m->nl_op_cap) return;
  // A failed shrink keeps the larger block, which still holds the list.
  if (int *c = static_cast<int *>(std::realloc(m->nl_op_codes, sizeof(int) * m->nl_op_n))) {
    m->nl_op_codes = c;
    m->nl_op_cap = m->nl_op_n;
    if (int *u = static_cast<int *>(std::realloc(m->nl_op_counts, sizeof(int) * m->nl_op_n)))
      m->nl_op_counts = u;
  }
}

// Defined variables: a constraint row "expression - v" defines v. Each
// variable gets a kind: 0 the objective's variable, 1 free or integer, 2 a
// bounded non-negative variable, 3 the same defined by a negated
// expression, 4 one fixed at 0. Keeps the counts and ratios in the model and
// starts the variables of kinds 2 and 3 at their expression's value. A row
// of another form that is not a structure block is refused (2067).
int analyse_defined_vars(VXmodel *m) {
  instruction_list_t *il = m->ilist;
  const int nv = il->vars.n, nc = il->con_list.nrows;
  if (m->gop_pam != nullptr && m->gop_pam->in_gop_solve) {
    m->ip_adjvars = m->ip_celcons = m->ip_intervars = m->ip_intercons = 1;
    return 0;
  }
  constexpr double kInf = 1e30;
  int d = -1;
  const row_list_t *ol = &il->obj_list;
  if (ol->nrows > 0 && ol->len[0] == 2 && ol->code[ol->start[0]] == EP_PUSH_VAR)
    d = ol->code[ol->start[0] + 1];
  const row_list_t *cl = &il->con_list;
  std::vector<int> kind(nv, 0);
  std::vector<int> def_rows;  // rows whose variable starts at the row's value
  for (int r = 0; r < nc; ++r) {
    const int *w = cl->code + cl->start[r];
    const int len = cl->len[r];
    const int v = len >= 5 && w[len - 3] == EP_PUSH_VAR && w[len - 1] == EP_MINUS ? w[len - 2] : -1;
    bool bad = false;
    if (v >= 0 && v < nv) {
      const double lo = il->vars.lower[v], up = il->vars.upper[v];
      const char t = il->vars.type[v];
      int k = -1;
      if (v == d) k = 0;
      else if ((lo <= -kInf && up >= kInf) || t == 'I' || t == 'B') k = 1;
      else if (lo < 0) bad = true;
      else if (up <= 0 && len >= 9) k = 4;
      else if (len >= 10 && up <= kInf && w[len - 4] == EP_NEGATE) k = 3;
      else if (len >= 9 && up <= kInf) k = 2;
      else bad = true;
      if (!bad) {
        kind[v] = k;
        if ((k == 2 || k == 3) && lo >= 0 && up <= kInf) def_rows.push_back(r);
      }
    } else if (len >= 1 && (w[0] == EP_POSD || w[0] == EP_SETS || w[0] == EP_CARD ||
                            w[0] == EP_ALLDIFF)) {
      // structure blocks pass
    } else if (len == 2 && w[0] == EP_PUSH_NUM && w[1] >= 0 && w[1] < il->numbers.count) {
      const double x = il->numbers.values[w[1]];
      bad = !(x >= 0 && (x < m->nPOSD || x < m->n_alldiff));
    } else {
      bad = true;
    }
    if (bad) {
      il->err_row = r;
      return VXERR_INST_SYNTAX_ERROR;
    }
  }
  int n0 = 0, n24 = 0;
  for (int j = 0; j < nv; ++j) {
    if (kind[j] == 0) ++n0;
    else if (kind[j] >= 2) ++n24;
  }
  m->ip_adjvars = n0;
  m->ip_celcons = n24;
  m->ip_intervars = nv - n0 - n24;
  m->ip_intercons = nc - n24;
  m->nl_col_ratio = (double)n0 / (nv < 2 ? 1 : nv);
  m->nl_row_ratio = (double)n24 / (nc < 2 ? 1 : nc);
  for (int r : def_rows) {
    const int v = cl->code[cl->start[r] + cl->len[r] - 2];
    double x = 0.0;
    if (VXexecuteInstruct(m, VXI_EXEC_VALUE, 1, -1, 0, cl->start[r], cl->end[r] - 3,
                          il->vars.start, nullptr, nullptr, &x, nullptr, nullptr) == 0)
      il->vars.start[v] = x;
  }
  return 0;
}

// Row-wise copy of the loaded matrix with one further row, row nCons, that
// holds the first objective's entries; it replaces the model's copy.
int load_rowwise_copy(VXmodel *m) {
  const instruction_list_t *il = m->ilist;
  const int nc = m->n_cons, n = m->n_vars;
  const long room = (long)n + il->n_con_ent + 1;
  int *beg = static_cast<int *>(std::malloc(sizeof(int) * (nc + 2)));
  int *col = static_cast<int *>(std::malloc(sizeof(int) * room));
  double *val = static_cast<double *>(std::malloc(sizeof(double) * room));
  int rc = beg != nullptr && col != nullptr && val != nullptr ? 0 : VXERR_OUT_OF_MEMORY;
  if (!rc && m->a_beg != nullptr)
    rc = VXCCS2CRS_0(nc, n, m->a_beg, m->a_len, m->a_row, m->a_coef, beg, col, val);
  else if (!rc)
    for (int i = 0; i <= nc; ++i) beg[i] = 0;
  if (rc) {
    std::free(beg);
    std::free(col);
    std::free(val);
    return rc;
  }
  int k = beg[nc];
  if (il->obj_list.nrows > 0)
    for (int j = 0; j < n; ++j) {
      const int e = il->obj_colstart.data[j];
      if (il->obj_colstart.data[j + 1] > e) {
        col[k] = j;
        val[k] = il->obj_ent_coef.data[e];
        ++k;
      }
    }
  beg[nc + 1] = k;
  std::free(m->r_beg);
  std::free(m->r_col);
  std::free(m->r_coef);
  m->r_beg = beg;
  m->r_col = col;
  m->r_coef = val;
  m->rowwise_valid = 1;
  return 0;
}

}  // namespace

int vxi_generate_model_data(VXmodel *m, int sense, int binary_to_int) {
  instruction_list_t *il = m->ilist;
  const int nObjs = il->obj_list.nrows, nCons = il->con_list.nrows, nVars = il->vars.n;
  il->quad_check = 0;
  il->const_var = -1;
  if (m->nlp_pam != nullptr && m->nlp_pam->nlp_quadchk != 0) {
    il->quad_check = 1;
    il->const_var = nVars;
  }
  il->obj_list.capacity = nObjs;
  il->con_list.capacity = nCons + 1;
  int rc = AllocSV2(il, nObjs > 0 ? nObjs : 1, nCons + 1);
  if (rc) return rc;
  il->lf_free = 0;
  m->inst_nl_vars = m->inst_nl_rows = m->inst_nnz = m->inst_nl_nnz = 0;
  rc = VXparseModel(m);
  if (rc) return rc;
  double obj_const = nObjs > 0 ? -il->obj_const.data[0] : 0.0;
  const bool nl = il->n_obj_nl + il->n_con_nl > 0;
  if (il->quad_check) {
    rc = split_quadratic(il, nObjs, &obj_const);
    if (rc) return rc;
  } else if (nl) {
    // The constants of nonlinear rows stay in their code.
    if (il->n_obj_nl > 0) obj_const = 0.0;
    for (int j = 0; j < nVars; ++j)
      for (int k = il->con_colstart.data[j]; k < il->con_colstart.data[j + 1]; ++k)
        if (il->con_ent_mark.data[k]) il->con_rhs.data[il->con_ent_var.data[k]] = 0.0;
  }
  rc = VXloadLPData(m, nCons, nVars, sense, obj_const, il->obj_dense.data, il->con_rhs.data,
                    il->con_list.type, il->n_con_ent, il->con_colstart.data, nullptr,
                    il->con_ent_coef.data, il->con_ent_var.data, il->vars.lower, il->vars.upper);
  if (rc) return rc;
  std::vector<char> types(il->vars.type, il->vars.type + nVars);
  if (binary_to_int)
    for (int j = 0; j < nVars; ++j)
      if (types[j] == 'B' && !(il->vars.lower[j] == 0.0 && il->vars.upper[j] == 1.0))
        types[j] = il->vars.type[j] = 'I';
  types.push_back('\0');
  rc = VXloadVarType(m, types.data());
  if (rc) return rc;
  if (nl) {
    rc = GenNLMod(il);
    if (rc) return rc;
  }
  if (il->quad_check && il->n_qc > 0) {
    const int saved = m->nlp_pam != nullptr ? m->nlp_pam->nlp_linearz : 0;
    if (m->nlp_pam != nullptr) m->nlp_pam->nlp_linearz = 0;
    rc = VXloadQCData(m, il->n_qc, il->qc_row.data, il->qc_col1.data, il->qc_col2.data,
                      il->qc_coef.data);
    if (m->nlp_pam != nullptr) m->nlp_pam->nlp_linearz = saved;
    if (rc) return rc;
  }
  if (m->nlp_pam != nullptr) m->nlp_pam->nlp_linearity = nl ? 0 : 1;
  if (!il->quad_check && nl) {
    // Leading columns without nonlinear rows carry start -1; the model
    // store takes their (empty) ranges as starting at 0.
    std::vector<int> beg(il->nl_colstart.data, il->nl_colstart.data + nVars + 1);
    for (int &b : beg)
      if (b < 0) b = 0;
    rc = VXloadNLPData(m, beg.data(), il->nl_colcnt.data, nullptr, il->nl_rows.data,
                       il->n_obj_nl, il->obj_nl_vars.data, nullptr);
    if (rc) return rc;
  }
  if (nl) rc = SetupLNNZInfo(m);
  if (!rc && nl) {
    // The rows are evaluated from the instruction list.
    rc = VXsetFuncalc(m, VXFuncalcNLPCode, nullptr);
    if (!rc && m->nlp_pam != nullptr && m->nlp_pam->nlp_autoderiv != 0)
      rc = VXsetGradcalc(m, VXGradcalcNLPCode, nullptr, -1, nullptr);
  }
  return rc;
}

int VXloadNLPCode(pVXmodel m, int nCons, int nObjs, int nVars, int nNumbers, int *objSense,
                  char *conType, char *varType, int *code, int nCode, int *varIndex,
                  double *numbers, double *start, int *objStart, int *objLen, int *conStart,
                  int *conLen, double *lower, double *upper) {
  // Argument checks: nothing changes before they pass.
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->n_vars > 0 || m->n_cons > 0) return VXERR_MODEL_ALREADY_LOADED;
  if (nVars < 1 || nCode < 1 || nCons < 0 || nObjs < 0 || nNumbers < 0)
    return VXERR_INST_MISS_ELEMENTS;
  if ((conType == nullptr && nCons != 0) || (objSense == nullptr && nObjs != 0) ||
      code == nullptr || (numbers == nullptr && nNumbers != 0) ||
      ((objStart == nullptr || objLen == nullptr) && nObjs != 0) ||
      ((conStart == nullptr || conLen == nullptr) && nCons != 0))
    return VXERR_ILLEGAL_NULL_POINTER;
  for (int k = 0; k < nObjs; ++k)
    if (objStart[k] < 0 || objLen[k] < 0 || (long)objStart[k] + objLen[k] > nCode)
      return VXERR_INST_TOO_SHORT;
  for (int k = 0; k < nCons; ++k)
    if (conStart[k] < 0 || conLen[k] < 0 || (long)conStart[k] + conLen[k] > nCode)
      return VXERR_INST_TOO_SHORT;
  int rc = vxi_model_guard(m);
  if (rc) return rc;

  std::vector<int> sc_idx;
  std::vector<double> sc_lo, sc_up;
  bool own = false;
  rc = VXallocateInstruction(m);
  if (rc) return rc;
  instruction_list_t *il = m->ilist;
  il->start_time = lt_get_cputime();
  int sense = 1;  // a model without objective rows minimizes the constant 0
  int cls = 0;
  long obj_words = 0, con_words = 0;

  if (nObjs >= 1) {
    if (objSense[0] != 1 && objSense[0] != -1) {
      rc = VXERR_BAD_OBJECTIVE_SENSE;
      goto fail;
    }
    sense = objSense[0];
  }
  if (m->deriv_depth == 0 && timelapsed(m, il->start_time, 7, 0, -1.0) < 0) {
    rc = VXERR_USER_INTERRUPT;
    goto fail;
  }
  for (int k = 0; k < nObjs; ++k) obj_words += objLen[k];
  for (int k = 0; k < nCons; ++k) con_words += conLen[k];
  il->obj_list.nrows = il->obj_list.capacity = nObjs;
  il->con_list.nrows = nCons;
  il->con_list.capacity = nCons + 1;
  il->obj_list.code_cap = (int)obj_words;
  il->con_list.code_cap = (int)con_words;
  if (nCode < obj_words + con_words) {
    rc = VXERR_INST_TOO_SHORT;
    goto fail;
  }
  if (il->obj_list.code_cap < 64) il->obj_list.code_cap = 64;
  if (il->con_list.code_cap < 64) il->con_list.code_cap = 64;
  il->vars.n = il->vars.capacity = nVars;
  il->vars.n_int = 0;
  il->numbers.count = nNumbers;
  il->numbers.added = 0;
  il->numbers.capacity = nNumbers > 1 ? nNumbers : 1;
  il->linz_consts = {m->bnb_pam != nullptr ? m->bnb_pam->mip_lbigm : 1e5,
                     m->bnb_pam != nullptr ? m->bnb_pam->mip_delta : 1e-6, 1e30, 1e15, 5e-15};
  rc = AllocSV0(il);
  if (rc) goto fail;
  rc = CheckNonlinearModel(il, code, objStart, objLen, conStart, conLen, 0, &cls);
  if (rc) goto fail;
  own = m->instruct_loadtype != 0 || (m->nlp_pam != nullptr && m->nlp_pam->nlp_convexrelax != 0) ||
        cls != 0;
  if (cls == 2) cls = 0;
  rc = AllocSV1(&il->obj_list, &il->con_list, &il->vars, &il->numbers, own ? 1 : 0);
  if (!rc) rc = setjust_stv_space(&il->stoc, -1, -1);
  if (!rc) rc = open_op_list(m);
  if (rc) goto fail;

  {
    const double inf = m->env != nullptr ? m->env->infinity : 1e30;
    var_table_t *v = &il->vars;
    for (int j = 0; j < nVars; ++j) {
      v->index[j] = varIndex != nullptr ? varIndex[j] : j;
      v->lower[j] = lower != nullptr ? lower[j] : -inf;
      v->upper[j] = upper != nullptr ? upper[j] : inf;
      v->start[j] = start != nullptr ? start[j] : 0.0;
      if (v->lower[j] > v->upper[j]) {
        rc = VXERR_INST_INVALID_BOUND;
        goto fail;
      }
    }
    v->has_start = start != nullptr;
    for (int j = 0; j < nVars; ++j) {
      char t = varType != nullptr ? varType[j] : 'C';
      if (t == 'I' || t == 'B') v->n_int++;
      if (t == 'B') {
        if (v->upper[j] < 0 || v->lower[j] > 1) {
          rc = VXERR_BOUND_OUT_OF_RANGE;
          goto fail;
        }
        if (v->lower[j] < 0) v->lower[j] = 0;
        if (v->upper[j] > 1) v->upper[j] = 1;
      } else if (t == 'S') {
        t = 'C';
        if (v->lower[j] > 0) {
          sc_idx.push_back(j);
          sc_lo.push_back(v->lower[j]);
          sc_up.push_back(v->upper[j]);
          v->lower[j] = 0;
        }
      }
      v->type[j] = t;
    }
  }
  for (int k = 0; k < nNumbers; ++k) il->numbers.values[k] = numbers[k];
  if (m->string_mode == -1) {
    rc = VXbuildStringData(m);
    if (rc) goto fail;
  }

  // Rows: own copies packed one after another, or the caller's words.
  for (int k = 0; k < nObjs; ++k) {
    const int s = objSense[k];
    if (s != 1 && s != -1) {
      rc = VXERR_BAD_OBJECTIVE_SENSE;
      goto fail;
    }
    il->obj_list.type[k] = s == 1 ? 'L' : 'G';
  }
  for (int list = 0; list < 2; ++list) {
    row_list_t *rl = list == 0 ? &il->obj_list : &il->con_list;
    const int rows = list == 0 ? nObjs : nCons;
    const int *st = list == 0 ? objStart : conStart;
    const int *ln = list == 0 ? objLen : conLen;
    int at = 0;
    for (int r = 0; r < rows; ++r) {
      if (own) {
        std::memcpy(rl->code + at, code + st[r], sizeof(int) * ln[r]);
        rl->start[r] = at;
      } else {
        rl->start[r] = st[r] - st[0];
      }
      rl->len[r] = ln[r];
      rl->end[r] = rl->start[r] + ln[r];
      at = rl->end[r];
      if (!own && (r > 0 && rl->start[r] < rl->end[r - 1])) {
        // Borrowed rows must follow each other in row order.
        rc = VXERR_INST_SYNTAX_ERROR;
        il->err_row = list == 0 ? -1 : r;
        goto fail;
      }
    }
    if (!own) rl->code = rows > 0 ? code + st[0] : nullptr;
    rl->code_len = rows > 0 ? rl->end[rows - 1] : 0;
    if (list == 1) {
      rl->start[rows] = rl->code_len;
      for (int r = 0; r < rows; ++r) rl->type[r] = conType[r];
    }
  }
  m->ilist_loaded = 1;
  il->err_row = -2;
  if (m->pc_mark == 'B' && (m->gop_pam == nullptr || !m->gop_pam->in_gop_solve)) {
    rc = analyse_defined_vars(m);
    if (rc) goto fail;
  }

  // Linearization (level 7 for small models with the default -1) and the
  // convex relaxation, with the statistics VXgetLnzInfo reports.
  if (m->nlp_pam != nullptr) {
    const int lz = m->nlp_pam->nlp_linearz, cr = m->nlp_pam->nlp_convexrelax;
    const int level = lz == -1 ? (nVars <= 12 ? 7 : 0) : lz > 0 ? lz : 0;
    auto before = [&]() {
      m->lnz_cons_before = il->con_list.nrows;
      m->lnz_vars_before = il->vars.n;
      m->lnz_ints_before = il->vars.n_int;
    };
    auto after = [&]() {
      il->con_list.aux_count = il->con_list.nrows;
      il->vars.n_base = il->vars.n;
      m->lnz_ints_added = il->vars.n_int - m->lnz_ints_before;
    };
    if (cls != 0 && level > 0) {
      before();
      rc = VXlinearizeModel(m, level);
      if (rc) goto fail;
      after();
    }
    if (cr != 0) {
      before();
      if (cr < 0) rc = VXconvexrelaxModel(m, cr);
      if (!rc && cr >= 1) rc = VXconvexrelaxModel(m, 1);
      if (!rc && cr >= 2) rc = VXconvexrelaxModel(m, cr);
      if (rc) goto fail;
      after();
    }
  }
  if (nObjs >= 1) sense = il->obj_list.type[0] == 'L' ? 1 : -1;

  rc = vxi_generate_model_data(m, sense, 0);
  if (!rc) rc = load_rowwise_copy(m);
  if (rc) goto fail;

  {
    if (m->nlp_pam != nullptr && m->nlp_pam->nlp_startpoint && start != nullptr &&
        m->n_vars <= nVars) {
      rc = VXloadVarStartPoint(m, il->vars.start);
      if (rc) goto fail;
    }
    if (!sc_idx.empty()) {
      rc = VXloadSemiContData(m, (int)sc_idx.size(), sc_idx.data(), sc_lo.data(), sc_up.data());
      if (rc) goto fail;
    }
    if (m->cb_progress != nullptr && m->deriv_depth == 0 &&
        timelapsed(m, il->start_time, 9, 0, -1.0) < 0) {
      rc = VXERR_USER_INTERRUPT;
      goto fail;
    }
    FreeNLM(il);
    FreeSV2(m);
    m->status = VXI_MODEL_LOADED;
    // Stochastic references: sorted by key, then the stochastic LP set-up of
    // a model without quadratic or nonlinear constraint data.
    if (il->stoc.count > 0) {
      std::qsort(il->stoc.entries, il->stoc.count, sizeof(stv_entry_t), XSP_compareStvIndex);
      if (m->n_qc_nnz == 0 && il->n_con_nl == 0) {
        rc = StochLP_setup(m);
        if (rc) goto fail;
      }
    }
    const bool linear = m->nlp_pam == nullptr || m->nlp_pam->nlp_linearity == 1;
    if (!own) {
      if (!linear || m->string_mode == 1) {
        for (int list = 0; list < 2; ++list) {
          row_list_t *rl = list == 0 ? &il->obj_list : &il->con_list;
          const int *src = rl->code;
          rl->code = nullptr;
          rl->code_cap = rl->code_len > 64 ? rl->code_len : 64;
          rl->code = static_cast<int *>(std::malloc(sizeof(int) * rl->code_cap));
          if (rl->code == nullptr) {
            rc = VXERR_OUT_OF_MEMORY;
            goto fail;
          }
          if (rl->code_len > 0) std::memcpy(rl->code, src, sizeof(int) * rl->code_len);
        }
      } else {
        il->obj_list.code = nullptr;
        il->con_list.code = nullptr;
        il->obj_list.code_len = il->con_list.code_len = 0;
        m->ilist_loaded = 0;
      }
    }
  }
  close_op_list(m, false);
  return 0;

fail:
  m->status = VXI_MODEL_UNLOADED;
  if (m->ilist != nullptr) {
    const int row = m->ilist->err_row;
    if (rc == 11 || rc == VXERR_NUMERIC_INSTABILITY || rc == VXERR_INST_SYNTAX_ERROR ||
        rc == VXERR_ILLEGAL_STRING_OPERATION) {
      if (m->sol == nullptr) VXallocateSolution(m);
      if (m->sol != nullptr) {
        m->sol->model_status = VX_STATUS_NUMERICAL_ERROR;
        m->sol->error_row = row;
      }
    }
    if (!own) {
      m->ilist->obj_list.code = nullptr;
      m->ilist->con_list.code = nullptr;
    }
    FreeSV2(m);
  }
  close_op_list(m, true);
  // The string table goes with the instruction list.
  VXdeleteInstruction(&m->ilist);
  m->string_mode = 0;
  m->ilist_loaded = 0;
  return rc == 11 ? VXERR_NUMERIC_INSTABILITY : rc;
}

int VXloadInstruct(pVXmodel m, int nCons, int nObjs, int nVars, int nNumbers, int *objSense,
                   char *conType, char *varType, int *code, int nCode, int *varIndex,
                   double *numbers, double *start, int *objStart, int *objLen, int *conStart,
                   int *conLen, double *lower, double *upper) {
  return VXloadNLPCode(m, nCons, nObjs, nVars, nNumbers, objSense, conType, varType, code, nCode,
                       varIndex, numbers, start, objStart, objLen, conStart, conLen, lower, upper);
}
