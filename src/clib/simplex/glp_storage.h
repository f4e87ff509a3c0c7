// Storage of the simplex work record: all arrays obtained in one step from
// the record's counts, and the release of a (possibly partly built) record.
#pragma once

struct glp_t;
struct VXmodel;
struct spvec_t;
struct spx_col_t;

// Obtains every array of a zeroed record whose m, n, nonz, refacfrq,
// mark_ints, phist_on and model are set. 0, or 2001 (what was obtained
// stays for freeglp).
int VXI_spx_malloc(glp_t *glp);
// A zeroed work record, or NULL.
glp_t *vxi_glp_calloc(void);
// Releases the record with everything it owns; NULL does nothing.
void freeglp(glp_t *glp);
// Releases a sparse vector record (allocated alone) and its arrays.
void freesparsv(spvec_t *v);
// Releases the arrays of a sparse vector embedded in another record.
void vxi_free_spvec_arrays(spvec_t *v);
// Releases the shared entry storage of a column store (first record) and the
// store itself.
void freesparsv2(spx_col_t *cols);
// Releases the saved copies of weights, perturbations and bases of a
// record (all re-created on demand) and keeps the record.
void freeold(glp_t *glp);

// Call counters of the model's profiler for building and releasing work
// records; counted only with profiler level bit 0x800.
enum { VXI_COUNTER_LPINI = 9, VXI_COUNTER_FREEGLP = 10 };
void vxi_count_glp_event(VXmodel *model, int counter);
