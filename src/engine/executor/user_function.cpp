// The @USER function: the terminal supplies its value once.
#include "engine/executor/user_function.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/tka_routines.h"

namespace {
constexpr char kPrompt[] = "Please input a value for @USER to return for this run:";
constexpr int32_t kPromptItems = 27;  // two-character items

void say(tka_type *l, const char *text) {
  if (*text == '\0') {
    blankl_(l, &l->lterm, 1);
    return;
  }
  std::string line = std::string(" ") + text;
  tka_puts(l, &l->lterm, line.c_str());
}
}  // namespace

void general12_(double v, char out[13]) {
  double a = std::fabs(v);
  if (a == 0.0 || (a >= 0.1 - 0.5e-5 && a < 1e4 - 0.5)) {
    int32_t k = a == 0.0 ? 1 : 0;
    if (a != 0.0)
      while (k < 4 && a >= std::pow(10.0, k) - 0.5 * std::pow(10.0, k - 4)) ++k;
    std::snprintf(out, 13, "%#8.*f    ", 4 - k, v);
    return;
  }
  int32_t e = int32_t(std::floor(std::log10(a))) + 1;
  double m = a / std::pow(10.0, e);
  if (m >= 0.99995) {
    m /= 10.0;
    ++e;
  }
  char mant[24];
  std::snprintf(mant, sizeof mant, "%s0.%04d", v < 0 ? "-" : "", int32_t(std::lround(m * 1e4)));
  std::snprintf(out, 13, "%8.8sE%c%02d", mant, e < 0 ? '-' : '+', std::abs(e) % 100);
}

double user_(tka_type *l, int32_t *narg, double *x) {
  if (l->iuser >= 1) return l->duser;
  if (l->ipterseo <= 0) {
    say(l, "");
    say(l, "  Call To @USER Function");
    say(l, "  ----------------------");
    say(l, "  The  @USER function may be replaced by a function of your");
    say(l, "  own design.  This  provides  you  with the ability to add");
    say(l, "  your own custom functions to the TESKA language. For more");
    say(l, "  information, please see the TESKA documentation.");
    say(l, "");
    char line[64];
    std::snprintf(line, sizeof line, "   Number of arguments:%4d", *narg);
    say(l, line);
    say(l, "");
    say(l, "  Argument Values:");
    for (int32_t i = 0; i < *narg; ++i) {
      char num[13];
      general12_(x[i], num);
      std::snprintf(line, sizeof line, "   %s", num);
      tka_puts(l, &l->lterm, line);
    }
    say(l, "");
    printb_();
  }
  l->ldialg = TKA_TRUE;
  getrsp_(l, kPrompt, kPromptItems);
  double sign = 1.0, value = 0.0;
  int32_t noluck = 0;
  getsgn_(l, &sign);
  getnum_(l, &noluck, &value);
  if (noluck != 0) value = 0.0;
  l->ldialg = TKA_FALSE;
  l->iuser = 1;
  l->duser = sign * value;
  return l->duser;
}
