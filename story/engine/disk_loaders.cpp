// The story's file loaders: each runs the disk check first, so that a
// missing file asks for the right disk instead of failing.
#include "story/engine/disk_loaders.h"

#include "bounded_text.h"
#include "files.h"
#include "graphics.h"
#include "keyboard.h"
#include "pictures.h"
#include "platform.h"
#include "screen.h"
#include "sprites.h"
#include "story/engine/disk_check.h"

namespace {

constexpr int MaxRecords = ScreenImageBytes / RecordBytes;

// Up to `records` records of the file into LoadBuffer. The number read only
// bounds what the decoder reads; read errors are not reported.
void ReadIntoLoadBuffer(std::string_view fileName, int records) {
  if (records > MaxRecords) records = MaxRecords;
  int bytes = ReadRecords(fileName, LoadBuffer.bytes, records);
  LoadBufferBytes = bytes < 0 ? 0 : bytes;
  // Found but not opened (not readable): it is left out, and named.
  if (bytes < 0) {
    HostName hostName;
    CopyHostName(fileName, hostName);
    HostReportSkippedFile(hostName);
  }
}

void LoadChecked(std::string_view name, int records) {
  BoundedText<12> fileName(name);
  CheckDisk(fileName);
  ReadIntoLoadBuffer(fileName, records);
}

}  // namespace

void LoadPicture(std::string_view name) {
  ClearBuff();
  BoundedText<12> fileName(name);
  CheckDisk(fileName);
  // Keys pressed on the check's screens are dropped.
  ClearBuff();
  ReadIntoLoadBuffer(fileName, MaxRecords);
  DecodePicture();
  // The compressed data is no longer needed: the old screen takes its place,
  // so that a caller can put back what the picture covered.
  SaveScreen(LoadBuffer);
  LoadBufferBytes = ScreenImageBytes;
  RestoreScreen(PictureBuffer);
}

void ShowImageFile(int x, int y, std::string_view name) {
  LoadChecked(name, MaxRecords);
  PutLoadedImage(x, y, 0, CopyPut);
}

void LoadSpriteFile(std::string_view name, int records) {
  LoadChecked(name, records);
}
