/* A user function library for the tests: MYUSER returns 1000 times the
   argument count plus the sum of the arguments. */
void MYUSER(int *count, double *args, double *result) {
  double sum = 0;
  for (int i = 0; i < *count; i++) sum += args[i];
  *result = 1000.0 * *count + sum;
}
