// The Guide's hand-off to the launcher that started it.
#pragma once

#include "launch_choice.h"

// Hands the choice over and ends the Guide with exit code 0, whatever the
// choice.
[[noreturn]] void HandOffAndExit(LaunchChoice choice);
