// A state record holding a model text (lines without line ends, a line-start
// table) read through the compiler's character source and scanner.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "../symtab/engine_heap_fixture.h"
#include "engine/compiler/scanner.h"
#include "engine/compiler/text_source.h"
#include "engine/runtime/text_readers.h"
#include "engine/symtab/table_access.h"

class ModelText : public EngineHeap {
 protected:
  int32_t modptr = 0, modlen = 0;
  std::filesystem::path dir;

  void SetUp() override {
    EngineHeap::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("tka_modeltext_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    shutfi_(l, &zero);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void load(const std::vector<std::string> &lines) {
    using namespace tka_tab;
    std::string text;
    std::vector<int32_t> starts;
    for (const auto &s : lines) {
      starts.push_back(int32_t(text.size()) + 1);
      text += s;
    }
    starts.push_back(int32_t(text.size()) + 1);
    ASSERT_EQ(resize(h, l, kChar, &l->ixmodl, int32_t(text.size()) + 1), 0);
    std::memcpy(cblk(h, l, l->ixmodl), text.data(), text.size());
    ASSERT_EQ(resize(h, l, kInt, &l->ixilnp, int32_t(starts.size())), 0);
    for (size_t k = 0; k < starts.size(); ++k) iput(h, l, l->ixilnp, int32_t(k) + 1, starts[k]);
    l->ntxtln = int32_t(lines.size());
    modlen = int32_t(text.size());
    modptr = 0;
    initfi_(l);
    l->linerm = l->linem = 0;
    l->linerr = 1;
    l->nbfptr = l->ndbuf = 0;
    l->kquote = '\0';
    l->noverflows = 0;
  }

  std::string write_file(const std::string &name, const std::string &content) {
    std::filesystem::path p = dir / name;
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }

  const char *text() { return tka_tab::cblk(h, l, l->ixmodl); }

  // Every character of the source until the end or an error (returned in e).
  std::string deliver_all(int32_t *e) {
    std::string out;
    char kom = '!';
    int32_t lrm = 0;
    for (int guard = 0; guard < 100000; ++guard) {
      char c = ' ';
      logical32 done = TKA_FALSE;
      getkf2_(h, l, &kom, text(), &modptr, &modlen, &lrm, &c, &done, e);
      if (tka_true(done) || *e != 0) return out;
      out.push_back(c);
    }
    ADD_FAILURE() << "the source never ended";
    return out;
  }

  static std::string mark(int32_t line) {
    std::string m(7, '\0');
    i2put_(&line, &m[1]);
    m[6] = ' ';
    return m;
  }

  // The result of one getsym_ over the language's tokens.
  struct Sym {
    int32_t ndxkod = 0, ival = 0, nbytes = 0, itlen = 0, nbferr = 0, nerr = 0;
    double val = 0;
    std::string name, text;
  };
  Sym sym(const std::vector<int32_t> &accepted, int32_t ismend = 20, bool nonumeric = false) {
    Sym s;
    char kname[64], ktline[800];
    int32_t lensin = int32_t(accepted.size()), ikount = 0;
    logical32 lnon = nonumeric ? TKA_TRUE : TKA_FALSE;
    getsym_(h, l, text(), &modptr, &modlen, gcksym, gnnsympt, accepted.data(), &lensin, &s.ndxkod, &s.ival,
            &s.val, kname, &s.nbytes, ktline, &s.itlen, &ikount, &ismend, &s.nbferr, &lnon, &s.nerr);
    if (s.ndxkod > 0) {
      int32_t k = accepted[size_t(s.ndxkod - 1)];
      if (k == 2) s.name.assign(kname, size_t(s.nbytes));
      if (k == 3 || k == 306) s.text.assign(ktline, size_t(s.itlen));
    }
    return s;
  }

  int32_t zero = 0;
};
