// What the Guide does with the disk: it only reads, and a picture it cannot
// read ends it with the run time's error report.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "guide_scenario.h"

namespace guide_test {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempDir;

std::map<std::string, std::vector<std::uint8_t>> Contents(const fs::path& dir) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = ReadBytes(entry.path());
  }
  return files;
}

TEST(DiskUse, ARunThroughEverySectionWritesNothing) {
  TempDir disk;
  MakeGuideDisk(disk.Path());
  const auto before = Contents(disk.Path());
  const std::string keys = testing_support::GuideTour();
  HeadlessRun run =
      testing_support::RunHeadless("guide-headless", disk.Path(), keys, {"--free", "100000"});
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(run.result.out, "255\n");
  EXPECT_EQ(CountEvents(run, "open qlhelp.cbf"), 1);
  EXPECT_EQ(testing_support::EventsNamed(run.log, {"create"}), std::vector<std::string>{});
  EXPECT_EQ(Contents(disk.Path()), before);
}

// A picture that cannot be read is fatal when it is first needed.
TEST(DiskUse, AMissingPictureEndsTheGuideWithRuntimeError2) {
  struct {
    const char* missing;
    std::string keys;
  } cases[] = {{"qltitle.cbf", ""},
               {"qlguide.cbf", ""},
               {"qlhelp.cbf", "? ENTER " + Repeat(37, "RIGHT") + "ENTER " + Repeat(8, "DOWN") +
                                  "ENTER " + Repeat(23, "LEFT") + Repeat(3, "UP") + "ENTER"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    TempDir disk;
    MakeGuideDisk(disk.Path());
    fs::remove(disk / c.missing);
    HeadlessRun run = testing_support::RunHeadless("guide-headless", disk.Path(), c.keys);
    EXPECT_EQ(run.result.status, 2);
    EXPECT_EQ(run.result.err.rfind("Runtime error 2\n", 0), 0u) << run.result.err;
    EXPECT_NE(run.result.err.find(c.missing), std::string::npos) << run.result.err;
    EXPECT_EQ(run.result.out, "");
  }
}

}  // namespace
}  // namespace guide_test
