// MPS reader: one pass over the file through a state machine over the
// sections, collecting the model into a description that is loaded into the
// model store at the end (VXreadMPSFile in mps_api.cpp).
#include "clib/io/mps_read.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "clib/base/alloc.h"

namespace {

enum State {
  ST_NAME = 0,
  ST_AFTER_NAME = 1,
  ST_OBJSENSE = 2,
  ST_ROWS = 3,
  ST_COLUMNS = 4,
  ST_RHS = 5,
  ST_RANGES = 6,
  ST_BOUNDS = 7,
  ST_END = 8,
  ST_QUAD = 9,
  ST_CONE = 11,
  ST_IND = 26,
};

constexpr double AIJ_ZEROTOL = 2.22045e-16;
constexpr double DBL_EPS = 2.220446049250313e-16;

bool kw(const char *field, const char *word) {
  return VXstrncmp(field, word, std::strlen(word)) == 0;
}

bool is_quad_header(const char *f) {
  return kw(f, "QMATRIX") || kw(f, "QSECTION") || kw(f, "QCMATRIX") || kw(f, "QUADS") ||
         kw(f, "QUADOBJ");
}

struct Reader {
  vxi_model_desc_t &d;
  int format;
  bool fixed, bindefault;
  int objindex, keepfree;
  pVXmodel logmodel;

  mps_linebuf_t lb{};
  mps_line_t line{};
  bool header = false;  // the current line begins with a section keyword
  char *tok[8] = {};
  int ntok = 0;

  int state = ST_NAME;
  bool quad_done = false;  // a quadratic group was read and closed
  bool in_quad = false;

  std::unordered_map<std::string, int> rows, cols, nrows, cones;
  int n_nrows = 0;       // N rows seen
  int row_pos = 0;       // rows of the ROWS section seen
  std::string prev_col;  // previous COLUMNS column
  bool have_prev = false;
  int int_mode = 0;      // 0 continuous, 1 integer, 2 binary-default integer
  bool columns_closed = false;

  // Sets: open set (-1 none), pairs (column, set)
  int open_set = -1;
  std::vector<std::pair<int, int>> set_pairs;

  // Semicontinuous: per column index into d.sc_vars
  std::vector<int> sc_pos;

  // Quadratic: row of the current block
  int q_block_row = -1;

  // Cones: open cone (-1 none)
  int open_cone = -1;

  // RHS / RANGES / BOUNDS set names fixed by the first line
  bool rhs_set = false, rng_set = false, bnd_set = false;

  // Pool entries: further N row name -> entry (or -1)
  std::unordered_map<std::string, int> pool_of_row;
  std::vector<std::vector<std::pair<int, double>>> pool_coef;

  Reader(vxi_model_desc_t &dd, int fmt, int oi, int kf, pVXmodel lm)
      : d(dd), format(fmt), fixed(fmt & 1), bindefault(fmt >= 2), objindex(oi),
        keepfree(kf), logmodel(lm) {}

  const char *F(int i) const { return line.slot[i - 1]; }

