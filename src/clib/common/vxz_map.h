// Text-keyed map of pointers, used by the bindings of outside libraries to
// map a model handle (printed as text) to the outside library's object.
// Built on a small ordered dictionary (red-black tree) with caller-supplied
// compare function and node allocator. Also: integer-to-text in any radix.
#pragma once

#include <cstddef>

// Ordered-dictionary node: the map owns the key (a copy) and the value.
struct dnode_t {
  dnode_t *left;
  dnode_t *right;
  dnode_t *parent;
  int color;
  const void *key;
  void *data;
};

typedef int (*dict_comp_t)(const void *a, const void *b);
typedef dnode_t *(*dnode_alloc_t)(void *context);
typedef void (*dnode_free_t)(dnode_t *node, void *context);

struct dict_t;  // ordered dictionary (opaque)

typedef dict_t vxz_map_t;

// Node hooks used by the map.
dnode_t *cpi_dnode_alloc(void *context);
void cpi_dnode_free(dnode_t *node, void *context);
int cpi_comp_str(const void *a, const void *b);

// New empty map holding at most `limit` entries (pass -1 for no limit).
vxz_map_t *vxz_map_new(unsigned long limit);
// Inserts, replaces or (NULL value) removes the entry of key. 0; -1 for a
// NULL map or key; 2015 when the entry cannot be inserted.
int vxz_map_set(vxz_map_t *map, const char *key, void *value);
// As vxz_map_set with a value that is a copy of text, owned by the map.
int vxz_map_set_x(vxz_map_t *map, const char *key, const char *text);
void *vxz_map_get(vxz_map_t *map, const char *key);
// Releases every entry (value, key, node) and the map; sets *map to NULL.
void vxz_map_free(vxz_map_t **map);
// Number of entries (0 for NULL).
std::size_t vxz_map_count(const vxz_map_t *map);
// Writes the pointer with "%p"; returns the length.
int vxz_map_ptr2str(void *pointer, char *buffer, int size);
// Sets the process-wide log level of the maps; returns its address.
int *vxz_map_set_loglev(int level);

// Integer to text in radix 2..32 (digits 0-9 then a-v); return the buffer.
char *VXI_itoa(int value, char *buffer, int radix);
char *VXI_ltoa(long value, char *buffer, int radix);
// Reverses the text in place; returns it.
char *VXI_strrev(char *text);
