// The host interface of the engine: environments, log file, callbacks,
// host pointers and script runs, and the engine-side hooks through which
// the engine reads script lines, reports errors and progress and moves
// data to and from the host's arrays.
//
// Built into both engine libraries.  In the thin wrapper (TKA_WRAPPER) each
// export forwards to the same export of the engine library it links.
#include "teska.h"

#ifdef TKA_WRAPPER

#include <dlfcn.h>

namespace {
void *next_symbol(const char *name) { return dlsym(RTLD_NEXT, name); }
}  // namespace

#define TKA_FORWARD(ret, name, params, args, fail)                     \
  TKA_API ret name params {                                            \
    using fn_t = ret(*) params;                                        \
    static fn_t fn = reinterpret_cast<fn_t>(next_symbol(#name));       \
    return fn != nullptr ? fn args : fail;                             \
  }

TKA_FORWARD(pVXenvTESKA, VXcreateEnvTka, (void), (), nullptr)
TKA_FORWARD(pVXenvTESKA, VXcreateEnvTka2, (int *pnErr), (pnErr), nullptr)
TKA_FORWARD(int, VXdeleteEnvTka, (pVXenvTESKA env), (env), VXERR_UNABLE_TO_COMPLETE_TASK_TKA)
TKA_FORWARD(int, VXopenLogFileTka, (pVXenvTESKA env, const char *f), (env, f),
            VXERR_UNABLE_TO_COMPLETE_TASK_TKA)
TKA_FORWARD(int, VXcloseLogFileTka, (pVXenvTESKA env), (env), VXERR_UNABLE_TO_COMPLETE_TASK_TKA)
TKA_FORWARD(int, VXsetCallbackSolverTka, (pVXenvTESKA env, tkaCBFunc_t f, void *u), (env, f, u),
            VXERR_UNABLE_TO_COMPLETE_TASK_TKA)
TKA_FORWARD(int, VXsetCallbackErrorTka, (pVXenvTESKA env, tkaCBFuncError_t f, void *u), (env, f, u),
            VXERR_UNABLE_TO_COMPLETE_TASK_TKA)
TKA_FORWARD(int, VXsetCallbackError2Tka, (pVXenvTESKA env, tkaCBFuncError2_t f, void *u),
            (env, f, u), VXERR_UNABLE_TO_COMPLETE_TASK_TKA)
TKA_FORWARD(int, VXgetCallbackInfoTka, (pVXenvTESKA env, int n, void *r), (env, n, r),
            VXERR_UNABLE_TO_COMPLETE_TASK_TKA)
TKA_FORWARD(int, VXgetCallbackVarPrimalTka, (pVXenvTESKA env, const char *v, double *d), (env, v, d),
            VXERR_UNABLE_TO_COMPLETE_TASK_TKA)
TKA_FORWARD(int, VXexecuteScriptTka, (pVXenvTESKA env, const char *s), (env, s),
            VXERR_UNABLE_TO_COMPLETE_TASK_TKA)
TKA_FORWARD(int, VXsetPointerTka, (pVXenvTESKA env, double *p, int *n), (env, p, n),
            VXERR_UNABLE_TO_COMPLETE_TASK_TKA)
TKA_FORWARD(int, VXclearPointersTka, (pVXenvTESKA env), (env), VXERR_UNABLE_TO_COMPLETE_TASK_TKA)
TKA_FORWARD(int, vxIsVXexecuteScriptTkaSafe, (const char *s), (s), VXERR_UNABLE_TO_COMPLETE_TASK_TKA)

#else  // the engine library

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/tka_routines.h"
#include "engine/tka_state.h"

namespace {
vxenvteska *host(int64_t *ppEnv) {
  return ppEnv == nullptr ? nullptr : reinterpret_cast<vxenvteska *>(*ppEnv);
}

void clear_pointers(vxenvteska *env) {
  std::free(env->ppdUserPointers);
  env->ppdUserPointers = nullptr;
  env->nUserPointers = 0;
}

// Common checks of the pointer hooks: 0 with nothing to do, 1 for an index
// out of range, -1 to go on.
int pointer_check(vxenvteska *env, int32_t *pnPtrX) {
  if (env == nullptr || env->nUserPointers == 0 || env->ppdUserPointers == nullptr) return 0;
  if (*pnPtrX < 1 || *pnPtrX > env->nUserPointers) return 1;
  return -1;
}
}  // namespace

void CLEARFP() {}
void ProcessWindowsEvents() {}

// ---- engine-side hooks ----

void getcallinput_(int64_t *ppEnv, char *pcText, int32_t *pnLen) {
  vxenvteska *env = host(ppEnv);
  int32_t cap = *pnLen;
  *pnLen = 0;
  if (env == nullptr || env->pcScriptLoc == nullptr) return;
  char *&cur = env->pcScriptLoc;
  while (*cur == '\r' || *cur == '\n') ++cur;
  int32_t n = 0;
  while (n < cap && *cur != '\0' && *cur != '\r' && *cur != '\n') pcText[n++] = *cur++;
  *pnLen = n;
}

void sigerror_(int64_t *ppEnv, int32_t *pnErrorCode, char *pErrorText) {
  ProcessWindowsEvents();
  vxenvteska *env = host(ppEnv);
  if (env != nullptr && env->pCallbackFunctionError != nullptr)
    env->pCallbackFunctionError(env, env->pUserDataError, *pnErrorCode, pErrorText);
}

void statupd_(int64_t *ppEnv, int32_t *pParamIndex, int32_t *pnValue) {
  vxenvteska *env = host(ppEnv);
  if (env == nullptr || env->pCallbackFunction == nullptr) return;
  cbInfo_t &cb = env->cbInfo;
  if (*pParamIndex == 0 && *pnValue == 0) {
    cb.nCBVaribles = cb.nCBIntegerVariables = cb.nCBNonlinearVariables = 0;
    cb.nCBConstraints = cb.nCBNonlinearConstraints = cb.nCBNonzeroes = cb.nCBNonlinearNonzeroes = 0;
    env->nInterrupt = 0;
    return;
  }
  switch (*pParamIndex < 0 ? -*pParamIndex : *pParamIndex) {
    case 1: cb.nCBVaribles = *pnValue; break;
    case 2: cb.nCBConstraints = *pnValue; break;
    case 3: cb.nCBNonzeroes = *pnValue; break;
    case 4: cb.nCBIntegerVariables = *pnValue; break;
    case 5: cb.nCBNonlinearNonzeroes = *pnValue; break;
    case 6: cb.nCBNonlinearConstraints = *pnValue; break;
    case 7: cb.nCBNonlinearVariables = *pnValue; break;
    default: break;
  }
  int r = env->pCallbackFunction(env, 0, env->pUserData);
  if (env->nInterrupt == 0 && r != 0) env->nInterrupt = 1;
}

void watsupgen_(int64_t *ppEnv, int32_t *nStatus, double *dStatus) {
  (void)dStatus;
  nStatus[5] = 0;
  ProcessWindowsEvents();
  vxenvteska *env = host(ppEnv);
  if (env == nullptr || env->pCallbackFunction == nullptr) return;
  env->cbInfo.nCBNonzeroes = nStatus[6];
  env->cbInfo.nCBNonlinearNonzeroes = nStatus[7];
  env->cbInfo.nCBNonlinearConstraints = nStatus[8];
  env->cbInfo.nCBNonlinearVariables = nStatus[9];
  nStatus[5] = env->pCallbackFunction(env, 0, env->pUserData) != 0 ? 1 : 0;
}

void nwatsupc_(int64_t *ppEnv, int32_t *nStatus, double *dStatus) {
  vxenvteska *env = host(ppEnv);
  if (env == nullptr) return;
  nStatus[5] = 0;
  ProcessWindowsEvents();
  if (env->pCallbackFunction == nullptr) return;
  cbInfo_t &cb = env->cbInfo;
  cb.nCBIterationCount = nStatus[3];
  cb.nCBBranchCount = nStatus[4];
  cb.nCBBranchActiveCount = nStatus[11];
  cb.nCBSolutionStatus = nStatus[0];
  cb.nCBModelClass = nStatus[14];
  cb.nCBSolverType = nStatus[2];
  cb.dCBInfeasibilities = dStatus[0];
  cb.dCBObjective = dStatus[1];
  cb.dCBIPBound = dStatus[2];
  cb.dCBIPBestObjective = dStatus[3];
  nStatus[5] = env->pCallbackFunction(env, 0, env->pUserData) != 0 ? 1 : 0;
}

void userinterrupt_(int64_t *ppEnv, int32_t *pnGetOut) {
  vxenvteska *env = host(ppEnv);
  *pnGetOut = env != nullptr ? env->nInterrupt : 0;
}

void windoz_() {
  CLEARFP();
  ProcessWindowsEvents();
}

void sigboxf_(char *pText, int32_t *len) {
  (void)pText;
  (void)len;
}

int32_t getptrnames_(int64_t *ppEnv, int32_t *pnPtrX, int32_t *pnMaxNames, int32_t *pnNCPVAR,
                     char *pcNames, int32_t *pnLoaded, int32_t *pnAvailable) {
  *pnLoaded = 0;
  *pnAvailable = 0;
  vxenvteska *env = host(ppEnv);
  int c = pointer_check(env, pnPtrX);
  if (c >= 0) return c;
  const char *src = reinterpret_cast<const char *>(env->ppdUserPointers[*pnPtrX - 1]);
  const int32_t maxn = *pnMaxNames, width = *pnNCPVAR;
  int32_t count = 0, namelen = 0;
  char prev = '\n';
  auto pad = [&]() {
    if (count >= 1 && count <= maxn && namelen < width)
      std::memset(pcNames + int64_t(count - 1) * width + namelen, ' ', size_t(width - namelen));
  };
  for (const char *p = src;; ++p) {
    char ch = *p;
    if (ch == '\0') {
      if (prev != '\n') pad();
      break;
    }
    if (ch == ' ') continue;
    if (ch == '\r') ch = '\n';
    if (ch == '\n') {
      if (prev != '\n') pad();
      prev = '\n';
      continue;
    }
    if (prev == '\n') {
      ++count;
      namelen = 0;
    }
    if (count <= maxn && namelen < width) pcNames[int64_t(count - 1) * width + namelen] = ch;
    ++namelen;
    prev = ch;
  }
  *pnLoaded = count < maxn ? count : maxn;
  *pnAvailable = count;
  return 0;
}

int32_t getptrvals_(int64_t *ppEnv, int32_t *pnPtrX, int32_t *pnNumVals, double *pdVals) {
  vxenvteska *env = host(ppEnv);
  int c = pointer_check(env, pnPtrX);
  if (c >= 0) return c;
  if (*pnNumVals > 0)
    std::memcpy(pdVals, env->ppdUserPointers[*pnPtrX - 1], sizeof(double) * size_t(*pnNumVals));
  return 0;
}

int32_t putptrvals_(int64_t *ppEnv, int32_t *pnPtrX, int32_t *pnNumVals, double *pdVals) {
  vxenvteska *env = host(ppEnv);
  int c = pointer_check(env, pnPtrX);
  if (c >= 0) return c;
  if (*pnNumVals > 0)
    std::memcpy(env->ppdUserPointers[*pnPtrX - 1], pdVals, sizeof(double) * size_t(*pnNumVals));
  return 0;
}

int32_t putptrset_(int64_t *ppEnv, int32_t *pnPtrX, int32_t *pnBytes, char *pcNames) {
  vxenvteska *env = host(ppEnv);
  int c = pointer_check(env, pnPtrX);
  if (c >= 0) return c;
  if (*pnBytes > 0) std::memcpy(env->ppdUserPointers[*pnPtrX - 1], pcNames, size_t(*pnBytes));
  return 0;
}

// ---- exports ----

TKA_API pVXenvTESKA VXcreateEnvTka2(int *pnErr) {
  vxenvteska *env = static_cast<vxenvteska *>(std::calloc(1, sizeof(vxenvteska)));
  if (env == nullptr) {
    if (pnErr != nullptr) *pnErr = VXERR_OUT_OF_MEMORY_TKA;
    CLEARFP();
    return nullptr;
  }
  env->l = static_cast<tka_type *>(std::calloc(1, sizeoftkatype_()));
  if (env->l == nullptr) {
    std::free(env);
    if (pnErr != nullptr) *pnErr = VXERR_OUT_OF_MEMORY_TKA;
    CLEARFP();
    return nullptr;
  }
  env->cbInfo.dCBIPBound = 1e40;
  env->cbInfo.dCBIPBestObjective = 1e40;
  clear_pointers(env);
  init_(env->l);
  CLEARFP();
  return env;
}

TKA_API pVXenvTESKA VXcreateEnvTka(void) {
  int err = 0;
  return VXcreateEnvTka2(&err);
}

TKA_API int VXcloseLogFileTka(pVXenvTESKA env) {
  if (env == nullptr) return VXERR_INVALID_NULL_POINTER_TKA;
  if (env->bLogOn == 1) {
    rvrtout_(env->l);
    env->bLogOn = 0;
  }
  CLEARFP();
  return VXERR_NO_ERROR_TKA;
}

TKA_API int VXdeleteEnvTka(pVXenvTESKA env) {
  if (env == nullptr) return VXERR_INVALID_NULL_POINTER_TKA;
  VXcloseLogFileTka(env);
  if (env->l != nullptr) {
    deletevarno_(env->l);
    std::free(env->l);
    env->l = nullptr;
  }
  clear_pointers(env);
  std::free(env);
  CLEARFP();
  return VXERR_NO_ERROR_TKA;
}

TKA_API int VXopenLogFileTka(pVXenvTESKA env, const char *pcLogFile) {
  if (env == nullptr) return VXERR_INVALID_NULL_POINTER_TKA;
  if (env->bLogOn == 1) VXcloseLogFileTka(env);
  if (pcLogFile == nullptr) return VXERR_INVALID_NULL_POINTER_TKA;
  int32_t nerr = 0;
  dvrtout_(env->l, pcLogFile, &nerr);
  CLEARFP();
  if (nerr != 0) return VXERR_UNABLE_TO_OPEN_LOG_FILE_TKA;
  env->bLogOn = 1;
  return VXERR_NO_ERROR_TKA;
}

TKA_API int VXsetCallbackSolverTka(pVXenvTESKA env, tkaCBFunc_t pcbf, void *pUserData) {
  if (env == nullptr) return VXERR_INVALID_NULL_POINTER_TKA;
  env->pCallbackFunction = pcbf;
  env->pUserData = pUserData;
  CLEARFP();
  return VXERR_NO_ERROR_TKA;
}

TKA_API int VXsetCallbackErrorTka(pVXenvTESKA env, tkaCBFuncError_t pcbf, void *pUserData) {
  if (env == nullptr) return VXERR_INVALID_NULL_POINTER_TKA;
  env->pCallbackFunctionError = pcbf;
  env->pUserDataError = pUserData;
  CLEARFP();
  return VXERR_NO_ERROR_TKA;
}

TKA_API int VXsetCallbackError2Tka(pVXenvTESKA env, tkaCBFuncError2_t pcbf, void *pUserData) {
  (void)env;
  (void)pcbf;
  (void)pUserData;
  CLEARFP();
  return VXERR_UNABLE_TO_COMPLETE_TASK_TKA;
}

TKA_API int VXgetCallbackInfoTka(pVXenvTESKA env, int nObject, void *pResult) {
  CLEARFP();
  if (env == nullptr || pResult == nullptr) return VXERR_INVALID_NULL_POINTER_TKA;
  if (nObject < 0 || nObject > 16) return VXERR_INVALID_INPUT_TKA;
  const cbInfo_t &cb = env->cbInfo;
  if (nObject >= 9 && nObject <= 12) {
    double v = nObject == 9 ? cb.dCBInfeasibilities
                            : nObject == 10 ? cb.dCBObjective
                                            : nObject == 11 ? cb.dCBIPBound : cb.dCBIPBestObjective;
    if (v >= 1e30) return VXERR_INFO_NOT_AVAILABLE_TKA;
    *static_cast<double *>(pResult) = v;
    return VXERR_NO_ERROR_TKA;
  }
  int v = 0;
  switch (nObject) {
    case 0: v = cb.nCBVaribles; break;
    case 1: v = cb.nCBIntegerVariables; break;
    case 2: v = cb.nCBNonlinearVariables; break;
    case 3: v = cb.nCBConstraints; break;
    case 4: v = cb.nCBNonlinearConstraints; break;
    case 5: v = cb.nCBNonzeroes; break;
    case 6: v = cb.nCBNonlinearNonzeroes; break;
    case 7: v = cb.nCBIterationCount; break;
    case 8: v = cb.nCBBranchCount; break;
    case 13: v = cb.nCBSolutionStatus; break;
    case 14: v = cb.nCBModelClass; break;
    case 15: v = cb.nCBSolverType; break;
    default: v = cb.nCBBranchActiveCount; break;
  }
  *static_cast<int *>(pResult) = v;
  return VXERR_NO_ERROR_TKA;
}

TKA_API int VXgetCallbackVarPrimalTka(pVXenvTESKA env, const char *pcVar, double *pdPrimal) {
  CLEARFP();
  if (env == nullptr || pcVar == nullptr || pdPrimal == nullptr) return VXERR_INVALID_NULL_POINTER_TKA;
  double v = 0;
  int32_t r = getvarprimal_(env->l, pcVar, &v);
  if (r == 1) return VXERR_INVALID_VARIABLE_NAME_TKA;
  if (r != 0) return VXERR_INFO_NOT_AVAILABLE_TKA;
  *pdPrimal = v;
  return VXERR_NO_ERROR_TKA;
}

TKA_API int VXexecuteScriptTka(pVXenvTESKA env, const char *pcScript) {
  if (env == nullptr || pcScript == nullptr) {
    CLEARFP();
    return VXERR_INVALID_NULL_POINTER_TKA;
  }
  size_t n = std::strlen(pcScript);
  env->pcScript = static_cast<char *>(std::malloc(n + 1));
  int rc;
  if (env->pcScript == nullptr) {
    rc = VXERR_OUT_OF_MEMORY_TKA;
  } else {
    std::memcpy(env->pcScript, pcScript, n + 1);
    env->pcScriptLoc = env->pcScript;
    int64_t self = reinterpret_cast<int64_t>(env);
    int32_t r = teska_(env->l, &self);
    rc = r == 0 ? VXERR_OUT_OF_MEMORY_TKA : env->l->nrunresult;
  }
  std::free(env->pcHeap);
  env->pcHeap = nullptr;
  // The script may carry passwords (DBPWD, HIDE): its copy is wiped.
  if (env->pcScript != nullptr) {
    volatile char *v = env->pcScript;
    for (size_t i = 0; i < n; ++i) v[i] = 0;
  }
  std::free(env->pcScript);
  env->pcScript = nullptr;
  env->pcScriptLoc = nullptr;
  CLEARFP();
  return rc;
}

TKA_API int VXsetPointerTka(pVXenvTESKA env, double *pdNextPointer, int *pnPointersNow) {
  CLEARFP();
  if (env == nullptr || pdNextPointer == nullptr || pnPointersNow == nullptr)
    return VXERR_INVALID_NULL_POINTER_TKA;
  void *grown = std::realloc(env->ppdUserPointers, sizeof(double *) * size_t(env->nUserPointers + 1));
  if (grown == nullptr) {
    clear_pointers(env);
    *pnPointersNow = 0;
    return VXERR_OUT_OF_MEMORY_TKA;
  }
  env->ppdUserPointers = static_cast<double **>(grown);
  env->ppdUserPointers[env->nUserPointers++] = pdNextPointer;
  *pnPointersNow = env->nUserPointers;
  return VXERR_NO_ERROR_TKA;
}

TKA_API int VXclearPointersTka(pVXenvTESKA env) {
  CLEARFP();
  if (env == nullptr) return VXERR_INVALID_NULL_POINTER_TKA;
  clear_pointers(env);
  return VXERR_NO_ERROR_TKA;
}

TKA_API int vxIsVXexecuteScriptTkaSafe(const char *pcScript) {
  CLEARFP();
  if (pcScript == nullptr) return VXERR_INVALID_NULL_POINTER_TKA;
  std::string work;
  try {
    work.reserve(std::strlen(pcScript));
  } catch (...) {
    return VXERR_OUT_OF_MEMORY_TKA;
  }
  bool comment = false, dq = false, sq = false;
  for (const char *p = pcScript; *p != '\0'; ++p) {
    char c = *p;
    if (comment) {
      if (c == ';') comment = false;
      continue;
    }
    if (c == '!') {
      comment = true;
      continue;
    }
    if (dq) {
      if (c == '"') dq = false;
      continue;
    }
    if (sq) {
      if (c == '\'') sq = false;
      continue;
    }
    if (c == '"') {
      dq = true;
      continue;
    }
    if (c == '\'') {
      sq = true;
      continue;
    }
    if (c == ' ' || c == ';') continue;
    work += char(std::toupper(static_cast<unsigned char>(c)));
  }
  bool model = false, end = false;
  size_t i = 0;
  while (i <= work.size()) {
    size_t j = work.find_first_of("\r\n\t", i);
    if (j == std::string::npos) j = work.size();
    std::string tok = work.substr(i, j - i);
    if (tok == "END") end = true;
    if (tok == "MODEL:") model = true;
    if (model && end) return VXERR_NO_ERROR_TKA;
    i = j + 1;
  }
  return VXERR_MISSING_MODEL_OR_END_TKA;
}

#endif  // TKA_WRAPPER
