#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace testing_support {

namespace fs = std::filesystem;

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& stdinText) {
  int inPipe[2], outPipe[2], errPipe[2];
  if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  ProgramResult result;
  if (spawned != 0) {
    close(inPipe[1]);
    close(outPipe[0]);
    close(errPipe[0]);
    result.status = 127;
    result.err = "cannot start " + program + ": " + std::strerror(spawned);
    return result;
  }
  // Feed stdin and drain both outputs together so that no pipe fills up.
  size_t written = 0;
  int inFd = inPipe[1];
  if (stdinText.empty()) {
    close(inFd);
    inFd = -1;
  } else {
    fcntl(inFd, F_SETFL, O_NONBLOCK);
  }
  int outFd = outPipe[0], errFd = errPipe[0];
  char buffer[65536];
  while (outFd >= 0 || errFd >= 0) {
    pollfd fds[3];
    int n = 0;
    if (outFd >= 0) fds[n++] = {outFd, POLLIN, 0};
    if (errFd >= 0) fds[n++] = {errFd, POLLIN, 0};
    if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
    if (poll(fds, n, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == inFd) {
        ssize_t got = write(inFd, stdinText.data() + written, stdinText.size() - written);
        if (got > 0) written += static_cast<size_t>(got);
        if (got < 0 || written == stdinText.size()) {
          close(inFd);
          inFd = -1;
        }
        continue;
      }
      ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      std::string& sink = fds[i].fd == outFd ? result.out : result.err;
      if (got > 0) {
        sink.append(buffer, static_cast<size_t>(got));
      } else {
        close(fds[i].fd);
        (fds[i].fd == outFd ? outFd : errFd) = -1;
      }
    }
  }
  if (inFd >= 0) close(inFd);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::string BinPath(const std::string& name) {
  return std::string(QUILLORY_BIN_DIR) + "/" + name;
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  fs::path base = fs::temp_directory_path();
  for (;;) {
    fs::path candidate =
        base / ("quillory-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void CopyDisk(const fs::path& dir) {
  for (const fs::directory_entry& entry : fs::directory_iterator(QUILLORY_DISK_DIR)) {
    if (entry.is_regular_file()) {
      fs::copy_file(entry.path(), dir / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
  }
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::string text = ReadText(file);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

ProgramResult RunProgramAsReader(const std::string& program, const std::vector<std::string>& args) {
  if (geteuid() != 0) return RunProgram(program, args);
  std::vector<std::string> dropped = {"--bounding-set=-dac_override,-dac_read_search", "--",
                                      program};
  dropped.insert(dropped.end(), args.begin(), args.end());
  return RunProgram("/usr/bin/setpriv", dropped);
}

HeadlessRun RunHeadless(const std::string& runner, const fs::path& disk, const std::string& keys,
                        const std::vector<std::string>& extraArgs, bool asReader) {
  TempDir work;
  fs::path keyFile = work / "keys.txt";
  fs::path logFile = work / "events.log";
  fs::path screenFile = work / "screen.cga";
  WriteText(keyFile, keys);
  std::vector<std::string> args = {"--dir", disk.string(),    "--keys",   keyFile.string(),
                                   "--log", logFile.string(), "--screen", screenFile.string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  HeadlessRun run;
  run.result =
      asReader ? RunProgramAsReader(BinPath(runner), args) : RunProgram(BinPath(runner), args);
  std::istringstream log(ReadText(logFile));
  for (std::string line; std::getline(log, line);) run.log.push_back(line);
  run.screen = ReadBytes(screenFile);
  return run;
}

std::vector<std::string> EventsOf(const std::vector<std::string>& log) {
  std::vector<std::string> events;
  for (const std::string& line : log) {
    size_t space = line.find(' ');
    events.push_back(space == std::string::npos ? line : line.substr(space + 1));
  }
  return events;
}

std::vector<std::string> EventsNamed(const std::vector<std::string>& log,
                                     const std::vector<std::string>& names) {
  std::vector<std::string> events;
  for (const std::string& event : EventsOf(log)) {
    std::string name = event.substr(0, event.find(' '));
    for (const std::string& wanted : names) {
      if (name == wanted) {
        events.push_back(event);
        break;
      }
    }
  }
  return events;
}

namespace {

// Every test process keeps the reader's own files (the window's settings,
// the story's bookmark) in folders of its own, so that a test that presses
// F9 or closes a story never writes the tester's settings, and never reads
// them either.
struct UserFoldersOfTheTest {
  TempDir folder;
  UserFoldersOfTheTest() {
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
  }
};
const UserFoldersOfTheTest IsolatedUserFolders;

}  // namespace

}  // namespace testing_support
