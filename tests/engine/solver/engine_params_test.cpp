// Translation of the engine's parameters into solver-library parameters: the
// single mappings, the order of the list, and the settings made on a real
// environment and model.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/solver/engine_params.h"
#include "engine/tka_routines.h"
#include "solver_fixture.h"

namespace {

using EngineParams = SolverState;
using S = engine_param_setting;

// The settings of one parameter id, in list order.
std::vector<S> settings_of(const std::vector<S> &list, int32_t id) {
  std::vector<S> out;
  for (const auto &s : list)
    if (s.id == id && s.kind != S::kXSolver) out.push_back(s);
  return out;
}

TEST_F(EngineParams, ProbingLevel) {
  struct Case {
    int32_t prblvl, level;
  } cases[] = {{0, 1022}, {1, 0}, {2, 62}, {3, 126}, {5, 510}, {7, 2046}};
  for (auto c : cases) EXPECT_EQ(mipprelevel_(c.prblvl), c.level) << c.prblvl;
}

TEST_F(EngineParams, NodeSelection) {
  struct Case {
    int32_t nodesl, rule;
  } cases[] = {{0, 4}, {1, 1}, {3, 3}, {6, 6}, {7, 4}, {-1, 4}};
  for (auto c : cases) {
    l->ipnodesl = c.nodesl;
    auto s = settings_of(engineparamsettings_(l), VX_IPARAM_MIP_NODESELRULE);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].ival, c.rule) << c.nodesl;
  }
}

TEST_F(EngineParams, OptimalityTolerances) {
  struct Case {
    double iptolr;
    int32_t tim2rl, solverclass, xsolvr;
    double peropt;
    std::vector<double> relopt;  // values of VX_DPARAM_MIP_RELOPTTOL set, in order
  } cases[] = {
      {0.0, 0, 3, 0, 1e-10, {0.0}},
      {1e-12, 100, 4, 0, 1e-10, {}},  // TIM2RL default and no outside solver: not set
      {0.05, 100, 3, 2, 0.05, {0.05}},
      {0.05, 0, 3, 2, 0.05, {0.05, 0.05}},
      {0.2, -1, 4, 0, 0.2, {0.2}},
  };
  for (const auto &c : cases) {
    l->dpiptolr = c.iptolr;
    l->iptim2rl = c.tim2rl;
    l->nsolverclass = c.solverclass;
    l->ipxsolvr = c.xsolvr;
    auto list = engineparamsettings_(l);
    auto per = settings_of(list, VX_DPARAM_MIP_PEROPTTOL);
    ASSERT_EQ(per.size(), 1u);
    EXPECT_EQ(per[0].dval, c.peropt) << c.iptolr;
    auto rel = settings_of(list, VX_DPARAM_MIP_RELOPTTOL);
    ASSERT_EQ(rel.size(), c.relopt.size()) << c.iptolr << " " << c.tim2rl;
    for (size_t k = 0; k < rel.size(); ++k) EXPECT_EQ(rel[k].dval, c.relopt[k]);
  }
}

TEST_F(EngineParams, CutMasks) {
  int32_t *flags[] = {&l->ipgubcts, &l->ipflwcts, &l->iplftcts, &l->ipplocts,
                      &l->ipdiscts, &l->ipknpcts, &l->iplatcts, &l->ipgomcts,
                      &l->ipcofcts, &l->ipgcdcts, &l->ipobjcts, &l->ipbascts};
  for (auto *f : flags) *f = 0;
  auto masks = [&] {
    auto list = engineparamsettings_(l);
    return std::pair{settings_of(list, VX_IPARAM_MIP_CUTLEVEL_TOP).at(0).ival,
                     settings_of(list, VX_IPARAM_MIP_CUTLEVEL_TREE).at(0).ival};
  };
  EXPECT_EQ(masks(), (std::pair{16384, 16384}));
  l->ipbascts = 1;
  EXPECT_EQ(masks(), (std::pair{16384 + 4096, 16384}));
  for (auto *f : flags) *f = 1;
  EXPECT_EQ(masks(), (std::pair{16384 + 8190, 16384 + 8190 - 4096}));
  l->ipgomcts = 0;
  EXPECT_EQ(cutlevelmask_(l), 16384 + 8190 - 256);
}

TEST_F(EngineParams, LocalSearches) {
  struct Case {
    int32_t nlcol, m, n, multis, nslpsv, searches;
  } cases[] = {
      {3, 5, 6, 0, 0, 5},  {3, 6, 7, 0, 0, 1}, {3, 5, 6, 0, 1, 0},
      {3, 50, 60, 4, 0, 4}, {0, 5, 6, 4, 0, 1}, {0, 5, 6, 0, 0, 1},
  };
  for (auto c : cases) {
    l->nlcol = c.nlcol;
    l->m = c.m;
    l->n = c.n;
    l->ipmultis = c.multis;
    l->ipnslpsv = c.nslpsv;
    auto s = settings_of(engineparamsettings_(l), VX_IPARAM_NLP_MAXLOCALSEARCH);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].ival, c.searches) << c.m << "+" << c.n;
    EXPECT_EQ(l->imulti, c.searches);
  }
}

