// Fuzz target of the model-text scanner and its character source: the
// input is split into model lines and read symbol by symbol, each call with
// an accepted-token list taken from the input, until the text is exhausted.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/compiler/scanner.h"
#include "engine_fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace tka_tab;
  if (size < 2 || size > 200000) return 0;
  std::vector<int32_t> words(size_t(size) * 2 + 20000, 0);
  int32_t *h = words.data();
  tka_type *l = fuzz_engine_open(words);
  // The first byte seeds the accepted-token lists; the rest is the text.
  int32_t modlen = fuzz_engine_load_text(h, l, reinterpret_cast<const char *>(data) + 1, size - 1);
  if (modlen >= 0) {
    l->linerm = l->linem = 0;
    l->nbfptr = l->ndbuf = 0;
    int32_t modptr = 0;
    uint32_t seed = data[0];
    for (int call = 0; call < 20000; ++call) {
      int32_t accepted[8], lensin = 1 + int32_t(seed % 8);
      for (int32_t i = 0; i < lensin; ++i) {
        seed = seed * 1103515245u + 12345u;
        accepted[i] = 1 + int32_t((seed >> 8) % gnnsym);
      }
      char kname[64], ktline[800];
      int32_t ndxkod = 0, ival = 0, nbytes = 0, itlen = 0, ikount = 0, ismend = 20, nbferr = 0, nerr = 0;
      double val = 0;
      logical32 lnon = (seed & 64) ? TKA_TRUE : TKA_FALSE;
      getsym_(h, l, cblk(h, l, l->ixmodl), &modptr, &modlen, gcksym, gnnsympt, accepted, &lensin, &ndxkod, &ival,
              &val, kname, &nbytes, ktline, &itlen, &ikount, &ismend, &nbferr, &lnon, &nerr);
      if (nerr != 0 || ndxkod < 0) break;
      if (ndxkod == 0) {
        // Skip the offending character, as a parser reporting an error would not.
        if (l->nbfptr < l->ndbuf) ++l->nbfptr;
        else if (modptr >= modlen) break;
      }
      if (l->nbfptr < 0 || l->nbfptr > l->ndbuf || l->ndbuf > TKA_KBUF) std::abort();
    }
  }
  int32_t zero = 0;
  shutfi_(l, &zero);
  std::free(l);
  return 0;
}
