// Row class codes: statistics categories and the named code sets.
#include "bnb/c/lpdata/rowclass.h"

namespace {

// One entry per code 0..36: category, integer class, GUB class.
struct rowcla_info_t {
  signed char cat;
  bool integer;
  bool gub;
};

constexpr rowcla_info_t make(int code) {
  switch (code) {
    case 1: return {ROWCAT_IKNAP, true, false};
    case 2: return {ROWCAT_KNAP, true, false};
    case 3: return {ROWCAT_GUB, true, true};
    case 4: return {ROWCAT_GLB, true, false};
    case 6: return {ROWCAT_PLANTLOC, true, false};
    case 7: case 19: case 27: return {ROWCAT_DISAGG, false, false};
    case 8: case 9: case 17: case 20: case 21: case 33: return {ROWCAT_MIXED, false, false};
    case 12: return {ROWCAT_SB, false, false};
    case 15: return {ROWCAT_GUB, true, true};
    case 16: case 24: return {ROWCAT_CONT, false, false};
    case 18: return {ROWCAT_NLP, false, false};
    case 22: return {ROWCAT_GLB, true, false};
    case 23: return {ROWCAT_KNAP, true, false};
    case 25: case 36: return {ROWCAT_GKNAP, false, false};
    case 26: return {ROWCAT_PLANTLOC, true, false};
    case 28: return {ROWCAT_GINVAR, true, false};
    default: return {ROWCAT_NONE, false, false};
  }
}

constexpr int kCodes = 37;

struct table_t {
  rowcla_info_t e[kCodes];
  constexpr table_t() : e{} {
    for (int c = 0; c < kCodes; c++) e[c] = make(c);
  }
};

constexpr table_t kTable;

}  // namespace

rowcla_cat_t rowcla_category(int code) {
  if (code < 0 || code >= kCodes) return ROWCAT_NONE;
  return static_cast<rowcla_cat_t>(kTable.e[code].cat);
}

bool rowcla_is_integer(int code) { return code >= 0 && code < kCodes && kTable.e[code].integer; }

bool rowcla_is_gub(int code) { return code >= 0 && code < kCodes && kTable.e[code].gub; }
