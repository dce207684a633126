#include "hand_off.h"

#include "platform.h"
#include "screen.h"

// The original left the choice in an unused interrupt-table word for a DOS
// launcher; here it goes to the launcher on standard output.
void HandOffAndExit(LaunchChoice choice) {
  HostHandOff(choice);
  EndProgram(0);
}
