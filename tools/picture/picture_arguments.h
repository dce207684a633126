// A statement's arguments, read from its tokens; each stops the drawing with
// a message naming what was wrong at the line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "picture_canvas.h"
#include "picture_source.h"

namespace picture {

// The statement has count tokens, its name included.
void Expect(const SourceLine& line, const std::vector<Token>& t, size_t count);
// Token k: a whole number of up to six digits, with a sign or not.
int Number(const SourceLine& line, const std::vector<Token>& t, size_t k);
// Token k: a plain word (a name).
std::string WordArg(const SourceLine& line, const std::vector<Token>& t, size_t k);
// Token k: a text in double quotes.
std::string TextArg(const SourceLine& line, const std::vector<Token>& t, size_t k);
// black, cyan, magenta, white or 0..3 as their numbers; -1 for any other.
int ColourNumber(const std::string& s);
// Token k: a colour.
int Colour(const SourceLine& line, const std::vector<Token>& t, size_t k);
// copy, xor or over.
PutMode Mode(const SourceLine& line, const Token& token);
// A file a statement names, relative to the folder of the file it is in.
std::string Resolve(const std::string& dir, const std::string& name);

}  // namespace picture
