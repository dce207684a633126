// The clock of the SDL backend.
#pragma once

// Starts the program's clock (HostMilliseconds counts from here) and forgets
// the running delay deadline.
void ResetClock();
