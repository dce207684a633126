// The Hand, the Guide's pointer: its image, drawing by exclusive-or, and the
// main menu's pointer loop.
#pragma once

#include <cstdint>
#include <string_view>

#include "keyboard.h"

constexpr int HandImageBytes = 128;
constexpr int HandMaxX = 296;  // 320 - 24
constexpr int HandMaxY = 188;  // 200 - 12

// Read from "hand.dat" by InitRuntime; one image block in its first bytes.
extern std::uint8_t HandImage[HandImageBytes];

#if RUNTIME_GUIDE
// The key with which the last pointer loop or wait ended.
extern KeyCode LastKey;
// The keys that move the Hand: Home, Up and PgUp up; End, Down and PgDn
// down; Home, Left and End left; PgUp, Right and PgDn right.
bool MovesHandUp(KeyCode key);
bool MovesHandDown(KeyCode key);
bool MovesHandLeft(KeyCode key);
bool MovesHandRight(KeyCode key);
// Puts the Hand at (x, y) by exclusive-or: a second call erases it.
void ShowHand(int x, int y);
// What a screen shows where the Hand points ("" for nothing), for read aloud.
using HandPointsAtRule = std::string_view (*)(int x, int y);
// The main menu's pointer loop: moves the Hand 4 pixels a key within 0..296,
// 0..188 until ENTER, ESC, "?" or space; the Hand is erased on return. A
// click walks the Hand to it and presses ENTER; what pointsAt names where the
// Hand comes to rest is said (nothing without one).
void MoveHand(std::int16_t& x, std::int16_t& y, HandPointsAtRule pointsAt = nullptr);
#endif
