// Pool of packed warm-start bases shared by tree nodes through use counts.
// One form is chosen at creation: fixed-size bit records (two bits per
// column, one per row) or variable-size lists of the basic variables and the
// nonbasic columns not at their default bound.
#pragma once

#include <cstdint>

struct VXmodel;

struct bnb_basis_pool_t {
  uint8_t *bits;
  int32_t bit_slots;
  int32_t bit_used;
  int32_t *bit_free;
  int32_t *bit_rows;
  int32_t bit_free_count;
  int32_t bit_slot_bytes;
  int32_t row_capacity;
  int32_t *store;
  int32_t *slot_table;  // per slot: offset, length
  int32_t *list_free;   // slot, or ~slot when its storage was given up
  uint8_t *use_counts;
  int32_t list_free_count;
  int32_t list_slots;
  int32_t store_capacity;
  int32_t free_ints;
  int32_t list_used;
  int32_t store_used;
  int32_t bit_form;
  int32_t list_mode;  // 2: list records hold nonbasic entries only
};

// Chooses the form for S slots, n columns, h rows and t reserve rows and
// allocates; 2001 (nothing allocated) when memory runs out.
int node_create_BasicPool(bnb_basis_pool_t *pool, int slots, int n, int h, int reserve);
void node_destroy_BasicPool(bnb_basis_pool_t *pool);
// A free slot for a record of `ints` ints (list form); growth 0 forbids
// growing, 1 doubles, other values add that many slots (bit form). -1 when
// none can be had (pool unchanged).
int node_get_free_basic(bnb_basis_pool_t *pool, int ints, int growth);
void node_make_basic_free(bnb_basis_pool_t *pool, int slot);
// Ints of the list record of a basis in the pool's mode (or `mode` 0/1).
int node_basic_record_length(const bnb_basis_pool_t *pool, const int *cstat, const int *rstat,
                             int rows, int n, int mode);
// Fills a slot, use count 0. Bit form: 1 when the basic entries do not add
// up to the row capacity. List form: 2015 when the slot is too short or the
// basis does not give `length` ints (nothing is trusted then).
int node_pack_basic(bnb_basis_pool_t *pool, int slot, const int *cstat, const int *rstat,
                    int rows, int n, int length, int mode);
// Unpacks a slot for `rows` rows; 1 when the basis is usable.
int node_unpack_basic(bnb_basis_pool_t *pool, int slot, int *cstat, int *rstat, int rows, int n,
                      int *packed_rows, const VXmodel *model);
void node_inc_usebasic(bnb_basis_pool_t *pool, int slot);
void node_dec_usebasic(bnb_basis_pool_t *pool, int slot);
int node_usebasic(const bnb_basis_pool_t *pool, int slot);
