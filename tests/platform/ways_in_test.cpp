// Read aloud, the gamepad and the pointer behind platform.h, on the headless
// backend: what goes to speech and when it stops, the pad's buttons as keys
// and its row of letters, a click as ENTER with its place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "headless_harness.h"
#include "host_common.h"
#include "platform.h"

namespace {

std::vector<std::string> Events(const ScriptedRun& run, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : run.log) {
    size_t space = line.find(' ');
    if (space != std::string::npos && line.compare(space + 1, prefix.size(), prefix) == 0) {
      found.push_back(line.substr(space + 1));
    }
  }
  return found;
}

// Reads keys and logs each as "key CHARACTER" (a click as "click X,Y"),
// saying "page N" for the Nth key after a hush.
void SayingProgram() {
  HostStartGraphics("");
  HostSpeak("first   page\x01 text ");
  HostSpeak("   ");
  HostSpeak("its hint");
  for (int n = 1;; ++n) {
    std::uint8_t key = HostReadChar();
    int x = 0;
    int y = 0;
    if (HostKeyWasClick(x, y)) {
      HostLogEvent("click", (std::to_string(x) + "," + std::to_string(y)).c_str());
    } else {
      HostLogEvent("key", std::to_string(key).c_str());
    }
    if (key == 'h') HostHush();
    if (key == 'h') HostHush();
    HostSpeak(("page " + std::to_string(n)).c_str());
  }
}

TEST(SpeechText, BlanksAndControlCodes) {
  const std::pair<const char*, const char*> cases[] = {
      {"Type Y or N,  then ENTER.", "Type Y or N, then ENTER."},
      {"  lead and trail  ", "lead and trail"},
      {"\x01inverse\x02 word\r", "inverse word"},
      {"\t\x7f", ""},
      {"", ""},
  };
  for (auto [text, said] : cases) EXPECT_EQ(SpeechText(text), said) << text;
}

TEST(ReadAloud, OffSaysNothingAndLogsNothing) {
  ScriptedRun run = RunScripted(SayingProgram, "a h b");
  EXPECT_TRUE(Events(run, "speak").empty());
  EXPECT_TRUE(Events(run, "hush").empty());
  EXPECT_EQ(Events(run, "key").size(), 3u);
}

TEST(ReadAloud, OnLogsWhatIsSpokenAndWhereAKeyOrAHushStopsIt) {
  for (bool byEnvironment : {false, true}) {
    if (byEnvironment) setenv("QUILLORY_READ_ALOUD", "1", 1);
    ScriptedRun run = RunScripted(
        SayingProgram, "a h b",
        byEnvironment ? std::vector<std::string>{} : std::vector<std::string>{"--read-aloud"});
    unsetenv("QUILLORY_READ_ALOUD");
    std::vector<std::string> speech;
    for (const std::string& line : run.log) {
      std::string event = line.substr(line.find(' ') + 1);
      if (event.starts_with("speak") || event == "hush" || event.starts_with("key")) {
        speech.push_back(event);
      }
    }
    // The program's second hush in a row stops nothing: it is not logged.
    EXPECT_EQ(speech, (std::vector<std::string>{"speak first page text", "speak its hint", "hush",
                                                "key 97", "speak page 1", "hush", "key 104",
                                                "speak page 2", "hush", "key 98", "speak page 3"}))
        << byEnvironment;
  }
}

TEST(ReadAloud, OtherValuesOfTheVariableLeaveItOff) {
  setenv("QUILLORY_READ_ALOUD", "yes", 1);
  ScriptedRun run = RunScripted(SayingProgram, "a");
  unsetenv("QUILLORY_READ_ALOUD");
  EXPECT_TRUE(Events(run, "speak").empty());
}

TEST(ReadAloud, TurnedOnItSaysWhatTheScreenSaidSinceItsHush) {
  ScriptedRun run = RunScripted(
      [] {
        HostSpeak("old screen");
        HostHush();
        HostSpeak("new screen");
        HostSpeak("its hint");
        SetReadAloud(true);
        HostExit(0);
      },
      "");
  EXPECT_EQ(Events(run, "speak"), (std::vector<std::string>{"speak new screen", "speak its hint"}));
}

TEST(SpeechRate, WholeNumbersFromMinusToPlusHundred) {
  EXPECT_EQ(ParseSpeechRate("-100"), -100);
  EXPECT_EQ(ParseSpeechRate("0"), 0);
  EXPECT_EQ(ParseSpeechRate("35"), 35);
  for (const char* bad : {"", "101", "-101", "fast", "1.5", "10 "}) {
    EXPECT_EQ(ParseSpeechRate(bad), std::nullopt) << bad;
  }
}

// Logs every key read as "key CHARACTER/SCAN" (0/SCAN for a key without a
// character); text entry is on while the keys are read after a "t" and off
// after ENTER.
void KeyProgram() {
  HostStartGraphics("");
  for (;;) {
    std::uint8_t c = HostReadChar();
    std::uint8_t scan = c == 0 ? HostReadChar() : 0;
    HostLogEvent("key", (std::to_string(c) + "/" + std::to_string(scan)).c_str());
    if (c == 't') HostTextEntry(true);
    if (c == 13) HostTextEntry(false);
  }
}

