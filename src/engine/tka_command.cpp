// The command loop: reads one command line at a time, matches its first
// word against the command table, applies the hidden-model check and runs
// the command's handler, until QUIT, the end of the script, or too many
// consecutive command errors in batch mode.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/errors/cmdline_readers.h"
#include "engine/errors/debug.h"
#include "engine/errors/help.h"
#include "engine/tka_format.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {
void wipe(void *p, size_t n) {
  volatile unsigned char *v = static_cast<volatile unsigned char *>(p);
  while (n-- > 0) *v++ = 0;
}
void wipe(std::string &s) {
  if (!s.empty()) wipe(&s[0], s.size());
  s.clear();
}

constexpr int32_t kMaxConsecutiveErrors = 5;  // maxkns
constexpr int32_t kMinWidth = 64;             // mnwdth
constexpr int32_t kMaxPassword = 56;          // maxpw

struct Loop {
  int32_t *h;
  tka_type *l;
  int32_t errors = 0;
  int32_t widest = 0;
  char kpassw[kMaxPassword + 1] = {};
  int32_t nlenpw = 0;

  void error(int32_t code) { errmsh_(h, l, &code); }
  // A solve request of a command: no submodels, a fresh run clock.
  logical32 solve(int32_t mode, int32_t option = 0, const char *file = " ") {
    int32_t nsubm = 0, ibrowser = 0;
    logical32 reset = TKA_TRUE;
    return solver_(h, l, &mode, &nsubm, nullptr, &ibrowser, &option, file, &reset);
  }
  void disregard() {
    error(61);
    l->llgth = 0;
  }
  bool need_model() {
    if (l->ntxtln >= 1) return true;
    error(5);
    l->llgth = 0;
    return false;
  }
  bool empty_response() const { return l->llgth < 1 || l->locur > l->llgth; }
  void old_new_int(int64_t o, int64_t n) {
    blankl_(l, &l->lterm, 1);
    tka_puts(l, &l->lterm, (" Old value:" + tka_fmt_int(o, 8)).c_str());
    tka_puts(l, &l->lterm, (" New value:" + tka_fmt_int(n, 8)).c_str());
    blankl_(l, &l->lterm, 1);
  }
  void old_new_real(double o, double n) {
    blankl_(l, &l->lterm, 1);
    tka_puts(l, &l->lterm, (" Old value:" + tka_fmt_g(o, 20, 8)).c_str());
    tka_puts(l, &l->lterm, (" New value:" + tka_fmt_g(n, 20, 8)).c_str());
    blankl_(l, &l->lterm, 1);
  }
  // A secret response leaves nothing behind in the line buffers.
  void forget_response() {
    wipe(l->inline_, TKA_LINEBUF);
    wipe(l->inlinl, TKA_LINEBUF);
    std::memset(l->inline_, ' ', TKA_LINEBUF);
    std::memset(l->inlinl, ' ', TKA_LINEBUF);
    l->llgth = 0;
  }
  // The response as typed, from the cursor to the end of the line.
  std::string typed_response() const {
    if (empty_response()) return std::string();
    return std::string(l->inlinl + l->locur - 1, size_t(l->llgth - l->locur + 1));
  }

  void run(int32_t cmd);
  void trace();
  void page();
  void iptol();
  void width();
  void time();
  void hide();
  void hmodel();
  void dblogin(bool password);
  void solution(bool all);
  void save();
  void write_file(int32_t mode);
  void picture();
  void scene();
  void classic_line();
  void freeze();
};

void Loop::trace() {
  getrsp_(l, "Trace level?", 6);
  double sgn = 0;
  getsgn_(l, &sgn);
  if (sgn == 0) sgn = 1;
  int32_t noluck = 0;
  double v = 0;
  getnum_(l, &noluck, &v);
  if (noluck != 0) return;
  v *= sgn;
  if (v > 5) v = 5;
  if (v < -2147483647.0) v = -2147483647.0;
  int32_t level = int32_t(v);
  old_new_int(l->lgtrac, level);
  l->lgtrac = level;
}

