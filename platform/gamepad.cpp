// The gamepad's buttons as keys, and the row of letters that stands in for
// the keyboard where the program asks for typed text. Both backends (and any
// other) press buttons through here, so a pad means the same everywhere.
#include "host_common.h"
#include "platform.h"

namespace {

struct PadEntry {
  const char* token;
  PadButton button;
  BiosKey key;
};

constexpr PadEntry PadButtons[] = {
    {"PAD_UP", PadButton::Up, {0, 0x48}},        {"PAD_DOWN", PadButton::Down, {0, 0x50}},
    {"PAD_LEFT", PadButton::Left, {0, 0x4B}},    {"PAD_RIGHT", PadButton::Right, {0, 0x4D}},
    {"PAD_A", PadButton::A, {13, 0x1C}},         {"PAD_B", PadButton::B, {27, 0x01}},
    {"PAD_X", PadButton::X, {'Y', 0x15}},        {"PAD_Y", PadButton::Y, {'N', 0x31}},
    {"PAD_START", PadButton::Start, {27, 0x01}}, {"PAD_BACK", PadButton::Back, {'?', 0x35}},
};

// The row: A..Z (0..25), space (26), 0..9 (27..36), rub out, ENTER.
constexpr int SpaceItem = 26;
constexpr int FirstDigitItem = 27;
constexpr int RubOutItem = 37;
constexpr int EnterItem = 38;
constexpr int RowJump = 10;

bool TextEntryOn = false;
int Chosen = 0;

// How far the left stick must lean (of 32767) to press a direction, and how
// far back it must come before that direction can be pressed again.
constexpr int StickPress = 16000;
constexpr int StickRelease = 8000;
// The direction each stick axis leans now: -1, 0 or 1.
int StickX = 0;
int StickY = 0;

BiosKey KeyOf(PadButton button) {
  for (const PadEntry& entry : PadButtons) {
    if (entry.button == button) return entry.key;
  }
  return {0, 0};
}

// The key the row's item types.
BiosKey ItemKey(int item) {
  if (item == RubOutItem) return {8, 0x0E};
  if (item == EnterItem) return {13, 0x1C};
  char c = item == SpaceItem  ? ' '
           : item < SpaceItem ? static_cast<char>('A' + item)
                              : static_cast<char>('0' + item - FirstDigitItem);
  return KeyForCharacter(c).value_or(BiosKey{0, 0});
}

void Choose(int item) {
  Chosen = (item % LetterRowItems + LetterRowItems) % LetterRowItems;
  // The letter chosen is said, for a reader who cannot yet read it.
  StopSpeaking();
  HostSpeak(std::string(LetterRowLabel(Chosen)).c_str());
}

}  // namespace

std::optional<PadButton> PadButtonFromToken(std::string_view token) {
  for (const PadEntry& entry : PadButtons) {
    if (token == entry.token) return entry.button;
  }
  return std::nullopt;
}

std::string_view LetterRowLabel(int item) {
  static constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr std::string_view Digits = "0123456789";
  if (item < 0 || item >= LetterRowItems) return "";
  if (item < SpaceItem) return Letters.substr(static_cast<size_t>(item), 1);
  if (item == SpaceItem) return "SPACE";
  if (item == RubOutItem) return "RUB OUT";
  if (item == EnterItem) return "ENTER";
  return Digits.substr(static_cast<size_t>(item - FirstDigitItem), 1);
}

void PressPadButton(PadButton button) {
  if (!TextEntryOn) {
    PushKey(KeyOf(button));
    return;
  }
  switch (button) {
    case PadButton::Left:
      Choose(Chosen - 1);
      break;
    case PadButton::Right:
      Choose(Chosen + 1);
      break;
    case PadButton::Up:
      Choose(Chosen - RowJump);
      break;
    case PadButton::Down:
      Choose(Chosen + RowJump);
      break;
    case PadButton::A:
      PushKey(ItemKey(Chosen));
      break;
    default:
      PushKey(KeyOf(button));
      break;
  }
}

void LeanStick(StickAxis axis, int value) {
  int& lean = axis == StickAxis::X ? StickX : StickY;
  int now = value <= -StickPress ? -1 : value >= StickPress ? 1 : lean;
  if (value > -StickRelease && value < StickRelease) now = 0;
  if (now != lean && now != 0) {
    if (axis == StickAxis::X) {
      PressPadButton(now < 0 ? PadButton::Left : PadButton::Right);
    } else {
      PressPadButton(now < 0 ? PadButton::Up : PadButton::Down);
    }
  }
  lean = now;
}

void HostTextEntry(bool on) {
  if (on && !TextEntryOn) Chosen = 0;
  TextEntryOn = on;
}

LetterRow CurrentLetterRow() {
  return {TextEntryOn, Chosen};
}

void ResetGamepadState() {
  TextEntryOn = false;
  Chosen = 0;
  StickX = StickY = 0;
}
