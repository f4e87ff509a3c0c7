// The getters of a model's instruction lists and row properties.  Both read
// the instruction-list record; a model loaded only with linear data has none,
// which VXgetInstruct answers with 2009 and VXgetConstraintProperty with
// 2010, so that callers walking a model take its linear path.
#include <cstring>

#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
#include "varno.h"

static bool has_instruction_lists(const VXmodel *m) {
  return m->ilist_loaded != 0 && m->ilist != nullptr;
}

int VXgetInstruct(pVXmodel m, int *pnObjSense, char *pachConType, char *pachVarType, int *panCode,
                  double *padNumVal, double *padVarVal, int *pnObjBeg, int *pnObjLength,
                  int *panConBeg, int *panConLength, double *padLB, double *padUB) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (!has_instruction_lists(m)) return VXERR_INFO_NOT_AVAILABLE;
  const instruction_list_t *il = m->ilist;
  const row_list_t &obj = il->obj_list, &con = il->con_list;
  const int obj_len = obj.nrows > 0 && obj.len != nullptr ? obj.len[0] : 0;
  const int obj_beg = obj.nrows > 0 && obj.start != nullptr ? obj.start[0] : 0;
  const int ncons = con.nrows, nvars = il->vars.n;
  if (pnObjSense != nullptr)
    *pnObjSense = obj.nrows > 0 && obj.type != nullptr && obj.type[0] == 'G' ? -1 : 1;
  if (pachConType != nullptr && ncons > 0 && con.type != nullptr)
    std::memcpy(pachConType, con.type, static_cast<size_t>(ncons));
  if (pachVarType != nullptr && nvars > 0 && il->vars.type != nullptr)
    std::memcpy(pachVarType, il->vars.type, static_cast<size_t>(nvars));
  if (panCode != nullptr) {
    if (obj_len > 0 && obj.code != nullptr)
      std::memcpy(panCode, obj.code + obj_beg, sizeof(int) * static_cast<size_t>(obj_len));
    // The constraint codes follow at the objective list's code count.
    if (con.code_len > 0 && con.code != nullptr)
      std::memcpy(panCode + obj.code_len, con.code, sizeof(int) * static_cast<size_t>(con.code_len));
  }
  if (padNumVal != nullptr && il->numbers.count > 0 && il->numbers.values != nullptr)
    std::memcpy(padNumVal, il->numbers.values, sizeof(double) * static_cast<size_t>(il->numbers.count));
  auto copy_vars = [nvars](double *dst, const double *src) {
    if (dst != nullptr && nvars > 0 && src != nullptr)
      std::memcpy(dst, src, sizeof(double) * static_cast<size_t>(nvars));
  };
  copy_vars(padVarVal, il->vars.start);
  copy_vars(padLB, il->vars.lower);
  copy_vars(padUB, il->vars.upper);
  if (pnObjBeg != nullptr) *pnObjBeg = 0;
  if (pnObjLength != nullptr) *pnObjLength = obj_len;
  int at = obj_len;
  for (int i = 0; i < ncons; ++i) {
    const int len = con.len != nullptr ? con.len[i] : 0;
    if (panConBeg != nullptr) panConBeg[i] = at;
    if (panConLength != nullptr) panConLength[i] = len;
    at += len;
  }
  return 0;
}

int VXgetConstraintProperty(pVXmodel m, int iRow, int *pnProperty) {
  if (m == nullptr || m->ilist == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (iRow < -1 || iRow >= m->n_cons) return VXERR_INDEX_OUT_OF_RANGE;
  const row_list_t &rl = iRow < 0 ? m->ilist->obj_list : m->ilist->con_list;
  const int r = iRow < 0 ? 0 : iRow;
  if (rl.property == nullptr || r > rl.capacity) return VXERR_ILLEGAL_NULL_POINTER;
  if (pnProperty != nullptr) *pnProperty = rl.property[r];
  return 0;
}

int VXgetGOPVariablePriority(pVXmodel m, int iVar, int *pnPriority) {
  if (m == nullptr || !has_instruction_lists(m)) return VXERR_ILLEGAL_NULL_POINTER;
  const var_table_t &v = m->ilist->vars;
  if (iVar < 0 || iVar >= v.n) return VXERR_INDEX_OUT_OF_RANGE;
  if (pnPriority != nullptr) *pnPriority = v.priority != nullptr ? v.priority[iVar] : 0;
  return 0;
}
