// The 256 slots of text files that the model itself opens, chained into a
// list of open files (most recent first) and a list of free slots.
#include <cstring>

#include "engine/tka_routines.h"

void initfi_(tka_type *l) {
  for (int32_t s = 1; s <= TKA_MXATFILE; ++s) {
    l->natfilenext[s] = s < TKA_MXATFILE ? s + 1 : 0;
    l->natfileprev[s] = s - 1;
    l->natfilefp[s] = 0;
    l->natfilehands[s] = 0;
  }
  l->natfilefree = 1;
  l->natfileused = 0;
  l->natfile = 0;
  l->nlasttextfile = 0;
  l->natfilesok = 1;
  l->mxatfile = TKA_MXATFILE;
  l->linenw = 0;
  l->linem = 0;
  l->linerr = 1;
}

int32_t addfiletolist_(tka_type *l, const char *kname, int64_t *fp) {
  int32_t s = l->natfilefree;
  if (s == 0) {
    *fp = 0;
    return 1;
  }
  l->natfilefree = l->natfilenext[s];
  if (l->natfilefree != 0) l->natfileprev[l->natfilefree] = 0;
  l->natfilenext[s] = l->natfileused;
  l->natfileprev[s] = 0;
  if (l->natfileused != 0) l->natfileprev[l->natfileused] = s;
  l->natfileused = s;
  l->natfile = s;
  std::memset(l->katfilename[s], ' ', 512);
  size_t n = strnlen(kname, 511);  // include names are kept whole
  std::memcpy(l->katfilename[s], kname, n);
  l->katfilename[s][n] = '\0';
  l->natfilefp[s] = *fp;
  l->natfileeor[s] = 0;
  l->natfilepos[s] = 1;
  l->natfilehands[s] = 0;
  return 0;
}

int32_t isfileopen_(tka_type *l, const char *kname) {
  for (int32_t s = l->natfileused; s != 0; s = l->natfilenext[s])
    if (_STRCMP(l->katfilename[s], kname) == 0) return s;
  return 0;
}

void removefilefromlist_(tka_type *l, int32_t *islot) {
  int32_t s = *islot;
  if (s < 1 || s > TKA_MXATFILE || l->natfilefp[s] == 0) return;
  _FCLOSE(&l->natfilefp[s]);
  l->natfilefp[s] = 0;
  if (l->natfile == s) l->natfile = 0;
  if (l->nheapaddr != 0) rlsblk_(l, &l->natfilehands[s]);
  l->natfilehands[s] = 0;
  int32_t a = l->natfileprev[s], b = l->natfilenext[s];
  if (a != 0)
    l->natfilenext[a] = b;
  else
    l->natfileused = b;
  if (b != 0) l->natfileprev[b] = a;
  l->natfilenext[s] = l->natfilefree;
  l->natfileprev[s] = 0;
  if (l->natfilefree != 0) l->natfileprev[l->natfilefree] = s;
  l->natfilefree = s;
  if (l->nlasttextfile == s) l->nlasttextfile = 0;
}

void shutfi_(tka_type *l, int32_t *nstop) {
  l->nlasttextfile = 0;
  while (l->natfileused != *nstop && l->natfileused != 0) {
    int32_t s = l->natfileused;
    if (l->nheapaddr != 0) rlsblk_(l, &l->natfilehands[s]);
    l->natfilehands[s] = 0;
    if (l->natfilefp[s] != 0) _FCLOSE(&l->natfilefp[s]);
    l->natfilefp[s] = 0;
    l->natfileused = l->natfilenext[s];
    if (l->natfileused != 0) l->natfileprev[l->natfileused] = 0;
    l->natfilenext[s] = l->natfilefree;
    l->natfileprev[s] = 0;
    if (l->natfilefree != 0) l->natfileprev[l->natfilefree] = s;
    l->natfilefree = s;
  }
  l->natfile = *nstop;
}
