// Parameter descriptor registry: the descriptor record par_list_t, the static
// catalogue table parlist, descriptor lists and their copies, lookups, typed
// reads and writes with class, type and range checks, and the binding of a
// list to the parameter blocks of an environment or a model.
//
// Environment construction (env.cpp) calls, in this order:
//   step 4  VXI_createEnvPamBlocks(env)   the eight parameter blocks
//   step 7  VXloadIPMPam(env, env->splex_pam)  (clib/base/param_blocks.h)
//   step 8  VXI_setupEnvParList(env)      descriptor list, binding, name index
//                                          (2015 when the counts disagree)
// and VXdeleteEnv calls VXI_freeEnvParams(env) (blocks, list and index).
// Model creation calls VXI_createModelParams(model) once model->env is set
// (block copies, model-only fields, descriptor list bound to the model);
// clearing or deleting a model calls VXI_freeModelParams(model).
#pragma once

#include <cstddef>

#include "varno.h"

struct solver_pam_t;
struct splex_pam_t;
struct bnb_pam_t;
struct nlp_pam_t;
struct GOPPam;
struct IISPam;
struct common_pam_t;

struct par_list_t {
  int xxx_pos;          // position; in the first descriptor the list's class mark
  int xxx_id;           // identifier (0 only in the terminator)
  const char *xxx_szid; // macro name; NULL marks the terminator
  const char *xxx_name; // short description
  const char *xxx_help; // long description
  int xxx_type;         // 4 integer, 8 double
  int xxx_class;        // class bits
  double xxx_min;
  double xxx_max;
  double xxx_dfl;
  double xxx_val;       // storage of an unbound descriptor, mirror otherwise
  double xxx_step;      // tuning step; negative: not tunable
  void *xxx_local;      // bound field or NULL
  int xxx_ltype;        // type of the bound field (4 int, 8 double), 0 unbound
};

// The static catalogue: the descriptors followed by a zero terminator.
extern par_list_t parlist[];
// Number of descriptors of the static catalogue.
int VXI_parlist_count(void);
// Sorts the static table by identifier (once per process) and marks its first
// descriptor with VX_PARCLASS_ENV.
void VXI_parlist_prepare(void);

// ---- Lists and copies ----
int gss_count_items(const par_list_t *list);
int gss_copy_items(const par_list_t *src, par_list_t **dst);
int gss_copy_items_mask(const par_list_t *src, par_list_t **dst, int mask, int *count);
void gss_free_items(par_list_t **list);
void gss_sort_items_by_szid(par_list_t *list, int n);

// ---- Lookups (code: 0, 2010 NULL list or key, 2074 nothing matches) ----
par_list_t *gss_getitem_by_id(par_list_t *list, int n, int id, int *code);
par_list_t *gss_getitem_by_szid(par_list_t *list, int n, const int *index, const char *szid,
                                int *code);
par_list_t *gss_bsearch(par_list_t *list, int n, const int *index, const char *szid);
par_list_t *gss_getitem_by_name(par_list_t *list, int unused, const char *name, int *code);
par_list_t *gss_getitem_by_pos(par_list_t *list, int n, int pos, int *code);

// ---- Comparators ----
int gss_fn_comp_szid(const char *a, const char *b);
int gss_fn_comp_szid_index(int a, int b, void *list);
int parlist_cmp(const void *a, const void *b);

