// The HiGHS C functions this binding calls, declared from their argument
// lists (no HiGHS header is used): the library is opened at run time and
// each function resolved by name into a slot of the connection.
#pragma once

#include <cstdint>

using HighsInt = int32_t;

// Status codes of the HiGHS C functions.
constexpr HighsInt kHighsStatusOk = 0;
constexpr HighsInt kHighsStatusWarning = 1;
constexpr HighsInt kHighsStatusError = -1;

// Callback types the binding starts on every instance (0 to 6).
constexpr HighsInt kHighsCallbackLogging = 0;
constexpr HighsInt kHighsCallbackMipInterrupt = 6;

// HiGHS's callback: type, message, output record, input record, user data
// (the two records are opaque here).
using HighsCCallbackType = void (*)(int, const char *, const void *, void *, void *);

// Function types, named after the function with a trailing _t.
using Highs_create_t = void *(*)();
using Highs_destroy_t = void (*)(void *);
using Highs_setCallback_t = HighsInt (*)(void *, HighsCCallbackType, void *);
using Highs_startCallback_t = HighsInt (*)(void *, HighsInt);
using Highs_setBoolOptionValue_t = HighsInt (*)(void *, const char *, HighsInt);
using Highs_setIntOptionValue_t = HighsInt (*)(void *, const char *, HighsInt);
using Highs_setDoubleOptionValue_t = HighsInt (*)(void *, const char *, double);
using Highs_setStringOptionValue_t = HighsInt (*)(void *, const char *, const char *);
using Highs_versionMajor_t = HighsInt (*)();
using Highs_versionMinor_t = HighsInt (*)();
using Highs_versionPatch_t = HighsInt (*)();
using Highs_githash_t = const char *(*)();
using Highs_compilationDate_t = const char *(*)();

using Highs_passLp_t = HighsInt (*)(void *, HighsInt, HighsInt, HighsInt, HighsInt, HighsInt,
                                    double, const double *, const double *, const double *,
                                    const double *, const double *, const HighsInt *,
                                    const HighsInt *, const double *);
using Highs_passMip_t = HighsInt (*)(void *, HighsInt, HighsInt, HighsInt, HighsInt, HighsInt,
                                     double, const double *, const double *, const double *,
                                     const double *, const double *, const HighsInt *,
                                     const HighsInt *, const double *, const HighsInt *);
using Highs_passModel_t = HighsInt (*)(void *, HighsInt, HighsInt, HighsInt, HighsInt, HighsInt,
                                       HighsInt, HighsInt, double, const double *,
                                       const double *, const double *, const double *,
                                       const double *, const HighsInt *, const HighsInt *,
                                       const double *, const HighsInt *, const HighsInt *,
                                       const double *, const HighsInt *);
using Highs_getDoubleOptionValue_t = HighsInt (*)(const void *, const char *, double *);
using Highs_changeColsBoundsBySet_t = HighsInt (*)(void *, HighsInt, const HighsInt *,
                                                   const double *, const double *);
using Highs_changeRowBounds_t = HighsInt (*)(void *, HighsInt, double, double);
using Highs_changeRowsBoundsBySet_t = HighsInt (*)(void *, HighsInt, const HighsInt *,
                                                   const double *, const double *);
using Highs_changeCoeff_t = HighsInt (*)(void *, HighsInt, HighsInt, double);
using Highs_changeColsCostBySet_t = HighsInt (*)(void *, HighsInt, const HighsInt *,
                                                 const double *);
using Highs_changeObjectiveOffset_t = HighsInt (*)(void *, double);
using Highs_addRows_t = HighsInt (*)(void *, HighsInt, const double *, const double *, HighsInt,
                                     const HighsInt *, const HighsInt *, const double *);
using Highs_addCols_t = HighsInt (*)(void *, HighsInt, const double *, const double *,
                                     const double *, HighsInt, const HighsInt *,
                                     const HighsInt *, const double *);
