// Name data of a model: title, vector names and the packed constraint,
// variable and cone names. Every load drops the name lookup tables of the
// kinds it replaces, so lookups answer from the new names.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "clib/base/load_data.h"
#include "clib/base/model_hash.h"
#include "varno.h"

namespace {

int set_string(char **slot, const char *text) {
  std::free(*slot);
  *slot = nullptr;
  size_t n = std::strlen(text) + 1;
  *slot = static_cast<char *>(std::malloc(n));
  if (*slot == nullptr) return VXERR_OUT_OF_MEMORY;
  std::memcpy(*slot, text, n);
  return 0;
}

// Packs count names into a fresh buffer of max(cap, total) + extra bytes with
// a zeroed offset array of pos_count ints.
int pack_names(char **names, int count, char **buf, int **pos, int pos_count, int *cap,
               int extra) {
  std::free(*buf);
  *buf = nullptr;
  std::free(*pos);
  *pos = nullptr;
  long total = 0;
  for (int i = 0; i < count; i++) total += static_cast<long>(std::strlen(names[i] ? names[i] : "")) + 1;
  long size = std::max<long>(cap != nullptr ? *cap : 0, total);
  if (size > 0x7fffffffL - extra) return VXERR_OUT_OF_MEMORY;
  *buf = static_cast<char *>(std::calloc(static_cast<size_t>(size + extra > 0 ? size + extra : 1), 1));
  *pos = static_cast<int *>(std::calloc(static_cast<size_t>(pos_count > 0 ? pos_count : 1), sizeof(int)));
  if (*buf == nullptr || *pos == nullptr) {
    std::free(*buf);
    std::free(*pos);
    *buf = nullptr;
    *pos = nullptr;
    return VXERR_OUT_OF_MEMORY;
  }
  if (cap != nullptr) *cap = static_cast<int>(size);
  long at = 0;
  for (int i = 0; i < count; i++) {
    const char *t = names[i] ? names[i] : "";
    size_t n = std::strlen(t) + 1;
    (*pos)[i] = static_cast<int>(at);
    std::memcpy(*buf + at, t, n);
    at += static_cast<long>(n);
  }
  return 0;
}

}  // namespace

int VXloadNameData(pVXmodel m, const char *pszTitle, const char *pszObjName,
                   const char *pszRhsName, const char *pszRngName, const char *pszBndName,
                   char **paszConNames, char **paszVarNames, char **paszConeNames) {
  int rc = vxi_model_guard(m);
  if (rc != 0) return rc;
  const char *single[5] = {pszTitle, pszObjName, pszRhsName, pszRngName, pszBndName};
  char **slots[5] = {&m->title, &m->obj_name, &m->rhs_name, &m->rng_name, &m->bnd_name};
  for (int k = 0; k < 5; k++)
    if (single[k] != nullptr && (rc = set_string(slots[k], single[k])) != 0) return rc;
  if (paszConNames != nullptr && m->n_cons != 0) {
    VXfreeconHashMemory(m);
    std::free(m->con_name_ptr);
    m->con_name_ptr = nullptr;
    rc = pack_names(paszConNames, m->n_cons, &m->con_names, &m->con_name_pos, m->n_cons + 1,
                    &m->con_names_cap, 1);
    if (rc != 0) return rc;
  }
  if (paszVarNames != nullptr) {
    VXfreevarHashMemory(m);
    std::free(m->var_name_ptr);
    m->var_name_ptr = nullptr;
    rc = pack_names(paszVarNames, m->n_vars, &m->var_names, &m->var_name_pos,
                    std::max(m->n_vars, m->n_vars_cap), &m->var_names_cap, 1);
    if (rc != 0) return rc;
  }
  if (paszConeNames != nullptr && m->n_cones != 0) {
    VXfreeconeHashMemory(m);
    std::free(m->cone_name_ptr);
    m->cone_name_ptr = nullptr;
    rc = pack_names(paszConeNames, m->n_cones, &m->cone_names, &m->cone_name_pos,
                    m->n_cones + 1, nullptr, 1);
    if (rc != 0) return rc;
  }
  return 0;
}

int VXfreeNameData(pVXmodel m) {
  if (m == nullptr) return 0;
  VXfreeHashMemory(m);
  char **strings[] = {&m->title, &m->obj_name, &m->rhs_name, &m->rng_name, &m->bnd_name,
                      &m->con_names, &m->var_names, &m->cone_names, &m->stage_name_buf};
  for (char **p : strings) {
    std::free(*p);
    *p = nullptr;
  }
  int **offsets[] = {&m->con_name_pos, &m->var_name_pos, &m->cone_name_pos, &m->stage_name_pos};
  for (int **p : offsets) {
    std::free(*p);
    *p = nullptr;
  }
  char ***ptrs[] = {&m->con_name_ptr, &m->var_name_ptr, &m->cone_name_ptr, &m->stage_names};
  for (char ***p : ptrs) {
    std::free(*p);
    *p = nullptr;
  }
  m->con_names_cap = m->var_names_cap = 0;
  m->n_stage_names = 0;
  return 0;
}
