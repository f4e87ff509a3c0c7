// Import of MPS files as model text: for each file, the read through the
// library and the conversion into model text, with the sizes of the model
// and of the text.  Usage: bench_engine_import [file.mps ...]; without
// arguments the LP set of tests/data/lp is used.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/generator/solver_model.h"
#include "engine/modeltext/model2text.h"
#include "engine/runtime/model_tables.h"
#include "engine/tka_routines.h"
#include "varno.h"

#ifndef VARNO_TEST_DATA
#define VARNO_TEST_DATA "tests/data"
#endif

namespace {
double ms_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

int main(int argc, char **argv) {
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) files.emplace_back(argv[i]);
  if (files.empty()) {
    for (const auto &e : std::filesystem::directory_iterator(std::string(VARNO_TEST_DATA) + "/lp"))
      if (e.path().extension() == ".mps") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
  }
  const int64_t words = 64 * 1024 * 1024;
  std::vector<int32_t> heap(size_t(words) + 2, 0);
  tka_type *l = static_cast<tka_type *>(std::calloc(1, sizeof(tka_type)));
  init_(l);
  l->ipterseo = 3;
  l->lout = l->lterm = 0;
  int32_t *h = heap.data();
  l->mxmem = words;
  intmem_(h, l);
  tka_tables_reset(l);
  l->nheapaddr = reinterpret_cast<int64_t>(h);
  l->nstages = -1;

  std::printf("%-14s %8s %8s %9s %9s %10s %10s %12s\n", "model", "rows", "cols", "nonzeros",
              "lines", "read ms", "conv ms", "conv ns/nz");
  for (const std::string &f : files) {
    if (createmodel_(l) != 0) return 1;
    VXsetModelLogfunc(reinterpret_cast<pVXmodel>(l->lapimod), nullptr, nullptr);
    int32_t fmt = 0;
    auto t0 = std::chrono::steady_clock::now();
    int rc = _FVXREADMPSFILE(&l->lapimod, f.c_str(), &fmt);
    double read = ms_since(t0);
    std::string name = std::filesystem::path(f).stem().string();
    if (rc != 0) {
      std::printf("%-14s read failed (%d)\n", name.c_str(), rc);
      continue;
    }
    int nv = 0, nc = 0, nz = 0;
    VXgetDimensions(reinterpret_cast<pVXmodel>(l->lapimod), &nv, &nc, nullptr, &nz, nullptr,
                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    l->nobj = 1;
    int32_t lines = 0, ends = 0, text = 0, scene = -1, nerr = 0;
    logical32 warn = TKA_FALSE;
    t0 = std::chrono::steady_clock::now();
    model2textnl_(h, l, &lines, &ends, &text, &warn, &scene, &nerr);
    double conv = ms_since(t0);
    rlsblk_(l, &ends);
    rlsblk_(l, &text);
    if (nerr != 0) {
      std::printf("%-14s conversion failed (%d)\n", name.c_str(), nerr);
      continue;
    }
    std::printf("%-14s %8d %8d %9d %9d %10.3f %10.3f %12.1f\n", name.c_str(), nc, nv, nz, lines,
                read, conv, nz > 0 ? conv * 1e6 / nz : 0.0);
  }
  _FVXDELETEMODEL(&l->lapimod);
  deletevarno_(l);
  std::free(l);
  return 0;
}
