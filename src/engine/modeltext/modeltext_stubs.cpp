// Services of the model text subsystem not built yet, with their final
// signatures.
#include "engine/tka_routines.h"

void freelibrary_() {}
