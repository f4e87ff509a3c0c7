// Start points read from a zlib- or gzip-compressed text file of column
// names and values, loaded as the continuous or the MIP start point.
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/stats.h"
#include "varno.h"

namespace {

constexpr int kChunk = 16384;  // output block and array growth step

int log_level(pVXmodel m) { return VXI_max_printlevel(m) > 0 ? 1 : 0; }

void say(pVXmodel m, const char *text) {
  VXlogmod(m, log_level(m), "%s", text);
  std::fflush(stdout);
}

// Pairs collected from the inflated lines.
struct pairs_t {
  pVXmodel model;
  bool store;
  double *values = nullptr;
  int *indices = nullptr;
  int count = 0, cap = 0;
  char line[256];
  int len = 0;
  bool failed = false;

  // A completed line: "name value"; objective lines are skipped.
  void finish_line() {
    line[len] = '\0';
    len = 0;
    char name[256];
    double v;
    if (std::sscanf(line, "%255s %lf", name, &v) != 2) return;
    if (std::strstr(name, "=obj=") != nullptr) return;
    if (!store) {
      count++;
      return;
    }
    if (count == cap) {
      const int ncap = cap + kChunk;
      double *nv = static_cast<double *>(std::realloc(values, sizeof(double) * ncap));
      if (nv != nullptr) values = nv;
      int *ni = static_cast<int *>(std::realloc(indices, sizeof(int) * ncap));
      if (ni != nullptr) indices = ni;
      if (nv == nullptr || ni == nullptr) {
        say(model, "Error reallocating memory for solution vector\n");
        failed = true;
        return;
      }
      cap = ncap;
    }
    int j = -1;
    if (VXgetVariableIndex(model, name, &j) != 0) j = -1;
    values[count] = v;
    indices[count] = j;
    count++;
  }
  void feed(const unsigned char *p, size_t n) {
    for (size_t k = 0; k < n && !failed; k++) {
      if (p[k] == '\n') finish_line();
      else if (len < 255) line[len++] = static_cast<char>(p[k]);
    }
  }
};

}  // namespace

// Reads the compressed file into new value and index arrays (the caller
// frees them); with values NULL it only reads and checks. 0 or 1.
int vxi_read_mip_solution(pVXmodel m, const char *path, double **values, int **indices,
                          int *count) {
  const int lvl = log_level(m);
  VXlogmod(m, lvl, "\nReading solution from file: %s\n", path);
  std::fflush(stdout);
  FILE *f = std::fopen(path, "rb");
  if (f == nullptr) {
    VXlogmod(m, lvl, "\nError opening file: %s..", path);
    std::fflush(stdout);
    return 1;
  }
  std::vector<unsigned char> data;
  bool read_ok = std::fseek(f, 0, SEEK_END) == 0;
  const long size = read_ok ? std::ftell(f) : -1;
  read_ok = read_ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
  try {
    if (read_ok) data.resize(static_cast<size_t>(size));
  } catch (...) {
    std::fclose(f);
    say(m, "Error allocating memory for file contents\n");
    return 1;
  }
  read_ok = read_ok && std::fread(data.data(), 1, data.size(), f) == data.size();
  std::fclose(f);
  if (!read_ok) {
    VXlogmod(m, lvl, "\nError opening file: %s..", path);
    std::fflush(stdout);
    return 1;
  }
  z_stream zs;
  std::memset(&zs, 0, sizeof zs);
  zs.next_in = data.data();
  zs.avail_in = static_cast<uInt>(data.size());
  if (inflateInit2(&zs, 15 + 32) != Z_OK) {  // 32 KB window, zlib or gzip header
    say(m, "Error initializing zlib\n");
    return 1;
  }
  pairs_t pr;
  pr.model = m;
  pr.store = values != nullptr;
  if (pr.store) {
    pr.values = static_cast<double *>(std::malloc(sizeof(double) * kChunk));
    pr.indices = static_cast<int *>(std::malloc(sizeof(int) * kChunk));
    if (pr.values == nullptr || pr.indices == nullptr) {
      std::free(pr.values);
      std::free(pr.indices);
      inflateEnd(&zs);
      say(m, "Error allocating memory for solution vector\n");
      return 1;
    }
    pr.cap = kChunk;
  }
  unsigned char out[kChunk];
  int ret;
  do {
    zs.next_out = out;
    zs.avail_out = kChunk;
    ret = inflate(&zs, Z_NO_FLUSH);
    // Data that is not a complete zlib or gzip stream cannot be decoded:
    // the read fails instead of ending with no pairs.
    if (ret != Z_OK && ret != Z_STREAM_END) break;
    pr.feed(out, kChunk - zs.avail_out);
  } while (ret == Z_OK && !pr.failed);
  inflateEnd(&zs);
  if (pr.failed || ret != Z_STREAM_END) {
    if (!pr.failed) say(m, "Error decompressing data\n");
    std::free(pr.values);
    std::free(pr.indices);
    return 1;
  }
  if (count != nullptr) *count = pr.count;
  if (pr.store) {
    *values = pr.values;
    *indices = pr.indices;
  }
  return 0;
}

namespace {

int read_start(pVXmodel m, const char *path, bool mip) {
  if (m == nullptr || path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->n_vars <= 0) return VXERR_MODEL_NOT_LOADED;
  double *values = nullptr;
  int *indices = nullptr, count = 0;
  if (vxi_read_mip_solution(m, path, &values, &indices, &count) != 0) return VXERR_INTERNAL_ERROR;
  const int lvl = log_level(m);
  VXlogmod(m, lvl, "Read %d nonzero values from file.\n", count);
  std::fflush(stdout);
  const int n = m->n_vars;
  double *x = static_cast<double *>(std::calloc(static_cast<size_t>(n), sizeof(double)));
  if (x == nullptr) {
    std::free(values);
    std::free(indices);
    return VXERR_OUT_OF_MEMORY;
  }
  int rc = 0;
  for (int k = 0; k < count; k++) {
    const int j = indices[k];
    if (j < 0 || j >= n) {
      VXlogmod(m, lvl, "Variable index %d out of range [0,%d)\n", j, n);
      std::fflush(stdout);
      rc = VXERR_INTERNAL_ERROR;
      break;
    }
    x[j] = values[k];
  }
  std::free(values);
  std::free(indices);
  if (rc == 0) rc = mip ? VXloadMIPVarStartPoint(m, x) : VXloadVarStartPoint(m, x);
  std::free(x);
  return rc;
}

}  // namespace

int VXreadMipSolution(pVXmodel m, const char *path) { return read_start(m, path, true); }

int VXreadLpSolution(pVXmodel m, const char *path) { return read_start(m, path, false); }
