/*
 * Common definitions of the VX API: export macro, opaque handles, status,
 * method and basis codes, and the callback types.
 */
#ifndef VARNO_BASE_H
#define VARNO_BASE_H

#ifdef __cplusplus
#define VX_EXTERN_C extern "C"
#else
#define VX_EXTERN_C
#endif

/* Every exported function carries VX_API; everything else stays hidden. */
#if defined(VARNO_BUILDING_LIBRARY)
#define VX_API VX_EXTERN_C __attribute__((visibility("default")))
#else
#define VX_API VX_EXTERN_C
#endif

#define VX_VERSION_MAJOR    16
#define VX_VERSION_MINOR    0
#define VX_VERSION_BUILD    7099
#define VX_VERSION_REVISION 122

/* Opaque handles. */
typedef struct VXenv *pVXenv;
typedef struct VXmodel *pVXmodel;

/* Numbers at or beyond this magnitude stand for infinity. */
#define VX_INFINITY 1.0E+30

/* Model status codes. */
#define VX_STATUS_NA                     0
#define VX_STATUS_OPTIMAL                1
#define VX_STATUS_BASIC_OPTIMAL          2
#define VX_STATUS_INFEASIBLE             3
#define VX_STATUS_UNBOUNDED              4
#define VX_STATUS_FEASIBLE               5
#define VX_STATUS_INFORUNB               6
#define VX_STATUS_NEAR_OPTIMAL           7
#define VX_STATUS_LOCAL_OPTIMAL          8
#define VX_STATUS_LOCAL_INFEASIBLE       9
#define VX_STATUS_CUTOFF                10
#define VX_STATUS_NUMERICAL_ERROR       11
#define VX_STATUS_UNKNOWN               12
#define VX_STATUS_UNLOADED              13
#define VX_STATUS_LOADED                14
#define VX_STATUS_BOUNDED               15

/* Optimization methods. */
#define VX_METHOD_FREE      0
#define VX_METHOD_PSIMPLEX  1
#define VX_METHOD_DSIMPLEX  2
#define VX_METHOD_BARRIER   3
#define VX_METHOD_NLP       4
#define VX_METHOD_MIP       5
#define VX_METHOD_MULTIS    6
#define VX_METHOD_GOP       7
#define VX_METHOD_IIS       8
#define VX_METHOD_IUS       9
#define VX_METHOD_SBD      10
#define VX_METHOD_SPRINT   11
#define VX_METHOD_GA       12

/* Basis status of a nonbasic variable; a basic variable carries its basic
 * position (>= 0). */
#define VX_BASTYPE_BAS    0
#define VX_BASTYPE_ATLO  -1
#define VX_BASTYPE_ATUP  -2
#define VX_BASTYPE_FNUL  -3
#define VX_BASTYPE_SBAS  -4

/* Objective sense. */
#define VX_MIN  1
#define VX_MAX -1

/* Callback types. */
typedef int (*VX_CALLBACK)(pVXmodel model, int location, void *user_data);
typedef void (*VX_LOG_FUNCTION)(pVXmodel model, char *line, void *user_data);
typedef void (*VX_ENVLOG_FUNCTION)(pVXenv env, char *line, void *user_data);
typedef void (*VX_EXIT_FUNCTION)(pVXmodel model, int code, void *user_data);
typedef void (*VX_ERROR_CALLBACK)(pVXenv env, void *user_data, int code, char *text);

#endif /* VARNO_BASE_H */
