#include "key_latency.h"

#include <cmath>
#include <memory>

namespace bench {

std::optional<double> TimeKey(WindowWatch& watch, Window window, const std::string& key,
                              const ShowsEffect& effect, Clock::duration timeout,
                              Clock::time_point* shown) {
  Clock::time_point pressed = watch.PressKey(key);
  std::optional<double> latency;
  do {
    Clock::time_point taken;
    desktop::Capture capture = watch.Grab(window, &taken);
    if (!capture.rgb.empty() && effect(capture)) {
      latency = MsSince(pressed, taken);
      if (shown != nullptr) *shown = taken;
      break;
    }
  } while (Clock::now() - pressed < timeout);
  watch.ReleaseKey(key);
  return latency;
}

Clock::duration PauseLength(std::mt19937& random) {
  std::uniform_int_distribution<int> ms(40, 140);
  return std::chrono::milliseconds(ms(random));
}

void PauseBeforeKey(std::mt19937& random) {
  std::this_thread::sleep_for(PauseLength(random));
}

std::optional<Clock::time_point> LastChangeWithin(WindowWatch& watch, Window window,
                                                  Clock::duration pause) {
  const Clock::time_point end = Clock::now() + pause;
  std::optional<Clock::time_point> last;
  desktop::Capture before = watch.Grab(window);
  while (Clock::now() < end) {
    Clock::time_point taken;
    desktop::Capture capture = watch.Grab(window, &taken);
    if (capture.rgb.empty()) continue;
    if (!before.rgb.empty() && capture.rgb != before.rgb) last = taken;
    before = std::move(capture);
  }
  return last;
}

double MsAfterStep(Clock::time_point step, Clock::time_point shown, Clock::duration period) {
  const double periodMs = std::chrono::duration<double, std::milli>(period).count();
  double after = std::fmod(MsSince(step, shown), periodMs);
  if (after < 0) after += periodMs;
  return after > periodMs / 2 ? after - periodMs : after;
}

ShowsEffect ShowsScreen(const cga::IndexedImage& expected, Match match) {
  return [expected, match](const desktop::Capture& capture) {
    return Shows(capture, expected, match);
  };
}

ShowsEffect ChangesBelow(const desktop::Capture& before, int firstRow) {
  cga::IndexedImage screen = desktop::ScreenInWindow(before);
  return [screen, firstRow](const desktop::Capture& capture) {
    const cga::IndexedImage shown = desktop::ScreenInWindow(capture);
    for (int y = firstRow; y < screen.height; ++y) {
      for (int x = 0; x < screen.width; ++x) {
        if (shown.At(x, y) != screen.At(x, y)) return true;
      }
    }
    return false;
  };
}

std::optional<ShowsEffect> ShowsSteadyChange(const std::vector<desktop::Capture>& before,
                                             const std::vector<desktop::Capture>& after) {
  if (before.empty() || after.empty()) return std::nullopt;
  const desktop::Capture& first = before.front();
  auto sameSize = [&](const desktop::Capture& c) {
    return c.width == first.width && c.height == first.height;
  };
  for (const auto* frames : {&before, &after}) {
    for (const desktop::Capture& c : *frames) {
      if (!sameSize(c)) return std::nullopt;
    }
  }
  auto steady = [](const std::vector<desktop::Capture>& frames, size_t i) {
    for (const desktop::Capture& c : frames) {
      if (c.rgb[i] != frames.front().rgb[i]) return false;
    }
    return true;
  };
  // Byte offsets into the RGB rows and the value each must have.
  auto wanted = std::make_shared<std::vector<std::pair<size_t, std::uint8_t>>>();
  for (size_t i = 0; i < first.rgb.size(); ++i) {
    if (steady(before, i) && steady(after, i) && before.front().rgb[i] != after.front().rgb[i]) {
      wanted->emplace_back(i, after.front().rgb[i]);
    }
  }
  if (wanted->empty()) return std::nullopt;
  const int width = first.width, height = first.height;
  return [wanted, width, height](const desktop::Capture& capture) {
    if (capture.width != width || capture.height != height) return false;
    for (const auto& [i, value] : *wanted) {
      if (capture.rgb[i] != value) return false;
    }
    return true;
  };
}

}  // namespace bench
