// Opcode catalogue lookups expanded from varno/instruct.def.
#include "clib/nlp/il/opcodes.h"

#include <cstring>

namespace {

constexpr int kFirst = 1001;
constexpr int kLast = 1192;

struct catalogue_t {
  ep_info_t row[kLast - kFirst + 1];
  constexpr catalogue_t() : row{} {
    for (auto &r : row) r = ep_info_t{0, "", EPO_NONE, EPS_FIX, 0};
#define EP_OP(c, n, o, s, k) row[(c) - kFirst] = ep_info_t{c, #n, o, s, k};
#define EP_OP_ALIAS(c, n, a, o, s, k) row[(c) - kFirst] = ep_info_t{c, #a, o, s, k};
#define EP_OP_UNNAMED(c, id, o, s, k) row[(c) - kFirst] = ep_info_t{c, "", o, s, k};
#include "varno/instruct.def"
#undef EP_OP
#undef EP_OP_ALIAS
#undef EP_OP_UNNAMED
  }
};

constexpr catalogue_t kCatalogue;

// Names accepted by the reader besides the written ones.
struct alias_t { const char *name; int code; };
constexpr alias_t kReadAliases[] = {
#define EP_OP(c, n, o, s, k)
#define EP_OP_ALIAS(c, n, a, o, s, k) {#n, c},
#define EP_OP_UNNAMED(c, id, o, s, k)
#include "varno/instruct.def"
#undef EP_OP
#undef EP_OP_ALIAS
#undef EP_OP_UNNAMED
};

}  // namespace

const ep_info_t *vxi_ep_info(int code) {
  if (code < kFirst || code > kLast) return nullptr;
  const ep_info_t *r = &kCatalogue.row[code - kFirst];
  return r->code ? r : nullptr;
}

int vxi_ep_is_opcode(int code) { return vxi_ep_info(code) != nullptr; }

int vxi_ep_is_block(int code) {
  const ep_info_t *r = vxi_ep_info(code);
  return r && (r->stack == EPS_BLOCK || r->stack == EPS_BLOCK0);
}

int comp1_arg_ok(int code) {
  const ep_info_t *r = vxi_ep_info(code);
  return r && r->operands == EPO_ONE;
}

int comp2_arg_ok(int code) {
  const ep_info_t *r = vxi_ep_info(code);
  return r && r->operands == EPO_TWO;
}

int many_arg_ok(int code) {
  const ep_info_t *r = vxi_ep_info(code);
  return r && r->operands >= EPO_VECTOR;
}

int vxi_ep_length(const int *code, int pos, int end) {
  if (pos < 0 || pos >= end) return -1;
  if (code[pos] == EP_NO_OP) return 1;
  const ep_info_t *r = vxi_ep_info(code[pos]);
  if (!r) return -1;
  long len = 0;
  auto word = [&](int k) -> long { return pos + k < end ? code[pos + k] : -1; };
  switch (r->operands) {
    case EPO_NONE: len = 1; break;
    case EPO_ONE: len = 2; break;
    case EPO_TWO: len = 3; break;
    case EPO_VECTOR: {
      long n = word(1);
      if (n < 0) return -1;
      len = n + 2;
      break;
    }
    case EPO_POSD: {
      long n = word(2);
      if (n < 0) return -1;
      len = 3 * n + 3;
      break;
    }
    case EPO_SETS: {
      long n = word(2);
      if (n < 0) return -1;
      len = n + 3;
      break;
    }
    case EPO_ALLDIFF: {
      long n = word(1);
      if (n < 0) return -1;
      len = n + 4;
      break;
    }
    case EPO_LSQ: {
      long m = word(1), p = word(2);
      if (m < 0 || p < 0) return -1;
      len = m + (m + 1) * p + 3;
      break;
    }
  }
  if (len > (long)end - pos) return -1;
  return (int)len;
}

int vxi_ep_stack_effect(const int *code, int pos, int end, long *taken, long *pushed) {
  int len = vxi_ep_length(code, pos, end);
  if (len < 0) return -1;
  long t = 0, p = 1;
  if (code[pos] == EP_NO_OP) {
    p = 0;
  } else {
    const ep_info_t *r = vxi_ep_info(code[pos]);
    long n = len > 1 ? code[pos + 1] : 0;
    long m = len > 2 ? code[pos + 2] : 0;
    switch (r->stack) {
      case EPS_FIX: t = r->count; break;
      case EPS_N: t = n; break;
      case EPS_2N: t = 2 * n; break;
      case EPS_2N1: t = 2 * n + 1; break;
      case EPS_N2: t = n + 2; break;
      case EPS_NM: t = n * m; break;
      case EPS_MM1: t = n * (n + 1); break;
      case EPS_PUSH: t = 0; break;
      case EPS_VPUSH: p = n; break;
      case EPS_NONE: p = 0; break;
      case EPS_BLOCK: break;
      case EPS_BLOCK0: p = 0; break;
    }
    if (t < 0) return -1;
  }
  if (taken) *taken = t;
  if (pushed) *pushed = p;
  return 0;
}

const char *code2str(int code) {
  const ep_info_t *r = vxi_ep_info(code);
  return r ? r->name : "";
}

int str2code(const char *name) {
  if (!name || !*name) return -1;
  for (const ep_info_t &r : kCatalogue.row)
    if (r.code && r.name[0] && std::strcmp(r.name, name) == 0) return r.code;
  for (const alias_t &a : kReadAliases)
    if (std::strcmp(a.name, name) == 0) return a.code;
  return -1;
}
