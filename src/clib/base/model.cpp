// Model record life cycle: creation inside an environment, clearing,
// deletion, the model log function and a few small record operations.
#include "clib/base/model.h"
#include "clib/simplex/checkpoint.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bnb/c/cutpool.h"
#include "bnb/c/g2b_map.h"
#include "bnb/c/lmat.h"
#include "clib/base/kkt_pool.h"
#include "clib/base/load_data.h"
#include "clib/base/model_hash.h"
#include "clib/base/model_params.h"
#include "clib/base/profiler.h"
#include "clib/base/sol_records.h"
#include "clib/base/stats.h"
#include "clib/io/nl_reader_data.h"
#include "clib/nlp/convex_func.h"
#include "clib/nlp/cut_structures.h"
#include "clib/nlp/instruction_list.h"
#include "sampling/genetic.h"
#include "spex/stoc_memory.h"
#include "varno/errors.h"
#include "varno.h"

// Foreign-language handle record: twelve opaque slots.
struct vx_java_handles_t {
  void *slot[12];
};

template <typename T>
static void release(T *&p) {
  std::free(p);
  p = nullptr;
}

int vxi_model_guard(const VXmodel *model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->cleared) return VXERR_MODEL_NOT_LOADED;
  return 0;
}

int vxi_getter_guard(const VXmodel *model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->cleared || model->status == VXI_MODEL_UNLOADED || model->cb_loc < 0)
    return VXERR_INFO_NOT_AVAILABLE;
  return 0;
}

static void set_initial_values(VXmodel *m) {
  m->status = VXI_MODEL_UNLOADED;
  m->cuts_inserted = 1;
  m->obj_sense = 1;
  m->string_lenlmt = 20;
  m->use_namedata = 1;
  m->objprintmul = 1.0;
  m->inst_min_coef = 1e30;
  m->inst_min_coef_var = -2;
  m->inst_min_coef_con = -2;
  m->inst_max_coef = 0.0;
  m->inst_max_coef_var = -2;
  m->inst_max_coef_con = -2;
  m->nl_row_ratio = 1.0;
  m->nl_col_ratio = 1.0;
  m->obj_factor = 1.0;
  m->set_check_mark = -1;
  m->gop_branch_var = -1;
  m->model_type = -1;
  m->assigned_model_type = -1;
}

