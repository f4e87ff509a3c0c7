// Grammar-driven reader of the native text format: a scanner of the token
// rules and a parser of the model grammar (title, objective, constraints,
// bound and type statements) whose actions grow the model through the
// row-wise builder. Its state lives in the call, so reads may overlap.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "clib/base/model.h"
#include "clib/io/text_model.h"
#include "varno.h"

namespace {

enum Tok {
  T_EOF, T_TITLE, T_MAX, T_MIN, T_ST, T_SIGN, T_NUMBER, T_NAME, T_REL, T_ROW, T_END, T_FREE,
  T_GIN, T_INT, T_SUB, T_SLB, T_QCP, T_DOLLAR
};

struct Grammar {
  const char *p, *end;
  text_builder_t b;
  // Scanner state
  std::string cur_name, cur_row;
  double cur_number = 0;
  int sign_flag = 0;
  char relation = 'E';
  int rows_read = 0, terms = 0;
  // One token of look-ahead
  bool have = false;
  Tok tok = T_EOF;
  std::string text;
  int sign_char = 0;

  bool is_kw(const std::string &w, const char *word, int minlen) {
    size_t n = std::strlen(word);
    if (w.size() < (size_t)minlen || w.size() > n) return false;
    for (size_t i = 0; i < w.size(); ++i)
      if (std::toupper((unsigned char)w[i]) != word[i]) return false;
    return true;
  }

  Tok scan() {
    for (;;) {
      while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
      if (p >= end) return T_EOF;
      if (*p == '!') {
        while (p < end && *p != '\n') ++p;
        continue;
      }
      if (*p == '$') {
        ++p;
        return T_DOLLAR;
      }
      const char *s = p;
      // SUBJECT TO with exactly one blank.
      if (end - p >= 10 && strncasecmp(p, "SUBJECT TO", 10) == 0) {
        const char *q = p + 10;
        size_t run = 0;
        while (q + run < end && (std::isalnum((unsigned char)q[run]) || q[run] == '_' || q[run] == '.')) ++run;
        if (run == 0) {
          p += 10;
          return T_ST;
        }
      }
      // Longest of NAME, ROW and NUMBER.
      size_t alnum = 0;
      while (s + alnum < end && (std::isalnum((unsigned char)s[alnum]) || s[alnum] == '_')) ++alnum;
      if (s + alnum < end && s[alnum] == ')') {
        cur_row.assign(s, alnum + 1);
        p = s + alnum + 1;
        return T_ROW;
      }
      if (std::isalpha((unsigned char)*s) || *s == '_') {
        size_t n = 0;
        while (s + n < end && (std::isalnum((unsigned char)s[n]) || s[n] == '_' || s[n] == '.')) ++n;
        std::string w(s, n);
        p = s + n;
        if (is_kw(w, "S.T.", 4) || is_kw(w, "ST.", 3) || is_kw(w, "ST", 2)) return T_ST;
        if (is_kw(w, "TITLE", 5)) {
          while (p < end && *p != '\n') ++p;
          if (p < end) ++p;
          return T_TITLE;
        }
        if (is_kw(w, "MAXIMIZE", 3)) return T_MAX;
        if (is_kw(w, "MINIMIZE", 3)) return T_MIN;
        if (is_kw(w, "END", 3) && w.size() == 3) return T_END;
        if (is_kw(w, "FREE", 4) && w.size() == 4) return T_FREE;
        if (is_kw(w, "GIN", 3) && w.size() == 3) return T_GIN;
        if (is_kw(w, "INTEGER", 3)) return T_INT;
        if (is_kw(w, "SUB", 3) && w.size() == 3) return T_SUB;
        if (is_kw(w, "SLB", 3) && w.size() == 3) return T_SLB;
        if (is_kw(w, "QCP", 3) && w.size() == 3) return T_QCP;
        if (w.size() > 199) w.resize(199);
        cur_name = w;
        return T_NAME;
      }
      if (std::isdigit((unsigned char)*s) || *s == '.') {
        const char *q = s;
        while (q < end && std::isdigit((unsigned char)*q)) ++q;
        if (q < end && *q == '.') {
          ++q;
          while (q < end && std::isdigit((unsigned char)*q)) ++q;
        }
        // An exponent is part of the number when digits follow it.
        if (q < end && (*q == 'e' || *q == 'E')) {
          const char *r = q + 1;
          if (r < end && (*r == '+' || *r == '-')) ++r;
          if (r < end && std::isdigit((unsigned char)*r)) {
            while (r < end && std::isdigit((unsigned char)*r)) ++r;
            q = r;
          }
        }
        std::string t(s, q);
        p = q;
        cur_number = (t == ".") ? 0.0 : std::strtod(t.c_str(), nullptr);
        if (sign_flag) cur_number = -cur_number;
        return T_NUMBER;
      }
      if (*s == '+' || *s == '-') {
        sign_flag = *s == '-';
        ++p;
        return T_SIGN;
      }
      if (*s == '<' || *s == '>' || *s == '=') {
        if (*s == '=' && p + 1 < end && (p[1] == '<' || p[1] == '>')) {
          relation = p[1] == '<' ? 'L' : 'G';
          p += 2;
        } else if (*s == '=') {
          relation = 'E';
          p += 1;
        } else {
          relation = *s == '<' ? 'L' : 'G';
          p += (p + 1 < end && p[1] == '=') ? 2 : 1;
        }
        return T_REL;
      }
      std::fprintf(stderr, "LEX ERROR: %c\n", *s);
      std::fflush(stderr);
      ++p;
    }
  }

