// Information queries answered inside a progress callback: the live values
// of a running simplex (or of an outside task), and iteration totals that
// include the inner solve running at the moment.
#include <climits>

#include "clib/base/model.h"
#include "clib/base/relay.h"
#include "clib/base/sol_records.h"
#include "clib/mosek/mosek_conn.h"
#include "clib/simplex/checkpoint.h"
#include "clib/simplex/glp.h"
#include "varno.h"

namespace {

bool is_simplex_item(int q) {
  return q == VX_DINFO_POBJ || q == VX_DINFO_DOBJ || q == VX_DINFO_PINFEAS ||
         q == VX_DINFO_DINFEAS || q == VX_IINFO_SIM_ITER;
}

// The live value of a running simplex: the solution record is in its
// "solve running" state (status UNKNOWN) and a work record exists.
bool live_simplex(pVXmodel m) {
  return m->glp != nullptr && (m->sol == nullptr || m->sol->model_status == VX_STATUS_UNKNOWN);
}

int simplex_value(pVXmodel m, int loc, int q, void *res) {
  xsolver_relay_t *r = vxi_relay_of(m);
  // A solve running on an outside task answers through the relay.
  if (r != nullptr && m->xsolver_task != nullptr &&
      (m->sol == nullptr || m->sol->model_status == VX_STATUS_UNKNOWN)) {
    int rc = r->get_info(m, m->xsolver_task, q, res);
    if (rc == 0 && q == VX_IINFO_SIM_ITER && m->sol != nullptr) {
      const double sum = *static_cast<int *>(res) + m->sol->sim_iter;
      *static_cast<int *>(res) = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
    }
    return rc;
  }
  if (!live_simplex(m)) return VXgetInfo(m, q, res);
  const glp_t *g = m->glp;
  double v = 0.0;
  switch (q) {
    case VX_DINFO_POBJ: v = loc == 1 ? g->objsense * g->tobj2 : g->tobj; break;
    case VX_DINFO_DOBJ: v = g->dobjval; break;
    case VX_DINFO_PINFEAS: v = g->pinfsum; break;
    case VX_DINFO_DINFEAS: v = g->dinfsum; break;
    default: {
      const double it = g->iter;
      *static_cast<int *>(res) = it > INT_MAX ? INT_MAX : static_cast<int>(it);
      return 0;
    }
  }
  *static_cast<double *>(res) = v;
  return 0;
}

int add_int(void *res, double extra) {
  double s = *static_cast<int *>(res) + extra;
  if (s < 0) s = 0;
  *static_cast<int *>(res) = s > INT_MAX ? INT_MAX : static_cast<int>(s);
  return 0;
}

}  // namespace

VX_API int VXgetCallbackInfo(pVXmodel model, int location, int query, void *result) {
  if (model == nullptr || result == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  switch (location) {
    case VXLOC_LOAD_START:
    case VXLOC_GENERATE:
    case VXLOC_LOAD_END:
    case VXLOC_MIP_PRESOLVE:
      // Generation counters and the integer presolve's counters are not
      // kept by this build.
      return VXERR_INFO_NOT_AVAILABLE;
    case VXLOC_PRIMAL:
    case VXLOC_DUAL: {
      if (is_simplex_item(query)) return simplex_value(model, location, query, result);
      int rc = VXgetInfo(model, query, result);
      if (rc != 0) return rc;
      if (vxi_mip_in_progress(model) &&
          (query == VX_IINFO_MIP_SIM_ITER || query == VX_IINFO_MIP_BAR_ITER ||
           query == VX_IINFO_MIP_NLP_ITER)) {
        int inner = 0;
        const int kind = query == VX_IINFO_MIP_SIM_ITER   ? VX_IINFO_SIM_ITER
                         : query == VX_IINFO_MIP_BAR_ITER ? VX_IINFO_BAR_ITER
                                                          : VX_IINFO_NLP_ITER;
        if (VXgetCallbackInfo(model, location, kind, &inner) == 0) add_int(result, inner);
      }
      return 0;
    }
    case VXLOC_BARRIER:
    case VXLOC_BARRIER_SIMPLEX: return MOSEKgetCallbackInfo(model, location, query, result);
    default: return VXgetInfo(model, query, result);
  }
}

VX_API int VXgetMIPCallbackInfo(pVXmodel model, int query, void *result) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  switch (query) {
    case VX_DINFO_PINFEAS:
    case VX_IINFO_MIP_STATUS:
    case VX_DINFO_MIP_OBJ:
    case VX_DINFO_MIP_BESTBOUND:
    case VX_IINFO_MIP_SIM_ITER:
    case VX_IINFO_MIP_BAR_ITER:
    case VX_IINFO_MIP_NLP_ITER:
    case VX_IINFO_MIP_BRANCHCOUNT:
    case VX_IINFO_MIP_NEWIPSOL:
    case VX_IINFO_MIP_LPCOUNT:
    case VX_IINFO_MIP_ACTIVENODES:
    case VX_IINFO_MIP_LTYPE:
    case VX_IINFO_MIP_AOPTTIMETOSTOP:
    case VX_IINFO_MIP_NUM_TOTAL_CUTS:
    case VX_IINFO_MIP_SOLSTATUS_LAST_BRANCH:
    case VX_DINFO_MIP_SOLOBJVAL_LAST_BRANCH:
    case 11362:
    case 11363:
    case 11364: return VXgetCallbackInfo(model, VXLOC_MIP, query, result);
    default: return VXERR_INFO_NOT_AVAILABLE;
  }
}
