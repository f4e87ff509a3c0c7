// Malformed instruction code from a caller: random words, truncated
// operands and stray opcodes must be refused with an error code (or load),
// never crash or leak; the model must take a valid load afterwards.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "clib/base/model.h"
#include "varno.h"

namespace {

std::vector<int> random_code(std::mt19937 &rng, int len) {
  static const int ops[] = {EP_PUSH_VAR, EP_PUSH_NUM, EP_PLUS,    EP_MINUS, EP_MULTIPLY,
                            EP_DIVIDE,   EP_POWER,    EP_NEGATE,  EP_SQR,   EP_USRCOD,
                            EP_SUM,      EP_VPUSH_VAR, EP_SUMPROD, EP_EXP,  EP_POSD,
                            EP_LSQ,      EP_PUSH_STR, EP_IF,      0,        1099};
  std::vector<int> c;
  for (int k = 0; k < len; ++k) {
    if (rng() % 3 == 0) c.push_back((int)(rng() % 9) - 4);  // operand-like word
    else c.push_back(ops[rng() % (sizeof ops / sizeof ops[0])]);
  }
  return c;
}

TEST(MalformedCode, RowWiseBuilderRefusesOrLoads) {
  std::mt19937 rng(12345);
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  for (int trial = 0; trial < 300; ++trial) {
    pVXmodel m = VXcreateModel(env, &err);
    ASSERT_EQ(VXloadLPInstRowWise(m, 2, 1, 3, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    const double nums[] = {1.5, -2};
    VXaddLRWNumbers(m, 2, nums, nullptr);
    std::vector<int> o = random_code(rng, 1 + rng() % 12);
    VXaddLRWobjective(m, 1, (int)o.size(), o.data(), nullptr);
    for (int r = 0; r < 2; ++r) {
      std::vector<int> c = random_code(rng, 1 + rng() % 12);
      VXaddLRWconstraint(m, 'L', (int)c.size(), c.data(), nullptr);
    }
    const int rc = VXbuildLRWModel(m);
    if (rc != 0) EXPECT_EQ(m->ilist, nullptr);
    VXdeleteModel(&m);
  }
  VXdeleteEnv(&env);
}

TEST(MalformedCode, LoaderRefusesOrLoads) {
  std::mt19937 rng(777);
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  pVXmodel m = VXcreateModel(env, &err);
  VXsetModelIntParameter(m, VX_IPARAM_NLP_LINEARZ, 0);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<int> code = random_code(rng, 2 + rng() % 20);
    const int n = (int)code.size();
    int os = 0, ol = (int)(rng() % (n + 1)), cs = ol, cl = n - ol;
    int sense = 1;
    char ct[] = "E";
    double nums[] = {3, 0.5};
    const int rc = VXloadNLPCode(m, 1, 1, 3, 2, &sense, ct, nullptr, code.data(), n, nullptr, nums,
                                 nullptr, &os, &ol, &cs, &cl, nullptr, nullptr);
    if (rc != 0) {
      EXPECT_EQ(m->ilist, nullptr);
      EXPECT_EQ(m->n_vars, 0);
    } else {
      VXdeleteModel(&m);
      m = VXcreateModel(env, &err);
      VXsetModelIntParameter(m, VX_IPARAM_NLP_LINEARZ, 0);
    }
  }
  // A valid load still works on the model that refused the others.
  std::vector<int> ok = {EP_PUSH_VAR, 2, EP_PUSH_VAR, 0, EP_PUSH_VAR, 1, EP_PLUS};
  int os = 0, ol = 2, cs = 2, cl = 5, sense = 1;
  char ct[] = "L";
  EXPECT_EQ(VXloadNLPCode(m, 1, 1, 3, 0, &sense, ct, nullptr, ok.data(), 7, nullptr, nullptr,
                          nullptr, &os, &ol, &cs, &cl, nullptr, nullptr),
            0);
  VXdeleteModel(&m);
  VXdeleteEnv(&env);
}

}  // namespace
