// Fuzz target of GO's compile step: the input becomes the model text and is
// compiled as GO compiles it (sets allocated, duplicate members checked).
// Besides the sanitizers, the compiled model must stay inside its blocks.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/compiler/compile_driver.h"
#include "engine_fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace tka_tab;
  if (size < 1 || size > 100000) return 0;
  std::vector<int32_t> words(size_t(size) * 8 + 400000, 0);
  int32_t *h = words.data();
  tka_type *l = fuzz_engine_open(words);
  if (fuzz_engine_load_text(h, l, reinterpret_cast<const char *>(data), size) >= 0) {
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
