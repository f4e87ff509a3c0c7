// Special functions of the modelling language for the engine's evaluators,
// in the calling convention of the solver-library wrappers (every argument
// by address).
#pragma once

#include <cstdint>

double _CALCNORMINV(double *pdProb, double *pdMean, double *pdStd, int32_t *pnErr);
double _CALCNORMSINV(double *pdProb);
double _CALCUNIFINV(double *pdProb, double *pdLow, double *pdHigh, int32_t *pnErr);
double _CALCTRIAINV(double *pdProb, double *pdLow, double *pdMode, double *pdHigh);
double _CALCEXPOINV(double *pdProb, double *pdMean, int32_t *pnErr);
double _CALCNORMSDENS(double *pdX);
int32_t _CALCFLOOR(double *pdX, double *pdResult, double *pdDev);
double _CALCROUND(double *pdX, double *pdDigits);
double _CALCROUNDUP(double *pdX, double *pdDigits);
double _CALCROUNDDOWN(double *pdX, double *pdDigits);
int32_t _CALCLMTD(double *pdX, double *pdY, double *pdLMTD);
int32_t _CALCRLMTD(double *pdX, double *pdY, double *pdRLMTD);
// Remainder of a by b with the sign of b; 1 (and 0) when b is 0.
int32_t _CALCMOD(double *pdA, double *pdB, double *pdMod);
