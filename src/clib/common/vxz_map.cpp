// Text-keyed pointer map over an ordered dictionary, and number-to-text.
#include "clib/common/vxz_map.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

int MAP_LOGLEV = 0;

struct node_less {
  dict_comp_t comp;
  bool operator()(const dnode_t *a, const dnode_t *b) const { return comp(a->key, b->key) < 0; }
};

char *dup_text(const char *s) {
  std::size_t n = std::strlen(s) + 1;
  char *p = static_cast<char *>(std::malloc(n));
  if (p) std::memcpy(p, s, n);
  return p;
}

}  // namespace

// The dictionary keeps node pointers in a balanced tree ordered by the
// compare function; nodes come from and go back to the allocator hooks.
struct dict_t {
  std::set<dnode_t *, node_less> tree;
  unsigned long limit;
  dnode_alloc_t alloc;
  dnode_free_t release;
  void *context;
  dict_t(dict_comp_t comp, unsigned long lim)
      : tree(node_less{comp}), limit(lim), alloc(nullptr), release(nullptr), context(nullptr) {}
};

namespace {

dnode_t *dict_lookup(dict_t *d, const void *key) {
  dnode_t probe{};
  probe.key = key;
  auto it = d->tree.find(&probe);
  return it == d->tree.end() ? nullptr : *it;
}

bool dict_insert(dict_t *d, dnode_t *node) {
  if (d->tree.size() >= d->limit) return false;
  try {
    return d->tree.insert(node).second;
  } catch (...) {
    return false;
  }
}

bool dict_detach(dict_t *d, dnode_t *node) { return d->tree.erase(node) == 1; }

// Fresh node holding a copy of key and the value; NULL when memory fails.
dnode_t *make_node(dict_t *d, const char *key, void *value) {
  dnode_t *node = d->alloc(d->context);
  if (!node) return nullptr;
  char *k = dup_text(key);
  if (!k) {
    std::free(node);
    return nullptr;
  }
  node->key = k;
  node->data = value;
  return node;
}

void release_key_and_node(dnode_t *node) {
  std::free(const_cast<void *>(node->key));
  std::free(node);
}

}  // namespace

dnode_t *cpi_dnode_alloc(void *) { return static_cast<dnode_t *>(std::calloc(1, sizeof(dnode_t))); }

void cpi_dnode_free(dnode_t *node, void *) {
  if (!node) return;
  if (node->data) std::free(node->data);
  if (node->key) std::free(const_cast<void *>(node->key));
  std::free(node);
}

int cpi_comp_str(const void *a, const void *b) {
  return std::strcmp(static_cast<const char *>(a), static_cast<const char *>(b));
}

vxz_map_t *vxz_map_new(unsigned long limit) {
  dict_t *d = nullptr;
  try {
    d = new dict_t(cpi_comp_str, limit);
  } catch (...) {
    return nullptr;
  }
  d->alloc = cpi_dnode_alloc;
  d->release = cpi_dnode_free;
  if (MAP_LOGLEV > 0) std::printf("\nInfo: new uuid map %p", static_cast<void *>(d));
  return d;
}

int vxz_map_set(vxz_map_t *map, const char *key, void *value) {
  if (!map || !key) return -1;
  dnode_t *node = dict_lookup(map, key);
  if (node) {
    if (!dict_detach(map, node)) return -1;
    // The old value stays with the caller: only the map's own key copy
    // and the node are released.
    node->data = nullptr;
    release_key_and_node(node);
    if (!value) return 0;
  } else if (!value) {
    if (MAP_LOGLEV > 0) std::printf("Warning: cannot delete node, key='%s' not found\n", key);
    return 0;
  }
  dnode_t *fresh = make_node(map, key, value);
  if (!fresh) return 2015;
  if (!dict_insert(map, fresh)) {
    fresh->data = nullptr;
    release_key_and_node(fresh);
    return 2015;
  }
  return 0;
}

int vxz_map_set_x(vxz_map_t *map, const char *key, const char *text) {
  if (!map || !key) return -1;
  dnode_t *node = dict_lookup(map, key);
  if (node) {
    if (!dict_detach(map, node)) return -1;
    std::free(node->data);
    node->data = nullptr;
    if (!text) {
      release_key_and_node(node);
      return 0;
    }
    release_key_and_node(node);
  } else if (!text) {
    if (MAP_LOGLEV > 0) std::printf("Warning: cannot delete node, key='%s' not found\n", key);
    return 0;
  }
  char *copy = dup_text(text);
  if (!copy) return -1;
  dnode_t *fresh = make_node(map, key, copy);
  if (!fresh) {
    std::free(copy);
    return -1;
  }
  if (!dict_insert(map, fresh)) {
    map->release(fresh, map->context);
    return 2015;
  }
  return 0;
}

void *vxz_map_get(vxz_map_t *map, const char *key) {
  if (!map || !key) return nullptr;
  dnode_t *node = dict_lookup(map, key);
  return node ? node->data : nullptr;
}

void vxz_map_free(vxz_map_t **map) {
  if (!map) return;
  dict_t *d = *map;
  if (d) {
    for (dnode_t *node : d->tree) d->release(node, d->context);
    d->tree.clear();
    delete d;
    if (MAP_LOGLEV > 0) std::printf("Info: free'd uuid map\n");
  }
  *map = nullptr;
}

std::size_t vxz_map_count(const vxz_map_t *map) { return map ? map->tree.size() : 0; }

int vxz_map_ptr2str(void *pointer, char *buffer, int size) {
  if (!buffer || size <= 0) return 0;
  int n = std::snprintf(buffer, static_cast<std::size_t>(size), "%p", pointer);
  if (n >= size) n = size - 1;
  return n;
}

int *vxz_map_set_loglev(int level) {
  MAP_LOGLEV = level;
  return &MAP_LOGLEV;
}

char *VXI_strrev(char *text) {
  if (!text) return text;
  std::size_t n = std::strlen(text);
  if (n < 2) return text;
  for (std::size_t i = 0, j = n - 1; i < j; ++i, --j) {
    char c = text[i];
    text[i] = text[j];
    text[j] = c;
  }
  return text;
}

namespace {

const char kDigits[] = "0123456789abcdefghijklmnopqrstuv";

// Digits of a magnitude, sign and reversal; the radix is taken as given
// when in 2..32 and as 10 otherwise.
char *to_text(unsigned long long mag, bool negative, char *buffer, int radix) {
  if (radix < 2 || radix > 32) radix = 10;
  char tmp[72];
  int n = 0;
  do {
    tmp[n++] = kDigits[mag % static_cast<unsigned>(radix)];
    mag /= static_cast<unsigned>(radix);
  } while (mag != 0);
  if (negative) tmp[n++] = '-';
  tmp[n] = '\0';
  VXI_strrev(tmp);
  std::memcpy(buffer, tmp, static_cast<std::size_t>(n) + 1);
  return buffer;
}

}  // namespace

char *VXI_itoa(int value, char *buffer, int radix) {
  long long v = value;
  return to_text(static_cast<unsigned long long>(v < 0 ? -v : v), v < 0, buffer, radix);
}

char *VXI_ltoa(long value, char *buffer, int radix) {
  // The magnitude is taken in unsigned arithmetic so that the smallest
  // value does not overflow.
  unsigned long long mag = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                     : static_cast<unsigned long long>(value);
  return to_text(mag, value < 0, buffer, radix);
}
