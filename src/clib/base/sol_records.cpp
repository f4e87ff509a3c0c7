// Solution and structure records of a model: allocation sized from the
// model's dimensions, resizing after the model grew, deletion.
#include "clib/base/sol_records.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "bnb/c/cutpool.h"
#include "clib/base/load_data.h"
#include "clib/base/model_params.h"
#include "varno.h"

template <typename T>
static T *zalloc(long n) {
  if (n <= 0) return nullptr;
  return static_cast<T *>(std::calloc(static_cast<size_t>(n), sizeof(T)));
}

template <typename T>
static void release(T *&p) {
  std::free(p);
  p = nullptr;
}

int vxi_solution_rows(const VXmodel *model) {
  int r = model->n_cons;
  if (model->cutpool != nullptr) r += model->cutpool->ncuts;
  return r;
}

static int posd_entries(const VXmodel *model) {
  long total = 0;
  for (int k = 0; k < model->nPOSD; k++) {
    long d = model->posd[k].dim;
    if (d > 0) total += d * (d + 1) / 2;
  }
  return static_cast<int>(total);
}

int VXdeleteSolution(sol_t **sol) {
  if (sol == nullptr || *sol == nullptr) return 0;
  sol_t *s = *sol;
  release(s->cstatus);
  release(s->rstatus);
  release(s->slacks);
  release(s->dj);
  release(s->conic_col);
  release(s->ipm_slacks);
  release(s->ipm_dj);
  release(s->row_work);
  release(s->posd_x);
  release(s->posd_s);
  release(s->thread_share);
  std::free(s);
  *sol = nullptr;
  return 0;
}

static void reset_sol_status(VXmodel *model, sol_t *s) {
  s->model_status = VX_STATUS_UNKNOWN;
  s->basic_status = VX_STATUS_UNLOADED;
  s->ipm_status = VX_STATUS_UNLOADED;
  s->primal_status = VX_STATUS_UNLOADED;
  s->msw_status = VX_STATUS_UNKNOWN;
  s->bound_aux = 1e30;
  s->msw_pobj = model->obj_sense * 1e30;
}

int VXallocateSolution(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->sol != nullptr) {
    int rc = VXreallocateSolution(model);
    if (rc != 0) {
      VXdeleteSolution(&model->sol);
      return rc;
    }
    reset_sol_status(model, model->sol);
    return 0;
  }
  auto *s = static_cast<sol_t *>(std::calloc(1, sizeof(sol_t)));
  if (s == nullptr) return VXERR_OUT_OF_MEMORY;
  model->sol = s;
  int R = vxi_solution_rows(model);
  int n = model->n_vars;
  bool fail = false;
  if (R > 0) {
    s->rstatus = zalloc<int>(R);
    s->slacks = zalloc<double>(2L * R);
    s->ipm_slacks = zalloc<double>(2L * R);
    fail = fail || !s->rstatus || !s->slacks || !s->ipm_slacks;
    if (!fail) {
      s->y = s->slacks + R;
      s->ipm_y = s->ipm_slacks + R;
    }
    s->n_rows = s->n_rows_cap = R;
  }
  if (!fail && n > 0) {
    s->cstatus = zalloc<int>(n);
    s->dj = zalloc<double>(2L * n);
    s->ipm_dj = zalloc<double>(2L * n);
    fail = !s->cstatus || !s->dj || !s->ipm_dj;
    if (!fail && model->n_cones > 0) {
      s->conic_col = zalloc<double>(n);
      fail = s->conic_col == nullptr;
    }
    if (!fail) {
      s->x = s->dj + n;
      s->ipm_x = s->ipm_dj + n;
    }
    s->n_cols = s->n_cols_cap = n;
  }
  if (!fail && model->nPOSD > 0) {
    s->n_posd_entries = posd_entries(model);
    if (s->n_posd_entries > 0) {
      s->posd_x = zalloc<double>(s->n_posd_entries);
      s->posd_s = zalloc<double>(s->n_posd_entries);
      fail = !s->posd_x || !s->posd_s;
    }
  }
  if (fail) {
    VXdeleteSolution(&model->sol);
    return VXERR_OUT_OF_MEMORY;
  }
  s->sim_threads = s->bar_threads = s->nlp_threads = 1;
  reset_sol_status(model, s);
  return 0;
}

