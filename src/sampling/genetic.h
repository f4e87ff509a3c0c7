// Genetic-algorithm instances of a model.
#pragma once

struct ga_instance_t;

// Frees the instance and sets the pointer to NULL; NULL-safe.
void XSPGA_Free(ga_instance_t **ga);
