// Conic Benchmark Format reader.
#include "clib/io/cbf_read.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

const char *const CBF_CONENAM_FREE = "F";
const char *const CBF_CONENAM_POS = "L+";
const char *const CBF_CONENAM_NEG = "L-";
const char *const CBF_CONENAM_ZERO = "L=";
const char *const CBF_CONENAM_QUAD = "Q";
const char *const CBF_CONENAM_RQUAD = "QR";
const char *const CBF_OBJSENSENAM_MIN = "MIN";
const char *const CBF_OBJSENSENAM_MAX = "MAX";

int CBF_strtocone(const char *name, int *code) {
  const char *const names[] = {CBF_CONENAM_FREE, CBF_CONENAM_POS,  CBF_CONENAM_NEG,
                               CBF_CONENAM_ZERO, CBF_CONENAM_QUAD, CBF_CONENAM_RQUAD};
  for (int k = 0; k < 6; k++)
    if (std::strcmp(name, names[k]) == 0) {
      *code = k;
      return 0;
    }
  return 1;
}

int CBF_strtoobjsense(const char *name, int *sense) {
  if (std::strcmp(name, CBF_OBJSENSENAM_MIN) == 0) *sense = 0;
  else if (std::strcmp(name, CBF_OBJSENSENAM_MAX) == 0) *sense = 1;
  else return 1;
  return 0;
}

int CBF_bucketsort(int b, int count, const int *keys, int *list) {
  if (count == 0) return 0;
  std::vector<int> head, next;
  try {
    head.assign(static_cast<size_t>(b) + 1, -1);
    next.assign(static_cast<size_t>(count), -1);
  } catch (const std::bad_alloc &) {
    return 1;
  }
  for (int k = count - 1; k >= 0; k--) {
    const int e = list[k], key = keys[e];
    next[k] = head[key];
    head[key] = k;
  }
  std::vector<int> out;
  out.reserve(static_cast<size_t>(count));
  for (int key = 0; key <= b; key++)
    for (int k = head[key]; k >= 0; k = next[k]) out.push_back(list[k]);
  std::copy(out.begin(), out.end(), list);
  return 0;
}

void clean(cbf_problem_t *r, void *) {
  if (r->ncon_cones > 0) r->con_dims.clear(), r->con_types.clear();
  if (r->nvar_cones > 0) r->var_dims.clear(), r->var_types.clear();
  if (r->nint > 0) r->int_idx.clear();
  if (r->npsdcon > 0) r->psdcon_dims.clear();
  if (r->npsdvar > 0) r->psdvar_dims.clear();
  if (r->nobjf > 0) r->objf_var.clear(), r->objf_row.clear(), r->objf_col.clear(), r->objf_val.clear();
  if (r->nobja > 0) r->obja_var.clear(), r->obja_val.clear();
  if (r->nf > 0)
    r->f_con.clear(), r->f_var.clear(), r->f_row.clear(), r->f_col.clear(), r->f_val.clear();
  if (r->na > 0) r->a_con.clear(), r->a_var.clear(), r->a_val.clear();
  if (r->nb > 0) r->b_con.clear(), r->b_val.clear();
  if (r->nh > 0)
    r->h_con.clear(), r->h_var.clear(), r->h_row.clear(), r->h_col.clear(), r->h_val.clear();
  if (r->nd > 0) r->d_con.clear(), r->d_row.clear(), r->d_col.clear(), r->d_val.clear();
}

namespace {

struct reader_t {
  FILE *f;
  char line[512];
  char name[512];
  int lineno = 0;

