// Solver-independent progress items (the CUR identifiers 11700-11713):
// mapped onto the information items of the running search, or of the last
// finished solve.
#include <climits>

#include "clib/base/cb_info.h"
#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/checkpoint.h"
#include "varno.h"

namespace {

// Reads an information item at a location (negative: the finished solve).
int read(pVXmodel m, int loc, int id, void *out) {
  return loc < 0 ? VXgetInfo(m, id, out) : VXgetCallbackInfo(m, loc, id, out);
}

int read_d(pVXmodel m, int loc, int id, double *out) { return read(m, loc, id, out); }

int read_i_as_d(pVXmodel m, int loc, int id, double *out) {
  int v = 0;
  const int rc = read(m, loc, id, &v);
  if (rc == 0) *out = v;
  return rc;
}

// Sum of three items (ints, or doubles when dbl is set); the smallest of
// the parts' error codes.
int sum3(pVXmodel m, int loc, const int ids[3], bool dbl, double *total) {
  int best = INT_MAX;
  *total = 0;
  for (int k = 0; k < 3; k++) {
    double v = 0;
    const int rc = dbl ? read_d(m, loc, ids[k], &v) : read_i_as_d(m, loc, ids[k], &v);
    if (rc == 0) *total += v;
    if (rc < best) best = rc;
  }
  return best;
}

int put_iter(void *res, int q, int rc, double total) {
  if (q == VX_DINFO_CUR_ITER)
    *static_cast<double *>(res) = total;
  else
    *static_cast<int *>(res) = total > INT_MAX ? INT_MAX : static_cast<int>(total);
  return rc;
}

struct family_t {
  int obj, pinf, best, status, lpcount, branch, active, nlpcount, mipcount, cuts, time;
  int iters[3];
  bool iters_double;
  bool time_double;
};

const family_t kGlobal = {VX_DINFO_GOP_OBJ,       VX_DINFO_GOP_PFEAS,   VX_DINFO_GOP_BESTBOUND,
                          VX_IINFO_GOP_STATUS,    VX_IINFO_GOP_LPCOUNT, VX_IINFO_GOP_BBITER,
                          VX_IINFO_GOP_ACTIVEBOXES, VX_IINFO_GOP_NLPCOUNT,
                          VX_IINFO_GOP_MIPCOUNT,  0,                    VX_DINFO_GOP_TOT_TIME,
                          {VX_IINFO_GOP_SIM_ITER, VX_IINFO_GOP_BAR_ITER, VX_IINFO_GOP_NLP_ITER},
                          false,                  true};
const family_t kInteger = {VX_DINFO_MIP_OBJ,        VX_DINFO_MIP_PFEAS,
                           VX_DINFO_MIP_BESTBOUND,  VX_IINFO_MIP_STATUS,
                           VX_IINFO_MIP_LPCOUNT,    VX_IINFO_MIP_BRANCHCOUNT,
                           VX_IINFO_MIP_ACTIVENODES, VX_IINFO_MIP_LPCOUNT,
                           0,                       VX_IINFO_MIP_NUM_TOTAL_CUTS,
                           VX_DINFO_MIP_TOT_TIME,
                           {VX_DINFO_MIP_SIM_ITER, VX_DINFO_MIP_BAR_ITER, VX_DINFO_MIP_NLP_ITER},
                           true,                    true};
const family_t kPlain = {VX_DINFO_POBJ, VX_DINFO_PINFEAS, VX_DINFO_DOBJ, VX_IINFO_MODEL_STATUS,
                         0,             VX_IINFO_MSW_PASS, -1,           VX_IINFO_MSW_PASS,
                         0,             0,                 VX_IINFO_ELAPSED_TIME,
                         {VX_IINFO_SIM_ITER, VX_IINFO_BAR_ITER, VX_IINFO_NLP_ITER},
                         false,         false};

// One CUR item of a family; sub_obj is the item 11700 reads.
int answer(pVXmodel m, int loc, const family_t &f, int q, void *res, int sub_obj, int sub_pinf) {
  auto geti = [&](int id) { return id == 0 ? VXERR_INFO_NOT_AVAILABLE : read(m, loc, id, res); };
  switch (q) {
    case VX_DINFO_SUB_OBJ: return read_d(m, loc, sub_obj, static_cast<double *>(res));
    case VX_DINFO_CUR_OBJ: return read_d(m, loc, f.obj, static_cast<double *>(res));
    case VX_DINFO_SUB_PINF:
      *static_cast<double *>(res) = 1.0;
      return read_d(m, loc, sub_pinf, static_cast<double *>(res));
    case VX_IINFO_CUR_ITER:
    case VX_DINFO_CUR_ITER: {
      double total = 0;
      const int rc = sum3(m, loc, f.iters, f.iters_double, &total);
      return put_iter(res, q, rc, total);
    }
    case VX_DINFO_CUR_BEST_BOUND: return read_d(m, loc, f.best, static_cast<double *>(res));
    case VX_IINFO_CUR_STATUS: return geti(f.status);
    case VX_IINFO_CUR_LP_COUNT: return geti(f.lpcount);
    case VX_IINFO_CUR_BRANCH_COUNT: return geti(f.branch);
    case VX_IINFO_CUR_ACTIVE_COUNT:
      if (f.active < 0) {
        *static_cast<int *>(res) = 0;
        return 0;
      }
      return geti(f.active);
    case VX_IINFO_CUR_NLP_COUNT: return geti(f.nlpcount);
    case VX_IINFO_CUR_MIP_COUNT: return geti(f.mipcount);
    case VX_IINFO_CUR_CUT_COUNT: return geti(f.cuts);
    case VX_DINFO_CUR_TIME:
      return f.time_double ? read_d(m, loc, f.time, static_cast<double *>(res))
                           : read_i_as_d(m, loc, f.time, static_cast<double *>(res));
    default: return VXERR_INFO_NOT_AVAILABLE;
  }
}

}  // namespace

