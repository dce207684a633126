// The Hand: the Guide's pointer, drawn and erased by exclusive-or.
#include "hand.h"

#include "graphics.h"

std::uint8_t HandImage[HandImageBytes];

#if RUNTIME_GUIDE
KeyCode LastKey = 0;

namespace {
constexpr int HandStep = 4;
}

void ShowHand(int x, int y) {
  PutImage(x, y, HandImage, HandImageBytes, XorPut);
}

void MoveHand(std::int16_t& x, std::int16_t& y) {
  LastKey = 0;
  do {
    ShowHand(x, y);
    LastKey = GetKey();
    ShowHand(x, y);
    if (LastKey == KeyHome || LastKey == KeyUp || LastKey == KeyPgUp) {
      y = static_cast<std::int16_t>(y - HandStep);
    } else if (LastKey == KeyEnd || LastKey == KeyDown || LastKey == KeyPgDn) {
      y = static_cast<std::int16_t>(y + HandStep);
    }
    if (LastKey == KeyHome || LastKey == KeyLeft || LastKey == KeyEnd) {
      x = static_cast<std::int16_t>(x - HandStep);
    } else if (LastKey == KeyPgUp || LastKey == KeyRight || LastKey == KeyPgDn) {
      x = static_cast<std::int16_t>(x + HandStep);
    }
    if (x < 0) x = 0;
    if (x > HandMaxX) x = HandMaxX;
    if (y < 0) y = 0;
    if (y > HandMaxY) y = HandMaxY;
  } while (LastKey != KeyEnter && LastKey != KeyEsc && LastKey != KeyHelp && LastKey != KeySpace);
}
#endif
