// Internals of the model store and optimize services: parameter values
// inside their ranges, the quadratic evaluators, solution pools, the basis
// repair of a pool solution, the text buffer, the compressed solution
// reader, the row-sense flip, the dense nonlinear code and the semidefinite
// source dump.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "clib/base/kkt_pool.h"
#include "clib/base/plot_files.h"
#include "clib/base/model.h"
#include "clib/base/param_registry.h"
#include "clib/base/qp_eval.h"
#include "clib/base/sol_records.h"
#include "clib/base/store_helpers.h"
#include "clib/common/string_buffer.h"
#include "varno.h"

namespace {

class Internal : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    md = VXcreateModel(env, &err);
    ASSERT_EQ(err, 0);
  }
  void TearDown() override {
    VXdeleteModel(&md);
    VXdeleteEnv(&env);
  }
  void load(int m, int n, const std::vector<double> &c, const std::vector<double> &b,
            const char *types, const std::vector<double> &dense, const std::vector<double> &l,
            const std::vector<double> &u) {
    std::vector<int> beg(n + 1, 0), row;
    std::vector<double> val;
    for (int j = 0; j < n; j++) {
      beg[j] = static_cast<int>(row.size());
      for (int i = 0; i < m; i++)
        if (dense[i * n + j] != 0) row.push_back(i), val.push_back(dense[i * n + j]);
    }
    beg[n] = static_cast<int>(row.size());
    row.push_back(0), val.push_back(0);
    ASSERT_EQ(VXloadLPData(md, m, n, 1, 0, c.data(), b.data(), types, beg[n], beg.data(), nullptr,
                           val.data(), row.data(), l.data(), u.data()),
              0);
  }
  pVXenv env = nullptr;
  pVXmodel md = nullptr;
};

TEST_F(Internal, EveryModelParameterStartsInsideItsRange) {
  for (const par_list_t *p = parlist; p->xxx_szid != nullptr; p++) {
    if (!(p->xxx_class & 2048) || p->xxx_ltype == 0) continue;
    double v = 0;
    if (p->xxx_type == 4) {
      int iv = 0;
      if (VXgetModelIntParameter(md, p->xxx_id, &iv) != 0) continue;
      v = iv;
    } else if (VXgetModelDouParameter(md, p->xxx_id, &v) != 0) {
      continue;
    }
    EXPECT_GE(v, p->xxx_min) << p->xxx_szid;
    EXPECT_LE(v, p->xxx_max) << p->xxx_szid;
  }
  // A key file written for an untouched model reads back.
  const std::string path = ::testing::TempDir() + "/fresh_model.par";
  ASSERT_EQ(VXwriteModelParameter(md, path.c_str()), 0);
  EXPECT_EQ(VXreadModelParameter(md, path.c_str()), 0);
  std::remove(path.c_str());
}

