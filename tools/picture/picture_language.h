// The drawing description language of the `picture` tool: a text file of
// drawing statements (shapes, dither patterns, text in the magazine's font,
// sprites) that renders into a four-colour image. The statements are listed
// in docs/pictures.md and by `picture --help`.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "cga_png.h"

namespace picture {

// A problem in a drawing description, with the file and line it comes from.
class PictureError : public std::runtime_error {
 public:
  PictureError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + (line > 0 ? ":" + std::to_string(line) : "") +
                           ": error: " + message),
        file_(file),
        line_(line),
        message_(message) {}
  const std::string& File() const { return file_; }
  int Line() const { return line_; }
  const std::string& Message() const { return message_; }

 private:
  std::string file_;
  int line_;
  std::string message_;
};

// A rectangle with both corners inside it.
struct Box {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A named panel: a framed area that a program treats as a region (the menu's
// sections), kept so that the regions can be checked against the picture.
struct Panel {
  std::string name;
  Box box;
  int line = 0;
};

// Where a text was drawn, in canvas pixels.
struct TextPlacement {
  std::string text;
  Box box;
  int line = 0;
};

struct Drawing {
  cga::IndexedImage image;
  std::vector<Panel> panels;
  std::vector<TextPlacement> texts;
};

// fontPath: the magazine's 768-byte character set, needed only by the text
// statements (empty: none given).
Drawing RenderPictureFile(const std::string& path, const std::string& fontPath);
// The same for a description held in memory; name is used in messages and
// baseDir resolves the files it names.
Drawing RenderPictureText(const std::string& text, const std::string& name,
                          const std::string& baseDir, const std::string& fontPath);

// A .pic is rendered; anything else is read as a four-colour PNG or a pixel
// grid.
cga::IndexedImage LoadImageSource(const std::string& path, const std::string& fontPath);

// The statement reference printed by --help.
const char* LanguageSummary();

}  // namespace picture
