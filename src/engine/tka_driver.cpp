// One script run: banner, configuration file, the engine heap of MXMEMB
// megabytes, the auto-run file, the command loop, and the tear-down that
// leaves nothing of the run behind but what the state record keeps.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/runtime/dbs.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {
constexpr int64_t kMinHeapWords = 64000;  // MNHEAP
constexpr int64_t kGapWords = 10000;      // MXGAP

// Engine release numbers shown in the banner.
constexpr int32_t kRelease[4] = {22, 0, 0, 1};

// A request the machine cannot give is refused before the allocator sees
// it: more bytes than the address space holds or than the machine has.
bool machine_can_hold(int64_t words) {
  if (words <= 0 || words > INT64_MAX / 4) return false;
  long pages = sysconf(_SC_PHYS_PAGES);
  long page = sysconf(_SC_PAGESIZE);
  if (pages > 0 && page > 0 && words * 4 / page > pages) return false;
  return true;
}

bool trial_alloc(int64_t words) {
  if (!machine_can_hold(words)) return false;
  void *p = std::malloc(size_t(words) * 4);
  if (p == nullptr) return false;
  std::free(p);
  return true;
}
}  // namespace

int64_t tka_heap_words(int64_t words, bool (*trial)(int64_t)) {
  if (!trial(kMinHeapWords)) return 0;
  int64_t size;
  if (trial(words)) {
    size = words;
  } else {
    int64_t low = kMinHeapWords, high = words;
    while (high - low > kGapWords) {
      int64_t middle = (high + low) / 2;
      if (trial(middle))
        low = middle;
      else
        high = middle;
    }
    size = int64_t(float(low) * 0.9f);
  }
  return size / 8 * 8;
}

void tka_banner(tka_type *l, int64_t *lunit) {
  char line[512] = " TESKA Engine Release";
  int32_t a = kRelease[0], b = kRelease[1], c = kRelease[2], d = kRelease[3];
  _APPVERTOSTR(line, &a, &b, &c, &d, __DATE__);
  tka_puts(l, lunit, line);
  blankl_(l, lunit, 1);
  char version[256] = {0}, build[4096] = {0};
  _FVXGETVERSIONINFO(version, build);
  std::string bt = build;
  size_t cut = bt.find_first_of("\r\n");
  if (cut != std::string::npos) bt.resize(cut);
  std::string vline = " VARNO API Version " + std::string(version) + " (" + bt + ")";
  tka_puts(l, lunit, vline.c_str());
  blankl_(l, lunit, 1);
}

int32_t teska_(tka_type *l, int64_t *ndlldata) {
  l->lapimod = 0;
  l->nheapaddr = 0;
  l->lscriptend = TKA_FALSE;
  l->lnoecho = TKA_FALSE;
  l->nrunabort = 0;
  l->nrunresult = 0;
  // The command loop stores the host link; the hooks need it from the start.
  l->ndlldataaddr = *ndlldata;
  tka_banner(l, &l->lout);
  int32_t maxpath = gnmxpath;
  logical32 lexist = TKA_FALSE;
  int32_t nerr = 0;
  getconfig_(l, "", "", &maxpath, &lexist, &nerr);
  if (nerr != 0) tka_error(l, 132);
  l->linput = l->instd;
  int32_t result = 0;
  int32_t *heap = nullptr;
  // The heap: 262,144 words per megabyte of MXMEMB, computed in 64 bits.
  int64_t words = int64_t(1048576 / gnconv[gnsmu]) * int64_t(l->ipmaxmem);
  int64_t size = tka_heap_words(words, trial_alloc);
  if (size > 0) heap = static_cast<int32_t *>(std::malloc(size_t(size) * 4));
  if (heap != nullptr) {
    l->mxmem = size;
    intmem_(heap, l);
    l->nheapaddr = reinterpret_cast<int64_t>(heap);
    autolg_(l);
    commnd_(heap, l, ndlldata);
    while (l->nmdive > 0) dorvrt_(l);
    closetakefiles_(l);
    rlscompandgen_(heap, l);
    int32_t zero = 0;
    shutfi_(l, &zero);
    freelibrary_();
    result = 1;
  }
  if (l->lapimod != 0) _FVXDELETEMODEL(&l->lapimod);
  l->lapimod = 0;
  l->nheapaddr = 0;
  std::free(heap);
  // The database login given during the run does not outlive it.
  tka_forget_db_login(l);
  return result;
}
