// The speech rate as the programs and the launcher read it (--speech-rate N,
// QUILLORY_SPEECH_RATE): a whole number from -100 (slowest) to 100
// (fastest); 0 leaves the reader's own. A header alone, so that the launcher
// refuses what the programs would refuse by the same rule.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

// The rate, or nullopt for a value that is not a whole number in range.
inline std::optional<int> ParseSpeechRate(std::string_view text) {
  int rate = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rate);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || rate < -100 ||
      rate > 100) {
    return std::nullopt;
  }
  return rate;
}
