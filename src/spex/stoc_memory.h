// Stochastic data of a model (sp_data_t), created on demand by the
// stochastic loaders.
#pragma once

struct VXmodel;

// Frees the model's stochastic data and its hash tables; NULL-safe.
void VXfreeStocMemory(VXmodel *model);
