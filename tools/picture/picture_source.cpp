#include "picture_source.h"

#include <sstream>

#include "picture_drawing.h"

namespace picture {

std::vector<SourceLine> SplitLines(const std::string& text, const std::string& name) {
  auto file = std::make_shared<const std::string>(name);
  std::vector<SourceLine> lines;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back({file, number, line});
  }
  return lines;
}

void Fail(const SourceLine& line, const std::string& message) {
  throw PictureError(*line.file, line.number, message);
}

std::vector<Token> Tokenise(const SourceLine& line) {
  std::vector<Token> tokens;
  const std::string& s = line.text;
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string text;
      ++i;
      bool closed = false;
      while (i < s.size()) {
        if (s[i] == '\\' && i + 1 < s.size()) {
          text += s[i + 1];
          i += 2;
        } else if (s[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          text += s[i++];
        }
      }
      if (!closed) Fail(line, "the text has no closing \"");
      tokens.push_back({TokenKind::Text, text});
    } else {
      size_t start = i;
      while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '"' && s[i] != '#') ++i;
      tokens.push_back({TokenKind::Word, s.substr(start, i - start)});
    }
  }
  return tokens;
}

}  // namespace picture
