// Name tables of the simplex flag words and codes, and the flag-word printer.
#include "clib/simplex/simplex_status.h"

#include <cstdio>
#include <cstring>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"

const glp_flag_name_t glp_state_flags[] = {
    {0x1, "GLP_IN_POSTSOLVE"},       {0x2, "GLP_IN_REOPT"},
    {0x4, "GLP_PRE_MODEL"},          {0x8, "GLP_USED_PHASE1_MODE"},
    {0x10, "GLP_PROVEN_PFEAS"},      {0x20, "GLP_PROVEN_DFEAS"},
    {0x40, "GLP_PIVJ_XRAY"},         {0x80, "GLP_EPS2COND"},
    {0x100, "GLP_HAS_IMPROVED"},     {0x200, "GLP_FACT_OK"},
    {0x400, "GLP_RESTORE_BAS"},      {0x800, "GLP_PREP_REJLIST"},
    {0x1000, "GLP_RESTORED_BAS"},    {0x2000, "GLP_HAS_OBJROW"},
    {0x4000, "GLP_ORIGOBJ_INSTALLED"}, {0x8000, "GLP_ORIGOBJ_BACKEDUP"},
    {0x10000, "GLP_OBJVAR_FIXED"},   {0x20000, "GLP_POLISH_RECOVER"},
    {0x40000, "GLP_IN_POLISH"},      {0x80000, "GLP_IS_SCALED"},
    {0x100000, "GLP_IS_INT_MARKED"}, {0x200000, "GLP_IN_SPRINT"},
    {0, nullptr}};

const glp_flag_name_t glp_oprfree_flags[] = {
    {0x1, "GLP_LPZ_SHIFT_RESET"},        {0x2, "GLP_LPZ_USE_EXPAND"},
    {0x4, "GLP_LPZ_SHIFT_NB_BOUNDS"},    {0x8, "GLP_LPZ_SHIFT_BB_BOUNDS"},
    {0x10, "GLP_LPZ_OSCAL_CEPS"},        {0x20, "GLP_LPZ_DYN_REPS2"},
    {0x40, "GLP_LPZ_SCALE_OBJ"},         {0x80, "GLP_LPZ_KEEP_PERTVALS"},
    {0x100, "GLP_LPZ_CALC_PIVCN"},       {0x200, "GLP_LPZ_REJ_PIVCN"},
    {0x400, "GLP_LPZ_NO_COND_FEASTOL"},  {0x800, "GLP_LPZ_NO_SCALE_POSTSOLV"},
    {0x1000, "GLP_LPZ_DEGEN_YSPACE"},    {0x2000, "GLP_LPZ_SCALE_CEPS_YNORM"},
    {0x4000, "GLP_LPZ_USE_DYNAMIC_PVTEPS"}, {0x8000, "GLP_LPZ_REFACT_ON_DENSE"},
    {0x10000, "GLP_LPZ_FLIP_GE_ROWS"},   {0, nullptr}};

const glp_flag_name_t glp_lpxmode_flags[] = {
    {0x1, "GLP_LPX_NZ_HISTOGRAM"},   {0x2, "GLP_LPX_ALLOC_OBJROW"},
    {0x4, "GLP_LPX_ENABLE_OBJROW"},  {0x8, "GLP_LPX_NZ_RANKS"},
    {0x10, "GLP_LPX_ASSERT_SPRINT"}, {0x20, "GLP_LPX_FORCE_SIMPLEX"},
    {0x40, "GLP_LPX_USE_MUMPS"},     {0x80, "GLP_LPX_MARK_INTS"},
    {0x100, "GLP_LPX_SAVE_ROOTBAS"}, {0x200, "GLP_LPX_LOAD_ROOTBAS"},
    {0x400, "GLP_LPX_USE_HFACTOR"},  {0x800, "GLP_LPX_USE_GEOSCAL"},
    {0x1000, "GLP_LPX_SIMPLE_FRAC_CNT"}, {0, nullptr}};

