#include "sdl_settings.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "host_common.h"

namespace sdl_backend {
namespace {

// The key of a "key = value" line, blanks around it dropped; empty for a
// comment or a line without "=".
std::string KeyOf(const std::string& line, std::string* value = nullptr) {
  size_t equals = line.find('=');
  if (line.empty() || line[0] == '#' || equals == std::string::npos) return "";
  auto trim = [](std::string text) {
    size_t first = text.find_first_not_of(" \t\r");
    size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  };
  if (value != nullptr) *value = trim(line.substr(equals + 1));
  return trim(line.substr(0, equals));
}

// A value as it may be shown on a terminal: control bytes as "?".
std::string Printable(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text;
}

std::optional<bool> ReadYesNo(const std::string& value) {
  if (value == "yes" || value == "on" || value == "true" || value == "1") return true;
  if (value == "no" || value == "off" || value == "false" || value == "0") return false;
  return std::nullopt;
}

bool SaveFailureTold = false;

// More than any settings file this program writes, less than a reader waits
// for.
constexpr size_t SettingsBytes = 64 * 1024;

}  // namespace

std::filesystem::path SettingsFile() {
  std::string folder = UserFolder("XDG_CONFIG_HOME", ".config");
  return folder.empty() ? std::filesystem::path() : std::filesystem::path(folder) / "settings.conf";
}

SavedChoices ParseSettings(std::string_view text, std::string& fault) {
  SavedChoices saved;
  fault.clear();
  if (text.find('\0') != std::string_view::npos) {
    fault = "it is not text";
    return saved;
  }
  int number = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string line(text.substr(at, end - at));
    at = end + 1;
    ++number;
    std::string value;
    std::string key = KeyOf(line, &value);
    std::optional<bool>* choice = key == "fullscreen"      ? &saved.fullScreen
                                  : key == "integer-scale" ? &saved.integerScaling
                                  : key == "mute"          ? &saved.mute
                                  : key == "read-aloud"    ? &saved.readAloud
                                  : key == "bookmark"      ? &saved.bookmark
                                                           : nullptr;
    if (choice == nullptr) continue;
    std::optional<bool> on = ReadYesNo(value);
    if (on) {
      *choice = on;
    } else if (fault.empty()) {
      fault = "line " + std::to_string(number) + ": " + key + " is \"" +
              Printable(value.substr(0, 20)) + "\", not yes or no";
    }
  }
  return saved;
}

SavedChoices ReadSettings(const std::filesystem::path& file) {
  if (file.empty()) return {};
  std::string text, why;
  UserFileRead read = ReadUserFile(file.string(), SettingsBytes, text, why);
  if (read == UserFileRead::Absent) return {};
  SavedChoices saved;
  if (read == UserFileRead::Read) saved = ParseSettings(text, why);
  // One line names the file and its fault; the lines it understands count.
  if (why.rfind("line ", 0) == 0) {
    std::fprintf(stderr, "The settings file %s: %s; that line is set aside\n", file.c_str(),
                 why.c_str());
  } else if (!why.empty()) {
    TellSetAside("The settings file", file.string(), why);
  }
  return saved;
}

void SaveSetting(const std::filesystem::path& file, const std::string& key, bool on) {
  if (file.empty()) return;
  std::string kept, why;
  std::string error;
  if (ReadUserFile(file.string(), SettingsBytes, kept, why) == UserFileRead::SetAside) {
    // What stands there is the reader's (a folder, a file too large to be
    // settings): it is not written over.
    error = why;
  }
  std::vector<std::string> lines;
  bool replaced = false;
  std::istringstream in(kept);
  for (std::string line; std::getline(in, line);) {
    if (KeyOf(line) == key) {
      if (replaced) continue;
      line = key + " = " + (on ? "yes" : "no");
      replaced = true;
    }
    lines.push_back(line);
  }
  if (lines.empty()) lines.push_back("# Quillory's window choices, kept when they are switched.");
  if (!replaced) lines.push_back(key + " = " + (on ? "yes" : "no"));

  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  bool saved = error.empty() && ReplaceFileWhole(file.string(), text, error);
  if (!saved && !SaveFailureTold) {
    std::fprintf(stderr, "cannot keep the window's choices in %s: %s\n", file.c_str(),
                 error.c_str());
    SaveFailureTold = true;
  }
}

}  // namespace sdl_backend
