// The headless runner's key-script parser on arbitrary scripts: it returns
// steps or throws KeyScriptError naming the script and a line of it, and
// every step it returns can be typed.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int lines = 1;
  for (char c : text) lines += c == '\n';
  try {
    for (const ScriptStep& step : ParseKeyScript(text, "fuzz.keys")) {
      if (step.line < 1 || step.line > lines) std::abort();
      switch (step.kind) {
        case ScriptStep::Kind::Type:
          // One key a step, except in a burst (which may even be empty).
          if (!step.burst && step.keys.size() != 1) std::abort();
          for (const ScriptKey& key : step.keys) {
            if (key.kind == ScriptKey::Kind::Keypad && (key.digit < 0 || key.digit > 9)) {
              std::abort();
            }
            if (key.kind == ScriptKey::Kind::Fixed && key.key.character == 0 && key.key.scan == 0) {
              std::abort();
            }
          }
          break;
        case ScriptStep::Kind::Wait:
          if (step.ms < 0) std::abort();
          break;
        case ScriptStep::Kind::Shot:
          if (!IsValidShotName(step.name)) std::abort();
          break;
        case ScriptStep::Kind::DiskOut:
        case ScriptStep::Kind::DiskIn:
          break;
      }
    }
  } catch (const KeyScriptError& error) {
    std::string_view what = error.what();
    if (!what.starts_with("fuzz.keys:") || error.Line() < 1 || error.Line() > lines) std::abort();
  }
  return 0;
}
