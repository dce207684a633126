// The disk: files in the current directory, found without regard to case as
// DOS found them, and never outside it.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "host_common.h"
#include "platform.h"

bool DiskOut = false;
bool DiskWriteProtected = false;
bool DiskFolderTookAFile = false;

namespace {

constexpr int MaxOpenFiles = 8;
int OpenFiles[MaxOpenFiles] = {-1, -1, -1, -1, -1, -1, -1, -1};

// A folder is no file: DOS's search for a normal file did not list one, and
// opening one for reading would seem to succeed and then read nothing.
bool IsRegularFile(const dirent& entry) {
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) return false;
  struct stat info;
  return stat(entry.d_name, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::optional<std::string> FindDiskEntry(std::string_view name) {
  if (DiskOut || !IsPlainFileName(name)) return std::nullopt;
  DIR* dir = opendir(".");
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found = MatchDiskEntry(name, [dir]() -> const char* {
    while (dirent* entry = readdir(dir)) {
      if (IsRegularFile(*entry)) return entry->d_name;
    }
    return nullptr;
  });
  closedir(dir);
  return found;
}

std::int32_t RealFreeSpace() {
  struct statvfs info;
  if (statvfs(".", &info) != 0) return -1;
  unsigned long long bytes = static_cast<unsigned long long>(info.f_bavail) *
                             static_cast<unsigned long long>(info.f_frsize);
  return bytes > static_cast<unsigned long long>(INT32_MAX) ? INT32_MAX
                                                            : static_cast<std::int32_t>(bytes);
}

bool HostFindFile(const char* name) {
  return FindDiskEntry(name).has_value();
}

int HostOpenFile(const char* name) {
  HostLogEvent("open", name);
  std::optional<std::string> entry = FindDiskEntry(name);
  if (!entry) return -1;
  for (int handle = 0; handle < MaxOpenFiles; ++handle) {
    if (OpenFiles[handle] >= 0) continue;
    int fd = open(entry->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    OpenFiles[handle] = fd;
    return handle;
  }
  return -1;
}

int HostReadFile(int handle, void* buffer, int bytes) {
  if (handle < 0 || handle >= MaxOpenFiles || OpenFiles[handle] < 0 || bytes <= 0) return 0;
  int total = 0;
  auto* out = static_cast<char*>(buffer);
  while (total < bytes) {
    ssize_t got = read(OpenFiles[handle], out + total, static_cast<size_t>(bytes - total));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    total += static_cast<int>(got);
  }
  return total;
}

void HostCloseFile(int handle) {
  if (handle < 0 || handle >= MaxOpenFiles || OpenFiles[handle] < 0) return;
  close(OpenFiles[handle]);
  OpenFiles[handle] = -1;
}

void CloseAllHostFiles() {
  for (int handle = 0; handle < MaxOpenFiles; ++handle) HostCloseFile(handle);
}

CreateResult HostCreateFile(const char* name) {
  HostLogEvent("create", name);
  if (!IsPlainFileName(name) || DiskOut) return CreateResult::Failed;
  if (DiskWriteProtected) return CreateResult::WriteProtected;
  std::optional<std::string> entry = FindDiskEntry(name);
  std::string path = entry ? *entry : std::string(name);
  // The file is made in the disk folder itself: an entry of that name that
  // is a link is not followed (it may lead anywhere outside the disk), and
  // one that is no plain file (a FIFO, a device) is neither waited on nor
  // written. Both are a creation that failed.
  int fd =
      open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    // Write protection is a disk that took a file and then refused one: a
    // floppy or a card whose switch was set while the program ran. A folder
    // that refused the first file is read-only to begin with (an installed
    // copy, a read-only mount, a folder of another user on a drive whose
    // free space is a floppy's), which no reader can cure: the creation then
    // fails for another reason, and the story goes on.
    bool refused = errno == EROFS || errno == EACCES || errno == EPERM;
    return refused && DiskFolderTookAFile ? CreateResult::WriteProtected : CreateResult::Failed;
  }
  DiskFolderTookAFile = true;
  struct stat info;
  bool plainFile = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  close(fd);
  return plainFile ? CreateResult::Created : CreateResult::Failed;
}
