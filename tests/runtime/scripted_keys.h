// Drives the headless backend's scripted keyboard from a test, without
// running a program: each token is typed when the code under test looks at
// an empty keyboard, as in a headless run. Once the script is used up, the
// next look ends the "run" by throwing HostStop.
#pragma once

#include <string>

#include "headless.h"
#include "headless_internal.h"
#include "key_script.h"

inline void ScriptKeys(const std::string& script) {
  headless::ResetClock(headless::DefaultMaxMs);
  headless::ResetKeyboard(ParseKeyScript(script, "test script"));
}
