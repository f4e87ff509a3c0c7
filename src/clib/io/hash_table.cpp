// Chained string hash table: see hash_table.h.
#include "clib/io/hash_table.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "clib/base/alloc.h"
#include "varno/errors.h"

namespace {

const char kSource[] = "clib/io/hashtabl";

constexpr unsigned kBucketSizes[] = {
    29,      229,     883,     1671,    2791,    4801,    8629,    15289,   25303,
    34843,   65269,   99709,   129403,  147673,  166669,  201403,  222163,  242729,
    261431,  303491,  320237,  402761,  501131,  602309,  701507,  800999,  900551,
    1000619, 1100837, 1200359, 1500007, 2000003, 3000017, 4000037, 4500007, 5000011,
    6000011, 7000003, 8000009, 9000011, 9999991};
static_assert(sizeof kBucketSizes / sizeof kBucketSizes[0] == 41);

constexpr int kNamesStep = 100;
constexpr int kPoolSlack = 801;
constexpr int kNodesStep = 100000;

// Ensures room for one more node. 0 or 2001 (nodes unchanged).
int reserve_node(HashTable *t) {
  if (t->node_count < t->nodes_capacity) return 0;
  long long want = static_cast<long long>(t->nodes_capacity) + t->nodes_capacity / 10 + kNodesStep;
  if (want > INT_MAX) return VXERR_OUT_OF_MEMORY;
  void *p = std::realloc(t->nodes, sizeof(HashNode) * static_cast<size_t>(want));
  if (p == nullptr) return VXERR_OUT_OF_MEMORY;
  t->nodes = static_cast<HashNode *>(p);
  t->nodes_capacity = static_cast<int>(want);
  return 0;
}

}  // namespace

unsigned HashTable_BucketCount(unsigned count) {
  for (unsigned size : kBucketSizes) {
    if (size >= count) return size;
  }
  return kBucketSizes[40];
}

int HashTable_Initialize(HashTable *t, char ***names, char **pool, unsigned count) {
  if (t == nullptr || names == nullptr || pool == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (*names != nullptr || *pool != nullptr) return VXERR_INTERNAL_ERROR;
  VXclearHashTable(t);
  unsigned buckets = HashTable_BucketCount(count);
  unsigned nodes = (count + 1u) / 10u + 1000u;
  if (count < nodes) nodes = count;

  t->heads = static_cast<int *>(std::malloc(sizeof(int) * buckets));
  t->nodes = nodes > 0 ? static_cast<HashNode *>(std::calloc(nodes, sizeof(HashNode))) : nullptr;
  if (t->heads == nullptr || (nodes > 0 && t->nodes == nullptr)) {
    HashTable_Delete(t);
    VXclearHashTable(t);
    return VXERR_OUT_OF_MEMORY;
  }
  for (unsigned i = 0; i < buckets; i++) t->heads[i] = -1;

  char **name_array = nullptr;
  char *name_pool = nullptr;
  int rc = CharPtrCalloc(&name_array, buckets, kSource, __LINE__);
  if (rc == 0) rc = CharCalloc(&name_pool, 8ull * buckets, kSource, __LINE__);
  if (rc != 0) {
    std::free(name_array);
    HashTable_Delete(t);
    VXclearHashTable(t);
    return rc;
  }
  t->bucket_count = buckets;
  t->nodes_capacity = static_cast<int>(nodes);
  t->names = name_array;
  t->names_capacity = static_cast<int>(buckets);
  t->pool = name_pool;
  t->pool_capacity = static_cast<int>(8 * buckets);
  *names = name_array;
  *pool = name_pool;
  return 0;
}

void HashTable_Hash(HashTable *t, const char *name) {
  if (t == nullptr || name == nullptr || t->bucket_count == 0) return;
  std::uint64_t h = 0;
  for (const char *p = name; *p != '\0'; p++) {
    h = (h << 4) + static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(*p)));
    std::uint64_t g = h & 0xF0000000u;
    if (g != 0) h = (h ^ (g >> 24)) & ~g;
  }
  t->last_bucket = static_cast<unsigned>(h % t->bucket_count);
}

int HashTable_Lookup(HashTable *t, const char *name, int *value) {
  if (t == nullptr || name == nullptr || t->heads == nullptr || t->bucket_count == 0) return -1;
  HashTable_Hash(t, name);
  int node = t->heads[t->last_bucket];
  t->last_node = -1;
  while (node >= 0) {
    const HashNode &n = t->nodes[node];
    if (std::strcmp(name, t->names[n.name_index]) == 0) {
      if (value != nullptr) *value = n.value;
      return n.name_index;
    }
    t->last_node = node;
    t->probe_count++;
    node = n.next;
  }
  return -1;
}

int HashTable_Insert(HashTable *t, const char *name, int value, char ***names, char **pool) {
  if (t == nullptr || name == nullptr || names == nullptr || pool == nullptr || t->heads == nullptr)
    return -VXERR_ILLEGAL_NULL_POINTER;
  if (HashTable_Lookup(t, name, nullptr) >= 0) return -1;

  size_t length = std::strlen(name);
  if (length > static_cast<size_t>(INT_MAX) ||
      static_cast<long long>(length) + t->pool_capacity + kPoolSlack > INT_MAX ||
      t->name_count >= INT_MAX - kNamesStep)
    return -VXERR_OUT_OF_MEMORY;
  int len = static_cast<int>(length);

  if (reserve_node(t) != 0) return -VXERR_OUT_OF_MEMORY;

  if (t->name_count == t->names_capacity) {
    int rc = PACharPtrRealloc(&t->names, t->pool, static_cast<vx_count_t>(t->name_count),
                              static_cast<vx_count_t>(t->names_capacity + kNamesStep), kSource,
                              __LINE__);
    if (rc != 0) return -rc;
    t->names_capacity += kNamesStep;
    *names = t->names;
  }

  if (t->pool_used + len >= t->pool_capacity) {
    std::uintptr_t old_start = reinterpret_cast<std::uintptr_t>(t->pool);
    int rc = CharRealloc(&t->pool, static_cast<vx_count_t>(t->pool_capacity + len + kPoolSlack),
                         kSource, __LINE__);
    if (rc != 0) return -rc;
    t->pool_capacity += len + kPoolSlack;
    *pool = t->pool;
    // The names keep their offsets from the start of the pool.
    if (reinterpret_cast<std::uintptr_t>(t->pool) != old_start) {
      for (int i = 0; i < t->name_count; i++) {
        std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(t->names[i]) - old_start;
        t->names[i] = t->pool + offset;
      }
    }
  }

  t->names[t->name_count] = t->pool + t->pool_used;
  std::memcpy(t->pool + t->pool_used, name, length + 1);
  t->pool_used += len + 1;

  int node = t->node_count;
  if (t->last_node < 0)
    t->heads[t->last_bucket] = node;
  else
    t->nodes[t->last_node].next = node;
  t->nodes[node].name_index = t->name_count;
  t->nodes[node].value = value;
  t->nodes[node].next = -1;
  t->node_count++;
  return t->name_count++;
}

int HashTable_Delete(HashTable *t) {
  if (t == nullptr) return VXERR_INTERNAL_ERROR;
  std::free(t->nodes);
  std::free(t->heads);
  t->nodes = nullptr;
  t->heads = nullptr;
  return 0;
}

void VXclearHashTable(HashTable *t) {
  if (t == nullptr) return;
  std::memset(t, 0, sizeof *t);
  t->last_node = -1;
}
