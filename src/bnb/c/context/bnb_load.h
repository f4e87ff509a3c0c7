// Loading a branch-and-bound context from a model: parameters, LP and
// integer data, cut capacities, bounds and work areas.
#pragma once

struct bnb_context_t;
struct bnb_pam_t;
struct VXmodel;

// Cut room for a model of m rows, n columns and nnz nonzeros: max_cuts rows
// and max_cut_nnz nonzeros (before the short-column rule). Sums are taken in
// 64 bits and capped so that rows plus cut rows, and nonzeros plus cut
// nonzeros, stay addressable by an int.
void bnb_cut_capacity(long long m, long long n, long long nnz, double add_cut_per, int *max_cuts,
                      int *max_cut_nnz);

// Fills ctx (zero-filled, or loaded here before and then released first)
// from lp_model with the values of bnb_block; derived values are written
// back into lp_bnb_block. A NULL block stands for lp_model's own. 0, the
// code of a failed data query, or 2001; a failed load is released with
// bnb_unload.
int bnb_load(bnb_context_t *ctx, VXmodel *lp_model, VXmodel *orig_model, bnb_pam_t *lp_bnb_block,
             const bnb_pam_t *bnb_block, int print_level, int is_sub_mip, char *msg_buf);
