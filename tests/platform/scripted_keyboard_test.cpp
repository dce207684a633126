// The scripted keyboard: what a program reads for each token, Num Lock, and
// the type-ahead buffer's limits.
#include <gtest/gtest.h>

#include <vector>

#include "headless_harness.h"
#include "host_common.h"
#include "platform.h"

namespace {

// Reads characters until the script is used up.
std::vector<int> CharactersRead(const std::string& keys) {
  std::vector<int> got;
  ScriptedRun run = RunScripted(
      [&] {
        for (;;) got.push_back(HostReadChar());
      },
      keys);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.log.empty() ? "" : run.log.back().substr(run.log.back().find(' ')), " stop keys");
  return got;
}

TEST(ScriptedKeyboard, KeysReadAsDosReadKeyGivesThem) {
  struct Case {
    const char* keys;
    std::vector<int> read;
  };
  const Case cases[] = {
      {"a A 7", {'a', 'A', '7'}},
      {"\"Go n\"", {'G', 'o', ' ', 'n'}},
      {"ENTER ESC BKSP", {13, 27, 8}},
      {"F1 UP", {0, 0x3B, 0, 0x48}},
      {"F11", {0, 0x85}},
      {"KP7 KP5", {0, 0x47, 0, 0x4C}},  // Num Lock starts off
      {"NUMLOCK KP7 KP0 NUMLOCK KP7", {'7', '0', 0, 0x47}},
  };
  for (const Case& c : cases) EXPECT_EQ(CharactersRead(c.keys), c.read) << c.keys;
}

TEST(ScriptedKeyboard, KeyPressedStaysTrueWhileAScanCodeIsPending) {
  std::vector<bool> pressed;
  RunScripted(
      [&] {
        pressed.push_back(HostKeyPressed());
        HostReadChar();  // 0
        pressed.push_back(HostKeyPressed());
        HostReadChar();  // the scan code
        pressed.push_back(HostKeyPressed());
      },
      "F1 wait:100");
  EXPECT_EQ(pressed, (std::vector<bool>{true, true, false}));
}

// A keypad key is translated when it is typed: a program that clears Num
// Lock before every key test gets the cursor key even when the script
// switched Num Lock on, as the story's GetKey does.
TEST(ScriptedKeyboard, KeypadFollowsNumLockWhenTyped) {
  struct Case {
    const char* keys;
    bool clearEveryTurn;
    std::vector<int> read;
  };
  const Case cases[] = {
      {"NUMLOCK KP7", false, {'7'}},
      {"NUMLOCK KP7", true, {0, 0x47}},
      {"[NUMLOCK KP7]", true, {'7'}},
      {"KP9", false, {0, 0x49}},
  };
  for (const Case& c : cases) {
    std::vector<int> got;
    RunScripted(
        [&] {
          for (;;) {
            do {
              if (c.clearEveryTurn) HostSetNumLock(false);
            } while (!HostKeyPressed());
            got.push_back(HostReadChar());
          }
        },
        c.keys);
    EXPECT_EQ(got, c.read) << c.keys << (c.clearEveryTurn ? " clearing Num Lock" : "");
  }
}

TEST(ScriptedKeyboard, NumLockTokenTogglesTheFlag) {
  std::vector<bool> flags;
  RunScripted(
      [&] {
        for (;;) {
          HostKeyPressed();
          flags.push_back(HostNumLock());
        }
      },
      "NUMLOCK NUMLOCK");
  EXPECT_EQ(flags, (std::vector<bool>{true, false}));
}

// Each token waits for a look at an empty keyboard: keys are not typed ahead
// unless a burst types them together.
TEST(ScriptedKeyboard, OneTokenTypedPerLookBurstsAllAtOnce) {
  std::vector<int> waiting;
  RunScripted(
      [&] {
        for (;;) {
          while (!HostKeyPressed()) {
          }
          waiting.push_back(KeysWaiting());
          while (KeysWaiting() > 0) HostReadChar();
        }
      },
      "a \"bc\" [d e f] g");
  EXPECT_EQ(waiting, (std::vector<int>{1, 1, 1, 3, 1}));
}

TEST(ScriptedKeyboard, BurstKeepsFifteenKeysAndDropsTheRest) {
  std::vector<int> got = CharactersRead("[a b c d e f g h i j k l m n o p q] z");
  EXPECT_EQ(got, (std::vector<int>{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm',
                                   'n', 'o', 'z'}));
}

TEST(ScriptedKeyboard, ClearKeysDropsTypeAheadButNeverTheScript) {
  std::vector<int> got;
  RunScripted(
      [&] {
        HostKeyPressed();  // types the burst
        HostClearKeys();
        got.push_back(HostReadChar());
        HostClearKeys();  // on an empty buffer: nothing is lost
        got.push_back(HostReadChar());
      },
      "[a b c] d e");
  EXPECT_EQ(got, (std::vector<int>{'d', 'e'}));
}

}  // namespace
