/* Models: creation, deletion, loading, queries and information items. */
#ifndef VARNO_MODEL_H
#define VARNO_MODEL_H
#include "varno/base.h"

/* Link types of block structures. */
#define VX_LINK_BLOCKS_FREE 0
#define VX_LINK_BLOCKS_SELF 1
#define VX_LINK_BLOCKS_NONE 2
#define VX_LINK_BLOCKS_COLS 3
#define VX_LINK_BLOCKS_ROWS 4
#define VX_LINK_BLOCKS_BOTH 5

/* Solution vector kinds of VXgetSolution. */
#define VX_SOLUTION_PRIMAL      11
#define VX_SOLUTION_DUAL        12
#define VX_SOLUTION_SLACKS      13
#define VX_SOLUTION_REDCOSTS    14
#define VX_SOLUTION_IPM_PRIMAL  15
#define VX_SOLUTION_IPM_DUAL    16
#define VX_SOLUTION_IPM_SLACKS  17
#define VX_SOLUTION_IPM_REDCOSTS 18

/* Value types of the information items: VX_IINFO_ items are int,
 * VX_DINFO_ items double and VX_SINFO_ items text of at most 255
 * characters plus the terminator. The list is the one source of the
 * identifiers; X(name, identifier, value type). */
#define VXI_INFO_NONE 0
#define VXI_INFO_INT 1
#define VXI_INFO_DOU 2
#define VXI_INFO_STR 3
#define VX_INFO_ITEMS(X) \
  X(VX_IINFO_VER_MAJOR, 990, VXI_INFO_NONE) \
  X(VX_IINFO_VER_MINOR, 991, VXI_INFO_NONE) \
  X(VX_IINFO_VER_BUILD, 992, VXI_INFO_NONE) \
  X(VX_IINFO_VER_REVISION, 993, VXI_INFO_NONE) \
  X(VX_IINFO_OBJSENSE, 1022, VXI_INFO_NONE) \
  X(VX_IINFO_NUM_NONZ_OBJ, 11001, VXI_INFO_INT) \
  X(VX_IINFO_NUM_SEMICONT, 11002, VXI_INFO_INT) \
  X(VX_IINFO_NUM_SETS, 11003, VXI_INFO_INT) \
  X(VX_IINFO_NUM_SETS_NNZ, 11004, VXI_INFO_INT) \
  X(VX_IINFO_NUM_QCP_CONS, 11005, VXI_INFO_INT) \
  X(VX_IINFO_NUM_CONT_CONS, 11006, VXI_INFO_INT) \
  X(VX_IINFO_NUM_INT_CONS, 11007, VXI_INFO_INT) \
  X(VX_IINFO_NUM_BIN_CONS, 11008, VXI_INFO_INT) \
  X(VX_IINFO_NUM_QCP_VARS, 11009, VXI_INFO_INT) \
  X(VX_IINFO_NUM_CONS, 11010, VXI_INFO_INT) \
  X(VX_IINFO_NUM_VARS, 11011, VXI_INFO_INT) \
  X(VX_IINFO_NUM_NONZ, 11012, VXI_INFO_INT) \
  X(VX_IINFO_NUM_BIN, 11013, VXI_INFO_INT) \
  X(VX_IINFO_NUM_INT, 11014, VXI_INFO_INT) \
  X(VX_IINFO_NUM_CONT, 11015, VXI_INFO_INT) \
  X(VX_IINFO_NUM_QC_NONZ, 11016, VXI_INFO_INT) \
  X(VX_IINFO_NUM_NLP_NONZ, 11017, VXI_INFO_INT) \
  X(VX_IINFO_NUM_NLPOBJ_NONZ, 11018, VXI_INFO_INT) \
  X(VX_IINFO_NUM_RDCONS, 11019, VXI_INFO_INT) \
  X(VX_IINFO_NUM_RDVARS, 11020, VXI_INFO_INT) \
  X(VX_IINFO_NUM_RDNONZ, 11021, VXI_INFO_INT) \
  X(VX_IINFO_NUM_RDINT, 11022, VXI_INFO_INT) \
  X(VX_IINFO_LEN_VARNAMES, 11023, VXI_INFO_INT) \
  X(VX_IINFO_LEN_CONNAMES, 11024, VXI_INFO_INT) \
  X(VX_IINFO_NUM_NLP_CONS, 11025, VXI_INFO_INT) \
  X(VX_IINFO_NUM_NLP_VARS, 11026, VXI_INFO_INT) \
  X(VX_IINFO_NUM_SUF_ROWS, 11027, VXI_INFO_INT) \
  X(VX_IINFO_NUM_IIS_ROWS, 11028, VXI_INFO_INT) \
  X(VX_IINFO_NUM_SUF_BNDS, 11029, VXI_INFO_INT) \
  X(VX_IINFO_NUM_IIS_BNDS, 11030, VXI_INFO_INT) \
  X(VX_IINFO_NUM_SUF_COLS, 11031, VXI_INFO_INT) \
  X(VX_IINFO_NUM_IUS_COLS, 11032, VXI_INFO_INT) \
  X(VX_IINFO_NUM_CONES, 11033, VXI_INFO_INT) \
  X(VX_IINFO_NUM_CONE_NONZ, 11034, VXI_INFO_INT) \
  X(VX_IINFO_LEN_CONENAMES, 11035, VXI_INFO_INT) \
  X(VX_DINFO_INST_VAL_MIN_COEF, 11036, VXI_INFO_DOU) \
  X(VX_IINFO_INST_VARNDX_MIN_COEF, 11037, VXI_INFO_INT) \
  X(VX_IINFO_INST_CONNDX_MIN_COEF, 11038, VXI_INFO_INT) \
  X(VX_DINFO_INST_VAL_MAX_COEF, 11039, VXI_INFO_DOU) \
  X(VX_IINFO_INST_VARNDX_MAX_COEF, 11040, VXI_INFO_INT) \
  X(VX_IINFO_INST_CONNDX_MAX_COEF, 11041, VXI_INFO_INT) \
  X(VX_IINFO_NUM_VARS_CARD, 11042, VXI_INFO_INT) \
  X(VX_IINFO_NUM_VARS_SOS1, 11043, VXI_INFO_INT) \
  X(VX_IINFO_NUM_VARS_SOS2, 11044, VXI_INFO_INT) \
  X(VX_IINFO_NUM_VARS_SOS3, 11045, VXI_INFO_INT) \
  X(VX_IINFO_NUM_VARS_SCONT, 11046, VXI_INFO_INT) \
  X(VX_IINFO_NUM_CONS_L, 11047, VXI_INFO_INT) \
  X(VX_IINFO_NUM_CONS_E, 11048, VXI_INFO_INT) \
  X(VX_IINFO_NUM_CONS_G, 11049, VXI_INFO_INT) \
  X(VX_IINFO_NUM_CONS_R, 11050, VXI_INFO_INT) \
  X(VX_IINFO_NUM_CONS_N, 11051, VXI_INFO_INT) \
  X(VX_IINFO_NUM_VARS_LB, 11052, VXI_INFO_INT) \
  X(VX_IINFO_NUM_VARS_UB, 11053, VXI_INFO_INT) \
  X(VX_IINFO_NUM_VARS_LUB, 11054, VXI_INFO_INT) \
  X(VX_IINFO_NUM_VARS_FR, 11055, VXI_INFO_INT) \
  X(VX_IINFO_NUM_VARS_FX, 11056, VXI_INFO_INT) \
  X(VX_IINFO_NUM_INST_CODES, 11057, VXI_INFO_INT) \
  X(VX_IINFO_NUM_INST_REAL_NUM, 11058, VXI_INFO_INT) \
  X(VX_IINFO_NUM_SPARS, 11059, VXI_INFO_INT) \
  X(VX_IINFO_NUM_PROCS, 11060, VXI_INFO_INT) \
  X(VX_IINFO_NUM_POSDS, 11061, VXI_INFO_INT) \
  X(VX_IINFO_NUM_SUF_INTS, 11062, VXI_INFO_INT) \
  X(VX_IINFO_NUM_IIS_INTS, 11063, VXI_INFO_INT) \
  X(VX_IINFO_NUM_OBJ_POOL, 11064, VXI_INFO_INT) \
  X(VX_IINFO_NUM_SOL_POOL, 11065, VXI_INFO_INT) \
  X(VX_IINFO_NUM_ALLDIFF, 11066, VXI_INFO_INT) \
  X(VX_IINFO_MAX_R_NONZ, 11067, VXI_INFO_INT) \
  X(VX_IINFO_MAX_C_NONZ, 11068, VXI_INFO_INT) \
  X(VX_DINFO_AVG_R_NONZ, 11069, VXI_INFO_DOU) \
  X(VX_DINFO_AVG_C_NONZ, 11070, VXI_INFO_DOU) \
  X(VX_IINFO_OBJ_IDX, 11071, VXI_INFO_INT) \
  X(VX_IINFO_SOL_IDX, 11072, VXI_INFO_INT) \
  X(VX_IINFO_NUM_NLP_COUNT, 11079, VXI_INFO_INT) \
  X(VX_IINFO_METHOD, 11200, VXI_INFO_INT) \
  X(VX_DINFO_POBJ, 11201, VXI_INFO_DOU) \
  X(VX_DINFO_DOBJ, 11202, VXI_INFO_DOU) \
  X(VX_DINFO_PINFEAS, 11203, VXI_INFO_DOU) \
  X(VX_DINFO_DINFEAS, 11204, VXI_INFO_DOU) \
  X(VX_IINFO_MODEL_STATUS, 11205, VXI_INFO_INT) \
  X(VX_IINFO_PRIMAL_STATUS, 11206, VXI_INFO_INT) \
  X(VX_IINFO_DUAL_STATUS, 11207, VXI_INFO_INT) \
  X(VX_IINFO_BASIC_STATUS, 11208, VXI_INFO_INT) \
  X(VX_IINFO_BAR_ITER, 11209, VXI_INFO_INT) \
  X(VX_IINFO_SIM_ITER, 11210, VXI_INFO_INT) \
  X(VX_IINFO_NLP_ITER, 11211, VXI_INFO_INT) \
  X(VX_IINFO_ELAPSED_TIME, 11212, VXI_INFO_INT) \
  X(VX_DINFO_MSW_POBJ, 11213, VXI_INFO_DOU) \
  X(VX_IINFO_MSW_PASS, 11214, VXI_INFO_INT) \
  X(VX_IINFO_MSW_NSOL, 11215, VXI_INFO_INT) \
  X(VX_IINFO_IPM_STATUS, 11216, VXI_INFO_INT) \
  X(VX_DINFO_IPM_POBJ, 11217, VXI_INFO_DOU) \
  X(VX_DINFO_IPM_DOBJ, 11218, VXI_INFO_DOU) \
  X(VX_DINFO_IPM_PINFEAS, 11219, VXI_INFO_DOU) \
  X(VX_DINFO_IPM_DINFEAS, 11220, VXI_INFO_DOU) \
  X(VX_IINFO_NLP_CALL_FUN, 11221, VXI_INFO_INT) \
  X(VX_IINFO_NLP_CALL_DEV, 11222, VXI_INFO_INT) \
  X(VX_IINFO_NLP_CALL_HES, 11223, VXI_INFO_INT) \
  X(VX_IINFO_CONCURRENT_OPTIMIZER, 11224, VXI_INFO_INT) \
  X(VX_IINFO_LEN_STAGE_NAMES, 11225, VXI_INFO_INT) \
  X(VX_DINFO_BAR_ITER, 11226, VXI_INFO_DOU) \
  X(VX_DINFO_SIM_ITER, 11227, VXI_INFO_DOU) \
  X(VX_DINFO_NLP_ITER, 11228, VXI_INFO_DOU) \
  X(VX_IINFO_BAR_THREADS, 11229, VXI_INFO_INT) \
  X(VX_IINFO_NLP_THREADS, 11230, VXI_INFO_INT) \
  X(VX_IINFO_SIM_THREADS, 11231, VXI_INFO_INT) \
  X(VX_SINFO_NLP_THREAD_LOAD, 11233, VXI_INFO_STR) \
  X(VX_SINFO_BAR_THREAD_LOAD, 11234, VXI_INFO_STR) \
  X(VX_SINFO_SIM_THREAD_LOAD, 11235, VXI_INFO_STR) \
  X(VX_SINFO_ARCH, 11236, VXI_INFO_STR) \
  X(VX_IINFO_ARCH_ID, 11237, VXI_INFO_INT) \
  X(VX_IINFO_MSW_BEST_RUN_IDX, 11238, VXI_INFO_INT) \
  X(VX_DINFO_ACOND_EST, 11239, VXI_INFO_DOU) \
  X(VX_DINFO_BCOND_EST, 11240, VXI_INFO_DOU) \
  X(VX_IINFO_LPTOOL, 11241, VXI_INFO_INT) \
  X(VX_SINFO_MODEL_TYPE, 11242, VXI_INFO_STR) \
  X(VX_IINFO_NLP_LINEARITY, 11243, VXI_INFO_INT) \
  X(VX_DINFO_ALL_ITER, 11244, VXI_INFO_DOU) \
  X(VX_DINFO_TIME_TO_BEST, 11245, VXI_INFO_DOU) \
  X(VX_IINFO_MIP_STATUS, 11300, VXI_INFO_INT) \
  X(VX_DINFO_MIP_OBJ, 11301, VXI_INFO_DOU) \
  X(VX_DINFO_MIP_BESTBOUND, 11302, VXI_INFO_DOU) \
  X(VX_IINFO_MIP_SIM_ITER, 11303, VXI_INFO_INT) \
  X(VX_IINFO_MIP_BAR_ITER, 11304, VXI_INFO_INT) \
  X(VX_IINFO_MIP_NLP_ITER, 11305, VXI_INFO_INT) \
  X(VX_IINFO_MIP_BRANCHCOUNT, 11306, VXI_INFO_INT) \
  X(VX_IINFO_MIP_NEWIPSOL, 11307, VXI_INFO_INT) \
  X(VX_IINFO_MIP_LPCOUNT, 11308, VXI_INFO_INT) \
  X(VX_IINFO_MIP_ACTIVENODES, 11309, VXI_INFO_INT) \
  X(VX_IINFO_MIP_LTYPE, 11310, VXI_INFO_INT) \
  X(VX_IINFO_MIP_AOPTTIMETOSTOP, 11311, VXI_INFO_INT) \
  X(VX_IINFO_MIP_NUM_TOTAL_CUTS, 11312, VXI_INFO_INT) \
  X(VX_IINFO_MIP_GUB_COVER_CUTS, 11313, VXI_INFO_INT) \
  X(VX_IINFO_MIP_FLOW_COVER_CUTS, 11314, VXI_INFO_INT) \
  X(VX_IINFO_MIP_LIFT_CUTS, 11315, VXI_INFO_INT) \
  X(VX_IINFO_MIP_PLAN_LOC_CUTS, 11316, VXI_INFO_INT) \
  X(VX_IINFO_MIP_DISAGG_CUTS, 11317, VXI_INFO_INT) \
  X(VX_IINFO_MIP_KNAPSUR_COVER_CUTS, 11318, VXI_INFO_INT) \
  X(VX_IINFO_MIP_LATTICE_CUTS, 11319, VXI_INFO_INT) \
  X(VX_IINFO_MIP_GOMORY_CUTS, 11320, VXI_INFO_INT) \
  X(VX_IINFO_MIP_COEF_REDC_CUTS, 11321, VXI_INFO_INT) \
  X(VX_IINFO_MIP_GCD_CUTS, 11322, VXI_INFO_INT) \
  X(VX_IINFO_MIP_OBJ_CUT, 11323, VXI_INFO_INT) \
  X(VX_IINFO_MIP_BASIS_CUTS, 11324, VXI_INFO_INT) \
  X(VX_IINFO_MIP_CARDGUB_CUTS, 11325, VXI_INFO_INT) \
  X(VX_IINFO_MIP_CLIQUE_CUTS, 11326, VXI_INFO_INT) \
  X(VX_IINFO_MIP_CONTRA_CUTS, 11327, VXI_INFO_INT) \
  X(VX_IINFO_MIP_GUB_CONS, 11328, VXI_INFO_INT) \
  X(VX_IINFO_MIP_GLB_CONS, 11329, VXI_INFO_INT) \
  X(VX_IINFO_MIP_PLANTLOC_CONS, 11330, VXI_INFO_INT) \
  X(VX_IINFO_MIP_DISAGG_CONS, 11331, VXI_INFO_INT) \
  X(VX_IINFO_MIP_SB_CONS, 11332, VXI_INFO_INT) \
  X(VX_IINFO_MIP_IKNAP_CONS, 11333, VXI_INFO_INT) \
  X(VX_IINFO_MIP_KNAP_CONS, 11334, VXI_INFO_INT) \
  X(VX_IINFO_MIP_NLP_CONS, 11335, VXI_INFO_INT) \
  X(VX_IINFO_MIP_CONT_CONS, 11336, VXI_INFO_INT) \
  X(VX_DINFO_MIP_TOT_TIME, 11347, VXI_INFO_DOU) \
  X(VX_DINFO_MIP_OPT_TIME, 11348, VXI_INFO_DOU) \
  X(VX_DINFO_MIP_HEU_TIME, 11349, VXI_INFO_DOU) \
  X(VX_IINFO_MIP_SOLSTATUS_LAST_BRANCH, 11350, VXI_INFO_INT) \
  X(VX_DINFO_MIP_SOLOBJVAL_LAST_BRANCH, 11351, VXI_INFO_DOU) \
  X(VX_IINFO_MIP_HEU_LEVEL, 11352, VXI_INFO_INT) \
  X(VX_DINFO_MIP_PFEAS, 11353, VXI_INFO_DOU) \
  X(VX_DINFO_MIP_INTPFEAS, 11354, VXI_INFO_DOU) \
  X(VX_IINFO_MIP_WHERE_IN_CODE, 11355, VXI_INFO_INT) \
  X(VX_IINFO_MIP_FP_ITER, 11356, VXI_INFO_INT) \
  X(VX_DINFO_MIP_FP_SUM_FEAS, 11357, VXI_INFO_DOU) \
  X(VX_DINFO_MIP_REL_MIP_GAP, 11358, VXI_INFO_DOU) \
  X(VX_DINFO_MIP_ROOT_OPT_TIME, 11359, VXI_INFO_DOU) \
  X(VX_DINFO_MIP_ROOT_PRE_TIME, 11360, VXI_INFO_DOU) \
  X(VX_IINFO_MIP_ROOT_METHOD, 11361, VXI_INFO_INT) \
  X(VX_DINFO_MIP_SIM_ITER, 11362, VXI_INFO_DOU) \
  X(VX_DINFO_MIP_BAR_ITER, 11363, VXI_INFO_DOU) \
  X(VX_DINFO_MIP_NLP_ITER, 11364, VXI_INFO_DOU) \
  X(VX_IINFO_MIP_TOP_RELAX_IS_NONCONVEX, 11365, VXI_INFO_INT) \
  X(VX_DINFO_MIP_FP_TIME, 11366, VXI_INFO_DOU) \
  X(VX_IINFO_MIP_THREADS, 11367, VXI_INFO_INT) \
  X(VX_SINFO_MIP_THREAD_LOAD, 11368, VXI_INFO_STR) \
  X(VX_DINFO_MIP_ABS_GAP, 11369, VXI_INFO_DOU) \
  X(VX_DINFO_MIP_REL_GAP, 11370, VXI_INFO_DOU) \
  X(VX_IINFO_MIP_SOFT_KNAP_CUTS, 11371, VXI_INFO_INT) \
  X(VX_IINFO_MIP_LP_ROUND_CUTS, 11372, VXI_INFO_INT) \
  X(VX_IINFO_MIP_PERSPECTIVE_CUTS, 11373, VXI_INFO_INT) \
  X(VX_IINFO_MIP_STRATEGY_MASK, 11374, VXI_INFO_INT) \
  X(VX_DINFO_MIP_ALL_ITER, 11375, VXI_INFO_DOU) \
  X(VX_DINFO_MIP_TIME_TO_BESTSOL, 11376, VXI_INFO_DOU) \
  X(VX_DINFO_GOP_OBJ, 11600, VXI_INFO_DOU) \
  X(VX_IINFO_GOP_SIM_ITER, 11601, VXI_INFO_INT) \
  X(VX_IINFO_GOP_BAR_ITER, 11602, VXI_INFO_INT) \
  X(VX_IINFO_GOP_NLP_ITER, 11603, VXI_INFO_INT) \
  X(VX_DINFO_GOP_BESTBOUND, 11604, VXI_INFO_DOU) \
  X(VX_IINFO_GOP_STATUS, 11605, VXI_INFO_INT) \
  X(VX_IINFO_GOP_LPCOUNT, 11606, VXI_INFO_INT) \
  X(VX_IINFO_GOP_NLPCOUNT, 11607, VXI_INFO_INT) \
  X(VX_IINFO_GOP_MIPCOUNT, 11608, VXI_INFO_INT) \
  X(VX_IINFO_GOP_NEWSOL, 11609, VXI_INFO_INT) \
  X(VX_IINFO_GOP_BOX, 11610, VXI_INFO_INT) \
  X(VX_IINFO_GOP_BBITER, 11611, VXI_INFO_INT) \
  X(VX_IINFO_GOP_SUBITER, 11612, VXI_INFO_INT) \
  X(VX_IINFO_GOP_MIPBRANCH, 11613, VXI_INFO_INT) \
  X(VX_IINFO_GOP_ACTIVEBOXES, 11614, VXI_INFO_INT) \
  X(VX_IINFO_GOP_TOT_TIME, 11615, VXI_INFO_INT) \
  X(VX_IINFO_GOP_MAXDEPTH, 11616, VXI_INFO_INT) \
  X(VX_DINFO_GOP_PFEAS, 11617, VXI_INFO_DOU) \
  X(VX_DINFO_GOP_INTPFEAS, 11618, VXI_INFO_DOU) \
  X(VX_DINFO_GOP_SIM_ITER, 11619, VXI_INFO_DOU) \
  X(VX_DINFO_GOP_BAR_ITER, 11620, VXI_INFO_DOU) \
  X(VX_DINFO_GOP_NLP_ITER, 11621, VXI_INFO_DOU) \
  X(VX_DINFO_GOP_LPCOUNT, 11622, VXI_INFO_DOU) \
  X(VX_DINFO_GOP_NLPCOUNT, 11623, VXI_INFO_DOU) \
  X(VX_DINFO_GOP_MIPCOUNT, 11624, VXI_INFO_DOU) \
  X(VX_DINFO_GOP_BBITER, 11625, VXI_INFO_DOU) \
  X(VX_DINFO_GOP_SUBITER, 11626, VXI_INFO_DOU) \
  X(VX_DINFO_GOP_MIPBRANCH, 11627, VXI_INFO_DOU) \
  X(VX_DINFO_GOP_FIRST_TIME, 11628, VXI_INFO_DOU) \
  X(VX_DINFO_GOP_BEST_TIME, 11629, VXI_INFO_DOU) \
  X(VX_DINFO_GOP_TOT_TIME, 11630, VXI_INFO_DOU) \
  X(VX_IINFO_GOP_THREADS, 11631, VXI_INFO_INT) \
  X(VX_SINFO_GOP_THREAD_LOAD, 11632, VXI_INFO_STR) \
  X(VX_DINFO_GOP_ABS_GAP, 11633, VXI_INFO_DOU) \
  X(VX_DINFO_GOP_REL_GAP, 11634, VXI_INFO_DOU) \
  X(VX_IINFO_GOP_WARNING, 11635, VXI_INFO_INT) \
  X(VX_IINFO_CUR_OBJ_IDX, 11714, VXI_INFO_INT) \
  X(VX_IINFO_LAST_OBJ_IDX_SOL, 11715, VXI_INFO_INT) \
  X(VX_IINFO_LAST_OBJ_IDX_OPT, 11716, VXI_INFO_INT) \
  X(VX_IINFO_IIS_BAR_ITER, 11850, VXI_INFO_INT) \
  X(VX_IINFO_IIS_SIM_ITER, 11851, VXI_INFO_INT) \
  X(VX_IINFO_IIS_NLP_ITER, 11852, VXI_INFO_INT) \
  X(VX_DINFO_IIS_BAR_ITER, 11853, VXI_INFO_DOU) \
  X(VX_DINFO_IIS_SIM_ITER, 11854, VXI_INFO_DOU) \
  X(VX_DINFO_IIS_NLP_ITER, 11855, VXI_INFO_DOU) \
  X(VX_IINFO_IIS_TOT_TIME, 11856, VXI_INFO_INT) \
  X(VX_IINFO_IIS_ACT_NODE, 11857, VXI_INFO_INT) \
  X(VX_IINFO_IIS_LPCOUNT, 11858, VXI_INFO_INT) \
  X(VX_IINFO_IIS_NLPCOUNT, 11859, VXI_INFO_INT) \
  X(VX_IINFO_IIS_MIPCOUNT, 11860, VXI_INFO_INT) \
  X(VX_IINFO_IIS_THREADS, 11861, VXI_INFO_INT) \
  X(VX_SINFO_IIS_THREAD_LOAD, 11862, VXI_INFO_STR) \
  X(VX_IINFO_IIS_STATUS, 11863, VXI_INFO_INT) \
  X(VX_IINFO_IUS_BAR_ITER, 11875, VXI_INFO_INT) \
  X(VX_IINFO_IUS_SIM_ITER, 11876, VXI_INFO_INT) \
  X(VX_IINFO_IUS_NLP_ITER, 11877, VXI_INFO_INT) \
  X(VX_DINFO_IUS_BAR_ITER, 11878, VXI_INFO_DOU) \
  X(VX_DINFO_IUS_SIM_ITER, 11879, VXI_INFO_DOU) \
  X(VX_DINFO_IUS_NLP_ITER, 11880, VXI_INFO_DOU) \
  X(VX_IINFO_IUS_TOT_TIME, 11881, VXI_INFO_INT) \
  X(VX_IINFO_IUS_ACT_NODE, 11882, VXI_INFO_INT) \
  X(VX_IINFO_IUS_LPCOUNT, 11883, VXI_INFO_INT) \
  X(VX_IINFO_IUS_NLPCOUNT, 11884, VXI_INFO_INT) \
  X(VX_IINFO_IUS_MIPCOUNT, 11885, VXI_INFO_INT) \
  X(VX_IINFO_IUS_THREADS, 11886, VXI_INFO_INT) \
  X(VX_SINFO_IUS_THREAD_LOAD, 11887, VXI_INFO_STR) \
  X(VX_IINFO_IUS_STATUS, 11888, VXI_INFO_INT) \
  X(VX_IINFO_ERR_OPTIM, 11999, VXI_INFO_INT) \
  X(VX_SINFO_MODEL_FILENAME, 12950, VXI_INFO_STR) \
  X(VX_SINFO_MODEL_SOURCE, 12951, VXI_INFO_STR) \
  X(VX_IINFO_MODEL_TYPE, 12952, VXI_INFO_INT) \
  X(VX_IINFO_ASSIGNED_MODEL_TYPE, 12956, VXI_INFO_INT) \
  X(VX_SINFO_STOC_THREAD_LOAD, 13344, VXI_INFO_STR) \
  X(VX_IINFO_BNP_SIM_ITER, 14000, VXI_INFO_INT) \
  X(VX_IINFO_BNP_LP_COUNT, 14001, VXI_INFO_INT) \
  X(VX_IINFO_BNP_NUM_COL, 14002, VXI_INFO_INT) \
  X(VX_DINFO_BNP_BEST_BOUND, 14003, VXI_INFO_DOU) \
  X(VX_DINFO_BNP_BEST_OBJ, 14004, VXI_INFO_DOU)


