#include "sdl_options.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host_common.h"
#include "platform.h"
#include "quillory_version.h"
#include "sdl_settings.h"

namespace {

// The status for a command line that cannot be read, as the headless runners give.
constexpr int UsageStatus = 64;

std::string CommandName(const char* argv0) {
  std::string name = argv0 != nullptr ? argv0 : "";
  size_t slash = name.rfind('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  return name.empty() ? ProgramTitle : name;
}

void WriteUsage(std::FILE* out, const std::string& name) {
  std::fprintf(out,
               "Usage: %s [--fullscreen] [--integer-scale] [--mute] [--bookmark]\n"
               "          [--read-aloud] [--speech-rate N] [--resume CODE]\n"
               "%s, of the Quillory magazine, in a window. It runs in the current folder,\n"
               "which must be the magazine's disk: the magazine itself starts with quillory.\n"
               "  --fullscreen     start in full screen (F11 or Alt+Enter switches)\n"
               "  --integer-scale  whole-number scaling, sharp pixels of one size (F9 switches)\n"
               "  --mute           no sound from the speaker (F10 switches)\n"
               "  --bookmark       the story keeps its place when closed in the middle\n"
               "                   and writes its resume code on standard error\n"
               "  --resume CODE    the story goes on at the place of a resume code\n"
               "                   (a wrong code ends with status 64)\n"
               "  --read-aloud     speak the text on the screen (F8 turns it on and off)\n"
               "  --speech-rate N  from -100 (slowest) to 100 (fastest); 0 keeps the\n"
               "                   speech settings' own rate\n"
               "  --help           this text\n"
               "  --version        the release\n"
               "QUILLORY_READ_ALOUD=1 and QUILLORY_SPEECH_RATE=N do the same as the two\n"
               "read-aloud options.\n",
               name.c_str(), ProgramTitle);
}

}  // namespace

std::optional<int> ReadWindowOptions(int argc, char** argv, WindowChoices& choices) {
  const std::string name = CommandName(argc > 0 ? argv[0] : nullptr);
  // What the reader chose last time, which the command line can add to.
  const sdl_backend::SavedChoices saved = sdl_backend::ReadSettings(sdl_backend::SettingsFile());
  choices.fullScreen = saved.fullScreen.value_or(false);
  choices.integerScaling = saved.integerScaling.value_or(false);
  choices.mute = saved.mute.value_or(false);
  bool readAloud = saved.readAloud.value_or(false);
  SetBookmarkOn(saved.bookmark.value_or(false));
  std::optional<std::string> rate;
  if (const char* value = std::getenv("QUILLORY_SPEECH_RATE")) rate = value;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      WriteUsage(stdout, name);
      return 0;
    } else if (arg == "--version") {
      std::printf("%s (Quillory) %s\n", name.c_str(), QUILLORY_VERSION);
      return 0;
    } else if (arg == "--fullscreen") {
      choices.fullScreen = true;
    } else if (arg == "--integer-scale") {
      choices.integerScaling = true;
    } else if (arg == "--mute") {
      choices.mute = true;
    } else if (arg == "--bookmark") {
      SetBookmarkOn(true);
    } else if (arg == "--resume" && i + 1 < argc) {
      SetResumeCode(argv[++i]);
    } else if (arg.starts_with("--resume=")) {
      SetResumeCode(argv[i] + 9);
    } else if (arg == "--read-aloud") {
      readAloud = true;
    } else if (arg == "--speech-rate" && i + 1 < argc) {
      rate = argv[++i];
    } else if (arg.starts_with("--speech-rate=")) {
      rate = std::string(arg.substr(14));
    } else {
      std::fprintf(stderr, "%s: unknown argument '%s'\n", name.c_str(), argv[i]);
      WriteUsage(stderr, name);
      return UsageStatus;
    }
  }
  if (rate) {
    std::optional<int> parsed = ParseSpeechRate(*rate);
    if (!parsed) {
      std::fprintf(stderr, "%s: the speech rate is a whole number from -100 to 100, not '%s'\n",
                   name.c_str(), rate->c_str());
      return UsageStatus;
    }
    SpeechRate = *parsed;
  }
  SetReadAloud(ReadAloudAsked(readAloud));
  return std::nullopt;
}
