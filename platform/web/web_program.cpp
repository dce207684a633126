// The program's start and end in the page, and the host services that need
// no device: graphics start, the hand-off, the fatal error, events,
// speech.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "host_common.h"
#include "launch_choice.h"
#include "platform.h"
#include "web_host.h"

// The page's program has ended: what it was saying stops, it tells the
// page, which silences the speaker, and sleeps for good, and the page drops
// it. Nothing unwinds, so no destructor runs, as none would matter: the
// program's memory goes with it.
void EndWebProgram(int code) {
  StopKeyboard();
  StopSpeaking();
  web_end(code);
  web_wait_forever();
  __builtin_unreachable();
}

int RunWebProgram(int argc, char** argv) {
  bool readAloud = false;
  bool bookmark = false;
  SetResumeCode(nullptr);
  std::optional<std::uint32_t> seed;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--read-aloud") == 0) readAloud = true;
    if (std::strcmp(argv[i], "--bookmark") == 0) bookmark = true;
    if (std::strcmp(argv[i], "--resume") == 0 && i + 1 < argc) SetResumeCode(argv[++i]);
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    }
  }
  ResetKeyboardState();
  ResetClock(seed);
  ResetSpeakerState();
  ResetReadAloudState();
  ResetGamepadState();
  SetReadAloud(ReadAloudAsked(readAloud));
  SetWebBookmarkOn(bookmark);
  StartKeyboard();
  ProgramMain();
  EndWebProgram(0);
}

// Setting the graphics mode clears the video memory.
void HostStartGraphics(const char*) {
  std::memset(VideoMemory, 0, VideoBytes);
  ResetPresentedScreen();
}

void HostExit(int code) {
  EndWebProgram(code);
}

void HostRuntimeError(int code, const char* fileName) {
  WriteRuntimeError(code, fileName);
  web_runtime_error(code, fileName != nullptr ? fileName : "");
  EndWebProgram(code);
}

void HostHandOff(int launchChoice) {
  WriteHandOff(launchChoice);
  web_hand_off(launchChoice);
}

// The Guide's choices the page acts on itself: it closes the magazine, or
// runs Lanternway. It hands any other choice to the notice program
// (--launch-choice), which knows the programs on the other disks.
extern "C" EMSCRIPTEN_KEEPALIVE int WebLaunchLeave() {
  return LaunchLeave;
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebLaunchLanternway() {
  return LaunchLanternway;
}

void HostLogEvent(const char*, const char*) {}

// The story gives its own place's code; the other programs keep none.
__attribute__((weak)) const char* ProgramPlaceCode() {
  return "";
}

// The page drops the program while it waits (the reader goes on at a resume
// code): it takes no more keys and says no more.
extern "C" EMSCRIPTEN_KEEPALIVE void WebStop() {
  StopKeyboard();
  StopSpeaking();
}

// The code of the reader's place now, for the page's "My code": "" while
// the story has shown no page, and in the other programs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebPlaceCode() {
  return ProgramPlaceCode();
}

void SendSpeech(const std::string& text) {
  web_speak(text.c_str());
}

void SendHush() {
  web_hush();
}

void SendScreenText(const std::string& text) {
  web_screen_text(text.c_str());
}

void SendScreenCleared() {
  web_screen_cleared();
}

// The running program's video memory, which window.quillory.videoMemory()
// copies.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* WebVideoMemory() {
  return VideoMemory;
}
