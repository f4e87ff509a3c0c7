// Parameter descriptor registry: list copies, lookups, typed reads and
// writes with the class rule and range admission, binding of lists to the
// parameter blocks, and the parameter set-up of environments and models.
#include "clib/base/param_registry.h"

#include <strings.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "bnb/bnb_pam.h"
#include "clib/base/env.h"
#include "clib/base/iis_pam.h"
#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/nlp/gop_pam.h"
#include "clib/nlp/nlp_pam.h"
#include "clib/simplex/splex_pam.h"
#include "sampling/xsp_sort.h"
#include "spex/sp_pam.h"
#include "varno/errors.h"

namespace {

// Class rule: a list marked for one level admits only descriptors of that
// level; an unmarked list admits every descriptor.
bool class_admits(const par_list_t *list, const par_list_t *item) {
  int mark = list[0].xxx_pos;
  if ((mark & VX_PARCLASS_ENV) && !(item->xxx_class & VX_PARCLASS_ENV)) return false;
  if ((mark & VX_PARCLASS_MOD) && !(item->xxx_class & VX_PARCLASS_MOD)) return false;
  return true;
}

double read_field(const par_list_t *item) {
  if (item->xxx_ltype == VX_INT_PARAMETER_TYPE) return *static_cast<const int *>(item->xxx_local);
  return *static_cast<const double *>(item->xxx_local);
}

// Converts a double to int without undefined behaviour outside the int range.
int to_int(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT_MAX;
  if (v <= -2147483648.0) return INT_MIN;
  return static_cast<int>(v);
}

void write_field(par_list_t *item, double v) {
  if (item->xxx_ltype == VX_INT_PARAMETER_TYPE)
    *static_cast<int *>(item->xxx_local) = to_int(v);
  else
    *static_cast<double *>(item->xxx_local) = v;
}

int alloc_list(par_list_t **dst, int n) {
  std::size_t bytes = sizeof(par_list_t) * (static_cast<std::size_t>(n) + 1);
  if (*dst == nullptr) {
    *dst = static_cast<par_list_t *>(std::calloc(static_cast<std::size_t>(n) + 1, sizeof(par_list_t)));
    return *dst == nullptr ? VXERR_OUT_OF_MEMORY : 0;
  }
  int old = gss_count_items(*dst);
  auto *p = static_cast<par_list_t *>(std::realloc(*dst, bytes));
  if (p == nullptr) return VXERR_OUT_OF_MEMORY;
  // Slots beyond the old list (and its terminator) start unbound.
  for (int i = old + 1; i <= n; i++) std::memset(&p[i], 0, sizeof(par_list_t));
  *dst = p;
  return 0;
}

void copy_item(par_list_t *dst, const par_list_t *src) {
  void *local = dst->xxx_local;
  int ltype = dst->xxx_ltype;
  *dst = *src;
  dst->xxx_local = local;
  dst->xxx_ltype = ltype;
}

int set_code(int *code, int value) {
  if (code != nullptr) *code = value;
  return value;
}

}  // namespace

// ---------------------------------------------------------------- lists

int gss_count_items(const par_list_t *list) {
  if (list == nullptr) return 0;
  int n = 0;
  while (list[n].xxx_szid != nullptr) n++;
  return n;
}

