/*
 * Solver parameters: identifiers, classes, and the functions that read and
 * write parameters of an environment or a model, by identifier or through
 * parameter key files.
 *
 * The identifiers are expanded from varno/params.def, the one catalogue of
 * every parameter (identifier, macro name, type, class, range, default and
 * descriptions). A host program may include that file itself with its own
 * VX_PARAM macro to walk the catalogue.
 */
#ifndef VARNO_PARAMS_H
#define VARNO_PARAMS_H
#include "varno/base.h"

/* Parameter identifiers: VX_IPARAM_ integer, VX_DPARAM_ double, VX_SPARAM_
 * name formats (held as doubles). */
enum {
#define VX_PARAM(id, name, ...) name = id,
#include "varno/params.def"
#undef VX_PARAM
  VX_PARAM_LAST_ID_MARK_ = 0
};

/* Older names still accepted in host programs. */
#define VX_IPARAM_STOC_DEBUG_LEVEL     VX_IPARAM_STOC_DEBUG_MASK
#define VX_IPARAM_STOC_SAMPLING_METHOD VX_IPARAM_STOC_VARCONTROL_METHOD
#define VX_DPARAM_GOP_OPTTOL           VX_DPARAM_GOP_RELOPTTOL
#define VX_IPARAM_GOP_USEBNDLIM        VX_IPARAM_GOP_BNDLIM_MODE

/* Descriptor types. */
#define VX_INT_PARAMETER_TYPE    4
#define VX_DOUBLE_PARAMETER_TYPE 8

/* Class bits of a parameter descriptor. */
#define VX_PARCLASS_BITMASK   1
#define VX_PARCLASS_MULTSTEP  2
#define VX_PARCLASS_TUNPAR    4
#define VX_PARCLASS_LP       32
#define VX_PARCLASS_QUAD     64
#define VX_PARCLASS_NLP     128
#define VX_PARCLASS_GOP     256
#define VX_PARCLASS_MIP     512
#define VX_PARCLASS_ENV    1024
#define VX_PARCLASS_MOD    2048
#define VX_PARCLASS_HIT    4096
#define VX_PARCLASS_ZSTATIC 8192

/* One parameter descriptor (opaque to host programs). */
typedef struct par_list_t VXparItem;

/* Generic access to the built-in parameters; *value is an int for
 * VX_IPARAM_ identifiers and a double for VX_DPARAM_ identifiers. */
VX_API int VXgetModelParameter(pVXmodel model, int id, void *value);
VX_API int VXsetModelParameter(pVXmodel model, int id, void *value);
VX_API int VXgetEnvParameter(pVXenv env, int id, void *value);
VX_API int VXsetEnvParameter(pVXenv env, int id, void *value);

/* Typed access to every parameter (built-in, stochastic and registry). */
VX_API int VXsetModelIntParameter(pVXmodel model, int id, int value);
VX_API int VXsetModelDouParameter(pVXmodel model, int id, double value);
VX_API int VXgetModelIntParameter(pVXmodel model, int id, int *value);
VX_API int VXgetModelDouParameter(pVXmodel model, int id, double *value);
VX_API int VXsetEnvIntParameter(pVXenv env, int id, int value);
VX_API int VXsetEnvDouParameter(pVXenv env, int id, double value);
VX_API int VXgetEnvIntParameter(pVXenv env, int id, int *value);
VX_API int VXgetEnvDouParameter(pVXenv env, int id, double *value);

/* Accepted range of a parameter at model level. */
VX_API int VXgetIntParameterRange(pVXmodel model, int id, int *min, int *max);
VX_API int VXgetDouParameterRange(pVXmodel model, int id, double *min, double *max);

/* Stochastic parameters (identifiers 6600-6649). */
VX_API int VXsetModelStocParameter(pVXmodel model, int id, void *value);
VX_API int VXgetModelStocParameter(pVXmodel model, int id, void *value);
VX_API int VXsetEnvStocParameter(pVXenv env, int id, void *value);
VX_API int VXgetEnvStocParameter(pVXenv env, int id, void *value);
VX_API int VXsetModelStocIntParameter(pVXmodel model, int id, int value);
VX_API int VXgetModelStocIntParameter(pVXmodel model, int id, int *value);
VX_API int VXsetModelStocDouParameter(pVXmodel model, int id, double value);
VX_API int VXgetModelStocDouParameter(pVXmodel model, int id, double *value);

/* Parameter key files: "NAME = value" lines, "!" comments. */
VX_API int VXwriteModelParameter(pVXmodel model, const char *path);
VX_API int VXwriteEnvParameter(pVXenv env, const char *path);
VX_API int VXreadModelParameter(pVXmodel model, const char *path);
VX_API int VXreadEnvParameter(pVXenv env, const char *path);
/* Read the keys of the first count descriptors of list from the file. */
VX_API int VXloadModelParameter(pVXmodel model, const char *path, int count, VXparItem *list);
VX_API int VXloadEnvParameter(pVXenv env, const char *path, int count, VXparItem *list);

/* Copy the parameter descriptor list of one model into another. */
VX_API int VXcopyAllPam(pVXmodel src, pVXmodel dst);

#endif
