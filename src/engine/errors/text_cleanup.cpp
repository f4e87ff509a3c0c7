// Cleaning of NUL-terminated texts inside blank-padded engine fields.
#include "engine/errors/text_cleanup.h"

#include <cstring>

#include "engine/tka_tables.h"

void clntxt_(char *ktext, int32_t *nlentxt) {
  int32_t n = *nlentxt;
  for (int32_t i = 0; i < n; ++i)
    if (ktext[i] == gcnull) {
      std::memset(ktext + i + 1, ' ', size_t(n - i - 1));
      return;
    }
}

void getcfgloc_(tka_type *l, char *kcfgfile) {
  int32_t n = TKA_TEXT800;
  clntxt_(l->kconfigfile, &n);
  char work[TKA_TEXT800];
  std::memcpy(work, l->kconfigfile, TKA_TEXT800);
  // The end mark goes after the last non-blank among positions 1 to 799
  // (a NUL counts as non-blank), so at position 800 at the latest.
  int32_t j = 1;
  for (int32_t i = TKA_TEXT800 - 1; i >= 1; --i)
    if (work[i - 1] != ' ') {
      j = i;
      break;
    }
  work[j] = gcnull;
  std::memcpy(kcfgfile, work, TKA_TEXT800);
}
