/*
 * Turns single tokens of a statement into checked values: numbers, names, texts, colours, put
 * modes and file paths. Expect, or a caller's own size check, comes first, because the readers
 * index the token list without a bounds check. A reader that meets a token it cannot take calls
 * Fail with the statement's line, and Fail does not return, so callers use the result directly.
 */
#include "picture_arguments.h"

#include <algorithm>
#include <filesystem>

namespace picture {

namespace fs = std::filesystem;

// count includes the name, so the message subtracts one on both sides: count 5 with 4 tokens reads
// "takes 4 arguments, not 3".
void Expect(const SourceLine& line, const std::vector<Token>& t, size_t count) {
  if (t.size() != count) {
    Fail(line, "\"" + t[0].text + "\" takes " + std::to_string(count - 1) + " arguments, not " +
                   std::to_string(t.size() - 1));
  }
}

int Number(const SourceLine& line, const std::vector<Token>& t, size_t k) {
  const std::string& s = t[k].text;
  // At most six digits keep the value within -999999 to 999999, so std::stoi cannot overflow; a
  // lone sign fails because no digit follows it.
  size_t start = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  bool digits =
      t[k].kind == TokenKind::Word && s.size() > start && s.size() - start <= 6 &&
      std::all_of(s.begin() + start, s.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) Fail(line, "\"" + s + "\" is not a whole number");
  return std::stoi(s);
}

std::string WordArg(const SourceLine& line, const std::vector<Token>& t, size_t k) {
  if (t[k].kind != TokenKind::Word) Fail(line, "a name is a plain word, not a quoted text");
  return t[k].text;
}

std::string TextArg(const SourceLine& line, const std::vector<Token>& t, size_t k) {
  if (t[k].kind != TokenKind::Text)
    Fail(line, "\"" + t[k].text + "\" must be a text in double quotes");
  return t[k].text;
}

int ColourNumber(const std::string& s) {
  if (s == "black" || s == "0") return 0;
  if (s == "cyan" || s == "1") return 1;
  if (s == "magenta" || s == "2") return 2;
  if (s == "white" || s == "3") return 3;
  return -1;
}

int Colour(const SourceLine& line, const std::vector<Token>& t, size_t k) {
  int colour = t[k].kind == TokenKind::Word ? ColourNumber(t[k].text) : -1;
  if (colour < 0)
    Fail(line, "\"" + t[k].text + "\" is not a colour (black, cyan, magenta, white or 0..3)");
  return colour;
}

PutMode Mode(const SourceLine& line, const Token& token) {
  if (token.text == "copy") return PutMode::Copy;
  if (token.text == "xor") return PutMode::Xor;
  if (token.text == "over") return PutMode::Over;
  Fail(line, "\"" + token.text + "\" is not a mode (copy, xor or over)");
}

std::string Resolve(const std::string& dir, const std::string& name) {
  fs::path path(name);
  // An absolute name, or an empty dir, leaves the path as written.
  if (path.is_relative() && !dir.empty()) path = fs::path(dir) / path;
  return path.string();
}

}  // namespace picture
