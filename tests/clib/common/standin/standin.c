/* Stand-in for an outside solver library: a version entry point only. */
void GRBversion(int *major, int *minor, int *technical) {
  *major = 11;
  *minor = 0;
  *technical = 3;
}