int vxi_final_info(pVXmodel model, int query, void *result) {
  if (model == nullptr || result == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int type = 0;
  int rc = VXgetInfo(model, VX_IINFO_MODEL_TYPE, &type);
  if (rc != 0) return rc;
  if (query < VX_DINFO_SUB_OBJ || query > VX_DINFO_CUR_TIME) return VXERR_INFO_NOT_AVAILABLE;
  const family_t &f = model->gopsol != nullptr   ? kGlobal
                      : model->mipsol != nullptr ? kInteger
                                                 : kPlain;
  return answer(model, -1, f, query, result, f.obj, f.pinf);
}

VX_API int VXgetProgressInfo(pVXmodel model, int location, int query, void *result) {
  if (model == nullptr || result == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (query < VX_DINFO_SUB_OBJ || query > VX_DINFO_CUR_TIME) return VXERR_INFO_NOT_AVAILABLE;
  const int sub_obj = location == VXLOC_DUAL ? VX_DINFO_DOBJ : VX_DINFO_POBJ;
  if (vxi_mip_in_progress(model))
    return answer(model, location, kInteger, query, result, sub_obj, VX_DINFO_PINFEAS);
  const sol_t *s = model->sol;
  if (s != nullptr && s->model_status == VX_STATUS_UNKNOWN &&
      (location == VXLOC_PRIMAL || location == VXLOC_DUAL)) {
    if (query == VX_DINFO_CUR_OBJ) return read_d(model, location, sub_obj, static_cast<double *>(result));
    return answer(model, location, kPlain, query, result, sub_obj, kPlain.pinf);
  }
  return vxi_final_info(model, query, result);
}

VX_API int VXgetQuickbackInfo(pVXmodel model, int location, int query, void *result) {
  return VXgetProgressInfo(model, location, query, result);
}

// The progress query for callbacks that may run on worker threads: it reads
// only the model's own progress records, which the solvers update at their
// checkpoints, so it answers as the quick-back query does.
VX_API int VXgetProgressInfoSafe(pVXmodel model, int location, int query, void *result) {
  return VXgetProgressInfo(model, location, query, result);
}
