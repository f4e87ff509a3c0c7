// Parameter access by identifier at environment and model level: the generic
// getters and setters of the built-in parameters (value checks, normalised
// storage, side effects), the typed entry points that route an identifier to
// the built-in blocks, the stochastic block or the descriptor registry, the
// range queries, and the copy of a model's descriptor list.
#include <climits>
#include <cmath>

#include "bnb/bnb_pam.h"
#include "clib/base/env.h"
#include "clib/base/iis_pam.h"
#include "clib/base/model.h"
#include "clib/base/param_access.h"
#include "clib/base/relay.h"
#include "clib/base/param_blocks.h"
#include "clib/base/param_registry.h"
#include "clib/nlp/gop_pam.h"
#include "clib/nlp/nlp_pam.h"
#include "clib/simplex/ctrlc.h"
#include "clib/simplex/splex_pam.h"
#include "spex/sp_pam.h"
#include "varno/errors.h"

namespace {

enum Level { kModel, kEnv };

// Lower bound of the entropy lambda accepted by the NLopt route.
constexpr double kNloptMinLambda = 1e-6;

int clamp_int(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT_MAX;
  if (v <= -2147483648.0) return INT_MIN;
  return static_cast<int>(v);
}

bool is_time_limit(int id) {
  switch (id) {
    case VX_IPARAM_SOLVER_TIMLMT: case VX_DPARAM_SOLVER_TIMLMT:
    case VX_IPARAM_MIP_TIMLIM: case VX_IPARAM_MIP_AOPTTIMLIM:
    case VX_IPARAM_MIP_LSOLTIMLIM: case VX_IPARAM_MIP_CUTTIMLIM:
    case VX_DPARAM_MIP_TIMLIM: case VX_DPARAM_MIP_AOPTTIMLIM:
    case VX_DPARAM_MIP_LSOLTIMLIM: case VX_DPARAM_MIP_CUTTIMLIM:
    case VX_DPARAM_GOP_TIMLIM:
      return true;
    default:
      return false;
  }
}

// Branch-and-bound limits whose values in [-1, 0) are stored as -1.
bool is_bnb_minus_one_limit(int id) {
  switch (id) {
    case VX_DPARAM_MIP_ITRLIM: case VX_DPARAM_MIP_SWITCHFAC_SIM_IPM_ITER:
    case VX_DPARAM_MIP_FP_TIMLIM: case VX_DPARAM_MIP_SWITCHFAC_SIM_IPM_TIME:
    case VX_DPARAM_MIP_ITRLIM_SIM: case VX_DPARAM_MIP_ITRLIM_NLP:
    case VX_DPARAM_MIP_ITRLIM_IPM: case VX_DPARAM_MIP_PARA_INIT_NODE:
      return true;
    default:
      return false;
  }
}

// The parameter blocks of one level.
struct Holders {
  solver_pam_t *solver;
  splex_pam_t *splex;
  bnb_pam_t *bnb;
  nlp_pam_t *nlp;
  GOPPam *gop;
  IISPam *iis;
  common_pam_t *common;
  VXmodel *model;
};

Holders env_holders(pVXenv e) {
  return {e->solver_pam, e->splex_pam, e->bnb_pam, e->nlp_pam, e->gop_pam, e->iis_pam,
          e->common_pam, nullptr};
}

Holders model_holders(pVXmodel m) {
  return {m->solver_pam, m->splex_pam, m->bnb_pam, m->nlp_pam, m->gop_pam, m->iis_pam,
          nullptr, m};
}

bool builtin_holder(int holder) {
  return holder != VXI_HOLD_NONE && holder != VXI_HOLD_SP;
}

void *field_of(const vxi_param_meta_t *m, const Holders &h) {
  return vxi_param_field(m, h.solver, h.splex, h.bnb, h.nlp, h.gop, h.iis, h.common, h.model);
}

void store(const vxi_param_meta_t *m, void *field, double v) {
  if (m->ftype == VX_INT_PARAMETER_TYPE)
    *static_cast<int *>(field) = clamp_int(v);
  else
    *static_cast<double *>(field) = v;
}

double load(const vxi_param_meta_t *m, const void *field) {
  if (m->ftype == VX_INT_PARAMETER_TYPE) return *static_cast<const int *>(field);
  return *static_cast<const double *>(field);
}

// Checks and stores one built-in parameter. *ignored tells that the value was
// accepted without effect.
int generic_set(Level level, const Holders &h, int id, const void *value) {
  const vxi_param_meta_t *m = vxi_param_meta(id);
  if (m == nullptr || !builtin_holder(m->holder)) return VXERR_UNABLE_TO_SET_PARAM;
  const vxi_accept_t &rule = level == kModel ? m->acc_model : m->acc_env;
  if (rule.flags & VXI_AF_UNSUP) return VXERR_NOT_SUPPORTED;
  if (rule.flags & (VXI_AF_NONE | VXI_AF_RO)) return VXERR_UNABLE_TO_SET_PARAM;

  double v;
  if (m->width == VX_INT_PARAMETER_TYPE)
    v = *static_cast<const int *>(value);
  else
    v = *static_cast<const double *>(value);

  if (id == VX_IPARAM_OBJSENSE) {
    if (v != 1.0 && v != -1.0) return VXERR_BAD_OBJECTIVE_SENSE;
  } else {
    vxi_accept_t r = rule;
    if (id == VX_DPARAM_NLP_ENLAMBDA) r.lo = kNloptMinLambda;
    if (!vxi_accept(&r, v)) {
      if (r.flags & VXI_AF_IGN) return 0;  // accepted and ignored
      return VXERR_PARAMETER_OUT_OF_RANGE;
    }
  }

  void *field = field_of(m, h);
  if (field == nullptr) return VXERR_UNABLE_TO_SET_PARAM;

  // Normalisations of the stored value.
  if (is_time_limit(id) && v < 0) v = -1.0;
  if (is_bnb_minus_one_limit(id) && v < 0) v = -1.0;
  if (id == VX_IPARAM_SOLVER_PRE_ELIM_FILL && v < 0) v = 0;
  if (id == VX_IPARAM_NLP_MAXSUP && v == 2147483647.0) v = -1;

  switch (id) {
    case VX_IPARAM_SOLVER_USECUTOFFVAL:
    case VX_IPARAM_MIP_USECUTOFFOBJ:
      // Only 0 has an effect: it clears the use flag.
      if (v == 0) store(m, field, 0);
      return 0;
    case VX_DPARAM_SOLVER_CUTOFFVAL:
      store(m, field, v);
      h.splex->usecutoffval = 1;
      return 0;
    case VX_DPARAM_MIP_CUTOFFOBJ:
      store(m, field, v);
      h.bnb->mip_usecutoffobj = 1;
      return 0;
    case VX_IPARAM_OBJSENSE:
      if (h.model != nullptr && h.model->obj_sense != static_cast<int>(v)) {
        // Solver memory built for the old sense (work record, outside
        // solver's copy, presolved model) is discarded first.
        VXfreeSolverMemory(h.model);
      }
      store(m, field, v);
      return 0;
    case VX_IPARAM_ALLOW_CNTRLBREAK:
      store(m, field, v);
      if (v == 1) VXresetctrlc();
      return 0;
    default:
      store(m, field, v);
      return 0;
  }
}

int generic_get(Level level, const Holders &h, int id, void *value) {
  const vxi_param_meta_t *m = vxi_param_meta(id);
  if (m == nullptr || !builtin_holder(m->holder)) return VXERR_INFO_NOT_AVAILABLE;
  const vxi_accept_t &rule = level == kModel ? m->acc_model : m->acc_env;
  if (rule.flags & VXI_AF_UNSUP) return VXERR_NOT_SUPPORTED;
  if (rule.flags & VXI_AF_NONE) return VXERR_INFO_NOT_AVAILABLE;

  if (m->holder == VXI_HOLD_VERSION) {
    int c = 0;
    switch (id) {
      case VX_IPARAM_VER_MAJOR: c = VX_VERSION_MAJOR; break;
      case VX_IPARAM_VER_MINOR: c = VX_VERSION_MINOR; break;
      case VX_IPARAM_VER_BUILD: c = VX_VERSION_BUILD; break;
      case VX_IPARAM_VER_REVISION: c = VX_VERSION_REVISION; break;
      default: c = VX_VERSION_MAJOR * 100 + VX_VERSION_MINOR; break;
    }
    *static_cast<int *>(value) = c;
    return 0;
  }

  void *field = field_of(m, h);
  if (field == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  double v = load(m, field);

  if (m->width == VX_INT_PARAMETER_TYPE) {
    int out;
    switch (id) {
      case VX_IPARAM_SOLVER_TIMLMT: case VX_IPARAM_MIP_TIMLIM:
      case VX_IPARAM_MIP_AOPTTIMLIM: case VX_IPARAM_MIP_LSOLTIMLIM:
      case VX_IPARAM_MIP_CUTTIMLIM:
        out = v < 0 ? -1 : clamp_int(v);
        break;
      case VX_IPARAM_LP_ITRLMT: case VX_IPARAM_NLP_ITRLMT: case VX_IPARAM_GOP_BRANCH_LIMIT:
        out = (v < 0 || v >= 2147483648.0 || std::isnan(v)) ? INT_MAX : static_cast<int>(v);
        break;
      case VX_IPARAM_NLP_MAXSUP:
        out = v < 0 ? INT_MAX : clamp_int(v);
        break;
      case VX_IPARAM_NLP_MSW_PREPMODE:
        out = clamp_int(v);
        if (level == kModel && out == -1) out = vxi_msw_get_default_prepmode();
        break;
      default:
        out = clamp_int(v);
        break;
    }
    *static_cast<int *>(value) = out;
  } else {
    switch (id) {
      case VX_DPARAM_MIP_TIMLIM: case VX_DPARAM_MIP_AOPTTIMLIM:
      case VX_DPARAM_MIP_LSOLTIMLIM: case VX_DPARAM_MIP_CUTTIMLIM:
        if (v < 0) v = -1.0;
        break;
      default:
        break;
    }
    *static_cast<double *>(value) = v;
  }
  return 0;
}

}  // namespace

// ---------------------------------------------------------------- predicates

int int_par_ok(int id) {
  const vxi_param_meta_t *m = vxi_param_meta(id);
  return m != nullptr && builtin_holder(m->holder) && m->width == VX_INT_PARAMETER_TYPE;
}

int dou_par_ok(int id) {
  const vxi_param_meta_t *m = vxi_param_meta(id);
  return m != nullptr && builtin_holder(m->holder) && m->width == VX_DOUBLE_PARAMETER_TYPE;
}

int is_external_solve_par(int id) {
  switch (id) {
    case 1022: case 1023: case 1251: case 1252: case 1253: case 1254:
    case 1256: case 1257: case 1258: case 1259: case 1260: case 1261: case 1262:
    case 4029: case 4030: case 4031: case 4032: case 4034: case 4035: case 4037:
    case 4040: case 4041:
      return 1;
    default:
      return 0;
  }
}

int string_par_ok(int) { return 0; }

// ---------------------------------------------------------------- generic

int VXsetModelParameter(pVXmodel model, int id, void *value) {
  if (model == nullptr || value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int rc = generic_set(kModel, model_holders(model), id, value);
  if (rc != 0) return rc;
  // The simplex work record's copies of the time limit, cutoff, tolerances
  // and iteration limit are refreshed by the simplex driver once it exists.
  if (model->prep_model != nullptr && model->prep_model != model)
    VXsetModelParameter(model->prep_model, id, value);
  return 0;
}

int VXgetModelParameter(pVXmodel model, int id, void *value) {
  if (model == nullptr || value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return generic_get(kModel, model_holders(model), id, value);
}

int VXsetEnvParameter(pVXenv env, int id, void *value) {
  if (env == nullptr || value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return generic_set(kEnv, env_holders(env), id, value);
}

int VXgetEnvParameter(pVXenv env, int id, void *value) {
  if (env == nullptr || value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return generic_get(kEnv, env_holders(env), id, value);
}

// ---------------------------------------------------------------- typed

// An installed outside solver (model->xsolver_task) receives the parameters
// of is_external_solve_par through the relay table before they are stored;
// its answer is not looked at.
static void forward_int_to_relay(pVXmodel model, int id, int value) {
  if (model->xsolver_task == nullptr || model->env == nullptr || !is_external_solve_par(id)) return;
  xsolver_relay_t *r = model->env->relay;
  if (r != nullptr && r->set_ipar != nullptr) r->set_ipar(model, model->xsolver_task, id, value);
}

static void forward_dou_to_relay(pVXmodel model, int id, double value) {
  if (model->xsolver_task == nullptr || model->env == nullptr || !is_external_solve_par(id)) return;
  xsolver_relay_t *r = model->env->relay;
  if (r != nullptr && r->set_dpar != nullptr) r->set_dpar(model, model->xsolver_task, id, value);
}

int VXsetModelIntParameter(pVXmodel model, int id, int value) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  forward_int_to_relay(model, id, value);
  if (int_par_ok(id)) return VXsetModelParameter(model, id, &value);
  if (int_sp_par_ok(id)) return VXsetModelStocParameter(model, id, &value);
  return VXI_SetIntPar(model->AllPamItems, model->n_pam_items, id, value);
}

int VXsetModelDouParameter(pVXmodel model, int id, double value) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  forward_dou_to_relay(model, id, value);
  if (dou_par_ok(id)) return VXsetModelParameter(model, id, &value);
  if (dou_sp_par_ok(id)) return VXsetModelStocParameter(model, id, &value);
  return VXI_SetDouPar(model->AllPamItems, model->n_pam_items, id, value);
}

int VXgetModelIntParameter(pVXmodel model, int id, int *value) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (int_par_ok(id)) return VXgetModelParameter(model, id, value);
  if (int_sp_par_ok(id)) return VXgetModelStocParameter(model, id, value);
  return VXI_GetIntPar(model->AllPamItems, model->n_pam_items, id, value);
}

int VXgetModelDouParameter(pVXmodel model, int id, double *value) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (dou_par_ok(id)) return VXgetModelParameter(model, id, value);
  if (dou_sp_par_ok(id)) return VXgetModelStocParameter(model, id, value);
  return VXI_GetDouPar(model->AllPamItems, model->n_pam_items, id, value);
}

int VXsetEnvIntParameter(pVXenv env, int id, int value) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (int_par_ok(id)) return VXsetEnvParameter(env, id, &value);
  if (int_sp_par_ok(id)) return VXsetEnvStocParameter(env, id, &value);
  return VXI_SetIntPar(env->AllPamItems, env->num_pam_items, id, value);
}

