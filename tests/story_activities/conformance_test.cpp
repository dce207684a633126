// Fine points of the activities' timing and drawing, seen through
// story-headless on the activity fixture story.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::HeadlessRun;
using testing_support::TempDir;

class FixtureDisk {
 public:
  FixtureDisk() {
    for (const char* name : {"qlchrset.fnt", "hand.dat", "G3.CBF", "Tree&Man.Dat"}) {
      fs::copy_file(fs::path(QUILLORY_DISK_DIR) / name, disk_ / name);
    }
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(QUILLORY_FIXTURES_DIR) / "story_activities")) {
      fs::copy_file(entry.path(), disk_ / entry.path().filename());
    }
  }
  HeadlessRun Run(const std::string& keys) {
    return testing_support::RunHeadless("story-headless", disk_.Path(), keys, {"--seed", "7"});
  }

 private:
  TempDir disk_;
};

// The virtual time of the first event that starts with `event`; -1 if none.
long TimeOf(const std::vector<std::string>& log, const std::string& event) {
  for (const std::string& line : log) {
    size_t blank = line.find(' ');
    if (blank != std::string::npos && line.compare(blank + 1, event.size(), event) == 0) {
      return std::stol(line.substr(0, blank));
    }
  }
  return -1;
}

TEST(ForestWalk, EveryTurnTwinklesTheStarAtLeastOnce) {
  // The North Star takes one 30 ms step before it looks for a key, even when
  // the key is already there: four moves and the wait for a fifth key are
  // five turns of at least 30 ms each.
  FixtureDisk disk;
  HeadlessRun run = disk.Run("\"forest\" ENTER UP UP UP UP");
  long start = TimeOf(run.log, "open Tree&Man.Dat");
  long stop = TimeOf(run.log, "stop keys");
  ASSERT_GE(start, 0);
  ASSERT_GE(stop, 0);
  EXPECT_GE(stop - start, 5 * 30);
}

}  // namespace
