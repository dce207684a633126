// imageblock: sprite images (PNG or pixel grid) to and from image blocks,
// and sheets of blocks at fixed slots.
#include <iostream>

#include "cga_png.h"
#include "format_error.h"
#include "image_block.h"
#include "tool_cli.h"

namespace {

const char Usage[] =
    "Usage: imageblock encode IN OUT [--max-width N] [--max-height N] [--max-bytes N] [--size N]\n"
    "       imageblock decode IN OUT [--offset N] [--scale N]\n"
    "       imageblock sheet OUT --size N --slot OFFSET:SIZE:IMAGE [--slot ...]\n"
    "\n"
    "encode  writes the image IN (a PNG in the four palette colours, or a pixel\n"
    "        grid) as one image block: width - 1 and height - 1 as 16-bit\n"
    "        little-endian words, then the rows, four pixels a byte, the\n"
    "        leftmost in bits 7-6, each row padded to a whole byte.\n"
    "        --max-width, --max-height and --max-bytes refuse a larger image or\n"
    "        block; --size N pads the file with zero bytes to exactly N bytes\n"
    "        (and refuses a block larger than that).\n"
    "decode  writes the block at byte --offset (default 0) of IN as a PNG when\n"
    "        OUT ends in .png (--scale N: N times larger), else as a pixel grid.\n"
    "sheet   writes a file of --size bytes holding one block at the start of each\n"
    "        slot; a slot is OFFSET:SIZE:IMAGE in bytes. Slots must lie inside the\n"
    "        sheet and not overlap, each block must fit its slot, and every byte\n"
    "        no block uses is 0.\n"
    "\n"
    "Pixel grid: a text file, one line a pixel row, one character a pixel:\n"
    "  '.' colour 0 (black)   '1' cyan   '2' magenta   '3' white\n"
    "Every row is as wide as the first (blanks at its end are ignored). Lines\n"
    "starting with '#' and blank lines may come before the grid, blank lines\n"
    "after it. For example:\n"
    "  # a 4 x 2 arrow\n"
    "  .33.\n"
    "  3113\n"
    "\n"
    "An output file is written whole or not at all. Exit status: 0 done,\n"
    "1 a file could not be read, made or written, 2 a wrong command line.\n";

std::size_t CountOption(const tool_cli::Arguments& parsed, const std::string& name,
                        long otherwise) {
  return static_cast<std::size_t>(
      tool_cli::ParseCount(parsed.Value(name, std::to_string(otherwise)), name));
}

void EncodeBlock(const std::string& in, const std::string& out, const tool_cli::Arguments& parsed) {
  const cga::IndexedImage image = imageblock::ReadImageSource(in);
  const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
  if (parsed.Has("--max-width") &&
      static_cast<std::size_t>(image.width) > CountOption(parsed, "--max-width", 0)) {
    throw formats::FormatError(in + ": the image is " + size + " pixels, wider than --max-width " +
                               parsed.Value("--max-width", ""));
  }
  if (parsed.Has("--max-height") &&
      static_cast<std::size_t>(image.height) > CountOption(parsed, "--max-height", 0)) {
    throw formats::FormatError(in + ": the image is " + size +
                               " pixels, taller than --max-height " +
                               parsed.Value("--max-height", ""));
  }
  std::vector<std::uint8_t> block = imageblock::Encode(image);
  for (const char* option : {"--max-bytes", "--size"}) {
    if (parsed.Has(option) && block.size() > CountOption(parsed, option, 0)) {
      throw formats::FormatError(in + ": the image is " + size + " pixels, a block of " +
                                 std::to_string(block.size()) + " bytes, more than " + option +
                                 " " + parsed.Value(option, ""));
    }
  }
  if (parsed.Has("--size")) block.resize(CountOption(parsed, "--size", 0), 0);
  cga::WriteFileAtomically(out, block);
}

void DecodeBlock(const std::string& in, const std::string& out, const tool_cli::Arguments& parsed) {
  const std::size_t scale = CountOption(parsed, "--scale", 1);
  if (scale < 1 || scale > 64) throw tool_cli::UsageError("--scale is 1 to 64");
  const cga::IndexedImage image =
      imageblock::Decode(cga::ReadFileBytes(in), CountOption(parsed, "--offset", 0), in);
  if (tool_cli::EndsWithIgnoringCase(out, ".png")) {
    cga::WritePngScaled(out, image, static_cast<int>(scale));
  } else {
    const std::string text = imageblock::FormatPixelGrid(image);
    cga::WriteFileAtomically(out, std::vector<std::uint8_t>(text.begin(), text.end()));
  }
}

imageblock::Slot ParseSlot(const std::string& text) {
  const std::size_t first = text.find(':');
  const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos || second + 1 >= text.size()) {
    throw tool_cli::UsageError("a slot is OFFSET:SIZE:IMAGE, not \"" + text + "\"");
  }
  imageblock::Slot slot;
  slot.offset =
      static_cast<std::size_t>(tool_cli::ParseCount(text.substr(0, first), "--slot offset"));
  slot.size = static_cast<std::size_t>(
      tool_cli::ParseCount(text.substr(first + 1, second - first - 1), "--slot size"));
  slot.source = text.substr(second + 1);
  return slot;
}

void BuildSheet(const std::string& out, const tool_cli::Arguments& parsed) {
  if (!parsed.Has("--size")) throw tool_cli::UsageError("sheet needs --size");
  std::vector<imageblock::Slot> slots;
  for (const auto& option : parsed.options) {
    if (option.first == "--slot") slots.push_back(ParseSlot(option.second));
  }
  if (slots.empty()) throw tool_cli::UsageError("sheet needs at least one --slot");
  const std::vector<std::uint8_t> sheet =
      imageblock::BuildSheet(CountOption(parsed, "--size", 0), slots);
  cga::WriteFileAtomically(out, sheet);
}

}  // namespace

int main(int argc, char** argv) {
  return tool_cli::RunTool(
      "imageblock", Usage, argc, argv, [](const std::vector<std::string>& args) {
        const tool_cli::Arguments parsed =
            tool_cli::ParseArguments(args,
                                     {"--max-width", "--max-height", "--max-bytes", "--size",
                                      "--offset", "--scale", "--slot"},
                                     {});
        const auto& words = parsed.positional;
        if (words.empty()) throw tool_cli::UsageError("expected a command");
        const std::string& command = words[0];
        const std::size_t wanted = command == "sheet" ? 2 : 3;
        if (command != "encode" && command != "decode" && command != "sheet") {
          throw tool_cli::UsageError("unknown command \"" + command + "\"");
        }
        if (words.size() != wanted) {
          throw tool_cli::UsageError(command + (wanted == 2
                                                    ? " takes one output file"
                                                    : " takes an input and an output file"));
        }
        if (command == "encode") EncodeBlock(words[1], words[2], parsed);
        if (command == "decode") DecodeBlock(words[1], words[2], parsed);
        if (command == "sheet") BuildSheet(words[1], parsed);
      });
}