// Replaces a block of 2 x old_cap doubles (halves of old_used entries) by a
// zeroed block of 2 x cap, keeping the first keep entries of each half.
static int regrow_pair(double **block, double **second, int old_cap, int cap, int keep) {
  double *nb = zalloc<double>(2L * cap);
  if (nb == nullptr && cap > 0) return VXERR_OUT_OF_MEMORY;
  if (*block != nullptr && keep > 0) {
    std::memcpy(nb, *block, sizeof(double) * keep);
    std::memcpy(nb + cap, *block + old_cap, sizeof(double) * keep);
  }
  std::free(*block);
  *block = nb;
  if (second != nullptr) *second = nb != nullptr ? nb + cap : nullptr;
  return 0;
}

static int grow_ints(int **arr, int old_n, int n) {
  int *na = zalloc<int>(n);
  if (na == nullptr && n > 0) return VXERR_OUT_OF_MEMORY;
  if (*arr != nullptr && old_n > 0) std::memcpy(na, *arr, sizeof(int) * std::min(old_n, n));
  std::free(*arr);
  *arr = na;
  return 0;
}

int VXreallocateSolution(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->sol == nullptr) return VXallocateSolution(model);
  sol_t *s = model->sol;
  int R = vxi_solution_rows(model);
  int margin = 0;
  if (model->cutpool != nullptr) {
    int L = model->cutpool->ncuts, C = model->cutpool->maxcuts;
    margin = std::max(100, std::min(C - L, std::max(L, 1000)));
  }
  s->bound_aux = 1e30;
  int rc = 0;
  if (R != s->n_rows) {
    release(s->row_work);
    if (s->n_rows_cap < R) {
      int S = std::max(model->n_cons_cap, R + margin);
      int keep = std::min(model->n_cons, s->n_rows);
      if (keep < 0) keep = 0;
      rc = grow_ints(&s->rstatus, s->n_rows_cap, S);
      if (rc == 0) rc = regrow_pair(&s->slacks, &s->y, s->n_rows_cap, S, keep);
      if (rc == 0) rc = regrow_pair(&s->ipm_slacks, &s->ipm_y, s->n_rows_cap, S, keep);
      if (rc == 0) s->n_rows_cap = S;
    }
    if (rc == 0) s->n_rows = model->n_cons;
  }
  if (rc == 0) {
    int n = model->n_vars;
    if (n == s->n_cols) {
      if (model->n_cones > 0 && s->conic_col == nullptr) {
        int K = std::max(s->n_cols_cap, n);
        s->conic_col = zalloc<double>(K);
        if (s->conic_col == nullptr && K > 0) rc = VXERR_OUT_OF_MEMORY;
      }
    } else if (s->n_cols_cap >= n) {
      s->n_cols = n;
    } else {
      int K = std::max(model->n_vars_cap, n);
      int keep = std::min(n, s->n_cols);
      rc = grow_ints(&s->cstatus, s->n_cols_cap, K);
      if (rc == 0) rc = regrow_pair(&s->dj, &s->x, s->n_cols_cap, K, keep);
      if (rc == 0 && (model->n_cones > 0 || s->conic_col != nullptr)) {
        double *nc = zalloc<double>(K);
        if (nc == nullptr) {
          rc = VXERR_OUT_OF_MEMORY;
        } else {
          if (s->conic_col != nullptr) std::memcpy(nc, s->conic_col, sizeof(double) * keep);
          std::free(s->conic_col);
          s->conic_col = nc;
        }
      }
      if (rc == 0) rc = regrow_pair(&s->ipm_dj, &s->ipm_x, s->n_cols_cap, K, keep);
      if (rc == 0) {
        s->n_cols_cap = K;
        s->n_cols = n;
      }
    }
  }
  if (rc != 0) {
    VXdeleteSolution(&model->sol);
    return rc;
  }
  s->primal_status = VX_STATUS_UNKNOWN;
  return 0;
}