using Highs_getNumCols_t = HighsInt (*)(const void *);
using Highs_changeColIntegrality_t = HighsInt (*)(void *, HighsInt, HighsInt);
using Highs_changeColsIntegralityByRange_t = HighsInt (*)(void *, HighsInt, HighsInt,
                                                          const HighsInt *);
using Highs_deleteRowsBySet_t = HighsInt (*)(void *, HighsInt, const HighsInt *);
using Highs_deleteColsBySet_t = HighsInt (*)(void *, HighsInt, const HighsInt *);

using Highs_changeObjectiveSense_t = HighsInt (*)(void *, HighsInt);
using Highs_getIntOptionValue_t = HighsInt (*)(const void *, const char *, HighsInt *);
using Highs_resetGlobalScheduler_t = void (*)(HighsInt);

using Highs_getNumRows_t = HighsInt (*)(const void *);
using Highs_getNumCol_t = HighsInt (*)(const void *);
using Highs_getNumRow_t = HighsInt (*)(const void *);
using Highs_getIntInfoValue_t = HighsInt (*)(const void *, const char *, HighsInt *);
using Highs_getDoubleInfoValue_t = HighsInt (*)(const void *, const char *, double *);
using Highs_getInt64InfoValue_t = HighsInt (*)(const void *, const char *, int64_t *);
using Highs_getObjectiveValue_t = double (*)(const void *);
using Highs_getModelStatus_t = HighsInt (*)(const void *);
using Highs_setBasis_t = HighsInt (*)(void *, const HighsInt *, const HighsInt *);
using Highs_getBasis_t = HighsInt (*)(const void *, HighsInt *, HighsInt *);
using Highs_getSolution_t = HighsInt (*)(const void *, double *, double *, double *, double *);
using Highs_getBasisSolve_t = HighsInt (*)(const void *, const double *, double *, HighsInt *,
                                           HighsInt *);
using Highs_getBasisTransposeSolve_t = HighsInt (*)(const void *, const double *, double *,
                                                    HighsInt *, HighsInt *);

using Highs_run_t = HighsInt (*)(void *);
using Highs_getStringOptionValue_t = HighsInt (*)(const void *, const char *, char *);

