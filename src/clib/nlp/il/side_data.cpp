// Copies of a model's semidefinite and all-different blocks into another
// model, and the emptying of a model that keeps its instruction list so that
// it can be loaded again.
#include "clib/nlp/il/side_data.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "bnb/c/cutpool.h"
#include "bnb/c/lmat.h"
#include "clib/base/load_data.h"
#include "clib/base/model.h"
#include "clib/base/model_hash.h"
#include "clib/base/sol_records.h"
#include "clib/nlp/il/instruction_list.h"
#include "varno.h"

namespace {

template <class T>
void release(T *&p) {
  std::free(p);
  p = nullptr;
}

int *copy_ints(const int *src, int n) {
  if (src == nullptr || n <= 0) return nullptr;
  int *p = static_cast<int *>(std::malloc(sizeof(int) * n));
  if (p != nullptr) std::memcpy(p, src, sizeof(int) * n);
  return p;
}

}  // namespace

int VXcopyPOSDData(VXmodel *src, VXmodel *dst) {
  if (src == nullptr || dst == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (dst->posd != nullptr || dst->nPOSD > 0) VXdeletePOSDData(dst);
  if (src->posd == nullptr || src->nPOSD <= 0) return 0;
  dst->posd = static_cast<posd_block_t *>(std::calloc(src->nPOSD, sizeof(posd_block_t)));
  if (dst->posd == nullptr) return VXERR_OUT_OF_MEMORY;
  dst->nPOSD = src->nPOSD;
  for (int b = 0; b < src->nPOSD; ++b) {
    const posd_block_t &s = src->posd[b];
    posd_block_t &d = dst->posd[b];
    d.block_id = s.block_id;
    d.dim = s.dim;
    d.n_tri = s.n_tri;
    d.n_entries = s.n_entries;
    d.tri_var = copy_ints(s.tri_var, s.n_tri);
    if (s.n_tri > 0 && s.tri_var != nullptr && d.tri_var == nullptr) return VXERR_OUT_OF_MEMORY;
  }
  return 0;
}

int VXcopyALLDIFFData(VXmodel *src, VXmodel *dst) {
  if (src == nullptr || dst == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (dst->alldiff != nullptr || dst->n_alldiff > 0) VXdeleteALLDIFFData(dst);
  if (src->alldiff == nullptr || src->n_alldiff <= 0) return 0;
  dst->alldiff = static_cast<alldiff_t *>(std::calloc(src->n_alldiff, sizeof(alldiff_t)));
  if (dst->alldiff == nullptr) return VXERR_OUT_OF_MEMORY;
  dst->n_alldiff = src->n_alldiff;
  for (int b = 0; b < src->n_alldiff; ++b) {
    const alldiff_t &s = src->alldiff[b];
    alldiff_t &d = dst->alldiff[b];
    d.id = s.id;
    d.dim = s.dim;
    d.lb = s.lb;
    d.ub = s.ub;
    d.vars = copy_ints(s.vars, s.dim);
    if (s.dim > 0 && s.vars != nullptr && d.vars == nullptr) return VXERR_OUT_OF_MEMORY;
  }
  return 0;
}

int VXdeleteMatrixData(VXmodel *m) {
  if (m == nullptr) return 0;
  VXdeleteSolution(&m->sol);
  VXmipdeleteSolution(&m->mipsol);
  VXgopdeleteSolution(&m->gopsol);
  VXdeleteBlockInfo(&m->blockinfo);
  VXdeleteIISInfo(&m->iisinfo);
  VXdeleteIUSInfo(&m->iusinfo);
  VXdeleteJavaHandle(&m->java_handles);
  VXfreeSolverMemory(m);
  VXfreeHashMemory(m);
  VXfreeCutpool(m);

  release(m->a_coef);
  release(m->a_beg);
  release(m->a_len);
  release(m->a_row);
  release(m->acolpos);
  // The row-wise copy goes too: the next load builds it from its own data.
  release(m->r_beg);
  release(m->r_col);
  release(m->r_coef);
  m->rowwise_valid = 0;
  release(m->rhs);
  release(m->ranges);
  release(m->obj_coef);
  release(m->lower);
  release(m->upper);
  release(m->con_type);
  release(m->flip);
  release(m->var_type);
  release(m->set_work);
  release(m->grad_partial_rows);
  release(m->x_start);
  release(m->x_start_part_idx);
  release(m->x_start_part_val);
  vxi_free_qc_arrays(m);
  VXdeleteCONEData(m);
  vxi_free_nlp_arrays(m);
  VXdeleteSETSData(m);
  VXdeleteSCData(m);
  VXdeleteJacobian(m);
  VXdeletePOSDData(m);

  if (instruction_list_t *il = m->ilist) {
    il->quad_check = 0;
    il->n_qc = 0;
    il->const_var = -1;
    il->n_obj_nl = il->n_con_nl = il->n_obj_ent = il->n_con_ent = 0;
    il->err_row = il->n_fun_calls = il->n_grad_calls = il->n_hes_calls = 0;
    for (row_list_t *l : {&il->obj_list, &il->con_list}) {
      const int n = l->nrows;
      for (int *a : {l->nl_class, l->flags, l->aux_rowint, l->row_aux})
        if (a != nullptr && n > 0) std::memset(a, 0, sizeof(int) * n);
      if (l->rhs != nullptr && n > 0) std::memset(l->rhs, 0, sizeof(double) * n);
    }
    vxi_ivec_free(&il->nl_var_mark);
    release(il->vars.aux);
  }
  lmat_destroy(&m->nlp_lmat1);
  lmat_destroy(&m->nlp_lmat2);
  lmat_destroy(&m->nlp_lmat3);

  m->n_vars = m->n_cons = m->nonz = 0;
  m->n_vars_cap = m->n_cons_cap = 0;
  m->n_qc_nnz = 0;
  m->obj_sense = 1;
  m->obj_const = 0.0;
  m->cols_sorted = 0;
  m->ilist_loaded = 0;
  m->lnz_cons_before = m->lnz_vars_before = m->lnz_ints_before = 0;
  m->lnz_cons_added = m->lnz_vars_added = m->lnz_ints_added = 0;
  m->status = VXI_MODEL_UNLOADED;
  return 0;
}