TEST_F(Internal, QuadraticEvaluatorsAgainstHandValues) {
  // Rows: r0: x0 + 2 x1 <= 5 with 1/2 x'Q x, Q = [[2, 1], [1, 0]] (terms
  // (0,0,2) and (0,1,1)); r1: x2 <= 4 linear only; objective 3 x0 - x2 with
  // the term (1,1,4).
  load(2, 3, {3, 0, -1}, {5, 4}, "LL", {1, 2, 0, 0, 0, 1}, {0, 0, 0}, {10, 10, 10});
  const int qr[3] = {0, 0, -1}, q1[3] = {0, 0, 1}, q2[3] = {0, 1, 1};
  const double qv[3] = {2, 1, 4};
  ASSERT_EQ(VXloadQCData(md, 3, qr, q1, q2, qv), 0);
  ASSERT_EQ(vxi_qp_build_structs(md), 0);
  ASSERT_NE(md->nlp_lmat3, nullptr);  // a constraint row has a block
  double x[3] = {1.5, -2, 0.5};
  double v = 0;
  // Objective: 3*1.5 - 0.5 + 1/2*4*(-2)^2 = 12.
  ASSERT_EQ(QP_Funcalc(md, nullptr, -1, x, 0, 0, &v, nullptr), 0);
  EXPECT_DOUBLE_EQ(v, 12.0);
  // Row 0: 1.5 - 4 - 5 + 1/2*2*1.5^2 + 1*1.5*(-2) = -8.25.
  ASSERT_EQ(QP_Funcalc(md, nullptr, 0, x, 0, 0, &v, nullptr), 0);
  EXPECT_DOUBLE_EQ(v, -8.25);
  // Asked in descending order the blocks are still found.
  ASSERT_EQ(QP_Funcalc(md, nullptr, -1, x, 0, 0, &v, nullptr), 0);
  EXPECT_DOUBLE_EQ(v, 12.0);
  // Gradients: row 0: (1 + 2*1.5 + (-2), 2 + 1.5, 0); objective (3, 4*(-2), -1).
  int cols[3] = {0, 1, 2};
  double lo[3] = {0, 0, 0}, up[3] = {10, 10, 10}, g[3] = {9, 9, 9};
  ASSERT_EQ(QP_Gradcalc(md, nullptr, 0, x, lo, up, 1, 3, cols, g), 0);
  EXPECT_DOUBLE_EQ(g[0], 2.0);
  EXPECT_DOUBLE_EQ(g[1], 3.5);
  EXPECT_DOUBLE_EQ(g[2], 0.0);
  ASSERT_EQ(QP_Gradcalc(md, nullptr, -1, x, lo, up, 1, 3, cols, g), 0);
  EXPECT_DOUBLE_EQ(g[0], 3.0);
  EXPECT_DOUBLE_EQ(g[1], -8.0);
  EXPECT_DOUBLE_EQ(g[2], -1.0);
  // A fixed column gets 0 even where Q acts on it.
  up[1] = 0;
  ASSERT_EQ(QP_Gradcalc(md, nullptr, -1, x, lo, up, 1, 3, cols, g), 0);
  EXPECT_DOUBLE_EQ(g[1], 0.0);
}

TEST_F(Internal, ObjectiveOnlyQuadraticHasNoLinearPart) {
  load(1, 2, {1, 1}, {4}, "L", {1, 1}, {0, 0}, {9, 9});
  const int qr[2] = {-1, -1}, q1[2] = {0, 0}, q2[2] = {0, 1};
  const double qv[2] = {2, 3};
  ASSERT_EQ(VXloadQCData(md, 2, qr, q1, q2, qv), 0);
  ASSERT_EQ(vxi_qp_build_structs(md), 0);
  EXPECT_EQ(md->nlp_lmat3, nullptr);
  double x[2] = {2, 3}, v = 0;
  // c'x + diagonal 1/2*2*4 + off-diagonal 3*2*3.
  ASSERT_EQ(QP_Funcalc(md, nullptr, -1, x, 0, 0, &v, nullptr), 0);
  EXPECT_DOUBLE_EQ(v, 5 + 4 + 18);
}

TEST(KktPool, Distances) {
  const double a[2] = {1, 2}, z[2] = {0, 0};
  EXPECT_DOUBLE_EQ(KKT_dist(3, a, z, 2), std::cbrt(9.0));
  EXPECT_DOUBLE_EQ(KKT_dist(-1, a, z, 2), 2.0);
  EXPECT_DOUBLE_EQ(KKT_dist(1, a, nullptr, 2), 3.0);
  EXPECT_DOUBLE_EQ(KKT_dist(2, a, z, 2), std::sqrt(5.0));
  for (double p : {-1.0, 0.0, 1.0, 2.0, 3.0}) EXPECT_EQ(KKT_dist(p, a, z, 0), 0.0);
  EXPECT_EQ(KKT_dist(2, nullptr, nullptr, 2), -1.0);
  EXPECT_EQ(KKT_getObjAt(nullptr, 0), 1e30);
}

