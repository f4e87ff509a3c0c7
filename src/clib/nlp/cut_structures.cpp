// Release and copy of the structured side data of a model.
#include "clib/nlp/cut_structures.h"

#include <cstdlib>
#include <cstring>

#include "clib/base/model.h"
#include "varno/errors.h"

namespace {

template <class T>
void release(T *&p) {
  std::free(p);
  p = nullptr;
}

template <class T>
bool dup(T *&dst, const T *src, int n) {
  dst = nullptr;
  if (src == nullptr || n <= 0) return true;
  dst = static_cast<T *>(std::malloc(sizeof(T) * n));
  if (dst == nullptr) return false;
  std::memcpy(dst, src, sizeof(T) * n);
  return true;
}

void delete_terms(void **slot) {
  auto *t = static_cast<term_data_t *>(*slot);
  if (t != nullptr) {
    release(t->a0);
    release(t->a1);
    release(t->a2);
    release(t->coef);
    std::free(t);
  }
  *slot = nullptr;
}

}  // namespace

void VXdeleteBLTData(VXmodel *model) {
  if (model != nullptr) delete_terms(&model->blt);
}

void VXdeleteTLTData(VXmodel *model) {
  if (model != nullptr) delete_terms(&model->tlt);
}

void VXdeletePerspectiveCutsData(VXmodel *model) {
  if (model == nullptr) return;
  auto *p = static_cast<persp_cuts_t *>(model->persp_cuts);
  if (p != nullptr) {
    release(p->refs);
    release(p->i0);
    release(p->i1);
    release(p->i2);
    std::free(p);
  }
  model->persp_cuts = nullptr;
}

void delete_convexConeCuts(ccone_cuts_t **cuts) {
  if (cuts == nullptr || *cuts == nullptr) return;
  ccone_cuts_t *c = *cuts;
  release(c->kind);
  release(c->i0);
  release(c->i1);
  release(c->d0);
  release(c->d1);
  std::free(c);
  *cuts = nullptr;
}

void VXdeleteConvexConeCutsData(VXmodel *model) {
  if (model == nullptr || model->ccone_cuts == nullptr) return;
  auto *c = static_cast<ccone_cuts_t *>(model->ccone_cuts);
  delete_convexConeCuts(&c);
  model->ccone_cuts = nullptr;
}

int VXcopyPerspectiveCutsData(VXmodel *src, VXmodel *dst) {
  if (src == nullptr || dst == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  VXdeletePerspectiveCutsData(dst);
  const auto *s = static_cast<const persp_cuts_t *>(src->persp_cuts);
  if (s == nullptr || s->count <= 0) return 0;
  auto *d = static_cast<persp_cuts_t *>(std::calloc(1, sizeof(persp_cuts_t)));
  if (d == nullptr) return VXERR_OUT_OF_MEMORY;
  dst->persp_cuts = d;
  d->count = d->capacity = s->count;
  if (!dup(d->refs, s->refs, s->count) || !dup(d->i0, s->i0, s->count) ||
      !dup(d->i1, s->i1, s->count) || !dup(d->i2, s->i2, s->count))
    return VXERR_OUT_OF_MEMORY;
  return 0;
}

int VXcopyConvexConeCutsData(VXmodel *src, VXmodel *dst) {
  if (src == nullptr || dst == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  VXdeleteConvexConeCutsData(dst);
  const auto *s = static_cast<const ccone_cuts_t *>(src->ccone_cuts);
  if (s == nullptr || s->count <= 0) return 0;
  auto *d = static_cast<ccone_cuts_t *>(std::calloc(1, sizeof(ccone_cuts_t)));
  if (d == nullptr) return VXERR_OUT_OF_MEMORY;
  dst->ccone_cuts = d;
  d->count = d->capacity = s->count;
  if (!dup(d->kind, s->kind, s->count) || !dup(d->i0, s->i0, s->count) ||
      !dup(d->i1, s->i1, s->count) || !dup(d->d0, s->d0, s->count) ||
      !dup(d->d1, s->d1, s->count))
    return VXERR_OUT_OF_MEMORY;
  return 0;
}