#define VXI_INFO_ENUM_ENTRY(name, id, type) name = id,
enum vx_info_item { VX_INFO_ITEMS(VXI_INFO_ENUM_ENTRY) VX_INFO_ITEMS_END_ = 0 };
#undef VXI_INFO_ENUM_ENTRY

/* Profiler regions are information items 12000 to 12499. */
#define VX_PROFILER_CONTEXT_BASE 12000

/* ---- life cycle ---- */
/* Creates an empty model in the environment; the code goes to *error. */
VX_API pVXmodel VXcreateModel(pVXenv env, int *error);
/* Deletes the model and sets *model to NULL. */
VX_API int VXdeleteModel(pVXmodel *model);
/* Stores the model's one-character class mark ('B' makes the instruction-code
   loader analyse defined variables); a NULL model is ignored. */
VX_API void VXsetModelPC(pVXmodel model, int mark);
VX_API pVXmodel VXgetMasterModel(pVXmodel model);
VX_API int VXsetSETSStatei(pVXmodel model, int iSet, int nState);
VX_API int VXsetModelLogfunc(pVXmodel model, VX_LOG_FUNCTION func, void *user_data);
VX_API int VXgetModelEnv(pVXmodel model, pVXenv *env);
VX_API int VXgetEnvModelList(pVXenv env, pVXmodel *models);
VX_API int VXgetEnvModelCount(pVXenv env, int *count);
VX_API int VXfreeNameData(pVXmodel model);
VX_API void VXgetLibArch(char *text, char *code);
VX_API void VXgetVersionInfo(char *version, char *build);

