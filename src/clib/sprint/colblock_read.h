// Block reader of the column-block method: reads an MPS file sequentially in
// blocks of about 100 bytes completed to whole lines, with one reader per
// section (ROWS, counting pass over COLUMNS, RHS, column by column, BOUNDS
// group by group). Fields are separated by spaces; names hold at most 29
// characters.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

constexpr int kColBlockNameMax = 29;

struct DataBlock {
  FILE *file = nullptr;
  std::string block;
  int cursor = 0;
  int64_t lines = 0;  // file lines consumed through this state
  int eof = 0;
};

// One parsed line: its fields (at most 6 kept, the count counts all).
struct cb_line_t {
  std::string field[6];
  int count = 0;
};

using cb_rowmap_t = std::unordered_map<std::string, int>;

// Next block of the file; 2597 when the end was reached before.
int VXIreadBlockOfLines(DataBlock *db);
// Order and presence of ROWS, COLUMNS, RHS, ENDATA: 0, 2002, 2577-2580.
int VXIcheckForMandatoryTags(const char *path);
// Reads the next non-blank, non-comment line; with commit false the cursor
// stays at its start. 2597 at the end of the file.
int cb_next_line(DataBlock *db, cb_line_t *line, bool commit, bool rows_mode = false);
// Passes over lines up to and including the one whose first field is word.
int cb_skip_to(DataBlock *db, const char *word);

struct cb_rows_t {
  std::vector<std::string> names;
  std::vector<char> types;
  int n_eq = 0;
  std::string objname;
};
int VXIgetConstraintInfoFromMpsFile(DataBlock *db, cb_rows_t *rows, int64_t *errline);

// Counting pass from the line after COLUMNS through the RHS header. Entries
// on unknown rows are rejected.
int VXIgetNoOfColumns(DataBlock *db, const std::string &objname, const cb_rowmap_t &rows,
                      int64_t *ncols, int64_t *nnz, double *maxcost, int64_t *errline);

int VXIgetRhsInfoFromMpsFile(DataBlock *db, const cb_rowmap_t &rows, int m,
                             const std::string &objname, std::vector<double> *rhs,
                             double *objconst, int *bounds_follow, int64_t *errline);

struct cb_column_t {
  std::string name;
  double cost = 0;
  std::vector<int> rows;
  std::vector<double> vals;
};
// Next column; *end set when the RHS header was met (no column then when
// the column is empty).
int VXIgetNextColumnFromMpsFile(DataBlock *db, const std::string &objname,
                                const cb_rowmap_t &rows, cb_column_t *col, int *end);

struct cb_bound_t {
  std::string name;
  double lower = 0, upper = 1e30;
  int mandatory = 0;
  bool valid = false;  // a group was read
};
int VXIgetBoundsInfoForNextColumn(DataBlock *db, cb_bound_t *group, int *ended, int64_t *errline);
