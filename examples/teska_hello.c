/* Smallest host of the TESKA engine: create an environment, register an
 * error callback, run a short command script and delete the environment.
 * The engine writes its output to standard output (or to a log file opened
 * with VXopenLogFileTka). */
#include <stdio.h>
#include <teska.h>

static void on_error(pVXenvTESKA env, void *user, int code, char *text) {
  (void)env;
  (void)user;
  fprintf(stderr, "engine error %d:\n%s", code, text);
}

int main(void) {
  int err = 0;
  pVXenvTESKA env = VXcreateEnvTka2(&err);
  if (env == NULL) {
    fprintf(stderr, "VXcreateEnvTka2 failed with code %d\n", err);
    return 1;
  }
  VXsetCallbackErrorTka(env, on_error, NULL);
  const char *script =
      "MODEL:\n"
      "MAX = 3*X + 2*Y;\n"
      "X + Y <= 4;\n"
      "END\n"
      "LOOK ALL\n"
      "SET TERSEO 1\n"
      "MEM\n"
      "QUIT\n";
  printf("script check: %d\n", vxIsVXexecuteScriptTkaSafe(script));
  int rc = VXexecuteScriptTka(env, script);
  printf("VXexecuteScriptTka returned %d\n", rc);
  VXdeleteEnvTka(env);
  return rc == 0 ? 0 : 1;
}