  Tok peek() {
    if (!have) {
      tok = scan();
      if (tok == T_DOLLAR) tok = T_EOF;  // "$" ends this parse
      have = true;
    }
    return tok;
  }
  void take() { have = false; }

  int syntax() {
    std::fprintf(stderr, "Parsing Error: %s\n", "parse error");
    std::fprintf(stderr, "Constraint=%d Term=%d\n", rows_read, terms);
    return VXI_E_FILE;
  }

  int insert(double coef) {
    ++terms;
    char *c = cur_name.data();
    char *cur = c;
    char nm[256];
    int j = vxi_readColname(&b, &cur, nm, "", true);
    return vxi_insertTermByIndex(&b, j, coef);
  }

  // expression := first_term term*; returns 0, or -1 when no term starts here.
  int expression(bool &any) {
    any = false;
    for (;;) {
      Tok t = peek();
      bool first = !any;
      if (t == T_NAME && first) {
        take();
        if (int rc = insert(1)) return rc;
      } else if (t == T_NUMBER && first) {
        take();
        double v = cur_number;
        if (peek() != T_NAME) return syntax();
        take();
        if (int rc = insert(v)) return rc;
      } else if (t == T_SIGN) {
        take();
        int neg = sign_flag;
        Tok u = peek();
        if (u == T_NAME) {
          take();
          if (int rc = insert(neg ? -1 : 1)) return rc;
        } else if (u == T_NUMBER) {
          take();
          double v = cur_number;
          if (peek() != T_NAME) return syntax();
          take();
          if (int rc = insert(v)) return rc;
        } else {
          return syntax();
        }
        sign_flag = 0;
      } else {
        return 0;
      }
      any = true;
    }
  }

  int constraint_rhs(bool labelled, bool any) {
    // REL [SIGN] NUMBER; an unlabelled row without terms takes no sign.
    if (peek() != T_REL) return syntax();
    take();
    char rel = relation;
    if (peek() == T_SIGN) {
      if (!labelled && !any) return syntax();
      take();
    }
    if (peek() != T_NUMBER) return syntax();
    take();
    double rhs = cur_number;
    ++rows_read;
    terms = 0;
    std::string nm = cur_row.empty() ? "" : cur_row.substr(0, cur_row.size() - 1);
    int rc = vxi_putConstraint(&b, rel, nm.c_str(), rhs);
    sign_flag = 0;
    cur_row.clear();
    return rc;
  }

  int bound_column(int &j) {
    char *c = cur_name.data();
    char nm[256];
    j = vxi_readColname(&b, &c, nm, "", false);
    return 0;
  }