void Loop::page() {
  nxblnk_(l, TKA_TRUE);
  getrsp_(l, "Page length?", 6);
  if (empty_response()) return disregard();
  int32_t noluck = 0;
  double v = 0;
  getnum_(l, &noluck, &v);
  if (noluck != 0 || v < 0 || v > gnmaxint) return disregard();
  old_new_int(l->iplenpag, int32_t(v));
  l->iplenpag = int32_t(v);
}

void Loop::iptol() {
  getrsp_(l, "IPTOL?", 3);
  if (empty_response()) return disregard();
  int32_t noluck = 0;
  double v = 0;
  getnum_(l, &noluck, &v);
  if (noluck != 0 || v < 0 || v > 1) return disregard();
  old_new_real(l->dpiptolr, v);
  l->dpiptolr = v;
}

void Loop::width() {
  getrsp_(l, "Terminal width? ", 8);
  if (empty_response()) return disregard();
  int32_t noluck = 0;
  double v = 0;
  getnum_(l, &noluck, &v);
  if (noluck != 0 || std::fabs(v) >= gnmaxint || std::trunc(v) < kMinWidth || std::trunc(v) > widest) {
    l->ierr[1] = kMinWidth;
    l->ierr[2] = widest;
    error(106);
    l->llgth = 0;
    return;
  }
  int32_t w = int32_t(v);
  old_new_int(l->iplinlen, w);
  l->iplinlen = w;
}

void Loop::time() {
  double secs = 0;
  int32_t day = 0;
  cumtim_(&secs);
  lsgtdt_(&day);
  double elapsed = secs + double(day - l->ibdays) * 86400.0 - l->btime;
  int32_t hours = int32_t(elapsed / 3600);
  int32_t minutes = int32_t((elapsed - hours * 3600.0) / 60);
  double seconds = elapsed - hours * 3600.0 - minutes * 60.0;
  char line[80];
  std::snprintf(line, sizeof line, "  Cumulative HR:MIN:SEC =%4d:%2d:%5.2f", hours, minutes, seconds);
  blankl_(l, &l->lout, 1);
  tka_puts(l, &l->lout, line);
  blankl_(l, &l->lout, 1);
}

void Loop::hide() {
  if (!need_model()) return;
  for (;;) {
    l->lnoecho = TKA_TRUE;
    getrsp_(l, "Password? ", 5);
    l->lnoecho = TKA_FALSE;
    if (empty_response()) {
      forget_response();
      return disregard();
    }
    std::string pw = typed_response();
    forget_response();
    if (int32_t(pw.size()) > kMaxPassword) {
      wipe(pw);
      l->ierr[1] = kMaxPassword;
      error(110);
      continue;
    }
    std::string padded = pw;
    padded.resize(kMaxPassword, ' ');
    if (l->isprot <= 0) {
      std::memcpy(kpassw, padded.data(), kMaxPassword);
      l->lnoecho = TKA_TRUE;
      getrsp_(l, "Please reenter password to verify:", 17);
      l->lnoecho = TKA_FALSE;
      std::string again = typed_response();
      forget_response();
      if (again.empty()) {
        disregard();
      } else if (again == pw) {
        l->isprot = 2;
        blankl_(l, &l->lterm, 1);
        tka_puts(l, &l->lterm, " Model is now hidden.");
        blankl_(l, &l->lterm, 1);
        nlenpw = int32_t(pw.size());
        l->lgtrac = 0;
      } else {
        error(114);
      }
      wipe(again);
    } else if (std::memcmp(padded.data(), kpassw, kMaxPassword) != 0) {
      error(112);
    } else {
      l->isprot = 0;
      blankl_(l, &l->lterm, 1);
      tka_puts(l, &l->lterm, " Model is no longer hidden.");
      blankl_(l, &l->lterm, 1);
    }
    wipe(pw);
    wipe(padded);
    l->llgth = 0;
    return;
  }
}

