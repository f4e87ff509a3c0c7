// Translation of the engine's SET parameters into solver-library parameters:
// the settings are listed in their fixed order, then made one by one on the
// engine's environment and model; the first failure of the batch is
// reported and the rest still made.
#include "engine/solver/engine_params.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/generator/generator_services.h"
#include "engine/solver/solver_env.h"
#include "engine/solver/solver_log.h"
#include "engine/solver/varno_calls.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"
#include "varno.h"

namespace {
// Derivative kinds of the nonlinear solver.
constexpr int32_t kDerivFree = 0;
constexpr int32_t kDerivForwardDifference = 1;
constexpr int32_t kDerivCenterDifference = 3;
// Benchmark scenario "none" of the stochastic solver.
constexpr int32_t kScenNone = -5;
// Sequential linear programming as nonlinear method.
constexpr int32_t kNlpMethodSlp = 8;
// Library type of the CONOPT 4 outside solver.
constexpr int32_t kXSolverConopt4 = 10;

using S = engine_param_setting;

struct Builder {
  std::vector<S> list;
  void i(S::Kind k, int32_t id, int32_t v) { list.push_back({k, id, false, v, 0.0, nullptr}); }
  void d(S::Kind k, int32_t id, double v) { list.push_back({k, id, true, 0, v, nullptr}); }
  void step(S::Kind k, int32_t id = 0, const char *file = nullptr) {
    list.push_back({k, id, false, 0, 0.0, file});
  }
};

// Debugging solver choices: free, primal, dual, barrier.
int32_t debug_method(int32_t v) {
  switch (v) {
    case 1:
      return VX_METHOD_PSIMPLEX;
    case 2:
      return VX_METHOD_DSIMPLEX;
    case 3:
      return VX_METHOD_BARRIER;
    default:
      return VX_METHOD_FREE;
  }
}

int32_t thread_count(tka_type *l) {
  int32_t t = getuserthreadlimit_(l);
  if (l->nint == 0 && l->nlcol == 0 && l->iplcores >= 2) t = 1;
  if (l->ipmtmode == 0) t = 1;
  if (l->ipmtmode == 2 && l->nmodelclass == 1) t = 1;
  return t;
}
}  // namespace

int32_t mipprelevel_(int32_t prblvl) {
  if (prblvl == 0) return 1022;
  if (prblvl == 1) return 0;
  int32_t k = std::min(prblvl, 26);  // 2^(k+4) stays within 32 bits
  return (int32_t(1) << (k + 4)) - 2;
}

int32_t cutlevelmask_(const tka_type *l) {
  auto bit = [](int32_t flag, int32_t value) { return flag != 0 ? value : 0; };
  return 16384 + bit(l->ipgubcts, 2) + bit(l->ipflwcts, 4) + bit(l->iplftcts, 8) +
         bit(l->ipplocts, 16) + bit(l->ipdiscts, 32) + bit(l->ipknpcts, 64) +
         bit(l->iplatcts, 128) + bit(l->ipgomcts, 256) + bit(l->ipcofcts, 512) +
         bit(l->ipgcdcts, 1024) + bit(l->ipobjcts, 2048) + bit(l->ipbascts, 4096);
}

int32_t localsearches_(const tka_type *l) {
  if (l->nlcol <= 0) return 1;
  if (l->ipmultis == 0 && l->ipnslpsv == 0) return l->m + l->n <= 12 ? 5 : 1;
  return l->ipmultis;
}

