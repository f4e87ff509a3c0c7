// Times the parts of compiling a model that grow with its data: scanning a
// generated text of DATA values, expanding a member pattern, the duplicate
// member check, and allocating a derived set over two primitive sets; then
// GO's whole compile step over generated model texts (listed members, DATA
// values, a derived set).  Each is run at three sizes so that the growth
// with the data can be read off.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/compiler/compile_driver.h"
#include "engine/compiler/scanner.h"
#include "engine/compiler/set_members.h"
#include "engine/executor/set_alloc.h"
#include "engine/runtime/model_tables.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

namespace {

using namespace tka_tab;
using Clock = std::chrono::steady_clock;

struct Engine {
  tka_type *l;
  std::vector<int32_t> words;
  int32_t *h;
  explicit Engine(int64_t nwords) : words(size_t(nwords) + 2, 0) {
    l = static_cast<tka_type *>(std::calloc(1, sizeof(tka_type)));
    init_(l);
    l->ipterseo = 3;
    h = words.data();
    l->mxmem = nwords;
    intmem_(h, l);
    tka_tables_reset(l);
    l->nheapaddr = reinterpret_cast<int64_t>(h);
  }
  ~Engine() {
    int32_t zero = 0;
    shutfi_(l, &zero);
    std::free(l);
  }
  // Declares primitive sets 1..k (no members yet) and, when pair is set, a
  // set k+1 over sets 1 and 2.
  void sets(int32_t k, bool pair) {
    int32_t e = 0;
    while (l->mxsets < k + 2) grwset_(h, l, &e);
    int32_t total = k + (pair ? 1 : 0);
    for (int32_t s = 1; s <= total; ++s) {
      std::string n = "S" + std::to_string(s);
      int32_t len = int32_t(n.size());
      add_name_hash_(h, l, &l->ksname, &l->nsets, &l->mxsets, n.c_str(), &len, &l->ihshset, &l->mxhshset, &e);
      for (int32_t col : {l->ihalloc, l->inantr, l->ihsmnmems, l->ihsmlist, l->ihsmlistmx, l->ihsmhash,
                          l->ihsmhashmx, l->ihsmaddedvarx, l->ihsmaddedvarxmx, l->ihsmnumadded})
        iput(h, l, col, s, 0);
      iput(h, l, l->lxstub, s, 1);
      iput(h, l, l->lastub, s, 1);
      iput(h, l, l->ihsetcndnptr, s, 1);
      iput(h, l, l->itsdns, s, -1);
    }
    iput(h, l, l->lxstub, total + 1, pair ? 3 : 1);
    iput(h, l, l->lastub, total + 1, pair ? 2 : 1);  // one attribute on the pair set
    iput(h, l, l->ihsetcndnptr, total + 1, 1);
    if (pair) {
      resize(h, l, kInt, &l->ndxstb, 2);
      iput(h, l, l->ndxstb, 1, 1);
      iput(h, l, l->ndxstb, 2, 2);
    }
  }
};

double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void scan_data(int32_t n) {
  std::string text = "X = ";
  std::vector<int32_t> starts{1};
  for (int32_t i = 1; i <= n; ++i) {
    text += std::to_string(i % 9973) + "." + std::to_string(i % 7) + (i % 16 == 0 ? "," : " ");
    if (i % 16 == 0) starts.push_back(int32_t(text.size()) + 1);
  }
  text += ";";
  starts.push_back(int32_t(text.size()) + 1);
  Engine e(int64_t(text.size()) / 2 + int64_t(starts.size()) * 2 + 200000);
  tka_type *l = e.l;
  resize(e.h, l, kChar, &l->ixmodl, int32_t(text.size()) + 1);
  std::memcpy(cblk(e.h, l, l->ixmodl), text.data(), text.size());
  resize(e.h, l, kInt, &l->ixilnp, int32_t(starts.size()));
  for (size_t k = 0; k < starts.size(); ++k) iput(e.h, l, l->ixilnp, int32_t(k) + 1, starts[k]);
  l->ntxtln = int32_t(starts.size()) - 1;
  l->mxline = 200;
  initfi_(l);
  l->linerm = l->linem = l->nbfptr = l->ndbuf = 0;
  int32_t modptr = 0, modlen = int32_t(text.size()), values = 0;
  const int32_t accepted[] = {1, 31, 21, 2, 25};
  auto t0 = Clock::now();
  for (;;) {
    char kname[64], ktline[800];
    int32_t lensin = 5, ndxkod = 0, ival = 0, nbytes = 0, itlen = 0, ikount = 0, ismend = 20, nbferr = 0, nerr = 0;
    double val = 0;
    logical32 lnon = TKA_FALSE;
    getsym_(e.h, l, cblk(e.h, l, l->ixmodl), &modptr, &modlen, gcksym, gnnsympt, accepted, &lensin, &ndxkod,
            &ival, &val, kname, &nbytes, ktline, &itlen, &ikount, &ismend, &nbferr, &lnon, &nerr);
    if (ndxkod <= 0 || nerr != 0) break;
    if (ndxkod == 1) ++values;
  }
  std::printf("scan DATA values     %9d values  %8.3f s\n", values, seconds_since(t0));
}

void pattern_and_duplicates(int32_t n) {
  Engine e(int64_t(n) * 40 + 200000);
  e.sets(1, false);
  std::string last = "M" + std::to_string(n);
  char knm2[800];
  std::memcpy(knm2, last.data(), last.size());
  int32_t s = 1, added = 0, n1 = 2, n2 = int32_t(last.size()), err = 0;
  auto t0 = Clock::now();
  iterateset_(e.h, e.l, &s, &added, "M1", &n1, knm2, &n2, &err);
  double gen = seconds_since(t0);
  iput(e.h, e.l, e.l->itsdns, 1, -1);  // check it as a listed set
  logical32 prim = TKA_TRUE;
  t0 = Clock::now();
  logical32 dup = duplicatesetmembersfound_(e.h, e.l, &prim);
  std::printf("pattern M1..M%-8d %9d members %8.3f s  duplicate check %8.3f s%s\n", n,
              iget(e.h, e.l, e.l->ihsmnmems, 1), gen, seconds_since(t0), tka_true(dup) ? " (dup!)" : "");
  (void)err;
}

void derived_product(int32_t n) {
  Engine e(int64_t(n) * n * 24 + int64_t(n) * 200 + 400000);
  e.sets(2, true);
  for (int32_t s = 1; s <= 2; ++s) {
    int32_t m = n, err = 0;
    gendefprimset_(e.h, e.l, &s, &m, &err);
  }
  int32_t pair = 3, err = 0;
  auto t0 = Clock::now();
  allocset_(e.h, e.l, &pair, &err);
  std::printf("derived %5d x %-5d %9d members %8.3f s  (%d variable slots)%s\n", n, n,
              iget(e.h, e.l, e.l->ihsmnmems, 3), seconds_since(t0), e.l->nvcvar, err != 0 ? " failed" : "");
}

// Compiles a model text (lines of at most 16 items) as GO does.
void compile_model(const char *what, int32_t n, const std::vector<std::string> &lines) {
  std::string text;
  std::vector<int32_t> starts;
  for (const std::string &line : lines) {
    starts.push_back(int32_t(text.size()) + 1);
    text += line;
  }
  starts.push_back(int32_t(text.size()) + 1);
  Engine e(int64_t(text.size()) + int64_t(n) * 60 + 4000000);
  tka_type *l = e.l;
  resize(e.h, l, kChar, &l->ixmodl, int32_t(text.size()) + 1);
  std::memcpy(cblk(e.h, l, l->ixmodl), text.data(), text.size());
  resize(e.h, l, kInt, &l->ixilnp, int32_t(starts.size()));
  for (size_t k = 0; k < starts.size(); ++k) iput(e.h, l, l->ixilnp, int32_t(k) + 1, starts[k]);
  l->ntxtln = int32_t(starts.size()) - 1;
  l->mxline = 400;
  initfi_(l);
  int32_t ibrowser = 0;
  auto t0 = Clock::now();
  logical32 ok = compile_(e.h, l, &ibrowser);
  std::printf("GO compile %-10s %9d         %8.3f s  (%d sets, %d variables)%s\n", what, n, seconds_since(t0),
              l->nsets, l->nsclr + l->nvcvar, tka_true(ok) ? "" : " failed");
  _FVXDELETEMODEL(&l->lapimod);
  deletevarno_(l);
}

// Lines of 16 items each between a head and a tail.
std::vector<std::string> listed(const std::string &head, int32_t n, const std::string &(*item)(int32_t),
                                const std::string &tail) {
  std::vector<std::string> lines{head};
  std::string line;
  for (int32_t i = 1; i <= n; ++i) {
    line += item(i);
    line += ' ';
    if (i % 16 == 0) {
      lines.push_back(line);
      line.clear();
    }
  }
  lines.push_back(line + tail);
  return lines;
}

const std::string &member_name(int32_t i) {
  static std::string s;
  s = "M" + std::to_string(i);
  return s;
}
const std::string &data_value(int32_t i) {
  static std::string s;
  s = std::to_string(i % 9973) + "." + std::to_string(i % 7);
  return s;
}

void compile_members(int32_t n) {
  compile_model("members", n, listed("SETS: S /", n, member_name, "/: C; ENDSETS MAX = @SUM(S(I): C(I)); END"));
}

void compile_data(int32_t n) {
  compile_model("DATA", n,
                listed("SETS: S /1.." + std::to_string(n) + "/: C; ENDSETS DATA: C = ", n, data_value,
                       "; ENDDATA MAX = @SUM(S(I): C(I)); END"));
}

void compile_derived(int32_t n) {
  std::string k = std::to_string(n);
  compile_model("derived", n * n,
                {"SETS: A /1.." + k + "/; B /1.." + k + "/; P(A, B): X; ENDSETS", "MAX = @SUM(P(I, J): X(I, J));",
                 "END"});
}

}  // namespace

int main() {
  for (int32_t n : {25000, 50000, 100000}) compile_members(n);
  for (int32_t n : {250000, 500000, 1000000}) compile_data(n);
  for (int32_t n : {250, 500, 1000}) compile_derived(n);
  for (int32_t n : {250000, 500000, 1000000}) scan_data(n);
  for (int32_t n : {25000, 50000, 100000}) pattern_and_duplicates(n);
  for (int32_t n : {250, 500, 1000}) derived_product(n);
  return 0;
}
