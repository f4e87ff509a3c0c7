// Column callback shared by the LU engines that fetch the basis column by
// column: number of entries of column id, with its row indices and values
// (valid until the next call).
#pragma once

typedef int (*lu_getcol_fn)(void *user, int id, int **ind, double **val);
