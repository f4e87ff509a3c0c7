// The HELP command: the general text, the text of every command word (one
// table of texts per group of commands, chosen through the topic table),
// the parameter listing of the SET text and the default mark of engine
// parameters.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Prints on unit iterm the text of command ixx of the command table: the
// general text for ixx below 1, the no-help text for a command without a
// text or ixx above the table; the line width is 132 during the call.
void help_(int32_t *h, tka_type *l, int32_t *ixx, int64_t *iterm);
// "*" when engine parameter iopt (1-based) differs from its default, else
// " "; compares the parameter vectors ipval and dpval.
char checkdef_(tka_type *l, int32_t *iopt);

// Texts of the HELP command, one per topic; several command words can
// share a topic, and shared blocks are topics of their own.
enum tka_help_topic : int32_t {
  TKA_HELP_NONE = 0,
#define TKA_HELP_TOPIC(name) TKA_HELP_##name,
#include "engine/errors/help_topics.def"
#undef TKA_HELP_TOPIC
  TKA_HELP_TOPIC_END
};
// The topic printed for command k of the command table (TKA_HELP_NONE when
// the command has no text).
int32_t tka_help_topic(int32_t k);
