// Runs a built program (a headless runner, a tool) as a child process and
// gives back what the tests look at: exit status, output, the event log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs program (a path) with args; stdinText is fed to its standard input.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& stdinText = "");

// The same, but unable to pass over a file's permissions, as a reader is:
// root runs it through setpriv without the capabilities that let root read
// and write any file, so that a folder or a file without the permission
// refuses the program as it would refuse anyone else.
ProgramResult RunProgramAsReader(const std::string& program, const std::vector<std::string>& args);

// A path in build/bin.
std::string BinPath(const std::string& name);

// A fresh empty directory under the system's temporary directory, removed by
// the destructor.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Copies every file of build/disk into dir (the shipped disk).
void CopyDisk(const std::filesystem::path& dir);

std::string ReadText(const std::filesystem::path& file);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
void WriteText(const std::filesystem::path& file, const std::string& text);

// One run of a headless runner: --dir, --keys from text, --log, --screen,
// --shots, plus extra arguments.
struct HeadlessRun {
  ProgramResult result;
  std::vector<std::string> log;      // the event log, one event a line
  std::vector<std::uint8_t> screen;  // the final screen, 16,384 bytes
};

// asReader: run by RunProgramAsReader.
HeadlessRun RunHeadless(const std::string& runner, const std::filesystem::path& disk,
                        const std::string& keys, const std::vector<std::string>& extraArgs = {},
                        bool asReader = false);

// The log's events without their times: "page 1", "prompt 6", "exit 0".
std::vector<std::string> EventsOf(const std::vector<std::string>& log);
// Only the events whose name is one of names, without times.
std::vector<std::string> EventsNamed(const std::vector<std::string>& log,
                                     const std::vector<std::string>& names);

}  // namespace testing_support