TEST_F(Internal, MultistartPoolHitsAndRadii) {
  load(1, 2, {1, 1}, {4}, "L", {1, 1}, {0, 0}, {9, 9});
  int rc = 0;
  kkt_pool_t *pool = KKT_create_pool(md, 6, &rc);
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_NLP_MSW_PREPMODE, 4), 0);
  ASSERT_EQ(VXallocateSolution(md), 0);
  sol_t *s = md->sol;
  auto offer = [&](double x0, double x1, double obj, int *idx) {
    s->x[0] = x0, s->x[1] = x1, s->pobj = obj;
    s->model_status = s->primal_status = VX_STATUS_LOCAL_OPTIMAL;
    return KKT_load_sol2kkt(md, s, pool, 1, 5, idx, nullptr);
  };
  double start[2] = {0, 0};
  ASSERT_EQ(VXloadVarStartPoint(md, start), 0);
  int idx = -5;
  ASSERT_EQ(offer(3, 4, 7, &idx), 0);
  EXPECT_EQ(idx, 0);
  EXPECT_EQ(pool->msw->hits[0], 1);
  EXPECT_DOUBLE_EQ(pool->msw->radii[0], 5.0);  // Euclidean distance to the start
  EXPECT_EQ(pool->msw->best_index, 0);
  // A re-hit within the threshold is not stored; hits grow only with a
  // stored start point.
  double start2[2] = {3, 4.0 + 1e-2};
  ASSERT_EQ(VXloadVarStartPoint(md, start2), 0);
  for (int h = 2; h <= 4; h++) {
    ASSERT_EQ(offer(3, 4.0 + 1e-5, 7, &idx), 0);
    EXPECT_EQ(idx, 0);
    EXPECT_EQ(pool->msw->hits[0], h);
  }
  // The fourth hit multiplies the radius by 1 + ln(4)/100.
  EXPECT_NEAR(pool->msw->radii[0], 5.0 * (1 + std::log(4.0) / 100), 1e-12);
  EXPECT_EQ(KKT_getSize(pool), 1);
  // Without an index out-parameter the solution is stored as well.
  ASSERT_EQ(offer(3, 4.0 + 1e-5, 6, nullptr), 0);
  EXPECT_EQ(KKT_getSize(pool), 2);
  EXPECT_EQ(pool->msw->best_index, 1);
  // Cutoff reached: stored, and 2023.
  ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_NLP_USECUTOFFOBJ, 1), 0);
  ASSERT_EQ(VXsetModelDouParameter(md, VX_DPARAM_NLP_CUTOFFOBJ, 10), 0);
  s->msw_pobj = 1e30;
  EXPECT_EQ(offer(8, 8, 5, &idx), VXERR_USER_INTERRUPT);
  EXPECT_EQ(idx, 2);
  // A solution with status INFEASIBLE is refused.
  s->model_status = VX_STATUS_INFEASIBLE;
  EXPECT_EQ(KKT_load_sol2kkt(md, s, pool, 1, 5, &idx, nullptr), VXERR_INFO_NOT_AVAILABLE);
  KKT_delete(pool, -2);
  EXPECT_EQ(KKT_getSize(pool), 0);
  ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_NLP_USECUTOFFOBJ, 0), 0);
  EXPECT_EQ(offer(1, 1, 2, &idx), 0);
  EXPECT_EQ(idx, 0);
  KKT_delete(pool, -1);
}

