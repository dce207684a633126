// The reader's window choices kept between runs: full screen, whole-number
// scaling, mute and read aloud (and whether the story keeps a bookmark), in
// $XDG_CONFIG_HOME/quillory/settings.conf
// (~/.config/quillory/ without it). The file is read at start and written
// only when the reader switches one of them with its key.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sdl_backend {

struct SavedChoices {
  std::optional<bool> fullScreen;      // fullscreen = yes|no
  std::optional<bool> integerScaling;  // integer-scale = yes|no
  std::optional<bool> mute;            // mute = yes|no
  std::optional<bool> readAloud;       // read-aloud = yes|no
  std::optional<bool> bookmark;        // bookmark = yes|no (the story's, no key switches it)
};

// The settings file, or an empty path when neither XDG_CONFIG_HOME nor HOME
// names a folder.
std::filesystem::path SettingsFile();
// What a settings text holds: lines "key = yes|no" ("on", "true", "1" and
// their opposites too), others ignored. fault names the first line of a
// known key whose value is neither (that line counts for nothing), or the
// text that is no text (a NUL byte: nothing counts); empty when none.
SavedChoices ParseSettings(std::string_view text, std::string& fault);
// What the file holds; a missing file holds nothing. Anything else that is
// not a settings file (a folder, a pipe, a device, too large, unreadable) is
// set aside with one line on standard error naming it and why.
SavedChoices ReadSettings(const std::filesystem::path& file);
// Sets one choice in the file, keeping its other lines, through a new file
// renamed over the old one, so that a reader never finds it half written.
// A folder that cannot be written is said once on standard error.
void SaveSetting(const std::filesystem::path& file, const std::string& key, bool on);

}  // namespace sdl_backend
