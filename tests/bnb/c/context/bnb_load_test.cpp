// Context load: models without integer columns, cut room (also where the
// products no longer fit an int), the wide-model rule for root cuts, bounds
// and work areas of a MIP, and release after repeated loads.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "bnb/bnb_pam.h"
#include "bnb/c/context/bnb_context.h"
#include "bnb/c/context/bnb_load.h"
#include "bnb/c/context/bnb_loop.h"
#include "clib/base/model.h"
#include "varno.h"

namespace {

// A model given column-wise: per column its (row, value) entries.
struct Model {
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
  Model(int m, const std::vector<std::vector<std::pair<int, double>>> &cols,
        const std::vector<double> &lb, const std::vector<double> &ub, const std::string &types,
        int sense = 1) {
    const int n = static_cast<int>(cols.size());
    std::vector<int> beg{0}, idx;
    std::vector<double> val, c(n, 1.0), b(m, 1e4);
    for (const auto &col : cols) {
      for (auto [i, a] : col) idx.push_back(i), val.push_back(a);
      beg.push_back(static_cast<int>(idx.size()));
    }
    std::string rs(m, 'L');
    int err = 0;
    env = VXcreateEnv(&err);
    model = VXcreateModel(env, &err);
    EXPECT_EQ(VXloadLPData(model, m, n, sense, 0, c.data(), b.data(), rs.data(), beg[n],
                           beg.data(), nullptr, val.data(), idx.data(), lb.data(), ub.data()),
              0);
    EXPECT_EQ(VXloadVarType(model, types.c_str()), 0);
  }
  ~Model() {
    VXdeleteModel(&model);
    VXdeleteEnv(&env);
  }
};

struct Ctx {
  bnb_context_t c{};
  ~Ctx() { bnb_unload(&c); }
};

void Collect(pVXmodel, char *line, void *data) { *static_cast<std::string *>(data) += line; }

// Two rows, three continuous columns.
Model SmallLp(const std::string &types) {
  return Model(2, {{{0, 1.0}, {1, 2.0}}, {{0, 3.0}}, {{1, 1.0}}}, {0, 0, 0}, {5, 1, 10}, types);
}

TEST(BnbLoadTest, ModelWithoutIntegersIsAnLp) {
  struct Case {
    int print_level, sub_mip;
    const char *expected;
  } cases[] = {
      {1, 0, "\n\nThe problem is an LP.\n\n"},
      {0, 0, ""},  // silent at print level 0
      {1, 1, ""},  // a sub-MIP never says it
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.print_level * 10 + k.sub_mip);
    Model md = SmallLp("CCC");
    std::string log;
    ASSERT_EQ(VXsetModelLogfunc(md.model, Collect, &log), 0);
    Ctx x;
    char buf[256];
    ASSERT_EQ(bnb_load(&x.c, md.model, nullptr, nullptr, nullptr, k.print_level, k.sub_mip, buf), 0);
    EXPECT_EQ(log, k.expected);
    EXPECT_EQ(x.c.ipdata.nint, 0);
    EXPECT_EQ(x.c.nint_work, 0);
    EXPECT_EQ(x.c.dwork, nullptr);
    EXPECT_EQ(x.c.iwork, nullptr);
    EXPECT_EQ(x.c.int_work, nullptr);
    EXPECT_EQ(x.c.x_work, nullptr);
    EXPECT_EQ(x.c.cur_lb, nullptr);
    EXPECT_EQ(x.c.load_done, 1);
    EXPECT_EQ(x.c.global_bound, -1e30);
    EXPECT_EQ(x.c.max_lp_rows, -1);
  }
}

TEST(BnbLoadTest, CutRoomInSixtyFourBits) {
  struct Case {
    long long m, n, nnz;
    double per;
    int cuts, cut_nnz;
  } cases[] = {
      {0, 3, 0, 0.5, 20, 1000},              // 5 + 5, doubled: few rows
      {100, 10, 500, 0.5, 210, 1000},        // 2*100*0.5 + 5, doubled
      {1000, 100000, 5000, 1.0, 3007, 106000},  // wide: grows by half
      {1000, 10, 5000, 1.0, 2005, 6010},
      // 2*m*per and nnz*per beyond 32 bits: capped at what an index reaches.
      {20000000, 1000, 100, 100.0, INT_MAX - 20000000, 20011000},
      {1000, 1000, 30000000, 100.0, 200005, INT_MAX - 30000000},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.m);
    int cuts = 0, cut_nnz = 0;
    bnb_cut_capacity(k.m, k.n, k.nnz, k.per, &cuts, &cut_nnz);
    EXPECT_EQ(cuts, k.cuts);
    EXPECT_EQ(cut_nnz, k.cut_nnz);
    EXPECT_GT(cuts, 0);
    EXPECT_LE((long long)cuts + k.m, (long long)INT_MAX);
    EXPECT_LE((long long)cut_nnz + k.nnz, (long long)INT_MAX);
  }
}

