// Internals of the model store: clearing and its guard, the profiler, the
// matrix helpers, nonlinear structure, statistics and number formats.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clib/base/getters.h"
#include "clib/base/load_data.h"
#include "clib/base/model.h"
#include "clib/base/profiler.h"
#include "clib/base/sol_records.h"
#include "clib/base/stats.h"
#include "clib/simplex/coef_stats.h"
#include "clib/simplex/number_format.h"
#include "varno.h"

namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_NE(env_, nullptr);
    m_ = VXcreateModel(env_, &err);
    ASSERT_NE(m_, nullptr);
  }
  void TearDown() override {
    if (m_ != nullptr) EXPECT_EQ(VXdeleteModel(&m_), 0);
    VXdeleteEnv(&env_);
  }
  // Column 0: rows 5, 1, 3 (unsorted); columns 1 and 2 as given.
  int LoadSix() {
    const double c[] = {1, 0, 0};
    const double b[] = {0, 0, 0, 0, 0, 0};
    const char t[] = {'E', 'L', 'G', 'N', 'E', 'L'};
    const int beg[] = {0, 3, 5, 6};
    const int row[] = {5, 1, 3, 4, 1, 2};
    const double val[] = {50, 10, 30, 4, 1, 2};
    return VXloadLPData(m_, 6, 3, 1, 0, c, b, t, 6, beg, nullptr, val, row, nullptr, nullptr);
  }
  pVXenv env_ = nullptr;
  pVXmodel m_ = nullptr;
};

TEST_F(StoreTest, NewModelDefaults) {
  int v = 0;
  double d = 0;
  ASSERT_EQ(VXgetModelIntParameter(m_, VX_IPARAM_OBJSENSE, &v), 0);
  EXPECT_EQ(v, 1);
  ASSERT_EQ(VXgetModelIntParameter(m_, VX_IPARAM_STRING_LENLMT, &v), 0);
  EXPECT_EQ(v, 20);
  ASSERT_EQ(VXgetModelDouParameter(m_, VX_DPARAM_OBJPRINTMUL, &d), 0);
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(m_->status, VXI_MODEL_UNLOADED);
  EXPECT_NE(m_->cutpool, nullptr);
  EXPECT_NE(m_->stats, nullptr);
  EXPECT_EQ(VXgetMasterModel(m_), nullptr);
  EXPECT_EQ(VXsetSETSStatei(m_, 0, 1), VXERR_INDEX_OUT_OF_RANGE);
}

