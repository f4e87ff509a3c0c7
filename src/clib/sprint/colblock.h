// Column-block method: solves an LP given as an MPS file without loading its
// matrix, through a working LP of artificial columns plus a growing set of
// columns chosen by pricing every column of the file in baskets; the result
// goes to a binary solution file (VXsolveFileLP, VXreadSolutionFileLP).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "varno.h"

struct SolInfo {
  int rows = 0;
  int n_art = 0;
  int n_vars = 0;
  std::vector<double> x;
  std::vector<double> y;
  std::vector<std::string> names;
  std::vector<int64_t> colnum;
  double obj = 0;
  int status = 0;
  int passes = 0;
  double seconds = 0;
};

// Basket and selection sizes from the file's columns, coefficients and rows.
void VXIparamDetermine(int64_t ncols, int64_t nnz, int rows, int *basket, int *select);
// Writes the binary solution file: 0, 2002 or 2595.
int VXIwriteSolutionToSolFile(const char *path, int layout, int64_t ncols, const SolInfo &info);