TEST(BnbLoadTest, NoRowsGiveTwentyCutRows) {
  Model md(0, {{}, {}}, {0, 0}, {3, 1}, "IC");
  md.model->bnb_pam->mip_addcutper = 0.5;
  Ctx x;
  ASSERT_EQ(bnb_load(&x.c, md.model, nullptr, nullptr, nullptr, 0, 0, nullptr), 0);
  EXPECT_EQ(x.c.max_cuts, 20);
  EXPECT_EQ(x.c.ipdata.nint, 1);
}

TEST(BnbLoadTest, WideModelLoadsWithoutRootCuts) {
  // 20001 columns, 6000 rows, 140000 nonzeros, 400 integer columns.
  const int n = 20001, m = 6000, nnz = 140000;
  std::vector<std::vector<std::pair<int, double>>> cols(n);
  for (long long k = 0; k < nnz; k++) cols[k * n / nnz].push_back({int(k % m), 1.0 + k % 7});
  std::string types(n, 'C');
  for (int j = 0; j < 400; j++) types[j * 50] = 'I';
  Model md(m, cols, std::vector<double>(n, 0), std::vector<double>(n, 10), types);
  md.model->bnb_pam->mip_cutlevel_top = 3;
  Ctx x;
  ASSERT_EQ(bnb_load(&x.c, md.model, nullptr, nullptr, nullptr, 0, 0, nullptr), 0);
  EXPECT_EQ(x.c.ipdata.nint, 400);
  EXPECT_EQ(x.c.cut_level_top, 0);
  EXPECT_EQ(md.model->bnb_pam->mip_cutlevel_top, 0);
}

TEST(BnbLoadTest, MipGetsBoundsAndWorkAreas) {
  for (int sense : {1, -1}) {
    SCOPED_TRACE(sense);
    Model md(2, {{{0, 1.0}, {1, 2.0}}, {{0, 3.0}}, {{1, 1.0}}}, {0, 0, -1}, {5, 1, 10}, "IBC",
             sense);
    Ctx x;
    ASSERT_EQ(bnb_load(&x.c, md.model, nullptr, nullptr, nullptr, 0, 0, nullptr), 0);
    const bnb_context_t &c = x.c;
    EXPECT_EQ(c.nint_work, 2);
    EXPECT_EQ(c.ipdata.nbin, 1);
    ASSERT_NE(c.cur_lb, nullptr);
    EXPECT_EQ(c.cur_ub, c.cur_lb + 3);
    EXPECT_EQ(std::vector<double>(c.cur_lb, c.cur_lb + 3), (std::vector<double>{0, 0, -1}));
    EXPECT_EQ(std::vector<double>(c.cur_ub, c.cur_ub + 3), (std::vector<double>{5, 1, 10}));
    EXPECT_EQ(c.row_rhs[0], 1e4);
    EXPECT_NE(c.dwork, nullptr);
    EXPECT_NE(c.iwork, nullptr);
    EXPECT_NE(c.int_work, nullptr);
    EXPECT_NE(c.x_work, nullptr);
    EXPECT_EQ(c.incumbent_obj, sense == 1 ? 1e30 : -1e30);
    EXPECT_EQ(c.cutoff_obj, 1e30);
    EXPECT_EQ(c.lp_model, md.model);
  }
}

TEST(BnbLoadTest, RepeatedLoadsAndUnloadsFreeNothingTwice) {
  Model md = SmallLp("ICB");
  bnb_context_t c{};
  for (int round = 0; round < 2; round++) {
    ASSERT_EQ(bnb_load(&c, md.model, nullptr, nullptr, nullptr, 0, 0, nullptr), 0);
    ASSERT_EQ(bnb_init_loop(&c, 0), 0);
    EXPECT_EQ(c.local_nodes[0], c.root_node);
    bnb_unload(&c);
    EXPECT_EQ(c.cur_lb, nullptr);
    EXPECT_EQ(c.x_work, nullptr);
    EXPECT_EQ(c.ipdata.intlist, nullptr);
    bnb_unload(&c);
  }
  // Loaded twice in a row: the second load releases the first.
  ASSERT_EQ(bnb_load(&c, md.model, nullptr, nullptr, nullptr, 0, 0, nullptr), 0);
  ASSERT_EQ(bnb_load(&c, md.model, nullptr, nullptr, nullptr, 0, 0, nullptr), 0);
  EXPECT_EQ(c.nint_work, 2);
  bnb_unload(&c);
  bnb_unload(&c);
  bnb_context_t zero{};
  bnb_unload(&zero);
}

}  // namespace
