// Reading the disk's files as 128-byte records.
#include "files.h"

#include <cstring>

#include "bounded_text.h"
#include "platform.h"
#include "runtime_errors.h"

static_assert(sizeof(HostName) == Text255::MaxLength + 1);

void CopyHostName(std::string_view name, HostName& out) {
  Text255 cut(name);
  std::memcpy(out, cut.View().data(), static_cast<size_t>(cut.Length()));
  out[cut.Length()] = '\0';
}

namespace {}  // namespace

int ReadRecords(std::string_view name, std::uint8_t* buffer, int records) {
  HostName hostName;
  CopyHostName(name, hostName);
  int handle = HostOpenFile(hostName);
  if (handle < 0) return -1;
  int bytes = HostReadFile(handle, buffer, records * RecordBytes);
  HostCloseFile(handle);
  return bytes;
}

int ReadRecordsOrFail(std::string_view name, std::uint8_t* buffer, int records, int required) {
  int bytes = ReadRecords(name, buffer, records);
  if (bytes >= required) return bytes;
  HostName hostName;
  CopyHostName(name, hostName);
  HostRuntimeError(bytes < 0 ? RuntimeErrorFileNotFound : RuntimeErrorReadPastEnd, hostName);
}
