// A key's latency as a reader feels it: from the moment a key goes to the X
// server, pressed as the keyboard presses it (XTEST), to the first capture of
// the window that shows what the key does.
#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "screen_checks.h"
#include "window_watch.h"

namespace bench {

// Whether a capture shows the key's effect.
using ShowsEffect = std::function<bool(const desktop::Capture&)>;

// Presses `key` and looks at the window as fast as the server answers until
// a capture shows the effect; then releases the key. The milliseconds from
// the press to the answer that showed it, or nothing when no capture did
// within `timeout` (the key went unseen).
// `shown`, when given, gets the moment of the answer that showed it.
std::optional<double> TimeKey(WindowWatch& watch, Window window, const std::string& key,
                              const ShowsEffect& effect,
                              Clock::duration timeout = std::chrono::seconds(2),
                              Clock::time_point* shown = nullptr);

// A pause of 40 to 140 ms before the next key, drawn at random, so that keys
// fall at every moment of a program's own steps (the twinkle's 30 ms).
Clock::duration PauseLength(std::mt19937& random);
void PauseBeforeKey(std::mt19937& random);

// The same pause spent looking at the window as fast as the server answers:
// the moment of the last capture in it that differed from the one before
// (the program's last step that showed, such as a twinkle's), or nothing
// when the window did not change.
std::optional<Clock::time_point> LastChangeWithin(WindowWatch& watch, Window window,
                                                  Clock::duration pause);

// A program that steps every `period` (the twinkle's 30 ms, on a clock of its
// own that does not drift) and showed a step at `step`: how long after the
// nearest of its steps `shown` came, from minus half a period to half a
// period. For a key whose effect shows at one of those steps, the time the
// backend adds after the program's step, the wait for that step left out.
double MsAfterStep(Clock::time_point step, Clock::time_point shown, Clock::duration period);

// The effect as a screen the window must show (a headless runner's).
ShowsEffect ShowsScreen(const cga::IndexedImage& expected, Match match);

// The effect as any change from `before` in the screen rows from `firstRow`
// down (the walker's step below the North Star's box).
ShowsEffect ChangesBelow(const desktop::Capture& before, int firstRow);

// The effect as a typed character in an emulator's window: the pixels that
// hold still in every frame of `before` and in every frame of `after` (the
// cursor blinks in both) but differ between them, all showing `after`'s
// colours. Empty when the frames have no such pixel.
std::optional<ShowsEffect> ShowsSteadyChange(const std::vector<desktop::Capture>& before,
                                             const std::vector<desktop::Capture>& after);

}  // namespace bench