int VXsetEnvDouParameter(pVXenv env, int id, double value) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (dou_par_ok(id)) return VXsetEnvParameter(env, id, &value);
  if (dou_sp_par_ok(id)) return VXsetEnvStocParameter(env, id, &value);
  return VXI_SetDouPar(env->AllPamItems, env->num_pam_items, id, value);
}

int VXgetEnvIntParameter(pVXenv env, int id, int *value) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (int_par_ok(id)) return VXgetEnvParameter(env, id, value);
  if (int_sp_par_ok(id)) return VXgetEnvStocParameter(env, id, value);
  return VXI_GetIntPar(env->AllPamItems, env->num_pam_items, id, value);
}

int VXgetEnvDouParameter(pVXenv env, int id, double *value) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (dou_par_ok(id)) return VXgetEnvParameter(env, id, value);
  if (dou_sp_par_ok(id)) return VXgetEnvStocParameter(env, id, value);
  return VXI_GetDouPar(env->AllPamItems, env->num_pam_items, id, value);
}

// ---------------------------------------------------------------- ranges

namespace {
// Built-in integer ranges that differ from the catalogue's.
bool int_range_override(int id, int *lo, int *hi) {
  switch (id) {
    case VX_IPARAM_TUNER_PRINT_LEVEL: *lo = 0; *hi = INT_MAX; return true;
    case VX_IPARAM_XSOLVER_LOG_LEVEL: *lo = -1; *hi = INT_MAX; return true;
    case VX_IPARAM_NLP_SOLVER: *lo = 4; *hi = 13; return true;
    case VX_IPARAM_NLP_LINEARZ: *lo = -1; *hi = 263; return true;
    case VX_IPARAM_NLP_CONVEXRELAX: *lo = INT_MIN; *hi = INT_MAX; return true;
    case VX_IPARAM_SPLEX_USE_EXTERNAL: *lo = -1; *hi = INT_MAX; return true;
    case VX_IPARAM_MIP_XSOLVER: *lo = -1; *hi = INT_MAX; return true;
    case VX_IPARAM_LP_OPRFREE: *lo = 0; *hi = 255; return true;
    case VX_IPARAM_LP_UMODE: *lo = 0; *hi = 255; return true;
    case VX_IPARAM_LP_PCOLAL_FACTOR: *lo = 0; *hi = 99; return true;
    case VX_IPARAM_LP_SPRINT_MAXPASS: *lo = 1; *hi = INT_MAX; return true;
    case VX_IPARAM_LU_MODE: *lo = 0; *hi = INT_MAX; return true;
    case VX_IPARAM_SOLVER_TIMLMT: case VX_IPARAM_IIS_ITER_LIMIT: case VX_IPARAM_NLP_ITRLMT:
      *lo = -1; *hi = INT_MAX; return true;
    default: return false;
  }
}

// Built-in double ranges that differ from the catalogue's.
void dou_range_override(int id, double *lo, double *hi) {
  constexpr double kBelowOne = 0.9999999999999998;
  switch (id) {
    case VX_DPARAM_NLP_FEASTOL: case VX_DPARAM_NLP_REDGTOL: case VX_DPARAM_MIP_RELOPTTOL:
      *hi = 0.999999999; break;
    case VX_DPARAM_IPM_TOL_PATH: *hi = 0.499999999999999; break;
    case VX_DPARAM_MIP_INTTOL: *hi = 0.49999999999999; break;
    case VX_DPARAM_MIP_RELINTTOL: *hi = 0.4999999999; break;
    case VX_DPARAM_LU_EPS_DIAG: case VX_DPARAM_LU_EPS_NONZ: case VX_DPARAM_LU_EPS_PIVABS:
    case VX_DPARAM_LU_EPS_PIVREL: case VX_DPARAM_LU_INI_RCOND: case VX_DPARAM_LU_SPVTOL_UPDATE:
    case VX_DPARAM_LU_SPVTOL_FTRAN: case VX_DPARAM_LU_SPVTOL_BTRAN: case VX_DPARAM_SAMP_CDSINC:
      *hi = kBelowOne; break;
    case VX_DPARAM_NLP_ENLAMBDA: *lo = kNloptMinLambda; break;
    case VX_DPARAM_GOP_ABSOPTTOL: *lo = 0; *hi = 1e30; break;
    default: break;
  }
}

bool in_builtin_range_table(const vxi_param_meta_t *m) {
  return m != nullptr && builtin_holder(m->holder) && m->holder != VXI_HOLD_VERSION;
}
}  // namespace

