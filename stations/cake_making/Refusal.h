#pragma once

#include <string>

namespace cake {

class Behaviour;

/// Shows and sounds a refused choice: the machine plays its refusal animation (trigger), the
/// refused choice button flashes red for a moment and the sound source "NoSound" plays. The
/// flash's timing belongs to owner and ends with it; missing objects are skipped.
void refuse(Behaviour& owner, const char* machine, const char* trigger, const std::string& button);

}  // namespace cake
