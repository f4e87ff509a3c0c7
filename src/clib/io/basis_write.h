// Basis files written from a model's continuous solution record (text
// statuses, the basis matrix as coordinates, the basic columns as an MPS
// model with an optional LU dump), and the derived-model MPS writers (the
// explicit dual, the presolved model).
#pragma once

#include "varno.h"

// One line per column then per row: name and status word. 2010, 2009 (no
// solution record), 2015 (counts unavailable, or a nonlinear model), 2002.
int VXIwriteBasTxtFile(pVXmodel model, const char *path);
// The basis matrix in coordinate form; 2044 (file written) when the basic
// columns and rows do not make a square matrix; errors as the text form.
int VXIwriteBasMtxFile(pVXmodel model, const char *path);
// The basic columns as a fixed MPS model, every row an equality; 2002,
// 2005 (an N row or no usable basis), 2009 (LU dump without a factor).
int VXIwriteBasMPSFile(pVXmodel model, const char *path);
