// State of the parameter tuner kept in each environment, and its reset.
#pragma once

struct VXenv;

// The tuner's lists, instances, options and results. Filled by the tuner
// once it is set up; cleared by VXclearTuner.
struct vx_tuner_t {
  void **instances;     // instance models (pVXmodel)
  int n_instances;
  char **instance_files;
  int n_instance_files;
  void *options;        // option dictionary of the tuner
  void *results;        // per-configuration results
  int is_setup;
};

// Frees everything the tuner holds and zeroes its state. 0; 2010 for NULL.
int VXclearTuner(VXenv *env);
