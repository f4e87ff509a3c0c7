// Command-line option scanner (getopt style) whose state lives in the
// environment, and the exported option-dictionary functions.
#include <cstdio>
#include <cstring>

#include "clib/base/env.h"
#include "clib/common/clopt_dict.h"
#include "varno.h"

namespace {

// Position inside a word of grouped option letters, shared by the process:
// dash is 1 while the scanner is inside such a word, optchr the position of
// the next letter in it.
int dash = 0;
int optchr = 0;

int parse_error(pVXenv env, int word, int position, int c, const char *text) {
  if (env->clopt_opterr) {
    std::fprintf(stderr, "Error in argument %d, char %d: ", word, position + 1);
    std::fprintf(stderr, text, c);
  }
  env->clopt_optopt = c;
  return '?';
}

void leave_group(pVXenv env) {
  dash = 0;
  env->clopt_optind += 1;
}

}  // namespace

int VXgetCLOpt(pVXenv env, int argc, char **argv, const char *optstring) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (argv == nullptr || optstring == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (env->clopt_reset) {
    env->clopt_reset = 0;
    dash = 0;
    optchr = 0;
  }
  for (;;) {
    int index = env->clopt_optind;
    if (index < 0 || index >= argc) return -1;
    const char *w = argv[index];
    if (w == nullptr) return -1;
    if (!dash) {
      if (w[0] != '-' || w[1] == '\0') return -1;
      if (w[1] == '-') {
        env->clopt_optind += 1;
        return -1;
      }
      dash = 1;
      optchr = 1;
    } else if (w[0] == '-' && w[1] == '-') {
      dash = 0;
      env->clopt_optind += 1;
      return -1;
    }
    int p = optchr;
    // A position past the word (state left by another argument vector):
    // the word is done, go on with the next one.
    if (p < 1 || p >= static_cast<int>(std::strlen(w))) {
      leave_group(env);
      continue;
    }
    int c = static_cast<unsigned char>(w[p]);
    bool more = w[p + 1] != '\0';
    if (c == ':') {
      leave_group(env);
      return parse_error(env, index, p, c, ": in flags\n");
    }
    const char *opt = std::strchr(optstring, c);
    if (opt == nullptr) {
      if (more)
        optchr = p + 1;
      else
        leave_group(env);
      return parse_error(env, index, p, c, "option not found %c\n");
    }
    if (opt[1] == ':') {
      leave_group(env);
      if (env->clopt_optind >= argc)
        return parse_error(env, index, p, c, "no argument for option %c\n");
      env->clopt_optarg = argv[env->clopt_optind];
      env->clopt_optind += 1;
      return c;
    }
    if (more)
      optchr = p + 1;
    else
      leave_group(env);
    return c;
  }
}

int VXgetCLOptArg(pVXenv env, char **optarg) {
  if (env == nullptr || optarg == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  *optarg = env->clopt_optarg;
  return 0;
}

int VXgetCLOptInd(pVXenv env, int *optind) {
  if (env == nullptr || optind == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  *optind = env->clopt_optind;
  return 0;
}

int VXsetCLOptKVd(pVXenv env, const char *key, double value) {
  return vxclopt_setkv_d(env, key, value);
}

double VXgetCLOptKVd(pVXenv env, const char *key) {
  return vxclopt_getkv_d(env, key);
}

int VXsetCLOptKVsz(pVXenv env, const char *key, const char *text) {
  return vxclopt_setkv_sz(env, key, text);
}

const char *VXgetCLOptKVsz(pVXenv env, const char *key) {
  return vxclopt_getkv_sz(env, key);
}
