// Cumulative distribution functions over integer parameters (Student's t,
// chi-square, binomial, hypergeometric) and their real-parameter forms.
// Status 0, or 11 for non-positive degrees of freedom; mode 2 adds the
// directional derivative along the given tangents.
#pragma once

int CalcIPTD(int mode, double *t, double *nu, double *dt, double *dnu, double *val, double *dev);
int CalcRPTD(int mode, double *t, double *nu, double *dt, double *dnu, double *val, double *dev);
int CalcIPCX(int mode, double *x, double *nu, double *dx, double *unused, double *val,
             double *dev);
int CalcRPCX(int mode, double *x, double *nu, double *dx, double *dnu, double *val, double *dev);
int CalcIBinDis(int mode, double *p, double *n, double *x, double *dp, double *unused,
                double *dx, double *val, double *dev);
int CalcRBinDis(int mode, double *p, double *n, double *x, double *dp, double *dn, double *dx,
                double *val, double *dev);
int CalcIHypGeo(int mode, int n, double *val, double *dev, double N, double D, double x,
                double dN, double dD, double dx);
int CalcRHypGeo(int mode, double *N, double *D, double *n, double *x, double *dN, double *dD,
                double *dn, double *dx, double *val, double *dev);
// F distribution: integer degrees of freedom m, n (closed series by their
// parities) and real ones (interpolation on the unit square's triangles,
// chi-square and normal limits).
int CalcIFDis(int mode, int m, int n, double *val, double *dev, double x, double dx);
int CalcRFDis(int mode, double *m, double *n, double *x, double *dm, double *dn, double *dx,
              double *val, double *dev);