int VXallocateIPMSolution(pVXmodel model) {
  if (model == nullptr || model->sol == nullptr) return 0;
  sol_t *s = model->sol;
  if (s->ipm_dj != nullptr) return 0;
  int R = s->n_rows_cap, n = s->n_cols_cap;
  if (s->ipm_slacks == nullptr && R > 0) {
    s->ipm_slacks = zalloc<double>(2L * R);
    if (s->ipm_slacks == nullptr) return VXERR_OUT_OF_MEMORY;
    s->ipm_y = s->ipm_slacks + R;
  }
  if (n > 0) {
    s->ipm_dj = zalloc<double>(2L * n);
    if (s->ipm_dj == nullptr) return VXERR_OUT_OF_MEMORY;
    s->ipm_x = s->ipm_dj + n;
  }
  s->ipm_status = VX_STATUS_UNLOADED;
  return 0;
}

int VXmipdeleteSolution(mipsol_t **sol) {
  if (sol == nullptr || *sol == nullptr) return 0;
  mipsol_t *s = *sol;
  release(s->fix_x);
  release(s->fix_slacks);
  release(s->fix_y);
  release(s->fix_dj);
  release(s->x);
  release(s->posd_x);
  release(s->posd_s);
  release(s->thread_share);
  release(s->cache_rstatus);
  release(s->cache_cstatus);
  release(s->cache_y);
  release(s->cache_dj);
  std::free(s);
  *sol = nullptr;
  return 0;
}

static void mip_common(VXmodel *model, mipsol_t *s) {
  s->MIPstatus = VX_STATUS_UNKNOWN;
  s->trail_d1 = 1e30;
  s->trail_d2 = 1.0;
  s->trail_i = 0;
  s->bound_aux = 1e30;
  s->mip_bestbound = -model->obj_sense * 1e30;
}

int VXmipreallocateSolution(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->mipsol == nullptr) return VXmipallocateSolution(model);
  mipsol_t *s = model->mipsol;
  if (s->fix_dj != nullptr) {
    release(s->fix_x);
    release(s->fix_slacks);
    release(s->fix_y);
    release(s->fix_dj);
  }
  if (model->n_vars > 0) {
    auto *nx = static_cast<double *>(std::realloc(s->x, sizeof(double) * model->n_vars));
    if (nx == nullptr) {
      VXmipdeleteSolution(&model->mipsol);
      return VXERR_OUT_OF_MEMORY;
    }
    s->x = nx;
  } else {
    release(s->x);
  }
  s->MIPstatus = VX_STATUS_UNKNOWN;
  s->bound_aux = 1e30;
  return 0;
}

int VXmipallocateSolution(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->mipsol != nullptr) {
    int rc = VXmipreallocateSolution(model);
    if (rc != 0) {
      VXmipdeleteSolution(&model->mipsol);
      return rc;
    }
  } else {
    auto *s = static_cast<mipsol_t *>(std::calloc(1, sizeof(mipsol_t)));
    if (s == nullptr) return VXERR_OUT_OF_MEMORY;
    model->mipsol = s;
    bool fail = false;
    if (model->n_vars > 0) fail = (s->x = zalloc<double>(model->n_vars)) == nullptr;
    s->last_branch_status = -1;
    s->mip_threads = 1;
    s->aopt_time_to_stop = -1.0;
    if (!fail && model->nPOSD > 0) {
      s->n_posd_entries = posd_entries(model);
      if (s->n_posd_entries > 0) {
        s->posd_x = zalloc<double>(s->n_posd_entries);
        s->posd_s = zalloc<double>(s->n_posd_entries);
        fail = !s->posd_x || !s->posd_s;
      }
    }
    if (fail) {
      VXmipdeleteSolution(&model->mipsol);
      return VXERR_OUT_OF_MEMORY;
    }
  }
  mip_common(model, model->mipsol);
  return 0;
}