void Loop::hmodel() {
  static const char marker[] = "HMODEL:";
  int32_t level = 1;
  l->locur = 0;
  for (int i = 0; i < 7; ++i) {
    int32_t p = l->locur + 1;
    while (p <= l->llgth && l->inline_[p - 1] == ' ') ++p;
    if (p > l->llgth) break;
    l->locur = p;
    if (l->inline_[p - 1] != marker[i]) {
      level = 2;
      break;
    }
  }
  l->locur = l->llgth + 1;
  l->lgtrac = 0;
  int32_t ixtend = 0, maxpw = kMaxPassword, varnomod = 0;
  logical32 one = TKA_FALSE;
  getmod_(h, l, &ixtend, &level, &maxpw, &varnomod, &one, kpassw, &nlenpw);
}

void Loop::dblogin(bool password) {
  if (password) l->lnoecho = TKA_TRUE;
  getrsp_(l, password ? "Database password?" : "Database user id? ", 9);
  l->lnoecho = TKA_FALSE;
  char *field = password ? l->kpwd : l->kuid;
  int32_t &count = password ? l->nkpwd : l->nkuid;
  count = 0;
  if (!empty_response())
    for (int32_t p = l->locur; p <= l->llgth && count < l->mxdbs; ++p) field[count++] = l->inlinl[p - 1];
  field[count] = '\0';
  forget_response();
}

void Loop::solution(bool all) {
  if (!need_model()) return;
  if (l->numcon < 1 && l->nvar < 1) {
    error(104);
    l->llgth = 0;
    return;
  }
  // One work field: the title from its start, the name right after it.
  char work[TKA_TEXT800];
  int32_t len = 0, len2 = 0, room = TKA_TEXT800;
  getcst_(l, work, &len, &room);
  room = TKA_TEXT800 - len;
  getcvn2_(l, work + len, &len2, &room);
  logical32 warn = len == 0 ? TKA_TRUE : TKA_FALSE;
  if (len == 0) resultsummary_(h, l);
  if (l->nfeasg != 12)
    outsol_(h, l, all ? TKA_TRUE : TKA_FALSE, work, len, work + len, len2, warn, TKA_FALSE);
}

void Loop::save() {
  if (!need_model()) return;
  int64_t fp = 0;
  lunget2_(l, &fp, 0);
  if (fp == 0) return;
  int64_t saved = l->lout;
  l->lout = fp;
  int32_t nerr = 0;
  if (l->isprot <= 0)
    look2_(h, l, 1, l->ntxtln, 0, "", TKA_TRUE, TKA_FALSE, TKA_TRUE, 0);
  else
    blwfshsave_(h, l, kpassw, nlenpw, &nerr);
  _FCLOSE(&l->lout);
  l->lout = saved;
  // Reported once output is back, so no message lands in the saved file.
  if (nerr == 1) error(tka_true(l->lusecmem) ? 175 : 0);
  if (nerr == 2) error(115);
}

void Loop::write_file(int32_t mode) {
  int64_t fp = 0;
  lunget2_(l, &fp, 0);
  if (fp == 0) return;
  _FCLOSE(&fp);
  // The name as typed: lunget2_ consumed the line, the cursor still marks it.
  std::string name;
  int32_t b = l->locur < 1 ? 1 : l->locur;
  int32_t last = TKA_LINEBUF;
  while (last >= b && l->inlinl[last - 1] == ' ') --last;
  if (last >= b) name.assign(l->inlinl + b - 1, size_t(last - b + 1));
  solve(mode, 0, name.c_str());
}

void Loop::picture() {
  int32_t mode = 6, blocks = 4;
  nxblnk_(l, TKA_TRUE);
  int32_t p = l->locur;
  while (p <= l->llgth && l->inline_[p - 1] == ' ') ++p;
  if (p <= l->llgth) {
    char c = l->inline_[p - 1];
    l->locur = p;
    if (c == 'L') {
      mode = 23;
    } else if (c == 'B') {
      mode = 24;
      l->locur = p + 1;
      int32_t noluck = 0;
      double v = 0;
      getnum_(l, &noluck, &v);
      if (noluck == 0 && std::fabs(v) < 2147483647.0) blocks = int32_t(v);
    }
  }
  solve(mode, blocks);
}

