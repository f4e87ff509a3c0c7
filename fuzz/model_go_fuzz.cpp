// Fuzz target of GO's compile step: the input becomes the model text and is
// compiled as GO compiles it (sets allocated, duplicate members checked).
// Include references are switched off (a fuzzed name could be any file).
// Besides the sanitizers, the compiled model must stay inside its blocks.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/compiler/compile_driver.h"
#include "engine/runtime/model_tables.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace tka_tab;
  if (size < 1 || size > 100000) return 0;
  tka_type *l = static_cast<tka_type *>(std::calloc(1, sizeof(tka_type)));
  init_(l);
  l->ipterseo = 3;
  l->lgtrac = 0;
  std::vector<int32_t> words(size_t(size) * 8 + 400000, 0);
  int32_t *h = words.data();
  l->mxmem = int64_t(words.size()) - 2;
  intmem_(h, l);
  tka_tables_reset(l);
  l->nheapaddr = reinterpret_cast<int64_t>(h);

  std::string text;
  std::vector<int32_t> starts{1};
  const char *in = reinterpret_cast<const char *>(data);
  for (size_t k = 0; k < size; ++k) {
    if (in[k] == '\n')
      starts.push_back(int32_t(text.size()) + 1);
    else
      text.push_back(in[k] == '\0' ? ' ' : in[k]);
  }
  starts.push_back(int32_t(text.size()) + 1);
  if (resize(h, l, kChar, &l->ixmodl, int32_t(text.size()) + 1) == 0 &&
      resize(h, l, kInt, &l->ixilnp, int32_t(starts.size())) == 0) {
    std::memcpy(cblk(h, l, l->ixmodl), text.data(), text.size());
    for (size_t k = 0; k < starts.size(); ++k) iput(h, l, l->ixilnp, int32_t(k) + 1, starts[k]);
    l->ntxtln = int32_t(starts.size()) - 1;
    l->mxline = 1;
    for (size_t k = 1; k < starts.size(); ++k) l->mxline = std::max(l->mxline, starts[k] - starts[k - 1]);
    initfi_(l);
    l->natfilesok = -1;
    int32_t ibrowser = 0;
    if (tka_true(compile_(h, l, &ibrowser))) {
      if (l->numins > capacity(l, kInt, l->ixinst)) std::abort();
      if (l->numexp > 0 && capacity(l, kInt, l->ixnptr) < l->numexp + 1) std::abort();
      for (int32_t e = 1; e <= l->numexp; ++e) {
        int32_t a = std::abs(iget(h, l, l->ixnptr, e)), b = std::abs(iget(h, l, l->ixnptr, e + 1));
        if (a < 1 || a > b || b > l->numins + 1) std::abort();
      }
    }
    // Compacting walks every live block: a damaged heap shows here.
    cmpact_(h, l);
    if (l->mfree < 0 || l->mfree > l->mxmem) std::abort();
    int32_t zero = 0;
    shutfi_(l, &zero);
  }
  _FVXDELETEMODEL(&l->lapimod);
  deletevarno_(l);
  std::free(l);
  return 0;
}
