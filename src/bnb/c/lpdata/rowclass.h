// Row class codes of the LP data record: one byte per row, the statistics
// category that counts each code and the two named code sets.
#pragma once

enum : unsigned char {
  ROWCLA_NONE = 0,
  ROWCLA_IKNAP = 1,
  ROWCLA_KNAP = 2,
  ROWCLA_GUB = 3,
  ROWCLA_GLB = 4,
  ROWCLA_PLANTLOC = 6,
  ROWCLA_DISAGG = 7,
  ROWCLA_BINCONT = 8,
  ROWCLA_MIXED = 9,
  ROWCLA_EMPTY = 10,
  ROWCLA_SINGLETON = 11,
  ROWCLA_SB = 12,
  ROWCLA_BINPREC = 14,
  ROWCLA_GUB_REV = 15,
  ROWCLA_CONT = 16,
  ROWCLA_INTCONT = 17,
  ROWCLA_NLP = 18,
  ROWCLA_DISAGG_EXACT = 19,
  ROWCLA_SWITCH = 20,
  ROWCLA_GLB_REV = 22,
  ROWCLA_KNAP_ONE = 23,
  ROWCLA_CONT_EQCOEF = 24,
  ROWCLA_GKNAP = 25,
  ROWCLA_PLANTLOC_REV = 26,
  ROWCLA_DISAGG_WEAK = 27,
  ROWCLA_GINVAR = 28,
  ROWCLA_INTCONTS = 33,
  ROWCLA_GKNAP_INT = 36,
};

// Statistics categories; ROWCAT_NONE for codes no category counts.
enum rowcla_cat_t {
  ROWCAT_NONE = -1,
  ROWCAT_GUB,
  ROWCAT_GLB,
  ROWCAT_PLANTLOC,
  ROWCAT_DISAGG,
  ROWCAT_SB,
  ROWCAT_IKNAP,
  ROWCAT_KNAP,
  ROWCAT_GKNAP,
  ROWCAT_GINVAR,
  ROWCAT_MIXED,
  ROWCAT_NLP,
  ROWCAT_CONT,
  ROWCAT_COUNT
};

// Category of a class code.
rowcla_cat_t rowcla_category(int code);
// Rows of these classes hold integer columns only.
bool rowcla_is_integer(int code);
bool rowcla_is_gub(int code);