/* ---- loaders ---- */
VX_API int VXloadLPData(pVXmodel model, int nCons, int nVars, int dObjSense, double dObjConst,
                        const double *padC, const double *padB, const char *pszConTypes,
                        int nAnnz, const int *paiAcols, const int *panAcols,
                        const double *padAcoef, const int *paiArows, const double *padL,
                        const double *padU);
VX_API int VXloadNameData(pVXmodel model, const char *pszTitle, const char *pszObjName,
                          const char *pszRhsName, const char *pszRngName,
                          const char *pszBndName, char **paszConNames, char **paszVarNames,
                          char **paszConeNames);
VX_API int VXloadQCData(pVXmodel model, int nQCnonzeros, const int *paiQCrows,
                        const int *paiQCcols1, const int *paiQCcols2, const double *padQCcoef);
VX_API int VXloadConeData(pVXmodel model, int nCone, const char *pszConeTypes,
                          const double *padConeAlpha, const int *paiConebegcone,
                          const int *paiConecols);
VX_API int VXloadPOSDData(pVXmodel model, int nPOSD, const int *paiPOSDdim,
                          const int *paiPOSDbeg, const int *paiPOSDrowndx,
                          const int *paiPOSDcolndx, const int *paiPOSDvarndx);
VX_API int VXloadNLPData(pVXmodel model, const int *paiNLPcols, const int *panNLPcols,
                         const double *padNLPcoef, const int *paiNLProws, int nNLPobj,
                         const int *paiNLPobj, const double *padNLPobj);
