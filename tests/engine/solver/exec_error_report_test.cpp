// Executor codes reported through the error catalogue, and the expression
// of an instruction position.
#include <gtest/gtest.h>

#include <string>

#include "../errors/errors_fixture.h"
#include "engine/solver/exec_error_report.h"
#include "engine/symtab/table_access.h"

namespace {

using ExecErrors = PrintingHeap;

TEST_F(ExecErrors, Translation) {
  struct Case {
    int32_t exec, catalogue;
  } cases[] = {{1, 65},   {2, 70},   {6, 172},  {14, 172}, {22, 0},   {52, 154}, {137, 154},
               {100, 85}, {121, 191}, {148, 190}, {149, 172}, {0, 172}, {-4, 172}, {75, 7}};
  for (auto c : cases) EXPECT_EQ(execerrorcode_(c.exec), c.catalogue) << c.exec;
}

TEST_F(ExecErrors, ReportPrintsTheCatalogueMessage) {
  struct Case {
    int32_t exec;
    const char *text;
  } cases[] = {{5, "Undefined arithmetic operation."},
               {149, "Internal solver error."},
               {22, "The model generator ran out of memory."},
               {32, "The solver time limit was exceeded."}};
  for (auto c : cases) {
    (void)printed();
    l->ninterrmess = 0;  // interrupt-kind messages print once per command
    int32_t code = c.exec;
    symxec_emess_(h, l, &code);
    EXPECT_EQ(l->nruntime, 0);
    bool seen = false;
    for (const auto &s : printed()) seen |= s.find(c.text) != std::string::npos;
    EXPECT_TRUE(seen) << c.exec;
  }
}

TEST_F(ExecErrors, ExpressionOfAPosition) {
  // Three expressions over positions 1-4, 5-9 and 10-11 (a negative start
  // marks an expression but its magnitude is the position).
  l->numexp = 3;
  int32_t type = tka_tab::kInt, size = 4, e = 0;
  setblk_(&type, &size, h, l, &l->ixnptr, &e);
  const int32_t starts[] = {1, 5, -10, 12};
  for (int32_t i = 0; i < 4; ++i) tka_tab::iput(h, l, l->ixnptr, i + 1, starts[i]);
  struct Case {
    int32_t ip, row;
  } cases[] = {{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {11, 3}, {12, 0}, {0, 0}};
  for (auto c : cases) {
    int32_t ip = c.ip;
    EXPECT_EQ(iptorowx_(h, l, &ip), c.row) << c.ip;
  }
  l->numexp = 0;
  int32_t ip = 3;
  EXPECT_EQ(iptorowx_(h, l, &ip), 0);
}

}  // namespace
