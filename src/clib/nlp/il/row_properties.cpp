// Operations on models loaded from instruction code: row properties, global
// solver priorities, objective edits, reloading from the model's own list,
// and appending a dummy variable to code arrays a caller is building.
#include "clib/nlp/il/row_properties.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/load_data.h"
#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/il/lrw_builder.h"
#include "clib/nlp/il/model_check.h"
#include "clib/nlp/il/side_data.h"
#include "clib/nlp/nlp_pam.h"
#include "varno.h"

namespace {

// Variables of a row from the model's data: the objective's nonzero
// coefficients and nonlinear objective variables, or the row-wise matrix.
int row_variables(VXmodel *m, int row, std::vector<int> &vars) {
  vars.clear();
  if (row < 0) {
    std::vector<char> in(m->n_vars, 0);
    for (int j = 0; j < m->n_vars; ++j)
      if (m->obj_coef != nullptr && m->obj_coef[j] != 0.0) in[j] = 1;
    for (int k = 0; m->qc_row != nullptr && k < m->n_qc_nnz; ++k)
      if (m->qc_row[k] < 0) in[m->qc_col1[k]] = in[m->qc_col2[k]] = 1;
    for (int k = 0; m->nlp_obj != nullptr && k < m->nlp_nobj; ++k)
      if (m->nlp_obj[k] >= 0 && m->nlp_obj[k] < m->n_vars) in[m->nlp_obj[k]] = 1;
    for (int j = 0; j < m->n_vars; ++j)
      if (in[j]) vars.push_back(j);
    return 0;
  }
  if (m->r_beg == nullptr || !m->rowwise_valid) {
    int rc = VXsetupRowLPData(m);
    if (rc) return rc;
  }
  if (m->r_beg == nullptr) return 0;
  for (int k = m->r_beg[row]; k < m->r_beg[row + 1]; ++k) vars.push_back(m->r_col[k]);
  return 0;
}

int append_property_row(VXmodel *m, int row, int code) {
  prop_row_list_t *p = &m->ilist->prop_rows;
  if (p->count >= p->capacity) {
    const int cap = p->capacity > 0 ? 2 * p->capacity : 20;
    int *rows = static_cast<int *>(std::realloc(p->rows, sizeof(int) * cap));
    if (rows == nullptr) return VXERR_OUT_OF_MEMORY;
    p->rows = rows;
    int *codes = static_cast<int *>(std::realloc(p->codes, sizeof(int) * cap));
    if (codes == nullptr) return VXERR_OUT_OF_MEMORY;
    p->codes = codes;
    int *ln = static_cast<int *>(std::realloc(p->list_n, sizeof(int) * cap));
    if (ln == nullptr) return VXERR_OUT_OF_MEMORY;
    p->list_n = ln;
    int **lst = static_cast<int **>(std::realloc(p->list, sizeof(int *) * cap));
    if (lst == nullptr) return VXERR_OUT_OF_MEMORY;
    for (int i = p->capacity; i < cap; ++i) lst[i] = nullptr;
    p->list = lst;
    p->capacity = cap;
  }
  std::vector<int> vars;
  int rc = row_variables(m, row, vars);
  if (rc) return rc;
  const int k = p->count;
  p->list[k] = static_cast<int *>(std::malloc(sizeof(int) * (vars.size() + 1)));
  if (p->list[k] == nullptr) return VXERR_OUT_OF_MEMORY;
  if (!vars.empty()) std::memcpy(p->list[k], vars.data(), sizeof(int) * vars.size());
  p->list_n[k] = (int)vars.size();
  p->rows[k] = row;
  p->codes[k] = code;
  p->count++;
  return 0;
}

}  // namespace

