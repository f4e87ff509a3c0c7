// Getters of dimensions, names, name lookups and variable types.
#include <cstring>

#include "clib/base/load_data.h"
#include "clib/base/model_hash.h"
#include "clib/base/sol_records.h"
#include "varno.h"

namespace {

int pool_length(const char *buf, const int *pos, int count) {
  if (buf == nullptr || pos == nullptr || count <= 0) return 0;
  return pos[count - 1] + static_cast<int>(std::strlen(buf + pos[count - 1])) + 1;
}

void put(int *out, int value) {
  if (out != nullptr) *out = value;
}

int name_by_index(const VXmodel *m, const char *buf, const int *pos, int count, int i,
                  char *out) {
  if (out != nullptr) out[0] = '\0';
  if (m == nullptr || buf == nullptr || pos == nullptr || m->cb_loc < 0)
    return VXERR_INFO_NOT_AVAILABLE;
  if (i < 0 || i >= count) return VXERR_INDEX_OUT_OF_RANGE;
  if (out == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  std::strcpy(out, buf + pos[i]);
  return 0;
}

void copy_single(char *out, const char *text) {
  if (out != nullptr) std::strcpy(out, text != nullptr ? text : "");
}

// Names of one kind for VXgetNameData.
int copy_kind(const char *buf, const int *pos, int count, char **ptrs, char *out) {
  if (out == nullptr) return 0;
  if (buf == nullptr || pos == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  if (count <= 0) return 0;
  int used = pool_length(buf, pos, count);
  std::memcpy(out, buf, static_cast<size_t>(used));
  if (ptrs != nullptr)
    for (int i = 0; i < count; i++) ptrs[i] = out + pos[i];
  return 0;
}

int lookup(pVXmodel m, int kind, const char *name, int *index) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (index == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  *index = -1;
  const void *buf = kind == VXI_NAMES_VAR ? static_cast<const void *>(m->var_names)
                    : kind == VXI_NAMES_CON ? m->con_names
                                            : m->cone_names;
  const int *pos = kind == VXI_NAMES_VAR ? m->var_name_pos
                   : kind == VXI_NAMES_CON ? m->con_name_pos
                                           : m->cone_name_pos;
  if (m->cleared || buf == nullptr || pos == nullptr || m->cb_loc < 0)
    return VXERR_INFO_NOT_AVAILABLE;
  return vxi_name_lookup(m, kind, name, index);
}

}  // namespace

int VXgetDimensions(pVXmodel m, int *pnVars, int *pnCons, int *pnCones, int *pnAnnz,
                    int *pnQCnnz, int *pnConennz, int *pnNLPnnz, int *pnNLPobjnnz,
                    int *pnVarNamelen, int *pnConNamelen, int *pnConeNamelen) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  put(pnVars, m->n_vars);
  put(pnCons, m->n_cons);
  put(pnCones, m->n_cones);
  put(pnAnnz, m->nonz);
  put(pnQCnnz, m->n_qc_nnz);
  put(pnConennz, m->cone_nnz);
  put(pnNLPnnz, m->nlp_nonz);
  put(pnNLPobjnnz, m->nlp_nobj);
  put(pnVarNamelen, pool_length(m->var_names, m->var_name_pos, m->n_vars));
  put(pnConNamelen, pool_length(m->con_names, m->con_name_pos, m->n_cons));
  put(pnConeNamelen, pool_length(m->cone_names, m->cone_name_pos, m->n_cones));
  return 0;
}

int VXgetReducedDim(pVXmodel m, int *pnVars, int *pnCons, int *pnNonz, int *pnInts) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  if (m->mipsol != nullptr) {
    put(pnVars, m->mipsol->n_vars_red);
    put(pnCons, m->mipsol->n_cons_red);
    put(pnNonz, m->mipsol->nonzeros_red);
    put(pnInts, m->mipsol->n_int_red);
    return 0;
  }
  if (m->sol == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  put(pnVars, m->sol->n_vars_red);
  put(pnCons, m->sol->n_cons_red);
  put(pnNonz, m->sol->nonzeros_red);
  put(pnInts, 0);
  return 0;
}

int VXgetNameData(pVXmodel m, char *pszTitle, char *pszObjName, char *pszRhsName,
                  char *pszRngName, char *pszBndName, char **paszConNames, char *pachConNameData,
                  char **paszVarNames, char *pachVarNameData) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  copy_single(pszTitle, m->title);
  copy_single(pszObjName, m->obj_name);
  copy_single(pszRhsName, m->rhs_name);
  copy_single(pszRngName, m->rng_name);
  copy_single(pszBndName, m->bnd_name);
  rc = copy_kind(m->con_names, m->con_name_pos, m->n_cons, paszConNames, pachConNameData);
  if (rc != 0) return rc;
  return copy_kind(m->var_names, m->var_name_pos, m->n_vars, paszVarNames, pachVarNameData);
}

int VXgetVariableNamej(pVXmodel m, int j, char *out) {
  if (m == nullptr) {
    if (out != nullptr) out[0] = '\0';
    return VXERR_INFO_NOT_AVAILABLE;
  }
  return name_by_index(m, m->var_names, m->var_name_pos, m->n_vars, j, out);
}

int VXgetConstraintNamei(pVXmodel m, int i, char *out) {
  if (m == nullptr) {
    if (out != nullptr) out[0] = '\0';
    return VXERR_INFO_NOT_AVAILABLE;
  }
  return name_by_index(m, m->con_names, m->con_name_pos, m->n_cons, i, out);
}

int VXgetConeNamei(pVXmodel m, int k, char *out) {
  if (m == nullptr) {
    if (out != nullptr) out[0] = '\0';
    return VXERR_INFO_NOT_AVAILABLE;
  }
  return name_by_index(m, m->cone_names, m->cone_name_pos, m->n_cones, k, out);
}

int VXgetVariableIndex(pVXmodel m, const char *name, int *index) {
  return lookup(m, VXI_NAMES_VAR, name, index);
}

int VXgetConstraintIndex(pVXmodel m, const char *name, int *index) {
  return lookup(m, VXI_NAMES_CON, name, index);
}

int VXgetConeIndex(pVXmodel m, const char *name, int *index) {
  return lookup(m, VXI_NAMES_CONE, name, index);
}

int VXgetVarType(pVXmodel m, char *types) {
  int rc = vxi_getter_guard(m);
  if (rc != 0 || types == nullptr) return rc;
  for (int j = 0; j < m->n_vars; j++) types[j] = m->var_type != nullptr ? m->var_type[j] : 'C';
  return 0;
}
