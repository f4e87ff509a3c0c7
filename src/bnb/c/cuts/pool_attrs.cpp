// Cut attributes, activity and constraint types, and how a change of
// activity or type reaches the LP rows of cuts that are in use: in place
// through a change list, or by clearing cut_rows_current.
#include <cstdlib>

#include "bnb/c/cuts/pool_internal.h"
#include "clib/base/modify_common.h"
#include "varno.h"

namespace {

// The change list of the current operation: LP rows and their new types.
struct change_t {
  VXmodel *m;
  cutpool_t *p;
  bool in_place;
  int count = 0;
  char *types() const { return reinterpret_cast<char *>(p->change_list + p->ncuts); }
  void record(int cut, char type) {
    if (!in_place) {
      m->cut_rows_current = 0;
      return;
    }
    p->change_list[count] = vxi_model_rows(m) + cut;
    types()[count] = type;
    count++;
  }
};

change_t begin_changes(VXmodel *m) {
  cutpool_t *p = m->cutpool;
  change_t ch{m, p, vxi_change_list_ready(m)};
  return ch;
}

void finish_changes(change_t &ch) {
  if (ch.in_place && ch.m->cut_rows_current && ch.count > 0) vxi_apply_changes(ch.m, ch.count);
  if (!ch.m->cut_rows_current) VXfreeSolverMemory(ch.m);
}

template <typename F>
void each_cut(VXmodel *m, int n, const int *cuts, F fn) {
  cutpool_t *p = vxi_pool(m);
  if (p == nullptr || cuts == nullptr) return;
  for (int k = 0; k < n; k++)
    if (vxi_cut_ok(p, cuts[k])) fn(p, k, cuts[k]);
}

}  // namespace

bool vxi_change_list_ready(VXmodel *m) {
  cutpool_t *p = m->cutpool;
  if (p == nullptr || !m->cut_rows_current || !m->cuts_in_use) return false;
  const long need = p->ncuts + p->ncuts / 2;
  if (p->change_list == nullptr || p->change_cap <= need) {
    const long cap = need + 1000;
    int *l = static_cast<int *>(std::realloc(p->change_list, sizeof(int) * static_cast<size_t>(cap)));
    if (l == nullptr) return false;
    p->change_list = l;
    p->change_cap = static_cast<int>(cap);
  }
  return true;
}

void vxi_apply_changes(VXmodel *m, int count) {
  cutpool_t *p = m->cutpool;
  const int nc = p->ncuts;
  const char *types = reinterpret_cast<const char *>(p->change_list + nc);
  if (VXmodifyCutsType_prob(m, &nc, count, p->change_list, types) != 0) {
    m->cut_rows_current = 0;
    VXfreeSolverMemory(m);
  }
}

int VXsetCutsFlag(VXmodel *model, int n, const int *cuts, const char *bits) {
  each_cut(model, n, cuts, [&](cutpool_t *p, int k, int c) { p->flag[c] |= bits[k]; });
  return 0;
}

int VXunsetCutsFlag(VXmodel *model, int n, const int *cuts, const char *bits) {
  each_cut(model, n, cuts, [&](cutpool_t *p, int k, int c) {
    p->flag[c] = static_cast<char>(p->flag[c] & ~bits[k]);
  });
  return 0;
}

int VXgetCutsFlag(VXmodel *model, int n, const int *cuts, char *out) {
  each_cut(model, n, cuts, [&](cutpool_t *p, int k, int c) { out[k] = p->flag[c]; });
  return 0;
}

int VXsetCutsClass(VXmodel *model, int n, const int *cuts, const char *codes) {
  each_cut(model, n, cuts, [&](cutpool_t *p, int k, int c) { p->class_code[c] = codes[k]; });
  return 0;
}

int VXgetCutsClass(VXmodel *model, int n, const int *cuts, char *out) {
  each_cut(model, n, cuts, [&](cutpool_t *p, int k, int c) { out[k] = p->class_code[c]; });
  return 0;
}

int VXgetCutsConsType(VXmodel *model, int n, const int *cuts, char *out) {
  each_cut(model, n, cuts, [&](cutpool_t *p, int k, int c) { out[k] = p->type[c]; });
  return 0;
}

