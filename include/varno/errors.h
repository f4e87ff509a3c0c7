/*
 * Error codes of the VX API and their texts.
 *
 * Every solver-library function returns one of these codes (0 = success).
 * VXgetErrorMessage turns a code into its text through the environment's
 * message table (built-in texts, or those of the message file "vxerr.txt").
 */
#ifndef VARNO_ERRORS_H
#define VARNO_ERRORS_H

#include "varno/base.h"

#define VXERR_NO_ERROR                             0
#define VXERR_JNI_CALLBACK_NOT_FOUND               1000
#define VXERR_OUT_OF_MEMORY                        2001
#define VXERR_CANNOT_OPEN_FILE                     2002
#define VXERR_BAD_MPS_FILE                         2003
#define VXERR_BAD_CONSTRAINT_TYPE                  2004
#define VXERR_BAD_MODEL                            2005
#define VXERR_BAD_SOLVER_TYPE                      2006
#define VXERR_BAD_OBJECTIVE_SENSE                  2007
#define VXERR_BAD_MPI_FILE                         2008
#define VXERR_INFO_NOT_AVAILABLE                   2009
#define VXERR_ILLEGAL_NULL_POINTER                 2010
#define VXERR_UNABLE_TO_SET_PARAM                  2011
#define VXERR_INDEX_OUT_OF_RANGE                   2012
#define VXERR_ERRMSG_FILE_NOT_FOUND                2013
#define VXERR_VARIABLE_NOT_FOUND                   2014
#define VXERR_INTERNAL_ERROR                       2015
#define VXERR_ITER_LIMIT                           2016
#define VXERR_TIME_LIMIT                           2017
#define VXERR_NOT_CONVEX                           2018
#define VXERR_NUMERIC_INSTABILITY                  2019
#define VXERR_STEP_TOO_SMALL                       2021
#define VXERR_USER_INTERRUPT                       2023
#define VXERR_PARAMETER_OUT_OF_RANGE               2024
#define VXERR_ERROR_IN_INPUT                       2025
#define VXERR_MOSEK_NOT_LOADED                     2028  /* no message text */
#define VXERR_NOT_SUPPORTED                        2029
#define VXERR_MODEL_ALREADY_LOADED                 2030
#define VXERR_MODEL_NOT_LOADED                     2031
#define VXERR_INDEX_DUPLICATE                      2032
#define VXERR_INSTRUCT_NOT_LOADED                  2033
#define VXERR_MIP_BRANCH_LIMIT                     2037
#define VXERR_GOP_FUNC_NOT_SUPPORTED               2038
#define VXERR_GOP_BRANCH_LIMIT                     2039
#define VXERR_BAD_DECOMPOSITION_TYPE               2040
#define VXERR_BAD_VARIABLE_TYPE                    2041
#define VXERR_BASIS_BOUND_MISMATCH                 2042
#define VXERR_BASIS_COL_STATUS                     2043
#define VXERR_BASIS_INVALID                        2044
#define VXERR_BASIS_ROW_STATUS                     2045
#define VXERR_BLOCK_OF_BLOCK                       2046
#define VXERR_BOUND_OUT_OF_RANGE                   2047
#define VXERR_COL_BEGIN_INDEX                      2048
#define VXERR_COL_INDEX_OUT_OF_RANGE               2049
#define VXERR_COL_NONZCOUNT                        2050
#define VXERR_INVALID_ERRORCODE                    2051
#define VXERR_ROW_INDEX_OUT_OF_RANGE               2052
#define VXERR_TOTAL_NONZCOUNT                      2053
#define VXERR_MODEL_NOT_LINEAR                     2054
#define VXERR_USER_FUNCTION_NOT_FOUND              2056
#define VXERR_TRUNCATED_NAME_DATA                  2057
#define VXERR_ILLEGAL_STRING_OPERATION             2058
#define VXERR_STRING_ALREADY_LOADED                2059
#define VXERR_STRING_NOT_LOADED                    2060
#define VXERR_STRING_LENGTH_LIMIT                  2061
#define VXERR_DATA_TERM_EXIST                      2062
#define VXERR_NOT_SORTED_ORDER                     2063
#define VXERR_INST_MISS_ELEMENTS                   2064
#define VXERR_INST_TOO_SHORT                       2065
#define VXERR_INST_INVALID_BOUND                   2066
#define VXERR_INST_SYNTAX_ERROR                    2067
#define VXERR_COL_TOKEN_NOT_FOUND                  2068
#define VXERR_ROW_TOKEN_NOT_FOUND                  2069
#define VXERR_NAME_TOKEN_NOT_FOUND                 2070
#define VXERR_NOT_LSQ_MODEL                        2071
#define VXERR_INCOMPATBLE_DECOMPOSITION            2072
#define VXERR_NO_MULTITHREAD_SUPPORT               2073
#define VXERR_INVALID_PARAMID                      2074
#define VXERR_INVALID_NTHREADS                     2075
#define VXERR_COL_LIMIT                            2076
#define VXERR_QCDATA_NOT_LOADED                    2077
#define VXERR_NO_QCDATA_IN_ROW                     2078
#define VXERR_XSOLVER_LOAD                         2080
#define VXERR_XSOLVER_NO_FILENAME                  2081
#define VXERR_XSOLVER_ALREADY_LOADED               2082
#define VXERR_XSOLVER_FUNC_NOT_INSTALLED           2083
#define VXERR_XSOLVER_LIB_NOT_INSTALLED            2084
#define VXERR_ZLIB_LOAD                            2085
#define VXERR_XSOLVER_ENV_NOT_CREATED              2086
#define VXERR_SOLPOOL_EMPTY                        2087
#define VXERR_SOLPOOL_FULL                         2088
#define VXERR_SOL_LIMIT                            2089
#define VXERR_TUNER_NOT_SETUP                      2090
#define VXERR_XSOLVER_NOT_SUPPORTED                2091
#define VXERR_XSOLVER_INVALID_VERSION              2092
#define VXERR_FDE_NOT_INSTALLED                    2093
#define VXERR_MODEL_NOT_SUPPORTED_XSOLVER          2094
#define VXERR_LDL_FACTORIZATION                    2201
#define VXERR_LDL_EMPTY_COL                        2202
#define VXERR_LDL_BAD_MATRIX_DATA                  2203
#define VXERR_LDL_INVALID_DIM                      2204
#define VXERR_LDL_EMPTY_MATRIX                     2205
#define VXERR_LDL_MATRIX_NOTSYM                    2206
#define VXERR_LDL_ZERO_DIAG                        2207
#define VXERR_LDL_INVALID_PERM                     2208
#define VXERR_LDL_DUPELEM                          2209
#define VXERR_LDL_RANK                             2210
#define VXERR_BAD_SMPS_CORE_FILE                   2301
#define VXERR_BAD_SMPS_TIME_FILE                   2302
#define VXERR_BAD_SMPS_STOC_FILE                   2303
#define VXERR_BAD_SMPI_CORE_FILE                   2304
#define VXERR_BAD_SMPI_STOC_FILE                   2305
#define VXERR_CANNOT_OPEN_CORE_FILE                2306
#define VXERR_CANNOT_OPEN_TIME_FILE                2307
#define VXERR_CANNOT_OPEN_STOC_FILE                2308
#define VXERR_STOC_MODEL_NOT_LOADED                2309
#define VXERR_STOC_SPAR_NOT_FOUND                  2310
#define VXERR_TIME_SPAR_NOT_FOUND                  2311
#define VXERR_SCEN_INDEX_OUT_OF_SEQUENCE           2312
#define VXERR_STOC_MODEL_ALREADY_PARSED            2313
#define VXERR_STOC_INVALID_SCENARIO_CDF            2314
#define VXERR_CORE_SPAR_NOT_FOUND                  2315
#define VXERR_CORE_SPAR_COUNT_MISMATCH             2316
#define VXERR_CORE_INVALID_SPAR_INDEX              2317
#define VXERR_TIME_SPAR_NOT_EXPECTED               2318
#define VXERR_TIME_SPAR_COUNT_MISMATCH             2319
#define VXERR_CORE_SPAR_VALUE_NOT_FOUND            2320
#define VXERR_INFO_UNAVAILABLE                     2321
#define VXERR_STOC_MISSING_BNDNAME                 2322
#define VXERR_STOC_MISSING_OBJNAME                 2323
#define VXERR_STOC_MISSING_RHSNAME                 2324
#define VXERR_STOC_MISSING_RNGNAME                 2325
#define VXERR_MISSING_TOKEN_NAME                   2326
#define VXERR_MISSING_TOKEN_ROOT                   2327
#define VXERR_STOC_NODE_UNBOUNDED                  2328
#define VXERR_STOC_NODE_INFEASIBLE                 2329
#define VXERR_STOC_TOO_MANY_SCENARIOS              2330
#define VXERR_STOC_BAD_PRECISION                   2331
#define VXERR_CORE_BAD_AGGREGATION                 2332
#define VXERR_STOC_NULL_EVENT_TREE                 2333
#define VXERR_CORE_BAD_STAGE_INDEX                 2334
#define VXERR_STOC_BAD_ALGORITHM                   2335
#define VXERR_CORE_BAD_NUMSTAGES                   2336
#define VXERR_TIME_BAD_TEMPORAL_ORDER              2337
#define VXERR_TIME_BAD_NUMSTAGES                   2338
#define VXERR_CORE_TIME_MISMATCH                   2339
#define VXERR_STOC_INVALID_CDF                     2340
#define VXERR_BAD_DISTRIBUTION_TYPE                2341
#define VXERR_DIST_SCALE_OUT_OF_RANGE              2342
#define VXERR_DIST_SHAPE_OUT_OF_RANGE              2343
#define VXERR_DIST_INVALID_PROBABILITY             2344
#define VXERR_DIST_NO_DERIVATIVE                   2345
#define VXERR_DIST_INVALID_SD                      2346
#define VXERR_DIST_INVALID_X                       2347
#define VXERR_DIST_INVALID_PARAMS                  2348
#define VXERR_DIST_ROOTER_ITERLIM                  2349
#define VXERR_ARRAY_OUT_OF_BOUNDS                  2350
#define VXERR_DIST_NO_PDF_LIMIT                    2351
#define VXERR_RG_NOT_SET                           2352
#define VXERR_DIST_TRUNCATED                       2353
#define VXERR_STOC_MISSING_PARAM_TOKEN             2354
#define VXERR_DIST_INVALID_NUMPARAM                2355
#define VXERR_CORE_NOT_IN_TEMPORAL_ORDER           2357
#define VXERR_STOC_INVALID_SAMPLE_SIZE             2358
#define VXERR_STOC_NOT_DISCRETE                    2359
#define VXERR_STOC_SCENARIO_LIMIT                  2360
#define VXERR_DIST_BAD_CORRELATION_TYPE            2361
#define VXERR_TIME_NUMSTAGES_NOT_SET               2362
#define VXERR_STOC_SAMPLE_ALREADY_LOADED           2363
#define VXERR_STOC_EVENTS_NOT_LOADED               2364
#define VXERR_STOC_TREE_ALREADY_INIT               2365
#define VXERR_RG_SEED_NOT_SET                      2366
#define VXERR_STOC_OUT_OF_SAMPLE_POINTS            2367
#define VXERR_STOC_SCENARIO_SAMPLING_NOT_SUPPORTED 2368
#define VXERR_STOC_SAMPLE_NOT_GENERATED            2369
#define VXERR_STOC_SAMPLE_ALREADY_GENERATED        2370
#define VXERR_STOC_SAMPLE_SIZE_TOO_SMALL           2371
#define VXERR_RG_ALREADY_SET                       2372
#define VXERR_STOC_BLOCK_SAMPLING_NOT_SUPPORTED    2373
#define VXERR_EMPTY_SPAR_STAGE                     2374
#define VXERR_EMPTY_ROW_STAGE                      2375
#define VXERR_EMPTY_COL_STAGE                      2376
#define VXERR_STOC_CONFLICTING_SAMP_SIZES          2377
#define VXERR_STOC_EMPTY_SCENARIO_DATA             2378
#define VXERR_STOC_CORRELATION_NOT_INDUCED         2379
#define VXERR_STOC_PDF_TABLE_NOT_LOADED            2380
#define VXERR_STOC_NO_CONTINUOUS_SPAR_FOUND        2381
#define VXERR_STOC_ROW_ALREADY_IN_CC               2382
#define VXERR_STOC_CC_NOT_LOADED                   2383
#define VXERR_STOC_CUT_LIMIT                       2384
#define VXERR_STOC_GA_NOT_INIT                     2385
#define VXERR_STOC_ROWS_NOT_LOADED_IN_CC           2386
#define VXERR_SAMP_ALREADY_SOURCE                  2387
#define VXERR_SAMP_USERFUNC_NOT_SET                2388
#define VXERR_SAMP_INVALID_CALL                    2389
#define VXERR_STOC_MAP_MULTI_SPAR                  2390
#define VXERR_STOC_MAP_SAME_SPAR                   2391
#define VXERR_STOC_SPAR_NOT_EXPECTED_OBJ           2392
#define VXERR_DIST_PARAM_NOT_SET                   2393
#define VXERR_STOC_INVALID_INPUT                   2394
#define VXERR_SPRINT_MISSING_TAG_ROWS              2577
#define VXERR_SPRINT_MISSING_TAG_COLS              2578
#define VXERR_SPRINT_MISSING_TAG_RHS               2579
#define VXERR_SPRINT_MISSING_TAG_ENDATA            2580
#define VXERR_SPRINT_MISSING_VALUE_ROW             2581
#define VXERR_SPRINT_EXTRA_VALUE_ROW               2582
#define VXERR_SPRINT_MISSING_VALUE_COL             2583
#define VXERR_SPRINT_EXTRA_VALUE_COL               2584
#define VXERR_SPRINT_MISSING_VALUE_RHS             2585
#define VXERR_SPRINT_EXTRA_VALUE_RHS               2586
#define VXERR_SPRINT_MISSING_VALUE_BOUND           2587
#define VXERR_SPRINT_EXTRA_VALUE_BOUND             2588
#define VXERR_SPRINT_INTEGER_VARS_IN_MPS           2589
#define VXERR_SPRINT_BINARY_VARS_IN_MPS            2590
#define VXERR_SPRINT_SEMI_CONT_VARS_IN_MPS         2591
#define VXERR_SPRINT_UNKNOWN_TAG_BOUNDS            2592
#define VXERR_SPRINT_MULTIPLE_OBJ_ROWS             2593
#define VXERR_SPRINT_COULD_NOT_SOLVE_SUBPROBLEM    2594
#define VXERR_COULD_NOT_WRITE_TO_FILE              2595
#define VXERR_COULD_NOT_READ_FROM_FILE             2596
#define VXERR_READING_PAST_EOF                     2597
#define VXERR_SCRIPT                               2700

/* End of the code range: no text of its own. */
#define VXERR_LAST_ERROR                           2751

/* Size of the buffer that VXgetErrorMessage and VXgetFileError write into:
 * the longest text they copy (139 characters) plus its terminator.  Longer
 * texts of a message file are cut to fit. */
#define VX_MAX_ERRMSG_LENGTH 140

/* Writes the text of code into message (VX_MAX_ERRMSG_LENGTH bytes).  env may
 * be NULL: the texts then come from "vxerr.txt" in the working directory or
 * the built-in table.  A code without a text gives an empty text and 0; a
 * negative code or one above 2750 gives VXERR_INVALID_ERRORCODE and
 * "Unknown error.". */
VX_API int VXgetErrorMessage(pVXenv env, int code, char *message);

/* Line number and text (VX_MAX_ERRMSG_LENGTH bytes) of the model's last
 * file-reading error; 0 and an empty text when there is none.  Returns 0. */
VX_API int VXgetFileError(pVXmodel model, int *line, char *text);

#endif /* VARNO_ERRORS_H */
