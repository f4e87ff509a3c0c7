// Status codes and flag words of the simplex work record: pass exit status
// (XSTAT_*), refactorization reason (WFACT_*), the four flag words (state,
// oprfree, i_LP_XMODE, i_LP_UMODE) with their name tables, and the LU status
// codes shared by the LU engines, the LU layer and the basis update.
#pragma once

struct glp_t;

// Pass exit status (glp_t::xstat).
enum {
  XSTAT_CONT = 1,
  XSTAT_OPT = 2,
  XSTAT_INF = 3,
  XSTAT_INFORUNB = 4,
  XSTAT_UNB = 5,
  XSTAT_ITERLIM = 6,
  XSTAT_SWITCH = 7,
  XSTAT_TIMELIM = 8,
  XSTAT_INTERRUPT = 9,  // unnamed in the log tables (mark 'R')
  XSTAT_CUTOFF = 10
};

// Refactorization reason (glp_t::wfact).
enum {
  WFACT_NO = 0,
  WFACT_INIT = 1,
  WFACT_REFACT = 2,
  WFACT_MAXDMERGE = 3,
  WFACT_CHKOPT = 4,
  WFACT_CHKFSB = 5,
  WFACT_NUMERR = 6,
  WFACT_CHKUNB = 7,
  WFACT_PHASECHG = 8,
  WFACT_ENDPERT = 9,
  WFACT_DENSETA = 10,
  WFACT_LUSPACE = 11,
  WFACT_BUPERR = 12,
  WFACT_CYCLING = 13,
  WFACT_COUNT = 14
};

// LU status codes (factorization, update, solves, VXI_lu_stat).
enum {
  CLU_OK = 0,
  CLU_SINGULAR = 1,
  CLU_OUT_OF_MEMORY = 2,
  CLU_NUMERR = 3,
  CLU_OUT_OF_SPACE = 4,
  CLU_NO_FACTOR = 5
};

// State word (glp_t::state).
enum {
  GLP_IN_POSTSOLVE = 0x1,
  GLP_IN_REOPT = 0x2,
  GLP_PRE_MODEL = 0x4,
  GLP_USED_PHASE1_MODE = 0x8,
  GLP_PROVEN_PFEAS = 0x10,
  GLP_PROVEN_DFEAS = 0x20,
  GLP_PIVJ_XRAY = 0x40,
  GLP_EPS2COND = 0x80,
  GLP_HAS_IMPROVED = 0x100,
  GLP_FACT_OK = 0x200,
  GLP_RESTORE_BAS = 0x400,
  GLP_PREP_REJLIST = 0x800,
  GLP_RESTORED_BAS = 0x1000,
  GLP_HAS_OBJROW = 0x2000,
  GLP_ORIGOBJ_INSTALLED = 0x4000,
  GLP_ORIGOBJ_BACKEDUP = 0x8000,
  GLP_OBJVAR_FIXED = 0x10000,
  GLP_POLISH_RECOVER = 0x20000,
  GLP_IN_POLISH = 0x40000,
  GLP_IS_SCALED = 0x80000,
  GLP_IS_INT_MARKED = 0x100000,
  GLP_IN_SPRINT = 0x200000
};

// Operation word (glp_t::oprfree).
enum {
  GLP_LPZ_SHIFT_RESET = 0x1,
  GLP_LPZ_USE_EXPAND = 0x2,
  GLP_LPZ_SHIFT_NB_BOUNDS = 0x4,
  GLP_LPZ_SHIFT_BB_BOUNDS = 0x8,
  GLP_LPZ_OSCAL_CEPS = 0x10,
  GLP_LPZ_DYN_REPS2 = 0x20,
  GLP_LPZ_SCALE_OBJ = 0x40,
  GLP_LPZ_KEEP_PERTVALS = 0x80,
  GLP_LPZ_CALC_PIVCN = 0x100,
  GLP_LPZ_REJ_PIVCN = 0x200,
  GLP_LPZ_NO_COND_FEASTOL = 0x400,
  GLP_LPZ_NO_SCALE_POSTSOLV = 0x800,
  GLP_LPZ_DEGEN_YSPACE = 0x1000,
  GLP_LPZ_SCALE_CEPS_YNORM = 0x2000,
  GLP_LPZ_USE_DYNAMIC_PVTEPS = 0x4000,
  GLP_LPZ_REFACT_ON_DENSE = 0x8000,
  GLP_LPZ_FLIP_GE_ROWS = 0x10000
};

// Extended-mode word (glp_t::i_LP_XMODE).
enum {
  GLP_LPX_NZ_HISTOGRAM = 0x1,
  GLP_LPX_ALLOC_OBJROW = 0x2,
  GLP_LPX_ENABLE_OBJROW = 0x4,
  GLP_LPX_NZ_RANKS = 0x8,
  GLP_LPX_ASSERT_SPRINT = 0x10,
  GLP_LPX_FORCE_SIMPLEX = 0x20,
  GLP_LPX_USE_MUMPS = 0x40,
  GLP_LPX_MARK_INTS = 0x80,
  GLP_LPX_SAVE_ROOTBAS = 0x100,
  GLP_LPX_LOAD_ROOTBAS = 0x200,
  GLP_LPX_USE_HFACTOR = 0x400,
  GLP_LPX_USE_GEOSCAL = 0x800,
  GLP_LPX_SIMPLE_FRAC_CNT = 0x1000
};

// Update-mode word (glp_t::i_LP_UMODE).
enum {
  GLP_LPU_FLT_TINY_PIVC = 0x1,
  GLP_LPU_FLT_TINY_PIVR = 0x2,
  GLP_LPU_RESTORE_BESTBAS = 0x4,
  GLP_LPU_DPREPERT = 0x8,
  GLP_LPU_PPREPERT = 0x10,
  GLP_LPU_PLEX = 0x20,
  GLP_LPU_DLEX = 0x40,
  GLP_LPU_RESETCYC = 0x80,
  GLP_LPU_OBJPERT = 0x100
};

// One named bit of a flag word; tables end with {0, nullptr}.
struct glp_flag_name_t {
  int value;
  const char *name;
};

extern const glp_flag_name_t glp_state_flags[];
extern const glp_flag_name_t glp_oprfree_flags[];
extern const glp_flag_name_t glp_lpxmode_flags[];
extern const glp_flag_name_t glp_lpumode_flags[];

// Names of the WFACT codes, indexed by code (WFACT_COUNT entries).
extern const char *const szWFACT_[WFACT_COUNT];
// Name of an XSTAT code ("" for codes without a name).
const char *glp_xstat_name(int xstat);
// Mark of an XSTAT code in the user log line ('\0' for XSTAT_CONT).
char glp_xstat_mark(int xstat);

// Names the set bits of a flag word: into the buffer when one is given,
// otherwise through the model log at level glp->prtfg.
void glp_display_enabled_flags_table(glp_t *glp, const glp_flag_name_t *table,
                                     int word, char *buf, int bufsize);
