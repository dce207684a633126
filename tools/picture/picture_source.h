// A drawing description's text: its lines, each with the file and number it
// comes from, and the words and quoted texts a line is made of.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace picture {

struct SourceLine {
  std::shared_ptr<const std::string> file;
  int number = 0;
  std::string text;
};

enum class TokenKind { Word, Text };
struct Token {
  TokenKind kind;
  std::string text;
};

// The text's lines; name is the file they are from, in messages.
std::vector<SourceLine> SplitLines(const std::string& text, const std::string& name);

// The line's words and "quoted texts" (\ escapes the next character), up to
// a # that starts a comment.
std::vector<Token> Tokenise(const SourceLine& line);

// Stops the drawing with a PictureError at the line.
[[noreturn]] void Fail(const SourceLine& line, const std::string& message);

}  // namespace picture