TEST_F(Internal, PoolBasisRepairWithWarnings) {
  std::string log;
  VXsetModelLogfunc(md, [](pVXmodel, char *line, void *d) { *static_cast<std::string *>(d) += line; },
                    &log);
  // Three rows, three columns; an objective pool gives the basis repair.
  load(3, 3, {1, 1, 1}, {4, 4, 4}, "LLL", {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}, {5, 5, 5});
  double c1[3] = {1, 0, 0};
  ASSERT_EQ(VXaddObjPool(md, c1, 1, 1, 0.0), 0);
  ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_LP_PRINTLEVEL, 4), 0);
  ASSERT_EQ(VXallocateSolution(md), 0);
  sol_t *s = md->sol;
  s->model_status = s->primal_status = VX_STATUS_BASIC_OPTIMAL;
  // One basic variable only (m - 2): the first two nonbasic rows turn basic.
  s->cstatus[0] = 0, s->cstatus[1] = -1, s->cstatus[2] = -1;
  s->rstatus[0] = -1, s->rstatus[1] = -1, s->rstatus[2] = -1;
  s->x[0] = 2;
  ASSERT_EQ(KKT_add_sol2pool(md, 0, s, md->sol_pool->objpool, nullptr, nullptr), 0);
  ASSERT_EQ(VXloadSolutionAt(md, 0, 0), 0);
  EXPECT_NE(log.find("\nWarning: Adding 2 artificial variables to resident basis."), std::string::npos);
  EXPECT_EQ(s->rstatus[0], 0);
  EXPECT_EQ(s->rstatus[1], 1);
  EXPECT_EQ(s->rstatus[2], -1);
  // m + 1 basics: the first basic column at its lower bound leaves.
  s->cstatus[0] = 0, s->cstatus[1] = 1, s->cstatus[2] = 2;
  s->rstatus[0] = 0, s->rstatus[1] = -1, s->rstatus[2] = -1;
  s->x[0] = 1, s->x[1] = 0, s->x[2] = 3;
  ASSERT_EQ(KKT_add_sol2pool(md, 1, s, md->sol_pool->objpool, nullptr, nullptr), 0);
  ASSERT_EQ(VXloadSolutionAt(md, 1, 0), 0);
  EXPECT_NE(log.find("\nWarning: Removing 1 extra basics from resident basis."), std::string::npos);
  EXPECT_EQ(s->cstatus[0], 0);
  EXPECT_EQ(s->cstatus[1], VX_BASTYPE_ATLO);
  EXPECT_EQ(VXloadSolutionAt(md, 1, 1), VXERR_INDEX_OUT_OF_RANGE);
  // The same repair is silent below print level 4.
  log.clear();
  ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_LP_PRINTLEVEL, 3), 0);
  ASSERT_EQ(VXloadSolutionAt(md, 0, 0), 0);
  EXPECT_EQ(log.find("Warning"), std::string::npos);
}

TEST_F(Internal, PrimalStartPointOfAMipTruncates) {
  load(1, 10, std::vector<double>(10, 1), {4}, "L", std::vector<double>(10, 1),
       std::vector<double>(10, -5), std::vector<double>(10, 5));
  ASSERT_EQ(VXloadVarType(md, "IIIIICCCCC"), 0);
  int idx[3] = {0, 2, 4};
  double vals[3] = {2.7, -1.5, 0.2};
  ASSERT_EQ(VXloadPrimalStartPoint(md, 3, idx, vals), 0);
  ASSERT_EQ(md->n_mip_start_part, 3);
  EXPECT_EQ(md->mip_start_part_val[0], 2);
  EXPECT_EQ(md->mip_start_part_val[1], -1);
  EXPECT_EQ(md->mip_start_part_val[2], 0);
}

