// Read aloud on the desktop: the texts go to speech-dispatcher through
// libspeechd, so that the reader's own voice, rate and screen-reader settings
// apply. A thread of its own talks to the server: the program only hands it
// requests and never waits for speech, a slow server or one that never
// answers. Where none answers, one line on standard error, then silence.
#include "sdl_speech.h"

#include <libspeechd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "host_common.h"
#include "platform.h"

namespace sdl_backend {
namespace {

// How long the program's end waits for the speech thread to say goodbye to
// the server; a server that does not answer is left behind.
constexpr auto GoodbyeWait = std::chrono::milliseconds(300);

struct Request {
  enum class Kind { Say, Hush, Quit };
  Kind kind;
  std::string text;
};

// Shared with the speech thread, which outlives it when the server hangs: it
// is never destroyed.
struct Channel {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Request> requests;
  bool done = false;
};
Channel* Speech = nullptr;
std::thread Worker;

// One line on standard error, whatever the server's message holds.
void Complain(const std::string& what) {
  std::string line = SpeechText(what);
  std::fprintf(stderr, "read aloud: %s; going on without speech\n", line.c_str());
}

SPDConnection* Connect(int rate) {
  char* error = nullptr;
  SPDConnection* connection =
      spd_open2("quillory", ProgramTitle, nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
  if (connection == nullptr) {
    std::string what = "no speech-dispatcher answers";
    if (error != nullptr && *error != '\0') what += std::string(" (") + error + ")";
    Complain(what);
    std::free(error);
    return nullptr;
  }
  if (rate != 0) spd_set_voice_rate(connection, rate);
  return connection;
}

void Work(Channel* channel, int rate) {
  SPDConnection* connection = nullptr;
  bool failed = false;
  for (;;) {
    Request request;
    {
      std::unique_lock lock(channel->mutex);
      channel->wake.wait(lock, [&] { return !channel->requests.empty(); });
      request = std::move(channel->requests.front());
      channel->requests.pop_front();
    }
    if (request.kind == Request::Kind::Quit) break;
    // Nothing to stop before the first text: the server is asked for then.
    if (request.kind == Request::Kind::Say && connection == nullptr && !failed) {
      connection = Connect(rate);
      failed = connection == nullptr;
    }
    if (connection == nullptr) continue;
    if (request.kind == Request::Kind::Say) {
      // Priority "message": said in order after what is being said. A
      // "text" may be dropped for a newer one that comes before it is
      // spoken, which would lose a page's text to its hint.
      if (spd_say(connection, SPD_MESSAGE, request.text.c_str()) < 0) {
        Complain("speech-dispatcher stopped answering");
        spd_close(connection);
        connection = nullptr;
        failed = true;
      }
    } else {
      spd_cancel(connection);
    }
  }
  if (connection != nullptr) {
    spd_cancel(connection);
    spd_close(connection);
  }
  std::lock_guard lock(channel->mutex);
  channel->done = true;
  channel->wake.notify_all();
}

void Post(Request request) {
  if (Speech == nullptr) {
    Speech = new Channel;
    Worker = std::thread(Work, Speech, SpeechRate);
  }
  std::lock_guard lock(Speech->mutex);
  // A stop drops what has not been sent yet: speech never queues behind the
  // reader.
  if (request.kind != Request::Kind::Say) Speech->requests.clear();
  Speech->requests.push_back(std::move(request));
  Speech->wake.notify_all();
}

}  // namespace

void CloseSpeech() {
  if (Speech == nullptr) return;
  Post({Request::Kind::Quit, {}});
  bool done = false;
  {
    std::unique_lock lock(Speech->mutex);
    done = Speech->wake.wait_for(lock, GoodbyeWait, [] { return Speech->done; });
  }
  if (done) {
    Worker.join();
    delete Speech;
  } else {
    Worker.detach();
  }
  Speech = nullptr;
}

}  // namespace sdl_backend

using namespace sdl_backend;

void SendSpeech(const std::string& text) {
  Post({Request::Kind::Say, text});
}

void SendHush() {
  Post({Request::Kind::Hush, {}});
}

// The window has no text layer: speech-dispatcher is its screen reader.
void SendScreenText(const std::string&) {}
void SendScreenCleared() {}