TEST_F(StoreTest, ClearedModelRefusesEverythingButDeletion) {
  ASSERT_EQ(LoadSix(), 0);
  ASSERT_EQ(VXclearModel(m_), 0);
  EXPECT_EQ(m_->status, VXI_MODEL_UNLOADED);
  EXPECT_EQ(m_->AllPamItems, nullptr);
  const int beg[] = {0};
  EXPECT_EQ(VXloadLPData(m_, 0, 0, 1, 0, nullptr, nullptr, nullptr, 0, beg, nullptr, nullptr,
                         nullptr, nullptr, nullptr),
            VXERR_MODEL_NOT_LOADED);
  EXPECT_EQ(VXloadNameData(m_, "t", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            VXERR_MODEL_NOT_LOADED);
  EXPECT_EQ(VXloadVarType(m_, nullptr), VXERR_MODEL_NOT_LOADED);
  EXPECT_EQ(VXloadAdjVars(m_, 0, nullptr, nullptr), VXERR_MODEL_NOT_LOADED);
  int v = 0;
  EXPECT_EQ(VXgetInfo(m_, VX_IINFO_NUM_VARS, &v), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetInfo(m_, VX_IINFO_MODEL_STATUS, &v), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetVarType(m_, nullptr), VXERR_INFO_NOT_AVAILABLE);
  int idx = 0;
  EXPECT_EQ(VXgetVariableIndex(m_, "x", &idx), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXdeleteModel(&m_), 0);
  EXPECT_EQ(m_, nullptr);
}

TEST_F(StoreTest, TransposeSortsEveryColumn) {
  ASSERT_EQ(LoadSix(), 0);
  EXPECT_EQ(m_->cols_sorted, 0);
  ASSERT_EQ(VXtransposeA(m_), 0);
  EXPECT_EQ(m_->cols_sorted, 1);
  EXPECT_EQ(m_->a_row[0], 1);
  EXPECT_EQ(m_->a_row[1], 3);
  EXPECT_EQ(m_->a_row[2], 5);
  EXPECT_EQ(m_->a_coef[2], 50.0);
  EXPECT_EQ(m_->a_row[3], 1);
  EXPECT_EQ(m_->a_coef[3], 1.0);
  ASSERT_EQ(VXsetupRowLPData(m_), 0);
  EXPECT_EQ(m_->r_beg[2], 2);  // rows 0 and 1 hold 0 and 2 entries
}

TEST_F(StoreTest, AllocationSizesGrowAndNeverDropData) {
  ASSERT_EQ(LoadSix(), 0);
  EXPECT_EQ(VXsetProbAllocSizes(m_, -1, -1, -1, -1, -1, -1), 0);
  ASSERT_EQ(VXsetProbAllocSizes(m_, 10, 20, -1, 50, -1, -1), 0);
  EXPECT_EQ(m_->n_vars_cap, 10);
  EXPECT_EQ(m_->n_cons_cap, 20);
  EXPECT_EQ(m_->a_slots, 50);
  // Lowering below the counts in use lowers to the counts only.
  ASSERT_EQ(VXsetProbAllocSizes(m_, 1, 1, -1, -1, -1, -1), 0);
  EXPECT_EQ(m_->n_vars_cap, 3);
  EXPECT_EQ(m_->n_cons_cap, 6);
  double c = 0;
  ASSERT_EQ(VXgetObjectivej(m_, 0, &c), 0);
  EXPECT_EQ(c, 1.0);
  // Quadratic rows in use are kept when 0 rows are requested.
  const int r[] = {-1, 2, 4}, c1[] = {0, 1, 2}, c2[] = {0, 1, 2};
  const double v[] = {1, 2, 3};
  ASSERT_EQ(VXloadQCData(m_, 3, r, c1, c2, v), 0);
  ASSERT_EQ(VXsetProbAllocSizes(m_, -1, -1, 8, -1, 10, -1), 0);
  EXPECT_EQ(m_->qc_rows_cap, 8);
  ASSERT_EQ(VXsetProbAllocSizes(m_, -1, -1, 0, -1, 0, -1), 0);
  EXPECT_EQ(m_->qc_rows_cap, 3);
  int rows[3], a[3], b[3];
  double cf[3];
  ASSERT_EQ(VXgetQCData(m_, rows, a, b, cf), 0);
  EXPECT_EQ(rows[2], 4);
  EXPECT_EQ(cf[1], 2.0);
  // Nonlinear capacity creates the structure on request.
  ASSERT_EQ(VXsetProbAllocSizes(m_, -1, -1, -1, -1, -1, 5), 0);
  EXPECT_NE(m_->nlp_pos, nullptr);
  ASSERT_EQ(VXsetProbAllocSizes(m_, -1, -1, -1, -1, -1, 0), 0);
  EXPECT_EQ(m_->nlp_pos, nullptr);
  EXPECT_EQ(VXsetProbNameAllocSizes(m_, 30, 40), 0);
  EXPECT_EQ(m_->var_names_cap, 30);
  EXPECT_EQ(m_->con_names_cap, 40);
}

TEST_F(StoreTest, EmptySpacesMoveColumnsAndKeepEntries) {
  ASSERT_EQ(LoadSix(), 0);
  const int room[] = {2, 0, 1};
  ASSERT_EQ(VXaddEmptySpacesAcolumns(m_, room), 0);
  EXPECT_EQ(m_->a_beg[0], 0);
  EXPECT_EQ(m_->a_beg[1], 5);
  EXPECT_EQ(m_->a_beg[2], 7);
  EXPECT_EQ(m_->a_beg[3], 9);
  int beg[4], len[3], row[6];
  double val[6];
  ASSERT_EQ(VXgetLPData(m_, nullptr, nullptr, nullptr, nullptr, nullptr, beg, len, val, row,
                        nullptr, nullptr),
            0);
  EXPECT_EQ(beg[3], 6);
  EXPECT_EQ(row[3], 4);
  EXPECT_EQ(val[5], 2.0);
  const int none[] = {0, -1, 0};
  int slots = m_->a_slots;
  ASSERT_EQ(VXaddEmptySpacesAcolumns(m_, none), 0);
  EXPECT_EQ(m_->a_slots, slots);
}

TEST_F(StoreTest, NonlinearRoomIsCreatedAndKeepsEntries) {
  ASSERT_EQ(LoadSix(), 0);
  const int room[] = {1, 0, 2};
  ASSERT_EQ(VXaddEmptySpacesNLPAcolumns(m_, room), 0);
  EXPECT_EQ(m_->nlp_beg[0], 0);
  EXPECT_EQ(m_->nlp_beg[1], 1);
  EXPECT_EQ(m_->nlp_beg[3], 3);
  EXPECT_EQ(m_->nlp_len[2], 0);
  m_->nlp_pos[1] = 7;  // an entry of column 2
  m_->nlp_len[2] = 1;
  const int more[] = {0, 1, 0};
  ASSERT_EQ(VXaddEmptySpacesNLPAcolumns(m_, more), 0);
  EXPECT_EQ(m_->nlp_beg[2], 2);
  EXPECT_EQ(m_->nlp_pos[2], 7);
}

TEST_F(StoreTest, NonlinearStructureInsertsSlots) {
  const double c[] = {0, 0}, b[] = {0, 0, 0, 0, 0};
  const char t[] = {'L', 'L', 'L', 'L', 'L'};
  const int beg[] = {0, 2, 3};
  const int row[] = {1, 4, 0};
  const double val[] = {2, 3, 1};
  ASSERT_EQ(VXloadLPData(m_, 5, 2, 1, 0, c, b, t, 3, beg, nullptr, val, row, nullptr, nullptr), 0);
  const int nbeg[] = {0, 2}, nlen[] = {2, 0};
  const int nrows[] = {4, 2};
  const int obj[] = {1, 0};
  ASSERT_EQ(VXloadNLPData(m_, nbeg, nlen, nullptr, nrows, 2, obj, nullptr), 0);
  EXPECT_EQ(m_->nonz, 4);
  EXPECT_EQ(m_->a_len[0], 3);
  EXPECT_EQ(m_->a_row[1], 2);
  EXPECT_EQ(m_->nlp_pos[0], 1);
  EXPECT_EQ(m_->nlp_pos[1], 2);
  EXPECT_EQ(m_->nlp_obj[0], 0);
  EXPECT_EQ(m_->nlp_obj_mark[1], 2);
  int cnt = 0, rows[2];
  double coef[2];
  ASSERT_EQ(VXgetNLPVariableDataj(m_, 0, &cnt, rows, coef), 0);
  ASSERT_EQ(cnt, 2);
  EXPECT_EQ(rows[0], 2);
  EXPECT_EQ(coef[0], 0.0);
  EXPECT_EQ(rows[1], 4);
  EXPECT_EQ(coef[1], 3.0);
  int vars[2];
  ASSERT_EQ(VXgetNLPConstraintDatai(m_, 4, &cnt, vars, coef), 0);
  EXPECT_EQ(cnt, 1);
  EXPECT_EQ(vars[0], 0);
  ASSERT_EQ(VXgetNLPConstraintDatai(m_, 1, &cnt, vars, coef), 0);
  EXPECT_EQ(cnt, 0);
  int nobj = 0, oidx[2];
  ASSERT_EQ(VXgetNLPObjectiveData(m_, &nobj, oidx, nullptr), 0);
  EXPECT_EQ(nobj, 2);
  char type[64];
  EXPECT_STREQ(VXI_model_type_str(m_), "NLP");
  int n = 0;
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_MODEL_TYPE, &n), 0);
  EXPECT_EQ(n, 14);
  (void)type;
  // Cones are refused once nonlinear structure exists.
  const char q[] = {'Q'};
  const int qb[] = {0, 1}, qc[] = {0};
  EXPECT_EQ(VXloadConeData(m_, 1, q, nullptr, qb, qc), VXERR_MODEL_ALREADY_LOADED);
  // A row listed twice in one column is refused.
  const int dup[] = {3, 3};
  EXPECT_EQ(VXloadNLPData(m_, nbeg, nlen, nullptr, dup, 0, nullptr, nullptr),
            VXERR_INDEX_DUPLICATE);
  EXPECT_EQ(m_->status, VXI_MODEL_LOADED);
}

