// The keyboard of the page: the browser's key events into the type-ahead
// buffer, and the program's key tests and reads, which sleep until a key
// comes instead of spinning (key_waits.cpp).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "host_common.h"
#include "platform.h"
#include "web_host.h"
#include "web_key_map.h"

namespace {

// Whether the page was last told that the program asks for typed text.
bool TextEntryShown = false;

EM_BOOL TakeKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
  WebModifiers modifiers{event->ctrlKey != 0, event->altKey != 0, event->shiftKey != 0,
                         event->metaKey != 0};
  WebKeyPress press = TranslateWebKey(event->code, event->key, modifiers, NumLockOn);
  switch (press.kind) {
    case WebKeyPress::Kind::Bios:
      PushKey(press.key);
      break;
    case WebKeyPress::Kind::NumLock:
      NumLockOn = !NumLockOn;
      break;
    case WebKeyPress::Kind::ReadAloud:
      // A held key switches once, not on and off at the repeat rate.
      if (!event->repeat) SetReadAloud(!HostReadAloud());
      break;
    case WebKeyPress::Kind::Ignored:
      return EM_FALSE;  // the browser's or the page's
  }
  web_wake();
  return EM_TRUE;  // kept from scrolling the page or going back
}

// Sleeps until something comes or ms pass; tells the page first whether the
// program now asks for typed text (a touch device then opens its keyboard).
void WaitForInput(int ms) {
  bool shown = CurrentLetterRow().shown;
  if (shown != TextEntryShown) web_text_entry(shown ? 1 : 0);
  TextEntryShown = shown;
  web_wait(ms);
}

}  // namespace

void StartKeyboard() {
  ResetKeyTests();
  TextEntryShown = false;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, TakeKeyDown);
}

void StopKeyboard() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
  if (TextEntryShown) web_text_entry(0);
  TextEntryShown = false;
}

// The key test and read sleep in WaitForInput (their rule is key_waits.cpp's).
bool HostKeyPressed() {
  PresentIfChanged();
  return TestForKey(WaitForInput);
}

std::uint8_t HostReadChar() {
  PresentIfChanged();
  return ReadKeyWhenReady(WaitForInput);
}

void HostClearKeys() {
  // Every key the browser delivered is already in the buffer.
  ClearTypeAhead();
}

// The browser's own key repeat stands in for the keyboard's typematic
// setting, which a page cannot change.
void HostSetTypematic() {}

// The page's pad, its clicks and its gamepad reach the program here.
extern "C" {

EMSCRIPTEN_KEEPALIVE void WebPressPadButton(int button) {
  if (button < 0 || button > static_cast<int>(PadButton::Back)) return;
  PressPadButton(static_cast<PadButton>(button));
  web_wake();
}

EMSCRIPTEN_KEEPALIVE void WebClick(int x, int y) {
  if (x < 0 || x > 319 || y < 0 || y > 199) return;
  PushClick(x, y);
  web_wake();
}

EMSCRIPTEN_KEEPALIVE void WebSetReadAloud(int on) {
  SetReadAloud(on != 0);
}

EMSCRIPTEN_KEEPALIVE int WebReadAloud() {
  return HostReadAloud() ? 1 : 0;
}
}