void Loop::scene() {
  if (!need_model()) return;
  getrsp_(l, "Scenario index? ", 8);
  double sgn = 0;
  getsgn_(l, &sgn);
  if (sgn == 0) sgn = 1;
  int32_t noluck = 0;
  double v = 0;
  getnum_(l, &noluck, &v);
  if (noluck != 0) return;
  double value = sgn * v;
  if (std::fabs(value) >= 2147483647.0) return disregard();
  int32_t index = int32_t(value);
  if (std::fabs(value - index) > double(1.0e-5f)) return disregard();
  solve(19, index);
}

void Loop::classic_line() {
  if (!need_model()) return;
  if (!(l->nvarnomod == 1 && l->isprot == 0)) return disregard();
  int32_t ixtend = 1, isprot = 0, maxpw = kMaxPassword, varnomod = l->nvarnomod;
  logical32 one = TKA_TRUE;
  getmod_(h, l, &ixtend, &isprot, &maxpw, &varnomod, &one, kpassw, &nlenpw);
}

void Loop::freeze() {
  int32_t maxpath = gnmxpath;
  logical32 lerr = TKA_FALSE;
  putconfig_(l, "", "", &maxpath, &lerr);
  if (tka_true(lerr)) return error(131);
  blankl_(l, &l->lterm, 1);
  tka_puts(l, &l->lterm, " Parameters successfully saved to file:");
  std::string name(l->kconfigfile);
  if (name.size() > 750) name.resize(750);
  tka_puts(l, &l->lterm, ("   " + name).c_str());
  blankl_(l, &l->lterm, 1);
}