TEST_F(StoreTest, InconsistentQuadraticStoreIsAnErrorNotAnExit) {
  ASSERT_EQ(LoadSix(), 0);
  const int r[] = {-1, 2}, c1[] = {0, 1}, c2[] = {1, 2};
  const double v[] = {1, 2};
  ASSERT_EQ(VXloadQCData(m_, 2, r, c1, c2, v), 0);
  m_->qc_row_nnz[0] = 5;  // claims more terms than stored
  int rows[8];
  EXPECT_EQ(VXgetQCData(m_, rows, nullptr, nullptr, nullptr), VXERR_INTERNAL_ERROR);
  m_->qc_row_nnz[0] = 1;
}

TEST_F(StoreTest, QuadraticMergingAveragesAndDropsCancelledPairs) {
  ASSERT_EQ(LoadSix(), 0);
  const int r[] = {0, 0, 1, 1};
  const int c1[] = {1, 2, 0, 2};
  const int c2[] = {2, 1, 2, 0};
  const double v[] = {5, 7, 3, -3};
  ASSERT_EQ(VXloadQCData(m_, 4, r, c1, c2, v), 0);
  EXPECT_EQ(m_->n_qc_nnz, 1);
  EXPECT_EQ(m_->qc_coef[0], 6.0);
  EXPECT_EQ(m_->n_qc_rows, 2) << "a row whose pairs cancel keeps its slot";
  EXPECT_EQ(m_->qc_row_nnz[1], 0);
}