int gss_copy_items(const par_list_t *src, par_list_t **dst) {
  if (dst == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int n = gss_count_items(src);
  int rc = alloc_list(dst, n);
  if (rc != 0) return rc;
  for (int i = 0; i < n; i++) copy_item(&(*dst)[i], &src[i]);
  std::memset(&(*dst)[n], 0, sizeof(par_list_t));
  return 0;
}

int gss_copy_items_mask(const par_list_t *src, par_list_t **dst, int mask, int *count) {
  if (dst == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int n = gss_count_items(src), k = 0;
  for (int i = 0; i < n; i++)
    if (src[i].xxx_class & mask) k++;
  if (k == 0) {
    if (count != nullptr) *count = 0;
    return 0;
  }
  int rc = alloc_list(dst, k);
  if (rc != 0) return rc;
  int j = 0;
  for (int i = 0; i < n; i++)
    if (src[i].xxx_class & mask) copy_item(&(*dst)[j++], &src[i]);
  std::memset(&(*dst)[k], 0, sizeof(par_list_t));
  if (count != nullptr) *count = k;
  return 0;
}

void gss_free_items(par_list_t **list) {
  if (list == nullptr) return;
  if (*list != nullptr) {
    for (par_list_t *p = *list; p->xxx_szid != nullptr; p++) {
      p->xxx_szid = nullptr;
      p->xxx_name = nullptr;
      p->xxx_help = nullptr;
    }
    std::free(*list);
  }
  *list = nullptr;
}

void gss_sort_items_by_szid(par_list_t *list, int n) {
  if (list == nullptr || n <= 0) return;
  std::qsort(list, static_cast<std::size_t>(n), sizeof(par_list_t), [](const void *a, const void *b) {
    return gss_fn_comp_szid(static_cast<const par_list_t *>(a)->xxx_szid,
                            static_cast<const par_list_t *>(b)->xxx_szid);
  });
  for (int i = 0; list[i].xxx_szid != nullptr; i++) list[i].xxx_pos = i;
}

// ---------------------------------------------------------------- comparators

int gss_fn_comp_szid(const char *a, const char *b) {
  if (a == nullptr || b == nullptr) return (a == nullptr) - (b == nullptr);
  return strcasecmp(a, b);
}

int gss_fn_comp_szid_index(int a, int b, void *list) {
  const par_list_t *l = static_cast<const par_list_t *>(list);
  return gss_fn_comp_szid(l[a].xxx_szid, l[b].xxx_szid);
}

int parlist_cmp(const void *a, const void *b) {
  int x = static_cast<const par_list_t *>(a)->xxx_id;
  int y = static_cast<const par_list_t *>(b)->xxx_id;
  return (x > y) - (x < y);
}

// ---------------------------------------------------------------- lookups

par_list_t *gss_getitem_by_id(par_list_t *list, int n, int id, int *code) {
  if (list == nullptr) {
    set_code(code, VXERR_ILLEGAL_NULL_POINTER);
    return nullptr;
  }
  if (n > 0) {
    int lo = 0, hi = n - 1;
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      if (list[mid].xxx_id == id && list[mid].xxx_szid != nullptr) {
        set_code(code, 0);
        return &list[mid];
      }
      if (list[mid].xxx_id < id)
        lo = mid + 1;
      else
        hi = mid - 1;
    }
  } else {
    for (par_list_t *p = list; p->xxx_szid != nullptr; p++)
      if (p->xxx_id == id) {
        set_code(code, 0);
        return p;
      }
  }
  set_code(code, VXERR_INVALID_PARAMID);
  return nullptr;
}

par_list_t *gss_bsearch(par_list_t *list, int n, const int *index, const char *szid) {
  if (list == nullptr || index == nullptr || szid == nullptr) return nullptr;
  int lo = 0, hi = n - 1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    par_list_t *p = &list[index[mid]];
    int c = gss_fn_comp_szid(szid, p->xxx_szid);
    if (c == 0) return p;
    if (c > 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return nullptr;
}

par_list_t *gss_getitem_by_szid(par_list_t *list, int n, const int *index, const char *szid,
                                int *code) {
  if (list == nullptr || szid == nullptr) {
    set_code(code, VXERR_ILLEGAL_NULL_POINTER);
    return nullptr;
  }
  par_list_t *found = nullptr;
  if (index != nullptr) {
    found = gss_bsearch(list, n, index, szid);
  } else {
    for (par_list_t *p = list; p->xxx_szid != nullptr; p++)
      if (gss_fn_comp_szid(p->xxx_szid, szid) == 0) {
        found = p;
        break;
      }
  }
  set_code(code, found != nullptr ? 0 : VXERR_INVALID_PARAMID);
  return found;
}

par_list_t *gss_getitem_by_name(par_list_t *list, int, const char *name, int *code) {
  if (list == nullptr || name == nullptr) {
    set_code(code, VXERR_ILLEGAL_NULL_POINTER);
    return nullptr;
  }
  for (par_list_t *p = list; p->xxx_szid != nullptr; p++)
    if (p->xxx_name != nullptr && strcasecmp(p->xxx_name, name) == 0) {
      set_code(code, 0);
      return p;
    }
  set_code(code, VXERR_INVALID_PARAMID);
  return nullptr;
}

par_list_t *gss_getitem_by_pos(par_list_t *list, int n, int pos, int *code) {
  if (list == nullptr) {
    set_code(code, VXERR_ILLEGAL_NULL_POINTER);
    return nullptr;
  }
  if (pos < 0 || pos >= n) {
    set_code(code, VXERR_INVALID_PARAMID);
    return nullptr;
  }
  set_code(code, 0);
  return &list[pos];
}

// ---------------------------------------------------------------- queries

const char *VXI_GetSzIdPar(par_list_t *list, int n, int id) {
  par_list_t *p = gss_getitem_by_id(list, n, id, nullptr);
  return p != nullptr ? p->xxx_szid : nullptr;
}

const char *VXI_GetNamePar(par_list_t *list, int n, int id) {
  par_list_t *p = gss_getitem_by_id(list, n, id, nullptr);
  return p != nullptr ? p->xxx_name : nullptr;
}

const char *VXI_GetHelpPar(par_list_t *list, int n, int id) {
  par_list_t *p = gss_getitem_by_id(list, n, id, nullptr);
  return p != nullptr ? p->xxx_help : nullptr;
}

int VXI_GetIdPar(par_list_t *list, int n, const int *index, const char *szid) {
  if (list == nullptr) return -99;
  par_list_t *p = gss_getitem_by_szid(list, n, index, szid, nullptr);
  return p != nullptr ? p->xxx_id : -99;
}

namespace {
// Common part of the typed getters: the admitted descriptor or a code.
par_list_t *admitted(par_list_t *list, int n, int id, int *code) {
  if (list == nullptr) {
    *code = VXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  par_list_t *p = gss_getitem_by_id(list, n, id, nullptr);
  if (p == nullptr || p->xxx_szid == nullptr || !class_admits(list, p)) {
    *code = VXERR_INFO_NOT_AVAILABLE;
    return nullptr;
  }
  *code = 0;
  return p;
}

int get_value(par_list_t *list, int n, int id, double *out, bool dfl_when_unbound) {
  int code;
  par_list_t *p = admitted(list, n, id, &code);
  if (p == nullptr) return code;
  if (p->xxx_local != nullptr)
    *out = read_field(p);
  else
    *out = dfl_when_unbound ? p->xxx_dfl : p->xxx_val;
  return 0;
}

int set_value(par_list_t *list, int n, int id, double v, int type) {
  if (list == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int code;
  par_list_t *p = gss_getitem_by_id(list, n, id, &code);
  if (p == nullptr || p->xxx_szid == nullptr) return code != 0 ? code : VXERR_INVALID_PARAMID;
  if (!class_admits(list, p) || p->xxx_type != type) return VXERR_UNABLE_TO_SET_PARAM;
  if (std::isnan(v)) return VXERR_PARAMETER_OUT_OF_RANGE;
  if (!(p->xxx_min <= v && v <= p->xxx_max) && v != p->xxx_dfl)
    return VXERR_PARAMETER_OUT_OF_RANGE;
  p->xxx_val = v;
  if (p->xxx_local != nullptr) write_field(p, v);
  return 0;
}
}  // namespace

int VXI_GetIntPar(par_list_t *list, int n, int id, int *value) {
  if (value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  double v;
  int rc = get_value(list, n, id, &v, false);
  if (rc == 0) *value = to_int(v);
  return rc;
}

int VXI_GetDouPar(par_list_t *list, int n, int id, double *value) {
  if (value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return get_value(list, n, id, value, false);
}

int VXI_GetIntParDlf(par_list_t *list, int n, int id, int *value) {
  if (value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  double v;
  int rc = get_value(list, n, id, &v, true);
  if (rc == 0) *value = to_int(v);
  return rc;
}

int VXI_GetDouParDfl(par_list_t *list, int n, int id, double *value) {
  if (value == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return get_value(list, n, id, value, true);
}

int VXI_GetIntParRange(par_list_t *list, int n, int id, int *min, int *max) {
  int code;
  par_list_t *p = admitted(list, n, id, &code);
  if (p == nullptr) return code;
  if (min != nullptr) *min = to_int(p->xxx_min);
  if (max != nullptr) *max = to_int(p->xxx_max);
  return 0;
}

int VXI_GetDouParRange(par_list_t *list, int n, int id, double *min, double *max) {
  int code;
  par_list_t *p = admitted(list, n, id, &code);
  if (p == nullptr) return code;
  if (min != nullptr) *min = p->xxx_min;
  if (max != nullptr) *max = p->xxx_max;
  return 0;
}

int VXI_SetIntPar(par_list_t *list, int n, int id, int value) {
  return set_value(list, n, id, static_cast<double>(value), VX_INT_PARAMETER_TYPE);
}

int VXI_SetDouPar(par_list_t *list, int n, int id, double value) {
  return set_value(list, n, id, value, VX_DOUBLE_PARAMETER_TYPE);
}

int VXI_SetLocalPtrTyped(par_list_t *list, int n, int id, void *field, int ftype) {
  if (list == nullptr || field == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int code;
  par_list_t *p = gss_getitem_by_id(list, n, id, &code);
  if (p == nullptr) return code;
  p->xxx_local = field;
  p->xxx_ltype = ftype == VX_INT_PARAMETER_TYPE ? VX_INT_PARAMETER_TYPE : VX_DOUBLE_PARAMETER_TYPE;
  double v = read_field(p);
  p->xxx_val = p->xxx_type == VX_INT_PARAMETER_TYPE ? to_int(v) : v;
  return 0;
}

int VXI_SetLocalPtr(par_list_t *list, int n, int id, void *field) {
  if (list == nullptr || field == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int code;
  par_list_t *p = gss_getitem_by_id(list, n, id, &code);
  if (p == nullptr) return code;
  return VXI_SetLocalPtrTyped(list, n, id, field, p->xxx_type);
}

// ---------------------------------------------------------------- binding

int VXI_SetParEnvRef(pVXenv env) {
  if (env == nullptr || env->AllPamItems == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int count = 0;
  const vxi_param_meta_t *rows = vxi_param_meta_all(&count);
  for (int i = 0; i < count; i++) {
    const vxi_param_meta_t *m = &rows[i];
    if (!m->bound || m->holder == VXI_HOLD_MODEL) continue;
    void *f = vxi_param_field(m, env->solver_pam, env->splex_pam, env->bnb_pam, env->nlp_pam,
                              env->gop_pam, env->iis_pam, env->common_pam, nullptr);
    if (f == nullptr) continue;
    int rc = VXI_SetLocalPtrTyped(env->AllPamItems, env->num_pam_items, m->id, f, m->ftype);
    if (rc != 0) return rc;
  }
  return 0;
}

int VXI_SetParModelRef(pVXmodel model) {
  if (model == nullptr || model->AllPamItems == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int count = 0;
  const vxi_param_meta_t *rows = vxi_param_meta_all(&count);
  for (int i = 0; i < count; i++) {
    const vxi_param_meta_t *m = &rows[i];
    if (!m->bound || m->holder == VXI_HOLD_COMMON) continue;
    void *f = vxi_param_field(m, model->solver_pam, model->splex_pam, model->bnb_pam,
                              model->nlp_pam, model->gop_pam, model->iis_pam, nullptr, model);
    if (f == nullptr) continue;
    int rc = VXI_SetLocalPtrTyped(model->AllPamItems, model->n_pam_items, m->id, f, m->ftype);
    if (rc != 0) return rc;
  }
  return 0;
}

// ---------------------------------------------------------------- set-up

void VXI_parlist_prepare(void) {
  static std::once_flag once;
  std::call_once(once, [] {
    std::qsort(parlist, static_cast<std::size_t>(VXI_parlist_count()), sizeof(par_list_t),
               parlist_cmp);
    parlist[0].xxx_pos = VX_PARCLASS_ENV;
  });
}

int VXI_createEnvPamBlocks(pVXenv env) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int rc = VXloadSolverPam(&env->solver_pam);
  if (rc == 0) rc = VXloadSplexPam(nullptr, &env->splex_pam);
  if (rc == 0) rc = VXinitBandBPam(&env->bnb_pam);
  if (rc == 0) rc = VXloadNLPPam(nullptr, &env->nlp_pam);
  if (rc == 0) rc = VXinitGOPPam(&env->gop_pam);
  if (rc == 0) rc = VXinitIISPam(&env->iis_pam);
  if (rc == 0) rc = VXinitCommonPam(&env->common_pam);
  if (rc == 0) rc = VXinitSPPam(&env->sp_pam);
  return rc;
}

int VXI_setupEnvParList(pVXenv env) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int count = 0, width = 0;
  while (parlist[count].xxx_id != 0) {
    int len = static_cast<int>(std::strlen(parlist[count].xxx_szid));
    width += len > 12 ? len : 12;
    count++;
  }
  env->pam_count = count;
  env->pam_count_check = count;
  env->pam_name_width = width;
  VXI_parlist_prepare();
  int rc = gss_copy_items(parlist, &env->AllPamItems);
  if (rc != 0) return rc;
  env->num_pam_items = gss_count_items(env->AllPamItems);
  if (env->AllPamItems[0].xxx_pos != VX_PARCLASS_ENV) {
    std::printf("Assertion failed: %s\n", "env->AllPamItems->xxx_pos == VX_PARCLASS_ENV");
    return VXERR_INTERNAL_ERROR;
  }
  rc = VXI_SetParEnvRef(env);
  if (rc != 0) return rc;
  std::free(env->pam_szid_index);
  env->pam_szid_index =
      static_cast<int *>(std::malloc(sizeof(int) * static_cast<std::size_t>(env->num_pam_items + 1)));
  if (env->pam_szid_index == nullptr) return VXERR_OUT_OF_MEMORY;
  XSP_nqindex(env->pam_szid_index, env->num_pam_items, gss_fn_comp_szid_index, env->AllPamItems);
  if (env->pam_count != env->pam_count_check || env->pam_count != env->num_pam_items) {
    std::printf("Assertion failed. File: %s, Line: %d\n", "clib/base/env", __LINE__);
    return VXERR_INTERNAL_ERROR;
  }
  return 0;
}

void VXI_freeEnvParams(pVXenv env) {
  if (env == nullptr) return;
  VXfreeSplexPam(&env->splex_pam);
  VXfreeBandBPam(&env->bnb_pam);
  VXfreeNLPPam(&env->nlp_pam);
  VXfreeGOPPam(&env->gop_pam);
  VXfreeIISPam(&env->iis_pam);
  VXfreeSolverPam(&env->solver_pam);
  VXfreeCommonPam(&env->common_pam);
  VXfreeSPPam(&env->sp_pam);
  gss_free_items(&env->AllPamItems);
  env->num_pam_items = 0;
  std::free(env->pam_szid_index);
  env->pam_szid_index = nullptr;
}

void VXI_setModelOnlyDefaults(pVXmodel model) {
  if (model == nullptr) return;
  model->obj_sense = 1;
  model->objprintmul = 1.0;
  model->sol_report_style = 0;
  model->instruct_loadtype = 0;
  model->string_lenlmt = 20;
  model->use_namedata = 1;
}

int VXI_createModelParams(pVXmodel model) {
  if (model == nullptr || model->env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  pVXenv env = model->env;
  VXI_setModelOnlyDefaults(model);
  int rc = 0;
  if (rc == 0 && env->solver_pam) rc = VXcopySolverPam(env->solver_pam, &model->solver_pam);
  if (rc == 0 && env->splex_pam) rc = VXcopySplexPam(env->splex_pam, &model->splex_pam);
  if (rc == 0 && env->bnb_pam) rc = VXcopyBandBPam(env->bnb_pam, &model->bnb_pam);
  if (rc == 0 && env->nlp_pam) rc = VXcopyNLPPam(env->nlp_pam, &model->nlp_pam);
  if (rc == 0 && env->gop_pam) rc = VXcopyGOPPam(env->gop_pam, &model->gop_pam);
  if (rc == 0 && env->iis_pam) rc = VXcopyIISPam(env->iis_pam, &model->iis_pam);
  if (rc == 0 && env->sp_pam) rc = VXcopySPPam(env->sp_pam, &model->sp_pam);
  if (rc == 0 && env->AllPamItems != nullptr) {
    rc = gss_copy_items(env->AllPamItems, &model->AllPamItems);
    if (rc == 0) {
      model->AllPamItems[0].xxx_pos = VX_PARCLASS_MOD;
      model->n_pam_items = gss_count_items(model->AllPamItems);
      rc = VXI_SetParModelRef(model);
    }
  }
  if (rc != 0) VXI_freeModelParams(model);
  return rc;
}

void VXI_freeModelParams(pVXmodel model) {
  if (model == nullptr) return;
  VXfreeSolverPam(&model->solver_pam);
  VXfreeSplexPam(&model->splex_pam);
  VXfreeBandBPam(&model->bnb_pam);
  VXfreeNLPPam(&model->nlp_pam);
  VXfreeGOPPam(&model->gop_pam);
  VXfreeIISPam(&model->iis_pam);
  VXfreeSPPam(&model->sp_pam);
  gss_free_items(&model->AllPamItems);
  model->n_pam_items = 0;
}

// ---------------------------------------------------------------- diagnostic

int VXI_TestParFormat3(pVXmodel model, int flags) {
  if (flags & VX_PARCLASS_ENV) return 0;
  if (model == nullptr || model->splex_pam == nullptr || model->bnb_pam == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  auto report = [](int rc, int mark) {
    if (rc != 0) std::printf("\nError: %d (line:%d)\n", rc, mark);
    return rc;
  };
  int iv = 0;
  double dv = 0;
  report(VXsetModelIntParameter(model, VX_IPARAM_SOLVER_CONCURRENT_OPTMODE, 1), 27265);
  report(VXgetModelIntParameter(model, VX_IPARAM_SOLVER_CONCURRENT_OPTMODE, &iv), 27266);
  report(VXsetModelDouParameter(model, VX_DPARAM_MIP_ADDCUTPER, 0.5), 27270);
  report(VXgetModelDouParameter(model, VX_DPARAM_MIP_ADDCUTPER, &dv), 27271);
  // Written straight into the blocks: the getters must see the new values.
  model->splex_pam->concurrentopt = 2;
  model->bnb_pam->mip_addcutper = 0.9;
  report(VXgetModelIntParameter(model, VX_IPARAM_SOLVER_CONCURRENT_OPTMODE, &iv), 27277);
  int rc = report(VXgetModelDouParameter(model, VX_DPARAM_MIP_ADDCUTPER, &dv), 27282);
  if (rc == 0 && (iv != 2 || dv != 0.9)) rc = VXERR_INTERNAL_ERROR;
  return rc;
}
