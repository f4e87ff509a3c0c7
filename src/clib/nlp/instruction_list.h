// Forwarding header: the instruction-list record lives in clib/nlp/il.
#pragma once

#include "clib/nlp/il/instruction_list.h"
