// Infeasibility-analysis parameter block IISPam. One per environment, one
// copy per model.
#pragma once

struct IISPam {
  int topopt; // VX_IPARAM_IIS_TOPOPT
  int reopt; // VX_IPARAM_IIS_REOPT
  int print_level; // VX_IPARAM_IIS_PRINT_LEVEL
  int use_sfilter; // VX_IPARAM_IIS_USE_SFILTER
  int use_efilter; // VX_IPARAM_IIS_USE_EFILTER
  int infeas_norm; // VX_IPARAM_IIS_INFEAS_NORM
  double iter_limit; // VX_IPARAM_IIS_ITER_LIMIT, VX_DPARAM_IIS_ITER_LIMIT
  int time_limit; // VX_IPARAM_IIS_TIME_LIMIT
  int analyze_level; // VX_IPARAM_IIS_ANALYZE_LEVEL
  int ius_analyze_level; // VX_IPARAM_IUS_ANALYZE_LEVEL
  int method; // VX_IPARAM_IIS_METHOD
  int use_gop; // VX_IPARAM_IIS_USE_GOP
  int iis_mark;  // 1 while VXfindIIS or VXfindIUS work on the model
  int getmode; // VX_IPARAM_IIS_GETMODE
};

// Allocates the block with its defaults into *slot: 0 or 2001.
int VXinitIISPam(IISPam **slot);
// Copies src into *dst, allocating *dst when it is NULL: 0, 2010 or 2001.
int VXcopyIISPam(const IISPam *src, IISPam **dst);
// Frees the block and sets *slot to NULL.
void VXfreeIISPam(IISPam **slot);
