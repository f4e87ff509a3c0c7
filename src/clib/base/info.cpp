// Information items of a model by identifier, the model-type functions and
// the variable-type counters built on the model's data.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "clib/base/getters.h"
#include "clib/base/kkt_pool.h"
#include "clib/base/load_data.h"
#include "clib/base/model_params.h"
#include "clib/base/sol_records.h"
#include "clib/base/stats.h"
#include "clib/simplex/splex_pam.h"
#include "varno.h"

namespace {

struct info_item {
  int id;
  int type;
};

const info_item kItems[] = {
#define VXI_INFO_TABLE_ENTRY(name, id, type) {id, type},
    VX_INFO_ITEMS(VXI_INFO_TABLE_ENTRY)
#undef VXI_INFO_TABLE_ENTRY
};

int type_of(int id) {
  for (const auto &it : kItems)
    if (it.id == id) return it.type;
  if (id >= VX_PROFILER_CONTEXT_BASE && id < VX_PROFILER_CONTEXT_BASE + 500) return VXI_INFO_DOU;
  return -1;
}

int put_int(void *out, int v) {
  *static_cast<int *>(out) = v;
  return 0;
}

int put_dou(void *out, double v) {
  *static_cast<double *>(out) = v;
  return 0;
}

int put_str(void *out, const char *text) {
  std::snprintf(static_cast<char *>(out), 256, "%s", text != nullptr ? text : "");
  return 0;
}

int sat_int(double v) {
  if (v < 0 || v > 2147483647.0) return 2147483647;
  return static_cast<int>(v);
}

void thread_load_text(const double *share, int threads, char *out) {
  if (share == nullptr || threads < 2) {
    std::snprintf(out, 256, "|%.0f%%|", 100.0);
    return;
  }
  double sum = 0;
  for (int t = 0; t < threads; t++) sum += share[t];
  std::strcpy(out, "|");
  for (int t = 0; t < threads; t++) {
    char part[32];
    std::snprintf(part, sizeof part, "%.0f%%|", sum > 0 ? 100.0 * share[t] / sum : 0.0);
    if (std::strlen(out) + std::strlen(part) > 255) break;
    std::strcat(out, part);
  }
}

bool mip_status_has_solution(int st) {
  return st == VX_STATUS_OPTIMAL || st == VX_STATUS_BASIC_OPTIMAL || st == VX_STATUS_FEASIBLE ||
         st == VX_STATUS_LOCAL_OPTIMAL;
}

int stats_item(pVXmodel m, int id, void *out) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  if (m->stats == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  if (!m->stats->complete && m->xsolver_task == nullptr) {
    rc = VXI_LoadAllStats(m);
    if (rc != 0) return rc;
  }
  const model_stats_t &s = *m->stats;
  switch (id) {
    case VX_IINFO_NUM_SEMICONT: return put_int(out, s.n_sc_vars);
    case VX_IINFO_NUM_SETS: return put_int(out, s.n_sets);
    case VX_IINFO_NUM_SETS_NNZ:
      return put_int(out, s.n_sos1_vars + s.n_sos2_vars + s.n_sos3_vars + s.n_card_vars);
    case VX_IINFO_NUM_CONT_CONS: return put_int(out, s.n_cont_cons);
    case VX_IINFO_NUM_INT_CONS: return put_int(out, s.n_int_cons);
    case VX_IINFO_NUM_BIN_CONS: return put_int(out, s.n_bin_cons);
    case VX_IINFO_NUM_BIN: return put_int(out, s.n_bin);
    case VX_IINFO_NUM_INT: return put_int(out, s.n_int);
    case VX_IINFO_NUM_CONT: return put_int(out, s.n_cont);
    case VX_IINFO_NUM_VARS_CARD: return put_int(out, s.n_card_vars);
    case VX_IINFO_NUM_VARS_SOS1: return put_int(out, s.n_sos1_vars);
    case VX_IINFO_NUM_VARS_SOS2: return put_int(out, s.n_sos2_vars);
    case VX_IINFO_NUM_VARS_SOS3: return put_int(out, s.n_sos3_vars);
    case VX_IINFO_NUM_VARS_SCONT: return put_int(out, s.n_sc_vars);
    case VX_IINFO_NUM_CONS_L: return put_int(out, s.n_le);
    case VX_IINFO_NUM_CONS_E: return put_int(out, s.n_eq);
    case VX_IINFO_NUM_CONS_G: return put_int(out, s.n_ge);
    case VX_IINFO_NUM_CONS_R: return put_int(out, s.n_rn);
    case VX_IINFO_NUM_CONS_N: return put_int(out, s.n_ne);
    case VX_IINFO_NUM_VARS_LB: return put_int(out, s.n_lb);
    case VX_IINFO_NUM_VARS_UB: return put_int(out, s.n_ub);
    case VX_IINFO_NUM_VARS_LUB: return put_int(out, s.n_bx);
    case VX_IINFO_NUM_VARS_FR: return put_int(out, s.n_fr);
    case VX_IINFO_NUM_VARS_FX: return put_int(out, s.n_fx);
    case VX_IINFO_MAX_R_NONZ: return put_int(out, s.max_row_nnz);
    case VX_IINFO_MAX_C_NONZ: return put_int(out, s.max_col_nnz);
    case VX_DINFO_AVG_R_NONZ: return put_dou(out, s.geo_row_nnz);
    case VX_DINFO_AVG_C_NONZ: return put_dou(out, s.geo_col_nnz);
    default: return VXERR_INFO_NOT_AVAILABLE;
  }
}

int dims_item(pVXmodel m, int id, void *out) {
  int v[11];
  int rc = VXgetDimensions(m, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                           &v[9], &v[10]);
  if (rc != 0) return rc;
  switch (id) {
    case VX_IINFO_NUM_CONS: return put_int(out, v[1]);
    case VX_IINFO_NUM_VARS: return put_int(out, v[0]);
    case VX_IINFO_NUM_NONZ: return put_int(out, v[3]);
    case VX_IINFO_NUM_QC_NONZ: return put_int(out, v[4]);
    case VX_IINFO_NUM_NLP_NONZ: return put_int(out, v[6]);
    case VX_IINFO_NUM_NLPOBJ_NONZ: return put_int(out, v[7]);
    case VX_IINFO_LEN_VARNAMES: return put_int(out, v[8]);
    case VX_IINFO_LEN_CONNAMES: return put_int(out, v[9]);
    case VX_IINFO_NUM_CONES: return put_int(out, v[2]);
    case VX_IINFO_NUM_CONE_NONZ: return put_int(out, v[5]);
    case VX_IINFO_LEN_CONENAMES: return put_int(out, v[10]);
    default: return VXERR_INFO_NOT_AVAILABLE;
  }
}

int sol_item(pVXmodel m, int id, void *out) {
  const sol_t *s = m->sol;
  if (id == VX_IINFO_MODEL_STATUS) return put_int(out, s != nullptr ? s->model_status : m->status);
  if (s == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  switch (id) {
    case VX_IINFO_METHOD: return put_int(out, s->method - 1);
    case VX_DINFO_POBJ:
      if (s->primal_status == VX_STATUS_UNLOADED) return VXERR_INFO_NOT_AVAILABLE;
      return put_dou(out, s->pobj);
    case VX_DINFO_DOBJ:
      if (s->primal_status == VX_STATUS_UNLOADED) return VXERR_INFO_NOT_AVAILABLE;
      return put_dou(out, s->dobj);
    case VX_DINFO_PINFEAS: return put_dou(out, s->pinfeas);
    case VX_DINFO_DINFEAS: return put_dou(out, s->dinfeas);
    case VX_IINFO_PRIMAL_STATUS: return put_int(out, s->primal_status);
    case VX_IINFO_DUAL_STATUS: return put_int(out, s->dual_status);
    case VX_IINFO_BASIC_STATUS: return put_int(out, s->basic_status);
    case VX_IINFO_BAR_ITER: return put_int(out, sat_int(s->bar_iter));
    case VX_IINFO_SIM_ITER: return put_int(out, sat_int(s->sim_iter));
    case VX_IINFO_NLP_ITER: return put_int(out, sat_int(s->nlp_iter));
    case VX_IINFO_ELAPSED_TIME: return put_int(out, s->elapsed.sec);
    case VX_DINFO_MSW_POBJ: return put_dou(out, s->msw_pobj);
    case VX_IINFO_MSW_PASS: return put_int(out, s->msw_pass);
    case VX_IINFO_MSW_NSOL: return put_int(out, s->msw_nsol);
    case VX_DINFO_BAR_ITER: return put_dou(out, s->bar_iter);
    case VX_DINFO_SIM_ITER: return put_dou(out, s->sim_iter);
    case VX_DINFO_NLP_ITER: return put_dou(out, s->nlp_iter);
    case VX_IINFO_BAR_THREADS: return put_int(out, s->bar_threads);
    case VX_IINFO_NLP_THREADS: return put_int(out, s->nlp_threads);
    case VX_IINFO_SIM_THREADS: return put_int(out, s->sim_threads);
    case VX_SINFO_NLP_THREAD_LOAD:
      thread_load_text(s->thread_share, s->nlp_threads, static_cast<char *>(out));
      return 0;
    case VX_SINFO_BAR_THREAD_LOAD:
      thread_load_text(s->thread_share, s->bar_threads, static_cast<char *>(out));
      return 0;
    case VX_SINFO_SIM_THREAD_LOAD:
      thread_load_text(s->thread_share, s->sim_threads, static_cast<char *>(out));
      return 0;
    case VX_IINFO_MSW_BEST_RUN_IDX: return put_int(out, s->msw_best_run);
    case VX_DINFO_ACOND_EST: return put_dou(out, s->acond_est);
    case VX_DINFO_BCOND_EST: return put_dou(out, s->bcond_est);
    case VX_DINFO_ALL_ITER: return put_dou(out, s->bar_iter + s->sim_iter + s->nlp_iter);
    case VX_DINFO_TIME_TO_BEST:
      if (std::fabs(s->time_to_best) >= 1e30) return VXERR_INFO_NOT_AVAILABLE;
      return put_dou(out, s->time_to_best);
    case VX_IINFO_CONCURRENT_OPTIMIZER:
      if (s->concurrent_code == 0) return VXERR_INFO_NOT_AVAILABLE;
      return put_int(out, s->concurrent_code > 0 ? s->concurrent_code : 0);
    default: break;
  }
  // Interior-point results.
  bool quad = m->n_qc_nnz > 0;
  int ipmsol = vxi_model_int_param(m, VX_IPARAM_SOLVER_IPMSOL, 0);
  bool avail = quad || ipmsol != 0 || s->ipm_status != VX_STATUS_UNLOADED;
  bool own = !quad && ipmsol == 0;
  if (!avail) {
    if (id == VX_DINFO_IPM_POBJ) put_dou(out, m->obj_sense * 1e30);
    return VXERR_INFO_NOT_AVAILABLE;
  }
  switch (id) {
    case VX_IINFO_IPM_STATUS: return put_int(out, own ? s->ipm_status : s->primal_status);
    case VX_DINFO_IPM_POBJ: return put_dou(out, own ? s->ipm_pobj : s->pobj);
    case VX_DINFO_IPM_DOBJ: return put_dou(out, own ? s->ipm_dobj : s->dobj);
    case VX_DINFO_IPM_PINFEAS: return put_dou(out, own ? s->ipm_pinfeas : s->pinfeas);
    case VX_DINFO_IPM_DINFEAS: return put_dou(out, own ? s->ipm_dinfeas : s->dinfeas);
    default: return VXERR_INFO_NOT_AVAILABLE;
  }
}

int mip_item(pVXmodel m, int id, void *out) {
  const mipsol_t *s = m->mipsol;
  if (s == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  int status = 0;
  VXgetMIPSolutionStatus(m, &status);
  double obj = s->ext_result ? s->ext_obj : s->mip_obj;
  switch (id) {
    case VX_IINFO_MIP_STATUS: return put_int(out, status);
    case VX_DINFO_MIP_OBJ:
      if (s->ext_result) {
        int e = s->ext_status;
        if (e != 1 && e != 2 && e != 5 && e != 8) return VXERR_INFO_NOT_AVAILABLE;
      } else if (!mip_status_has_solution(status)) {
        return VXERR_INFO_NOT_AVAILABLE;
      }
      return put_dou(out, obj);
    case VX_DINFO_MIP_BESTBOUND: return put_dou(out, s->mip_bestbound);
    case VX_IINFO_MIP_SIM_ITER: return put_int(out, sat_int(s->sim_iter));
    case VX_IINFO_MIP_BAR_ITER: return put_int(out, sat_int(s->bar_iter));
    case VX_IINFO_MIP_NLP_ITER: return put_int(out, sat_int(s->nlp_iter));
    case VX_IINFO_MIP_BRANCHCOUNT: return put_int(out, s->branch_count);
    case VX_IINFO_MIP_NEWIPSOL: return put_int(out, s->new_ipsol);
    case VX_IINFO_MIP_LPCOUNT: return put_int(out, s->lp_count);
    case VX_IINFO_MIP_ACTIVENODES: return put_int(out, s->active_nodes);
    case VX_IINFO_MIP_LTYPE: return put_int(out, s->ltype);
    case VX_IINFO_MIP_AOPTTIMETOSTOP:
      return put_int(out, s->aopt_time_to_stop < 0 ? -1 : static_cast<int>(s->aopt_time_to_stop));
    case VX_IINFO_MIP_SOLSTATUS_LAST_BRANCH:
      if (s->last_branch_status == -1) return VXERR_INFO_NOT_AVAILABLE;
      return put_int(out, s->last_branch_status);
    case VX_DINFO_MIP_SIM_ITER: return put_dou(out, s->sim_iter);
    case VX_DINFO_MIP_BAR_ITER: return put_dou(out, s->bar_iter);
    case VX_DINFO_MIP_NLP_ITER: return put_dou(out, s->nlp_iter);
    case VX_DINFO_MIP_ALL_ITER: return put_dou(out, s->sim_iter + s->bar_iter + s->nlp_iter);
    case VX_IINFO_MIP_THREADS: return put_int(out, s->mip_threads);
    case VX_SINFO_MIP_THREAD_LOAD:
      thread_load_text(s->thread_share, s->mip_threads, static_cast<char *>(out));
      return 0;
    case VX_DINFO_MIP_REL_MIP_GAP:
    case VX_DINFO_MIP_REL_GAP: {
      if (!mip_status_has_solution(status) || std::fabs(s->mip_bestbound) >= 1e30)
        return put_dou(out, 1e30);
      double d = std::max(1.0, std::max(std::fabs(obj), std::fabs(s->mip_bestbound)));
      return put_dou(out, std::fabs(obj - s->mip_bestbound) / d);
    }
    case VX_DINFO_MIP_ABS_GAP:
      if (!mip_status_has_solution(status)) return VXERR_INFO_NOT_AVAILABLE;
      return put_dou(out, std::fabs(obj - s->mip_bestbound));
    default:
      break;
  }
  // Cut counts are read from the record the integer search links to, when
  // there is one.
  if ((id >= VX_IINFO_MIP_NUM_TOTAL_CUTS && id <= VX_IINFO_MIP_CONTRA_CUTS) ||
      (id >= VX_IINFO_MIP_SOFT_KNAP_CUTS && id <= VX_IINFO_MIP_PERSPECTIVE_CUTS)) {
    mipsol_t *own = m->mipsol;
    if (own->cut_source != nullptr) m->mipsol = own->cut_source;
    int count = 0;
    int rc = VXgetCutCount(m, id == VX_IINFO_MIP_NUM_TOTAL_CUTS ? -1 : id, &count);
    m->mipsol = own;
    return rc != 0 ? rc : put_int(out, count);
  }
  if (id >= VX_IINFO_MIP_GUB_CONS && id <= VX_IINFO_MIP_CONT_CONS) {
    const mipsol_t *src = s->cut_source != nullptr ? s->cut_source : s;
    return put_int(out, src->cons_class[id - VX_IINFO_MIP_GUB_CONS]);
  }
  if (id == VX_DINFO_MIP_TOT_TIME || id == VX_DINFO_MIP_OPT_TIME || id == VX_DINFO_MIP_HEU_TIME)
    return put_dou(out, 0.0);
  return VXERR_INFO_NOT_AVAILABLE;
}

int gop_item(pVXmodel m, int id, void *out) {
  const gopsol_t *s = m->gopsol;
  if (s == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  bool has = mip_status_has_solution(s->GOPstatus);
  switch (id) {
    case VX_DINFO_GOP_OBJ:
      if (!has) return VXERR_INFO_NOT_AVAILABLE;
      return put_dou(out, s->gop_obj);
    case VX_DINFO_GOP_BESTBOUND: return put_dou(out, s->gop_bestbound);
    case VX_IINFO_GOP_STATUS: return put_int(out, s->GOPstatus);
    case VX_IINFO_GOP_SIM_ITER: return put_int(out, sat_int(s->sim_iter));
    case VX_IINFO_GOP_BAR_ITER: return put_int(out, sat_int(s->bar_iter));
    case VX_IINFO_GOP_NLP_ITER: return put_int(out, sat_int(s->nlp_iter));
    case VX_IINFO_GOP_LPCOUNT: return put_int(out, sat_int(s->lp_count));
    case VX_IINFO_GOP_NLPCOUNT: return put_int(out, sat_int(s->nlp_count));
    case VX_IINFO_GOP_MIPCOUNT: return put_int(out, sat_int(s->mip_count));
    case VX_IINFO_GOP_BBITER: return put_int(out, sat_int(s->bb_iter));
    case VX_DINFO_GOP_SIM_ITER: return put_dou(out, s->sim_iter);
    case VX_DINFO_GOP_BAR_ITER: return put_dou(out, s->bar_iter);
    case VX_DINFO_GOP_NLP_ITER: return put_dou(out, s->nlp_iter);
    case VX_DINFO_GOP_FIRST_TIME: return put_dou(out, s->first_time);
    case VX_DINFO_GOP_BEST_TIME: return put_dou(out, s->best_time);
    case VX_IINFO_GOP_THREADS: return put_int(out, s->gop_threads);
    case VX_SINFO_GOP_THREAD_LOAD:
      thread_load_text(s->thread_share, s->gop_threads, static_cast<char *>(out));
      return 0;
    default: return VXERR_INFO_NOT_AVAILABLE;
  }
}

const iisinfo_t *iis_of(const VXmodel *m) {
  if (m->iisinfo != nullptr) return m->iisinfo;
  return m->parent != nullptr ? m->parent->iisinfo : nullptr;
}

const iusinfo_t *ius_of(const VXmodel *m) {
  if (m->iusinfo != nullptr) return m->iusinfo;
  return m->parent != nullptr ? m->parent->iusinfo : nullptr;
}

}  // namespace

int int_info_ok(int id) { return type_of(id) == VXI_INFO_INT; }
int dou_info_ok(int id) { return type_of(id) == VXI_INFO_DOU; }
int string_info_ok(int id) { return type_of(id) == VXI_INFO_STR; }

int VXgetInfo(pVXmodel m, int id, void *out) {
  std::fflush(stderr);
  if (out == nullptr) return 0;
  switch (id) {
    case VX_IINFO_VER_MAJOR: if (m == nullptr) return put_int(out, VX_VERSION_MAJOR); break;
    case VX_IINFO_VER_MINOR: if (m == nullptr) return put_int(out, VX_VERSION_MINOR); break;
    case VX_IINFO_VER_BUILD: if (m == nullptr) return put_int(out, VX_VERSION_BUILD); break;
    case VX_IINFO_VER_REVISION: if (m == nullptr) return put_int(out, VX_VERSION_REVISION); break;
    case VX_SINFO_ARCH: {
      char text[64];
      VXgetLibArch(text, nullptr);
      return put_str(out, text);
    }
    case VX_IINFO_ARCH_ID: {
      char code = 0;
      VXgetLibArch(nullptr, &code);
      return put_int(out, code);
    }
    case VX_SINFO_MODEL_TYPE:
      if (m == nullptr) return put_str(out, "*?*");
      break;
    default: break;
  }
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (id == -99999) {
    *static_cast<pVXmodel *>(out) = m->origin;
    return 0;
  }
  if (m->cleared) return VXERR_INFO_NOT_AVAILABLE;
  switch (id) {
    case VX_IINFO_VER_MAJOR:
    case VX_IINFO_VER_MINOR:
    case VX_IINFO_VER_BUILD:
    case VX_IINFO_VER_REVISION: {
      const int fallback[4] = {VX_VERSION_MAJOR, VX_VERSION_MINOR, VX_VERSION_BUILD,
                               VX_VERSION_REVISION};
      int v = fallback[id - VX_IINFO_VER_MAJOR];
      return put_int(out, vxi_model_int_param(m, id, v));
    }
    case VX_IINFO_OBJSENSE: return put_int(out, m->obj_sense);
    case VX_IINFO_NUM_CONS: case VX_IINFO_NUM_VARS: case VX_IINFO_NUM_NONZ:
    case VX_IINFO_NUM_QC_NONZ: case VX_IINFO_NUM_NLP_NONZ: case VX_IINFO_NUM_NLPOBJ_NONZ:
    case VX_IINFO_LEN_VARNAMES: case VX_IINFO_LEN_CONNAMES: case VX_IINFO_NUM_CONES:
    case VX_IINFO_NUM_CONE_NONZ: case VX_IINFO_LEN_CONENAMES:
      return dims_item(m, id, out);
    case VX_IINFO_NUM_RDCONS: case VX_IINFO_NUM_RDVARS: case VX_IINFO_NUM_RDNONZ:
    case VX_IINFO_NUM_RDINT: {
      int v[4] = {0, 0, 0, 0};
      int rc = VXgetReducedDim(m, &v[0], &v[1], &v[2], &v[3]);
      if (rc != 0) return id == VX_IINFO_NUM_RDINT ? rc : (rc == VXERR_INFO_NOT_AVAILABLE ? 0 : rc);
      int pick = id == VX_IINFO_NUM_RDCONS ? v[1] : id == VX_IINFO_NUM_RDVARS ? v[0]
                 : id == VX_IINFO_NUM_RDNONZ ? v[2] : v[3];
      return put_int(out, pick);
    }
    case VX_IINFO_NUM_NONZ_OBJ: {
      int rc = vxi_getter_guard(m);
      if (rc != 0) return rc;
      int cnt = 0;
      for (int j = 0; j < m->n_vars; j++)
        if (std::fabs(m->obj_coef[j]) > 2.220446049250313e-16 ||
            (m->nlp_obj_mark != nullptr && m->nlp_obj_mark[j] > 0))
          cnt++;
      return put_int(out, cnt);
    }
    case VX_IINFO_NUM_QCP_CONS: {
      int cnt = 0;
      for (int s = 0; s < m->n_qc_rows; s++)
        if (m->qc_row_idx[s] >= 0 && m->qc_row_nnz[s] > 0) cnt++;
      return put_int(out, cnt);
    }
    case VX_IINFO_NUM_QCP_VARS: return put_int(out, m->n_qc_vars);
    case VX_IINFO_NUM_NLP_CONS: return put_int(out, m->n_nlp_cons);
    case VX_IINFO_NUM_NLP_VARS: return put_int(out, m->n_nlp_vars);
    case VX_IINFO_NUM_POSDS: return put_int(out, m->nPOSD);
    case VX_IINFO_NUM_ALLDIFF: return put_int(out, m->n_alldiff);
    case VX_IINFO_NUM_NLP_COUNT: return put_int(out, m->ilist_n_codes);
    case VX_IINFO_NUM_SUF_ROWS: case VX_IINFO_NUM_IIS_ROWS: case VX_IINFO_NUM_SUF_BNDS:
    case VX_IINFO_NUM_IIS_BNDS: case VX_IINFO_NUM_SUF_INTS: case VX_IINFO_NUM_IIS_INTS: {
      const iisinfo_t *r = iis_of(m);
      if (r == nullptr) return VXERR_INFO_NOT_AVAILABLE;
      int v = id == VX_IINFO_NUM_SUF_ROWS ? r->n_suf_rows : id == VX_IINFO_NUM_IIS_ROWS ? r->n_iis_rows
            : id == VX_IINFO_NUM_SUF_BNDS ? r->n_suf_bnds : id == VX_IINFO_NUM_IIS_BNDS ? r->n_iis_bnds
            : id == VX_IINFO_NUM_SUF_INTS ? r->n_suf_ints : r->n_iis_ints;
      return put_int(out, v);
    }
    case VX_IINFO_NUM_SUF_COLS: case VX_IINFO_NUM_IUS_COLS: {
      const iusinfo_t *r = ius_of(m);
      if (r == nullptr) return VXERR_INFO_NOT_AVAILABLE;
      return put_int(out, id == VX_IINFO_NUM_SUF_COLS ? r->n_suf_cols : r->n_ius_cols);
    }
    case VX_DINFO_INST_VAL_MIN_COEF: case VX_IINFO_INST_VARNDX_MIN_COEF:
    case VX_IINFO_INST_CONNDX_MIN_COEF: case VX_DINFO_INST_VAL_MAX_COEF:
    case VX_IINFO_INST_VARNDX_MAX_COEF: case VX_IINFO_INST_CONNDX_MAX_COEF:
    case VX_IINFO_NUM_INST_CODES: case VX_IINFO_NUM_INST_REAL_NUM:
    case VX_IINFO_NLP_CALL_FUN: case VX_IINFO_NLP_CALL_DEV: case VX_IINFO_NLP_CALL_HES:
      if (!m->ilist_loaded) return VXERR_INFO_NOT_AVAILABLE;
      switch (id) {
        case VX_DINFO_INST_VAL_MIN_COEF: return put_dou(out, m->inst_min_coef);
        case VX_IINFO_INST_VARNDX_MIN_COEF: return put_int(out, m->inst_min_coef_var);
        case VX_IINFO_INST_CONNDX_MIN_COEF: return put_int(out, m->inst_min_coef_con);
        case VX_DINFO_INST_VAL_MAX_COEF: return put_dou(out, m->inst_max_coef);
        case VX_IINFO_INST_VARNDX_MAX_COEF: return put_int(out, m->inst_max_coef_var);
        case VX_IINFO_INST_CONNDX_MAX_COEF: return put_int(out, m->inst_max_coef_con);
        case VX_IINFO_NUM_INST_CODES: return put_int(out, m->ilist_n_codes);
        case VX_IINFO_NUM_INST_REAL_NUM: return put_int(out, m->ilist_n_numbers);
        case VX_IINFO_NLP_CALL_FUN: return put_int(out, m->nlp_call_fun);
        case VX_IINFO_NLP_CALL_DEV: return put_int(out, m->nlp_call_dev);
        default: return put_int(out, m->nlp_call_hes);
      }
    case VX_IINFO_NUM_PROCS: {
      long n = sysconf(_SC_NPROCESSORS_ONLN);
      return put_int(out, n > 0 ? static_cast<int>(n) : 1);
    }
    case VX_IINFO_NUM_OBJ_POOL: case VX_IINFO_NUM_SOL_POOL: case VX_IINFO_OBJ_IDX:
    case VX_IINFO_SOL_IDX: case VX_IINFO_CUR_OBJ_IDX: case VX_IINFO_LAST_OBJ_IDX_SOL:
    case VX_IINFO_LAST_OBJ_IDX_OPT: {
      // The LP solution pool, else the MIP solution pool.
      const kkt_pool_t *p = m->sol_pool != nullptr ? m->sol_pool : m->mipsol_pool;
      const objpool_t *op = p != nullptr ? p->objpool : nullptr;
      switch (id) {
        case VX_IINFO_NUM_OBJ_POOL: return put_int(out, op != nullptr ? op->count : 0);
        case VX_IINFO_NUM_SOL_POOL: return put_int(out, KKT_getSize(p));
        case VX_IINFO_SOL_IDX: return put_int(out, p != nullptr ? p->cursor : 0);
        case VX_IINFO_OBJ_IDX:
        case VX_IINFO_CUR_OBJ_IDX: return put_int(out, op != nullptr ? op->cur_level : 0);
        default: return put_int(out, op != nullptr && op->n_done > 0 ? op->n_done - 1 : 0);
      }
    }
    case VX_IINFO_LEN_STAGE_NAMES: {
      int len = 0;
      if (m->stage_name_buf != nullptr && m->stage_name_pos != nullptr && m->n_stage_names > 0) {
        int last = m->stage_name_pos[m->n_stage_names - 1];
        len = last + static_cast<int>(std::strlen(m->stage_name_buf + last)) + 1;
      }
      return put_int(out, len);
    }
    case VX_IINFO_LPTOOL:
      // The simplex's operation flag word.
      if (m->splex_pam == nullptr) return VXERR_INFO_NOT_AVAILABLE;
      return put_int(out, m->splex_pam->oprfree);
    case VX_SINFO_MODEL_TYPE: return put_str(out, VXI_model_type_str(m));
    case VX_IINFO_NLP_LINEARITY:
      return put_int(out, vxi_model_int_param(m, VX_IPARAM_NLP_LINEARITY, 0));
    case VX_IINFO_ERR_OPTIM: return put_int(out, m->err_optim);
    case VX_SINFO_MODEL_FILENAME: return put_str(out, m->model_filename);
    case VX_SINFO_MODEL_SOURCE: return put_str(out, m->model_source);
    case VX_IINFO_MODEL_TYPE: {
      int type = 0;
      int rc = VXI_get_model_type(m, &type);
      return rc != 0 ? rc : put_int(out, type);
    }
    case VX_IINFO_ASSIGNED_MODEL_TYPE: {
      if (m->assigned_model_type >= 0) return put_int(out, m->assigned_model_type);
      int type = 0;
      int rc = VXI_get_model_type(m, &type);
      return rc != 0 ? rc : put_int(out, type);
    }
    case VX_IINFO_BNP_SIM_ITER: case VX_IINFO_BNP_LP_COUNT: case VX_IINFO_BNP_NUM_COL:
      return put_int(out, 0);
    case VX_DINFO_BNP_BEST_BOUND: case VX_DINFO_BNP_BEST_OBJ:
      if (m->mipsol == nullptr) return VXERR_INFO_NOT_AVAILABLE;
      return put_dou(out, id == VX_DINFO_BNP_BEST_BOUND ? m->mipsol->mip_bestbound : m->mipsol->mip_obj);
    default: break;
  }
  if (id == VX_IINFO_NUM_SPARS) return VXERR_INFO_NOT_AVAILABLE;  // stochastic data only
  if ((id >= 11002 && id <= 11004) || (id >= 11006 && id <= 11008) ||
      (id >= 11013 && id <= 11015) || (id >= 11042 && id <= 11056) ||
      (id >= 11067 && id <= 11070))
    return stats_item(m, id, out);
  if ((id >= 11200 && id <= 11245)) return sol_item(m, id, out);
  if (id >= 21500 && id <= 21502) {
    if (m->sol == nullptr) return VXERR_INFO_NOT_AVAILABLE;
    return put_int(out, m->sol->lufact[id - 21500]);
  }
  if (id >= 11300 && id <= 11376) return mip_item(m, id, out);
  if (id >= 11600 && id <= 11635) return gop_item(m, id, out);
  if ((id >= 11850 && id <= 11888)) return VXERR_INFO_NOT_AVAILABLE;
  if (id >= VX_PROFILER_CONTEXT_BASE && id < VX_PROFILER_CONTEXT_BASE + 500)
    return VXgetProfilerInfo(m, id, nullptr, static_cast<double *>(out));
  return VXERR_INFO_NOT_AVAILABLE;
}

int VXgetVarTypeCount(pVXmodel m, int *cont, int *bin, int *gen) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  int c = 0, b = 0, g = 0;
  for (int j = 0; j < m->n_vars; j++) {
    char t = m->var_type != nullptr ? m->var_type[j] : 'C';
    if (t == 'C') c++;
    else if (t == 'B' || (m->lower[j] == 0.0 && m->upper[j] == 1.0)) b++;
    else g++;
  }
  if (bin != nullptr) b += m->set_nnz + m->n_sc;
  if (cont) *cont = c;
  if (bin) *bin = b;
  if (gen) *gen = g;
  return 0;
}

int VXgetVarTypeCountByCons(pVXmodel m, int *cont, int *bin, int *gen) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  int c = 0, b = 0, g = 0;
  if (m->var_type == nullptr) {
    c = m->n_cons;
  } else {
    std::vector<unsigned char> mark(static_cast<size_t>(m->n_cons), 0);
    for (int j = 0; j < m->n_vars; j++) {
      char t = m->var_type[j];
      unsigned char kind = t == 'C' ? 1
                           : (t == 'B' || (m->lower[j] == 0.0 && m->upper[j] == 1.0)) ? 2
                                                                                      : 4;
      for (int k = m->a_beg[j]; k < m->a_beg[j] + m->a_len[j]; k++) mark[m->a_row[k]] |= kind;
    }
    for (unsigned char x : mark) {
      if (x & 1) c++;
      if (x & 2) b++;
      if (x & 4) g++;
    }
  }
  if (cont) *cont = c;
  if (bin) *bin = b;
  if (gen) *gen = g;
  return 0;
}

int VXI_get_model_type(pVXmodel m, int *type) {
  if (m == nullptr || type == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  *type = 0;
  // Counts are read with the log function detached.
  VX_LOG_FUNCTION saved = m->logfunc;
  void *saved_data = m->logfunc_data;
  auto saved_relay = m->log_relay;
  m->logfunc = nullptr;
  m->log_relay = nullptr;
  int ids[] = {VX_IINFO_NUM_BIN, VX_IINFO_NUM_INT, VX_IINFO_NUM_QC_NONZ, VX_IINFO_NUM_NLP_NONZ,
               VX_IINFO_NUM_NLPOBJ_NONZ, VX_IINFO_NUM_CONE_NONZ, VX_IINFO_NUM_POSDS};
  int v[7] = {0, 0, 0, 0, 0, 0, 0};
  int rc = 0;
  for (int k = 0; k < 7 && rc == 0; k++) {
    int r = VXgetInfo(m, ids[k], &v[k]);
    if (r != 0 && r != VXERR_INFO_NOT_AVAILABLE) rc = r;
  }
  m->logfunc = saved;
  m->logfunc_data = saved_data;
  m->log_relay = saved_relay;
  if (rc != 0) return rc;
  bool integer = v[0] + v[1] > 0;
  int t = 10;
  if (v[2] > 0) t = 11;
  if (v[5] > 0 || v[6] > 0) t = 12;
  if (v[3] + v[4] > 0) t = 14;
  if (integer) t = t == 10 ? 15 : t == 11 ? 16 : t == 12 ? 17 : 19;
  *type = t;
  return 0;
}

char *VXI_model_type_str(pVXmodel m) {
  if (m == nullptr) return nullptr;
  int cont = 0;
  bool continuous = true;
  if (VXgetVarTypeCount(m, &cont, nullptr, nullptr) == 0) continuous = cont == m->n_vars;
  const char *text;
  if (m->nPOSD > 0) {
    text = continuous ? "SDP" : "MISDP";
  } else if (m->nlp_nonz + m->nlp_nobj > 0) {
    text = continuous ? "NLP" : "MINLP";
  } else if (m->n_qc_nnz == 0 || m->cone_nnz > 0) {
    if (m->cone_nnz > 0) text = continuous ? "CONIC" : "MICONIC";
    else text = continuous ? "LP" : "MILP";
  } else {
    bool obj = false, cons = false;
    for (int s = 0; s < m->n_qc_rows; s++) {
      if (m->qc_row_nnz[s] == 0) continue;
      if (m->qc_row_idx[s] < 0) obj = true;
      else cons = true;
    }
    if (obj && cons) text = continuous ? "QCQP" : "MIQCQP";
    else if (cons) text = continuous ? "QCP" : "MIQCP";
    else text = continuous ? "QP" : "MIQP";
  }
  std::snprintf(m->model_type_str, sizeof m->model_type_str, "%s", text);
  return m->model_type_str;
}
