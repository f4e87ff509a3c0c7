// Samplers of an environment: the record and its deletion.
#pragma once

struct VXenv;

struct VXsampler {
  VXenv *env;     // environment whose sampler list holds it
  int dist_type;  // distribution type
  void **host_handles;  // 100-slot handle table, when allocated
};
typedef VXsampler *pVXsampler;

// Unlinks the sampler from its environment's list, frees it and clears the
// slot. 0 for an empty slot; 2015 when the sampler is not listed.
int VXsampDelete(pVXsampler *slot);
