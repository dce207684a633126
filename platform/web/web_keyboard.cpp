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

// What the page was last told of typed text: whether the program asks for
// it, and the row of letters' chosen item (-1: no row).
bool TextEntryShown = false;
int RowChosen = -1;
std::uint32_t RowPixels[ScreenWidth * LetterRowHeight];
std::uint8_t RowBytes[ScreenWidth * LetterRowHeight * 4];

EM_BOOL TakeKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
  // Tab, and ENTER on the page's own buttons, are the page's (page_keys.js).
  if (web_key_kept_by_page() != 0) return EM_FALSE;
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

// Tells the page whether the program now asks for typed text (a touch
// device then opens its keyboard) and, when the row of letters changed, its
// pixels (RGBA) for the page to show while a gamepad is in use.
void ShowTextEntry() {
  LetterRow row = CurrentLetterRow();
  const std::uint8_t* font = row.shown ? LetterRowFont() : nullptr;
  int chosen = font != nullptr ? row.chosen : -1;
  if (row.shown == TextEntryShown && chosen == RowChosen) return;
  TextEntryShown = row.shown;
  RowChosen = chosen;
  if (chosen >= 0) {
    DrawLetterRow(row, font, RowPixels);
    for (int i = 0; i < ScreenWidth * LetterRowHeight; ++i) {
      RowBytes[4 * i] = static_cast<std::uint8_t>(RowPixels[i] >> 16);
      RowBytes[4 * i + 1] = static_cast<std::uint8_t>(RowPixels[i] >> 8);
      RowBytes[4 * i + 2] = static_cast<std::uint8_t>(RowPixels[i]);
      RowBytes[4 * i + 3] = 0xFF;
    }
  }
  web_text_entry(row.shown ? 1 : 0, chosen >= 0 ? RowBytes : nullptr);
}

// What the program shows before it looks at the keyboard: its screen and
// whether it asks for typed text. A field whose cursor blinks looks between
// delays and never sleeps in a key wait, so this comes at every look.
void ShowBeforeKeys() {
  PresentIfChanged();
  ShowTextEntry();
}

// Sleeps until something comes or ms pass. A pad's move along the row of
// letters wakes the program without a key: the page sees the row again.
void WaitForInput(int ms) {
  web_wait(ms);
  ShowTextEntry();
}

}  // namespace

void StartKeyboard() {
  ResetKeyTests();
  TextEntryShown = false;
  RowChosen = -1;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, TakeKeyDown);
}

void StopKeyboard() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
  if (TextEntryShown) web_text_entry(0, nullptr);
  TextEntryShown = false;
  RowChosen = -1;
}

// The key test and read sleep in WaitForInput (their rule is key_waits.cpp's).
bool HostKeyPressed() {
  ShowBeforeKeys();
  return TestForKey(WaitForInput);
}

std::uint8_t HostReadChar() {
  ShowBeforeKeys();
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

// The left stick: axis 0 across, 1 down, value -32768..32767.
EMSCRIPTEN_KEEPALIVE void WebLeanStick(int axis, int value) {
  if (axis != 0 && axis != 1) return;
  LeanStick(axis == 0 ? StickAxis::X : StickAxis::Y, value);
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
