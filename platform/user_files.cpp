// The reader's own files outside the disk, which the backends and the
// story's bookmark share: the XDG folders, reading one with care and writing
// one whole.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "host_common.h"
#include "platform.h"

namespace {

bool BookmarkOn = false;

std::string BookmarkFile() {
  std::string folder = UserFolder("XDG_STATE_HOME", ".local/state");
  return folder.empty() ? folder : folder + "/bookmark";
}

std::string Reason(int error) {
  return std::strerror(error);
}

// What a file that is not a plain one is, for the reader.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a plain file";
}

// The file a path names once its links are followed, even when the last one
// leads to a file not made yet (a settings.conf linked into a folder of the
// reader's own, which the next write makes). The path itself when it is no
// link; empty after too many links.
std::string LinkTarget(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path at = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code code;
    if (!fs::is_symlink(fs::symlink_status(at, code))) return at.string();
    fs::path next = fs::read_symlink(at, code);
    if (code) return at.string();
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return "";
}

// The temporary files an earlier write left (a program ended between its
// write and its rename): "NAME.new-PID" of a process that no longer runs.
void ClearLeftovers(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = name + ".new-";
  while (dirent* entry = readdir(dir)) {
    std::string_view seen = entry->d_name;
    if (seen.substr(0, prefix.size()) != prefix) continue;
    std::string_view digits = seen.substr(prefix.size());
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
      continue;
    }
    const pid_t pid = static_cast<pid_t>(std::atol(std::string(digits).c_str()));
    if (pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH) continue;
    unlinkat(dirfd(dir), entry->d_name, 0);
  }
  closedir(dir);
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// Writes the new file and flushes it to the disk; errno tells why not.
bool WriteFlushed(const std::string& fresh, const std::string& text, mode_t mode) {
  int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) return false;
  // A file-size limit (ulimit -f) is a write that fails with EFBIG, as it
  // is for any other program, instead of SIGXFSZ ending this one.
  struct sigaction ignore = {}, before = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &before);
  bool written = WriteAll(fd, text) && fsync(fd) == 0;
  int error = errno;
  sigaction(SIGXFSZ, &before, nullptr);
  if (close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  errno = error;
  return written;
}

}  // namespace

UserFileRead ReadUserFile(const std::string& path, size_t limit, std::string& text,
                          std::string& why) {
  text.clear();
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    // Nothing there, or a folder on the way that is no folder: no file.
    if (errno == ENOENT || errno == ENOTDIR) return UserFileRead::Absent;
    why = Reason(errno);
    return UserFileRead::SetAside;
  }
  // Only a plain file is opened: a pipe would wait for a writer, a device
  // would never end.
  if (!S_ISREG(info.st_mode)) {
    why = KindOf(info.st_mode);
    return UserFileRead::SetAside;
  }
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = Reason(errno);
    return UserFileRead::SetAside;
  }
  // Looked at again once open: it may have been swapped in between.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = KindOf(info.st_mode);
    close(fd);
    return UserFileRead::SetAside;
  }
  char buffer[4096];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = Reason(errno);
      close(fd);
      return UserFileRead::SetAside;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
    if (text.size() > limit) {
      why = "it is larger than " + std::to_string(limit) + " bytes";
      close(fd);
      text.clear();
      return UserFileRead::SetAside;
    }
  }
  close(fd);
  return UserFileRead::Read;
}

void TellSetAside(const std::string& what, const std::string& path, const std::string& why) {
  std::fprintf(stderr, "%s %s is set aside (%s); going on without it\n", what.c_str(), path.c_str(),
               why.c_str());
}

bool ReplaceFileWhole(const std::string& path, const std::string& text, std::string& error) {
  namespace fs = std::filesystem;
  // A link is written through: the file it leads to gets the new text, and
  // the link stays.
  const std::string target = LinkTarget(path);
  if (target.empty()) {
    error = Reason(ELOOP);
    return false;
  }
  const fs::path folder = fs::path(target).parent_path();
  std::error_code code;
  fs::create_directories(folder, code);
  if (code) {
    error = code.message();
    return false;
  }
  ClearLeftovers(folder.string(), fs::path(target).filename().string());
  // The new file keeps the old one's permissions.
  mode_t mode = 0644;
  struct stat info;
  if (stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) mode = info.st_mode & 07777;
  const std::string fresh = target + ".new-" + std::to_string(getpid());
  unlink(fresh.c_str());
  bool kept = WriteFlushed(fresh, text, mode) && rename(fresh.c_str(), target.c_str()) == 0;
  if (!kept) {
    error = Reason(errno);
    unlink(fresh.c_str());
    return false;
  }
  // The rename itself reaches the disk once the folder is flushed.
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

std::string UserFolder(const char* variable, const char* fallback) {
  const char* base = std::getenv(variable);
  if (base != nullptr && base[0] == '/') return std::string(base) + "/quillory";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/" + fallback + "/quillory";
  return "";
}

void SetBookmarkOn(bool on) {
  BookmarkOn = on;
}

bool HostBookmarkOn() {
  return BookmarkOn;
}

bool HostReadBookmark(char* text, int size) {
  if (!BookmarkOn || size <= 1) return false;
  const std::string file = BookmarkFile();
  if (file.empty()) return false;
  std::string kept, why;
  UserFileRead read = ReadUserFile(file, static_cast<size_t>(size - 1), kept, why);
  if (read == UserFileRead::Read && kept.find('\0') != std::string::npos) {
    read = UserFileRead::SetAside;
    why = "it is not text";
  }
  if (read == UserFileRead::SetAside) TellSetAside("The bookmark", file, why);
  if (read != UserFileRead::Read || kept.empty()) return false;
  std::memcpy(text, kept.c_str(), kept.size() + 1);
  return true;
}

void HostWriteBookmark(const char* text) {
  if (!BookmarkOn) return;
  const std::string file = BookmarkFile();
  if (file.empty()) return;
  if (text == nullptr || text[0] == '\0') {
    // Only a file is forgotten: a folder in its place is the reader's.
    struct stat info;
    if (lstat(file.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) unlink(file.c_str());
    return;
  }
  std::string error;
  if (!ReplaceFileWhole(file, text, error)) {
    std::fprintf(stderr, "cannot keep the bookmark in %s: %s\n", file.c_str(), error.c_str());
  }
}

void HostSetAsideBookmark(const char* why) {
  if (!BookmarkOn) return;
  const std::string file = BookmarkFile();
  std::fprintf(stderr, "The bookmark %s is forgotten (%s)\n", file.c_str(), why);
  HostWriteBookmark("");
}
