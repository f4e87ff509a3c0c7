// The fast path for linear rows gives the same model data, bit for bit, as
// the general form-building interpreter: random linear rows are loaded once
// as they are (fast path) and once followed by a unary plus, which only the
// general interpreter takes.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "clib/base/model.h"
#include "varno.h"

namespace {

struct Gen {
  std::mt19937 rng;
  std::vector<double> nums;
  int nvars;
  // Appends a linear expression; returns true when it holds no variable.
  bool expr(std::vector<int> &code, int depth) {
    const int pick = depth <= 0 ? (int)(rng() % 2) : (int)(rng() % 7);
    switch (pick) {
      case 0: {  // number, sometimes 0 or awkward
        static const double kSpecial[] = {0.0, -0.0, 1e-300, 3e300, 0.1, -7.0, 1.0 / 3.0};
        const double v = rng() % 3 == 0 ? kSpecial[rng() % 7] : (double)(rng() % 19) - 9.0;
        code.insert(code.end(), {EP_PUSH_NUM, (int)nums.size()});
        nums.push_back(v);
        return true;
      }
      case 1:
        code.insert(code.end(), {EP_PUSH_VAR, (int)(rng() % nvars)});
        return false;
      case 2:
      case 3: {
        const bool a = expr(code, depth - 1), b = expr(code, depth - 1);
        code.push_back(pick == 2 ? EP_PLUS : EP_MINUS);
        return a && b;
      }
      case 4: {
        const bool a = expr(code, depth - 1);
        code.push_back(EP_NEGATE);
        return a;
      }
      case 5: {  // product with a number on either side
        if (rng() % 2) {
          const bool a = expr(code, depth - 1);
          code.insert(code.end(), {EP_PUSH_NUM, (int)nums.size(), EP_MULTIPLY});
          nums.push_back((double)(rng() % 7) - 3.0);
          return a;
        }
        code.insert(code.end(), {EP_PUSH_NUM, (int)nums.size()});
        nums.push_back(rng() % 5 == 0 ? 0.0 : 0.25 * (double)(rng() % 9 + 1));
        const bool b = expr(code, depth - 1);
        code.push_back(EP_MULTIPLY);
        return b;
      }
      default: {  // quotient by a non-zero number
        const bool a = expr(code, depth - 1);
        code.insert(code.end(), {EP_PUSH_NUM, (int)nums.size(), EP_DIVIDE});
        nums.push_back(rng() % 2 ? 3.0 : -0.7);
        return a;
      }
    }
  }
};

struct Loaded {
  std::vector<int> beg, len, row;
  std::vector<double> coef, obj, rhs;
  double obj_const = 0;
  int rc = -1;
};

Loaded load(pVXenv env, const std::vector<std::vector<int>> &rows, const std::vector<double> &nums,
            int nvars, bool general) {
  std::vector<int> code, st, ln;
  for (const auto &r : rows) {
    st.push_back((int)code.size());
    code.insert(code.end(), r.begin(), r.end());
    if (general) code.push_back(EP_POSATE);
    ln.push_back((int)code.size() - st.back());
  }
  const int ncons = (int)rows.size() - 1;
  std::vector<char> types(ncons + 1, 'L');
  int sense = 1;
  int err = 0;
  pVXmodel m = VXcreateModel(env, &err);
  VXsetModelIntParameter(m, VX_IPARAM_NLP_LINEARZ, 0);
  Loaded out;
  out.rc = VXloadNLPCode(m, ncons, 1, nvars, (int)nums.size(), &sense, types.data(), nullptr,
                         code.data(), (int)code.size(), nullptr, const_cast<double *>(nums.data()),
                         nullptr, &st[0], &ln[0], st.data() + 1, ln.data() + 1, nullptr, nullptr);
  if (out.rc == 0) {
    for (int j = 0; j < nvars; ++j) {
      out.beg.push_back(m->a_beg[j]);
      out.len.push_back(m->a_len[j]);
      out.obj.push_back(m->obj_coef[j]);
      for (int k = m->a_beg[j]; k < m->a_beg[j] + m->a_len[j]; ++k) {
        out.row.push_back(m->a_row[k]);
        out.coef.push_back(m->a_coef[k]);
      }
    }
    out.rhs.assign(m->rhs, m->rhs + ncons);
    out.obj_const = m->obj_const;
  }
  VXdeleteModel(&m);
  return out;
}

bool same_bits(const std::vector<double> &a, const std::vector<double> &b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0);
}

TEST(LinearFastPath, SameDataAsTheGeneralInterpreter) {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  ASSERT_NE(env, nullptr);
  for (unsigned seed = 1; seed <= 200; ++seed) {
    Gen g{std::mt19937(seed), {}, 1 + (int)(seed % 6)};
    std::vector<std::vector<int>> rows(1 + seed % 5);
    for (auto &r : rows) g.expr(r, 1 + (int)(g.rng() % 5));
    const Loaded fast = load(env, rows, g.nums, g.nvars, false);
    const Loaded slow = load(env, rows, g.nums, g.nvars, true);
    ASSERT_EQ(fast.rc, slow.rc) << "seed " << seed;
    if (fast.rc != 0) continue;
    EXPECT_EQ(fast.beg, slow.beg) << "seed " << seed;
    EXPECT_EQ(fast.len, slow.len) << "seed " << seed;
    EXPECT_EQ(fast.row, slow.row) << "seed " << seed;
    EXPECT_TRUE(same_bits(fast.coef, slow.coef)) << "seed " << seed;
    EXPECT_TRUE(same_bits(fast.obj, slow.obj)) << "seed " << seed;
    EXPECT_TRUE(same_bits(fast.rhs, slow.rhs)) << "seed " << seed;
    EXPECT_TRUE(same_bits({fast.obj_const}, {slow.obj_const})) << "seed " << seed;
  }
  VXdeleteEnv(&env);
}

}  // namespace