int VXgetIntParameterRange(pVXmodel model, int id, int *min, int *max) {
  if (min != nullptr) *min = 0;
  if (max != nullptr) *max = 0;
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const vxi_param_meta_t *m = vxi_param_meta(id);
  if (!int_par_ok(id) || !in_builtin_range_table(m))
    return VXI_GetIntParRange(model->AllPamItems, model->n_pam_items, id, min, max);
  int lo = clamp_int(m->min), hi = clamp_int(m->max);
  int_range_override(id, &lo, &hi);
  if (min != nullptr) *min = lo;
  if (max != nullptr) *max = hi;
  return 0;
}

int VXgetDouParameterRange(pVXmodel model, int id, double *min, double *max) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const vxi_param_meta_t *m = vxi_param_meta(id);
  if (!dou_par_ok(id) || !in_builtin_range_table(m))
    return VXI_GetDouParRange(model->AllPamItems, model->n_pam_items, id, min, max);
  double lo = m->min, hi = m->max;
  dou_range_override(id, &lo, &hi);
  if (min != nullptr) *min = lo;
  if (max != nullptr) *max = hi;
  return 0;
}

// ---------------------------------------------------------------- copies

int VXcopyAllPam(pVXmodel src, pVXmodel dst) {
  if (src == nullptr || dst == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int rc = gss_copy_items(src->AllPamItems, &dst->AllPamItems);
  if (rc != 0) return rc;
  dst->n_pam_items = gss_count_items(dst->AllPamItems);
  if (dst->n_pam_items > 0) return VXI_SetParModelRef(dst);
  return 0;
}
