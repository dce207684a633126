// The key tests and key reads of the backends that wait on real events: how
// often a program that waits for a key sleeps, the same in a window and in
// the page; each backend gives only its wait.
#include "host_common.h"

namespace {

// Key tests that found nothing since the last delay or key read.
int EmptyKeyTests = 0;

}  // namespace

bool KeyReady() {
  return ReadKeyPending() || KeyWaiting();
}

void ResetKeyTests() {
  EmptyKeyTests = 0;
}

bool TestForKey(InputWait wait) {
  if (KeyReady()) {
    EmptyKeyTests = 0;
    return true;
  }
  // A program that tests again at once is waiting for a key: let it sleep
  // until something comes instead of spinning.
  if (EmptyKeyTests++ > 0) wait(RepeatedKeyTestWaitMs);
  return KeyReady();
}

std::uint8_t ReadKeyWhenReady(InputWait wait) {
  while (!KeyReady()) wait(-1);
  EmptyKeyTests = 0;
  return ReadBufferedChar();
}
