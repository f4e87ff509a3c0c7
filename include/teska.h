/*
 * teska.h - host interface of the TESKA modelling-language engine
 * (libteskafd64_22, or the thin wrapper libteskad64_22).
 *
 * A host creates an engine environment, optionally opens a log file and
 * registers callbacks and pointers to its own arrays, runs one or more
 * command scripts given as text, and deletes the environment.  Every
 * function returns a VXtkaErrorCode unless it says otherwise.
 */
#ifndef TESKA_H
#define TESKA_H

#ifdef __cplusplus
#define TKA_EXTERN_C extern "C"
#else
#define TKA_EXTERN_C
#endif

#if defined(TESKA_BUILDING_LIBRARY)
#define TKA_API TKA_EXTERN_C __attribute__((visibility("default")))
#else
#define TKA_API TKA_EXTERN_C
#endif

/* The engine environment (opaque). */
typedef struct vxenvteska *pVXenvTESKA;

/* Return codes of the host interface. */
typedef enum {
  VXERR_NO_ERROR_TKA = 0,
  VXERR_OUT_OF_MEMORY_TKA = 1,
  VXERR_UNABLE_TO_OPEN_LOG_FILE_TKA = 2,
  VXERR_INVALID_NULL_POINTER_TKA = 3,
  VXERR_INVALID_INPUT_TKA = 4,
  VXERR_INFO_NOT_AVAILABLE_TKA = 5,
  VXERR_UNABLE_TO_COMPLETE_TASK_TKA = 6,
  VXERR_INVALID_VARIABLE_NAME_TKA = 8,
  VXERR_JNI_CALLBACK_NOT_FOUND_TKA = 1000,
  VXERR_JNI_CALLBACK_NOT_FOUND = 1000,
  VXERR_JNI_EXCEPTION_TKA = 1001,
  VXERR_MISSING_MODEL_OR_END_TKA = 1002
} VXtkaErrorCode;

/* Query codes of VXgetCallbackInfoTka; codes 9 to 12 answer a double,
 * the others an int. */
enum {
  VX_IINFO_VARIABLES_TKA = 0,
  VX_IINFO_VARIABLES_INTEGER_TKA = 1,
  VX_IINFO_VARIABLES_NONLINEAR_TKA = 2,
  VX_IINFO_CONSTRAINTS_TKA = 3,
  VX_IINFO_CONSTRAINTS_NONLINEAR_TKA = 4,
  VX_IINFO_NONZEROS_TKA = 5,
  VX_IINFO_NONZEROS_NONLINEAR_TKA = 6,
  VX_IINFO_ITERATIONS_TKA = 7,
  VX_IINFO_BRANCHES_TKA = 8,
  VX_DINFO_SUMINF_TKA = 9,
  VX_DINFO_OBJECTIVE_TKA = 10,
  VX_DINFO_MIP_BOUND_TKA = 11,
  VX_DINFO_MIP_BEST_OBJECTIVE_TKA = 12,
  VX_IINFO_SOLUTION_STATUS = 13,
  VX_IINFO_MODEL_CLASS = 14,
  VX_IINFO_SOLVER_TYPE = 15,
  VX_IINFO_N_ACTIVE_BRANCHES = 16
};

/* Progress callback: a non-zero result asks the engine to interrupt. */
typedef int (*tkaCBFunc_t)(pVXenvTESKA env, int location, void *pUserData);
/* Error callback: the code and the text of the message (NUL-terminated,
 * lines ended by CR LF). */
typedef void (*tkaCBFuncError_t)(pVXenvTESKA env, void *pUserData, int nErrorCode, char *pcErrorText);
typedef void (*tkaCBFuncError2_t)(pVXenvTESKA env, void *pUserData, int nErrorCode, char *pcErrorText);

TKA_API pVXenvTESKA VXcreateEnvTka(void);
TKA_API pVXenvTESKA VXcreateEnvTka2(int *pnErr);
TKA_API int VXdeleteEnvTka(pVXenvTESKA env);
TKA_API int VXopenLogFileTka(pVXenvTESKA env, const char *pcLogFile);
TKA_API int VXcloseLogFileTka(pVXenvTESKA env);
TKA_API int VXsetCallbackSolverTka(pVXenvTESKA env, tkaCBFunc_t pcbf, void *pUserData);
TKA_API int VXsetCallbackErrorTka(pVXenvTESKA env, tkaCBFuncError_t pcbf, void *pUserData);
TKA_API int VXsetCallbackError2Tka(pVXenvTESKA env, tkaCBFuncError2_t pcbf, void *pUserData);
TKA_API int VXgetCallbackInfoTka(pVXenvTESKA env, int nObject, void *pResult);
TKA_API int VXgetCallbackVarPrimalTka(pVXenvTESKA env, const char *pcVar, double *pdPrimal);
TKA_API int VXexecuteScriptTka(pVXenvTESKA env, const char *pcScript);
TKA_API int VXsetPointerTka(pVXenvTESKA env, double *pdNextPointer, int *pnPointersNow);
TKA_API int VXclearPointersTka(pVXenvTESKA env);
TKA_API int vxIsVXexecuteScriptTkaSafe(const char *pcScript);

#endif /* TESKA_H */
