// The graphics library the programs draw lines, rectangles, bars and image
// blocks with, in software over the video memory. It keeps one current
// colour and one fill colour. Lines and rectangles clip at the screen's edges
// pixel by pixel; put-image clips as the original driver did (see PutImage).
#pragma once

#include <cstdint>

void SetColor(int colour);
int GetColor();
// One-pixel line in the current colour, both end points included.
void Line(int x1, int y1, int x2, int y2);
// One-pixel outline of the box in the current colour.
void Rectangle(int x1, int y1, int x2, int y2);
// The solid fill style with the colour that Bar paints in.
void SetFillStyleSolid(int colour);
// Fills the inclusive box with the fill colour (not the current colour).
void Bar(int x1, int y1, int x2, int y2);

enum PutMode { CopyPut = 0, XorPut = 1 };
// Puts an image block (width - 1, height - 1 as little-endian 16-bit words,
// then the packed rows) with its top-left corner at (x, y). A block that would
// reach past the right edge, or that starts left of or above the screen, is
// not drawn at all; rows below the last screen row are left out. At most
// `available` bytes of the block are read: rows that lie beyond them are not
// drawn.
void PutImage(int x, int y, const std::uint8_t* block, int available, PutMode mode);
