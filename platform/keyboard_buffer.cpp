// The BIOS type-ahead buffer and the key tables shared by both backends.
#include <array>
#include <cctype>
#include <cstring>

#include "host_common.h"
#include "platform.h"

namespace {

// A ring of 16 slots holding at most 15 keys, as the BIOS buffer does (head
// equal to tail means empty, so one slot always stays free).
std::array<BiosKey, TypeAheadSize + 1> Ring;
// Where each click in the ring was, by its slot.
struct Point {
  int x;
  int y;
};
std::array<Point, TypeAheadSize + 1> ClickPoints;
// The key last read was a click, at LastClick.
bool LastReadClick = false;
Point LastClick{0, 0};
int Head = 0;
int Tail = 0;
bool ScanPending = false;
std::uint8_t PendingScan = 0;

struct CharacterEntry {
  char character;
  std::uint8_t scan;
};

// XT set-1 scan codes of the keys that type each printable character.
constexpr CharacterEntry CharacterScans[] = {
    {'1', 0x02},  {'!', 0x02}, {'2', 0x03}, {'@', 0x03}, {'3', 0x04},  {'#', 0x04}, {'4', 0x05},
    {'$', 0x05},  {'5', 0x06}, {'%', 0x06}, {'6', 0x07}, {'^', 0x07},  {'7', 0x08}, {'&', 0x08},
    {'8', 0x09},  {'*', 0x09}, {'9', 0x0A}, {'(', 0x0A}, {'0', 0x0B},  {')', 0x0B}, {'-', 0x0C},
    {'_', 0x0C},  {'=', 0x0D}, {'+', 0x0D}, {'q', 0x10}, {'w', 0x11},  {'e', 0x12}, {'r', 0x13},
    {'t', 0x14},  {'y', 0x15}, {'u', 0x16}, {'i', 0x17}, {'o', 0x18},  {'p', 0x19}, {'[', 0x1A},
    {'{', 0x1A},  {']', 0x1B}, {'}', 0x1B}, {'a', 0x1E}, {'s', 0x1F},  {'d', 0x20}, {'f', 0x21},
    {'g', 0x22},  {'h', 0x23}, {'j', 0x24}, {'k', 0x25}, {'l', 0x26},  {';', 0x27}, {':', 0x27},
    {'\'', 0x28}, {'"', 0x28}, {'`', 0x29}, {'~', 0x29}, {'\\', 0x2B}, {'|', 0x2B}, {'z', 0x2C},
    {'x', 0x2D},  {'c', 0x2E}, {'v', 0x2F}, {'b', 0x30}, {'n', 0x31},  {'m', 0x32}, {',', 0x33},
    {'<', 0x33},  {'.', 0x34}, {'>', 0x34}, {'/', 0x35}, {'?', 0x35},  {' ', 0x39},
};

struct NamedEntry {
  const char* token;
  NamedKey key;
  BiosKey bios;
};

constexpr NamedEntry NamedKeys[] = {
    {"ENTER", NamedKey::Enter, {13, 0x1C}},  {"ESC", NamedKey::Esc, {27, 0x01}},
    {"SPACE", NamedKey::Space, {32, 0x39}},  {"BKSP", NamedKey::Backspace, {8, 0x0E}},
    {"TAB", NamedKey::Tab, {9, 0x0F}},       {"DEL", NamedKey::Delete, {0, 0x53}},
    {"INS", NamedKey::Insert, {0, 0x52}},    {"UP", NamedKey::Up, {0, 0x48}},
    {"DOWN", NamedKey::Down, {0, 0x50}},     {"LEFT", NamedKey::Left, {0, 0x4B}},
    {"RIGHT", NamedKey::Right, {0, 0x4D}},   {"HOME", NamedKey::Home, {0, 0x47}},
    {"END", NamedKey::End, {0, 0x4F}},       {"PGUP", NamedKey::PageUp, {0, 0x49}},
    {"PGDN", NamedKey::PageDown, {0, 0x51}}, {"F1", NamedKey::F1, {0, 0x3B}},
    {"F2", NamedKey::F2, {0, 0x3C}},         {"F3", NamedKey::F3, {0, 0x3D}},
    {"F4", NamedKey::F4, {0, 0x3E}},         {"F5", NamedKey::F5, {0, 0x3F}},
    {"F6", NamedKey::F6, {0, 0x40}},         {"F7", NamedKey::F7, {0, 0x41}},
    {"F8", NamedKey::F8, {0, 0x42}},         {"F9", NamedKey::F9, {0, 0x43}},
    {"F10", NamedKey::F10, {0, 0x44}},       {"F11", NamedKey::F11, {0, 0x85}},
    {"F12", NamedKey::F12, {0, 0x86}},
};

// A click: ENTER's character with the scan code no key has.
constexpr BiosKey ClickKey = {13, ClickScan};

// Keypad scan codes for the digits 0..9.
constexpr std::uint8_t KeypadScans[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B,
                                          0x4C, 0x4D, 0x47, 0x48, 0x49};

}  // namespace

