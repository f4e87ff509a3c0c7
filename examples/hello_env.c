/* Smallest host program: create an environment, print the library's
 * identity, set and read a few parameters, print an error text. */
#include <stdio.h>
#include <varno.h>

int main(void) {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  if (env == NULL) {
    fprintf(stderr, "VXcreateEnv failed with code %d\n", err);
    return 1;
  }

  char version[256], build[256], info[2048];
  VXgetVersionInfo(version, build);
  printf("VARNO %s (built %s)\n", version, build);
  printf("%s\n", VXgetCComInfo(env, info, 1));

  /* Environment defaults reach every model created afterwards. */
  int scale = 0, refac = 0;
  double feastol = 0.0;
  err = VXsetEnvIntParameter(env, VX_IPARAM_LP_SCALE, 1);
  err = err ? err : VXsetEnvDouParameter(env, VX_DPARAM_SOLVER_FEASTOL, 1e-8);
  err = err ? err : VXgetEnvIntParameter(env, VX_IPARAM_LP_SCALE, &scale);
  err = err ? err : VXgetEnvIntParameter(env, VX_IPARAM_SPLEX_REFACFRQ, &refac);
  err = err ? err : VXgetEnvDouParameter(env, VX_DPARAM_SOLVER_FEASTOL, &feastol);
  if (err != 0) {
    fprintf(stderr, "parameter access failed with code %d\n", err);
    VXdeleteEnv(&env);
    return 1;
  }
  printf("VX_IPARAM_LP_SCALE        = %d\n", scale);
  printf("VX_IPARAM_SPLEX_REFACFRQ  = %d\n", refac);
  printf("VX_DPARAM_SOLVER_FEASTOL  = %g\n", feastol);

  /* An out-of-range value is refused with a code that has a text. */
  char text[VX_MAX_ERRMSG_LENGTH];
  err = VXsetEnvIntParameter(env, VX_IPARAM_LP_SCALE, 99);
  VXgetErrorMessage(env, err, text);
  printf("setting VX_IPARAM_LP_SCALE to 99 gives %d: %s\n", err, text);

  VXdeleteEnv(&env);
  return 0;
}
