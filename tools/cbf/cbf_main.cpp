// cbf: four-colour 320 x 200 PNG pictures to and from the compressed
// picture files the programs show.
#include <iostream>

#include "cbf_codec.h"
#include "cga_png.h"
#include "format_error.h"
#include "tool_cli.h"

namespace {

const char Usage[] =
    "Usage: cbf encode IN.png OUT.cbf [--verbose]\n"
    "       cbf decode IN.cbf OUT.png [--scale N]\n"
    "\n"
    "encode  compresses a 320 x 200 PNG drawn in the four palette colours\n"
    "        (#000000 black, #55FFFF cyan, #FF55FF magenta, #FFFFFF white) into\n"
    "        the smallest picture file the format allows. --verbose tells the\n"
    "        size and the operations used.\n"
    "decode  writes the picture a file holds as a PNG (--scale N: N times\n"
    "        larger). A file whose operations end before the picture is\n"
    "        complete, or write past its end, is decoded as far as it goes,\n"
    "        with a warning.\n"
    "\n"
    "An output file is written whole or not at all. Exit status: 0 done,\n"
    "1 a file could not be read, made or written, 2 a wrong command line.\n";

void EncodePicture(const std::string& in, const std::string& out, bool verbose) {
  const cga::IndexedImage image = cga::ReadPng(in);
  if (image.width != 320 || image.height != 200) {
    throw formats::FormatError(in + ": the picture is " + std::to_string(image.width) + " x " +
                               std::to_string(image.height) +
                               " pixels; a screen picture is 320 x 200");
  }
  std::vector<std::uint8_t> screen(cga::ScreenBytes);
  cga::ImageToScreen(image, screen.data());
  const std::vector<std::uint8_t> file = cbf::Encode(screen);
  if (file.size() > static_cast<std::size_t>(cbf::MaxFileBytes)) {
    throw formats::FormatError(in + ": the picture compresses to " + std::to_string(file.size()) +
                               " bytes, more than the 16384 the programs read; it needs larger "
                               "areas of one colour or pattern");
  }
  cga::WriteFileAtomically(out, file);
  if (verbose) {
    const cbf::OperationCounts counts = cbf::CountOperations(file);
    std::cout << out << ": " << file.size() << " bytes: " << counts.runs << " runs, "
              << counts.pairRuns << " pair runs, " << counts.longRuns << " long runs, "
              << counts.literals << " literals of " << counts.literalBytes << " bytes\n";
  }
}

void DecodePicture(const std::string& in, const std::string& out, int scale) {
  const std::vector<std::uint8_t> file = cga::ReadFileBytes(in);
  const cbf::Decoded decoded = cbf::Decode(file);
  if (!decoded.complete) {
    std::cerr << "cbf: warning: " << in << ": the data ends after " << decoded.bytesUsed
              << " bytes, with the picture written only up to byte " << decoded.outputPosition
              << " of 16384; the rest is left black\n";
  }
  if (decoded.overran) {
    std::cerr << "cbf: warning: " << in
              << ": its operations write past the end of the picture; those bytes are dropped\n";
  }
  cga::WritePngScaled(out, cga::ScreenToImage(decoded.picture.data()), scale);
}

}  // namespace

int main(int argc, char** argv) {
  return tool_cli::RunTool("cbf", Usage, argc, argv, [](const std::vector<std::string>& args) {
    const tool_cli::Arguments parsed = tool_cli::ParseArguments(args, {"--scale"}, {"--verbose"});
    const auto& words = parsed.positional;
    if (words.size() != 3) throw tool_cli::UsageError("expected a command, an input and an output");
    if (words[0] == "encode") {
      EncodePicture(words[1], words[2], parsed.Has("--verbose"));
    } else if (words[0] == "decode") {
      const long scale = tool_cli::ParseCount(parsed.Value("--scale", "1"), "--scale");
      if (scale < 1 || scale > 16) throw tool_cli::UsageError("--scale is 1 to 16");
      DecodePicture(words[1], words[2], static_cast<int>(scale));
    } else {
      throw tool_cli::UsageError("unknown command \"" + words[0] + "\"");
    }
  });
}
