// Keyboard input: KeyCodes, GetKey, the type-ahead buffer and Num Lock.
#pragma once

#include <cstdint>

// A character as typed, or 128 + scan code for a key without a character;
// I, J, K and M (either case) stand for the arrows.
using KeyCode = std::uint8_t;

constexpr KeyCode KeyBackspace = 8;
constexpr KeyCode KeyEnter = 13;
constexpr KeyCode KeyEsc = 27;
constexpr KeyCode KeySpace = 32;
constexpr KeyCode KeyHelp = 63;  // "?"
constexpr KeyCode KeyF1 = 187;
constexpr KeyCode KeyHome = 199;
constexpr KeyCode KeyUp = 200;
constexpr KeyCode KeyPgUp = 201;
constexpr KeyCode KeyLeft = 203;
constexpr KeyCode KeyRight = 205;
constexpr KeyCode KeyEnd = 207;
constexpr KeyCode KeyDown = 208;
constexpr KeyCode KeyPgDn = 209;
constexpr KeyCode KeyDelete = 211;

// Waits for a key and returns its KeyCode. The Guide's version empties the
// type-ahead buffer first, so it never acts on a key typed before it asked;
// the story's keeps type-ahead.
KeyCode GetKey();
// Discards every key waiting in the type-ahead buffer.
void ClearBuff();
// Clears the Num Lock flag: the keypad gives cursor keys.
void NumLockOff();
// The fastest key repeat (250 ms delay, 30 a second).
void SetTypematic();

// The platform's own key test and raw read (0, then the scan code, for a key
// without a character), for the dialogs that read characters as typed.
bool KeyPressed();
std::uint8_t ReadKey();
// Reads one key as typed; a key without a character gives 0 (its scan code
// is read and dropped), so that no scan code is ever taken for a character.
std::uint8_t ReadCharacterKey();
