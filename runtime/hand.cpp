// The Hand: the Guide's pointer, drawn and erased by exclusive-or.
#include "hand.h"

#include "graphics.h"
#include "pointer.h"
#include "read_aloud.h"

std::uint8_t HandImage[HandImageBytes];

#if RUNTIME_GUIDE
KeyCode LastKey = 0;

namespace {
constexpr int HandStep = 4;
}

bool MovesHandUp(KeyCode key) {
  return key == KeyHome || key == KeyUp || key == KeyPgUp;
}

bool MovesHandDown(KeyCode key) {
  return key == KeyEnd || key == KeyDown || key == KeyPgDn;
}

bool MovesHandLeft(KeyCode key) {
  return key == KeyHome || key == KeyLeft || key == KeyEnd;
}

bool MovesHandRight(KeyCode key) {
  return key == KeyPgUp || key == KeyRight || key == KeyPgDn;
}

void ShowHand(int x, int y) {
  PutImage(x, y, HandImage, HandImageBytes, XorPut);
}

void MoveHand(std::int16_t& x, std::int16_t& y, HandPointsAtRule pointsAt) {
  LastKey = 0;
  do {
    ShowHand(x, y);
    if (pointsAt) SayWhenResting(pointsAt(x, y));
    OfferClickHand(x, y);
    LastKey = GetKey();
    ShowHand(x, y);
    if (MovesHandUp(LastKey)) {
      y = static_cast<std::int16_t>(y - HandStep);
    } else if (MovesHandDown(LastKey)) {
      y = static_cast<std::int16_t>(y + HandStep);
    }
    if (MovesHandLeft(LastKey)) {
      x = static_cast<std::int16_t>(x - HandStep);
    } else if (MovesHandRight(LastKey)) {
      x = static_cast<std::int16_t>(x + HandStep);
    }
    if (x < 0) x = 0;
    if (x > HandMaxX) x = HandMaxX;
    if (y < 0) y = 0;
    if (y > HandMaxY) y = HandMaxY;
  } while (LastKey != KeyEnter && LastKey != KeyEsc && LastKey != KeyHelp && LastKey != KeySpace);
}
#endif
