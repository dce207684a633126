// The drawing description language of the `picture` tool: a text file of
// drawing statements (shapes, dither patterns, text in the magazine's font,
// sprites) that renders into a four-colour image. The statements are listed
// in docs/pictures.md and by `picture --help`.
#pragma once

#include <string>

#include "cga_png.h"
#include "picture_drawing.h"

namespace picture {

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
