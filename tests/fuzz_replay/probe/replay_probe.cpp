// A fuzz target for the replay main's tests: it appends a line for each call
// to the file named by REPLAY_PROBE_LOG ("init N" with the argument count,
// then each input's size and bytes), and aborts on an input that begins with
// "abort", as a target does when an input breaks one of its rules.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void Record(const char* text, const std::uint8_t* data, std::size_t size) {
  const char* path = std::getenv("REPLAY_PROBE_LOG");
  if (path == nullptr) std::abort();
  std::FILE* log = std::fopen(path, "a");
  if (log == nullptr) std::abort();
  std::fputs(text, log);
  if (size > 0) std::fwrite(data, 1, size, log);
  std::fputc('\n', log);
  std::fclose(log);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** /*argv*/) {
  char line[32];
  std::snprintf(line, sizeof line, "init %d", *argc);
  Record(line, nullptr, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  char line[32];
  std::snprintf(line, sizeof line, "%zu ", size);
  Record(line, data, size);
  if (size >= 5 && std::memcmp(data, "abort", 5) == 0) std::abort();
  return 0;
}
