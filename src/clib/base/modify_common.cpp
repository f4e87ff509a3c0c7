// Common tail and marking rules of the in-place modifications.
#include <cstdlib>

#include "clib/base/modify_common.h"
#include "clib/base/iis_pam.h"
#include "clib/base/sol_records.h"
#include "clib/base/stats.h"
#include "clib/nlp/gop_pam.h"
#include "clib/simplex/splex_pam.h"
#include "varno.h"

int vxi_cuts_in_solution(const VXmodel *m) {
  return m->splex_pam != nullptr && m->splex_pam->cuts_in_solution != 0;
}

int vxi_work_mark(const VXmodel *m) {
  return m->splex_pam != nullptr && m->splex_pam->work_mark != 0;
}

int vxi_iis_mark(const VXmodel *m) { return m->iis_pam != nullptr && m->iis_pam->iis_mark != 0; }

int vxi_gop_mark(const VXmodel *m) {
  return m->gop_pam != nullptr && m->gop_pam->gop_working_mark != 0;
}

int vxi_any_work_mark(const VXmodel *m) {
  const splex_pam_t *s = m->splex_pam;
  if (s != nullptr &&
      (s->cuts_in_solution || s->bnp_mark || s->work_mark || s->dual_mark || s->multistart_mark ||
       s->stoch_mark || s->ga_mark || s->prealg_mark || s->work_ptr1 != nullptr ||
       s->work_ptr2 != nullptr))
    return 1;
  if (vxi_gop_mark(m) || vxi_iis_mark(m)) return 1;
  return m->ilist_loaded != 0 && m->ilist != nullptr;
}

void vxi_stats_stale(VXmodel *m) {
  if (m->stats != nullptr && !vxi_any_work_mark(m)) m->stats->complete = 0;
}

void vxi_sol_stale(VXmodel *m, int sol_status) {
  sol_t *s = m->sol;
  if (s == nullptr) return;
  s->model_status = VX_STATUS_LOADED;
  if (s->basic_status != VX_STATUS_UNLOADED) s->basic_status = VX_STATUS_LOADED;
  if (s->primal_status != VX_STATUS_UNLOADED) s->primal_status = sol_status;
  s->method = 0;
}

void vxi_drop_struct_records(VXmodel *m) {
  if (vxi_cuts_in_solution(m) || vxi_work_mark(m)) return;
  VXdeleteBlockInfo(&m->blockinfo);
  if (vxi_iis_mark(m)) return;
  VXdeleteIISInfo(&m->iisinfo);
  VXdeleteIUSInfo(&m->iusinfo);
}

void vxi_free_presolve_if(VXmodel *m) {
  if (m->prep_model != nullptr || m->prep_stack != nullptr) VXfreePresolvMemory(m);
}

int vxi_relay_change(VXmodel *m) {
  VXfreeSolverMemory(m);
  return 0;
}

xsolver_relay_t *vxi_task_relay(const VXmodel *m) {
  if (m == nullptr || m->xsolver_task == nullptr || m->env == nullptr) return nullptr;
  return m->env->relay;
}

void vxi_free_solver_keep_task(VXmodel *m) {
  void *task = m->xsolver_task;
  m->xsolver_task = nullptr;
  VXfreeSolverMemory(m);
  m->xsolver_task = task;
}

int VXIapplyPostModifyCommonTasks(pVXmodel m, int flags) {
  if (m == nullptr) return 0;
  if (!vxi_cuts_in_solution(m) && m->mipsol != nullptr) {
    if (flags & 2) m->mipsol->MIPstatus = VX_STATUS_UNKNOWN;
    if (flags & 1) VXmipdeleteSolution(&m->mipsol);
  }
  if (m->g2b_model != nullptr) VXdeleteModel(&m->g2b_model);
  // Every change reaches some count or range of the statistics record.
  vxi_stats_stale(m);
  return 0;
}

int vxi_work_ready(VXmodel *m) {
  long need = 3L * (m->n_vars > 0 ? m->n_vars : 0);
  if (need < 1) need = 1;
  if (m->set_work != nullptr && m->set_work_cap >= need) return 0;
  std::free(m->set_work);
  m->set_work = static_cast<int *>(std::calloc(static_cast<size_t>(need), sizeof(int)));
  if (m->set_work == nullptr) {
    m->set_work_cap = 0;
    return VXERR_OUT_OF_MEMORY;
  }
  m->set_work_cap = static_cast<int>(need);
  return 0;
}

void vxi_work_free(VXmodel *m) {
  std::free(m->set_work);
  m->set_work = nullptr;
  m->set_work_cap = 0;
}
