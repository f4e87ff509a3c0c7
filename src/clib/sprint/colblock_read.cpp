// Block reader and section readers of the column-block method.
#include "clib/sprint/colblock_read.h"

#include <cstdlib>
#include <cstring>

#include "varno.h"

namespace {

constexpr int kBlock = 100;

double to_double(const std::string &s) { return std::strtod(s.c_str(), nullptr); }

// Names and values longer than the field buffers are refused.
bool too_long(const cb_line_t &l) {
  for (int k = 0; k < l.count && k < 6; k++)
    if (l.field[k].size() > static_cast<size_t>(kColBlockNameMax)) return true;
  return false;
}

}  // namespace

int VXIreadBlockOfLines(DataBlock *db) {
  if (db->eof) {
    db->block.clear();
    db->cursor = 0;
    return VXERR_READING_PAST_EOF;
  }
  char buf[kBlock];
  const size_t got = std::fread(buf, 1, kBlock, db->file);
  std::string b(buf, got);
  if (got < static_cast<size_t>(kBlock)) {
    if (b.empty() || b.back() != '\n') b += '\n';
    db->eof = 1;
  } else if (b.back() != '\n') {
    // Complete the last line; the continuation has no length limit.
    for (;;) {
      const int c = std::fgetc(db->file);
      if (c == EOF) {
        b += '\n';
        db->eof = 1;
        break;
      }
      b += static_cast<char>(c);
      if (c == '\n') break;
    }
  } else {
    // A file ending exactly at the block boundary: the next read meets the
    // end and delivers a single newline.
  }
  db->block.swap(b);
  db->cursor = 0;
  return 0;
}

int cb_next_line(DataBlock *db, cb_line_t *line, bool commit, bool rows_mode) {
  for (;;) {
    if (db->cursor >= static_cast<int>(db->block.size())) {
      const int rc = VXIreadBlockOfLines(db);
      if (rc != 0) return rc;
    }
    const std::string &b = db->block;
    const int start = db->cursor;
    int p = start;
    if (rows_mode) {
      while (b[p] != '\n' && static_cast<unsigned char>(b[p]) < '!') p++;
    } else {
      while (b[p] == ' ') p++;
    }
    int eol = p;
    while (b[eol] != '\n') eol++;
    // Blank, comment and carriage-return lines are passed over. A comment
    // starts in the first column: an indented field may begin with "*"
    // (set names such as "*RHS*").
    if (b[p] == '\n' || b[start] == '*' || b[p] == '\r') {
      db->cursor = eol + 1;
      db->lines++;
      continue;
    }
    line->count = 0;
    for (;;) {
      const int f0 = p;
      while (static_cast<unsigned char>(b[p]) >= '!') p++;
      if (line->count < 6) line->field[line->count].assign(b, f0, p - f0);
      line->count++;
      if (b[p] != ' ') break;
      while (b[p] == ' ') p++;
      if (static_cast<unsigned char>(b[p]) < '!') break;
    }
    if (commit) {
      db->cursor = eol + 1;
      db->lines++;
    } else {
      db->cursor = start;
    }
    return 0;
  }
}

int cb_skip_to(DataBlock *db, const char *word) {
  cb_line_t l;
  for (;;) {
    const int rc = cb_next_line(db, &l, true);
    if (rc != 0) return rc;
    if (l.field[0] == word) return 0;
  }
}

int VXIcheckForMandatoryTags(const char *path) {
  DataBlock db;
  db.file = std::fopen(path, "r");
  if (db.file == nullptr) {
    std::printf("MPS file not found\n");
    return VXERR_CANNOT_OPEN_FILE;
  }
  static const char *const kTags[4] = {"ROWS", "COLUMNS", "RHS", "ENDATA"};
  int rc = 0;
  for (int k = 0; k < 4 && rc == 0; k++) {
    std::printf("Checking for %s tag\n", kTags[k]);
    if (cb_skip_to(&db, kTags[k]) != 0) rc = VXERR_SPRINT_MISSING_TAG_ROWS + k;
  }
  std::fclose(db.file);
  return rc;
}