void Loop::run(int32_t cmd) {
  int32_t ixtend, isprot, maxpw = kMaxPassword, varnomod;
  logical32 one = TKA_FALSE;
  int32_t ir1 = 0, ir2 = 0;
  switch (cmd) {
    case TKA_CMD_MODEL:
      nxblnk_(l, TKA_TRUE);
      ixtend = 0, isprot = 0, varnomod = 0;
      getmod_(h, l, &ixtend, &isprot, &maxpw, &varnomod, &one, kpassw, &nlenpw);
      break;
    case TKA_CMD_LOOK:
      if (!need_model()) break;
      read2h_(h, l, &ir1, &ir2);
      l->lines = 0;
      if (ir1 > 0) {
        blankl_(l, &l->lout, 1);
        look2_(h, l, ir1, ir2, 0, "", TKA_FALSE, TKA_FALSE, TKA_TRUE, 0);
        blankl_(l, &l->lout, 1);
      }
      break;
    case TKA_CMD_COM:
    case TKA_CMD_CAT: {
      int32_t just = cmd == TKA_CMD_CAT ? 1 : 0;
      lstcat_(l, &l->lterm, just);
      if (l->lout != l->lterm) lstcat_(l, &l->lout, just);
      break;
    }
    case TKA_CMD_TAKE:
      dotake_(l);
      break;
    case TKA_CMD_GO:
      solve(0);
      break;
    case TKA_CMD_DEL:
      if (!need_model()) break;
      read2h_(h, l, &ir1, &ir2);
      if (ir1 < 1) return disregard();
      deline_(h, l, ir1, ir2);
      break;
    case TKA_CMD_EXT:
      ixtend = 1, isprot = 0, varnomod = l->nvarnomod;
      getmod_(h, l, &ixtend, &isprot, &maxpw, &varnomod, &one, kpassw, &nlenpw);
      break;
    case TKA_CMD_ALT:
      if (!need_model()) break;
      altbos_(h, l);
      if (l->ixilnp > 0) {
        l->maxmod = tka_block(h, l, l->ixilnp)[l->ntxtln];
        int32_t t = 1, size = l->maxmod, err = 0;
        setblk_(&t, &size, h, l, &l->ixmodl, &err);
      }
      break;
    case TKA_CMD_DIV: {
      int32_t iflen = 0, nerr = 0;
      dodive_(l, &iflen, "", gcwritetext, &nerr);
      if (nerr == 1) error(138);
      if (nerr == 2) error(139);
      break;
    }
    case TKA_CMD_RVRT:
    case TKA_CMD_REV:
      dorvrt_(l);
      break;
    case TKA_CMD_TRACE:
      trace();
      break;
    case TKA_CMD_EDIT:
      tka_set_text800(l->kfnerr, "EDIT", 4);
      error(117);
      break;
    case TKA_CMD_SOLU:
    case TKA_CMD_NONZ:
      solution(cmd == TKA_CMD_SOLU);
      break;
    case TKA_CMD_SAVE:
      save();
      break;
    case TKA_CMD_GENL:
      disregard();
      break;
    case TKA_CMD_GEN:
      solve(1);
      break;
    case TKA_CMD_PAGE:
      page();
      break;
    case TKA_CMD_IPTOL:
      iptol();
      break;
    case TKA_CMD_RANGE:
      dorange_(h, l);
      break;
    case TKA_CMD_TERS:
      l->ipterseo = 1;
      break;
    case TKA_CMD_VERB:
      l->ipterseo = 0;
      break;
    case TKA_CMD_BAT:
      l->ifbat = std::abs(l->ifbat - 1);
      break;
    case TKA_CMD_MEM:
      mem_(l);
      break;
    case TKA_CMD_CLRMEM:
      intmem_(h, l);
      break;
    case TKA_CMD_SMPS:
      write_file(3);
      break;
    case TKA_CMD_PAUS:
      pause_(h, l);
      break;
    case TKA_CMD_TIME:
      time();
      break;
    case TKA_CMD_MIN:
    case TKA_CMD_MAX:
      l->locur = 1;
      ixtend = 0, isprot = 0, varnomod = 1;
      getmod_(h, l, &ixtend, &isprot, &maxpw, &varnomod, &one, kpassw, &nlenpw);
      break;
    case TKA_CMD_BIP:
      getbip_(l);
      break;
    case TKA_CMD_WIDTH:
      width();
      break;
    case TKA_CMD_HMODEL:
      hmodel();
      break;
    case TKA_CMD_HIDE:
      hide();
      break;
    case TKA_CMD_SET:
      setpcom_(h, l);
      break;
    case TKA_CMD_FREEZE:
      freeze();
      break;
    case TKA_CMD_STATS:
      solve(4);
      break;
    case TKA_CMD_PICTURE:
      picture();
      break;
    case TKA_CMD_RMPS:
      dormpfile_(h, l, 1, 1);
      break;
    case TKA_CMD_FRMPS:
      dormpfile_(h, l, 1, 0);
      break;
    case TKA_CMD_DBUID:
      dblogin(false);
      break;
    case TKA_CMD_DBPWD:
      dblogin(true);
      break;
    case TKA_CMD_DEBUG: {
      logical32 atdebug = TKA_FALSE;
      int32_t nsubmods = 0;
      dodebug_(h, l, &atdebug, &nsubmods, nullptr);
      break;
    }
    case TKA_CMD_SMPI:
    case TKA_CMD_SLPF:
      write_file(7);
      break;
    case TKA_CMD_INT:
    case TKA_CMD_GIN:
    case TKA_CMD_FREE:
    case TKA_CMD_SLB:
    case TKA_CMD_SUB:
      classic_line();
      break;
    case TKA_CMD_APISET:
      setapicom_(h, l);
      break;
    case TKA_CMD_DUAL:
      if (need_model()) solve(12);
      break;
    case TKA_CMD_VECTOR:
      if (need_model() && !tka_true(solve(14))) error(61);
      break;
    case TKA_CMD_XDETEQ:
      if (need_model()) solve(16);
      break;
    case TKA_CMD_SCENE:
      scene();
      break;
    case TKA_CMD_RMPI:
      dormpfile_(h, l, 2, 0);
      break;
    case TKA_CMD_SHOWNL:
      solve(22);
      break;
    case TKA_CMD_HEXT:
      ixtend = 1, isprot = 2, varnomod = l->nvarnomod;
      getmod_(h, l, &ixtend, &isprot, &maxpw, &varnomod, &one, kpassw, &nlenpw);
      break;
    case TKA_CMD_RLPF:
      dormpfile_(h, l, 3, 0);
      break;
    case TKA_CMD_SOLVERPAR:
      dosolverpar_(h, l);
      break;
    case TKA_CMD_LISTFIX:
      solve(26);
      break;
    case TKA_CMD_VERSION:
      blankl_(l, &l->lout, 1);
      printheaderver_(h, l);
      break;
    default:
      break;
  }
}
}  // namespace

