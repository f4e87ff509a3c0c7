// Getters of the infeasibility and unboundedness records, the ranges and
// the integer-solution extras.
#include <cstring>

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
