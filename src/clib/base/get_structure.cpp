// Getters of the infeasibility and unboundedness records, the ranges and
// the integer-solution extras.
#include <cstdlib>
#include <cstring>

#include "bnb/c/mip_duals.h"

#include "clib/base/getters.h"
#include "clib/base/model_params.h"
#include "clib/base/sol_records.h"
#include "varno.h"

int VXgetIISInts(pVXmodel m, int *suf, int *iis, int *cols) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  const iisinfo_t *r = m->iisinfo;
  if (r == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  if (suf) *suf = r->n_suf_ints;
  if (iis) *iis = r->n_iis_ints;
  if (cols && r->n_iis_ints > 0) std::memcpy(cols, r->int_cols, sizeof(int) * r->n_iis_ints);
  return 0;
}

int VXgetIIS(pVXmodel m, int *row_suf, int *row_iis, int *rows, int *col_suf, int *col_iis,
             int *cols, int *bounds) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  const iisinfo_t *r = m->iisinfo;
  if (r == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  if (row_suf) *row_suf = r->n_suf_rows;
  if (row_iis) *row_iis = r->n_iis_rows;
  int mode = vxi_model_int_param(m, VX_IPARAM_IIS_GETMODE, 0);
  if (rows && r->n_iis_rows > 0) std::memcpy(rows, r->rows, sizeof(int) * r->n_iis_rows);
  if (mode != 0) return VXgetIISInts(m, col_suf, col_iis, cols);
  if (col_suf) *col_suf = r->n_suf_bnds;
  if (col_iis) *col_iis = r->n_iis_bnds;
  if (cols && r->n_iis_bnds > 0) std::memcpy(cols, r->bnd_cols, sizeof(int) * r->n_iis_bnds);
  if (bounds && r->n_iis_bnds > 0) std::memcpy(bounds, r->bnd_types, sizeof(int) * r->n_iis_bnds);
  return 0;
}

int VXgetIISSETs(pVXmodel m, int *suf, int *iis, int *sets) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  const iisinfo_t *r = m->iisinfo;
  if (r == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  if (suf) *suf = r->n_suf_sets;
  if (iis) *iis = r->n_iis_sets;
  if (sets && r->n_iis_sets > 0 && r->sets) std::memcpy(sets, r->sets, sizeof(int) * r->n_iis_sets);
  return 0;
}

int VXgetIUS(pVXmodel m, int *suf, int *ius, int *cols) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  const iusinfo_t *r = m->iusinfo;
  if (r == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  if (suf) *suf = r->n_suf_cols;
  if (ius) *ius = r->n_ius_cols;
  if (cols && r->n_ius_cols > 0) std::memcpy(cols, r->cols, sizeof(int) * r->n_ius_cols);
  return 0;
}

int VXgetRangeData(pVXmodel m, double *r) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  if (m->ranges == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  if (r != nullptr && m->n_cons > 0) std::memcpy(r, m->ranges, sizeof(double) * m->n_cons);
  return 0;
}

namespace {

bool mip_has_values(const mipsol_t *s) {
  int st = s->MIPstatus;
  return st == VX_STATUS_OPTIMAL || st == VX_STATUS_BASIC_OPTIMAL || st == VX_STATUS_FEASIBLE ||
         st == VX_STATUS_LOCAL_OPTIMAL;
}

// Fills the four cached arrays of the integer solution on first need.
int fill_mip_cache(VXmodel *m) {
  mipsol_t *s = m->mipsol;
  if (s->cache_y != nullptr && s->cache_dj != nullptr && s->cache_rstatus != nullptr &&
      s->cache_cstatus != nullptr)
    return 0;
  const int rows = m->n_cons > 0 ? m->n_cons : 1, cols = m->n_vars > 0 ? m->n_vars : 1;
  if (s->cache_rstatus == nullptr)
    s->cache_rstatus = static_cast<int *>(std::calloc(rows, sizeof(int)));
  if (s->cache_cstatus == nullptr)
    s->cache_cstatus = static_cast<int *>(std::calloc(cols, sizeof(int)));
  if (s->cache_y == nullptr) s->cache_y = static_cast<double *>(std::calloc(rows, sizeof(double)));
  if (s->cache_dj == nullptr) s->cache_dj = static_cast<double *>(std::calloc(cols, sizeof(double)));
  int rc = 0;
  if (!s->cache_rstatus || !s->cache_cstatus || !s->cache_y || !s->cache_dj)
    rc = VXERR_OUT_OF_MEMORY;
  else
    rc = VXgetDualMIPsolution(m, nullptr, s->cache_y, s->cache_dj, s->cache_cstatus,
                              s->cache_rstatus);
  if (rc != 0) {
    std::free(s->cache_rstatus), std::free(s->cache_cstatus);
    std::free(s->cache_y), std::free(s->cache_dj);
    s->cache_rstatus = s->cache_cstatus = nullptr;
    s->cache_y = s->cache_dj = nullptr;
  }
  return rc;
}

int mip_extra_guard(VXmodel *m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->mipsol == nullptr || !mip_has_values(m->mipsol)) return VXERR_INFO_NOT_AVAILABLE;
  return fill_mip_cache(m);
}

}  // namespace

int VXgetMIPDualSolution(pVXmodel m, double *duals) {
  if (duals == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int rc = mip_extra_guard(m);
  if (rc == 0 && m->n_cons > 0) std::memcpy(duals, m->mipsol->cache_y, sizeof(double) * m->n_cons);
  return rc;
}

int VXgetMIPReducedCosts(pVXmodel m, double *reduced) {
  if (reduced == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int rc = mip_extra_guard(m);
  if (rc == 0 && m->n_vars > 0)
    std::memcpy(reduced, m->mipsol->cache_dj, sizeof(double) * m->n_vars);
  return rc;
}

int VXgetMIPBasis(pVXmodel m, int *cstat, int *rstat) {
  if (cstat == nullptr && rstat == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int rc = mip_extra_guard(m);
  if (rc != 0) return rc;
  if (cstat != nullptr && m->n_vars > 0)
    std::memcpy(cstat, m->mipsol->cache_cstatus, sizeof(int) * m->n_vars);
  if (rstat != nullptr && m->n_cons > 0)
    std::memcpy(rstat, m->mipsol->cache_rstatus, sizeof(int) * m->n_cons);
  return 0;
}
