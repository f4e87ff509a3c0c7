// In-memory description of a model as the file readers collect it and the
// file writers print it: linear data with names, integer and
// semicontinuous columns, sets, quadratic terms, cones, indicators and the
// extra objectives of an objective pool. The readers fill one and hand it to
// the model store in one step (vxi_desc_load); the writers take one built
// from a loaded model (vxi_desc_from_model).
#pragma once

#include <string>
#include <vector>

#include "varno.h"

// Error codes the readers and writers return.
enum : int {
  VXI_E_NOMEM = 2001,
  VXI_E_OPEN = 2002,
  VXI_E_FILE = 2003,
  VXI_E_ROWTYPE = 2004,
  VXI_E_SENSE = 2007,
  VXI_E_NOINFO = 2009,
  VXI_E_NULL = 2010,
  VXI_E_INDEX = 2014,
  VXI_E_INTERNAL = 2015,
  VXI_E_SYNTAX = 2025,
  VXI_E_NOTSUP = 2029,
  VXI_E_LOADED = 2030,
  VXI_E_NODATA = 2031,
  VXI_E_DUPLICATE = 2032,
  VXI_E_COLRANGE = 2049,
  VXI_E_ROWRANGE = 2052,
  VXI_E_NOCOL = 2068,
  VXI_E_NOROW = 2069,
};

constexpr double VXI_INF = 1e30;

// One further objective of an objective pool (MPS N rows with pool fields).
struct vxi_objpool_entry_t {
  int rank = 0;
  int sense = 1;
  double weight = 0, abstol = 0, reltol = 0;
  int row_pos = 0;           // position of the N row in the ROWS section
  std::string name;          // the N row's name
  std::vector<double> coef;  // one coefficient per column
};

struct vxi_model_desc_t {
  // Identity
  std::string title, obj_name, rhs_name, rng_name, bnd_name;
  bool has_title = false, has_obj_name = false, has_rhs_name = false,
       has_rng_name = false, has_bnd_name = false;

  int sense = 1;  // 1 minimize, -1 maximize
  double obj_const = 0;

  // Rows
  std::vector<std::string> row_names;
  std::vector<char> row_type;  // 'E', 'G', 'L', 'N'
  std::vector<double> rhs;
  std::vector<double> range;      // range value per row (0 for none)
  std::vector<int> range_flag;    // 1 when a RANGES line named the row

  // Columns, column-wise matrix (beg has n+1 entries)
  std::vector<std::string> col_names;
  std::vector<double> obj, lower, upper;
  std::vector<char> col_type;  // 'C', 'I', 'B'; empty when all continuous
  std::vector<int> beg, idx;
  std::vector<double> val;

  // Sets: type code 1..4, begin positions (count+1), members
  std::vector<char> set_type;
  std::vector<int> set_beg, set_vars;

  // Semicontinuous columns with the bounds of their "on" range
  std::vector<int> sc_vars;
  std::vector<double> sc_lower, sc_upper;

  // Quadratic entries (row -1 the objective), first index the larger
  std::vector<int> q_row, q_c1, q_c2;
  std::vector<double> q_val;

  // Cones
  std::vector<std::string> cone_names;
  std::vector<char> cone_type;  // 'Q', 'R', 'E', 'P'
  std::vector<double> cone_param;
  std::vector<int> cone_beg, cone_vars;

  // Indicator constraints
  bool has_indicators = false;
  std::vector<int> ind_row, ind_col, ind_val;

  // Objective pool entries
  std::vector<vxi_objpool_entry_t> pool;

  int num_rows() const { return (int)row_type.size(); }
  int num_cols() const { return (int)obj.size(); }
  int num_nz() const { return beg.empty() ? 0 : beg.back(); }
  bool has_int() const {
    for (char c : col_type)
      if (c == 'I' || c == 'B') return true;
    return false;
  }
  // Type letter of a column as the writers name it: "C", "S", "B" or "I".
  char vtype(int j) const;
  // Index in sc_vars of column j, -1 when it is not semicontinuous.
  int sc_index(int j) const;

 private:
  // Per-column positions in sc_vars, rebuilt when the lists change size.
  mutable std::vector<int> sc_cache_;
  mutable size_t sc_cache_count_ = 0;
};

// Loads a description into an empty model (state 13). Returns 0 or the
// first error code of the model store's loaders.
int vxi_desc_load(pVXmodel model, vxi_model_desc_t &d);

// Adds the entries of a reader's objective-pool list to the model's pool
// (entries with a negative rank are passed over). 2010 for a NULL list.
int vxi_add_objpool(pVXmodel model, std::vector<vxi_objpool_entry_t> *entries,
                    const char *text, int level);

// Builds a description of a loaded model. Names come from the model when
// use_names is set; empty strings otherwise. 2009 when the model holds no
// data.
int vxi_desc_from_model(pVXmodel model, vxi_model_desc_t &d, bool use_names);

// Records the line number and text of a failed read in the model (line 0
// and NULL text clear the record).
void vxi_set_file_error(pVXmodel model, int line, const char *text);

// Type letter of column j of a loaded model as the writers name it: "C"
// without type letters, the column's letter when it is "C" or "S", else "B"
// for bounds exactly [0, 1] and "I" otherwise.
char vxi_vtype(pVXmodel model, int j);

// Records the file name, folder and folder's last component of the path
// read in the model.
void vxi_record_path(pVXmodel model, const char *path);

// Largest of the model's LP and MIP print levels (2 when unavailable).
int vxi_text_printlevel(pVXmodel model);

// Writes a log line through the model's log function at the given level.
void vxi_file_log(pVXmodel model, int level, const char *fmt, ...)
    __attribute__((format(printf, 3, 4)));