TEST(TextBuffer, GrowthAndFormatting) {
  StringBuffer *sb = StringBuffer_new(std::string(1022, 'a').c_str());
  EXPECT_EQ(sb->capacity, 1024);
  StringBuffer_makeRoom(sb, 3000);
  EXPECT_EQ(sb->capacity, 5048);
  StringBuffer_delete(sb);
  sb = StringBuffer_new(std::string(2000, 'a').c_str());
  EXPECT_EQ(sb->capacity, 2001);
  StringBuffer_delete(sb);
  sb = StringBuffer_new(std::string(1023, 'b').c_str());
  EXPECT_EQ(sb->capacity, 1024);
  StringBuffer_addChar(sb, 'c');
  EXPECT_EQ(sb->capacity, 2048);
  EXPECT_EQ(StringBuffer_len(sb), 1024);
  StringBuffer_printf(sb, "%s", std::string(100, 'x').c_str());
  EXPECT_EQ(StringBuffer_len(sb), 100);
  EXPECT_EQ(std::string(StringBuffer_getRef(sb)), std::string(100, 'x'));
  StringBuffer_set(sb, "mid");
  StringBuffer_prepend(sb, "<");
  StringBuffer_add(sb, ">");
  StringBuffer_addPrintf(sb, "%d", 42);
  StringBuffer_addAll(sb, 2, "[", "]");
  EXPECT_STREQ(StringBuffer_getRef(sb), "<mid>42[]");
  char *copy = StringBuffer_getCopy(sb);
  EXPECT_STREQ(copy, "<mid>42[]");
  std::free(copy);
  char *taken = StringBuffer_getBuffer(sb);
  EXPECT_STREQ(taken, "<mid>42[]");
  std::free(taken);
  EXPECT_EQ(sb->capacity, 1024);
  EXPECT_EQ(StringBuffer_len(sb), 0);
  StringBuffer_add(sb, "kept");
  StringBuffer_prune(sb);
  EXPECT_STREQ(StringBuffer_getRef(sb), "");
  char *t = StringBuffer_deleteGet(sb);
  std::free(t);
  const kvopt_list_t opts[] = {{"alpha", "first"}, {"beta", "second"}, {nullptr, nullptr}};
  EXPECT_STREQ(kvopt_find("beta", opts), "second");
  EXPECT_EQ(kvopt_find("Beta", opts), nullptr);
  EXPECT_EQ(kvopt_count(opts), 2);
  const kvopt_list_t empty[] = {{nullptr, "x"}};
  EXPECT_EQ(kvopt_find("x", empty), nullptr);
  EXPECT_EQ(kvopt_count(empty), 0);
}

TEST_F(Internal, CompressedSolutionText) {
  std::ostringstream text;
  for (int k = 0; k < 20000; k++) text << "x" << k << " " << k * 0.5 << "\n";
  text << "tail 1";  // no line feed: not read
  const std::string path = ::testing::TempDir() + "/xsol.gz";
  gzFile gz = gzopen(path.c_str(), "wb");
  ASSERT_NE(gz, nullptr);
  const std::string s = text.str();
  gzwrite(gz, s.data(), static_cast<unsigned>(s.size()));
  gzclose(gz);
  double *vals = nullptr;
  char **names = nullptr;
  int count = 0;
  ASSERT_EQ(vxi_read_xsol_file(env, path.c_str(), nullptr, &vals, &names, &count), 0);
  EXPECT_EQ(count, 20000);
  EXPECT_EQ(vals[19999], 19999 * 0.5);
  EXPECT_STREQ(names[123], "x123");
  for (int k = 0; k < count; k++) std::free(names[k]);
  std::free(names);
  std::free(vals);
  EXPECT_EQ(vxi_read_xsol_file(env, "/nonexistent/x.gz", nullptr, &vals, nullptr, &count),
            VXERR_CANNOT_OPEN_FILE);
  std::remove(path.c_str());
}

TEST_F(Internal, RowSenseFlip) {
  load(3, 1, {1}, {1, 2, 3}, "GLG", {2, 3, 4}, {0}, {9});
  ASSERT_EQ(vxi_flip_ge2le(md), 0);
  EXPECT_EQ(std::string(md->con_type, 3), "LLL");
  EXPECT_EQ(md->rhs[0], -1.0);
  EXPECT_EQ(md->rhs[1], 2.0);
  EXPECT_EQ(md->rhs[2], -3.0);
  EXPECT_EQ(md->a_coef[0], -2.0);
  EXPECT_EQ(md->a_coef[1], 3.0);
  EXPECT_EQ(md->a_coef[2], -4.0);
  ASSERT_EQ(md->n_flip, 2);
  EXPECT_EQ(md->flip[0], 0);
  EXPECT_EQ(md->flip[1], 2);
}