  int parse() {
    cur_row.clear();
    sign_flag = 0;
    have = false;
    if (peek() == T_TITLE) take();
    Tok t = peek();
    if (t != T_MAX && t != T_MIN) return syntax();
    take();
    int sense = t == T_MAX ? -1 : 1;
    if (peek() == T_ROW) take();
    bool any;
    if (int rc = expression(any)) return rc;
    if (!any) return syntax();
    ++rows_read;
    terms = 0;
    if (int rc = vxi_putObjective(&b, sense)) return rc;
    cur_row.clear();
    if (peek() != T_ST) return syntax();
    take();
    int nrows = 0;
    for (;;) {
      Tok u = peek();
      bool labelled = false;
      if (u == T_ROW) {
        take();
        labelled = true;
      } else {
        cur_row.clear();
      }
      u = peek();
      if (!labelled && u != T_NAME && u != T_NUMBER && u != T_SIGN && u != T_REL) break;
      if (int rc = expression(any)) return rc;
      if (int rc = constraint_rhs(labelled, any)) return rc;
      ++nrows;
    }
    if (nrows == 0) return syntax();
    if (peek() == T_END) take();
    // Bound arrays exist from here on (the description always has them).
    int nb = 0;
    for (;;) {
      Tok u = peek();
      if (u == T_EOF) break;
      take();
      int j;
      switch (u) {
        case T_FREE:
          if (peek() != T_NAME) return syntax();
          take();
          bound_column(j);
          if (j >= 0) {
            vxi_putBoundByIndex(&b, j, 1, VXI_INF);
            vxi_putBoundByIndex(&b, j, 0, -VXI_INF);
          }
          break;
        case T_GIN:
        case T_INT: {
          Tok v = peek();
          if (v == T_NAME) {
            take();
            bound_column(j);
            if (j >= 0) vxi_changeVarTypeByIndex(&b, j, u == T_GIN ? 'I' : 'B');
          } else if (v == T_NUMBER) {
            take();
            // INT k types the first k columns general integer; GIN k does
            // the same.
            double k = std::trunc(cur_number);
            int n = b.d->num_cols();
            for (int q = 0; q < n && q < k; ++q) vxi_changeVarTypeByIndex(&b, q, 'I');
          } else {
            return syntax();
          }
          break;
        }
        case T_SUB:
        case T_SLB: {
          if (peek() != T_NAME) return syntax();
          take();
          bound_column(j);
          while (peek() == T_SIGN) take();
          if (peek() != T_NUMBER) return syntax();
          take();
          if (j >= 0) vxi_putBoundByIndex(&b, j, u == T_SUB ? 1 : 0, cur_number);
          sign_flag = 0;
          break;
        }
        case T_QCP:
          return VXI_E_NOTSUP;
        case T_TITLE:
          break;
        default:
          return syntax();
      }
      ++nb;
    }
    return 0;
  }
};

}  // namespace

int vxi_vtx_grammar_read(const char *text, long length, vxi_model_desc_t &d) {
  d = vxi_model_desc_t();
  Grammar g;
  g.p = text;
  g.end = text + length;
  g.b.d = &d;
  // One model per parse; a "$" ends a parse and the next one goes on after
  // it while text remains.
  bool first = true;
  for (;;) {
    const char *q = g.p;
    while (q < g.end && std::isspace((unsigned char)*q)) ++q;
    if (q >= g.end && !first) break;
    int rc = g.parse();
    if (rc) return rc;
    first = false;
    if (g.p >= g.end) break;
  }
  return vxi_transpose_desc(&g.b);
}

int VXreadVARNOFileX(pVXmodel model, const char *path) {
  if (!model || !path) return VXI_E_NULL;
  if (model->n_cons > 0 || model->n_vars > 0) return VXI_E_LOADED;
  vxi_record_path(model, path);
  FILE *f = std::fopen(path, "r");
  if (!f) return VXI_E_OPEN;
  std::string text;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  vxi_model_desc_t d;
  int rc = vxi_vtx_grammar_read(text.data(), (long)text.size(), d);
  if (rc) return rc;
  d.title = path;
  d.has_title = true;
  return vxi_desc_load(model, d);
}