int VXgopdeleteSolution(gopsol_t **sol) {
  if (sol == nullptr || *sol == nullptr) return 0;
  gopsol_t *s = *sol;
  release(s->x);
  release(s->posd_x);
  release(s->posd_s);
  release(s->thread_share);
  std::free(s);
  *sol = nullptr;
  return 0;
}

int VXgopreallocateSolution(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->gopsol == nullptr) return VXgopallocateSolution(model);
  if (model->n_vars <= 0) {
    VXgopdeleteSolution(&model->gopsol);
    return VXERR_OUT_OF_MEMORY;
  }
  auto *nx = static_cast<double *>(std::realloc(model->gopsol->x, sizeof(double) * model->n_vars));
  if (nx == nullptr) {
    VXgopdeleteSolution(&model->gopsol);
    return VXERR_OUT_OF_MEMORY;
  }
  model->gopsol->x = nx;
  return 0;
}

int VXgopallocateSolution(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->gopsol != nullptr) {
    int rc = VXgopreallocateSolution(model);
    if (rc != 0) return rc;
  } else {
    // A model without variables cannot hold a global solution.
    if (model->n_vars <= 0) return VXERR_OUT_OF_MEMORY;
    auto *s = static_cast<gopsol_t *>(std::calloc(1, sizeof(gopsol_t)));
    if (s == nullptr) return VXERR_OUT_OF_MEMORY;
    model->gopsol = s;
    bool fail = (s->x = zalloc<double>(model->n_vars)) == nullptr;
    if (!fail && model->nPOSD > 0) {
      s->n_posd_entries = posd_entries(model);
      if (s->n_posd_entries > 0) {
        s->posd_x = zalloc<double>(s->n_posd_entries);
        s->posd_s = zalloc<double>(s->n_posd_entries);
        fail = !s->posd_x || !s->posd_s;
      }
    }
    if (fail) {
      VXgopdeleteSolution(&model->gopsol);
      return VXERR_OUT_OF_MEMORY;
    }
  }
  gopsol_t *s = model->gopsol;
  s->GOPstatus = VX_STATUS_UNKNOWN;
  s->gop_threads = 1;
  s->i_aux = 0;
  s->d_aux = -1.0;
  s->first_time = -1.0;
  s->best_time = -1.0;
  release(s->thread_share);
  return 0;
}

int VXdeleteBlockInfo(blockinfo_t **rec) {
  if (rec == nullptr || *rec == nullptr) return 0;
  blockinfo_t *b = *rec;
  if (b->block_cols != nullptr)
    for (int k = 0; k < b->n_blocks; k++) std::free(b->block_cols[k]);
  if (b->block_rows != nullptr)
    for (int k = 0; k < b->n_blocks; k++) std::free(b->block_rows[k]);
  release(b->block_cols);
  release(b->block_rows);
  release(b->col_block);
  release(b->row_block);
  release(b->row_stage_beg);
  release(b->col_stage_beg);
  release(b->row_block_given);
  release(b->col_block_given);
  release(b->block_nrows);
  release(b->block_ncols);
  release(b->block_col_cnt);
  release(b->block_row_cnt);
  release(b->block_nnz);
  release(b->rowcol_block);
  std::free(b);
  *rec = nullptr;
  return 0;
}

