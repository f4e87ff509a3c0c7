// Transfer summary that closes every spreadsheet export.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/datasrc/ole_transfer.h"
#include "engine/tka_format.h"
#include "engine/tka_routines.h"

void olerep_(tka_type *l, const char *kworkbook, int32_t *nranges, const char *krng,
             const int32_t *irnend, int32_t *nmatch, int32_t *nmiss, int32_t *nmtran) {
  if (l->ipterseo != 0) return;
  int64_t *out = &l->lout;
  auto count = [](const char *head, int32_t n) { return std::string(head) + tka_fmt_int(n, 7); };
  blankl_(l, out, 1);
  tka_puts(l, out, "  Export Summary Report");
  tka_puts(l, out, "  ---------------------");
  tka_puts(l, out, "  Transfer Method:       OLE BASED");
  std::string wb(kworkbook, strnlen(kworkbook, 170));
  tka_puts(l, out, ("  Workbook:              " + wb).c_str());
  tka_puts(l, out, count("  Ranges Specified:         ", *nranges).c_str());
  for (int32_t i = 1; i <= *nranges; ++i) {
    int32_t from = i > 1 ? irnend[i - 2] : 0, to = irnend[i - 1];
    std::string r = to > from ? std::string(krng + from, size_t(to - from)) : std::string();
    tka_puts(l, out, ("      " + r).c_str());
  }
  tka_puts(l, out, count("  Ranges Found:             ", *nmatch).c_str());
  tka_puts(l, out, count("  Range Size Mismatches:    ", *nmiss).c_str());
  tka_puts(l, out, count("  Values Transferred:       ", *nmtran).c_str());
  blankl_(l, out, 1);
}
