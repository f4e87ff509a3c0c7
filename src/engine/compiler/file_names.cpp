// File-name helpers and the empty-model test.
#include "engine/compiler/file_names.h"

#include <cstdio>
#include <cstring>

#include "engine/tka_routines.h"

logical32 modelisempty_(int32_t *h, tka_type *l, logical32 *lreport) {
  bool empty = l->ntxtln <= 0 || l->ixilnp <= 0;
  if (!empty) {
    const int32_t *starts = tka_block(h, l, l->ixilnp);
    empty = starts[l->ntxtln] <= 1;
  }
  if (empty && tka_true(*lreport)) {
    int32_t code = 5;
    errmsh_(h, l, &code);
  }
  return empty ? TKA_TRUE : TKA_FALSE;
}

logical32 canopenfile_(const char *kname, int32_t *nwrite) {
  FILE *f = std::fopen(kname, *nwrite == 1 ? "w" : "r");
  if (f == nullptr) return TKA_FALSE;
  std::fclose(f);
  return TKA_TRUE;
}

void appext_(char *kname, const char *kext) { std::strcat(kname, kext); }

void removeext_(char *kname) {
  char *dot = std::strrchr(kname, '.');
  if (dot != nullptr) *dot = '\0';
}
