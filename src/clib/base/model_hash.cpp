// Name hash tables of a model: built on the first lookup by name over the
// model's packed names, dropped whenever the names change.
#include "clib/base/model_hash.h"

#include <cstdlib>
#include <cstring>

#include "clib/io/hash_table.h"
#include "varno.h"

namespace {

// Longest name the tables accept (the lookups copy names into 255-byte
// working buffers elsewhere in the library).
constexpr size_t kMaxHashedName = 254;

struct table_slots {
  HashTable **table;
  int *built;
  char ***names;
  char **pool;
};

table_slots slots_of(VXmodel *m, int kind) {
  switch (kind) {
    case VXI_NAMES_VAR:
      return {&m->var_hash, &m->var_hash_built, &m->var_hash_names, &m->var_hash_pool};
    case VXI_NAMES_CON:
      return {&m->con_hash, &m->con_hash_built, &m->con_hash_names, &m->con_hash_pool};
    default:
      return {&m->cone_hash, &m->cone_hash_built, &m->cone_hash_names, &m->cone_hash_pool};
  }
}

void drop(table_slots s) {
  if (*s.table != nullptr) {
    HashTable_Delete(*s.table);
    std::free(*s.table);
    *s.table = nullptr;
  }
  std::free(*s.names);
  *s.names = nullptr;
  std::free(*s.pool);
  *s.pool = nullptr;
  *s.built = 0;
}

int build(VXmodel *m, int kind, table_slots s) {
  const char *buf = nullptr;
  const int *pos = nullptr;
  int count = 0;
  if (kind == VXI_NAMES_VAR) {
    buf = m->var_names, pos = m->var_name_pos, count = m->n_vars;
  } else if (kind == VXI_NAMES_CON) {
    buf = m->con_names, pos = m->con_name_pos, count = m->n_cons;
  } else {
    buf = m->cone_names, pos = m->cone_name_pos, count = m->n_cones;
  }
  if (buf == nullptr || pos == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  drop(s);
  *s.table = static_cast<HashTable *>(std::calloc(1, sizeof(HashTable)));
  if (*s.table == nullptr) return VXERR_OUT_OF_MEMORY;
  VXclearHashTable(*s.table);
  int rc = HashTable_Initialize(*s.table, s.names, s.pool, static_cast<unsigned>(count));
  for (int i = 0; rc == 0 && i < count; i++) {
    const char *name = buf + pos[i];
    if (name[0] == '\0') continue;
    if (std::strlen(name) > kMaxHashedName) {
      rc = VXERR_TRUNCATED_NAME_DATA;
      break;
    }
    int at = HashTable_Insert(*s.table, name, i, s.names, s.pool);
    if (at == -1) rc = VXERR_INDEX_DUPLICATE;
    else if (at < 0) rc = -at;
  }
  if (rc != 0) {
    drop(s);
    return rc;
  }
  *s.built = 1;
  return 0;
}

}  // namespace

int vxi_name_lookup(pVXmodel model, int kind, const char *name, int *index) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  table_slots s = slots_of(model, kind);
  if (!*s.built || *s.table == nullptr) {
    int rc = build(model, kind, s);
    if (rc != 0) return rc;
  }
  int value = -1;
  if (name == nullptr || HashTable_Lookup(*s.table, name, &value) < 0) {
    return kind == VXI_NAMES_VAR   ? VXERR_COL_TOKEN_NOT_FOUND
           : kind == VXI_NAMES_CON ? VXERR_ROW_TOKEN_NOT_FOUND
                                   : VXERR_INDEX_OUT_OF_RANGE;
  }
  *index = value;
  return 0;
}

void VXfreevarHashMemory(pVXmodel model) {
  if (model != nullptr) drop(slots_of(model, VXI_NAMES_VAR));
}

void VXfreeconHashMemory(pVXmodel model) {
  if (model != nullptr) drop(slots_of(model, VXI_NAMES_CON));
}

void VXfreeconeHashMemory(pVXmodel model) {
  if (model != nullptr) drop(slots_of(model, VXI_NAMES_CONE));
}

void VXfreeHashMemory(pVXmodel model) {
  if (model == nullptr) return;
  VXfreevarHashMemory(model);
  VXfreeconHashMemory(model);
  VXfreeconeHashMemory(model);
  table_slots stage{&model->stage_hash, &model->stage_hash_built, &model->stage_hash_names,
                    &model->stage_hash_pool};
  drop(stage);
}
