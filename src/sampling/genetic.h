// Genetic-algorithm instances of a model.
#pragma once

struct ga_instance_t;

// Frees the instance and sets the pointer to NULL; NULL-safe.
void XSPGA_Free(ga_instance_t **ga);
// Loads member k of a population (NULL: the final one) into the model's
// solution record and as its start point; 2012 when k is not below the
// population size. No population exists before the genetic algorithm runs.
int XSPGA_LoadPopSolution(ga_instance_t *ga, void *population, int k);