int VXIgetConstraintInfoFromMpsFile(DataBlock *db, cb_rows_t *rows, int64_t *errline) {
  int rc = cb_skip_to(db, "ROWS");
  if (rc != 0) return rc;
  cb_line_t l;
  bool have_obj = false;
  for (;;) {
    if ((rc = cb_next_line(db, &l, false, true)) != 0) break;
    const int64_t here = db->lines;
    if (l.field[0] == "COLUMNS") {
      cb_next_line(db, &l, true, true);
      return 0;
    }
    if (l.count == 1) rc = VXERR_SPRINT_MISSING_VALUE_ROW;
    else if (l.count >= 3) rc = VXERR_SPRINT_EXTRA_VALUE_ROW;
    else if (too_long(l)) rc = VXERR_BAD_MPS_FILE;
    else if (l.field[0] == "N" && have_obj) rc = VXERR_SPRINT_MULTIPLE_OBJ_ROWS;
    else if (l.field[0] != "N" && l.field[0][0] != 'L' && l.field[0][0] != 'G' &&
             l.field[0][0] != 'E')
      rc = VXERR_BAD_CONSTRAINT_TYPE;  // the working LP provides for L, G and E rows only
    if (rc != 0) {
      if (errline != nullptr) *errline = here;
      break;
    }
    cb_next_line(db, &l, true, true);
    if (l.field[0] == "N") {
      rows->objname = l.field[1];
      have_obj = true;
    } else {
      rows->names.push_back(l.field[1]);
      rows->types.push_back(l.field[0][0]);
      if (l.field[0][0] == 'E') rows->n_eq++;
    }
  }
  rows->names.clear();
  rows->types.clear();
  return rc;
}

namespace {

// Checks a COLUMNS or RHS entry line: 3 or 5 fields, known rows.
int check_entries(const cb_line_t &l, const std::string &objname, const cb_rowmap_t &rows,
                  int missing, int extra) {
  if (l.count < 3 || l.count == 4) return missing;
  if (l.count >= 6) return extra;
  if (too_long(l)) return VXERR_BAD_MPS_FILE;
  for (int k = 1; k < l.count; k += 2)
    if (l.field[k] != objname && rows.find(l.field[k]) == rows.end()) return VXERR_BAD_MPS_FILE;
  return 0;
}

}  // namespace

int VXIgetNoOfColumns(DataBlock *db, const std::string &objname, const cb_rowmap_t &rows,
                      int64_t *ncols, int64_t *nnz, double *maxcost, int64_t *errline) {
  *ncols = 0;
  *nnz = 0;
  *maxcost = 0;
  cb_line_t l;
  std::string current;
  bool have = false;
  double cost = 0;
  for (;;) {
    const int64_t here = db->lines;
    int rc = cb_next_line(db, &l, true);
    if (rc != 0) return rc;
    if (l.field[0] == "RHS") break;
    rc = check_entries(l, objname, rows, VXERR_SPRINT_MISSING_VALUE_COL,
                       VXERR_SPRINT_EXTRA_VALUE_COL);
    if (rc != 0) {
      if (errline != nullptr) *errline = here;
      return rc;
    }
    if (!have || l.field[0] != current) {
      if (have) *maxcost = std::max(*maxcost, std::abs(cost));
      current = l.field[0];
      have = true;
      cost = 0;
      (*ncols)++;
    }
    for (int k = 1; k < l.count; k += 2) {
      if (l.field[k] == objname) cost = to_double(l.field[k + 1]);
      else (*nnz)++;
    }
  }
  if (have) *maxcost = std::max(*maxcost, std::abs(cost));
  // An empty COLUMNS section describes no LP.
  if (*ncols == 0) {
    if (errline != nullptr) *errline = db->lines - 1;
    return VXERR_SPRINT_MISSING_VALUE_COL;
  }
  return 0;
}

