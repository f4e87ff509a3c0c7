// Progress information during a MOSEK barrier solve: read from the live
// task, or from the solution record once MOSEK's results are stored.
#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/mosek/mosek_conn.h"

int MOSEKgetCallbackInfo(VXmodel *model, int location, int item, void *result) {
  if (model == nullptr || result == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const sol_t *s = model->sol;
  auto *d = static_cast<double *>(result);
  auto *i = static_cast<int *>(result);
  if (model->msk_state == 2 && s != nullptr) {
    switch (item) {
      case VX_DINFO_POBJ: *d = s->pobj; return 0;
      case VX_DINFO_DOBJ: *d = s->dobj; return 0;
      case VX_DINFO_PINFEAS: *d = s->pinfeas; return 0;
      case VX_DINFO_DINFEAS: *d = s->dinfeas; return 0;
      case VX_IINFO_BAR_ITER: *i = static_cast<int>(s->bar_iter); return 0;
      default: return VXgetInfo(model, item, result);
    }
  }
  if (model->msk_state != 1) return VXgetInfo(model, item, result);
  conn_msk_t *c = model->env != nullptr ? model->env->conn_mosek : nullptr;
  msk::task_t task = model->msk_task;
  auto dinf = [&](const char *name) {
    msk_call<msk::getnadouinf_t>(c, MSKFN_getnadouinf, task, name, d);
    return 0;
  };
  auto iinf = [&](const char *name) {
    msk_call<msk::getnaintinf_t>(c, MSKFN_getnaintinf, task, name, i);
    return 0;
  };
  if (location == VXLOC_BARRIER) {
    switch (item) {
      case VX_DINFO_POBJ: return dinf("MSK_DINF_INTPNT_PRIMAL_OBJ");
      case VX_DINFO_DOBJ: return dinf("MSK_DINF_INTPNT_DUAL_OBJ");
      case VX_DINFO_PINFEAS: return dinf("MSK_DINF_INTPNT_PRIMAL_FEAS");
      case VX_DINFO_DINFEAS: return dinf("MSK_DINF_INTPNT_DUAL_FEAS");
      case VX_IINFO_BAR_ITER:
        iinf("MSK_IINF_INTPNT_ITER");
        if (s != nullptr) *i += static_cast<int>(s->bar_iter);
        return 0;
      default: return VXgetInfo(model, item, result);
    }
  }
  if (location == VXLOC_BARRIER_SIMPLEX) {
    if (item == VX_IINFO_BAR_ITER) return iinf("MSK_IINF_INTPNT_ITER");
    if (item == VX_IINFO_SIM_ITER) return iinf("MSK_IINF_BI_ITER");
  }
  return VXgetInfo(model, item, result);
}
