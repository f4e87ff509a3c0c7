// Minimum-degree ordering with the symbolic structure of the sparse LDL'
// factor, and the pattern of a product A A'.
#pragma once

struct SparseFactor;
struct SparseMatrix;

// On entry f->dim = n and colbeg/rowind hold the full symmetric pattern in
// input numbering (diagonal included). On return f holds perm, iperm, the
// structure of L (pivot row first, then later rows ascending), supernode,
// dense_start and an unset values array of nnz doubles.
int VXI_MinimumDegreeHeuristic(SparseFactor *f);
// Pattern of a a' (no values, rows unsorted) into f; at is a' column-wise.
int VXI_FindStructureAAT(SparseMatrix *a, SparseMatrix *at, SparseFactor *f);
