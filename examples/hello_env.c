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
  char text[VX_MAX_ERRMSG_LENGTH];
  VXgetErrorMessage(env, VXERR_ILLEGAL_NULL_POINTER, text);
  printf("error 2010: %s\n", text);
  VXdeleteEnv(&env);
  return 0;
}