VX_API int VXloadVarType(pVXmodel model, const char *pszVarTypes);
VX_API int VXloadSemiContData(pVXmodel model, int nSC, const int *paiVars,
                              const double *padL, const double *padU);
VX_API int VXloadSETSData(pVXmodel model, int nSETS, const char *pszSETStype,
                          const int *paiCARDnum, const int *paiSETSbegcol,
                          const int *paiSETScols);
VX_API int VXloadBlockStructure(pVXmodel model, int nBlock, const int *panRblock,
                                const int *panCblock, int nType);
VX_API int VXloadTemporalBlockStructure(pVXmodel model, int nBlock, const int *paiRowBeg,
                                        const int *paiColBeg, int nType);
VX_API int VXloadIndData(pVXmodel model, int nInd, const int *paiIndRows,
                         const int *paiIndVars, const int *paiIndVals);
VX_API int VXdeleteIndConstraints(pVXmodel model, int nDel, const int *paiRows);
VX_API int VXloadALLDIFFData(pVXmodel model, int nALLDIFF, const int *paiAlldiffDim,
                             const int *paiAlldiffL, const int *paiAlldiffU,
                             const int *paiAlldiffBeg, const int *paiAlldiffVar);
VX_API int VXloadAdjVars(pVXmodel model, int nAdj, const int *paiVars, const double *padVals);

