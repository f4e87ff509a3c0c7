// Relay table of an outside LP solver: installation, removal and the LP
// route through the table.
#include "clib/base/relay.h"

#include <cstdlib>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/splex_pam.h"

xsolver_relay_t *vxi_relay_of(pVXmodel model) {
  if (model == nullptr || model->env == nullptr || model->env->relay == nullptr) return nullptr;
  if (model->splex_pam == nullptr) return nullptr;
  xsolver_relay_t *r = model->env->relay;
  const int use = model->splex_pam->useexternal;
  if (use == 0 || use != r->vendor) return nullptr;
  return r;
}

void vxi_relay_drop_task(pVXmodel model) {
  if (model == nullptr || model->xsolver_task == nullptr) return;
  xsolver_relay_t *r = model->env != nullptr ? model->env->relay : nullptr;
  if (r != nullptr && r->del != nullptr) r->del(&model->xsolver_task);
  model->xsolver_task = nullptr;
}

VX_API int VXinstalExternalSolver(
    pVXenv env, int vendor, void *connection, VX_RELAY_ENVDELETE fEnvDelete,
    VX_RELAY_CREATE fCreate, VX_RELAY_DELETE fDelete, VX_RELAY_LOADLP fLoadLP,
    VX_RELAY_MODBOUND fModLower, VX_RELAY_MODBOUND fModUpper, VX_RELAY_MODBOUND fModRHS,
    VX_RELAY_MODAJ fModAj, VX_RELAY_DELAJ fDelAj, VX_RELAY_MODBOUND fModObj,
    VX_RELAY_MODOBJCONST fModObjConst, VX_RELAY_MODCONTYPE fModConType, VX_RELAY_ADDCONS fAddCons,
    VX_RELAY_ADDVARS fAddVars, VX_RELAY_DELITEMS fDelCons, VX_RELAY_DELITEMS fDelVars,
    VX_RELAY_LOADBASIS fLoadBasis, VX_RELAY_SETIPAR fSetIntPar, VX_RELAY_SETDPAR fSetDouPar,
    VX_RELAY_OPTIMIZE fOptimize, VX_RELAY_GETINFO fGetInfo, VX_RELAY_GETSOL fGetSolution,
    VX_RELAY_TRAN fBTRAN, VX_RELAY_DENSETRAN fDenseBTRAN, VX_RELAY_TRAN fFTRAN,
    VX_RELAY_DENSETRAN fDenseFTRAN, VX_RELAY_GENERIC fSetProbAllocSizes,
    VX_RELAY_GENERIC fAddEmptySpaces, VX_RELAY_EXITFUNC fSetExitFunc, VX_RELAY_SETCB fSetCallback,
    VX_RELAY_SETLOG fSetLogFunc, VX_RELAY_SOLVEMIP fSolveMIP, VX_RELAY_LOADVARTYPE fLoadVarType) {
  if (env == nullptr || connection == nullptr || fCreate == nullptr || fDelete == nullptr ||
      fLoadLP == nullptr || fLoadBasis == nullptr || fSetIntPar == nullptr ||
      fSetDouPar == nullptr || fOptimize == nullptr || fGetSolution == nullptr ||
      fGetInfo == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  VXdeleteExternalSolver(env);
  // calloc: the environment's own release path frees the table with free().
  auto *r = static_cast<xsolver_relay_t *>(std::calloc(1, sizeof(xsolver_relay_t)));
  if (r == nullptr) return VXERR_OUT_OF_MEMORY;
  r->env_delete = fEnvDelete;
  r->create = fCreate;
  r->del = fDelete;
  r->load_lp = fLoadLP;
  r->mod_lower = fModLower;
  r->mod_upper = fModUpper;
  r->mod_rhs = fModRHS;
  r->mod_aj = fModAj;
  r->del_aj = fDelAj;
  r->mod_obj = fModObj;
  r->mod_objconst = fModObjConst;
  r->mod_contype = fModConType;
  r->add_cons = fAddCons;
  r->add_vars = fAddVars;
  r->del_cons = fDelCons;
  r->del_vars = fDelVars;
  r->load_basis = fLoadBasis;
  r->set_ipar = fSetIntPar;
  r->set_dpar = fSetDouPar;
  r->optimize = fOptimize;
  r->get_info = fGetInfo;
  r->get_solution = fGetSolution;
  r->btran = fBTRAN;
  r->dense_btran = fDenseBTRAN;
  r->ftran = fFTRAN;
  r->dense_ftran = fDenseFTRAN;
  r->set_alloc_sizes = fSetProbAllocSizes;
  r->add_empty_spaces = fAddEmptySpaces;
  r->set_exit_func = fSetExitFunc;
  r->set_callback = fSetCallback;
  r->set_log_func = fSetLogFunc;
  r->solve_mip = fSolveMIP;
  r->load_vartype = fLoadVarType;
  r->vendor = vendor;
  r->connection = connection;
  env->relay = r;
  vxi_relay_pass_exit_func(env);
  return 0;
}

void vxi_relay_pass_exit_func(pVXenv env) {
  if (env == nullptr || env->relay == nullptr) return;
  xsolver_relay_t *r = env->relay;
  if (r->set_exit_func != nullptr && env->exit_func != nullptr)
    r->set_exit_func(env, r->connection, env->exit_func, env->exit_data);
}

VX_API int VXdeleteExternalSolver(pVXenv env) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  xsolver_relay_t *r = env->relay;
  if (r == nullptr) return 0;
  for (vx_list_node_t *p = env->model_list; p != nullptr; p = p->next) {
    auto *model = static_cast<pVXmodel>(p->item);
    if (model == nullptr || model->xsolver_task == nullptr) continue;
    r->del(&model->xsolver_task);
    model->xsolver_task = nullptr;
    VXsetModelIntParameter(model, VX_IPARAM_SPLEX_USE_EXTERNAL, 0);
  }
  if (r->env_delete != nullptr) r->env_delete(&r->connection);
  std::free(r);
  env->relay = nullptr;
  return 0;
}

void vxi_relay_env_release(pVXenv env) {
  if (env == nullptr || env->relay == nullptr) return;
  xsolver_relay_t *r = env->relay;
  if (r->env_delete != nullptr) r->env_delete(&r->connection);
  std::free(r);
  env->relay = nullptr;
}
