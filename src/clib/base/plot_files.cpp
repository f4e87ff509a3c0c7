// Population plot files and the simplex log line.
#include "clib/base/plot_files.h"

#include <cstdarg>

#include "clib/base/model.h"
#include "clib/nlp/slacks.h"
#include "clib/simplex/glp.h"

void VXprintGplotXSHead(pVXmodel model, int n, int m, const double *lower, const double *upper,
                        int population, FILE *fp, int evaluated, int size) {
  FILE *f = fp != nullptr ? fp : stdout;
  const char *mname = model != nullptr && model->title != nullptr ? model->title : "unknown";
  const char *oname = model != nullptr && model->obj_name != nullptr ? model->obj_name : "unknown";
  std::fprintf(f, "#\n");
  std::fprintf(f, "# Model:'%s', objname:'%s', isEval'd:%d, Size:%d\n", mname, oname, evaluated, size);
  std::fprintf(f, "# Population #%d sorted w.r.t p(x) values\n", population);
  std::fprintf(f, "#\n");
  std::fprintf(f, "# Gnuplot ready! (e.g. splot 'Tset0-0.txt' using 4:5:1 #plots x1-x2-f(x)\n");
  std::fprintf(f, "#%15d", 1);
  for (int k = 2; k <= n + m + 3; k++) std::fprintf(f, " %15d", k);
  std::fprintf(f, "\n");
  const char *blank = "               ";
  const double *bounds[2] = {lower, upper};
  for (const double *b : bounds) {
    if (b == nullptr) continue;
    std::fprintf(f, "#%15s %15s %15s", blank, blank, blank);
    for (int j = 0; j < n; j++) std::fprintf(f, " %15g", b[j]);
    for (int i = 0; i < m; i++) std::fprintf(f, " %15s", "");
    std::fprintf(f, "\n");
  }
  std::fprintf(f, "#%15s %15s %15s", blank, blank, blank);
  for (int j = 0; j < n; j++) std::fprintf(f, " %15s", "xxxxxxxxxxxxx");
  for (int i = 0; i < m; i++) std::fprintf(f, " %15s", "GGGGGGGGGGGGG");
  std::fprintf(f, "\n");
  std::fprintf(f, "#%15s %15s %15s", "f(x)", "p(x)", "i(x)");
  for (int j = 0; j < n; j++) std::fprintf(f, " %15d", j);
  for (int i = 0; i < m; i++) std::fprintf(f, " %15d", i);
  std::fprintf(f, "\n");
  std::fflush(f);
}

void VXprintGplotXS(pVXmodel model, const double *x, int n, double *cons, int m, FILE *fp,
                    double f, double p, double i, int compute) {
  FILE *o = fp != nullptr ? fp : stdout;
  std::fprintf(o, "\n");
  std::fprintf(o, " %15.6e %15.6e %15.6e", f, p, i);
  for (int j = 0; j < n; j++) {
    std::fprintf(o, " %15.6e", x[j]);
    std::fflush(o);
  }
  if (compute && model != nullptr && cons != nullptr) {
    int nerr = 0;
    VXcalSlacks(model, x, cons, &nerr, 0, 0);
  }
  for (int k = 0; k < m && cons != nullptr; k++) std::fprintf(o, " %15.6e", cons[k]);
  std::fflush(o);
}

int vxi_spx_log(glp_t *glp, int flag, const char *format, ...) {
  if (flag == 0 || glp == nullptr || glp->model == nullptr || glp->model->logfunc == nullptr)
    return 0;
  char buf[512];
  va_list ap;
  va_start(ap, format);
  const int len = std::vsnprintf(buf, sizeof(buf), format, ap);
  va_end(ap);
  glp->model->logfunc(glp->model, buf, glp->model->logfunc_data);
  return len;
}