/* ---- storage ---- */
VX_API int VXsetProbAllocSizes(pVXmodel model, int nVars, int nCons, int nQCRows, int nAnnz,
                               int nQCnnz, int nNLPnnz);
VX_API int VXsetProbNameAllocSizes(pVXmodel model, int nVarNameLen, int nConNameLen);

/* ---- getters ---- */
VX_API int VXgetObjective(pVXmodel model, double *pdObjval);
VX_API int VXgetPrimalSolution(pVXmodel model, double *padPrimal);
VX_API int VXgetDualSolution(pVXmodel model, double *padDual);
VX_API int VXgetSlacks(pVXmodel model, double *padSlacks);
VX_API int VXgetReducedCosts(pVXmodel model, double *padRedcosts);
VX_API int VXgetReducedCostsCone(pVXmodel model, double *padRedcosts);
VX_API int VXgetSDPSolution(pVXmodel model, double *padPrimal, double *padDual);
VX_API int VXgetMIPSolution(pVXmodel model, double *pdObjval, double *padPrimal);
VX_API int VXgetMIPPrimalSolution(pVXmodel model, double *padPrimal);
VX_API int VXgetSolutionStatus(pVXmodel model, int *pnStatus);
VX_API int VXgetMIPSolutionStatus(pVXmodel model, int *pnStatus);
VX_API int VXgetErrorRowIndex(pVXmodel model, int *piRow);
VX_API int VXgetBasis(pVXmodel model, int *panCstatus, int *panRstatus);
VX_API int VXgetSolution(pVXmodel model, int nWhich, double *padValues);