pVXmodel VXcreateModel(pVXenv env, int *pnErrorcode) {
  if (env == nullptr || pnErrorcode == nullptr) {
    if (pnErrorcode != nullptr) *pnErrorcode = VXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  *pnErrorcode = 0;
  auto *m = static_cast<VXmodel *>(std::calloc(1, sizeof(VXmodel)));
  if (m == nullptr) {
    *pnErrorcode = VXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  set_initial_values(m);
  m->t_created = lt_get_cputime();
  m->t_created2 = lt_get_cputime2();
  m->cutpool = cp_create();
  if (m->cutpool == nullptr) {
    std::free(m);
    *pnErrorcode = VXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  int rc = vxi_env_add_model(env, m);
  if (rc != 0) {
    std::free(m->cutpool);
    std::free(m);
    *pnErrorcode = rc;
    return nullptr;
  }
  m->env = env;

  rc = vxi_model_pam_create(m);
  if (rc == 0) {
    m->iis_work = std::calloc(1, 256);
    m->stats = static_cast<model_stats_t *>(std::calloc(1, sizeof(model_stats_t)));
    if (m->iis_work == nullptr || m->stats == nullptr) rc = VXERR_OUT_OF_MEMORY;
  }
  if (rc != 0) {
    VXdeleteModel(&m);
    *pnErrorcode = rc;
    return nullptr;
  }
  return m;
}

int VXdeleteModel(pVXmodel *pModel) {
  if (pModel == nullptr || *pModel == nullptr) return 0;
  VXmodel *m = *pModel;
  int rc = vxi_env_remove_model(m->env, m);
  if (rc != 0) return rc;
  VXclearModel(m);
  std::free(m);
  *pModel = nullptr;
  return 0;
}

void VXsetModelPC(pVXmodel m, int mark) {
  if (m != nullptr) m->pc_mark = static_cast<char>(mark);
}

int VXclearModel(pVXmodel m) {
  if (m == nullptr) return 0;
  pVXenv env = m->env;
  m->status = VXI_MODEL_UNLOADED;
  m->cb_progress = nullptr;
  m->cb_progress_data = nullptr;

  KKT_delete(m->ms_pool, -1);
  m->ms_pool = nullptr;
  KKT_delete(m->sol_pool, -1);
  m->sol_pool = nullptr;
  KKT_delete(m->mipsol_pool, -1);
  m->mipsol_pool = nullptr;
  if (m->g2b_map != nullptr) vxi_g2bmap_free(&m->g2b_map);
  if (m->g2b_model != nullptr) VXdeleteModel(&m->g2b_model);
  XSPGA_Free(&m->ga);
  VXIprofDispose(m);
  vxi_checkpoint_release(m);

  VXdeleteSolution(&m->sol);
  VXmipdeleteSolution(&m->mipsol);
  VXgopdeleteSolution(&m->gopsol);
  VXdeleteBlockInfo(&m->blockinfo);
  VXdeleteIISInfo(&m->iisinfo);
  VXdeleteIUSInfo(&m->iusinfo);
  VXdeleteJavaHandle(&m->java_handles);
  VXfreeIndData(m);

  release(m->obj_handles);
  VXfreeSolverMemory(m);
  vxi_model_pam_free(m);
  release(m->var_pri);
  release(m->iis_cpri);
  release(m->iis_rpri);

  VXfreeHashMemory(m);
  VXfreeCutpool(m);
  VXfreeStocMemory(m);

  release(m->title);
  release(m->obj_name);
  release(m->rhs_name);
  release(m->rng_name);
  release(m->bnd_name);
  release(m->con_name_pos);
  release(m->con_name_ptr);
  release(m->con_names);
  release(m->var_name_pos);
  release(m->var_name_ptr);
  release(m->var_names);
  release(m->stage_names);
  release(m->stage_name_buf);
  release(m->stage_name_pos);
  release(m->cone_name_pos);
  release(m->cone_name_ptr);
  release(m->cone_names);
  release(m->task_file);

  release(m->a_coef);
  release(m->a_beg);
  release(m->a_len);
  release(m->a_row);
  release(m->r_beg);
  release(m->r_col);
  release(m->acolpos);
  release(m->r_coef);
  release(m->nl_op_codes);
  release(m->nl_op_counts);
  release(m->rhs);
  release(m->ranges);
  release(m->obj_coef);
  release(m->lower);
  release(m->upper);
  release(m->con_type);
  release(m->flip);
  release(m->var_type);
  release(m->set_work);
  release(m->file_err_text);
  vxi_free_qc_arrays(m);

  VXdeleteCONEData(m);
  VXdeleteSETSData(m);
  VXdeleteSCData(m);
  VXdeleteJacobian(m);
  VXdeletePOSDData(m);
  VXdeleteALLDIFFData(m);
  VXdeleteASLData(m);
  VXdeleteBLTData(m);
  VXdeleteTLTData(m);
  VXdeletePerspectiveCutsData(m);
  VXdeleteConvexConeCutsData(m);
  VXdeleteInstruction(&m->ilist);

  vxi_free_nlp_arrays(m);
  VXdeleteConvex_func(m);
  release(m->grad_partial_rows);
  release(m->x_start);
  release(m->x_start_part_idx);
  release(m->x_start_part_val);
  release(m->mip_start);
  release(m->mip_start_part_idx);
  release(m->mip_start_part_val);
  release(m->adj_vars);
  release(m->adj_vals);
  release(m->iis_work);
  vxi_stats_free(&m->stats);

  lmat_destroy(&m->nlp_lmat1);
  lmat_destroy(&m->nlp_lmat2);
  lmat_destroy(&m->nlp_lmat3);
  release(m->pivact_cols);
  release(m->pivact_rows);

  std::memset(m, 0, sizeof(*m));
  m->status = VXI_MODEL_UNLOADED;
  m->obj_sense = 1;
  m->inst_min_coef = 1e30;
  m->inst_min_coef_var = -1;
  m->inst_min_coef_con = -1;
  m->inst_max_coef = -1e30;
  m->inst_max_coef_var = -1;
  m->inst_max_coef_con = -1;
  m->objprintmul = 1.0;
  m->model_type = -1;
  m->env = env;
  m->cleared = 1;
  return 0;
}

pVXmodel VXgetMasterModel(pVXmodel model) {
  if (model == nullptr) return nullptr;
  if (model->master != nullptr) return model->master;
  if (model->parent != nullptr) return model->parent->master;
  return nullptr;
}

int VXsetSETSStatei(pVXmodel model, int iSet, int nState) {
  int rc = vxi_model_guard(model);
  if (rc != 0) return rc;
  if (iSet < 0 || iSet >= model->n_sets) return VXERR_INDEX_OUT_OF_RANGE;
  if (static_cast<unsigned>(nState) > 1u) return VXERR_ERROR_IN_INPUT;
  if (model->set_aux == nullptr) {
    model->set_aux = static_cast<int *>(std::calloc(static_cast<size_t>(model->n_sets), sizeof(int)));
    if (model->set_aux == nullptr) return VXERR_OUT_OF_MEMORY;
  }
  model->set_aux[iSet] = 1 - nState;
  return 0;
}

int VXallocateJavaHandle(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  VXdeleteJavaHandle(&model->java_handles);
  model->java_handles =
      static_cast<vx_java_handles_t *>(std::calloc(1, sizeof(vx_java_handles_t)));
  return model->java_handles == nullptr ? VXERR_OUT_OF_MEMORY : 0;
}

int VXdeleteJavaHandle(vx_java_handles_t **record) {
  if (record != nullptr) {
    std::free(*record);
    *record = nullptr;
  }
  return 0;
}

int vxi_dummy_create(int flag) { return flag == 0 ? 2 : 1; }

// Internal relay between VXlogmod and the caller's log function.
static void model_log_relay(pVXmodel model, char *line, void *user_data) {
  if (model != nullptr && model->logfunc != nullptr) model->logfunc(model, line, user_data);
}

int VXsetModelLogfunc(pVXmodel model, VX_LOG_FUNCTION func, void *user_data) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  model->logfunc = func;
  model->logfunc_data = user_data;
  model->log_relay = func != nullptr ? model_log_relay : nullptr;
  return 0;
}

int VXlogmod(pVXmodel model, int flag, const char *format, ...) {
  if (flag == 0 || model == nullptr || model->log_relay == nullptr || format == nullptr) return 0;
  char line[512];
  va_list ap;
  va_start(ap, format);
  int n = std::vsnprintf(line, sizeof line, format, ap);
  va_end(ap);
  if (n < 0) return 0;
  model->log_relay(model, line, model->logfunc_data);
  return n < static_cast<int>(sizeof line) ? n : static_cast<int>(sizeof line) - 1;
}

int VXgetModelEnv(pVXmodel model, pVXenv *env) {
  if (model == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  if (env != nullptr) *env = model->env;
  return 0;
}

int VXgetEnvModelCount(pVXenv env, int *count) {
  if (env == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  if (count == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  *count = vxi_env_model_count(env);
  return 0;
}

int VXgetEnvModelList(pVXenv env, pVXmodel *models) {
  if (env == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  if (models == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int n = 0;
  for (vx_list_node_t *p = env->model_list; p != nullptr; p = p->next)
    models[n++] = static_cast<pVXmodel>(p->item);
  return 0;
}
