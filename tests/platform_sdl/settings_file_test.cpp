// The settings file as the window reads and writes it: what stands there and
// is no settings file is set aside with one line naming it and why, a line
// not understood counts for nothing, and a switch is written through a link.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "run_program.h"
#include "sdl_settings.h"

using namespace sdl_backend;
using testing_support::ReadText;
using testing_support::TempDir;
using testing_support::WriteText;

namespace {

namespace fs = std::filesystem;

struct Read {
  SavedChoices saved;
  std::string err;
};

Read ReadCapturingErrors(const fs::path& file) {
  testing::internal::CaptureStderr();
  Read read{ReadSettings(file), ""};
  read.err = testing::internal::GetCapturedStderr();
  return read;
}

TEST(SettingsFile, WhatIsNoSettingsFileIsSetAsideOnOneLine) {
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> make;
    std::string why;
  };
  auto link = [](const char* target) {
    return [target](const fs::path& file) { fs::create_symlink(target, file); };
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "it is a folder"},
      {"a pipe", [](const fs::path& file) { mkfifo(file.c_str(), 0600); },
       "it is a pipe, not a file"},
      {"endless zeros", link("/dev/zero"), "it is a device, not a file"},
      {"endless noise", link("/dev/urandom"), "it is a device, not a file"},
      {"too large",
       [](const fs::path& file) { WriteText(file, "mute = yes\n" + std::string(70000, '#')); },
       "it is larger than 65536 bytes"},
      {"not text", [](const fs::path& file) { WriteText(file, std::string("mute = yes\n\0", 12)); },
       "it is not text"},
  };
  for (const Case& c : cases) {
    TempDir folder;
    const fs::path file = folder / "settings.conf";
    c.make(file);
    Read read = ReadCapturingErrors(file);
    EXPECT_FALSE(read.saved.mute.has_value()) << c.name;
    EXPECT_EQ(read.err, "The settings file " + file.string() + " is set aside (" + c.why +
                            "); going on without it\n")
        << c.name;
  }
  // Nothing there is no fault.
  TempDir empty;
  EXPECT_EQ(ReadCapturingErrors(empty / "settings.conf").err, "");
}

TEST(SettingsFile, ALineNotUnderstoodCountsForNothingAndIsNamed) {
  TempDir folder;
  const fs::path file = folder / "settings.conf";
  WriteText(file, "# mine\nfullscreen = maybe\nmute = yes\nunknown = 3\nbookmark = \x1b[2J\n");
  Read read = ReadCapturingErrors(file);
  EXPECT_FALSE(read.saved.fullScreen.has_value());
  EXPECT_EQ(read.saved.mute, true);
  EXPECT_FALSE(read.saved.bookmark.has_value());
  // The first such line is named; a control byte is not passed to the
  // terminal.
  EXPECT_EQ(read.err, "The settings file " + file.string() +
                          ": line 2: fullscreen is \"maybe\", not yes or no; that line is set "
                          "aside\n");
  WriteText(file, "bookmark = \x1b[2J\n");
  EXPECT_EQ(ReadCapturingErrors(file).err,
            "The settings file " + file.string() +
                ": line 1: bookmark is \"?[2J\", not yes or no; that line is set aside\n");
}

// A settings.conf linked into a folder of the reader's own stays a link: the
// switch is written to the file it leads to, which keeps its permissions.
TEST(SettingsFile, ASwitchIsWrittenThroughALink) {
  TempDir config, dotfiles;
  WriteText(dotfiles / "quillory.conf", "# mine\nmute = yes\n");
  fs::permissions(dotfiles / "quillory.conf", fs::perms(0600));
  fs::create_symlink(dotfiles / "quillory.conf", config / "settings.conf");
  SaveSetting(config / "settings.conf", "fullscreen", true);
  EXPECT_TRUE(fs::is_symlink(config / "settings.conf"));
  EXPECT_EQ(ReadText(dotfiles / "quillory.conf"), "# mine\nmute = yes\nfullscreen = yes\n");
  EXPECT_EQ(fs::status(dotfiles / "quillory.conf").permissions(), fs::perms(0600));
  // A link to a file not made yet makes it.
  fs::create_symlink(dotfiles / "new.conf", config / "other.conf");
  SaveSetting(config / "other.conf", "mute", false);
  EXPECT_TRUE(fs::is_symlink(config / "other.conf"));
  EXPECT_EQ(ReadText(dotfiles / "new.conf"),
            "# Quillory's window choices, kept when they are switched.\nmute = no\n");
}

// What is set aside is the reader's: a switch does not write over it.
TEST(SettingsFile, ASwitchDoesNotWriteOverWhatWasSetAside) {
  TempDir folder;
  const fs::path file = folder / "settings.conf";
  fs::create_directory(file);
  WriteText(file / "inside", "mine");
  testing::internal::CaptureStderr();
  SaveSetting(file, "mute", true);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_EQ(ReadText(file / "inside"), "mine");
  EXPECT_NE(err.find("cannot keep the window's choices in " + file.string() + ": it is a folder"),
            std::string::npos)
      << err;
}

}  // namespace
