// MPS writer: prints a model description as an MPS file in fixed or free
// form, and the number formatting shared by the model file writers.
#pragma once

#include <cstdio>

#include "clib/io/text_model_data.h"

// Writing styles of a maximization model (VX_IPARAM_MPS_OBJ_WRITESTYLE).
enum : int { VXI_MPS_USE_MAX_NOTE = 0, VXI_MPS_USE_MAX_CARD = 1, VXI_MPS_USE_MAX_FLIP = 2 };

// Shortest rendering of x with at least six significant digits that fits
// width characters (0 or less means 22); NULL when none fits. buf must hold
// at least 64 bytes.
char *free_fmt(double x, int width, char *buf);

// Writes d to the stream. format: 0 and 2 free form, 1 and 3 fixed form.
// Returns 0 or 2004 for a row type other than E, G, L, N.
int vxi_mps_write_desc(FILE *f, const vxi_model_desc_t &d, int format, int objstyle);
