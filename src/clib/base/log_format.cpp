// Trace writers: thread-tagged model log, buffer, standard output, files.
#include "clib/base/log_format.h"

#include <cstdarg>
#include <cstring>
#include <ctime>

#ifdef _OPENMP
#include <omp.h>
#endif

#include "clib/base/model.h"

namespace {

int thread_number() {
#ifdef _OPENMP
  return omp_get_thread_num();
#else
  return 0;
#endif
}

// Formats into buf (cap bytes); returns the length the format produced,
// capped to what the buffer holds.
int vformat(char *buf, size_t cap, const char *format, va_list ap) {
  if (format == nullptr) {
    buf[0] = '\0';
    return 0;
  }
  int n = std::vsnprintf(buf, cap, format, ap);
  if (n < 0) {
    buf[0] = '\0';
    return 0;
  }
  return n < static_cast<int>(cap) ? n : static_cast<int>(cap) - 1;
}

}  // namespace

int VXlogmodtid(pVXmodel model, int level, const char *format, ...) {
  if (level == 0 || model == nullptr || model->log_relay == nullptr) return 0;
  char msg[512];
  va_list ap;
  va_start(ap, format);
  const int n = vformat(msg, sizeof msg, format, ap);
  va_end(ap);
  char lead = ' ';
  if (msg[0] == '\n') {
    msg[0] = ' ';
    lead = '\n';
  }
  // "\nabc" arrives as "\nThread03:  abc", "abc" as " Thread03: abc".
  char line[512];
  std::snprintf(line, sizeof line, "%cThread%02d: %s", lead, thread_number(), msg);
  model->log_relay(model, line, model->logfunc_data);
  return n;
}

int VXdsprintf(char *buf, size_t size, int flag, const char *format, ...) {
  if (flag == 0 || buf == nullptr || size == 0) return 0;
  char msg[255];
  va_list ap;
  va_start(ap, format);
  const int n = vformat(msg, sizeof msg, format, ap);
  va_end(ap);
  std::snprintf(buf, size, "Thread%02d:%s", thread_number(), msg);
  return n;
}

int VXdprintf(int flag, const char *format, ...) {
  if (flag == 0) return 0;
  char msg[255];
  va_list ap;
  va_start(ap, format);
  const int n = vformat(msg, sizeof msg, format, ap);
  va_end(ap);
  std::fputs(msg, stdout);
  if (flag & 16) {
    std::fputs(" <Enter>", stdout);
    std::fflush(stdout);
    (void)std::getchar();
  } else {
    std::fflush(stdout);
  }
  return n;
}

int VXdfprintf(FILE *file, int flag, const char *format, ...) {
  if (file == nullptr || flag == 0) return 0;
  char msg[255];
  va_list ap;
  va_start(ap, format);
  const int n = vformat(msg, sizeof msg, format, ap);
  va_end(ap);
  std::fprintf(file, "\nThread%02d:%s", thread_number(), msg);
  std::fflush(file);
  return n;
}

int VXprintlog(FILE *file, int flag, const char *format, ...) {
  if (file == nullptr || flag == 0) return 0;
  static const char *const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char msg[1024];
  va_list ap;
  va_start(ap, format);
  const int n = vformat(msg, sizeof msg, format, ap);
  va_end(ap);
  std::fprintf(file, "VXdebug|%.3s %.3s%3d %.2d:%.2d:%.2d %d|%s", kDays[t.tm_wday % 7],
               kMonths[t.tm_mon % 12], t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
               t.tm_year + 1900, msg);
  std::fflush(file);
  return n;
}

int MSK_vararg(...) { return 0; }
