/* Solves a linear program read from an MPS file with the dual simplex and
 * prints the model status, the objective and the simplex iterations.
 * Usage: solve_lp [file.mps]   (default: tests/data/lp/afiro.mps) */
#include <stdio.h>
#include <varno.h>

static const char *status_text(int status) {
  static const char *texts[] = {"N/A", "OPTIMAL", "BASIC OPTIMAL", "INFEASIBLE", "UNBOUNDED",
                                "FEASIBLE", "INFEASIBLE OR UNBOUNDED", "NEAR OPTIMAL",
                                "LOCAL OPTIMAL", "LOCAL INFEASIBLE", "CUTOFF", "NUMERICAL ERROR",
                                "UNKNOWN", "UNLOADED", "LOADED", "BOUNDED"};
  return (status >= 0 && status <= 15) ? texts[status] : "?";
}

int main(int argc, char **argv) {
  const char *path = argc > 1 ? argv[1] : "tests/data/lp/afiro.mps";
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  if (env == NULL) {
    fprintf(stderr, "VXcreateEnv failed with code %d\n", err);
    return 1;
  }
  pVXmodel model = VXcreateModel(env, &err);
  if (model == NULL) {
    fprintf(stderr, "VXcreateModel failed with code %d\n", err);
    VXdeleteEnv(&env);
    return 1;
  }
  err = VXreadMPSFile(model, path, VX_MPS_FREE);
  if (err != 0) {
    char text[VX_MAX_ERRMSG_LENGTH];
    VXgetErrorMessage(env, err, text);
    fprintf(stderr, "cannot read %s: %s (%d)\n", path, text, err);
    VXdeleteModel(&model);
    VXdeleteEnv(&env);
    return 1;
  }
  int status = 0, iterations = 0;
  double objective = 0.0;
  err = VXoptimize(model, VX_METHOD_FREE, &status);
  if (err == 0) {
    VXgetInfo(model, VX_IINFO_SIM_ITER, &iterations);
    /* The library's log lines open with a line feed and leave the line open. */
    printf("\nmodel:      %s\n", path);
    printf("status:     %d (%s)\n", status, status_text(status));
    if (VXgetObjective(model, &objective) == 0) printf("objective:  %.10g\n", objective);
    printf("iterations: %d\n", iterations);
  } else {
    char text[VX_MAX_ERRMSG_LENGTH];
    VXgetErrorMessage(env, err, text);
    fprintf(stderr, "VXoptimize failed: %s (%d)\n", text, err);
  }
  VXdeleteModel(&model);
  VXdeleteEnv(&env);
  return err == 0 ? 0 : 1;
}