VX_API int VXgetDimensions(pVXmodel model, int *pnVars, int *pnCons, int *pnCones,
                           int *pnAnnz, int *pnQCnnz, int *pnConennz, int *pnNLPnnz,
                           int *pnNLPobjnnz, int *pnVarNamelen, int *pnConNamelen,
                           int *pnConeNamelen);
VX_API int VXgetNameData(pVXmodel model, char *pszTitle, char *pszObjName, char *pszRhsName,
                         char *pszRngName, char *pszBndName, char **paszConNames,
                         char *pachConNameData, char **paszVarNames, char *pachVarNameData);
VX_API int VXgetVariableNamej(pVXmodel model, int j, char *pszVarName);
VX_API int VXgetConstraintNamei(pVXmodel model, int i, char *pszConName);
VX_API int VXgetConeNamei(pVXmodel model, int k, char *pszConeName);
VX_API int VXgetVariableIndex(pVXmodel model, const char *pszName, int *piIndex);
VX_API int VXgetConstraintIndex(pVXmodel model, const char *pszName, int *piIndex);
VX_API int VXgetConeIndex(pVXmodel model, const char *pszName, int *piIndex);
VX_API int VXgetVarType(pVXmodel model, char *pachVarTypes);

VX_API int VXgetLPData(pVXmodel model, int *pnObjSense, double *pdObjConst, double *padC,
                       double *padB, char *pachConTypes, int *paiAcols, int *panAcols,
                       double *padAcoef, int *paiArows, double *padL, double *padU);