TEST(DenseNlp, CodeLayout) {
  std::vector<int> code, beg, len;
  std::vector<double> nums;
  ASSERT_EQ(vxi_dense_nlp_code(2, 3, &code, &nums, &beg, &len), 0);
  EXPECT_EQ(beg, (std::vector<int>{0, 10, 20}));
  EXPECT_EQ(len, (std::vector<int>{10, 10, 10}));
  EXPECT_EQ(nums, (std::vector<double>{-1, 0, 1}));
  EXPECT_EQ(std::vector<int>(code.begin() + 10, code.begin() + 20),
            (std::vector<int>{1062, 1, 1063, 0, 1063, 1, 1063, 2, 1054, 4}));
}

TEST_F(Internal, SemidefiniteSourceDump) {
  load(1, 7, std::vector<double>(7, 0), {1}, "L", std::vector<double>(7, 1),
       std::vector<double>(7, 0), std::vector<double>(7, 1));
  const int dim[1] = {2}, beg[2] = {0, 3}, rr[3] = {0, 1, 1}, cc[3] = {0, 0, 1}, vv[3] = {4, 5, 6};
  ASSERT_EQ(VXloadPOSDData(md, 1, dim, beg, rr, cc, vv), 0);
  const std::string path = ::testing::TempDir() + "/posd_src.txt";
  ASSERT_EQ(VXI_writePOSDDataSrc(md, path.c_str(), nullptr), 0);
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  EXPECT_NE(text.find("\nint nPOSD = 1;"), std::string::npos);
  EXPECT_NE(text.find("\nint paiPOSDbeg[] = {\n 0,\n 3 };"), std::string::npos);
  EXPECT_NE(text.find("\nint paiPOSDrowndx[] = {\n 0, 1, 1,\n -1 };"), std::string::npos);
  EXPECT_NE(text.find("\nint paiPOSDcolndx[] = {\n 0, 0, 1,\n -1 };"), std::string::npos);
  EXPECT_NE(text.find("\nint paiPOSDvarndx[] = {\n 4, 5, 6,\n -1 };"), std::string::npos);
  std::remove(path.c_str());
  EXPECT_EQ(VXI_writePOSDDataSrc(md, "/nonexistent/dir/x", nullptr), VXERR_CANNOT_OPEN_FILE);
  EXPECT_STREQ(vxi_get_model_szstatus(0), "N/A");
  EXPECT_STREQ(vxi_get_model_szstatus(16), "N/A");
  EXPECT_STREQ(vxi_get_model_szstatus(6), "INFEASIBLE OR UNBOUNDED");
}

}  // namespace

namespace {

TEST(PlotFiles, HeaderAndRecords) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  VXprintGplotXSHead(nullptr, 0, 0, nullptr, nullptr, 3, f, 1, 7);
  std::fclose(f);
  const std::string text(buf, len);
  std::free(buf);
  EXPECT_EQ(text.rfind("#\n# Model:'unknown', objname:'unknown', isEval'd:1, Size:7\n"
                       "# Population #3 sorted w.r.t p(x) values\n#\n",
                       0),
            0u);
  EXPECT_NE(text.find("\n#              1               2               3\n"), std::string::npos);
  EXPECT_NE(text.find("#           f(x)            p(x)            i(x)\n"), std::string::npos);
  EXPECT_EQ(text.find("e+"), std::string::npos);  // no bound lines without bounds
  f = open_memstream(&buf, &len);
  const double x[2] = {1.5, -2};
  double cons[1] = {4};
  VXprintGplotXS(nullptr, x, 2, cons, 1, f, 1, 2, 3, 0);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, len), "\n    1.000000e+00    2.000000e+00    3.000000e+00"
                                   "    1.500000e+00   -2.000000e+00    4.000000e+00");
  std::free(buf);
  EXPECT_EQ(vxi_spx_log(nullptr, 1, "%d", 1), 0);
}

}  // namespace