const glp_flag_name_t glp_lpumode_flags[] = {
    {0x1, "GLP_LPU_FLT_TINY_PIVC"},   {0x2, "GLP_LPU_FLT_TINY_PIVR"},
    {0x4, "GLP_LPU_RESTORE_BESTBAS"}, {0x8, "GLP_LPU_DPREPERT"},
    {0x10, "GLP_LPU_PPREPERT"},       {0x20, "GLP_LPU_PLEX"},
    {0x40, "GLP_LPU_DLEX"},           {0x80, "GLP_LPU_RESETCYC"},
    {0x100, "GLP_LPU_OBJPERT"},       {0, nullptr}};

const char *const szWFACT_[WFACT_COUNT] = {
    "WFACT_NO",     "WFACT_INIT",   "WFACT_REFACT",   "WFACT_MAXDMERGE",
    "WFACT_CHKOPT", "WFACT_CHKFSB", "WFACT_NUMERR",   "WFACT_CHKUNB",
    "WFACT_PHASECHG", "WFACT_ENDPERT", "WFACT_DENSETA", "WFACT_LUSPACE",
    "WFACT_BUPERR", "WFACT_CYCLING"};

const char *glp_xstat_name(int xstat) {
  switch (xstat) {
    case XSTAT_CONT: return "XSTAT_CONT";
    case XSTAT_OPT: return "XSTAT_OPT";
    case XSTAT_INF: return "XSTAT_INF";
    case XSTAT_INFORUNB: return "XSTAT_INFORUNB";
    case XSTAT_UNB: return "XSTAT_UNB";
    case XSTAT_ITERLIM: return "XSTAT_ITERLIM";
    case XSTAT_SWITCH: return "XSTAT_SWITCH";
    case XSTAT_TIMELIM: return "XSTAT_TIMELIM";
    case XSTAT_CUTOFF: return "XSTAT_CUTOFF";
    default: return "";
  }
}

char glp_xstat_mark(int xstat) {
  switch (xstat) {
    case XSTAT_OPT: return '*';
    case XSTAT_INF: return 'I';
    case XSTAT_INFORUNB: return '?';
    case XSTAT_UNB: return 'U';
    case XSTAT_ITERLIM: return 'L';
    case XSTAT_SWITCH: return 'E';
    case XSTAT_TIMELIM: return 'L';
    case XSTAT_INTERRUPT: return 'R';
    case XSTAT_CUTOFF: return 'C';
    default: return '\0';
  }
}

void glp_display_enabled_flags_table(glp_t *glp, const glp_flag_name_t *table,
                                     int word, char *buf, int bufsize) {
  const int level = glp ? glp->prtfg : 0;
  VXmodel *model = glp ? glp->model : nullptr;
  int total = 0;
  int emitted = 0;
  size_t used = 0;
  if (buf && bufsize > 0) buf[0] = '\0';
  for (int k = 0; table && table[k].name; k++) {
    if ((table[k].value & word) == 0) continue;
    const char *sep = emitted ? " | " : " + ";
    if (buf) {
      if (bufsize > 0 && used < (size_t)bufsize) {
        int w = std::snprintf(buf + used, (size_t)bufsize - used, "%s%s(%d)", sep,
                              table[k].name, table[k].value);
        if (w > 0) used += (size_t)w;
        if (used > (size_t)bufsize) used = (size_t)bufsize;
      }
    } else if (model) {
      VXlogmod(model, level, "\n%s%s(%d)", sep, table[k].name, table[k].value);
    }
    total += table[k].value;
    emitted++;
  }
  if (buf) {
    if (bufsize <= 0) return;
    if (!emitted)
      std::snprintf(buf, (size_t)bufsize, "None(0)");
    else if (used < (size_t)bufsize)
      std::snprintf(buf + used, (size_t)bufsize - used, " = %d", total);
    return;
  }
  if (!model) return;
  if (emitted)
    VXlogmod(model, level, " = %d", total);
  else
    VXlogmod(model, level, "\n%s(%d)", "None", 0);
  VXlogmod(model, level, "\n");
}
