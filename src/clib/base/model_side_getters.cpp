// The getter of a model's instruction lists.  The lists are kept by the
// instruction-list record; a model loaded only with linear data has none,
// which the getter answers with 2009, so that callers walking a model take
// its linear path.
#include "clib/base/model.h"
#include "varno.h"

static bool has_instruction_lists(const VXmodel *m) {
  return m->ilist_loaded != 0 && m->ilist != nullptr;
}

int VXgetInstruct(pVXmodel m, int *pnObjSense, char *pachConType, char *pachVarType, int *panCode,
                  double *padNumVal, double *padVarVal, int *pnObjBeg, int *pnObjLength,
                  int *panConBeg, int *panConLength, double *padLB, double *padUB) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (!has_instruction_lists(m)) return VXERR_INFO_NOT_AVAILABLE;
  // The copy of the stored lists belongs to the instruction-list record.
  return VXERR_INFO_NOT_AVAILABLE;
}
