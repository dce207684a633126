// Read aloud's rules that every backend keeps: when it is on, what text goes
// to speech, and when speech stops. The backends only send (SendSpeech,
// SendHush).
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host_common.h"
#include "platform.h"

int SpeechRate = 0;

namespace {

bool ReadAloudOn = false;
// Something was sent to speech since the last stop.
bool Speaking = false;
// What the program said since its last HostHush (the screen it shows now),
// said again when read aloud is turned on. Bounded: a screen says a few
// texts, and a Hand wandering over the menu at most one a region.
constexpr size_t MaxRemembered = 16;
std::vector<std::string> Remembered;

void Send(const std::string& text) {
  Speaking = true;
  SendSpeech(text);
}

}  // namespace

bool ReadAloudAsked(bool option) {
  if (option) return true;
  const char* value = std::getenv("QUILLORY_READ_ALOUD");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

std::string SpeechText(std::string_view text) {
  std::string said;
  bool blank = false;
  for (char c : text) {
    auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) continue;
    if (c == ' ') {
      blank = !said.empty();
      continue;
    }
    if (blank) said += ' ';
    blank = false;
    said += c;
  }
  return said;
}

void SetReadAloud(bool on) {
  if (on == ReadAloudOn) return;
  if (!on) StopSpeaking();
  ReadAloudOn = on;
  if (on) {
    for (const std::string& text : Remembered) Send(text);
  }
}

void StopSpeaking() {
  if (!Speaking) return;
  Speaking = false;
  SendHush();
}

void ResetReadAloudState() {
  ReadAloudOn = false;
  Speaking = false;
  SpeechRate = 0;
  Remembered.clear();
}

bool HostReadAloud() {
  return ReadAloudOn;
}

void HostSpeak(const char* text) {
  std::string said = SpeechText(text == nullptr ? "" : text);
  if (said.empty()) return;
  if (Remembered.size() < MaxRemembered) Remembered.push_back(said);
  SendScreenText(said);
  if (ReadAloudOn) Send(said);
}

void HostHush() {
  if (!Remembered.empty()) SendScreenCleared();
  Remembered.clear();
  StopSpeaking();
}