TEST(Gamepad, ButtonsAreKeys) {
  ScriptedRun run = RunScripted(
      KeyProgram, "PAD_UP PAD_DOWN PAD_LEFT PAD_RIGHT PAD_A PAD_B PAD_X PAD_Y PAD_START PAD_BACK");
  EXPECT_EQ(Events(run, "key"),
            (std::vector<std::string>{"key 0/72", "key 0/80", "key 0/75", "key 0/77", "key 13/0",
                                      "key 27/0", "key 89/0", "key 78/0", "key 27/0", "key 63/0"}));
}

TEST(Gamepad, TextEntryTypesWithTheRowOfLetters) {
  // The row: A..Z 0..25, space 26, digits 27..36, RUB OUT 37, ENTER 38; up
  // and down move by ten, wrapping. B and X keep their keys; ENTER ends the
  // program's text entry, and the d-pad is the arrows again.
  ScriptedRun run = RunScripted(KeyProgram,
                                "t PAD_RIGHT PAD_RIGHT PAD_A PAD_DOWN PAD_A PAD_UP PAD_UP PAD_A "
                                "PAD_B PAD_X PAD_RIGHT PAD_RIGHT PAD_RIGHT PAD_RIGHT PAD_RIGHT "
                                "PAD_RIGHT PAD_A PAD_RIGHT PAD_A PAD_UP",
                                {"--read-aloud"});
  EXPECT_EQ(Events(run, "key"),
            (std::vector<std::string>{"key 116/0", "key 67/0", "key 77/0", "key 52/0", "key 27/0",
                                      "key 89/0", "key 8/0", "key 13/0", "key 0/72"}));
  // Each letter chosen is said.
  std::vector<std::string> said = Events(run, "speak");
  ASSERT_GE(said.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(said.begin(), said.begin() + 5),
            (std::vector<std::string>{"speak B", "speak C", "speak M", "speak C", "speak 4"}));
  EXPECT_EQ(said.back(), "speak ENTER");
}

TEST(Gamepad, TheStickPressesOnceALeanAndAgainOnlyOnceBackNearTheMiddle) {
  struct Lean {
    StickAxis axis;
    int value;
  };
  struct StickCase {
    std::vector<Lean> leans;
    std::vector<int> scans;  // the arrows pushed, by scan code
  };
  const StickCase cases[] = {
      // Past half way presses once, however long it leans.
      {{{StickAxis::X, 20000}, {StickAxis::X, 32767}, {StickAxis::X, 30000}}, {0x4D}},
      {{{StickAxis::Y, -16000}, {StickAxis::Y, 0}, {StickAxis::Y, 16000}}, {0x48, 0x50}},
      // Back only a little way (not within 8000) and out again: no second press.
      {{{StickAxis::X, -20000}, {StickAxis::X, -9000}, {StickAxis::X, -20000}}, {0x4B}},
      {{{StickAxis::X, -20000}, {StickAxis::X, -7999}, {StickAxis::X, -20000}}, {0x4B, 0x4B}},
      // Straight across to the other side is a press of that side.
      {{{StickAxis::X, 20000}, {StickAxis::X, -20000}}, {0x4D, 0x4B}},
      // Short of the press: nothing.
      {{{StickAxis::Y, 15999}, {StickAxis::X, -15999}}, {}},
  };
  for (const StickCase& c : cases) {
    ResetKeyboardState();
    ResetGamepadState();
    for (const Lean& lean : c.leans) LeanStick(lean.axis, lean.value);
    std::vector<int> scans;
    while (KeyWaiting()) scans.push_back(PopKey().scan);
    EXPECT_EQ(scans, c.scans) << c.leans.size() << " leans, first " << c.leans[0].value;
  }
}

TEST(Pointer, AClickIsEnterThatKnowsItsPlace) {
  ScriptedRun run = RunScripted(SayingProgram, "click:12,34 ENTER click:319,199");
  EXPECT_EQ(Events(run, "click"), (std::vector<std::string>{"click 12,34", "click 319,199"}));
  EXPECT_EQ(Events(run, "key"), (std::vector<std::string>{"key 13"}));
}

TEST(Pointer, ClicksEmptiedWithTheBufferLeaveNoPlaceBehind) {
  ResetKeyboardState();
  ASSERT_TRUE(PushClick(1, 2));
  ClearTypeAhead();
  PushKey({13, 0x1C});
  ASSERT_TRUE(PushClick(3, 4));
  int x = -1;
  int y = -1;
  EXPECT_EQ(ReadBufferedChar(), 13);
  EXPECT_FALSE(HostKeyWasClick(x, y));
  EXPECT_EQ(ReadBufferedChar(), 13);
  ASSERT_TRUE(HostKeyWasClick(x, y));
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  ResetKeyboardState();
  EXPECT_FALSE(HostKeyWasClick(x, y));
}

}  // namespace
