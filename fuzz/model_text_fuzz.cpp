// Fuzz target of the model-text scanner and its character source: the
// input is split into model lines and read symbol by symbol, each call with
// an accepted-token list taken from the input, until the text is exhausted.
// Include references are switched off (a fuzzed name could be any file).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/compiler/scanner.h"
#include "engine/runtime/model_tables.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace tka_tab;
  if (size < 2 || size > 200000) return 0;
  tka_type *l = static_cast<tka_type *>(std::calloc(1, sizeof(tka_type)));
  init_(l);
  l->ipterseo = 3;
  l->lgtrac = 0;
  std::vector<int32_t> words(size_t(size) * 2 + 20000, 0);
  int32_t *h = words.data();
  l->mxmem = int64_t(words.size()) - 2;
  intmem_(h, l);
  tka_tables_reset(l);
  l->nheapaddr = reinterpret_cast<int64_t>(h);

  // Lines without their line ends, as the model text store keeps them.
  std::string text;
  std::vector<int32_t> starts;
  const char *in = reinterpret_cast<const char *>(data) + 1;
  size_t n = size - 1;
  starts.push_back(1);
  for (size_t k = 0; k < n; ++k) {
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
    l->linerm = l->linem = 0;
    l->nbfptr = l->ndbuf = 0;
    int32_t modptr = 0, modlen = int32_t(text.size());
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