int VXsetConstraintProperty(pVXmodel m, int row, int code) {
  if (m == nullptr || m->ilist == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  instruction_list_t *il = m->ilist;
  if (row >= m->n_cons || row < -1) return VXERR_INDEX_OUT_OF_RANGE;
  if (code < 0 || code > 6) return VXERR_PARAMETER_OUT_OF_RANGE;
  row_list_t *rl = row < 0 ? &il->obj_list : &il->con_list;
  const int r = row < 0 ? 0 : row;
  if (rl->property == nullptr || r > rl->capacity) return VXERR_ILLEGAL_NULL_POINTER;
  const int old = rl->property[r];
  rl->property[r] = code;
  if (code <= 2) return 0;
  if (old != 0 && old != code) {
    prop_row_list_t *p = &il->prop_rows;
    for (int k = 0; k < p->count; ++k)
      if (p->rows[k] == row) {
        p->codes[k] = code;
        return 0;
      }
  }
  return append_property_row(m, row, code);
}

int VXsetGOPVariablePriority(pVXmodel m, int var, int priority) {
  if (m == nullptr || m->ilist == nullptr || !m->ilist_loaded || m->ilist->vars.n <= 0)
    return VXERR_ILLEGAL_NULL_POINTER;
  var_table_t *v = &m->ilist->vars;
  if (var < 0 || var >= v->n) return VXERR_INDEX_OUT_OF_RANGE;
  if (v->priority == nullptr) {
    v->priority = static_cast<int *>(std::calloc(v->n, sizeof(int)));
    if (v->priority == nullptr) return VXERR_OUT_OF_MEMORY;
  }
  v->priority[var] = priority > 100 ? 100 : priority < -100 ? -100 : priority;
  return 0;
}

int VXaddInstructDummyVariable(int *pnVars, int *pnCons, int *pnCode, int *paiConBeg,
                               int *panConLen, int *panCode, char *pacVarType, char *pacConType,
                               double *padL, double *padU, double *padX0, int *panRowMark) {
  if (pnVars == nullptr || pnCons == nullptr || pnCode == nullptr || paiConBeg == nullptr ||
      panConLen == nullptr || panCode == nullptr || pacVarType == nullptr ||
      pacConType == nullptr || padL == nullptr || padU == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  const int v = *pnVars, r = *pnCons, at = *pnCode;
  pacVarType[v] = 'C';
  padL[v] = 0.0;
  padU[v] = 1e30;
  if (padX0 != nullptr) padX0[v] = 0.0;
  pacConType[r] = 'G';
  panCode[at] = EP_PUSH_VAR;
  panCode[at + 1] = v;
  paiConBeg[r] = at;
  panConLen[r] = 2;
  paiConBeg[r + 1] = at + 2;
  if (panRowMark != nullptr) panRowMark[r] = 0;
  *pnVars = v + 1;
  *pnCons = r + 1;
  *pnCode = at + 2;
  return 0;
}

int VXmodifyInstructionObjective(VXmodel *m, int append, int k, const int *words) {
  if (m == nullptr || m->ilist == nullptr || words == nullptr || k <= 0)
    return VXERR_ILLEGAL_NULL_POINTER;
  instruction_list_t *il = m->ilist;
  row_list_t *ol = &il->obj_list;
  if (ol->nrows < 1 || ol->start == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->nlp_pam != nullptr && m->nlp_pam->nlp_quadchk && m->n_qc_nnz > 0)
    return VXERR_INTERNAL_ERROR;
  const int b = append ? ol->end[0] : 0;
  if (ol->code == nullptr || ol->code_cap < b + k) {
    int *p = static_cast<int *>(std::realloc(ol->code, sizeof(int) * (b + k)));
    if (p == nullptr) return VXERR_OUT_OF_MEMORY;
    ol->code = p;
    ol->code_cap = b + k;
  }
  std::memcpy(ol->code + b, words, sizeof(int) * k);
  ol->start[0] = b;
  ol->end[0] = b + k;
  ol->len[0] = k;
  ol->code_len = b + k;

  const int n = il->vars.n;
  // The constraint side's counts survive the regeneration of the objective.
  const int con_nl = il->n_con_nl, n_qc = il->n_qc;
  int rc = AllocSV2(il, ol->capacity > 0 ? ol->capacity : 1, il->con_list.capacity);
  il->n_con_nl = con_nl;
  il->n_qc = n_qc;
  if (!rc) {
    il->lf_free = 0;
    // Only the objective is generated: hide the other objective rows.
    const int rows = ol->nrows;
    ol->nrows = 1;
    rc = VXGenRow(m, 0, 0);
    ol->nrows = rows;
  }
  if (!rc) {
    // As at load: a nonlinear objective's constant stays in its code.
    const double constant = il->n_obj_nl > 0 ? 0.0 : -il->obj_const.data[0];
    VXTransM(n, 1, il->obj_rowcnt.data, il->obj_colstart.data, il->obj_ent_var.data,
             il->obj_ent_mark.data, il->obj_ent_coef.data, il->tr_work.data);
    std::vector<int> idx(n);
    std::vector<double> c(n, 0.0);
    for (int j = 0; j < n; ++j) {
      idx[j] = j;
      const int e = il->obj_colstart.data[j];
      if (il->obj_colstart.data[j + 1] > e && !il->obj_ent_mark.data[e])
        c[j] = il->obj_ent_coef.data[e];
    }
    rc = VXmodifyObjConstant(m, constant);
    if (!rc) rc = VXmodifyObjective(m, n, idx.data(), c.data());
    // The model store's nonlinear objective variables follow the new code:
    // the variables whose one entry is nonlinear (none for a linear one).
    if (!rc && (il->n_obj_nl > 0 || m->nlp_nobj > 0)) {
      std::vector<int> nl;
      for (int j = 0; j < n; ++j) {
        const int e = il->obj_colstart.data[j];
        if (il->obj_colstart.data[j + 1] == e + 1 && il->obj_ent_mark.data[e]) nl.push_back(j);
      }
      rc = VXloadNLPObjectiveData(m, il->n_obj_nl, nl.data(), nullptr);
    }
  }
  FreeSV2(m);
  return rc;
}

int VXzeroOutInstructionObjective(VXmodel *m, int append) {
  const int zero[2] = {EP_PUSH_NUM, -8};
  return VXmodifyInstructionObjective(m, append, 2, zero);
}

int VXrestoreInstructionObjective(VXmodel *m) {
  if (m == nullptr || m->ilist == nullptr || !m->ilist_loaded) return VXERR_ILLEGAL_NULL_POINTER;
  const row_list_t *ol = &m->ilist->obj_list;
  if (ol->nrows < 1 || ol->start[0] <= 0) return 0;
  std::vector<int> words(ol->code, ol->code + ol->start[0]);
  return VXmodifyInstructionObjective(m, 0, (int)words.size(), words.data());
}

int VXreloadModel(VXmodel *m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->ilist == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  nlp_pam_t *pam = m->nlp_pam;
  int saved[3] = {0, 0, 0};
  if (pam != nullptr) {
    saved[0] = pam->nlp_quadchk;
    saved[1] = pam->nlp_linearz;
    saved[2] = pam->nlp_convexrelax;
    pam->nlp_quadchk = pam->nlp_linearz = pam->nlp_convexrelax = 0;
  }
  instruction_list_t *old = m->ilist;
  m->ilist = nullptr;
  VXdeleteMatrixData(m);
  const row_list_t *ol = &old->obj_list, *cl = &old->con_list;
  const int nobj = ol->nrows, ncon = cl->nrows, n = old->vars.n;
  std::vector<int> sense(nobj > 0 ? nobj : 1), code, os(nobj + 1), olen(nobj + 1), cs(ncon + 1),
      clen(ncon + 1);
  int rc = 0;
  for (int k = 0; k < nobj && !rc; ++k) {
    if (ol->type[k] == 'G') sense[k] = -1;
    else if (ol->type[k] == 'L') sense[k] = 1;
    else rc = VXERR_BAD_OBJECTIVE_SENSE;
  }
  if (!rc && (ol->code == nullptr && nobj > 0)) rc = VXERR_INSTRUCT_NOT_LOADED;
  if (!rc && (cl->code == nullptr && ncon > 0)) rc = VXERR_INSTRUCT_NOT_LOADED;
  if (!rc) {
    for (int k = 0; k < nobj; ++k) {
      os[k] = (int)code.size();
      olen[k] = ol->len[k];
      code.insert(code.end(), ol->code + ol->start[k], ol->code + ol->start[k] + ol->len[k]);
    }
    for (int k = 0; k < ncon; ++k) {
      cs[k] = (int)code.size();
      clen[k] = cl->len[k];
      code.insert(code.end(), cl->code + cl->start[k], cl->code + cl->start[k] + cl->len[k]);
    }
    // The string table moves to the new instruction list.
    if (old->strings.count > 0) {
      rc = VXallocateInstruction(m);
      if (!rc) {
        m->ilist->strings = old->strings;
        std::memset(&old->strings, 0, sizeof(old->strings));
      }
    }
  }
  if (!rc) {
    std::vector<char> ctype(cl->type, cl->type + ncon), vtype(old->vars.type, old->vars.type + n);
    rc = VXloadNLPCode(m, ncon, nobj, n, old->numbers.count, sense.data(), ctype.data(),
                       vtype.data(), code.data(), (int)code.size(), old->vars.index,
                       old->numbers.values, old->vars.start, os.data(), olen.data(), cs.data(),
                       clen.data(), old->vars.lower, old->vars.upper);
  }
  VXdeleteInstruction(&old);
  if (pam != nullptr) {
    pam->nlp_quadchk = saved[0];
    pam->nlp_linearz = saved[1];
    pam->nlp_convexrelax = saved[2];
  }
  return rc;
}

int VXIgetCompactSubNLPmodel(VXmodel *m, VXmodel *sub, const int *col_map, const int *row_map) {
  if (m == nullptr || sub == nullptr || col_map == nullptr || row_map == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  const instruction_list_t *il = m->ilist;
  if (il == nullptr) return VXERR_INSTRUCT_NOT_LOADED;
  const row_list_t *ol = &il->obj_list, *cl = &il->con_list;
  if ((ol->nrows > 0 && ol->code == nullptr) || (cl->nrows > 0 && cl->code == nullptr))
    return VXERR_INSTRUCT_NOT_LOADED;
  const int n = il->vars.n, nobj = ol->nrows;
  int n2 = 0, m2 = 0;
  for (int j = 0; j < n; ++j)
    if (col_map[j] >= 0) ++n2;
  for (int i = 0; i < cl->nrows; ++i)
    if (row_map[i] >= 0) ++m2;
  std::vector<double> lo(n2), up(n2), x0(n2);
  std::vector<char> vt(n2 + 1, 'C'), ct(m2 + 1, 'L');
  std::vector<char> mtypes(n + 1, 'C');
  if (m->n_vars == n) VXgetVarType(m, mtypes.data());
  for (int j = 0; j < n; ++j) {
    const int k = col_map[j];
    if (k < 0) continue;
    if (k >= n2) return VXERR_INDEX_OUT_OF_RANGE;
    lo[k] = il->vars.lower[j];
    up[k] = il->vars.upper[j];
    x0[k] = il->vars.start[j];
    vt[k] = m->n_vars == n ? mtypes[j] : il->vars.type[j];
  }
  int_stack_t code{};
  std::vector<int> os(nobj + 1), olen(nobj + 1), cs(m2 + 1), clen(m2 + 1), sense(nobj + 1, 1);
  int rc = 0;
  for (int k = 0; k < nobj && !rc; ++k) {
    os[k] = code.count;
    rc = replace_variables(&code, ol->code, ol->start[k], ol->end[k], col_map);
    olen[k] = code.count - os[k];
    sense[k] = ol->type[k] == 'G' ? -1 : 1;
  }
  for (int i = 0; i < cl->nrows && !rc; ++i) {
    const int k = row_map[i];
    if (k < 0) continue;
    if (k >= m2) {
      rc = VXERR_INDEX_OUT_OF_RANGE;
      break;
    }
    cs[k] = code.count;
    rc = replace_variables(&code, cl->code, cl->start[i], cl->end[i], col_map);
    clen[k] = code.count - cs[k];
    ct[k] = cl->type[i];
  }
  if (!rc) {
    VXdeleteMatrixData(sub);
    VXdeleteInstruction(&sub->ilist);
    sub->ilist_loaded = 0;
    sub->instruct_loadtype = 1;
    std::vector<double> nums(il->numbers.values, il->numbers.values + il->numbers.count);
    rc = VXloadNLPCode(sub, m2, nobj, n2, il->numbers.count, sense.data(), ct.data(), vt.data(),
                       code.data, code.count, nullptr, nums.data(), x0.data(), os.data(),
                       olen.data(), cs.data(), clen.data(), lo.data(), up.data());
  }
  vxi_ivec_free(&code);
  return rc;
}
