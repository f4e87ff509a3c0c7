// Probability and queueing functions of the modelling language (@PSN,
// @PBN, @PEL, @PEB, @PPS, @PPL, @PFS, @LGM, @PHG, @PTD, @PCX, @PFD).
// Arguments are doubles by reference.  Invalid arguments give a negative
// result whose size grows with the distance from the valid domain; `hint`
// is a steering value (a signed distance from the centre, 0 where the
// function is not flat).  Non-integer counts interpolate between
// neighbouring integers.
#pragma once

#include <cstdint>

void psnrml_(double *x, double *psn, double *hint);
void logama_(double *y, double *result, double *violat);
void cumpoi_(double *avg, double *x, double *pps, double *pel, double *peb, double *ploss, double *hint);
void erlngl_(double *erload, double *srvrs, double *pp, double *hint);
void erlngb_(double *erload, double *srvrs, double *pp, double *hint);
void cumbin_(double *en, double *p, double *x, double *pbn, double *hint);
void cumbok_(double *en, double *p, double *x, double *pbn);
void cumhyg_(double *dnp, double *dng, double *dns, double *x, double *pbn, double *hint);
void cumhok_(double *dnp, double *dng, int32_t *ns, double *x, double *pbn, double *hint);
void finsrc_(double *fns, double *fnc, double *rho, double *result, double *hint);
void srcfin_(int32_t *ns, double *fnc, double *rho, int32_t *inat, double *result);
void hint_(double *darg, double *dhint);

// Student t, chi-square and F distribution functions.
void lsrptd_(double *t, double *dgf, double *ans, double *hint);
void lsiptd_(double *tval, int32_t *kdf, double *ans, int32_t *kerr);
void lsrpcx_(double *dgf, double *t, double *pcx, double *hint);
void lsipcx_(int32_t *kdf, double *t, double *pcx, int32_t *kerr);
void lsrpfd_(double *dfa, double *dfb, double *x, double *fans, double *hint);
void lsipfd_(int32_t *m, int32_t *n, double *x, double *f, double *hint);
