// The engine configuration file: the parameters that differ from their
// defaults, one "NAME= value" line each, found through TESKA64_22_CNF_FILE,
// TESKA_22_HOME, the working folder and the start-up folder.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/errors/text_cleanup.h"
#include "engine/tka_format.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {
std::string release_text() { return std::to_string(int(gfrversion)); }
std::string file_variable() { return "TESKA64_" + release_text() + "_CNF_FILE"; }
std::string home_variable() { return "TESKA_" + release_text() + "_HOME"; }

bool getenv_into(const std::string &name, std::string &out, int32_t buflen) {
  std::string buf(size_t(buflen) + 1, '\0');
  if (_FGETENV(name.c_str(), buf.data(), &buflen) != 0) return false;
  out = buf.c_str();
  return true;
}

std::string home_file(const std::string &folder) {
  std::string f = folder;
  if (f.empty() || (f.back() != '/' && f.back() != '\\')) f += "/";
  return f + "TESKA.CNF";
}

void set_config_name(tka_type *l, const std::string &name) {
  size_t n = name.size() < size_t(TKA_TEXT800) ? name.size() : size_t(TKA_TEXT800 - 1);
  std::memcpy(l->kconfigfile, name.data(), n);
  l->kconfigfile[n] = '\0';
  l->kconfigfile[TKA_TEXT800] = '\0';
  int32_t width = TKA_TEXT800;
  clntxt_(l->kconfigfile, &width);
}

std::string config_name(tka_type *l) { return std::string(l->kconfigfile); }

std::string path_in(const char *dir) {
  char out[TKA_TEXT800 + 1];
  int32_t maxpath = gnmxpath;
  mkpath_(dir, &maxpath, gckconfile, out);
  return out;
}

// Free-format reads of the value part of a configuration line.
bool read_int(const char *&p, int32_t &v) {
  while (*p == ' ' || *p == ',') ++p;
  char *end = nullptr;
  errno = 0;
  long long x = std::strtoll(p, &end, 10);
  if (end == p || errno != 0 || x < INT32_MIN || x > INT32_MAX) return false;
  if (*end != '\0' && *end != ' ' && *end != ',') return false;
  v = int32_t(x);
  p = end;
  return true;
}

bool read_real(const char *&p, double &v) {
  while (*p == ' ' || *p == ',') ++p;
  std::string tok;
  const char *q = p;
  while (*q != '\0' && *q != ' ' && *q != ',') tok += (*q == 'D' || *q == 'd') ? 'E' : *q, ++q;
  if (tok.empty()) return false;
  char *end = nullptr;
  v = std::strtod(tok.c_str(), &end);
  if (end == tok.c_str() || *end != '\0') return false;
  p = q;
  return true;
}
}  // namespace

void mkpath_(const char *kpath, int32_t *maxpath, const char *kfname, char *kout) {
  std::string folder;
  for (int32_t i = 0; i < *maxpath && kpath[i] != '\0'; ++i) folder += kpath[i];
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::string name = kfname;
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  std::string full = folder + name;
  if (full.size() > size_t(TKA_TEXT800 - 1)) full.resize(TKA_TEXT800 - 1);
  std::memset(kout, ' ', TKA_TEXT800);
  std::memcpy(kout, full.data(), full.size());
  kout[full.size()] = '\0';
}

void getcnf_(tka_type *l, const char *knfile, logical32 *lexist, int32_t *nerr) {
  *nerr = 0;
  loadpvector_(l);
  *lexist = _FEXISTS(knfile) ? TKA_TRUE : TKA_FALSE;
  if (tka_true(*lexist)) {
    int64_t fp = _FOPEN(knfile, gcreadtext);
    if (fp == 0) {
      *nerr = 1;
    } else {
      char buf[1025];
      for (;;) {
        std::memset(buf, ' ', 1024);
        buf[1024] = '\0';
        int32_t cap = 255;
        if (_FGETS(buf, &cap, &fp) == nullptr) {
          if (!_FEOF(&fp)) *nerr = 1;
          break;
        }
        size_t n = std::strlen(buf);
        if (n > 0 && buf[n - 1] == '\n') buf[--n] = ' ';
        if (n > 0 && buf[n - 1] == '\r') buf[--n] = ' ';
        buf[n] = ' ';
        buf[254] = '\0';
        bool blank = true;
        for (size_t i = 0; i < 254 && buf[i] != '\0'; ++i)
          if (buf[i] != ' ') blank = false;
        if (blank) continue;
        int32_t k = 0;
        getparamx_(l, buf, &k);
        if (k == 0) continue;
        std::memset(buf, ' ', 7);
        const char *p = buf;
        const char *rest = buf;
        while (*rest == ' ') ++rest;
        if (*rest == '\0') break;  // a line without its value ends the file
        int32_t iv = 0;
        double dv = 0;
        bool ok;
        if (gniptype[k] == 1) {
          ok = read_int(p, iv);
        } else if (gniptype[k] == 2) {
          ok = read_real(p, dv);
        } else if (k == TKA_P_XSOLVR) {
          ok = read_int(p, iv);
          if (ok) {
            while (*p == ' ') ++p;
            std::string name = p;
            while (!name.empty() && name.back() == ' ') name.pop_back();
            if (name.size() > size_t(TKA_TEXT800)) name.resize(TKA_TEXT800);
            std::strcpy(l->kxsolvermod, name.c_str());
          }
        } else {
          ok = read_real(p, dv);
          iv = 1;
        }
        if (!ok) {
          *nerr = 1;
          continue;
        }
        int32_t e = 0;
        setpam_(l, gckparams[k], &iv, &dv, &e);
        if (e != 0) *nerr = 1;
      }
      _FCLOSE(&fp);
    }
  }
  loadpscalar_(l);
}

