// Tokenizer, builder and line-driven reader engine of the LP format and the
// native text format.
#include "clib/io/text_model.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clib/common/vxs_stream.h"

const char *const LPF_NAME_GOODCHARS = "!\"#$%&(),.;?@_'`{}~";
const char *const VXI_COMPACT_CHARS = "\"#$%&(:,.;?@_'`{}~";
const char *const VXI_LP_STOPSET = " \t\n\r+-<>=";
const char *const VXI_VTX_STOPSET = " \t\n\r+-<>=!)";

constexpr int MAX_LINE = 1024;
constexpr double AIJ_ZEROTOL = 2.22045e-16;

int vxi_isWhite(int c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
int vxi_isWhite2(int c) { return vxi_isWhite(c) || c == ';'; }
int vxi_isValue(const char *p) {
  return *p == '+' || *p == '-' || *p == '.' || (*p >= '0' && *p <= '9');
}
int vxi_isSense(const char *p) { return *p == '<' || *p == '=' || *p == '>'; }
int vxi_isBadChar(int c, const char *set) {
  if (c == 0 || !set) return 0;
  return std::strchr(set, c) != nullptr;
}
int vxi_isColname(const char *p, const char *set) {
  unsigned char c = (unsigned char)*p;
  if (c == 0 || c >= 128) return 0;
  return std::isalpha(c) || vxi_isBadChar(c, set);
}
int vxi_isInfinity(const char *p) {
  return (p[0] == '+' || p[0] == '-') && std::tolower((unsigned char)p[1]) == 'i' &&
         std::tolower((unsigned char)p[2]) == 'n' && std::tolower((unsigned char)p[3]) == 'f';
}
int vxi_isFree(const char *p) {
  const char *w = "free";
  for (int i = 0; i < 4; ++i)
    if (std::tolower((unsigned char)p[i]) != w[i]) return 0;
  return 1;
}

double vxi_readValue(char **cursor) {
  char *p = *cursor, *s = p;
  bool digits = false;
  if (*p == '+' || *p == '-') ++p;
  while (std::isdigit((unsigned char)*p)) ++p, digits = true;
  if (*p == '.') {
    ++p;
    while (std::isdigit((unsigned char)*p)) ++p, digits = true;
  }
  if (*p == 'e' || *p == 'E') {
    ++p;
    if (*p == '+' || *p == '-') ++p;
    while (std::isdigit((unsigned char)*p)) ++p;
  }
  double v;
  if (digits) {
    std::string t(s, p);
    v = std::strtod(t.c_str(), nullptr);
  } else {
    v = *s == '-' ? -1.0 : 1.0;
  }
  if (vxi_isWhite(*p)) ++p;
  *cursor = p;
  return v;
}

int vxi_readSense(char **cursor) {
  char *p = *cursor;
  int c1 = p[0], c2 = p[1], r;
  if (c2 == '<' || c2 == '>') r = c2, p += 2;
  else if (c2 == '=') r = c1, p += 2;
  else r = c1, p += 1;
  if (vxi_isWhite(*p)) ++p;
  *cursor = p;
  return r;
}

bool vxi_isKeyword(char **cursor, const char *pattern) {
  const char *t = *cursor;
  const char *q = pattern;
  while (*q) {
    if (*q == '[') {
      ++q;
      while (*q && *q != ']' && *t && std::tolower((unsigned char)*t) == *q) ++t, ++q;
      while (*q && *q != ']') ++q;
      if (*q == ']') ++q;
      continue;
    }
    if (!*t || std::tolower((unsigned char)*t) != *q) return false;
    ++t, ++q;
  }
  if (*t && !vxi_isWhite(*t) && !vxi_isSense(t)) return false;
  *cursor = const_cast<char *>(t);
  return true;
}

double vxi_readInfinity(char **cursor) {
  char *p = *cursor;
  double v = *p == '-' ? -VXI_INF : VXI_INF;
  ++p;
  char *q = p;
  if (vxi_isKeyword(&q, "inf[inity]")) p = q;
  *cursor = p;
  return v;
}

bool vxi_isRowname(char **cursor, char *name, int *count, char terminator) {
  char *p = *cursor;
  char *t = std::strchr(p, terminator);
  if (!t) return false;
  char *e = t;
  while (e > p && e[-1] == ' ') --e;
  if (e == p) {
    *cursor = t + 1;
    return false;
  }
  char *s = e;
  while (s > p && s[-1] != ' ') --s;
  size_t n = e - s;
  if (n > 255) n = 255;
  std::memcpy(name, s, n);
  name[n] = '\0';
  *cursor = t + 1;
  if (count) (*count)++;
  return true;
}

char *vxi_sgets(char *buffer, int size, char **cursor, int total, int *position) {
  if (*position >= total) return nullptr;
  char *p = *cursor;
  if (*p == '\n') {
    if (size == 1) {
      buffer[0] = '\0';
      return nullptr;
    }
    buffer[0] = '\n';
    buffer[1] = '\0';
    ++*cursor, ++*position;
    return buffer;
  }
  int k = 0;
  while (*position < total && **cursor != '\n' && k < size - 1) {
    buffer[k++] = **cursor;
    ++*cursor, ++*position;
  }
  if (*position >= total) {
    buffer[k] = '\0';
    return buffer;
  }
  if (k >= size - 1) {
    buffer[k] = '\0';
    return nullptr;
  }
  buffer[k++] = '\n';
  buffer[k] = '\0';
  ++*cursor, ++*position;
  return buffer;
}

void vxi_strncpy_rmbad(char *dst, const char *src, int n) {
  if (!dst || !src) return;
  std::strncpy(dst, src, n);
  for (int i = 0; i < n && dst[i]; ++i)
    if (vxi_isBadChar(dst[i], VXI_VTX_STOPSET)) dst[i] = '_';
}

void vxi_normalize_line(char *text, bool compact) {
  char *p = text;
  while (vxi_isWhite(*p)) ++p;
  std::string out;
  for (; *p; ++p) {
    if (compact && vxi_isWhite(*p)) {
      char nx = p[1];
      bool keep = std::isalpha((unsigned char)nx) || vxi_isBadChar(nx, VXI_COMPACT_CHARS);
      if (nx == '.' && vxi_isValue(p + 2) && p[2] != '.') keep = false;
      if (nx == '.' && std::isdigit((unsigned char)p[2])) keep = false;
      if (!keep) continue;
    }
    out.push_back(*p);
  }
  // Sign folding.
  std::string f;
  for (size_t i = 0; i < out.size();) {
    if (out[i] == '+' || out[i] == '-') {
      int minus = 0;
      while (i < out.size() && (out[i] == '+' || out[i] == '-')) minus += out[i++] == '-';
      f.push_back(minus % 2 ? '-' : '+');
    } else {
      f.push_back(out[i++]);
    }
  }
  std::strcpy(text, f.c_str());
}

// ------------------------------------------------------------------ builder

int vxi_readColname(text_builder_t *b, char **cursor, char *name, const char *stopset,
                    bool create) {
  char *p = *cursor;
  char *s = p;
  while (*p && !vxi_isBadChar(*p, stopset)) ++p;
  std::string nm(s, p);
  if (nm.size() > 255) nm.resize(255);
  if (name) std::strcpy(name, nm.c_str());
  int j;
  auto it = b->names.find(nm);
  if (it != b->names.end()) {
    j = it->second;
  } else if (create) {
    vxi_model_desc_t &d = *b->d;
    j = d.num_cols();
    b->names.emplace(nm, j);
    d.col_names.push_back(nm);
    d.obj.push_back(0);
    d.lower.push_back(0);
    d.upper.push_back(VXI_INF);
    if (!d.col_type.empty()) d.col_type.push_back('C');
  } else {
    j = -1;
  }
  if (vxi_isWhite(*p)) ++p;
  *cursor = p;
  return j;
}

int vxi_insertTermByIndex(text_builder_t *b, int column, double value) {
  if (column < 0) return -1;
  b->term_col.push_back(column);
  b->term_val.push_back(value);
  return 0;
}

// Adds repeated columns of the current row together (first-appearance order).
static void merge_terms(text_builder_t *b) {
  bool repeats = false;
  std::vector<int> order;
  for (size_t k = 0; k < b->term_col.size(); ++k) {
    int c = b->term_col[k];
    if ((int)b->work.size() <= c) b->work.resize(std::max<size_t>(c + 1, 2 * b->work.size()), 0.0);
    if (b->work[c] == 0 && !std::isnan(b->work[c])) order.push_back(c);
    else repeats = true;
    b->work[c] += b->term_val[k];
  }
  if (repeats) {
    b->term_col = order;
    b->term_val.clear();
    for (int c : order) b->term_val.push_back(b->work[c]);
  }
  for (int c : order) b->work[c] = 0;
  for (int c : b->term_col) b->work[c] = 0;
}

int vxi_putObjective(text_builder_t *b, int sense) {
  merge_terms(b);
  vxi_model_desc_t &d = *b->d;
  d.sense = sense;
  for (size_t k = 0; k < b->term_col.size(); ++k) d.obj[b->term_col[k]] = b->term_val[k];
  b->term_col.clear();
  b->term_val.clear();
  b->have_obj = true;
  return 0;
}

int vxi_putConstraint(text_builder_t *b, char type, const char *name, double rhs) {
  merge_terms(b);
  vxi_model_desc_t &d = *b->d;
  for (size_t k = 0; k < b->term_col.size(); ++k) {
    b->rcol.push_back(b->term_col[k]);
    b->rval.push_back(b->term_val[k]);
  }
  b->rbeg.push_back((int)b->rcol.size());
  d.row_type.push_back(type);
  d.rhs.push_back(rhs);
  d.range.push_back(0);
  d.range_flag.push_back(0);
  d.row_names.emplace_back(name ? name : "");
  b->term_col.clear();
  b->term_val.clear();
  return 0;
}

int vxi_putBoundByIndex(text_builder_t *b, int column, int kind, double value) {
  vxi_model_desc_t &d = *b->d;
  if (column < 0 || column >= d.num_cols()) return VXI_E_INDEX;
  if (kind == 0) d.lower[column] = value;
  else if (kind == 1) d.upper[column] = value;
  else if (kind == 4) d.lower[column] = d.upper[column] = value;
  else return VXI_E_INTERNAL;
  return 0;
}

int vxi_changeVarTypeByIndex(text_builder_t *b, int column, char type) {
  vxi_model_desc_t &d = *b->d;
  if (column < 0 || column >= d.num_cols()) return VXI_E_INDEX;
  if (d.col_type.empty()) d.col_type.assign(d.num_cols(), 'C');
  d.col_type[column] = type;
  return 0;
}

int vxi_transpose_desc(text_builder_t *b) {
  vxi_model_desc_t &d = *b->d;
  int m = d.num_rows(), n = d.num_cols();
  std::unordered_map<std::string, int> seen;
  for (int i = 0; i < m; ++i)
    if (!d.row_names[i].empty() && !seen.emplace(d.row_names[i], i).second) return VXI_E_FILE;
  d.beg.assign(n + 1, 0);
  for (int c : b->rcol) d.beg[c + 1]++;
  for (int j = 0; j < n; ++j) d.beg[j + 1] += d.beg[j];
  d.idx.assign(b->rcol.size(), 0);
  d.val.assign(b->rcol.size(), 0.0);
  std::vector<int> fill(d.beg.begin(), d.beg.end() - 1);
  for (int i = 0; i < m; ++i)
    for (int k = b->rbeg[i]; k < b->rbeg[i + 1]; ++k) {
      int p = fill[b->rcol[k]]++;
      d.idx[p] = i;
      d.val[p] = b->rval[k];
    }
  bool any = false;
  for (char c : d.col_type) any = any || c != 'C';
  if (!any) d.col_type.clear();
  return 0;
}

// ------------------------------------------------------------- the engine

namespace {

enum Section {
  S_BEFORE, S_TITLE, S_OBJ, S_CONS, S_BOUNDS, S_INT, S_BIN, S_SOS, S_END,
  S_FREE, S_GIN, S_SLB, S_SUB, S_AFTER
};

struct Engine {
  bool vtx;
  int p;  // print level
  pVXmodel logmodel;
  vxi_model_desc_t &d;
  text_builder_t b;
  int section = S_BEFORE;
  bool end_seen = false;  // the END keyword was read (later sections may follow)
  int sense = 1;
  double pend = 1;
  bool pflag = true;
  int rsense = 0;
  bool named = false;
  char rowname[1100];
  char name[1100];
  int line_no = 0;
  bool title_pending = false;

  Engine(vxi_model_desc_t &dd, bool v, int pl, pVXmodel lm) : vtx(v), p(pl), logmodel(lm), d(dd) {
    b.d = &d;
  }
  const char *nameset() const { return vtx ? VXI_COMPACT_CHARS : LPF_NAME_GOODCHARS; }
  const char *stopset() const { return vtx ? VXI_VTX_STOPSET : VXI_LP_STOPSET; }
  char rowterm() const { return vtx ? ')' : ':'; }

  void reset_row() {
    pend = 1;
    pflag = true;
    rsense = 0;
    named = false;
    rowname[0] = '\0';
  }
  int syntax() {
    if (p > 1)
      std::printf("\nUnexpected or missing token. Invalid %s format. ", vtx ? "VARNO" : "LP");
    return VXI_E_SYNTAX;
  }
  int line(char *text);
  int keyword_step(char *&c);
  int terms(char *&c);
  int lp_bounds(char *&c);
  int lp_names(char *&c);
  int vtx_bound_line(char *&c);
};

int Engine::keyword_step(char *&c) {
  char *q = c;
  if (section == S_BEFORE || section == S_TITLE) {
    if (vtx && section == S_BEFORE && vxi_isKeyword(&q, "title")) {
      c = q;
      section = S_TITLE;
      title_pending = true;
      return 1;
    }
    if (vxi_isKeyword(&q, "max[imize]")) sense = -1;
    else if (q = c, vxi_isKeyword(&q, "min[imize]")) sense = 1;
    else if (section == S_TITLE) {
      if (title_pending && !d.has_title) {
        std::string t(c);
        while (!t.empty() && vxi_isWhite(t.back())) t.pop_back();
        if (!t.empty()) {
          d.title = t;
          d.has_title = true;
          title_pending = false;
        }
      }
      *c = '\0';
      return 1;
    } else
      return 0;
    c = q;
    section = S_OBJ;
    reset_row();
    char *r = c;
    if (vxi_isRowname(&r, name, nullptr, rowterm())) c = r;
    return 1;
  }
  if (section == S_OBJ) {
    if (vxi_isKeyword(&q, "s[ubject][   ]t[o]") || (q = c, vxi_isKeyword(&q, "s[uch][    ]t[hat]")) ||
        (q = c, vxi_isKeyword(&q, "s[.][    ]t[.]"))) {
      c = q;
      if (int rc = vxi_putObjective(&b, sense)) return -rc;
      section = S_CONS;
      reset_row();
      char *r = c;
      if (vxi_isRowname(&r, rowname, nullptr, rowterm())) c = r, named = true;
      return 1;
    }
    char *r = c;
    if (vxi_isRowname(&r, name, nullptr, rowterm())) c = r;
    return 1;
  }
  struct Kw { const char *pat; int sec; };
  static const Kw lpk[] = {{"bound[s]", S_BOUNDS}, {"bin[aries]", S_BIN}, {"bin[ary]", S_BIN},
                           {"gen[erals]", S_INT},  {"int[egers]", S_INT}, {"sos", S_SOS},
                           {"end", S_END}};
  static const Kw vtk[] = {{"free", S_FREE}, {"int", S_INT}, {"gin", S_GIN},
                           {"slb", S_SLB},   {"sub", S_SUB}, {"end", S_END}};
  const Kw *k = vtx ? vtk : lpk;
  int nk = vtx ? 6 : 7;
  for (int i = 0; i < nk; ++i) {
    q = c;
    if (vxi_isKeyword(&q, k[i].pat)) {
      c = q;
      if (vtx && section == S_END && k[i].sec == S_END) return 1;
      section = k[i].sec;
      if (section == S_END) end_seen = true;
      return 1;
    }
  }
  if (section == S_CONS) {
    char *r = c;
    if (vxi_isRowname(&r, rowname, nullptr, rowterm())) c = r, named = true;
  }
  return 1;
}

int Engine::terms(char *&c) {
  while (*c) {
    char *start = c;
    // A period followed by a name character starts a name ("...100"), not a
    // number.
    bool dotname = c[0] == '.' && !std::isdigit((unsigned char)c[1]) &&
                   vxi_isColname(c + 1, nameset());
    if (vxi_isValue(c) && !dotname) {
      if (pflag && pend != 1 && pend != -1) return syntax();
      double v = vxi_readValue(&c);
      if (pflag && pend == -1) v = -v;
      if (section == S_CONS && rsense) {
        char t = rsense == '<' ? 'L' : rsense == '>' ? 'G' : 'E';
        char nm[64];
        const char *rn = rowname;
        if (!named) {
          std::snprintf(nm, sizeof nm, "R%07d", d.num_rows());
          rn = nm;
        }
        if (int rc = vxi_putConstraint(&b, t, rn, v)) return rc;
        reset_row();
        *c = '\0';
        return 0;
      }
      pend = v;
      pflag = true;
      if (!*c) return 0;
      if (!(vxi_isColname(c, nameset()) || (section == S_CONS && vxi_isSense(c) && v == 1)))
        return syntax();
      continue;
    }
    // A sense may open a line of its own after the terms of a constraint.
    if (section == S_CONS && !rsense && vxi_isSense(c) && (!pflag || pend == 1)) {
      rsense = vxi_readSense(&c);
      pflag = false;
      continue;
    }
    if (!pflag) return syntax();
    if (vxi_isColname(c, nameset())) {
      int j = vxi_readColname(&b, &c, name, stopset(), true);
      if (section == S_CONS && std::fabs(pend) < AIJ_ZEROTOL) {
        vxi_file_log(logmodel, 1,
                     "Ignoring zero coefficient (|%e| < %e) for variable %s in constraint %s at "
                     "line %d.",
                     pend, AIJ_ZEROTOL, name, named ? rowname : "", line_no);
      } else if (section == S_OBJ) {
        b.term_col.push_back(j);
        b.term_val.push_back(pend);
      } else if (int rc = vxi_insertTermByIndex(&b, j, pend)) {
        return rc;
      }
      pflag = false;
      pend = 1;
    } else if (section == S_CONS && vxi_isSense(c) && pend == 1) {
      pflag = false;
    } else {
      return syntax();
    }
    if (section == S_CONS && vxi_isSense(c)) {
      rsense = vxi_readSense(&c);
      pflag = false;
    }
    if (c == start) return syntax();
  }
  return 0;
}

int Engine::lp_bounds(char *&c) {
  while (*c) {
    char *start = c;
    auto read_num = [&](double &v) -> bool {
      if (vxi_isInfinity(c)) v = vxi_readInfinity(&c);
      else if (vxi_isValue(c)) v = vxi_readValue(&c);
      else return false;
      return true;
    };
    auto apply = [&](int j, int s, double v, bool prefix) {
      int kind = s == '=' ? 4 : ((s == '<') != prefix ? 1 : 0);
      vxi_putBoundByIndex(&b, j, kind, v);
    };
    double v;
    if (vxi_isInfinity(c) || vxi_isValue(c)) {
      read_num(v);
      if (!vxi_isSense(c)) return syntax();
      int s = vxi_readSense(&c);
      if (!vxi_isColname(c, LPF_NAME_GOODCHARS)) return syntax();
      int j = vxi_readColname(&b, &c, name, VXI_LP_STOPSET, false);
      if (j < 0) {
        if (p > 1) std::printf("\nBounds: Ignoring unknown variable at line %d.", line_no);
        if (!vxi_isSense(c)) return syntax();
        vxi_readSense(&c);
        if (!read_num(v)) return syntax();
        continue;
      }
      apply(j, s, v, true);
      if (vxi_isSense(c)) {
        s = vxi_readSense(&c);
        if (!read_num(v)) return syntax();
        apply(j, s, v, false);
      }
    } else if (vxi_isColname(c, LPF_NAME_GOODCHARS)) {
      int j = vxi_readColname(&b, &c, name, VXI_LP_STOPSET, false);
      char *q = c;
      if (j >= 0 && vxi_isFree(c) && vxi_isKeyword(&q, "free")) {
        c = q;
        vxi_putBoundByIndex(&b, j, 0, -VXI_INF);
        vxi_putBoundByIndex(&b, j, 1, VXI_INF);
      } else if (vxi_isSense(c)) {
        int s = vxi_readSense(&c);
        if (!read_num(v)) return syntax();
        if (j >= 0) apply(j, s, v, false);
        else if (p > 1) std::printf("\nBounds: Ignoring unknown variable at line %d.", line_no);
      } else {
        return syntax();
      }
    } else {
      return syntax();
    }
    if (c == start) return syntax();
  }
  return 0;
}

int Engine::lp_names(char *&c) {
  while (*c) {
    while (vxi_isWhite(*c)) ++c;
    if (!*c) break;
    if (!vxi_isColname(c, LPF_NAME_GOODCHARS)) return syntax();
    int j = vxi_readColname(&b, &c, name, " \t\n\r", false);
    if (j < 0) {
      if (section == S_BIN && p > 1)
        std::printf("\nBinaries: Ignoring unknown variable at line %d.", line_no);
      continue;
    }
    if (section == S_BIN) {
      vxi_changeVarTypeByIndex(&b, j, 'B');
      vxi_putBoundByIndex(&b, j, 0, 0);
      vxi_putBoundByIndex(&b, j, 1, 1);
    } else {
      vxi_changeVarTypeByIndex(&b, j, 'I');
    }
  }
  return 0;
}

int Engine::vtx_bound_line(char *&c) {
  if (!vxi_isColname(c, VXI_COMPACT_CHARS)) return syntax();
  int j = vxi_readColname(&b, &c, name, VXI_VTX_STOPSET, false);
  const char *kwname = section == S_FREE ? "FREE" : section == S_SLB ? "SLB"
                       : section == S_SUB ? "SUB" : section == S_INT ? "INT" : "GIN";
  if (j < 0) {
    if (p > 1 && section != S_GIN)
      std::printf("\n%s: Ignoring unknown variable at line %d.", kwname, line_no);
    if (section == S_INT || section == S_GIN) {
      if (*c) return syntax();
      section = S_AFTER;
    }
    *c = '\0';
    return 0;
  }
  if (section == S_SLB || section == S_SUB) {
    double v;
    if (vxi_isInfinity(c)) v = vxi_readInfinity(&c);
    else if (vxi_isValue(c)) v = vxi_readValue(&c);
    else return syntax();
    vxi_putBoundByIndex(&b, j, section == S_SLB ? 0 : 1, v);
  } else if (section == S_FREE) {
    vxi_putBoundByIndex(&b, j, 0, -VXI_INF);
    vxi_putBoundByIndex(&b, j, 1, VXI_INF);
  } else if (section == S_INT) {
    vxi_changeVarTypeByIndex(&b, j, 'B');
    vxi_putBoundByIndex(&b, j, 0, 0);
    vxi_putBoundByIndex(&b, j, 1, 1);
  } else {
    vxi_changeVarTypeByIndex(&b, j, 'I');
  }
  while (vxi_isWhite(*c)) ++c;
  if (*c) return syntax();
  section = S_AFTER;
  return 0;
}

int Engine::line(char *text) {
  char *c = text;
  while (vxi_isWhite(*c)) ++c;
  char *cm = std::strchr(c, vtx ? '!' : '\\');
  if (cm) *cm = '\0';
  if (!*c) return 0;
  int k = keyword_step(c);
  if (k < 0) return -k;
  if (section == S_END) return 0;
  if (vtx && section == S_AFTER) return syntax();
  if (section == S_TITLE) return 0;
  bool compact = !(vtx && (section == S_SLB || section == S_SUB));
  vxi_normalize_line(c, compact);
  if (!*c) return 0;
  switch (section) {
    case S_BEFORE:
      return syntax();
    case S_OBJ:
    case S_CONS:
      return terms(c);
    case S_BOUNDS:
      return vtx ? syntax() : lp_bounds(c);
    case S_INT:
      return vtx ? vtx_bound_line(c) : lp_names(c);
    case S_BIN:
      return lp_names(c);
    case S_SOS:
      if (p > 1) std::printf("\nSOS: Ignoring unknown tags at line %d. ", line_no);
      return 0;
    case S_FREE:
    case S_GIN:
    case S_SLB:
    case S_SUB:
      return vtx_bound_line(c);
    default:
      return syntax();
  }
}

}  // namespace

int vxi_read_text_model(const char *text, int length, bool vtx, vxi_model_desc_t &d,
                        int *err_line, int printlevel, pVXmodel logmodel) {
  d = vxi_model_desc_t();
  *err_line = 0;
  if (!text || length < 1) {
    if (printlevel > 1) std::printf("\n%s stream is too short.", vtx ? "VTX" : "LP");
    return VXI_E_FILE;
  }
  Engine e(d, vtx, printlevel, logmodel);
  char buf[MAX_LINE + 2];
  char *cursor = const_cast<char *>(text);
  int pos = 0;
  bool any_line = false;
  for (;;) {
    char *got = vxi_sgets(buf, MAX_LINE + 2, &cursor, length, &pos);
    if (!got && pos >= length) break;
    size_t len = got ? std::strlen(buf) : MAX_LINE + 1;
    bool nl = len > 0 && buf[len - 1] == '\n';
    if (len - (nl ? 1 : 0) > (size_t)MAX_LINE) {
      // The line does not fit.
      e.line_no++;
      *err_line = e.line_no;
      if (printlevel > 1) std::printf("\nLimit of %d chars per line exceeded.", MAX_LINE);
      return VXI_E_FILE;
    }
    e.line_no++;
    any_line = true;
    // A zero byte inside the line ends it.
    int rc = e.line(buf);
    if (rc) {
      *err_line = e.line_no;
      return rc;
    }
  }
  if (!any_line || e.section == S_BEFORE || e.section == S_TITLE) {
    *err_line = e.line_no;
    return VXI_E_FILE;
  }
  if (e.section == S_OBJ) vxi_putObjective(&e.b, e.sense);  // a model without constraints
  if (vtx && d.num_cols() == 0) {
    *err_line = e.line_no;
    return VXI_E_FILE;
  }
  if (!e.end_seen && printlevel > 1) std::printf("\nMissing token 'END'");
  int rc = vxi_transpose_desc(&e.b);
  if (rc) return rc;
  std::fflush(stdout);
  return 0;
}

int vxi_file2str(pVXenv env, const char *path, char **text, int *length) {
  *text = nullptr;
  *length = 0;
  vxs_stream_t *s = vxs_fopen(env, path, "r");
  if (!s) return VXI_E_OPEN;
  std::string all;
  char buf[8192];
  int got;
  while ((got = vxs_fread(env, s, buf, sizeof buf)) > 0) {
    all.append(buf, got);
    if (all.size() > 0x7fffff00u) break;
  }
  vxs_fclose(env, s);
  char *t = static_cast<char *>(std::malloc(all.size() + 1));
  if (!t) return VXI_E_NOMEM;
  std::memcpy(t, all.data(), all.size());
  t[all.size()] = '\0';
  *text = t;
  *length = (int)all.size();
  return 0;
}