TEST_F(EngineParams, DerivativesAndPricing) {
  struct Case {
    int32_t dercmp, autoderiv, difftype;
  } der[] = {{0, 2, 0}, {1, 2, 0}, {2, 1, 0}, {3, 0, 3}, {4, 0, 1}};
  for (auto c : der) {
    l->ipdercmp = c.dercmp;
    auto list = engineparamsettings_(l);
    EXPECT_EQ(settings_of(list, VX_IPARAM_NLP_AUTODERIV).at(0).ival, c.autoderiv) << c.dercmp;
    EXPECT_EQ(settings_of(list, VX_IPARAM_NLP_DERIV_DIFFTYPE).at(0).ival, c.difftype) << c.dercmp;
  }
  struct Pr {
    int32_t v, primal, dual;
  } pr[] = {{0, -1, -1}, {1, 1, 0}, {2, 0, 1}, {3, -1, 2}, {4, -1, 3}, {5, -1, -1}};
  for (auto c : pr) {
    l->ipprimpr = l->ipdualpr = c.v;
    auto list = engineparamsettings_(l);
    EXPECT_EQ(settings_of(list, VX_IPARAM_SPLEX_PPRICING).at(0).ival, c.primal) << c.v;
    EXPECT_EQ(settings_of(list, VX_IPARAM_SPLEX_DPRICING).at(0).ival, c.dual) << c.v;
  }
}

TEST_F(EngineParams, CrossoverIsSetFirstAndAgainLater) {
  l->ipbcross = 0;
  auto list = engineparamsettings_(l);
  auto iusol = settings_of(list, VX_IPARAM_SOLVER_IUSOL);
  ASSERT_EQ(iusol.size(), 2u);
  EXPECT_EQ(list.front().id, VX_IPARAM_SOLVER_IUSOL);
  EXPECT_EQ(iusol[0].ival, 1);
  EXPECT_EQ(iusol[1].ival, 0);
  EXPECT_EQ(settings_of(list, VX_IPARAM_SOLVER_IPMSOL).at(0).ival, 1);
  // The run limits come after the derivative settings and before the cuts.
  auto pos = [&](auto pred) { return std::find_if(list.begin(), list.end(), pred) - list.begin(); };
  auto limits = pos([](const S &s) { return s.kind == S::kRunLimits; });
  EXPECT_EQ(list[size_t(limits - 1)].id, VX_IPARAM_NLP_DERIV_DIFFTYPE);
  EXPECT_EQ(list[size_t(limits + 1)].id, VX_IPARAM_MIP_CUTDEPTH);
}

TEST_F(EngineParams, StochasticSettingsOnlyForStochasticModels) {
  l->nstages = -1;
  auto plain = engineparamsettings_(l);
  EXPECT_TRUE(settings_of(plain, VX_IPARAM_STOC_METHOD).empty());
  EXPECT_EQ(settings_of(plain, VX_DPARAM_STOC_BIGM).size(), 1u);
  l->nstages = 0;
  l->ipspmthd = 4;
  l->ipspexpv = 1;
  auto single = engineparamsettings_(l);
  EXPECT_EQ(settings_of(single, VX_IPARAM_STOC_METHOD).at(0).ival, 3);
  EXPECT_EQ(settings_of(single, VX_IPARAM_STOC_MAP_MPI2LP).at(0).ival, 1);
  EXPECT_EQ(settings_of(single, VX_IPARAM_STOC_CALC_EVPI).at(0).ival, 0);
  EXPECT_EQ(settings_of(single, VX_IPARAM_STOC_BENCHMARK_SCEN).at(0).ival, -5);
  l->nstages = 2;
  auto multi = engineparamsettings_(l);
  EXPECT_EQ(settings_of(multi, VX_IPARAM_STOC_CALC_EVPI).at(0).ival, 1);
  EXPECT_TRUE(settings_of(multi, VX_IPARAM_STOC_BENCHMARK_SCEN).empty());
}

TEST_F(EngineParams, HurdlesOnlyWithAValue) {
  l->iphurdle = 0;
  l->iphrdlms = 0;
  auto none = engineparamsettings_(l);
  EXPECT_EQ(settings_of(none, VX_IPARAM_MIP_USECUTOFFOBJ).at(0).ival, 0);
  EXPECT_TRUE(settings_of(none, VX_DPARAM_MIP_CUTOFFOBJ).empty());
  EXPECT_TRUE(settings_of(none, VX_DPARAM_NLP_CUTOFFOBJ).empty());
  l->iphurdle = 1;
  l->dphurdle = 42.5;
  l->iphrdlms = 1;
  l->dphrdlms = -3.0;
  auto both = engineparamsettings_(l);
  EXPECT_EQ(settings_of(both, VX_DPARAM_MIP_CUTOFFOBJ).at(0).dval, 42.5);
  EXPECT_EQ(settings_of(both, VX_DPARAM_NLP_CUTOFFOBJ).at(0).dval, -3.0);
}

TEST_F(EngineParams, TheLibraryTakesEverySettingAtDefaults) {
  load_reference_lp();
  l->nsolverclass = 4;
  l->nmodelclass = 1;
  passparamstoapi_(l);
  EXPECT_TRUE(printed().empty());
  // A setting arrived on the model.
  int32_t value = 0;
  ASSERT_EQ(VXgetModelIntParameter(model(), VX_IPARAM_MIP_PRELEVEL, &value), 0);
  EXPECT_EQ(value, mipprelevel_(l->iprobelv));
  EXPECT_EQ(solve(), 0);
}

TEST_F(EngineParams, TwoFailingSettingsReportOnce) {
  load_reference_lp();
  l->dpflftol = -5.0;  // refused by the library
  l->dpfnftol = -5.0;
  passparamstoapi_(l);
  auto lines = printed();
  int reports = 0;
  for (const auto &s : lines)
    if (s == "  VARNO API routine: VXsetParameter") ++reports;
  EXPECT_EQ(reports, 1);
}

}  // namespace