VX_API int VXgetLowerBoundj(pVXmodel model, int j, double *pdL);
VX_API int VXgetUpperBoundj(pVXmodel model, int j, double *pdU);
VX_API int VXgetConstraintDatai(pVXmodel model, int i, char *pchConType, char *pchIsNlp,
                                double *pdB);
VX_API int VXgetLPVariableDataj(pVXmodel model, int j, char *pchVarType, double *pdC,
                                double *pdL, double *pdU, int *pnAnnz, int *paiArows,
                                double *padAcoef);
VX_API int VXgetLPConstraintDatai(pVXmodel model, int i, char *pchConType, double *pdB,
                                  int *pnNnz, int *paiVar, double *padAcoef);

VX_API int VXgetQCData(pVXmodel model, int *paiQCrows, int *paiQCcols1, int *paiQCcols2,
                       double *padQCcoef);
VX_API int VXgetQCDatai(pVXmodel model, int iCon, int *pnQCnnz, int *paiQCcols1,
                        int *paiQCcols2, double *padQCcoef);
VX_API int VXgetSETSData(pVXmodel model, int *pnSETS, int *pnSETSnnz, char *pachSETStype,
                         int *paiCARDnum, int *paiSETSsize, int *paiSETSbegcol,
                         int *paiSETScols);
VX_API int VXgetSETSDatai(pVXmodel model, int iSet, char *pachSETStype, int *piCARDnum,
                          int *pnSETSsize, int *paiSETScols);
VX_API int VXgetSemiContData(pVXmodel model, int *pnSC, int *paiVars, double *padL,
                             double *padU);

VX_API int VXgetNLPData(pVXmodel model, int *paiNLPcols, int *panNLPcols, double *padNLPcoef,
                        int *paiNLProws, int *pnNLPobj, int *paiNLPobj, double *padNLPobj,
                        char *pachNLPConTypes);
