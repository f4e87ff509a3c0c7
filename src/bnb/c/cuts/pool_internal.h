// Helpers shared by the cut pool's source files.
#pragma once

#include "bnb/c/cutpool.h"
#include "clib/base/model.h"

inline cutpool_t *vxi_pool(VXmodel *m) { return m != nullptr ? m->cutpool : nullptr; }

inline bool vxi_cut_ok(const cutpool_t *p, int i) { return p != nullptr && i >= 0 && i < p->ncuts; }

// Coefficients in use (vectors are back to back).
inline int vxi_pool_nnz(const cutpool_t *p) {
  return p->rows != nullptr ? p->rows->adjlist[p->rows->nvec] : 0;
}

// The model's own row count: while the cuts are in use the LP counts them.
inline int vxi_model_rows(const VXmodel *m) {
  return m->n_cons - (m->cuts_in_use && m->cutpool != nullptr ? m->cutpool->n_in_lp : 0);
}

inline bool vxi_cutrows_active_only(const VXmodel *m) {
  return (m->solver_opts & VXI_OPT_CUTROWS_ACTIVE_ONLY) != 0;
}

// Largest |a| over the stored entries of cut i.
double vxi_cut_absmax(const cutpool_t *p, int i);
// Applies the pool's pending LP changes (the frame of the activity and type
// operations): records are kept in change_list while the cut rows are
// current. Returns the list capacity check result.
bool vxi_change_list_ready(VXmodel *m);
void vxi_apply_changes(VXmodel *m, int count);
