// storysheets: writes the texts the story's activities show and a reader
// may want on paper, as one JSON object (into the file named, else on standard output):
//   {"codeBook": [[line, ...], [line, ...]], "trainSchedule": [line, ...],
//    "encode": {"introduction": [...], "template": [...], "blanks": [...]}}
// Each line is the program's own, markers and all ("<" ends a line, the
// words between two "/" stand out; [CW1] to [CW4] are the blanks).
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <string_view>

#include "story/rules/code_words.h"
#include "story/rules/reference_sheets.h"
#include "tool_cli.h"

namespace {

constexpr const char* Usage =
    "Usage: storysheets [FILE]\n"
    "Writes the code book, the train schedule and the message to write in code\n"
    "as the story shows them, as JSON, into FILE or on standard output.\n";

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      constexpr char Hex[] = "0123456789abcdef";
      out += "\\u00";
      out += Hex[(c >> 4) & 0xf];
      out += Hex[c & 0xf];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string List(std::span<const std::string_view> lines) {
  std::string out = "[";
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? ", " : "") + Quoted(lines[i]);
  return out + "]";
}

}  // namespace

int main(int argc, char** argv) {
  return tool_cli::RunTool(
      "storysheets", Usage, argc, argv, [](const std::vector<std::string>& args) {
        if (args.size() > 1) throw tool_cli::UsageError("storysheets takes one file at most");
        std::ofstream file;
        if (!args.empty()) {
          file.open(args[0]);
          if (!file) throw std::runtime_error("cannot write " + args[0]);
        }
        std::ostream& out = args.empty() ? std::cout : file;
        out << "{\"codeBook\": [" << List(CodeBookPage1) << ", " << List(CodeBookPage2) << "],\n"
            << " \"trainSchedule\": " << List(TrainSchedule) << ",\n"
            << " \"encode\": {\"introduction\": " << List(EncodeIntroduction)
            << ", \"template\": " << List(EncodeTemplate) << ", \"blanks\": " << List(EncodeBlanks)
            << "}}\n";
        if (!out.flush()) throw std::runtime_error("cannot write the sheets");
      });
}