// ---- Descriptor queries (the search is gss_getitem_by_id) ----
const char *VXI_GetSzIdPar(par_list_t *list, int n, int id);
const char *VXI_GetNamePar(par_list_t *list, int n, int id);
const char *VXI_GetHelpPar(par_list_t *list, int n, int id);
int VXI_GetIdPar(par_list_t *list, int n, const int *index, const char *szid);
int VXI_GetIntPar(par_list_t *list, int n, int id, int *value);
int VXI_GetDouPar(par_list_t *list, int n, int id, double *value);
int VXI_GetIntParDlf(par_list_t *list, int n, int id, int *value);
int VXI_GetDouParDfl(par_list_t *list, int n, int id, double *value);
int VXI_GetIntParRange(par_list_t *list, int n, int id, int *min, int *max);
int VXI_GetDouParRange(par_list_t *list, int n, int id, double *min, double *max);
int VXI_SetIntPar(par_list_t *list, int n, int id, int value);
int VXI_SetDouPar(par_list_t *list, int n, int id, double value);
// Binds a descriptor to a field of the descriptor's own type.
int VXI_SetLocalPtr(par_list_t *list, int n, int id, void *field);
// Binds a descriptor to a field of type ftype (4 int, 8 double).
int VXI_SetLocalPtrTyped(par_list_t *list, int n, int id, void *field, int ftype);

// ---- Binding ----
int VXI_SetParEnvRef(pVXenv env);
int VXI_SetParModelRef(pVXmodel model);
// Diagnostic of the model binding: sets and reads two parameters through the
// model functions and directly in the blocks; 0 when all agree (flags with
// bit 1024: nothing to do).
int VXI_TestParFormat3(pVXmodel model, int flags);

// ---- Environment and model set-up ----
int VXI_createEnvPamBlocks(pVXenv env);
int VXI_setupEnvParList(pVXenv env);
void VXI_freeEnvParams(pVXenv env);
int VXI_createModelParams(pVXmodel model);
// Initial values of the six parameters kept in the model record itself.
void VXI_setModelOnlyDefaults(pVXmodel model);
void VXI_freeModelParams(pVXmodel model);

// ---- Catalogue metadata used by the access functions ----
// Where a parameter lives.
enum vxi_holder_t {
  VXI_HOLD_NONE = 0,  // descriptor only
  VXI_HOLD_SP,        // stochastic block, own accessors
  VXI_HOLD_VERSION,   // constant
  VXI_HOLD_UNSUP,     // not supported
  VXI_HOLD_SOLVER,
  VXI_HOLD_SPLEX,
  VXI_HOLD_BNB,
  VXI_HOLD_NLP,
  VXI_HOLD_GOP,
  VXI_HOLD_IIS,
  VXI_HOLD_COMMON,
  VXI_HOLD_MODEL
};
// Flags of an accepted-values rule.
enum {
  VXI_AF_LOX = 1,     // lower bound excluded
  VXI_AF_HIX = 2,     // upper bound excluded
  VXI_AF_ANY = 4,     // no check
  VXI_AF_NEG = 8,     // any negative value accepted as well
  VXI_AF_M1 = 16,     // -1 accepted as well
  VXI_AF_IGN = 32,    // values outside are accepted and ignored
  VXI_AF_RO = 64,     // read-only
  VXI_AF_UNSUP = 128, // not supported (2029)
  VXI_AF_NONE = 256   // not handled at this level
};
struct vxi_accept_t {
  double lo, hi;
  int flags;
};
struct vxi_param_meta_t {
  int id;
  const char *szid;
  int width;          // 4: read and written as int; 8: as double
  int dtype;          // descriptor type
  int pclass;
  double min, max, dfl;
  int holder;         // vxi_holder_t
  std::size_t offset; // field offset inside the holder
  int ftype;          // field type (4 int, 8 double), 0 without field
  int bound;          // bound by the registry
  vxi_accept_t acc_model, acc_env;
};
// The metadata of an identifier, NULL when unknown.
const vxi_param_meta_t *vxi_param_meta(int id);
// All rows in catalogue order, and their number.
const vxi_param_meta_t *vxi_param_meta_all(int *count);
// Address of the field of row m in the given holders; NULL when absent.
void *vxi_param_field(const vxi_param_meta_t *m, solver_pam_t *solver, splex_pam_t *splex,
                      bnb_pam_t *bnb, nlp_pam_t *nlp, GOPPam *gop, IISPam *iis,
                      common_pam_t *common, VXmodel *model);
// 1 when the value passes the rule.
int vxi_accept(const vxi_accept_t *rule, double value);
