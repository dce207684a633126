// Keyboard input over the host's BIOS-like type-ahead buffer.
#include "keyboard.h"

#include "platform.h"

namespace {

// I, J, K and M, in either case, stand for up, left, right and down.
KeyCode ArrowForLetter(KeyCode key) {
  KeyCode upper = (key >= 'a' && key <= 'z') ? static_cast<KeyCode>(key - 32) : key;
  switch (upper) {
    case 'I':
      return KeyUp;
    case 'J':
      return KeyLeft;
    case 'K':
      return KeyRight;
    case 'M':
      return KeyDown;
    default:
      return key;
  }
}

}  // namespace

KeyCode GetKey() {
#if RUNTIME_GUIDE
  // The Guide never acts on a key typed before it asked.
  ClearBuff();
#endif
  // Num Lock is cleared on every turn, so the keypad always gives cursor keys
  // even when the reader switches Num Lock on while the program waits.
  do {
    NumLockOff();
  } while (!KeyPressed());
  KeyCode key = ReadKey();
  if (key == 0) key = static_cast<KeyCode>(128 + ReadKey());
  return ArrowForLetter(key);
}

void ClearBuff() {
  HostClearKeys();
}

void NumLockOff() {
  HostSetNumLock(false);
}

void SetTypematic() {
  HostSetTypematic();
}

bool KeyPressed() {
  return HostKeyPressed();
}

std::uint8_t ReadKey() {
  return HostReadChar();
}

std::uint8_t ReadCharacterKey() {
  std::uint8_t key = ReadKey();
  if (key == 0) ReadKey();
  return key;
}