  // Next line not beginning with '#'; false at the end of the file.
  bool next() {
    for (;;) {
      if (std::fgets(line, sizeof line, f) == nullptr) return false;
      lineno++;
      if (line[0] != '#') return true;
    }
  }
  // A line of one or two integers.
  bool ints(int k, int *a, int *b = nullptr) {
    if (!next()) return false;
    return k == 1 ? std::sscanf(line, "%i", a) == 1 : std::sscanf(line, "%i %i", a, b) == 2;
  }
};

bool in(int v, int hi) { return v >= 0 && v < hi; }

// Cone lines of CON or VAR: k lines "name dim" adding up to total.
bool read_cones(reader_t &rd, int *total, int *count, std::vector<int> *dims,
                std::vector<int> *types) {
  int t = 0, k = 0;
  if (!rd.ints(2, &t, &k) || t < 0 || k < 0) return false;
  *total = t;
  *count = k;
  dims->assign(static_cast<size_t>(k), 0);
  types->assign(static_cast<size_t>(k), 0);
  long long sum = 0;
  for (int c = 0; c < k; c++) {
    int d = 0;
    if (!rd.next() || std::sscanf(rd.line, "%511s %i", rd.name, &d) != 2) return false;
    if (CBF_strtocone(rd.name, &(*types)[c]) != 0 || d < 0) return false;
    (*dims)[c] = d;
    sum += d;
  }
  return sum == t;
}

bool read_count(reader_t &rd, int *count) {
  int c = 0;
  if (!rd.ints(1, &c) || c < 0) return false;
  *count = c;
  return true;
}

bool read_orders(reader_t &rd, int *count, std::vector<int> *dims) {
  if (!read_count(rd, count)) return false;
  dims->assign(static_cast<size_t>(*count), 0);
  for (int k = 0; k < *count; k++)
    if (!rd.ints(1, &(*dims)[k]) || (*dims)[k] < 0) return false;
  return true;
}

template <class... V>
void size_all(int n, V *...v) {
  (v->assign(static_cast<size_t>(n), 0), ...);
}

bool section(reader_t &rd, cbf_problem_t *r, const char *key) {
  const std::string k = key;
  if (k == "OBJSENSE") {
    return rd.next() && std::sscanf(rd.line, "%511s", rd.name) == 1 &&
           CBF_strtoobjsense(rd.name, &r->objsense) == 0;
  }
  if (k == "OBJBCOORD") return rd.next() && std::sscanf(rd.line, "%lg", &r->objb) == 1;
  if (k == "VAR") return read_cones(rd, &r->n, &r->nvar_cones, &r->var_dims, &r->var_types);
  if (k == "CON") return read_cones(rd, &r->m, &r->ncon_cones, &r->con_dims, &r->con_types);
  if (k == "PSDVAR") return read_orders(rd, &r->npsdvar, &r->psdvar_dims);
  if (k == "PSDCON") return read_orders(rd, &r->npsdcon, &r->psdcon_dims);
  if (k == "INT") {
    if (!read_count(rd, &r->nint)) return false;
    size_all(r->nint, &r->int_idx);
    for (int e = 0; e < r->nint; e++)
      if (!rd.ints(1, &r->int_idx[e]) || !in(r->int_idx[e], r->n)) return false;
    return true;
  }
  if (k == "OBJFCOORD") {
    if (!read_count(rd, &r->nobjf)) return false;
    size_all(r->nobjf, &r->objf_var, &r->objf_row, &r->objf_col, &r->objf_val);
    for (int e = 0; e < r->nobjf; e++) {
      int &j = r->objf_var[e], &a = r->objf_row[e], &b = r->objf_col[e];
      if (!rd.next() || std::sscanf(rd.line, "%i %i %i %lg", &j, &a, &b, &r->objf_val[e]) != 4)
        return false;
      if (!in(j, r->npsdvar) || !in(a, r->psdvar_dims[j]) || !in(b, r->psdvar_dims[j]))
        return false;
    }
    return true;
  }
  if (k == "OBJACOORD") {
    if (!read_count(rd, &r->nobja)) return false;
    size_all(r->nobja, &r->obja_var, &r->obja_val);
    for (int e = 0; e < r->nobja; e++)
      if (!rd.next() || std::sscanf(rd.line, "%i %lg", &r->obja_var[e], &r->obja_val[e]) != 2 ||
          !in(r->obja_var[e], r->n))
        return false;
    return true;
  }
  if (k == "FCOORD") {
    if (!read_count(rd, &r->nf)) return false;
    size_all(r->nf, &r->f_con, &r->f_var, &r->f_row, &r->f_col, &r->f_val);
    for (int e = 0; e < r->nf; e++) {
      int &i = r->f_con[e], &j = r->f_var[e], &a = r->f_row[e], &b = r->f_col[e];
      if (!rd.next() || std::sscanf(rd.line, "%i %i %i %i %lg", &i, &j, &a, &b, &r->f_val[e]) != 5)
        return false;
      if (!in(i, r->m) || !in(j, r->npsdvar) || !in(a, r->psdvar_dims[j]) ||
          !in(b, r->psdvar_dims[j]))
        return false;
    }
    return true;
  }
  if (k == "ACOORD") {
    if (!read_count(rd, &r->na)) return false;
    size_all(r->na, &r->a_con, &r->a_var, &r->a_val);
    for (int e = 0; e < r->na; e++)
      if (!rd.next() ||
          std::sscanf(rd.line, "%i %i %lg", &r->a_con[e], &r->a_var[e], &r->a_val[e]) != 3 ||
          !in(r->a_con[e], r->m) || !in(r->a_var[e], r->n))
        return false;
    return true;
  }
  if (k == "BCOORD") {
    if (!read_count(rd, &r->nb)) return false;
    size_all(r->nb, &r->b_con, &r->b_val);
    for (int e = 0; e < r->nb; e++)
      if (!rd.next() || std::sscanf(rd.line, "%i %lg", &r->b_con[e], &r->b_val[e]) != 2 ||
          !in(r->b_con[e], r->m))
        return false;
    return true;
  }
  if (k == "HCOORD") {
    if (!read_count(rd, &r->nh)) return false;
    size_all(r->nh, &r->h_con, &r->h_var, &r->h_row, &r->h_col, &r->h_val);
    for (int e = 0; e < r->nh; e++) {
      int &i = r->h_con[e], &j = r->h_var[e], &a = r->h_row[e], &b = r->h_col[e];
      if (!rd.next() || std::sscanf(rd.line, "%i %i %i %i %lg", &i, &j, &a, &b, &r->h_val[e]) != 5)
        return false;
      if (!in(i, r->npsdcon) || !in(j, r->n) || !in(a, r->psdcon_dims[i]) ||
          !in(b, r->psdcon_dims[i]))
        return false;
    }
    return true;
  }
  if (k == "DCOORD") {
    if (!read_count(rd, &r->nd)) return false;
    size_all(r->nd, &r->d_con, &r->d_row, &r->d_col, &r->d_val);
    for (int e = 0; e < r->nd; e++) {
      int &i = r->d_con[e], &a = r->d_row[e], &b = r->d_col[e];
      if (!rd.next() || std::sscanf(rd.line, "%i %i %i %lg", &i, &a, &b, &r->d_val[e]) != 4)
        return false;
      if (!in(i, r->npsdcon) || !in(a, r->psdcon_dims[i]) || !in(b, r->psdcon_dims[i]))
        return false;
    }
    return true;
  }
  std::printf("Keyword %s not recognized!\n", key);
  return false;
}

}  // namespace

