// The Guide's hand-off to the launcher that started it.
#pragma once

// What the reader chose: the launcher acts on it after the Guide has ended.
// The values follow no menu order (Lanternway is 4, Gizmoworks 3).
using LaunchChoice = unsigned short;
constexpr LaunchChoice LaunchBlurscope = 1;
constexpr LaunchChoice LaunchSignsmith = 2;
constexpr LaunchChoice LaunchGizmoworks = 3;
constexpr LaunchChoice LaunchLanternway = 4;
constexpr LaunchChoice LaunchCopyUtility = 5;
constexpr LaunchChoice LaunchLeave = 255;

// Hands the choice over and ends the Guide with exit code 0, whatever the
// choice.
[[noreturn]] void HandOffAndExit(LaunchChoice choice);
