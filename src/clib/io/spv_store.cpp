// Sparse-vector file pair: records in "<base>.spv", their byte offsets by
// key in "<base>.coff" (8-byte little-endian slots).
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "varno.h"

static_assert(std::endian::native == std::endian::little, "the store files are little-endian");

struct spv_store_t {
  FILE *data;
  FILE *index;
};

spv_t *VXcreateSPV(void *, int capacity) {
  spv_t *v = static_cast<spv_t *>(std::calloc(1, sizeof(spv_t)));
  if (v == nullptr) return nullptr;
  v->capacity = capacity;
  if (capacity > 0) {
    v->indices = static_cast<int *>(std::malloc(sizeof(int) * static_cast<size_t>(capacity)));
    if (v->indices != nullptr)
      v->values =
          static_cast<double *>(std::malloc(sizeof(double) * static_cast<size_t>(capacity)));
  }
  return v;
}

void VXdeleteSPV(spv_t **v) {
  if (v == nullptr || *v == nullptr) return;
  std::free((*v)->indices);
  std::free((*v)->values);
  std::free(*v);
  *v = nullptr;
}

namespace {

spv_store_t *open_pair(const char *base, const char *mode, int *error) {
  auto set = [&](int e) {
    if (error != nullptr) *error = e;
  };
  if (base == nullptr) {
    set(VXERR_ILLEGAL_NULL_POINTER);
    return nullptr;
  }
  char idx[256], dat[256];
  if (std::snprintf(idx, sizeof idx, "%s.coff", base) >= static_cast<int>(sizeof idx) ||
      std::snprintf(dat, sizeof dat, "%s.spv", base) >= static_cast<int>(sizeof dat)) {
    set(VXERR_CANNOT_OPEN_FILE);  // base names above 249 characters
    return nullptr;
  }
  spv_store_t *s = static_cast<spv_store_t *>(std::calloc(1, sizeof(spv_store_t)));
  if (s == nullptr) {
    set(VXERR_OUT_OF_MEMORY);
    return nullptr;
  }
  s->index = std::fopen(idx, mode);
  s->data = std::fopen(dat, mode);
  if (s->index == nullptr || s->data == nullptr) {
    if (s->index != nullptr) std::fclose(s->index);
    if (s->data != nullptr) std::fclose(s->data);
    std::free(s);
    set(VXERR_CANNOT_OPEN_FILE);
    return nullptr;
  }
  set(0);
  return s;
}

// Head and arrays of a record at the current position of the data file.
int write_record(spv_store_t *s, long long offset, const spv_t *v) {
  // A record longer than the vector's arrays cannot come from them.
  if (v->count > 0 && (v->count > v->capacity || v->indices == nullptr || v->values == nullptr))
    return 0;
  if (VXbioWriteIdxAt(s, v->key, offset) != 1) return 0;
  int items = static_cast<int>(std::fwrite(&v->count, 4, 1, s->data));
  items += static_cast<int>(std::fwrite(&v->key, 4, 1, s->data));
  items += static_cast<int>(std::fwrite(&v->value1, 8, 1, s->data));
  items += static_cast<int>(std::fwrite(&v->value2, 8, 1, s->data));
  items += static_cast<int>(std::fwrite(&v->value3, 8, 1, s->data));
  if (v->count <= 0) return 0;
  const size_t n = static_cast<size_t>(v->count);
  items += static_cast<int>(std::fwrite(v->indices, 4, n, s->data));
  items += static_cast<int>(std::fwrite(v->values, 8, n, s->data));
  return items;
}

}  // namespace

spv_store_t *VXbioNewFile(void *, const char *base, int *error) {
  return open_pair(base, "w+b", error);
}

spv_store_t *VXbioOpenFile(void *, const char *base, int *error) {
  return open_pair(base, "a+b", error);
}

int VXbioCloseFile(spv_store_t *s) {
  if (s == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (s->index != nullptr) std::fclose(s->index);
  if (s->data != nullptr) std::fclose(s->data);
  std::free(s);  // the handle goes with its files
  return 0;
}

long long VXbioGetSPVCount(spv_store_t *s) {
  if (s == nullptr || s->index == nullptr) return 0;
  if (std::fseek(s->index, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(s->index);
  return size < 0 ? 0 : size / 8;
}

int VXbioWriteIdxAt(spv_store_t *s, int key, long long offset) {
  if (s == nullptr || s->index == nullptr || key < 0 || offset < 0) return 0;
  if (std::fseek(s->index, 8L * key, SEEK_SET) != 0) return 0;
  const int64_t off = offset;
  return static_cast<int>(std::fwrite(&off, 8, 1, s->index));
}

int VXbioReadIdxAt(spv_store_t *s, int key, long long *offset) {
  if (offset == nullptr) return 0;
  *offset = 0;
  if (s == nullptr || s->index == nullptr || key < 0) return 0;
  std::fflush(s->index);
  if (std::fseek(s->index, 8L * key, SEEK_SET) != 0) return 0;
  int64_t off = 0;
  const int got = static_cast<int>(std::fread(&off, 8, 1, s->index));
  if (got == 1) *offset = off;
  return got;
}

int VXbioWriteSPVAt(spv_store_t *s, long long offset, spv_t *v) {
  if (s == nullptr || s->data == nullptr || v == nullptr || offset < 0) return 0;
  if (std::fseek(s->data, static_cast<long>(offset), SEEK_SET) != 0) return 0;
  return write_record(s, offset, v);
}

int VXbioAppendSPV(spv_store_t *s, spv_t *v) {
  if (s == nullptr || s->data == nullptr || v == nullptr) return 0;
  if (std::fseek(s->data, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(s->data);
  if (end < 0) return 0;
  return write_record(s, end, v);
}

int VXbioReadSPVAt(spv_store_t *s, long long offset, spv_t *v) {
  if (s == nullptr || s->data == nullptr || v == nullptr || offset < 0) return 0;
  std::fflush(s->data);
  if (std::fseek(s->data, static_cast<long>(offset), SEEK_SET) != 0) return 0;
  int32_t count = 0, key = 0;
  double val[3] = {0, 0, 0};
  int items = static_cast<int>(std::fread(&count, 4, 1, s->data));
  items += static_cast<int>(std::fread(&key, 4, 1, s->data));
  items += static_cast<int>(std::fread(val, 8, 3, s->data));
  // A record longer than the vector is refused and leaves it unchanged.
  if (count > v->capacity) return 0;
  v->count = count;
  v->key = key;
  v->value1 = val[0];
  v->value2 = val[1];
  v->value3 = val[2];
  if (count <= 0) return 0;
  if (v->indices == nullptr || v->values == nullptr) return 0;
  const size_t n = static_cast<size_t>(count);
  items += static_cast<int>(std::fread(v->indices, 4, n, s->data));
  items += static_cast<int>(std::fread(v->values, 8, n, s->data));
  return items;
}
