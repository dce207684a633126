// picture: compiles a drawing description (.pic) or a four-colour PNG into
// the magazine's files: a PNG, a compressed screen picture (.cbf), an image
// block (.gpf, .dat) or a file of sprite slots, and scaled previews.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cbf_codec.h"
#include "cga_png.h"
#include "image_block.h"
#include "picture_language.h"

namespace {

const char* const Usage = R"(Usage:
  picture build IN [OUT.png] [--cbf OUT.cbf] [--preview P.png] [--scale N] [--font F.fnt]
      render IN (a .pic drawing description or a four-colour PNG); write the picture as a
      PNG, as a compressed screen picture (320 x 200 only) and/or as a preview scaled N times
  picture preview IN OUT.png [--scale N] [--font F.fnt]
      the same as build IN --preview OUT.png (scale 3 unless given)
  picture block IN OUT [--font F.fnt]
      write IN as one image block (a sprite file such as Fist.Gpf)
  picture slots OUT --size BYTES SLOT:IN... [--font F.fnt]
      write a sprite file of fixed slots: each IN's image block at the start of a slot of
      SLOT bytes, one after another, the file padded with zeros to BYTES
  picture --help
Every output appears whole or not at all; errors are reported as FILE:LINE: error: MESSAGE
and end the tool with status 1 (2 for a wrong command line).

)";

struct Options {
  std::vector<std::string> positional;
  std::string font, cbf, preview;
  int scale = 0;
  int size = -1;
};

[[noreturn]] void UsageError(const std::string& message) {
  std::fprintf(stderr, "picture: %s\nTry 'picture --help'.\n", message.c_str());
  std::exit(2);
}

int WholeNumber(const std::string& text, const char* what) {
  if (text.empty() || text.size() > 7 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    UsageError(std::string(what) + " must be a whole number, not \"" + text + "\"");
  }
  return std::stoi(text);
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) UsageError(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--font") {
      options.font = value();
    } else if (arg == "--cbf") {
      options.cbf = value();
    } else if (arg == "--preview") {
      options.preview = value();
    } else if (arg == "--scale") {
      options.scale = WholeNumber(value(), "--scale");
      if (options.scale < 1 || options.scale > 16) UsageError("--scale must be 1 to 16");
    } else if (arg == "--size") {
      options.size = WholeNumber(value(), "--size");
    } else if (arg.size() > 1 && arg[0] == '-') {
      UsageError("unknown option " + arg);
    } else {
      options.positional.push_back(arg);
    }
  }
  return options;
}

int Build(const Options& options, bool previewOnly) {
  const std::vector<std::string>& args = options.positional;
  std::string png, preview = options.preview;
  int scale = options.scale;
  if (previewOnly) {
    if (args.size() != 2) UsageError("preview takes IN and OUT.png");
    preview = args[1];
    if (scale == 0) scale = 3;
  } else {
    if (args.size() < 1 || args.size() > 2) UsageError("build takes IN and at most one OUT.png");
    if (args.size() == 2) png = args[1];
    if (png.empty() && options.cbf.empty() && preview.empty())
      UsageError("build has nothing to write");
    if (scale == 0) scale = 2;
  }
  cga::IndexedImage image = picture::LoadImageSource(args[0], options.font);
  std::vector<std::uint8_t> cbf;
  if (!options.cbf.empty()) {
    if (image.width != 320 || image.height != 200) {
      throw std::runtime_error(args[0] + ": error: a screen picture is 320 x 200, this one is " +
                               std::to_string(image.width) + " x " + std::to_string(image.height));
    }
    std::vector<std::uint8_t> screen(cga::ScreenBytes);
    cga::ImageToScreen(image, screen.data());
    cbf = picture::EncodeCbf(screen.data());
  }
  // Everything is made before anything is written.
  if (!png.empty()) cga::WritePng(png, image);
  if (!options.cbf.empty()) cga::WriteFileAtomically(options.cbf, cbf);
  if (!preview.empty()) cga::WritePngScaled(preview, image, scale);
  return 0;
}

int Block(const Options& options) {
  if (options.positional.size() != 2) UsageError("block takes IN and OUT");
  cga::IndexedImage image = picture::LoadImageSource(options.positional[0], options.font);
  std::vector<std::uint8_t> block;
  try {
    block = picture::MakeImageBlock(image);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(options.positional[0] + ": error: " + e.what());
  }
  cga::WriteFileAtomically(options.positional[1], block);
  return 0;
}

int Slots(const Options& options) {
  const std::vector<std::string>& args = options.positional;
  if (args.size() < 2) UsageError("slots takes OUT and at least one SLOT:IN");
  if (options.size < 0) UsageError("slots needs --size BYTES");
  std::vector<picture::Slot> slots;
  for (size_t k = 1; k < args.size(); ++k) {
    size_t colon = args[k].find(':');
    if (colon == std::string::npos) UsageError("\"" + args[k] + "\" is not SLOT:IN");
    picture::Slot slot;
    slot.size = WholeNumber(args[k].substr(0, colon), "a slot size");
    slot.name = args[k].substr(colon + 1);
    slot.image = picture::LoadImageSource(slot.name, options.font);
    slots.push_back(std::move(slot));
  }
  std::vector<std::uint8_t> bytes;
  try {
    bytes = picture::PackSlots(slots, options.size);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(args[0] + ": error: " + e.what());
  }
  cga::WriteFileAtomically(args[0], bytes);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) UsageError("no command given");
  std::string command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(Usage, stdout);
    std::fputs(picture::LanguageSummary(), stdout);
    return 0;
  }
  Options options = ParseOptions(argc, argv);
  try {
    if (command == "build") return Build(options, false);
    if (command == "preview") return Build(options, true);
    if (command == "block") return Block(options);
    if (command == "slots") return Slots(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  UsageError("unknown command \"" + command + "\"");
}