int VXallocateBlockInfo(blockinfo_t **rec, int n_rows, int n_cols) {
  if (rec == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  VXdeleteBlockInfo(rec);
  auto *b = static_cast<blockinfo_t *>(std::calloc(1, sizeof(blockinfo_t)));
  if (b == nullptr) return VXERR_OUT_OF_MEMORY;
  *rec = b;
  n_rows = std::max(n_rows, 0);
  n_cols = std::max(n_cols, 0);
  b->col_block = zalloc<int>(n_cols);
  b->row_block = zalloc<int>(n_rows);
  b->rowcol_block = zalloc<int>(static_cast<long>(n_rows) + n_cols);
  b->n_blocks = 0;
  b->link_type = 1;
  std::strcpy(b->title, "NO_TITLE");
  b->col_block_given = zalloc<int>(n_cols);
  b->row_block_given = zalloc<int>(n_rows);
  bool fail = (n_cols > 0 && (!b->col_block || !b->col_block_given)) ||
              (n_rows > 0 && (!b->row_block || !b->row_block_given)) ||
              (n_rows + n_cols > 0 && !b->rowcol_block);
  if (fail) {
    VXdeleteBlockInfo(rec);
    return VXERR_OUT_OF_MEMORY;
  }
  return 0;
}

int VXdeleteIISInfo(iisinfo_t **rec) {
  if (rec == nullptr || *rec == nullptr) return 0;
  iisinfo_t *r = *rec;
  release(r->rows);
  release(r->bnd_cols);
  release(r->bnd_types);
  release(r->int_cols);
  release(r->sets);
  std::free(r);
  *rec = nullptr;
  return 0;
}

int VXallocateIISInfo(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  VXdeleteIISInfo(&model->iisinfo);
  auto *r = static_cast<iisinfo_t *>(std::calloc(1, sizeof(iisinfo_t)));
  if (r == nullptr) return VXERR_OUT_OF_MEMORY;
  model->iisinfo = r;
  int n = model->n_vars, m = model->n_cons;
  r->bnd_cols = zalloc<int>(n);
  r->int_cols = zalloc<int>(n);
  r->bnd_types = zalloc<int>(n);
  r->rows = zalloc<int>(m);
  if (model->n_sets > 0) r->sets = zalloc<int>(model->n_sets);
  bool fail = (n > 0 && (!r->bnd_cols || !r->int_cols || !r->bnd_types)) ||
              (m > 0 && !r->rows) || (model->n_sets > 0 && !r->sets);
  if (fail) {
    VXdeleteIISInfo(&model->iisinfo);
    return VXERR_OUT_OF_MEMORY;
  }
  return 0;
}

int VXdeleteIUSInfo(iusinfo_t **rec) {
  if (rec == nullptr || *rec == nullptr) return 0;
  release((*rec)->cols);
  release((*rec)->aux);
  std::free(*rec);
  *rec = nullptr;
  return 0;
}

int VXallocateIUSInfo(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  VXdeleteIUSInfo(&model->iusinfo);
  auto *r = static_cast<iusinfo_t *>(std::calloc(1, sizeof(iusinfo_t)));
  if (r == nullptr) return VXERR_OUT_OF_MEMORY;
  model->iusinfo = r;
  r->level = 2;
  r->cols = zalloc<int>(model->n_vars);
  if (model->n_vars > 0 && r->cols == nullptr) {
    VXdeleteIUSInfo(&model->iusinfo);
    return VXERR_OUT_OF_MEMORY;
  }
  return 0;
}

int vxi_post_load_refresh(pVXmodel model) {
  int rc = 0;
  if (model->sol != nullptr) {
    sol_t *s = model->sol;
    s->model_status = VX_STATUS_LOADED;
    if (s->primal_status != VX_STATUS_UNLOADED) s->primal_status = VX_STATUS_UNKNOWN;
    s->method = 0;
    rc = VXreallocateSolution(model);
  }
  if (!vxi_in_bnb_solve(model)) VXmipdeleteSolution(&model->mipsol);
  VXfreeSolverMemory(model);
  return rc;
}
