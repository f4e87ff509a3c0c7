/* Stand-in for the HiGHS library. Each exported HiGHS function appends
 * "name(args)" and a newline to a call record; the script functions
 * (standin_*) set what the next calls answer. */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef int HighsInt;
typedef void (*cb_t)(int, const char *, const void *, void *, void *);

static char g_calls[16384];
static int g_major = 1, g_minor = 10, g_patch = 0;
static const char *g_hash = "abc123";
static const char *g_date = "2025-01-01";
static char g_fail_option[64];
static int g_instances;
static cb_t g_cb;

static void record(const char *fmt, ...) {
  size_t used = strlen(g_calls);
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(g_calls + used, sizeof g_calls - used, fmt, ap);
  va_end(ap);
  used = strlen(g_calls);
  if (used + 1 < sizeof g_calls) strcat(g_calls, "\n");
}

/* Script and record access. */
const char *standin_calls(void) { return g_calls; }
void standin_reset(void) {
  g_calls[0] = '\0';
  g_major = 1, g_minor = 10, g_patch = 0;
  g_hash = "abc123";
  g_date = "2025-01-01";
  g_fail_option[0] = '\0';
}
void standin_set_version(int major, int minor, int patch, const char *hash, const char *date) {
  g_major = major, g_minor = minor, g_patch = patch;
  g_hash = hash, g_date = date;
}
/* The named option answers -1 (an unknown option). */
void standin_fail_option(const char *name) { snprintf(g_fail_option, sizeof g_fail_option, "%s", name); }
int standin_instances(void) { return g_instances; }
int standin_has_callback(void) { return g_cb != NULL; }

static HighsInt option_status(const char *name) {
  return g_fail_option[0] != '\0' && strcmp(name, g_fail_option) == 0 ? -1 : 0;
}

HighsInt Highs_versionMajor(void) { return g_major; }
HighsInt Highs_versionMinor(void) { return g_minor; }
HighsInt Highs_versionPatch(void) { return g_patch; }
const char *Highs_githash(void) { return g_hash; }
const char *Highs_compilationDate(void) { return g_date; }

void *Highs_create(void) {
  record("Highs_create()");
  g_instances++;
  return malloc(1);
}
void Highs_destroy(void *h) {
  record("Highs_destroy()");
  g_instances--;
  free(h);
}
HighsInt Highs_setCallback(void *h, cb_t cb, void *data) {
  (void)h;
  record("Highs_setCallback(%s)", data != NULL ? "task" : "NULL");
  g_cb = cb;
  return 0;
}
HighsInt Highs_startCallback(void *h, HighsInt type) {
  (void)h;
  record("Highs_startCallback(%d)", type);
  return 0;
}
HighsInt Highs_setBoolOptionValue(void *h, const char *o, HighsInt v) {
  (void)h;
  record("Highs_setBoolOptionValue(%s,%d)", o, v);
  return option_status(o);
}
HighsInt Highs_setIntOptionValue(void *h, const char *o, HighsInt v) {
  (void)h;
  record("Highs_setIntOptionValue(%s,%d)", o, v);
  return option_status(o);
}
HighsInt Highs_setDoubleOptionValue(void *h, const char *o, double v) {
  (void)h;
  record("Highs_setDoubleOptionValue(%s,%g)", o, v);
  return option_status(o);
}
HighsInt Highs_setStringOptionValue(void *h, const char *o, const char *v) {
  (void)h;
  record("Highs_setStringOptionValue(%s,%s)", o, v);
  return option_status(o);
}