int cbf_read(const char *path, cbf_problem_t *r, void *context) {
  FILE *f = std::fopen(path, "rt");
  if (f == nullptr) return 2;
  reader_t rd;
  rd.f = f;
  r->objsense = 2;
  bool ok = true;
  try {
    for (;;) {
      if (!rd.next()) {
        if (r->objsense == 2) {
          std::printf("Keyword OBJSENSE is missing.\n");
          ok = false;
        }
        break;
      }
      if (std::sscanf(rd.line, "%511s", rd.name) != 1) continue;  // no token
      const std::string key = rd.name;
      if (r->version == 0) {
        if (key != "VER") {
          std::printf("First keyword should be VER.\n");
          ok = false;
          break;
        }
        if (!rd.ints(1, &r->version)) {
          ok = false;
          break;
        }
        if (r->version != 1) {
          std::printf("The version of the file format is not support.\n");
          ok = false;
          break;
        }
        continue;
      }
      if (!section(rd, r, key.c_str())) {
        ok = false;
        break;
      }
    }
  } catch (const std::bad_alloc &) {
    ok = false;
  }
  if (!ok) {
    std::printf("Failed to parse line: %i\n", rd.lineno);
    clean(r, context);
  }
  std::fclose(f);
  return ok ? 0 : 1;
}
