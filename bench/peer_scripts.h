#pragma once
// Two programs that do the same job as the viewer, measured on the same
// pseudo-terminal in the same way: GNU info on its own manual, and lynx on
// a local page of a dozen links.
#include <vector>

#include "bench/interaction_meter.h"

struct PeerInteraction {
  const char* program;
  Interaction interaction;
};

// Throws std::runtime_error when a program is missing or a screen does not
// come.
std::vector<PeerInteraction> RunPeerScripts();
