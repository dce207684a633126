// The scripted keyboard: the key script is typed into the BIOS-like buffer one
// token at a time, each when the program looks at an empty keyboard, so that
// every wait of the program gets the token meant for it.
#include <optional>
#include <utility>

#include "headless_internal.h"
#include "host_common.h"
#include "platform.h"

namespace {

std::vector<ScriptStep> Script;
size_t NextStep = 0;
// The end of the wait:N being waited out, in virtual ms.
std::optional<std::int64_t> WaitEnd;

void TypeKey(const ScriptKey& key) {
  switch (key.kind) {
    case ScriptKey::Kind::Fixed:
      PushKey(key.key);  // past 15 waiting keys the BIOS dropped the key
      break;
    case ScriptKey::Kind::Keypad:
      PushKey(KeyForKeypad(key.digit, NumLockOn));
      break;
    case ScriptKey::Kind::NumLock:
      NumLockOn = !NumLockOn;
      break;
    case ScriptKey::Kind::Pad:
      PressPadButton(key.pad);
      break;
    case ScriptKey::Kind::Click:
      PushClick(key.x, key.y);
      break;
  }
}

// A look at an empty keyboard. Takes the script's tokens until one types
// something (true) or the look must come back empty-handed (false): a wait
// not yet over for a key test, or a lone Num Lock press. A blocking look sits
// out a wait by moving the clock to its end. With the script used up the run
// ends.
bool LookAtEmptyKeyboard(bool blocking) {
  headless::PassLookTime();
  for (;;) {
    if (WaitEnd) {
      if (headless::Now() < *WaitEnd) {
        if (!blocking) return false;
        headless::AdvanceClockTo(*WaitEnd);
      }
      WaitEnd.reset();
    }
    if (NextStep >= Script.size()) headless::StopRun("keys");
    const ScriptStep& step = Script[NextStep++];
    switch (step.kind) {
      case ScriptStep::Kind::Wait:
        WaitEnd = headless::Now() + step.ms;
        break;
      case ScriptStep::Kind::Shot:
        headless::TakeShot(step.name);
        break;
      case ScriptStep::Kind::DiskOut:
        DiskOut = true;
        break;
      case ScriptStep::Kind::DiskIn:
        DiskOut = false;
        break;
      case ScriptStep::Kind::Type:
        for (const ScriptKey& key : step.keys) TypeKey(key);
        if (KeyWaiting()) return true;
        // Num Lock pressed on its own (or in a burst of nothing else) is a key
        // press of its own: the program sees the flag change before the next
        // key comes; so is a pad button that moves along the row of letters.
        // An empty [ ] types nothing and the look goes on.
        if (!step.keys.empty()) return false;
        break;
    }
  }
}

}  // namespace

namespace headless {

void ResetKeyboard(std::vector<ScriptStep> script) {
  ResetKeyboardState();
  Script = std::move(script);
  NextStep = 0;
  WaitEnd.reset();
}

}  // namespace headless

// Every empty key test looks at the script: the virtual clock has no events
// to sleep for. A key read waits by looking until a token types a key.
bool HostKeyPressed() {
  PresentIfChanged();
  if (KeyReady()) return true;
  return LookAtEmptyKeyboard(false);
}

std::uint8_t HostReadChar() {
  PresentIfChanged();
  return ReadKeyWhenReady([](int) { LookAtEmptyKeyboard(true); });
}

void HostClearKeys() {
  ClearTypeAhead();
}

void HostSetTypematic() {}
