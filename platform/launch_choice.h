// The Guide's hand-off values: the LaunchChoice the Guide hands over with
// HostHandOff, which whoever started it acts on after the Guide has ended
// (the launcher, the web page). The Guide, the launcher, its notices and the
// web backend all name them from here.
#pragma once

// What the reader chose. The values follow no menu order (Lanternway is 4,
// Gizmoworks 3).
using LaunchChoice = unsigned short;
constexpr LaunchChoice LaunchBlurscope = 1;
constexpr LaunchChoice LaunchSignsmith = 2;
constexpr LaunchChoice LaunchGizmoworks = 3;
constexpr LaunchChoice LaunchLanternway = 4;
constexpr LaunchChoice LaunchCopyUtility = 5;
constexpr LaunchChoice LaunchLeave = 255;