int VXgetCutsRHS(VXmodel *model, int n, const int *cuts, double *out) {
  each_cut(model, n, cuts, [&](cutpool_t *p, int k, int c) { out[k] = p->rhs[c]; });
  return 0;
}

void cp_mark_cut_as_notouch(VXmodel *model, int cut) {
  cutpool_t *p = vxi_pool(model);
  if (!vxi_cut_ok(p, cut) || (p->flag[cut] & CUTF_NOTOUCH)) return;
  p->flag[cut] = static_cast<char>(p->flag[cut] | CUTF_NOTOUCH);
  p->notouch_count++;
}

int VXsetCutsActive(VXmodel *model, int n, const int *cuts) {
  if (vxi_pool(model) == nullptr) return 0;
  change_t ch = begin_changes(model);
  each_cut(model, n, cuts, [&](cutpool_t *p, int, int c) {
    if (p->active[c] == 0) {
      p->active[c] = 1;
      p->slack_count[c] = 0;
      ch.record(c, p->type[c]);
    } else if (p->active[c] > 1) {
      p->active[c] = 1;
    }
  });
  finish_changes(ch);
  return 0;
}

int VXunsetCutsActive(VXmodel *model, int n, const int *cuts) {
  if (vxi_pool(model) == nullptr) return 0;
  change_t ch = begin_changes(model);
  each_cut(model, n, cuts, [&](cutpool_t *p, int, int c) {
    if (p->active[c] != 1) return;
    p->active[c] = 0;
    p->slack_count[c] = 0;
    ch.record(c, 'N');
  });
  finish_changes(ch);
  return 0;
}

int VXsetCutsPermActive(VXmodel *model, int n, const int *cuts) {
  if (vxi_pool(model) == nullptr) return 0;
  each_cut(model, n, cuts, [&](cutpool_t *p, int, int c) {
    if (p->active[c] == 0) {
      p->active[c] = 2;
      p->slack_count[c] = 0;
      model->cut_rows_current = 0;
    }
    p->flag[c] = static_cast<char>(p->flag[c] | CUTF_NOTOUCH);
  });
  if (!model->cut_rows_current) VXfreeSolverMemory(model);
  return 0;
}

int VXmodifyCutsType(VXmodel *model, int n, const int *cuts, const char *types) {
  if (vxi_pool(model) == nullptr) return 0;
  change_t ch = begin_changes(model);
  each_cut(model, n, cuts, [&](cutpool_t *p, int k, int c) {
    p->type[c] = types[k];
    if (!ch.in_place) {
      model->cut_rows_current = 0;
    } else if (p->active[c] != 0) {
      ch.record(c, types[k]);
    }
  });
  if (ch.in_place && ch.m->cut_rows_current && ch.count > 0) vxi_apply_changes(model, ch.count);
  return 0;
}

int VXmodifyCutsType_prob(VXmodel *model, const int *ncuts, int e, const int *lp_rows,
                          const char *types) {
  if (model == nullptr || e <= 0) return 0;
  if (vxi_cutrows_active_only(model)) {
    model->cut_rows_current = 0;
    return 0;
  }
  const int nc = ncuts != nullptr ? *ncuts : (model->cutpool != nullptr ? model->cutpool->ncuts : 0);
  const int limit = vxi_model_rows(model) + nc;
  int rc = 0;
  for (int k = 0; k < e && rc == 0; k++) {
    const int r = lp_rows[k];
    const char t = types[k];
    if (r < 0 || r >= limit) {
      rc = VXERR_INDEX_OUT_OF_RANGE;
    } else if (t != 'L' && t != 'G' && t != 'E' && t != 'N') {
      rc = VXERR_PARAMETER_OUT_OF_RANGE;
    } else if (r < model->n_cons) {
      model->con_type[r] = t;
    }
  }
  // The solver's work data and an outside copy are rebuilt from the model's
  // rows at the next solve; the basis in the solution record is kept.
  vxi_relay_change(model);
  vxi_sol_stale(model, 14);
  return rc;
}