TEST_F(StoreTest, BaseStatisticsCounts) {
  // Columns: free with cost and one entry; free with two entries; fixed.
  const double c[] = {1, 0, 0};
  const double b[] = {1e10, 1};
  const char t[] = {'E', 'G'};
  const int beg[] = {0, 1, 3, 4};
  const int row[] = {0, 0, 1, 1};
  const double val[] = {1, 2, 1e9, 3};
  const double l[] = {-1e30, -1e30, 0}, u[] = {1e30, 1e30, 0};
  ASSERT_EQ(VXloadLPData(m_, 2, 3, 1, 0, c, b, t, 4, beg, nullptr, val, row, l, u), 0);
  const model_stats_t &s = *m_->stats;
  EXPECT_EQ(s.n_fr, 2);
  EXPECT_EQ(s.n_fx, 1);
  EXPECT_EQ(s.n_sb, 1);
  EXPECT_EQ(s.n_col1, 1);
  EXPECT_EQ(s.n_col2, 1);
  EXPECT_EQ(s.n_row2eq, 1);
  EXPECT_EQ(s.max_row_nnz, 2);
  EXPECT_EQ(s.badscale_pre & 1, 1) << "matrix ratio 1e9 counts as badly scaled";
  EXPECT_EQ(s.badscale_pre & 2, 0) << "rhs ratio 1e10 does not";
  EXPECT_EQ(VXI_LoadAllStats(m_), 0);
  EXPECT_EQ(m_->stats->complete, 1);
}

TEST_F(StoreTest, PrintLevelsSaveAndRestore) {
  ASSERT_EQ(VXsetModelIntParameter(m_, VX_IPARAM_LP_PRINTLEVEL, 3), 0);
  ASSERT_EQ(VXI_sav_printlevel(m_, 0), 0);
  int v = -1;
  VXgetModelIntParameter(m_, VX_IPARAM_LP_PRINTLEVEL, &v);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(VXI_max_printlevel(m_), 0);
  ASSERT_EQ(VXI_restore_printlevel(m_), 0);
  VXgetModelIntParameter(m_, VX_IPARAM_LP_PRINTLEVEL, &v);
  EXPECT_EQ(v, 3);
  int level = 0;
  VXI_get_base_printlevel(m_, &level);
  EXPECT_GE(level, 3);
  pVXmodel parent = m_;
  int err = 0;
  pVXmodel child = VXcreateModel(env_, &err);
  child->parent = parent;
  VXsetModelIntParameter(child, VX_IPARAM_LP_PRINTLEVEL, 3);
  VXsetModelIntParameter(child, VX_IPARAM_MIP_PREPRINTLEVEL, 0);
  level = 0;
  VXI_get_base_printlevel(child, &level);
  EXPECT_EQ(level, 0) << "sub-models with a parent stay quiet";
  VXdeleteModel(&child);
}

