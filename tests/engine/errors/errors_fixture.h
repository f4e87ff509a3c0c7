// State records whose terminal and output units are one temporary file,
// for unit tests of routines that print through the line writer: a plain
// record, and one with an engine heap.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../symtab/engine_heap_fixture.h"
#include "engine/tka_routines.h"
#include "engine/tka_state.h"

// A temporary file used as the terminal and output unit of a state record.
class CapturedUnit {
 public:
  ~CapturedUnit() {
    if (f_ != nullptr) std::fclose(f_);
  }
  void attach(tka_type *l) {
    if (f_ == nullptr) f_ = std::tmpfile();
    ASSERT_NE(f_, nullptr);
    l->lterm = l->lout = reinterpret_cast<int64_t>(f_);
  }
  // Everything printed since the last call, as lines; the unit starts afresh.
  std::vector<std::string> take(tka_type *l) {
    std::vector<std::string> lines;
    std::fflush(f_);
    std::rewind(f_);
    std::string cur;
    int c;
    while ((c = std::fgetc(f_)) != EOF) {
      if (c == '\n') {
        lines.push_back(cur);
        cur.clear();
      } else {
        cur += char(c);
      }
    }
    if (!cur.empty()) lines.push_back(cur);
    std::fclose(f_);
    f_ = nullptr;
    attach(l);
    return lines;
  }

 private:
  FILE *f_ = nullptr;
};

class PrintingState : public ::testing::Test {
 protected:
  struct Free {
    void operator()(tka_type *p) const { std::free(p); }
  };
  std::unique_ptr<tka_type, Free> state;
  tka_type *l = nullptr;
  CapturedUnit unit;

  void SetUp() override {
    state.reset(static_cast<tka_type *>(std::calloc(1, sizeof(tka_type))));
    l = state.get();
    init_(l);
    unit.attach(l);
  }
  std::vector<std::string> printed() { return unit.take(l); }

  // The command line as typed (inlinl) and upper-cased (inline), the
  // cursor on the first character of its first word.
  void command_line(const std::string &typed) {
    std::memset(l->inline_, ' ', TKA_LINEBUF);
    std::memset(l->inlinl, ' ', TKA_LINEBUF);
    for (size_t i = 0; i < typed.size(); ++i) {
      l->inlinl[i] = typed[i];
      l->inline_[i] = char(std::toupper(static_cast<unsigned char>(typed[i])));
    }
    l->llgth = int32_t(typed.size());
    l->locur = 1;
  }
};

// An engine heap with the printing units, messages on.
class PrintingHeap : public EngineHeap {
 protected:
  CapturedUnit unit;
  void SetUp() override {
    EngineHeap::SetUp();
    unit.attach(l);
    l->ipterseo = 0;
  }
  std::vector<std::string> printed() { return unit.take(l); }
};