int VXIgetRhsInfoFromMpsFile(DataBlock *db, const cb_rowmap_t &rows, int m,
                             const std::string &objname, std::vector<double> *rhs,
                             double *objconst, int *bounds_follow, int64_t *errline) {
  rhs->assign(static_cast<size_t>(m), 0.0);
  *objconst = 0;
  cb_line_t l;
  for (;;) {
    const int64_t here = db->lines;
    int rc = cb_next_line(db, &l, true);
    if (rc != 0) return rc;
    if (l.field[0] == "BOUNDS" || l.field[0] == "ENDATA") {
      *bounds_follow = l.field[0] == "BOUNDS";
      return 0;
    }
    rc = check_entries(l, objname, rows, VXERR_SPRINT_MISSING_VALUE_RHS,
                       VXERR_SPRINT_EXTRA_VALUE_RHS);
    if (rc != 0) {
      if (errline != nullptr) *errline = here;
      return rc;
    }
    for (int k = 1; k < l.count; k += 2) {
      const double v = to_double(l.field[k + 1]);
      if (l.field[k] == objname) *objconst = -v;
      else (*rhs)[rows.at(l.field[k])] = v;
    }
  }
}

int VXIgetNextColumnFromMpsFile(DataBlock *db, const std::string &objname,
                                const cb_rowmap_t &rows, cb_column_t *col, int *end) {
  col->name.clear();
  col->cost = 0;
  col->rows.clear();
  col->vals.clear();
  *end = 0;
  cb_line_t l;
  bool have = false;
  for (;;) {
    int rc = cb_next_line(db, &l, false);
    if (rc != 0) return rc;
    if (l.field[0] == "RHS") {
      cb_next_line(db, &l, true);
      *end = 1;
      return 0;
    }
    if (have && l.field[0] != col->name) return 0;
    cb_next_line(db, &l, true);
    if (!have) {
      col->name = l.field[0];
      have = true;
    }
    for (int k = 1; k + 1 < l.count && k < 5; k += 2) {
      const double v = std::strtod(l.field[k + 1].c_str(), nullptr);
      if (l.field[k] == objname) {
        col->cost = v;
        continue;
      }
      auto it = rows.find(l.field[k]);
      if (it == rows.end()) continue;  // refused by the counting pass already
      col->rows.push_back(it->second);
      col->vals.push_back(v);
    }
  }
}

int VXIgetBoundsInfoForNextColumn(DataBlock *db, cb_bound_t *g, int *ended, int64_t *errline) {
  g->valid = false;
  g->lower = 0;
  g->upper = 1e30;
  g->mandatory = 0;
  cb_line_t l;
  for (;;) {
    const int64_t here = db->lines;
    int rc = cb_next_line(db, &l, false);
    if (rc != 0) return rc;
    const std::string &t = l.field[0];
    if (t == "ENDATA") {
      cb_next_line(db, &l, true);
      *ended = 1;
      return 0;
    }
    const bool valued = t == "UP" || t == "LO" || t == "FX";
    const bool bare = t == "FR" || t == "MI" || t == "PL";
    if (t == "UI" || t == "LI") rc = VXERR_SPRINT_INTEGER_VARS_IN_MPS;
    else if (t == "BV") rc = VXERR_SPRINT_BINARY_VARS_IN_MPS;
    else if (t == "SC") rc = VXERR_SPRINT_SEMI_CONT_VARS_IN_MPS;
    else if (!valued && !bare) rc = VXERR_SPRINT_UNKNOWN_TAG_BOUNDS;
    else if ((valued && l.count < 4) || (bare && l.count < 3)) rc = VXERR_SPRINT_MISSING_VALUE_BOUND;
    else if ((bare && l.count > 3) || l.count > 4) rc = VXERR_SPRINT_EXTRA_VALUE_BOUND;
    else if (too_long(l)) rc = VXERR_BAD_MPS_FILE;
    if (rc != 0) {
      if (errline != nullptr) *errline = here;
      return rc;
    }
    const std::string &name = l.field[2];
    if (g->valid && (name != g->name || t == "FR" || t == "FX")) return 0;
    cb_next_line(db, &l, true);
    g->name = name;
    g->valid = true;
    const double v = valued ? std::strtod(l.field[3].c_str(), nullptr) : 0.0;
    if (t == "UP") {
      g->upper = v;
    } else if (t == "LO") {
      g->lower = v;
      if (v != 0) g->mandatory = 1;
    } else if (t == "FX") {
      g->lower = g->upper = v;
      g->mandatory = 1;
    } else if (t == "FR") {
      g->lower = -1e30;
      g->upper = 1e30;
      g->mandatory = 1;
    } else if (t == "MI") {
      g->lower = -1e30;
      g->mandatory = 1;
    } else {
      g->upper = 1e30;
    }
  }
}