void getconfig_(tka_type *l, const char *kstdir, const char *kwkdir, int32_t *maxpath,
                logical32 *lexist, int32_t *nerr) {
  (void)maxpath;
  *nerr = 0;
  *lexist = TKA_FALSE;
  auto try_file = [&](const std::string &name) {
    logical32 ex = TKA_FALSE;
    int32_t e = 0;
    set_config_name(l, name);
    getcnf_(l, name.c_str(), &ex, &e);
    if (tka_true(ex) && e != 0) *nerr = 1;
    if (tka_true(ex) && e == 0) {
      *lexist = TKA_TRUE;
      return true;
    }
    return false;
  };
  std::string v;
  if (getenv_into(file_variable(), v, 300) && try_file(v)) return;
  if (getenv_into(home_variable(), v, 512) && try_file(home_file(v))) return;
  if (try_file(path_in(kwkdir))) return;
  if (try_file(path_in(kstdir))) return;
  set_config_name(l, "");
  *lexist = TKA_FALSE;
}

void ptconf_(tka_type *l, logical32 *lforce, const char *kfname, logical32 *lok) {
  *lok = TKA_FALSE;
  if (!tka_true(*lforce) && !_FEXISTS(kfname)) return;
  loadpvector_(l);
  int64_t fp = _FOPEN(kfname, gcwritetext);
  if (fp == 0) return;
  bool good = _FPUTS("! TESKA Custom Configuration Data:", &fp) == 0;
  for (int32_t k = 1; k <= gnnparams && good; ++k) {
    std::string name(gckparams[k], 6);
    std::string line;
    if (gniptype[k] == 1) {
      if (l->ipval[k] != gnipdef[k]) line = name + "= " + " " + std::to_string(l->ipval[k]);
    } else if (gniptype[k] == 2) {
      if (l->dpval[k] != gddpdef[k]) line = name + "=" + tka_fmt_g(l->dpval[k], 16, 8);
    } else if (k == TKA_P_XSOLVR) {
      if (l->ipval[k] != gnipdef[k])
        line = name + "= " + " " + std::to_string(l->ipval[k]) + " " + l->kxsolvermod;
    } else if (l->ipval[k] != gnipdef[k]) {
      line = name + "=" + tka_fmt_g(l->dpval[k], 16, 8);
    }
    if (!line.empty()) good = _FPUTS(line.c_str(), &fp) == 0;
  }
  if (std::fflush(reinterpret_cast<FILE *>(fp)) != 0) good = false;
  _FCLOSE(&fp);
  *lok = good ? TKA_TRUE : TKA_FALSE;
}

void putconfig_(tka_type *l, const char *kstdir, const char *kwkdir, int32_t *maxpath,
                logical32 *lerr) {
  (void)maxpath;
  *lerr = TKA_FALSE;
  logical32 force = TKA_TRUE, ok = TKA_FALSE;
  std::string current = config_name(l);
  if (!current.empty()) {
    ptconf_(l, &force, current.c_str(), &ok);
    *lerr = tka_true(ok) ? TKA_FALSE : TKA_TRUE;
    return;
  }
  auto try_file = [&](const std::string &name) {
    ptconf_(l, &force, name.c_str(), &ok);
    if (tka_true(ok)) set_config_name(l, name);
    return tka_true(ok);
  };
  std::string v;
  if (getenv_into(file_variable(), v, 300) && try_file(v)) return;
  if (getenv_into(home_variable(), v, 512) && try_file(home_file(v))) return;
  if (try_file(path_in(kwkdir))) return;
  if (try_file(path_in(kstdir))) return;
  set_config_name(l, "");
  *lerr = TKA_TRUE;
}