int32_t tka_match_word(const char *word, int32_t wlen, bool *exact) {
  *exact = false;
  int32_t candidate = 0;
  for (int32_t k = 1; k <= gnncoms; ++k) {
    int32_t len = 0;
    const char *w = tka_command_word(k, &len);
    int32_t i = 0;
    while (i < len && i < wlen && w[i] == word[i]) ++i;
    if (i == len) {
      *exact = true;
      return k;  // the entry's whole word matches
    }
    if (i < wlen) continue;  // a character differs
    if (candidate != 0) return -1;  // ambiguous abbreviation
    candidate = k;
  }
  return candidate;
}

int32_t tka_match_command(tka_type *l, bool *exact) {
  int32_t b = l->locur < 1 ? 1 : l->locur;
  int32_t e = b;
  while (e <= l->llgth && l->inline_[e - 1] != ' ') ++e;
  return tka_match_word(l->inline_ + b - 1, e - b, exact);
}

void commnd_(int32_t *h, tka_type *l, int64_t *ndlldata) {
  Loop loop{h, l};
  loop.widest = l->mxline;
  loop.errors = 0;
  setvarnomod_(l, 0);
  l->ndlldataaddr = *ndlldata;
  for (;;) {
    if (l->nrunabort || l->nrunresult != 0) break;
    l->llgth = 0;
    l->locur = 0;
    l->lines = 0;
    duincm_(l, TKA_FALSE);
    bool help = false;
    std::memcpy(l->leader, l->kolon, 2);
    l->ldialg = TKA_FALSE;
    nxchar_(l);
    if (l->llgth <= 0) {
      // The script is exhausted: the run ends as QUIT ends it.
      if (tka_true(l->lscriptend) || l->nrunabort) break;
      continue;
    }
    std::memcpy(l->leader, l->kwery, 2);
    bool exact = false;
    int32_t cmd = tka_match_command(l, &exact);
    if (cmd == TKA_CMD_HELP) {
      if (exact) loop.errors = 0;
      nxblnk_(l, TKA_TRUE);
      int32_t p = l->locur;
      while (p <= l->llgth && l->inline_[p - 1] == ' ') ++p;
      int64_t *units[2] = {&l->lterm, &l->lout};
      int n = l->lout != l->lterm ? 2 : 1;
      if (p > l->llgth) {
        int32_t zero = 0;
        for (int u = 0; u < n; ++u) help_(h, l, &zero, units[u]);
        continue;
      }
      help = true;
      l->locur = p;
      cmd = tka_match_command(l, &exact);
      if (cmd > 0) {
        if (exact) loop.errors = 0;
        for (int u = 0; u < n; ++u) help_(h, l, &cmd, units[u]);
        continue;
      }
    }
    if (cmd <= 0) {
      int32_t b = l->locur, e = std::min(l->locur + 63, l->llgth);
      tka_set_text800(l->kfnerr, l->inline_ + b - 1, e - b + 1);
      loop.error(cmd == 0 ? 117 : 118);
      loop.errors++;
      if (loop.errors <= kMaxConsecutiveErrors) continue;
      if (l->ifbat > 0) {
        loop.error(119);
        break;
      }
      loop.errors = 0;
      if (l->linput != l->instd) {
        loop.error(8);
        closetakefiles_(l);
      }
      continue;
    }
    if (exact) loop.errors = 0;
    if (cmd == TKA_CMD_QUIT) break;
    if (!help && l->isprot > 0 && gnkomok[cmd] == 0) {
      loop.error(111);
      continue;
    }
    l->lines = 0;
    duincm_(l, TKA_TRUE);
    loop.run(cmd);
  }
  // QUIT, the end of the script and the batch-mode stop end alike.
  if (l->nprteskaobj != 0) tka_release_rlink(l);
  closesolverlog_(l);
  wipe(loop.kpassw, sizeof loop.kpassw);
  loop.nlenpw = 0;
}
