// The screen model: the CGA video memory of the 320 x 200 four-colour mode,
// full-screen images, the screen buffers, and the primitives on whole screens
// and on boxes.
//
// Layout: 2 bits a pixel, leftmost pixel in bits 7-6; 80 bytes a row; even
// rows from offset 0, odd rows from 0x2000. Colours 0 black, 1 light cyan,
// 2 light magenta, 3 white. Coordinates are screen pixels, boxes inclusive.
#pragma once

#include <cstdint>

#include "platform.h"

constexpr int ScreenImageBytes = VideoBytes;

// A byte-for-byte copy of the video memory, both banks with their unshown tails.
struct ScreenImage {
  std::uint8_t bytes[ScreenImageBytes];
};

// The byte of pixel (x, y), and the byte one pixel row below offset o.
constexpr int PixelOffset(int x, int y) {
  return RowOffset(y) + x / 4;
}
constexpr int RowBelow(int offset) {
  return offset < OddBankOffset ? offset + OddBankOffset : offset - 0x1FB0;
}
// The colour 0..3 of pixel (x, y) of a screen image.
int PixelOf(const std::uint8_t* screen, int x, int y);

// Receives picture and sprite files; in the story, the screen that
// LoadPicture replaced.
extern ScreenImage LoadBuffer;
// The last decoded picture; the disk-check screens (story) and the main menu
// (Guide) keep a whole screen in it.
extern ScreenImage PictureBuffer;
// How many bytes of LoadBuffer hold data: those the last file read filled
// (the picture decoder reads no further), or all of them once LoadPicture has
// kept the screen there.
extern int LoadBufferBytes;

// Switches to graphics and takes the free-disk-space reading; see screen.cpp
// for each program's version.
void StartGraphics();
// Leaves graphics (text mode 3) and ends the program with the exit code.
[[noreturn]] void EndProgram(int exitCode);

void ClearScreen();
void SaveScreen(ScreenImage& buffer);
void RestoreScreen(const ScreenImage& buffer);

#if RUNTIME_STORY
// 1 when the drive had fewer than 2,000,000 bytes free at start-up.
extern std::int16_t LowDiskSpace;
#endif

// Paints the inclusive box in the colour (corners in any order). The current
// drawing colour is neither used nor changed.
void FillBox(int x1, int y1, int x2, int y2, int colour);
// Every pixel of the inclusive box becomes 3 minus its colour.
void InvertBox(int x1, int y1, int x2, int y2);

#if RUNTIME_GUIDE
// 2: at least 2,000,000 bytes free at start-up; 1: at least 400,000; 0: fewer.
extern std::int16_t DiskSpaceLevel;
#endif
