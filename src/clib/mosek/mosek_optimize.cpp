// Barrier and conic solve through the MOSEK library.
#include "clib/base/model.h"
#include "clib/mosek/mosek_conn.h"

namespace {
// The environment has no MOSEK environment (the library is not loaded).
constexpr int kNoMosekEnv = 2028;
}  // namespace

int MOSEKoptimize(VXmodel *model, int, int) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  conn_msk_t *conn = model->env != nullptr ? model->env->conn_mosek : nullptr;
  if (conn == nullptr || conn->msk_env == nullptr) {
    model->last_error = kNoMosekEnv;
    return kNoMosekEnv;
  }
  // Driving a MOSEK task is not available in this build.
  model->last_error = kNoMosekEnv;
  return kNoMosekEnv;
}
