/*
 * Environments: creation and deletion, build information, log functions,
 * outside-library selection and the processor-time clock.
 */
#ifndef VARNO_ENV_H
#define VARNO_ENV_H
#include "varno/base.h"

/* Outside-library type numbers of VXsetXSolverLibrary. */
#define VX_XSOLVER_MOSEK      9
#define VX_XSOLVER_GUROBI     2
#define VX_XSOLVER_CPLEX      5
#define VX_XSOLVER_CBC        7
#define VX_XSOLVER_CLP        8
#define VX_XSOLVER_CONOPT    10
#define VX_XSOLVER_XPRESS    13
#define VX_XSOLVER_HIGHS     14
#define VX_XSOLVER_IPOPT     15
#define VX_XSOLVER_COPT      17
#define VX_XSOLVER_NLOPT     20
#define VX_XSOLVER_MYUSER    94
#define VX_XSOLVER_KELPA     95
#define VX_XSOLVER_MUMPS     96
#define VX_XSOLVER_MUPARSER  97
#define VX_XSOLVER_LUA       98
#define VX_XSOLVER_XVARNO    99

/* Creation flag of VXcreateEnvProdCodeMask: do not load the toolbox library. */
#define VX_ENVMASK_NO_KELPA 0x80000

/* Creates an environment; the code goes to *error, NULL on failure. */
VX_API pVXenv VXcreateEnv(int *error);
/* Same as VXcreateEnv (the product code and version are not used). */
VX_API pVXenv VXcreateEnvProdCode(int *error, const char *code, float *version);
/* As VXcreateEnv; mask bit 0x80000 leaves the toolbox library unloaded. */
VX_API pVXenv VXcreateEnvProdCodeMask(int *error, int mask);
/* Deletes the environment with its models and samplers; *env becomes NULL. */
VX_API int VXdeleteEnv(pVXenv *env);
/* Copies the infinity value of source into target. */
VX_API int VXcopyEnv(pVXenv source, pVXenv target);
/* Stores the exit function and its user data (also passed to an installed
 * external solver). */
VX_API int VXsetEnvExitFunc(pVXenv env, VX_EXIT_FUNCTION func, void *user_data);
/* Oldest model of the environment that has a model log function, or NULL. */
VX_API pVXmodel VXgetEnvLogModel(pVXenv env);
/* Copies the build text (verbose: multi-line) into buffer (2048 bytes);
 * returns buffer. */
VX_API char *VXgetCComInfo(pVXenv env, char *buffer, int verbose);
/* The toolbox library's environment of env, NULL when not loaded. */
VX_API void *VXgetKelpaEnv(pVXenv env);

/* Environment log: level 0 prints nothing; returns the formatted length. */
VX_API int VXlogenv(pVXenv env, int level, const char *format, ...);
VX_API int VXsetEnvLogfunc(pVXenv env, VX_ENVLOG_FUNCTION func, void *user_data);
/* Process-wide debug log function (used when no environment function is set). */
VX_API int VXsetDbgLogfunc(VX_ENVLOG_FUNCTION func, void *user_data);

/* Releases the solver work data of a model; NULL does nothing. */
VX_API void VXfreeSolverMemory(pVXmodel model);

/* Outside libraries, selected by type number and file name. */
VX_API int VXsetXSolverLibrary(pVXenv env, int type, const char *filename);
VX_API int VXgetXSolverLibrary(pVXenv env, int type, char *buffer);
VX_API int VXgetXSolverVersion(pVXenv env, int type, int *major, int *minor, int *technical);
/* Default file name of a library type on this platform (buffer >= 256). */
VX_API int VXgetPlatformSpecificDllName(int type, char *buffer);

/* Processor time of the process in seconds. */
VX_API double VXgetTic(void);

#endif /* VARNO_ENV_H */