std::vector<engine_param_setting> engineparamsettings_(tka_type *l) {
  Builder b;
  const S::Kind both = S::kBoth, model = S::kModel, env = S::kEnv, stoc = S::kStoc;
  const bool stochastic = l->nstages >= 0;
  b.i(both, VX_IPARAM_SOLVER_IUSOL, 1);
  b.i(both, VX_IPARAM_INSTRUCT_SUBOUT, 0);
  b.i(both, VX_IPARAM_MIP_PARA_FP, getuserthreadlimit_(l) != 1 && l->ipmtmode != 2 ? 1 : 0);
  b.i(both, VX_IPARAM_NLP_IPM2GRG, 1);
  b.i(model, VX_IPARAM_PROB_TO_SOLVE, 0);
  b.i(both, VX_IPARAM_IIS_USE_GOP, l->ipglobal);
  b.i(both, VX_IPARAM_MIP_KBEST_USE_GOP, l->ipglobal);
  b.d(both, VX_DPARAM_SOLVER_FEASTOL, l->dpflftol);
  b.d(both, VX_DPARAM_NLP_FEASTOL, l->dpfnftol);
  b.d(both, VX_DPARAM_MIP_RELINTTOL, l->dprelint);
  b.d(both, VX_DPARAM_NLP_REDGTOL, l->dpnoptol);
  const int32_t dercmp = l->ipdercmp;
  b.i(both, VX_IPARAM_NLP_AUTODERIV, dercmp <= 1 ? 2 : (dercmp == 2 ? 1 : 0));
  b.i(both, VX_IPARAM_NLP_DERIV_DIFFTYPE,
      dercmp == 3 ? kDerivCenterDifference : (dercmp == 4 ? kDerivForwardDifference : kDerivFree));
  b.step(S::kRunLimits);
  b.i(both, VX_IPARAM_MIP_CUTDEPTH, l->ipcutapp == 0 || l->ipcutapp == 1 ? 0 : 5);
  b.i(both, VX_IPARAM_MIP_CUTFREQ, l->ipcutapp == 0 ? 0 : (l->ipcutapp == 1 ? 1 : 10));
  b.d(both, VX_DPARAM_MIP_INTTOL, l->dpabsint);
  b.i(both, VX_IPARAM_MIP_HEULEVEL, l->ipheuris);
  const bool hurdle = l->iphurdle != 0;
  b.i(model, VX_IPARAM_MIP_USECUTOFFOBJ, hurdle ? 1 : 0);
  if (hurdle) b.d(model, VX_DPARAM_MIP_CUTOFFOBJ, l->dphurdle);
  b.d(both, VX_DPARAM_MIP_ABSOPTTOL, l->dpiptola);
  b.d(both, VX_DPARAM_MIP_PEROPTTOL, std::max(l->dpiptolr, 1e-10));
  b.i(env, VX_IPARAM_MIP_AOPTTIMLIM, l->iptim2rl);
  if (l->nsolverclass == 3 && l->ipxsolvr != 0) b.d(both, VX_DPARAM_MIP_RELOPTTOL, l->dpiptolr);
  b.i(model, VX_IPARAM_MIP_AOPTTIMLIM, l->iptim2rl);
  if (l->iptim2rl <= 0) b.d(model, VX_DPARAM_MIP_RELOPTTOL, l->dpiptolr);
  b.i(both, VX_IPARAM_MIP_NODESELRULE, l->ipnodesl >= 1 && l->ipnodesl <= 6 ? l->ipnodesl : 4);
  b.i(both, VX_IPARAM_NLP_USE_STEEPEDGE, l->ipnsteep);
  b.i(both, VX_IPARAM_NLP_USE_CRASH, l->ipncrash);
  b.i(both, VX_IPARAM_NLP_USE_SLP, l->ipnslpdr);
  b.i(both, VX_IPARAM_NLP_USE_SELCONEVAL, l->ipselcon);
  b.i(both, VX_IPARAM_MIP_PRELEVEL, mipprelevel_(l->iprobelv));
  b.i(both, VX_IPARAM_LP_PRELEVEL, l->ipreduce != 0 ? 126 : 0);
  b.i(both, VX_IPARAM_LP_SCALE, l->ipscalem);
  b.i(both, VX_IPARAM_SPLEX_PPRICING, l->ipprimpr == 1 ? 1 : (l->ipprimpr == 2 ? 0 : -1));
  b.i(both, VX_IPARAM_SPLEX_DPRICING, l->ipdualpr >= 1 && l->ipdualpr <= 4 ? l->ipdualpr - 1 : -1);
  b.i(both, VX_IPARAM_MIP_BRANCHDIR, l->ipbrandr);
  b.i(both, VX_IPARAM_MIP_BRANCH_PRIO, l->ipbranpr != 0 ? 4 : 0);
  b.i(both, VX_IPARAM_MIP_STRONGBRANCHLEVEL, l->ipstrong);
  b.i(both, VX_IPARAM_MIP_REOPT, l->ipreoptb);
  b.i(both, VX_IPARAM_MIP_TOPOPT, l->ipreoptx);
  b.i(both, VX_IPARAM_MIP_MAXCUTPASS_TOP, l->ipmaxctp);
  b.d(both, VX_DPARAM_MIP_ADDCUTPER, l->dprctlim);
  const int32_t mask = cutlevelmask_(l);
  b.i(both, VX_IPARAM_MIP_CUTLEVEL_TOP, mask);
  b.i(both, VX_IPARAM_MIP_CUTLEVEL_TREE, l->ipbascts != 0 ? mask - 4096 : mask);
  l->imulti = localsearches_(l);
  b.i(both, VX_IPARAM_NLP_MAXLOCALSEARCH, l->imulti);
  b.i(model, VX_IPARAM_NLP_QUADCHK, l->ipuseqpr);
  int32_t linearz = l->iplnrise == 2 ? 5 : (l->iplnrise == 3 ? 7 : 0);
  if (l->ipglobal == 1 || l->nstages > 0) linearz = 0;
  b.i(model, VX_IPARAM_NLP_LINEARZ, linearz);
  b.d(model, VX_DPARAM_MIP_LBIGM, l->dplnbigm);
  b.d(model, VX_DPARAM_MIP_DELTA, l->dplndlta);
  b.i(model, VX_IPARAM_MIP_MAXCUTPASS_TREE, l->ipmaxctr);
  b.i(model, VX_IPARAM_MIP_HEUMINTIMLIM, l->iphumntm);
  b.i(model, VX_IPARAM_DECOMPOSITION_TYPE,
      l->ipdecomp == 1 ? VX_LINK_BLOCKS_NONE : VX_LINK_BLOCKS_SELF);
  b.d(both, VX_DPARAM_GOP_OPTTOL, l->dpglbopt);
  b.d(both, VX_DPARAM_GOP_DELTATOL, l->dpglbdlt);
  b.d(both, VX_DPARAM_GOP_BNDLIM, l->dpglbvbd);
  b.i(both, VX_IPARAM_GOP_BNDLIM_MODE, l->ipglbubd);
  b.i(both, VX_IPARAM_GOP_BRANCHMD, l->ipglbbrn);
  b.i(both, VX_IPARAM_GOP_BBSRCHMD, l->ipglbbxs);
  static constexpr int32_t kReform[] = {0, 2, 6, 18};
  b.i(both, VX_IPARAM_GOP_ALGREFORMMD,
      l->ipglbref >= 0 && l->ipglbref <= 3 ? kReform[l->ipglbref] : 0);
  b.i(both, VX_IPARAM_NLP_CONOPT_VER, l->ipnlpver);
  if (l->ipnlpver == 4) b.step(S::kXSolver, kXSolverConopt4, gcpathtoconopt4);
  b.i(both, VX_IPARAM_IIS_TOPOPT, debug_method(l->ipdbgcld));
  b.i(both, VX_IPARAM_IIS_REOPT, debug_method(l->ipdbgwrm));
  b.i(both, VX_IPARAM_NLP_USE_VARNO_CRASH, l->iplcrash);
  b.i(both, VX_IPARAM_SOLVER_IPMSOL, 1 - l->ipbcross);
  b.i(both, VX_IPARAM_SOLVER_IUSOL, l->ipbcross);
  b.d(both, VX_DPARAM_SOLVER_OPTTOL, l->dploptol);
  b.i(both, VX_IPARAM_NLP_AUTOHESS, l->ipsecord);
  b.d(both, VX_DPARAM_MIP_BIGM_FOR_INTTOL, l->dpbigmvl);
  b.i(both, VX_IPARAM_SOLPOOL_LIM, l->nmodelclass == 1 && !stochastic ? l->ipaltops : 1);
  b.i(both, VX_IPARAM_SPLEX_REFACFRQ, l->iprefraq == 0 ? 200 : l->iprefraq);
  if (l->lgtrac > 0) b.i(model, VX_IPARAM_STOC_DEBUG_MASK, 7);
  if (stochastic) {
    b.i(stoc, VX_IPARAM_STOC_NSAMPLE_STAGE, l->ipspsmsz);
    b.i(stoc, VX_IPARAM_STOC_SAMP_CONT_ONLY, tka_true(l->lspsampsize) ? 0 : l->ipspscon);
    b.i(stoc, VX_IPARAM_STOC_RG_SEED, l->ipspseed);
    b.i(stoc, VX_IPARAM_STOC_METHOD, l->ipspmthd - 1);
    b.i(stoc, VX_IPARAM_STOC_MAP_MPI2LP, l->ipspmthd == 2 || l->ipspmthd == 4 ? 1 : 0);
    b.i(stoc, VX_IPARAM_STOC_CALC_EVPI, l->nstages == 0 ? 0 : l->ipspexpv);
    if (l->nstages == 0) b.i(stoc, VX_IPARAM_STOC_BENCHMARK_SCEN, kScenNone);
    b.i(stoc, VX_IPARAM_STOC_MAX_NUMSCENS, l->ipspmaxs);
  }
  b.d(stoc, VX_DPARAM_STOC_BIGM, l->dpspbigm);
  b.i(both, VX_IPARAM_NLP_SOLVER, l->ipnslpsv != 0 ? kNlpMethodSlp : VX_NMETHOD_MSW_GRG);
  b.i(both, VX_IPARAM_NUM_THREADS, thread_count(l));
  b.i(both, VX_IPARAM_MULTITHREAD_MODE, l->ipmtmode);
  b.i(both, VX_IPARAM_BNP_FIND_BLK,
      l->ipbnpblk == -1 ? 4 : (l->ipbnpblk == 1 ? 5 : l->ipbnpheu));
  b.i(model, VX_IPARAM_MIP_HEU_MODE, l->ipheucut);
  const bool hrdlms = l->iphrdlms != 0;
  b.i(model, VX_IPARAM_NLP_USECUTOFFOBJ, hrdlms ? 1 : 0);
  if (hrdlms) b.d(model, VX_DPARAM_NLP_CUTOFFOBJ, l->dphrdlms);
  b.step(S::kPrintLevel);
  b.i(model, VX_IPARAM_SPLEX_USE_EXTERNAL, l->ipxsolvr);
  if (l->ipxsolvr > 0) b.step(S::kXSolver, l->ipxsolvr, l->kxsolvermod);
  b.i(both, VX_IPARAM_MIP_GENERAL_MODE, l->ipreprod > 0 ? 2 : 0);
  b.i(both, VX_IPARAM_NLP_MSW_PREPMODE, l->ipreprod > 0 ? 400 : -1);
  return std::move(b.list);
}

