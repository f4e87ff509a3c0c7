// The executors' own error codes 1-148 translated into catalogue codes and
// printed as errors of model execution, and the compiled expression that
// an instruction position belongs to.
#include "engine/solver/exec_error_report.h"

#include <cstdlib>

#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

namespace {
constexpr int32_t kInternalError = 172;
// Catalogue code of each executor code 1..148.
constexpr int32_t kCatalogue[148] = {
    65,  70,  269, 67,  69,  172, 353, 71,  279, 73,  74,  75,  64,  172, 68,  87,  121, 225,
    175, 140, 221, 0,   217, 184, 222, 236, 216, 212, 257, 258, 261, 90,  109, 262, 267, 268,
    33,  143, 226, 149, 30,  48,  53,  227, 54,  164, 34,  36,  27,  163, 177, 154, 40,  159,
    102, 133, 141, 142, 167, 162, 166, 126, 38,  45,  124, 16,  55,  56,  57,  29,  156, 59,
    138, 139, 7,   144, 107, 283, 286, 287, 288, 289, 290, 291, 292, 293, 294, 295, 296, 297,
    298, 299, 300, 301, 302, 312, 313, 314, 320, 85,  255, 306, 183, 224, 105, 149, 47,  329,
    330, 331, 335, 338, 339, 100, 247, 315, 355, 356, 358, 361, 191, 94,  365, 366, 238, 239,
    240, 368, 369, 370, 371, 186, 187, 188, 373, 360, 154, 375, 376, 377, 379, 380, 381, 382,
    384, 383, 386, 190};
}  // namespace

int32_t execerrorcode_(int32_t nerr) {
  return nerr >= 1 && nerr <= 148 ? kCatalogue[nerr - 1] : kInternalError;
}

void symxec_emess_(int32_t *h, tka_type *l, int32_t *nerr) {
  int32_t code = execerrorcode_(*nerr);
  l->nruntime = 1;
  errmsh_(h, l, &code);
  l->nruntime = 0;
}

int32_t iptorowx_(int32_t *h, tka_type *l, int32_t *ip) {
  int32_t first = 1;
  for (int32_t irow = 1; irow <= l->numexp; ++irow) {
    int32_t last = std::abs(tka_tab::iget(h, l, l->ixnptr, irow + 1)) - 1;
    if (*ip >= first && *ip <= last) return irow;
    first = last + 1;
  }
  return 0;
}