VX_API int VXgetNLPVariableDataj(pVXmodel model, int j, int *pnNnz, int *paiRows,
                                 double *padCoef);
VX_API int VXgetNLPConstraintDatai(pVXmodel model, int i, int *pnNnz, int *paiVars,
                                   double *padCoef);
VX_API int VXgetNLPObjectiveData(pVXmodel model, int *pnNLPobj, int *paiNLPobj,
                                 double *padNLPobj);
/* The instruction lists of a model loaded as instruction code (2009 when it
 * has none). */
VX_API int VXgetInstruct(pVXmodel model, int *pnObjSense, char *pachConType, char *pachVarType,
                         int *panCode, double *padNumVal, double *padVarVal, int *pnObjBeg,
                         int *pnObjLength, int *panConBeg, int *panConLength, double *padLB,
                         double *padUB);

VX_API int VXgetInfo(pVXmodel model, int nQuery, void *pvResult);

/* ---- solution summaries and counters ---- */
/* The last continuous solve in one call; each output may be NULL. */
VX_API int VXgetSolutionInfo(pVXmodel model, int *pnMethod, int *pnElapsed, int *pnSpxiter,
                             int *pnBariter, int *pnNlpiter, int *pnPrimStatus,
                             int *pnDualStatus, int *pnBasStatus, double *pdPobj,
                             double *pdDobj, double *pdPinfeas, double *pdDinfeas);
/* The integer solution record in one call; each output may be NULL. */
VX_API int VXgetCurrentMIPSolutionInfo(
    pVXmodel model, int *pnMIPstatus, double *pdMIPobj, double *pdBestBound, double *pdSpxiter,
    double *pdBariter, double *pdNlpiter, int *pnLPcount, int *pnBranchCount,
    int *pnActiveNodes, int *pnConsRed, int *pnVarsRed, int *pnNonzRed, int *pnIntRed,
    int *pnCutContra, int *pnCutObj, int *pnCutGub, int *pnCutLift, int *pnCutFlow,
    int *pnCutGomory, int *pnCutGcd, int *pnCutClique, int *pnCutDisagg, int *pnCutPlanLoc,
    int *pnCutLattice, int *pnCutCoef);
VX_API int VXgetIterCount(pVXmodel model, int *pnSpxiter, int *pnBariter, int *pnNlpiter);
VX_API int VXgetMIPIterCount(pVXmodel model, double *pdSpxiter, double *pdBariter,
                             double *pdNlpiter);
VX_API int VXgetBranchCount(pVXmodel model, int *pnBranches);
VX_API int VXgetLPCount(pVXmodel model, int *pnLPs);
/* Cuts of one family (a VX_IINFO_MIP_..._CUTS identifier); any other
   identifier gives the total of all families. */
VX_API int VXgetCutCount(pVXmodel model, int nCutType, int *pnCount);
VX_API int VXgetRangeData(pVXmodel model, double *padR);
VX_API int VXgetBlockStructure(pVXmodel model, int *pnBlock, int *panRblock, int *panCblock,
                               int *pnType);
VX_API int VXgetIIS(pVXmodel model, int *pnSuf_r, int *pnIIS_r, int *paiCons, int *pnSuf_c,
                    int *pnIIS_c, int *paiVars, int *panBnds);
VX_API int VXgetIISInts(pVXmodel model, int *pnSuf_xnt, int *pnIIS_xnt, int *paiVars);
VX_API int VXgetIISSETs(pVXmodel model, int *pnSuf_set, int *pnIIS_set, int *paiSets);
VX_API int VXgetIUS(pVXmodel model, int *pnSuf, int *pnIUS, int *paiVars);
VX_API int VXgetMIPDualSolution(pVXmodel model, double *padDual);
VX_API int VXgetMIPReducedCosts(pVXmodel model, double *padRedcosts);
VX_API int VXgetMIPBasis(pVXmodel model, int *panCstatus, int *panRstatus);
VX_API int VXgetConeDatai(pVXmodel model, int iCone, char *pachConeType, double *pdConeAlpha,
                          int *piNnz, int *paiCols);
VX_API int VXgetALLDIFFData(pVXmodel model, int *pnALLDIFF, int *paiAlldiffDim,
                            int *paiAlldiffL, int *paiAlldiffU, int *paiAlldiffBeg,
                            int *paiAlldiffVar);
VX_API int VXgetALLDIFFDatai(pVXmodel model, int iALLDIFF, int *pnAlldiffDim, int *pnAlldiffL,
                             int *pnAlldiffU, int *paiAlldiffVar);
VX_API int VXgetPOSDData(pVXmodel model, int *pnPOSD, int *paiPOSDdim, int *paiPOSDnnz,
                         int *paiPOSDbeg, int *paiPOSDrowndx, int *paiPOSDcolndx,
                         int *paiPOSDvarndx);
VX_API int VXgetPOSDDatai(pVXmodel model, int iPOSD, int *pnPOSDdim, int *pnPOSDnnz,
                          int *paiPOSDrowndx, int *paiPOSDcolndx, int *paiPOSDvarndx);
VX_API int VXgetProfilerInfo(pVXmodel model, int nContext, int *pnCalls, double *pdElapsedTime);
VX_API const char *VXgetProfilerContext(pVXmodel model, int nContext);

#endif
