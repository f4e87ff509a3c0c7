// Column sets of the column-block method (baskets, a pass's selection and
// the working set) with their bounded max-heap on reduced costs, sort and
// merge, and the pass that prices every column of the file in baskets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "clib/sprint/colblock_read.h"

struct ColInfo {
  int count = 0;
  int capacity = 2;
  std::vector<int64_t> num;
  std::vector<std::string> name;
  std::vector<double> cost;
  std::vector<std::vector<double>> vals;
  std::vector<std::vector<int>> rows;
  std::vector<double> lower, upper;
  std::vector<double> dj;
  std::vector<int> heap;  // slots as a max-heap on dj
};

// Reduced cost w c - sum y(r) a of a column.
double VXIgetCostOfAddingNewColumn(int len, const double *vals, const int *rows,
                                   const double *duals, double cost, double weight);
// 1 when num is in the sorted list; the cursor only moves forward.
int VXIdoesElementExistInList(const int64_t *list, int len, int64_t num, int *cursor);
// Offers a column to a set bounded by cap: 1 added, 2 replaced, 0 not added.
int VXIaddColInfo(ColInfo *set, int64_t num, const cb_column_t &col, double lower,
                  double upper, double dj, int cap);
void VXIsortCols(ColInfo *set);
// target := target + source, both sorted by column number.
int VXImergeCols(ColInfo *target, const ColInfo &source);

struct cb_pass_t {
  const char *path;
  const cb_rowmap_t *rows;
  const std::string *objname;
  const double *duals;
  const int64_t *working;  // sorted column numbers of the working set
  int n_working;
  double weight;
  int basket;
  int select;
  int bounds_follow;
  int64_t ncols;
  int64_t *errline;
};
// One pass over the file: the selection of every basket merged into sel.
int VXIgetListOfGoodColumns(const cb_pass_t &pass, ColInfo *sel);