// Every HiGHS C function of the entry-point table, in slot order.
#define VXI_HIGHS_FUNCTIONS(X)                                                                   \
  X(Highs_lpCall) X(Highs_mipCall) X(Highs_qpCall) X(Highs_create) X(Highs_destroy)              \
  X(Highs_readModel) X(Highs_writeModel) X(Highs_clearModel) X(Highs_run)                        \
  X(Highs_writeSolution) X(Highs_writeSolutionPretty) X(Highs_passLp) X(Highs_passMip)           \
  X(Highs_passModel) X(Highs_passHessian) X(Highs_setBoolOptionValue)                            \
  X(Highs_setIntOptionValue) X(Highs_setDoubleOptionValue) X(Highs_setStringOptionValue)         \
  X(Highs_getBoolOptionValue) X(Highs_getIntOptionValue) X(Highs_getDoubleOptionValue)           \
  X(Highs_getStringOptionValue) X(Highs_getOptionType) X(Highs_resetOptions)                     \
  X(Highs_writeOptions) X(Highs_writeOptionsDeviations) X(Highs_getIntInfoValue)                 \
  X(Highs_getDoubleInfoValue) X(Highs_getInt64InfoValue) X(Highs_getSolution) X(Highs_getBasis)  \
  X(Highs_getModelStatus) X(Highs_getDualRay) X(Highs_getPrimalRay) X(Highs_getObjectiveValue)   \
  X(Highs_getBasicVariables) X(Highs_getBasisInverseRow) X(Highs_getBasisInverseCol)             \
  X(Highs_getBasisSolve) X(Highs_getBasisTransposeSolve) X(Highs_getReducedRow)                  \
  X(Highs_getReducedColumn) X(Highs_setBasis) X(Highs_setLogicalBasis) X(Highs_getRunTime)       \
  X(Highs_addRow) X(Highs_addRows) X(Highs_addCol) X(Highs_addCols)                              \
  X(Highs_changeObjectiveSense) X(Highs_changeObjectiveOffset) X(Highs_changeColIntegrality)     \
  X(Highs_changeColsIntegralityByRange) X(Highs_changeColsIntegralityBySet)                      \
  X(Highs_changeColsIntegralityByMask) X(Highs_changeColCost) X(Highs_changeColsCostByRange)     \
  X(Highs_changeColsCostBySet) X(Highs_changeColsCostByMask) X(Highs_changeColBounds)            \
  X(Highs_changeColsBoundsByRange) X(Highs_changeColsBoundsBySet)                                \
  X(Highs_changeColsBoundsByMask) X(Highs_changeRowBounds) X(Highs_changeRowsBoundsBySet)        \
  X(Highs_changeRowsBoundsByMask) X(Highs_changeCoeff) X(Highs_getObjectiveSense)                \
  X(Highs_getObjectiveOffset) X(Highs_getColsByRange) X(Highs_getColsBySet)                      \
  X(Highs_getColsByMask) X(Highs_getRowsByRange) X(Highs_getRowsBySet) X(Highs_getRowsByMask)    \
  X(Highs_deleteColsByRange) X(Highs_deleteColsBySet) X(Highs_deleteColsByMask)                  \
  X(Highs_deleteRowsByRange) X(Highs_deleteRowsBySet) X(Highs_deleteRowsByMask)                  \
  X(Highs_scaleCol) X(Highs_scaleRow) X(Highs_getInfinity) X(Highs_getNumCol) X(Highs_getNumRow) \
  X(Highs_getNumNz) X(Highs_getHessianNumNz) X(Highs_getModel) X(Highs_crossover)                \
  X(Highs_resetGlobalScheduler) X(Highs_call) X(Highs_runQuiet) X(Highs_setHighsLogfile)         \
  X(Highs_setHighsOutput) X(Highs_getIterationCount) X(Highs_getSimplexIterationCount)           \
  X(Highs_setHighsBoolOptionValue) X(Highs_setHighsIntOptionValue)                               \
  X(Highs_setHighsDoubleOptionValue) X(Highs_setHighsStringOptionValue)                          \
  X(Highs_setHighsOptionValue) X(Highs_getHighsBoolOptionValue) X(Highs_getHighsIntOptionValue)  \
  X(Highs_getHighsDoubleOptionValue) X(Highs_getHighsStringOptionValue)                          \
  X(Highs_getHighsOptionType) X(Highs_resetHighsOptions) X(Highs_getHighsIntInfoValue)           \
  X(Highs_getHighsDoubleInfoValue) X(Highs_getNumCols) X(Highs_getNumRows)                       \
  X(Highs_getHighsInfinity) X(Highs_getHighsRunTime) X(Highs_setOptionValue)                     \
  X(Highs_getScaledModelStatus) X(Highs_setCallback) X(Highs_startCallback)                      \
  X(Highs_stopCallback) X(Highs_getCallbackDataOutItem) X(Highs_versionMajor)                    \
  X(Highs_versionMinor) X(Highs_versionPatch) X(Highs_githash) X(Highs_version)                  \
  X(Highs_compilationDate) X(Highs_setLogCallback) X(Highs_getVersionInfo)                       \
  X(Highs_setStdCallback) X(Highs_getIntCallbackValue) X(Highs_getInt64CallbackValue)            \
  X(Highs_getDoubleCallbackValue)

enum highs_fn_t {
#define VXI_HIGHS_ENUM(name) HFN_##name,
  VXI_HIGHS_FUNCTIONS(VXI_HIGHS_ENUM)
#undef VXI_HIGHS_ENUM
  HFN_COUNT
};