void passparamstoapi_(tka_type *l) {
  int32_t *h = reinterpret_cast<int32_t *>(l->nheapaddr);
  logical32 failed = TKA_FALSE;
  auto name_routine = [&] {
    std::memset(l->kfnerr, ' ', TKA_TEXT800);
    std::memcpy(l->kfnerr, "VXsetParameter", 14);
    l->kfnerr[TKA_TEXT800] = '\0';
  };
  name_routine();
  for (const auto &s : engineparamsettings_(l)) {
    int32_t id = s.id, iv = s.ival, rc = 0;
    double dv = s.dval;
    switch (s.kind) {
      case S::kBoth:
      case S::kEnv:
        rc = s.real ? _FVXSETENVDOUPARAMETER(&l->lapienv, &id, &dv)
                    : _FVXSETENVINTPARAMETER(&l->lapienv, &id, &iv);
        if (s.kind == S::kBoth) {
          paramerror_(h, l, &rc, &failed);
          rc = s.real ? _FVXSETMODELDOUPARAMETER(&l->lapimod, &id, &dv)
                      : _FVXSETMODELINTPARAMETER(&l->lapimod, &id, &iv);
        }
        break;
      case S::kModel:
        rc = s.real ? _FVXSETMODELDOUPARAMETER(&l->lapimod, &id, &dv)
                    : _FVXSETMODELINTPARAMETER(&l->lapimod, &id, &iv);
        break;
      case S::kStoc:
        rc = s.real ? _FVXSETMODELSTOCDOUPARAMETER(&l->lapimod, &id, &dv)
                    : _FVXSETMODELSTOCINTPARAMETER(&l->lapimod, &id, &iv);
        break;
      case S::kRunLimits: {
        logical32 debug = TKA_FALSE;
        passrunlimitstoapi_(l, &debug);
        name_routine();
        continue;
      }
      case S::kXSolver: {
        // The file name as a terminated text (engine fields are blank-padded).
        std::string file(s.file, strnlen(s.file, TKA_TEXT800));
        file.erase(file.find_last_not_of(' ') + 1);
        rc = _FVXSETXSOLVERLIBRARY(&l->lapienv, &id, file.c_str());
        break;
      }
      case S::kPrintLevel:
        setsolverlogprintlevel_(l);
        name_routine();
        continue;
    }
    paramerror_(h, l, &rc, &failed);
  }
}
