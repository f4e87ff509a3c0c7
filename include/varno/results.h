/* Result files around a solve: basis files, the priority file, solution
 * files and reports, compressed start points, derived-model writers. */
#ifndef VARNO_RESULTS_H
#define VARNO_RESULTS_H
#include "varno/base.h"

/* Basis statuses in a file. Format 1 binary (column then row statuses as
 * 32-bit ints), 2 the basic columns as an MPS model, 3 text, 4 the basis
 * matrix as triplets; a negative format after a simplex solve writes the
 * simplex's final basis. VXreadBasis reads format 1 only. */
VX_API int VXreadBasis(pVXmodel model, const char *path, int format);
VX_API int VXwriteBasis(pVXmodel model, const char *path, int format);
/* Branching priorities as text ("varno.pri" for an empty name). Without
 * priorities: mode > 0 gives 2009, 0 a permutation of 1..n, mode < 0
 * random values in [0, -mode]. */
VX_API int VXwriteVarPriorities(pVXmodel model, const char *path, int mode);
/* Row and column priorities of the infeasibility analysis (NULL frees). */
VX_API int VXloadIISPriorities(pVXmodel model, int *rowpri, int *colpri);
/* Name under which the barrier route exports its task (NULL clears). */
VX_API int VXsetTaskFile(pVXmodel model, const char *path);
/* Explicit dual of a linear model as MPS (sense 1 negates its objective). */
VX_API int VXwriteDualMPSFile(pVXmodel model, const char *path, int format, int sense);
/* The presolved model as path.mps and path.vtx. */
VX_API int VXwriteReducedMPSFile(pVXmodel model, const char *path, int format);
/* The model's solution as a solution file or a report, by the parameter
 * VX_IPARAM_SOL_REPORT_STYLE or by type (0-2 report, 3 and 4 file). */
VX_API int VXwriteSolution(pVXmodel model, const char *path);
VX_API int VXwriteSolutionOfType(pVXmodel model, const char *path, int type);
/* Start point from a zlib or gzip file of "name value" lines, loaded as
 * the MIP start (VXreadMipSolution) or the continuous start point. */
VX_API int VXreadMipSolution(pVXmodel model, const char *path);
VX_API int VXreadLpSolution(pVXmodel model, const char *path);
/* Column-block method: solves the LP of an MPS file (ROWS, COLUMNS, RHS,
 * BOUNDS; space-separated fields) without loading its matrix, using the
 * empty model as working LP, and writes the binary solution file
 * (44 + 8 N + 8 m bytes). basket 0 lets the method size the baskets. */
VX_API int VXsolveFileLP(pVXmodel model, const char *mpsfile, const char *solfile, int basket,
                         int select, int reserved, int *status, int *rows, long long *cols,
                         long long *errline);
/* Reads the header, the primal values of columns first..last and the duals
 * of a column-block solution file. */
VX_API int VXreadSolutionFileLP(const char *solfile, int reserved, long long first,
                                long long last, int *status, double *obj, int *rows,
                                long long *cols, int *nworking, int *passes, double *seconds,
                                double *primal, double *dual);
/* Reads a conic problem in the Conic Benchmark Format (version 1, no
 * semidefinite parts) into an empty model. */
VX_API int VXreadCBFFile(pVXmodel model, const char *path);
/* The model as TESKA model text, or as MPX algebraic text (mode: odd a
 * blank, even "*" between coefficient and name; bit 4 leaves out labels and
 * line breaks). */
VX_API int VXwriteTESKAFile(pVXmodel model, const char *path);
VX_API int VXwriteMPXFile(pVXmodel model, const char *path, int mode);
/* Sparse-vector store: records in "<base>.spv", their offsets by key in
 * "<base>.coff". Record operations return the items transferred (count,
 * key, three values, each index and value), 0 for an empty vector or a
 * refused call (negative key or offset, a record longer than the vector). */
typedef struct spv_t {
  int capacity;
  int count;
  int key;
  double value1, value2, value3;
  double reserved;
  int *indices;
  double *values;
} spv_t;
typedef struct spv_store_t spv_store_t;
VX_API spv_t *VXcreateSPV(void *ignored, int capacity);
VX_API void VXdeleteSPV(spv_t **vector);
VX_API spv_store_t *VXbioNewFile(void *ignored, const char *base, int *error);
VX_API spv_store_t *VXbioOpenFile(void *ignored, const char *base, int *error);
/* Closes both files and releases the handle. */
VX_API int VXbioCloseFile(spv_store_t *store);
VX_API long long VXbioGetSPVCount(spv_store_t *store);
VX_API int VXbioWriteIdxAt(spv_store_t *store, int key, long long offset);
VX_API int VXbioReadIdxAt(spv_store_t *store, int key, long long *offset);
VX_API int VXbioWriteSPVAt(spv_store_t *store, long long offset, spv_t *vector);
VX_API int VXbioAppendSPV(spv_store_t *store, spv_t *vector);
VX_API int VXbioReadSPVAt(spv_store_t *store, long long offset, spv_t *vector);

#endif