TEST_F(StoreTest, ProfilerLifeCycle) {
  ASSERT_EQ(VXIprofNew(m_), 0);
  profiler_region_t *own = m_->prof;
  EXPECT_EQ(VXIprofNew(m_), VXERR_MODEL_ALREADY_LOADED);
  EXPECT_EQ(m_->prof, own);
  EXPECT_STREQ(m_->prof[48].name, "sz_context_description_048");
  EXPECT_STREQ(m_->prof_counters[500].name, "last counter entry");
  m_->prof[0].calls = 3;
  m_->prof[0].seconds = 1.5;
  int calls = 0;
  double secs = 0;
  ASSERT_EQ(VXgetProfilerInfo(m_, 12000, &calls, &secs), 0);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(VXgetProfilerInfo(m_, 12500, &calls, &secs), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_STREQ(VXgetProfilerContext(m_, 12000), "f_spx_begin");
  int err = 0;
  pVXmodel b = VXcreateModel(env_, &err);
  ASSERT_EQ(VXIprofHook(b, m_), 0);
  EXPECT_EQ(b->prof, own);
  ASSERT_EQ(VXIprofAccum(m_, b), 0);  // shared arrays are not added to themselves
  EXPECT_EQ(m_->prof[0].calls, 3);
  EXPECT_EQ(VXdeleteModel(&b), 0);
  EXPECT_EQ(m_->prof, own) << "deleting the hooked model leaves the owner's profiler";
  int first = 0, last = 0;
  VXIprofGetModeRange(256, &first, &last);
  EXPECT_EQ(first, 60);
  EXPECT_EQ(last, 79);
}

TEST_F(StoreTest, SideDataLoaders) {
  ASSERT_EQ(LoadSix(), 0);
  // Semidefinite blocks: a 2x2 block on variables 0, 1, 2.
  const int dim[] = {2}, pbeg[] = {0, 3}, pr[] = {0, 1, 1}, pc[] = {0, 0, 1}, pv[] = {0, 1, 2};
  ASSERT_EQ(VXloadPOSDData(m_, 1, dim, pbeg, pr, pc, pv), 0);
  int n = 0, d = 0, nnz = 0, r[3], c[3], v[3];
  ASSERT_EQ(VXgetPOSDDatai(m_, 0, &d, &nnz, r, c, v), 0);
  EXPECT_EQ(d, 2);
  EXPECT_EQ(v[2], 2);
  const int upper[] = {0, 1, 0};
  EXPECT_EQ(VXloadPOSDData(m_, 1, dim, pbeg, upper, pc, pv), VXERR_INDEX_OUT_OF_RANGE);
  const int shared[] = {0, 1, 0};
  EXPECT_EQ(VXloadPOSDData(m_, 1, dim, pbeg, pr, pc, shared), VXERR_INDEX_DUPLICATE);
  ASSERT_EQ(VXgetPOSDData(m_, &n, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(n, 1) << "refused blocks leave the loaded ones";
  int pb[2], prow[3];
  ASSERT_EQ(VXgetPOSDData(m_, &n, nullptr, nullptr, pb, prow, nullptr, nullptr), 0);
  EXPECT_EQ(pb[1], 3);
  EXPECT_EQ(prow[2], 1);
  // All-different: {0, 2} with range 1..4 makes both integer within it.
  const int adim[] = {2}, al[] = {1}, au[] = {4}, ab[] = {0}, av[] = {0, 2};
  ASSERT_EQ(VXloadALLDIFFData(m_, 1, adim, al, au, ab, av), 0);
  EXPECT_EQ(m_->var_type[2], 'I');
  EXPECT_EQ(m_->lower[0], 1.0);
  EXPECT_EQ(m_->upper[2], 4.0);
  const int twice[] = {1, 1};
  EXPECT_EQ(VXloadALLDIFFData(m_, 1, adim, al, au, ab, twice), VXERR_INDEX_DUPLICATE);
  EXPECT_EQ(m_->n_alldiff, 1) << "a refused load keeps the loaded sets";
  int ad = 0, alo = 0, aup = 0, avars[2];
  ASSERT_EQ(VXgetALLDIFFDatai(m_, 0, &ad, &alo, &aup, avars), 0);
  EXPECT_EQ(avars[1], 2);
  EXPECT_EQ(VXgetALLDIFFDatai(m_, 1, &ad, &alo, &aup, avars), VXERR_INDEX_OUT_OF_RANGE);
  // Adjacent variables.
  const int adj[] = {1};
  const double adjv[] = {2.5};
  ASSERT_EQ(VXloadAdjVars(m_, 1, adj, adjv), 0);
  EXPECT_EQ(VXloadAdjVars(m_, 4, adj, adjv), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(m_->n_adj, 1);
  ASSERT_EQ(VXloadAdjVars(m_, 0, nullptr, nullptr), 0);
  EXPECT_EQ(m_->n_adj, 0);
  // Indicators need types; deletion keeps the others in order.
  const int ir[] = {0, 1, 4, 5}, iv[] = {1, 1, 1, 1}, ivals[] = {1, 0, 1, 0};
  ASSERT_EQ(VXloadVarType(m_, "CII"), 0);
  EXPECT_EQ(VXloadIndData(m_, 4, ir, iv, ivals), VXERR_BAD_VARIABLE_TYPE);
  ASSERT_EQ(VXloadVarType(m_, "CBI"), 0);
  EXPECT_EQ(VXloadIndData(m_, 1, ir + 0, iv, ivals), 0);
  VXfreeIndData(m_);
  const int on_free_row[] = {3};
  EXPECT_EQ(VXloadIndData(m_, 1, on_free_row, iv, ivals), VXERR_BAD_CONSTRAINT_TYPE);
  ASSERT_EQ(VXloadIndData(m_, 4, ir, iv, ivals), 0);
  const int del[] = {1, 5};
  ASSERT_EQ(VXdeleteIndConstraints(m_, 2, del), 0);
  ASSERT_EQ(m_->n_ind, 2);
  EXPECT_EQ(m_->ind_rows[1], 4);
  EXPECT_EQ(m_->ind_vals[1], 1);
  // Sets can be switched off one by one.
  const char st[] = {2};
  const int sb[] = {0, 2}, sv[] = {1, 2};
  ASSERT_EQ(VXloadSETSData(m_, 1, st, nullptr, sb, sv), 0);
  ASSERT_EQ(VXsetSETSStatei(m_, 0, 0), 0);
  EXPECT_EQ(m_->set_aux[0], 1);
  EXPECT_EQ(VXsetSETSStatei(m_, 0, -1), VXERR_ERROR_IN_INPUT);
  double ranges[6];
  EXPECT_EQ(VXgetRangeData(m_, ranges), VXERR_INFO_NOT_AVAILABLE);
}

TEST_F(StoreTest, RangedRowsBecomeEqualitiesWithSlacks) {
  ASSERT_EQ(LoadSix(), 0);  // types E L G N E L
  char *names[] = {const_cast<char *>("a"), const_cast<char *>("b"), const_cast<char *>("c")};
  ASSERT_EQ(VXloadNameData(m_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, names, nullptr),
            0);
  m_->ranges = static_cast<double *>(std::calloc(7, sizeof(double)));
  m_->ranges[2] = 3;   // G row: slack -1 in [0, 3]
  m_->ranges[4] = -2;  // E row: slack +1 in [0, 2]
  m_->ranges[3] = 5;   // free row: ignored
  int flags[6] = {0, 1, 0, 0, 0, 0};  // L row flagged with a zero range: fixed slack
  ASSERT_EQ(VXincorporateRanges(m_, flags), 0);
  ASSERT_EQ(m_->n_vars, 6);
  EXPECT_EQ(m_->stats->n_rn, 3);
  char type[6];
  ASSERT_EQ(VXgetLPData(m_, nullptr, nullptr, nullptr, nullptr, type, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(std::string(type, 6), "EEENEL");
  char vt = 0;
  double l = -1, u = -1, coef[2];
  int cnt = 0, rows[2];
  // slack 0 belongs to row 1 (flagged L), slack 1 to row 2 (G), slack 2 to row 4 (E, r < 0)
  ASSERT_EQ(VXgetLPVariableDataj(m_, 3, &vt, nullptr, &l, &u, &cnt, rows, coef), 0);
  EXPECT_EQ(rows[0], 1);
  EXPECT_EQ(u, 0.0);
  ASSERT_EQ(VXgetLPVariableDataj(m_, 4, &vt, nullptr, &l, &u, &cnt, rows, coef), 0);
  EXPECT_EQ(rows[0], 2);
  EXPECT_EQ(coef[0], -1.0);
  EXPECT_EQ(u, 3.0);
  ASSERT_EQ(VXgetLPVariableDataj(m_, 5, &vt, nullptr, &l, &u, &cnt, rows, coef), 0);
  EXPECT_EQ(coef[0], 1.0);
  EXPECT_EQ(u, 2.0);
  char name[32];
  ASSERT_EQ(VXgetVariableNamej(m_, 4, name), 0);
  EXPECT_STREQ(name, "slk00001");
  int idx = -1;
  ASSERT_EQ(VXgetVariableIndex(m_, "slk00002", &idx), 0);
  EXPECT_EQ(idx, 5);
  double r[6];
  ASSERT_EQ(VXgetRangeData(m_, r), 0);
  EXPECT_EQ(r[2], 3.0);
}

TEST_F(StoreTest, TypeLettersAreRewrittenOnlyInTheModelsCopy) {
  ASSERT_EQ(LoadSix(), 0);
  m_->lower[0] = m_->upper[0] = 1.0;  // a binary fixed at 1 is stored as continuous
  m_->lower[1] = -3, m_->upper[1] = 0.5;
  const char types[] = {'B', 'B', 'C'};
  char caller[3];
  std::memcpy(caller, types, 3);
  ASSERT_EQ(VXloadVarType(m_, caller), 0);
  EXPECT_EQ(std::memcmp(caller, types, 3), 0);
  EXPECT_EQ(m_->var_type[0], 'C');
  EXPECT_EQ(m_->var_type[1], 'B');
  EXPECT_EQ(m_->lower[1], 0.0);
  EXPECT_EQ(m_->upper[1], 0.5);
}

TEST(NumberFormat, FixedOrExponentByMagnitude) {
  VXmodel m{};
  EXPECT_STREQ(VXS_FormatDou(&m, 0, 12, 5, 123.456), "   123.45600");
  EXPECT_STREQ(VXS_FormatDou(&m, 0, 12, 5, 1.5e9), "  1.5000e+09");
  EXPECT_STREQ(VXS_FormatDou(&m, 0, 12, 5, 0.0001234), "     0.00012");
  EXPECT_STREQ(VXS_FormatDou(&m, 0, 12, 5, 1.2e-7), "  1.2000e-07");
  // The width is capped so that a slot never overflows.
  EXPECT_EQ(std::strlen(VXS_FormatDou(&m, 1, 80, 5, -1.25e200)), 31u);
  EXPECT_EQ(std::strlen(VXS_FormatDou(&m, 1, 80, 40, 0.0)), 31u);
  EXPECT_STREQ(VXS_FormatDou(nullptr, 0, 12, 5, 1.0), "");
  EXPECT_STREQ(VXS_BadScaleMessage(&m, 3, 1e10, 1e-9), "(badly scaled)");
  EXPECT_STREQ(VXS_BadScaleMessage(&m, 3, 1e9, 1e-9), "");
}

TEST(CoefStats, RangesOfVectors) {
  const double b[] = {0, -4, 2}, l[] = {0, 0}, u[] = {1e30, 1e30};
  double bmax, bmin, lmax, lmin, umax, umin;
  coemaxv(2, 3, b, l, u, &bmax, 1e30, &bmin, &lmax, &lmin, &umax, &umin);
  EXPECT_EQ(bmax, 4.0);
  EXPECT_EQ(bmin, 2.0);
  EXPECT_EQ(lmax, 1e-100);
  EXPECT_EQ(umin, 1e30);
  const int beg[] = {0, 2, 3};
  const double val[] = {0, -3, 0.5}, c[] = {0, 0};
  double amax, amin, cmax, cmin;
  coemax2(2, 0, beg, val, c, &amax, &amin, &cmax, &cmin);
  EXPECT_EQ(amax, 3.0);
  EXPECT_EQ(amin, 0.5);
  EXPECT_EQ(cmax, 1e-100);
}

}  // namespace
