// picture: compiles a drawing description (.pic) or a four-colour PNG into
// a PNG, a compressed screen picture (.cbf) and a scaled preview.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cbf_codec.h"
#include "cga_png.h"
#include "picture_language.h"
#include "tool_cli.h"

namespace {

// Built during static initialisation, before main runs. LanguageSummary keeps its text and its
// statement table in function-local statics, so this initialiser works whichever source file's
// globals are set up first.
const std::string Usage = std::string(R"(Usage:
  picture build IN [OUT.png] [--cbf OUT.cbf] [--preview P.png] [--scale N] [--font F.fnt]
      render IN (a .pic drawing description, or a four-colour PNG) and write it as a PNG,
      as a compressed screen picture (320 x 200 only, the shortest form of the format)
      and/or as a preview N times larger (default 2)
  picture preview IN OUT.png [--scale N] [--font F.fnt]
      the same as build IN --preview OUT.png, three times larger unless --scale says
  picture --help
--font names the magazine's character set (qlchrset.fnt), which the text statements draw
with. Nothing is written unless everything could be made, and every file appears whole or
not at all. A mistake in a description is reported as FILE:LINE: error: MESSAGE; exit
status 1 for such errors, 2 for a wrong command line.

)") + picture::LanguageSummary();

// Settles the command line first, then loads IN, then encodes, then writes. Keep that order: an
// image of the wrong size must be refused before the first file is written.
void Run(const std::vector<std::string>& args) {
  tool_cli::Arguments parsed =
      tool_cli::ParseArguments(args, {"--cbf", "--preview", "--scale", "--font"}, {});
  const std::vector<std::string>& positional = parsed.positional;
  if (positional.empty()) throw tool_cli::UsageError("no command given");
  const std::string& command = positional[0];
  std::string png, cbfFile = parsed.Value("--cbf", ""), preview = parsed.Value("--preview", "");
  long scale = 2;
  if (command == "build") {
    // positional counts the command itself, so 2 is IN alone and 3 is IN with OUT.png.
    if (positional.size() < 2 || positional.size() > 3) {
      throw tool_cli::UsageError("build takes IN and at most one OUT.png");
    }
    if (positional.size() == 3) png = positional[2];
    if (png.empty() && cbfFile.empty() && preview.empty()) {
      throw tool_cli::UsageError("build has nothing to write: give OUT.png, --cbf or --preview");
    }
  } else if (command == "preview") {
    if (positional.size() != 3) throw tool_cli::UsageError("preview takes IN and OUT.png");
    if (!cbfFile.empty()) throw tool_cli::UsageError("preview writes no --cbf; use build");
    preview = positional[2];
    scale = 3;
  } else {
    throw tool_cli::UsageError("unknown command \"" + command + "\"");
  }
  // An explicit --scale replaces the command's own default of 2 or 3. The range is tested while
  // the value is still a long, before the cast to int below, and also when build writes no
  // preview.
  if (parsed.Has("--scale")) scale = tool_cli::ParseCount(parsed.Value("--scale", ""), "--scale");
  if (scale < 1 || scale > 16) throw tool_cli::UsageError("--scale is 1 to 16");

  const std::string& in = positional[1];
  cga::IndexedImage image = picture::LoadImageSource(in, parsed.Value("--font", ""));
  std::vector<std::uint8_t> compressed;
  if (!cbfFile.empty()) {
    // The size is checked before ImageToScreen because the buffer holds ScreenBytes bytes whatever
    // the image. PictureError leaves out a line of 0, so the message starts with the file name and
    // "error:".
    if (image.width != 320 || image.height != 200) {
      throw picture::PictureError(in, 0,
                                  "a screen picture is 320 x 200 pixels, this one " +
                                      std::to_string(image.width) + " x " +
                                      std::to_string(image.height));
    }
    std::vector<std::uint8_t> screen(cga::ScreenBytes);
    cga::ImageToScreen(image, screen.data());
    compressed = cbf::Encode(screen);
  }
  // Everything is made before anything is written.
  if (!png.empty()) cga::WritePng(png, image);
  if (!cbfFile.empty()) cga::WriteFileAtomically(cbfFile, compressed);
  if (!preview.empty()) cga::WritePngScaled(preview, image, static_cast<int>(scale));
}

}  // namespace

int main(int argc, char** argv) {
  return tool_cli::RunTool("picture", Usage, argc, argv, [](const std::vector<std::string>& args) {
    // PictureError is turned into its message and exit status here; other exceptions, UsageError
    // among them, pass on to RunTool. Run has unwound by the time std::exit is called, so its
    // locals are already destroyed.
    try {
      Run(args);
    } catch (const picture::PictureError& error) {
      // A mistake in a source: the editor's form, FILE:LINE: error: MESSAGE.
      std::fprintf(stderr, "%s\n", error.what());
      std::exit(1);
    }
  });
}
