// What drawing a description gives: the image with its named panels and
// the places of its texts, or the error that stopped it.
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

}  // namespace picture
