// GetKey's codes and the story's type-ahead.
#include "keyboard.h"

#include <gtest/gtest.h>

#include "platform.h"
#include "scripted_keys.h"

namespace {

KeyCode KeyFor(const std::string& token) {
  ScriptKeys(token);
  return GetKey();
}

}  // namespace

TEST(GetKey, GivesCharactersAsTypedAndKeysWithoutOneAbove128) {
  struct Case {
    const char* token;
    int code;
  } cases[] = {
      {"a", 97},
      {"A", 65},
      {"7", 55},
      {"?", 63},
      {"SPACE", 32},
      {"ENTER", 13},
      {"ESC", 27},
      {"BKSP", 8},
      {"F1", 187},
      {"HOME", 199},
      {"UP", 200},
      {"PGUP", 201},
      {"LEFT", 203},
      {"RIGHT", 205},
      {"END", 207},
      {"DOWN", 208},
      {"PGDN", 209},
      {"DEL", 211},
      {"F11", 5},  // scan code 0x85: 128 + 133 kept to
                   // 8 bits
      {"i", 200},
      {"I", 200},
      {"j", 203},
      {"J", 203},
      {"k", 205},
      {"K", 205},
      {"m", 208},
      {"M", 208},
      {"n", 110},
      {"L", 76},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFor(c.token), c.code) << c.token;
}

TEST(GetKey, TurnsNumLockOffSoTheKeypadGivesCursorKeys) {
  struct Case {
    const char* script;
    int code;
  } cases[] = {
      {"KP7", 199},
      {"NUMLOCK KP7", 199},  // switched on while GetKey waits: off again at once
      {"NUMLOCK KP8", 200},
      {"NUMLOCK NUMLOCK NUMLOCK KP3", 209},
      {"KP1", 207},
  };
  for (const Case& c : cases) {
    HostSetNumLock(true);
    EXPECT_EQ(KeyFor(c.script), c.code) << c.script;
    EXPECT_FALSE(HostNumLock()) << c.script;
  }
}

TEST(GetKey, TheStoryKeepsKeysTypedAhead) {
  ScriptKeys("[x y z] w");
  EXPECT_EQ(GetKey(), 'x');
  EXPECT_EQ(GetKey(), 'y');
  EXPECT_EQ(GetKey(), 'z');
  EXPECT_EQ(GetKey(), 'w');
  EXPECT_THROW(GetKey(), HostStop);  // the script is used up
}

TEST(ClearBuff, DropsEveryWaitingKey) {
  ScriptKeys("[a b c] d");
  EXPECT_EQ(GetKey(), 'a');
  ClearBuff();
  EXPECT_EQ(GetKey(), 'd');
}