bool NumLockOn = false;

bool HostNumLock() {
  return NumLockOn;
}

void HostSetNumLock(bool on) {
  NumLockOn = on;
}

bool PushKey(BiosKey key) {
  // A key of the reader's stops what is being spoken, even one the full
  // buffer drops.
  StopSpeaking();
  int next = (Tail + 1) % static_cast<int>(Ring.size());
  if (next == Head) return false;
  Ring[Tail] = key;
  Tail = next;
  return true;
}

bool PushClick(int x, int y) {
  int slot = Tail;
  if (!PushKey(ClickKey)) return false;
  ClickPoints[slot] = {x, y};
  return true;
}

bool HostKeyWasClick(int& x, int& y) {
  if (!LastReadClick) return false;
  x = LastClick.x;
  y = LastClick.y;
  return true;
}

bool KeyWaiting() {
  return Head != Tail;
}

int KeysWaiting() {
  int size = static_cast<int>(Ring.size());
  return (Tail - Head + size) % size;
}

BiosKey PopKey() {
  BiosKey key = Ring[Head];
  Head = (Head + 1) % static_cast<int>(Ring.size());
  return key;
}

void ClearTypeAhead() {
  Tail = Head;
}

bool ReadKeyPending() {
  return ScanPending;
}

std::uint8_t ReadBufferedChar() {
  if (ScanPending) {
    ScanPending = false;
    return PendingScan;
  }
  LastReadClick = Ring[Head].scan == ClickKey.scan && Ring[Head].character == ClickKey.character;
  LastClick = ClickPoints[Head];
  BiosKey key = PopKey();
  if (key.character == 0) {
    ScanPending = true;
    PendingScan = key.scan;
  }
  return key.character;
}

void ResetKeyboardState() {
  Head = Tail = 0;
  ScanPending = false;
  LastReadClick = false;
  NumLockOn = false;
}

BiosKey KeyForNamed(NamedKey key) {
  for (const NamedEntry& entry : NamedKeys) {
    if (entry.key == key) return entry.bios;
  }
  return {0, 0};
}

std::optional<BiosKey> KeyForCharacter(char c) {
  char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const CharacterEntry& entry : CharacterScans) {
    if (entry.character == lower || entry.character == c) {
      return BiosKey{static_cast<std::uint8_t>(c), entry.scan};
    }
  }
  return std::nullopt;
}

BiosKey KeyForKeypad(int digit, bool numLock) {
  if (digit < 0 || digit > 9) return {0, 0};
  if (numLock) return {static_cast<std::uint8_t>('0' + digit), KeypadScans[digit]};
  return {0, KeypadScans[digit]};
}

std::optional<NamedKey> NamedKeyFromToken(std::string_view token) {
  for (const NamedEntry& entry : NamedKeys) {
    if (token == entry.token) return entry.key;
  }
  return std::nullopt;
}
