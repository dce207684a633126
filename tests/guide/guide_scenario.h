// What the Guide's scenario tests share: a disk to run on, key scripts that
// walk the Hand, and checks of what a screen shows.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "guide_walks.h"
#include "run_program.h"

namespace guide_test {

using testing_support::HeadlessRun;

// The shipped disk; any of the Guide's three pictures it lacks is replaced
// by a plain one-colour picture (the three bytes of a long run).
void MakeGuideDisk(const std::filesystem::path& dir);

// Runs guide-headless on a fresh disk with the key script.
HeadlessRun RunGuide(const std::string& keys, const std::vector<std::string>& extraArgs = {});

using testing_support::MenuWalk;
using testing_support::Repeat;

// True when the screen shows exactly the text in the colour on black from
// (x, y): every pixel of the text's cells is the glyph's colour or 0.
bool ShowsText(const std::vector<std::uint8_t>& screen, int x, int y, std::string_view text,
               int colour);
bool ShowsCentered(const std::vector<std::uint8_t>& screen, int y, std::string_view text,
                   int colour);

// Where the Hand points on a bar (row 184), judged by the Hand's pixels in
// the empty space left of each button's marker.
enum class Button { None, Start, Next, Exit };
Button HandOnNextExitBar(const std::vector<std::uint8_t>& screen);
Button HandOnStartNextExitBar(const std::vector<std::uint8_t>& screen);

// How many events of the log are exactly `event` ("open qlguide.cbf").
int CountEvents(const HeadlessRun& run, const std::string& event);

}  // namespace guide_test
