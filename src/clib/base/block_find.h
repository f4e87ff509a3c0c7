// Finding a block structure in a model's constraint matrix.
#pragma once

#include "varno.h"

// Finds blocks of the given link type and loads them as the model's block
// structure (VXloadBlockStructure). Type 2 (no linking rows or columns):
// the connected components of the rows and columns, numbered from 1 in
// order of first appearance; empty rows and columns go to block 0. 0,
// 2010, 2009 without data, 2029 for other link types, 2001.
int VXfindBlockStructure(pVXmodel model, int nBlock, int nType);