  int tokenize();
  int step();
  int do_rows();
  int do_columns();
  int do_rhs();
  int do_ranges();
  int do_bounds();
  int do_quad();
  int do_cone();
  int do_indicator();
  int open_quad_block();
  int open_cone_header();
  int close_cone();
  int add_column(const char *name, char type);
  int find_or_add_column(const char *name);
  // Finds a name; in fixed form also its right- and left-aligned 8-column
  // spellings (header lines are split at blanks, data fields are not).
  int lookup(const std::unordered_map<std::string, int> &map, const char *name) const;
  bool known(const std::unordered_map<std::string, int> &map, const char *name) const;
  int finish();
  void leave_columns();
};

int Reader::tokenize() {
  for (auto &s : line.slot) s = nullptr;
  line.count = 0;
  if (line.length > MPS_LINE_TEXT - 1) return VXI_E_FILE;  // over 255 characters
  header = !std::isspace((unsigned char)line.text[0]);
  // Fixed form: data lines are cut into their columns. Header lines are split
  // at blanks like free-form ones, so that the row of a QSECTION, the four
  // fields of a CSECTION and a title of any length are found.
  if (fixed && !header && state != ST_CONE && state != ST_NAME) {
    VXI_GetFormattedTokens(&line);
    return 0;
  }
  // Free split (also the header lines of the fixed form, so that the row of
  // a QSECTION and the four fields of a CSECTION are found in either form).
  if (!fixed) header = std::isalpha((unsigned char)line.text[0]) != 0;
  char *save = nullptr;
  ntok = 0;
  for (char *t = VX_strtok_r(line.text, " \t", &save); t && ntok < 8;
       t = VX_strtok_r(nullptr, " \t", &save)) {
    if (t[0] == '$' || t[0] == '!') break;
    tok[ntok++] = t;
  }
  if (ntok > 7) {
    if (!header) return VXI_E_FILE;
    ntok = 7;  // words after the seventh of a header line are not used
  }
  line.count = ntok;
  auto assign = [&](std::initializer_list<int> fields) {
    int k = 0;
    for (int f : fields) line.slot[f - 1] = tok[k++];
  };
  if (header) {
    if (state == ST_NAME) {
      if (ntok >= 1) line.slot[0] = tok[0];
      if (ntok >= 2) line.slot[2] = tok[1];
      return 0;
    }
    for (int k = 0; k < ntok; ++k) line.slot[k] = tok[k];
    return 0;
  }
  if (ntok == 0) return 0;
  switch (state) {
    case ST_NAME:
    case ST_AFTER_NAME:
    case ST_END:
      return VXI_E_FILE;
    case ST_OBJSENSE:
      line.slot[1] = tok[0];
      return 0;
    case ST_ROWS:
      for (int k = 0; k < ntok; ++k) line.slot[k] = tok[k];
      return 0;
    case ST_COLUMNS:
      if (ntok == 3) {
        if (std::strcmp(tok[1], "'MARKER'") == 0)
          assign({2, 3, 5});
        else
          assign({2, 3, 4});
      } else if (ntok == 5) {
        assign({2, 3, 4, 5, 6});
      } else if (ntok == 4 && std::strcmp(tok[2], "'MARKER'") == 0) {
        assign({1, 2, 3, 5});
      } else {
        return VXI_E_FILE;
      }
      return 0;
    case ST_RHS:
    case ST_RANGES:
      if (ntok == 2) assign({3, 4});
      else if (ntok == 3) assign({2, 3, 4});
      else if (ntok == 4) assign({3, 4, 5, 6});
      else if (ntok == 5) assign({2, 3, 4, 5, 6});
      else return VXI_E_FILE;
      return 0;
    case ST_BOUNDS: {
      const char *t = tok[0];
      bool valued = kw(t, "UP") || kw(t, "LO") || kw(t, "FX") || kw(t, "UI") || kw(t, "SC") ||
                    kw(t, "LI") || kw(t, "SI");
      bool bare = kw(t, "BV") || kw(t, "PL") || kw(t, "MI") || kw(t, "FR");
      if (valued && ntok == 3) assign({1, 3, 4});
      else if (bare && ntok == 2) assign({1, 3});
      else
        for (int k = 0; k < ntok && k < 6; ++k) line.slot[k] = tok[k];
      return 0;
    }
    case ST_QUAD:
      if (ntok == 3) assign({2, 3, 4});
      else if (ntok <= 2) for (int k = 0; k < ntok; ++k) line.slot[k] = tok[k];
      else return VXI_E_FILE;
      return 0;
    case ST_CONE:
      if (ntok == 1) assign({1});
      else return VXI_E_FILE;
      return 0;
    case ST_IND:
      if (ntok == 4) {
        line.slot[1] = tok[1];
        line.slot[2] = tok[2];
        line.slot[3] = tok[3];
      } else {
        return VXI_E_FILE;
      }
      return 0;
    default:
      return VXI_E_INTERNAL;
  }
}

int Reader::add_column(const char *name, char type) {
  int j = d.num_cols();
  if (!cols.emplace(name, j).second) return VXI_E_FILE;
  d.col_names.emplace_back(name);
  d.obj.push_back(0);
  d.lower.push_back(0);
  d.upper.push_back(columns_closed && type == 'Z' ? 1.0 : VXI_INF);
  d.col_type.push_back(type);
  d.beg.push_back((int)d.idx.size());
  sc_pos.push_back(-1);
  return 0;
}

bool Reader::known(const std::unordered_map<std::string, int> &map, const char *name) const {
  if (map.count(name)) return true;
  if (fixed && std::strlen(name) < 8) {
    char b[16];
    std::snprintf(b, sizeof b, "%8s", name);
    if (map.count(b)) return true;
    std::snprintf(b, sizeof b, "%-8s", name);
    if (map.count(b)) return true;
  }
  return false;
}

int Reader::lookup(const std::unordered_map<std::string, int> &map, const char *name) const {
  auto it = map.find(name);
  if (it != map.end()) return it->second;
  if (fixed && std::strlen(name) < 8) {
    char b[16];
    std::snprintf(b, sizeof b, "%8s", name);
    it = map.find(b);
    if (it != map.end()) return it->second;
    std::snprintf(b, sizeof b, "%-8s", name);
    it = map.find(b);
    if (it != map.end()) return it->second;
  }
  return -1;
}

int Reader::find_or_add_column(const char *name) {
  int found = lookup(cols, name);
  if (found >= 0) return found;
  int j = d.num_cols();
  if (add_column(name, 'C')) return -1;
  return j;
}

void Reader::leave_columns() {
  if (columns_closed) return;
  columns_closed = true;
  for (int j = 0; j < d.num_cols(); ++j)
    if (d.col_type[j] == 'Z') d.upper[j] = 1.0;
}

int Reader::do_rows() {
  if (!F(1) || !F(2)) return VXI_E_FILE;
  const char *f1 = F(1);
  char t = f1[0] == ' ' ? f1[1] : f1[0];
  t = (char)std::toupper((unsigned char)t);
  int pos = row_pos++;
  if (t == 'E' || t == 'G' || t == 'L') {
    if (!rows.emplace(F(2), d.num_rows()).second) return VXI_E_FILE;
    d.row_names.emplace_back(F(2));
    d.row_type.push_back(t);
    d.rhs.push_back(0);
    d.range.push_back(0);
    d.range_flag.push_back(0);
    return 0;
  }
  if (t != 'N') return VXI_E_FILE;
  // Objective-pool fields: rank, weight, absolute and relative tolerance,
  // sense, only for an N row whose letter stands first in field 1.
  int entry = -1;
  if ((f1[0] == 'N' || f1[0] == 'n') && F(3)) {
    vxi_objpool_entry_t e;
    e.rank = (int)std::strtol(F(3), nullptr, 10);
    e.weight = F(4) ? std::strtod(F(4), nullptr) : 0;
    e.abstol = F(5) ? std::strtod(F(5), nullptr) : 0;
    e.reltol = F(6) ? std::strtod(F(6), nullptr) : 0;
    e.sense = F(7) ? (int)std::strtol(F(7), nullptr, 10) : 1;
    e.row_pos = pos;
    e.name = F(2);
    entry = (int)d.pool.size();
    d.pool.push_back(std::move(e));
    pool_coef.emplace_back();
  }
  if (!d.has_obj_name && n_nrows == objindex) {
    d.obj_name = F(2);
    d.has_obj_name = true;
  } else if (keepfree) {
    if (!rows.emplace(F(2), d.num_rows()).second) return VXI_E_FILE;
    d.row_names.emplace_back(F(2));
    d.row_type.push_back('N');
    d.rhs.push_back(0);
    d.range.push_back(0);
    d.range_flag.push_back(0);
  } else {
    if (!nrows.emplace(F(2), entry).second) return VXI_E_FILE;
  }
  n_nrows++;
  return 0;
}

int Reader::do_columns() {
  const char *f1 = F(1);
  if (header) {
    if (kw(f1, "RHS")) {
      leave_columns();
      state = ST_RHS;
      return 0;
    }
    if (is_quad_header(f1)) {
      leave_columns();
      state = ST_QUAD;
      return open_quad_block();
    }
    if (kw(f1, "CSECTION")) {
      leave_columns();
      state = ST_CONE;
      return open_cone_header();
    }
    return VXI_E_FILE;
  }
  if (f1 && (std::strcmp(f1, "S1") == 0 || std::strcmp(f1, "S2") == 0)) {
    if (VXstrcmp(F(3), "'MARKER'") == 0 && VXstrcmp(F(5), "'SOSEND'") == 0) {
      open_set = -1;
      return 0;
    }
    if (VXstrcmp(F(3), "'MARKER'") != 0 || VXstrcmp(F(5), "'SOSORG'") != 0) return VXI_E_FILE;
    if (open_set < 0) {
      open_set = (int)d.set_type.size();
      d.set_type.push_back(f1[1] == '1' ? 1 : 2);
    }
    return 0;
  }
  if (f1) return VXI_E_FILE;
  if (VXstrncmp(F(3), "'MARKER'", 8) == 0) {
    const char *m = F(5);
    if (VXstrncmp(m, "'SOSEND'", 8) == 0) {
      if (open_set < 0) return VXI_E_FILE;
      open_set = -1;
    } else if (VXstrncmp(m, "'SOSORG'", 8) == 0) {
      if (open_set < 0) {
        open_set = (int)d.set_type.size();
        d.set_type.push_back(bindefault ? 1 : 3);
      }
    } else if (VXstrncmp(m, "'INTORG'", 8) == 0) {
      int_mode = bindefault ? 2 : 1;
    } else {
      int_mode = 0;
    }
    return 0;
  }
  if (!F(2) || !F(3) || !F(4)) return VXI_E_FILE;
  if (VXI_IsNumber(F(4))) return VXI_E_FILE;
  if (!have_prev || prev_col != F(2)) {
    int j = d.num_cols();
    if (add_column(F(2), int_mode == 0 ? 'C' : int_mode == 1 ? 'I' : 'Z')) return VXI_E_FILE;
    if (open_set >= 0) set_pairs.emplace_back(j, open_set);
    prev_col = F(2);
    have_prev = true;
  }
  int j = d.num_cols() - 1;
  for (int pair = 0; pair < 2; ++pair) {
    const char *rn = pair == 0 ? F(3) : F(5);
    const char *vs = pair == 0 ? F(4) : F(6);
    if (pair == 1) {
      if (!rn && !vs) break;
      if (!rn || !vs) return VXI_E_FILE;
      if (VXI_IsNumber(vs)) return VXI_E_FILE;
    }
    double v = std::strtod(vs, nullptr);
    if (!std::isfinite(v)) return VXI_E_FILE;
    auto it = rows.find(rn);
    if (it != rows.end()) {
      if (std::fabs(v) < AIJ_ZEROTOL) {
        vxi_file_log(logmodel, 1,
                     "\nWarning: zero coefficient (|%e|<%e) for variable '%s' in row '%s' ignored.",
                     v, AIJ_ZEROTOL, F(2), rn);
        continue;
      }
      d.idx.push_back(it->second);
      d.val.push_back(v);
      continue;
    }
    if (d.has_obj_name && d.obj_name == rn) {
      d.obj[j] = v;
      continue;
    }
    auto nt = nrows.find(rn);
    if (nt != nrows.end()) {
      if (nt->second >= 0) pool_coef[nt->second].emplace_back(j, v);
      continue;
    }
    return VXI_E_FILE;
  }
  return 0;
}

// Applies the set-name rule of RHS, RANGES and BOUNDS; false when the line
// belongs to another set and is skipped.
static bool take_set(const char *setname, bool &fixed_yet, std::string &name, bool &has) {
  if (!fixed_yet) {
    fixed_yet = true;
    name = setname ? setname : "        ";
    has = true;
    return true;
  }
  if (!setname) return name == "        ";
  return name == setname;
}

int Reader::do_rhs() {
  if (!F(3) || !F(4)) return VXI_E_FILE;
  if (!take_set(F(2), rhs_set, d.rhs_name, d.has_rhs_name)) return 0;
  for (int pair = 0; pair < 2; ++pair) {
    const char *rn = pair == 0 ? F(3) : F(5);
    const char *vs = pair == 0 ? F(4) : F(6);
    if (pair == 1) {
      if (!rn && !vs) break;
      if (!rn || !vs) return VXI_E_FILE;
    }
    if (VXI_IsNumber(vs)) return VXI_E_FILE;
    double v = std::strtod(vs, nullptr);
    if (!std::isfinite(v)) return VXI_E_FILE;
    auto it = rows.find(rn);
    if (it != rows.end()) {
      d.rhs[it->second] = v;
      continue;
    }
    if (nrows.count(rn)) continue;
    if (d.has_obj_name && d.obj_name == rn) {
      d.obj_const = -v;
      vxi_file_log(logmodel, 1,
                   "\nMPS Warning: Objective function has a constant term of %g\nMPS Warning: "
                   "VARNO API accounts for this term when reporting the objective value.\nMPS "
                   "Warning: Third-party solvers may ignore such constant terms.\n",
                   -v);
      continue;
    }
    return VXI_E_FILE;
  }
  return 0;
}

int Reader::do_ranges() {
  if (!take_set(F(2), rng_set, d.rng_name, d.has_rng_name)) return 0;
  for (int pair = 0; pair < 2; ++pair) {
    const char *rn = pair == 0 ? F(3) : F(5);
    const char *vs = pair == 0 ? F(4) : F(6);
    if (pair == 1) {
      if (!rn && !vs) break;
      if (!rn || !vs) return VXI_E_FILE;
    }
    auto it = rows.find(rn);
    if (it == rows.end()) return VXI_E_FILE;
    if (VXI_IsNumber(vs)) return VXI_E_FILE;
    double v = std::strtod(vs, nullptr);
    if (!std::isfinite(v)) return VXI_E_FILE;
    d.range[it->second] = v;
    d.range_flag[it->second] = 1;
  }
  return 0;
}

int Reader::do_bounds() {
  if (header || !F(1) || !F(3)) {
    const char *f1 = F(1);
    if (header && is_quad_header(f1)) {
      state = ST_QUAD;
      return open_quad_block();
    }
    if (header && kw(f1, "CSECTION")) {
      state = ST_CONE;
      return open_cone_header();
    }
    if (header && kw(f1, "INDICATORS")) {
      state = ST_IND;
      return 0;
    }
    if (header && kw(f1, "ENDATA")) {
      state = ST_END;
      return 0;
    }
    return VXI_E_FILE;
  }
  if (!take_set(F(2), bnd_set, d.bnd_name, d.has_bnd_name)) return 0;
  int j = find_or_add_column(F(3));
  if (j < 0) return VXI_E_FILE;
  double v = 0;
  if (F(4)) {
    if (VXI_IsNumber(F(4))) return VXI_E_FILE;
    v = std::strtod(F(4), nullptr);
    if (std::isnan(v)) return VXI_E_FILE;
  }
  const char *t = F(1);
  bool sc = sc_pos[j] >= 0;
  char &type = d.col_type[j];
  // A binary-default integer column that receives a bound is a general
  // integer column: its default upper bound 1 no longer applies.
  auto to_int = [&]() {
    if (type == 'Z') {
      type = 'I';
      if (d.upper[j] == 1.0) d.upper[j] = VXI_INF;
    }
  };
  // SI (semi-integer) is SC on an integer column: ignoring it would drop the
  // column's restriction without a word.
  bool si = kw(t, "SI");
  if (kw(t, "SC") || si) {
    if (si) type = 'I';
    if (v < 0) return VXI_E_FILE;
    if (v == 0) {
      if (sc) return VXI_E_FILE;
      d.lower[j] = d.upper[j] = 0;
      return 0;
    }
    if (!sc) {
      // The "on" range starts at the column's lower bound (a later LO line
      // may still set it).
      sc_pos[j] = (int)d.sc_vars.size();
      d.sc_vars.push_back(j);
      d.sc_lower.push_back(std::min(d.lower[j] > 0 ? d.lower[j] : 0.0, v));
      d.sc_upper.push_back(v);
    } else {
      d.sc_upper[sc_pos[j]] = v;
    }
    d.upper[j] = v;
    d.lower[j] = 0;
    return 0;
  }
  if (kw(t, "LO") || kw(t, "LI")) {
    bool li = kw(t, "LI");
    if (li) {
      double f = std::floor(v);
      v = (v - f <= 1e-15) ? f : std::ceil(v);
    }
    if (sc) {
      if (v < 0) return VXI_E_FILE;
      d.sc_lower[sc_pos[j]] = v;
    } else {
      d.lower[j] = v <= -VXI_INF ? -VXI_INF : v;
    }
    if (li && type == 'Z' && d.upper[j] == 1.0) d.upper[j] = VXI_INF;
    if (li) type = 'I';
    else to_int();
    return 0;
  }
  bool refuse = kw(t, "UP") || kw(t, "FX") || kw(t, "FR") || kw(t, "MI") || kw(t, "PL") ||
                kw(t, "BV") || kw(t, "UI");
  if (sc && refuse) return VXI_E_FILE;
  if (kw(t, "UP")) {
    to_int();
    d.upper[j] = v > 1e28 ? VXI_INF : v;
  } else if (kw(t, "FX")) {
    to_int();
    d.lower[j] = d.upper[j] = v;
  } else if (kw(t, "FR")) {
    d.lower[j] = -VXI_INF;
    d.upper[j] = VXI_INF;
    to_int();
  } else if (kw(t, "MI")) {
    d.lower[j] = -VXI_INF;
    to_int();
  } else if (kw(t, "PL")) {
    d.upper[j] = VXI_INF;
    to_int();
  } else if (kw(t, "BV")) {
    d.lower[j] = 0;
    d.upper[j] = 1;
    type = 'B';
  } else if (kw(t, "UI")) {
    double c = std::ceil(v);
    d.upper[j] = (c - v <= 1e-15) ? c : std::floor(v);
    if (d.upper[j] > 1e28) d.upper[j] = VXI_INF;
    type = 'I';
  }
  return 0;
}

int Reader::open_quad_block() {
  const char *f1 = F(1);
  if (in_quad == false && quad_done) return VXI_E_FILE;  // one group per file
  in_quad = true;
  if (kw(f1, "QSECTION") || kw(f1, "QCMATRIX")) {
    if (line.count != 2 || !F(2)) return VXI_E_FILE;
    int r = lookup(rows, F(2));
    std::unordered_map<std::string, int> objmap;
    if (d.has_obj_name) objmap.emplace(d.obj_name, 0);
    if (r >= 0) {
      q_block_row = r;
    } else if (known(objmap, F(2))) {
      q_block_row = -1;
    } else if (known(nrows, F(2))) {
      q_block_row = -2;
    } else {
      return VXI_E_FILE;
    }
    return 0;
  }
  if (kw(f1, "QMATRIX") && F(2))
    vxi_file_log(logmodel, 1, "\nWarning: ignoring QMATRIX row name '%s'", F(2));
  q_block_row = -1;
  return 0;
}

int Reader::do_quad() {
  const char *f1 = F(1);
  if (header) {
    if (kw(f1, "CSECTION")) {
      in_quad = false;
      quad_done = true;
      state = ST_CONE;
      return open_cone_header();
    }
    if (is_quad_header(f1)) return open_quad_block();
    int next = kw(f1, "ENDATA")       ? ST_END
               : kw(f1, "RHS")        ? ST_RHS
               : kw(f1, "RANGES")     ? ST_RANGES
               : kw(f1, "BOUNDS")     ? ST_BOUNDS
               : kw(f1, "INDICATORS") ? ST_IND
                                      : -1;
    if (next < 0) return VXI_E_FILE;
    in_quad = false;
    quad_done = true;
    state = next;
    return 0;
  }
  if (!F(2)) return 0;
  if (!F(3) || !F(3)[0] || !F(4)) return VXI_E_FILE;
  int a = find_or_add_column(F(2));
  int b = find_or_add_column(F(3));
  if (a < 0 || b < 0) return VXI_E_FILE;
  if (VXI_IsNumber(F(4))) return VXI_E_FILE;
  double v = std::strtod(F(4), nullptr);
  if (!std::isfinite(v)) return VXI_E_FILE;
  d.q_row.push_back(q_block_row);
  d.q_c1.push_back(std::max(a, b));
  d.q_c2.push_back(std::min(a, b));
  d.q_val.push_back(v);
  return 0;
}

int Reader::close_cone() {
  if (open_cone < 0) return 0;
  int k = open_cone;
  int size = (int)d.cone_vars.size() - d.cone_beg[k];
  char t = d.cone_type[k];
  if (size == 0 || (t == 'R' && size < 2) || ((t == 'E' || t == 'P') && size != 3))
    return VXI_E_FILE;
  open_cone = -1;
  return 0;
}

int Reader::open_cone_header() {
  if (line.count != 4 || !F(2) || !F(3) || !F(4)) return VXI_E_FILE;
  if (int e = close_cone()) return e;
  const char *t = F(4);
  char letter = kw(t, "QUAD") ? 'Q' : kw(t, "RQUAD") ? 'R' : kw(t, "PEXP") ? 'E'
               : kw(t, "PPOW") ? 'P' : 0;
  if (!letter) return VXI_E_FILE;
  double param = 0;
  if (letter == 'P') {
    if (VXI_IsNumber(F(3))) return VXI_E_FILE;
    param = std::strtod(F(3), nullptr);
    if (!std::isfinite(param)) return VXI_E_FILE;
  }
  // A repeated cone name is refused: its members would be ambiguous.
  if (!cones.emplace(F(2), (int)d.cone_type.size()).second) return VXI_E_FILE;
  open_cone = (int)d.cone_type.size();
  d.cone_names.emplace_back(F(2));
  d.cone_type.push_back(letter);
  d.cone_param.push_back(param);
  d.cone_beg.push_back((int)d.cone_vars.size());
  return 0;
}

int Reader::do_cone() {
  const char *f1 = F(1);
  if (header) {
    if (kw(f1, "CSECTION")) return open_cone_header();
    int next = kw(f1, "ENDATA")       ? ST_END
               : kw(f1, "RHS")        ? ST_RHS
               : kw(f1, "RANGES")     ? ST_RANGES
               : kw(f1, "BOUNDS")     ? ST_BOUNDS
               : kw(f1, "INDICATORS") ? ST_IND
                                      : -1;
    if (next < 0) return VXI_E_FILE;
    if (int e = close_cone()) return e;
    state = next;
    return 0;
  }
  if (line.count != 1 || !f1 || open_cone < 0) return VXI_E_FILE;
  int j = find_or_add_column(f1);
  if (j < 0) return VXI_E_FILE;
  d.cone_vars.push_back(j);
  return 0;
}

int Reader::do_indicator() {
  d.has_indicators = true;
  if (!F(3) || !F(4)) return VXI_E_NOCOL;
  if (!F(2)) return VXI_E_NOROW;
  auto c = cols.find(F(3));
  if (c == cols.end()) return VXI_E_COLRANGE;
  auto r = rows.find(F(2));
  if (r == rows.end()) return VXI_E_ROWRANGE;
  if (VXI_IsNumber(F(4))) return VXI_E_FILE;
  double v = std::strtod(F(4), nullptr);
  if (!(std::fabs(v) <= DBL_EPS || std::fabs(v - 1) <= DBL_EPS)) return VXI_E_FILE;
  for (int r0 : d.ind_row)
    if (r0 == r->second) return VXI_E_DUPLICATE;
  d.ind_row.push_back(r->second);
  d.ind_col.push_back(c->second);
  d.ind_val.push_back(v > 0.5 ? 1 : 0);
  return 0;
}

int Reader::step() {
  const char *f1 = F(1);
  switch (state) {
    case ST_NAME:
      if (!header || !kw(f1, "NAME")) return VXI_E_FILE;
      if (F(3)) {
        d.title = F(3);
        d.has_title = true;
      }
      state = ST_AFTER_NAME;
      return 0;
    case ST_AFTER_NAME:
      if (header && kw(f1, "ROWS")) {
        d.sense = 1;
        state = ST_ROWS;
        return 0;
      }
      if (header && kw(f1, "OBJSENSE")) {
        state = ST_OBJSENSE;
        return 0;
      }
      return VXI_E_FILE;
    case ST_OBJSENSE:
      if (header && kw(f1, "ROWS")) {
        state = ST_ROWS;
        return 0;
      }
      if (header) return VXI_E_FILE;
      if (kw(F(2), "MAX")) d.sense = -1;
      else if (kw(F(2), "MIN")) d.sense = 1;
      else return VXI_E_FILE;
      return 0;
    case ST_ROWS:
      if (header) {
        if (kw(f1, "COLUMNS")) {
          state = ST_COLUMNS;
          return 0;
        }
        return VXI_E_FILE;
      }
      return do_rows();
    case ST_COLUMNS:
      return do_columns();
    case ST_RHS:
      if (header) {
        if (kw(f1, "RANGES")) state = ST_RANGES;
        else if (kw(f1, "INDICATORS")) state = ST_IND;
        else if (kw(f1, "BOUNDS")) state = ST_BOUNDS;
        else if (is_quad_header(f1)) { state = ST_QUAD; return open_quad_block(); }
        else if (kw(f1, "CSECTION")) { state = ST_CONE; return open_cone_header(); }
        else if (kw(f1, "ENDATA")) state = ST_END;
        else return VXI_E_FILE;
        return 0;
      }
      return do_rhs();
    case ST_RANGES:
      if (header) {
        // Every section that may follow, the five quadratic headers
        // included, so that quadratic lines are never read as ranges.
        if (kw(f1, "BOUNDS")) state = ST_BOUNDS;
        else if (is_quad_header(f1)) { state = ST_QUAD; return open_quad_block(); }
        else if (kw(f1, "CSECTION")) { state = ST_CONE; return open_cone_header(); }
        else if (kw(f1, "INDICATORS")) state = ST_IND;
        else if (kw(f1, "ENDATA")) state = ST_END;
        else return VXI_E_FILE;
        return 0;
      }
      if (!F(3) || !F(4)) return 0;
      return do_ranges();
    case ST_BOUNDS:
      return do_bounds();
    case ST_QUAD:
      return do_quad();
    case ST_CONE:
      return do_cone();
    case ST_IND:
      if (header) {
        if (kw(f1, "RANGES")) state = ST_RANGES;
        else if (kw(f1, "BOUNDS")) state = ST_BOUNDS;
        else if (is_quad_header(f1)) { state = ST_QUAD; return open_quad_block(); }
        else if (kw(f1, "CSECTION")) { state = ST_CONE; return open_cone_header(); }
        else if (kw(f1, "ENDATA")) state = ST_END;
        else return VXI_E_FILE;
        return 0;
      }
      return do_indicator();
    case ST_END:
      return VXI_E_FILE;
    default:
      return VXI_E_INTERNAL;
  }
}

int Reader::finish() {
  int n = d.num_cols();
  // Columns: binary-default integers, repeated rows (the first entry stays).
  std::vector<int> mark(d.num_rows(), -1);
  std::vector<int> nbeg(n + 1, 0);
  size_t out = 0;
  for (int j = 0; j < n; ++j) {
    if (d.col_type[j] == 'Z') d.col_type[j] = (d.lower[j] == 0 && d.upper[j] == 1) ? 'B' : 'I';
    int b = d.beg[j], e = j + 1 < (int)d.beg.size() ? d.beg[j + 1] : (int)d.idx.size();
    nbeg[j] = (int)out;
    for (int k = b; k < e; ++k) {
      int r = d.idx[k];
      if (mark[r] == j) continue;
      mark[r] = j;
      d.idx[out] = r;
      d.val[out] = d.val[k];
      ++out;
    }
  }
  nbeg[n] = (int)out;
  d.idx.resize(out);
  d.val.resize(out);
  d.beg = std::move(nbeg);
  bool any_int = false;
  for (char c : d.col_type)
    if (c != 'C') any_int = true;
  if (!any_int) d.col_type.clear();

  // Cones: a column may belong to one cone only.
  if (!d.cone_type.empty()) {
    d.cone_beg.push_back((int)d.cone_vars.size());
    std::vector<char> cm(n, 0);
    for (int j : d.cone_vars) {
      if (cm[j]) {
        vxi_file_log(logmodel, 1, "\nMPS Reader: Invalid cone mark.");
        return VXI_E_FILE;
      }
      cm[j] = 1;
    }
  }

  // Sets: members grouped by set, in column order.
  int ns = (int)d.set_type.size();
  if (ns > 0) {
    std::vector<int> cnt(ns + 1, 0);
    for (auto &p : set_pairs) cnt[p.second + 1]++;
    // Sets without members are dropped (the set loader refuses them).
    std::vector<int> keep(ns, -1);
    std::vector<char> types;
    int kept = 0;
    for (int s = 0; s < ns; ++s)
      if (cnt[s + 1] > 0) {
        keep[s] = kept++;
        types.push_back(d.set_type[s]);
      }
    std::vector<int> beg(kept + 1, 0);
    for (auto &p : set_pairs) beg[keep[p.second] + 1]++;
    for (int s = 0; s < kept; ++s) beg[s + 1] += beg[s];
    std::vector<int> vars(set_pairs.size());
    std::vector<int> fill(beg.begin(), beg.end() - 1);
    for (auto &p : set_pairs) vars[fill[keep[p.second]]++] = p.first;
    d.set_type = std::move(types);
    d.set_beg = std::move(beg);
    d.set_vars = std::move(vars);
    if (d.set_type.empty()) d.set_beg.clear();
  }

  // Quadratic entries of further N rows are dropped.
  size_t q = 0;
  for (size_t k = 0; k < d.q_row.size(); ++k) {
    if (d.q_row[k] == -2) continue;
    d.q_row[q] = d.q_row[k];
    d.q_c1[q] = d.q_c1[k];
    d.q_c2[q] = d.q_c2[k];
    d.q_val[q] = d.q_val[k];
    ++q;
  }
  d.q_row.resize(q);
  d.q_c1.resize(q);
  d.q_c2.resize(q);
  d.q_val.resize(q);

  // Objective pool coefficient vectors.
  for (size_t e = 0; e < d.pool.size(); ++e) {
    d.pool[e].coef.assign(n, 0.0);
    for (auto &p : pool_coef[e]) d.pool[e].coef[p.first] = p.second;
  }
  return 0;
}

}  // namespace

