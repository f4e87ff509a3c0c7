// Structured side data of a model used by the nonlinear and integer
// solvers: bilinear- and trilinear-term records, perspective cuts and
// convex-cone cuts. Each delete function frees the data and resets the
// model's reference; the copies give the destination its own arrays.
#pragma once

struct VXmodel;

// Bilinear-term (BLT) and trilinear-term (TLT) data: four arrays.
struct term_data_t {
  int count;
  int *a0, *a1, *a2;
  double *coef;
};

// Perspective cuts: references (not owned) and three int arrays.
struct persp_cuts_t {
  int count;
  int capacity;
  void **refs;
  int *i0, *i1, *i2;
};

// Convex-cone cuts: a char array, two int and two double arrays.
struct ccone_cuts_t {
  int count;
  int capacity;
  char *kind;
  int *i0, *i1;
  double *d0, *d1;
};

void VXdeleteBLTData(VXmodel *model);
void VXdeleteTLTData(VXmodel *model);
void VXdeletePerspectiveCutsData(VXmodel *model);
void delete_convexConeCuts(ccone_cuts_t **cuts);
void VXdeleteConvexConeCutsData(VXmodel *model);
// Copies (the destination's data of that kind is deleted first); 0 or 2001.
int VXcopyPerspectiveCutsData(VXmodel *src, VXmodel *dst);
int VXcopyConvexConeCutsData(VXmodel *src, VXmodel *dst);
