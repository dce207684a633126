// The disk in the page: the magazine's files, which the page fetched or
// carries, read-only. The names follow the same rules as on the desktop.
#include <climits>

#include "host_common.h"
#include "platform.h"
#include "web_host.h"

bool DiskOut = false;
bool DiskWriteProtected = true;

namespace {

constexpr int MaxOpenFiles = 8;

struct OpenFile {
  bool open = false;
  std::string name;
  int offset = 0;
};
OpenFile OpenFiles[MaxOpenFiles];

}  // namespace

// The disk's entry for the name, once its bytes are here: the page starts
// the programs while the rest of the disk is still coming, so a file on its
// way is waited for. One that will never come (the disk ended early) is
// missing, as on a disk.
std::optional<std::string> FindDiskEntry(std::string_view name) {
  int index = 0;
  std::optional<std::string> entry =
      MatchDiskEntry(name, [&index]() { return web_disk_name(index++); });
  if (!entry) return entry;
  if (web_file_state(entry->c_str()) == FileOnItsWay) web_file_wait(entry->c_str());
  if (web_file_state(entry->c_str()) != FileHere) return std::nullopt;
  return entry;
}

bool HostFindFile(const char* name) {
  return FindDiskEntry(name).has_value();
}

int HostOpenFile(const char* name) {
  std::optional<std::string> entry = FindDiskEntry(name);
  if (!entry) return -1;
  for (int handle = 0; handle < MaxOpenFiles; ++handle) {
    if (OpenFiles[handle].open) continue;
    OpenFiles[handle] = {true, *entry, 0};
    return handle;
  }
  return -1;
}

int HostReadFile(int handle, void* buffer, int bytes) {
  if (handle < 0 || handle >= MaxOpenFiles || !OpenFiles[handle].open || bytes <= 0) return 0;
  OpenFile& file = OpenFiles[handle];
  int got = web_file_read(file.name.c_str(), file.offset, buffer, bytes);
  if (got <= 0) return 0;
  file.offset += got;
  return got;
}

void HostCloseFile(int handle) {
  if (handle < 0 || handle >= MaxOpenFiles) return;
  OpenFiles[handle] = {};
}

void CloseAllHostFiles() {
  for (int handle = 0; handle < MaxOpenFiles; ++handle) HostCloseFile(handle);
}

// Nothing is written to the page's disk: it is write-protected, as a
// magazine's floppy could be.
CreateResult HostCreateFile(const char* name) {
  if (!IsPlainFileName(name)) return CreateResult::Failed;
  return CreateResult::WriteProtected;
}

// The page's disk is no floppy: it has room to spare, so the programs never
// test whether it can be written to.
std::int32_t RealFreeSpace() {
  return INT32_MAX;
}

std::int32_t HostFreeSpace() {
  return RealFreeSpace();
}