int vxi_mps_read_source(mps_read_fn read, void *ctx, int gzip, int format, int objindex,
                        int keepfree, vxi_model_desc_t &d, mps_read_error_t &err,
                        pVXmodel logmodel) {
  d = vxi_model_desc_t();
  err = mps_read_error_t();
  if (format < 0 || format > 3) format = 0;
  Reader r(d, format, objindex, keepfree, logmodel);
  if (mps_linebuf_init(&r.lb, read, ctx, gzip)) return VXI_E_NOMEM;
  int rc = 0;
  for (;;) {
    VXI_GetLineSrc(&r.lb, &r.line);
    if (!r.lb.cursor) {
      if (r.state != ST_END) {
        vxi_file_log(logmodel, 1, "\nMPS Reader: Unexpected end of file. ENDATA section missing.");
        rc = VXI_E_FILE;
        err.line = r.lb.line_number;
        err.text = "";
      }
      break;
    }
    rc = r.tokenize();
    if (!rc) rc = r.step();
    if (rc) {
      err.line = r.lb.line_number;
      err.text.assign(r.line.start, (size_t)r.line.length);
      break;
    }
    if (r.state == ST_END) break;
  }
  err.lines = r.lb.line_number;
  if (!rc) {
    rc = r.finish();
    if (rc) {
      err.line = r.lb.line_number;
      err.text.assign(r.line.start, (size_t)r.line.length);
    }
  }
  mps_linebuf_free(&r.lb);
  return rc;
}

namespace {
struct MemSrc {
  const char *p;
  long left;
};
long mem_read(void *ctx, char *buf, long size) {
  auto *m = static_cast<MemSrc *>(ctx);
  long n = m->left < size ? m->left : size;
  if (n > 0) std::memcpy(buf, m->p, (size_t)n);
  m->p += n;
  m->left -= n;
  return n;
}
}  // namespace

int vxi_mps_read_text(const char *text, long length, int format, int objindex, int keepfree,
                      vxi_model_desc_t &d, mps_read_error_t &err) {
  MemSrc m{text, text ? length : 0};
  return vxi_mps_read_source(mem_read, &m, 0, format, objindex, keepfree, d, err, nullptr);
}
