// The disk taken out of the drive just before each kind of file access the
// walks make (a story file, a page's picture or the code book's, a
// hand-signal sprite, the forest's sprite sheet, the Guide's pictures) and
// put back: the story asks for it with its disk message until it is back and
// then goes on exactly as it would have, on a floppy with the disk check's
// write test of "writeoff.tst" once the disk is back; the Guide, which reads
// without a disk check, stops with the run time's error 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "walks.h"

namespace bad_disks {
namespace {

using testing_support::EventsOf;

const std::string Floppy = "1999999";  // below 2,000,000 bytes free

bool IsOpen(const std::string& event) {
  return event.rfind("open ", 0) == 0;
}

// An access the walk makes as the first one after a key: the token that
// leads to it (0-based) and the position of its open among the events.
struct Access {
  size_t token;
  size_t open;
};

// For each kind of access after start-up, the first one in the walk that is
// the first access after the key that leads to it, so that a disk taken out
// at that key fails exactly there.
std::map<std::string, Access> AccessesByKind(const Walk& walk, const Strings& extra,
                                             const std::map<std::string, std::string>& skip = {}) {
  const Strings tokens = Tokens(walk.keys);
  const Strings intact = EventsOfPrefix(walk, tokens, tokens.size(), extra);
  std::map<std::string, Access> found;
  size_t firstPage = 0;
  while (firstPage < intact.size() && IsOpen(intact[firstPage])) ++firstPage;
  for (size_t j = firstPage; j < intact.size(); ++j) {
    if (!IsOpen(intact[j]) || found.count(KindOfFile(intact[j])) ||
        skip.count(KindOfFile(intact[j])))
      continue;
    size_t low = TokensToReach(walk, tokens, j, extra);
    if (low == 0) continue;
    Strings before = EventsOfPrefix(walk, tokens, low - 1, extra);
    size_t next = before.size();
    while (next < intact.size() && !IsOpen(intact[next])) ++next;
    if (next == j) found[KindOfFile(intact[j])] = Access{low - 1, j};
  }
  return found;
}

// The walk with the disk taken out just before the key `token`, and put back
// at the second disk message.
std::string WithDiskOut(const Walk& walk, size_t token) {
  const Strings tokens = Tokens(walk.keys);
  return Joined(tokens, 0, token) + "disk:out " + tokens[token] + " ENTER disk:in ENTER " +
         Joined(tokens, token + 1, tokens.size());
}

struct Drive {
  std::string name;
  Strings args;
};

class StoryDiskOut : public testing::TestWithParam<Drive> {};

TEST_P(StoryDiskOut, AsksForTheDiskAtEachKindOfAccessAndGoesOnOnceItIsBack) {
  const Drive& drive = GetParam();
  std::map<std::string, std::string> covered;  // kind -> walk
  for (const Walk& walk : Walks()) {
    if (walk.runner != "story-headless") continue;
    const Strings intact = EventsOf(RunWalk(walk, IntactDisk(), walk.keys, drive.args).log);
    for (const auto& [kind, access] : AccessesByKind(walk, drive.args, covered)) {
      covered[kind] = walk.name;
      SCOPED_TRACE(drive.name + ", " + walk.name + ", " + intact[access.open]);
      DiskCopy disk;
      HeadlessRun run = RunWalk(walk, disk.Path(), WithDiskOut(walk, access.token), drive.args);
      ExpectCalmStory(run, intact[access.open]);
      // Two messages (the key and the ENTER while the disk is still out)
      // before the disk check that passes: on a floppy that check's write
      // test comes after them.
      size_t at = access.open;
      if (!drive.args.empty()) {
        ASSERT_EQ(intact[at - 1], "create writeoff.tst");
        --at;
      }
      Strings expected = Head(intact, at);
      expected.insert(expected.end(), {"error 1", "error 1"});
      expected.insert(expected.end(), intact.begin() + static_cast<long>(at), intact.end());
      EXPECT_EQ(EventsOf(run.log), expected);
    }
  }
  Strings kinds;
  for (const auto& entry : covered) kinds.push_back(entry.first);
  EXPECT_EQ(kinds, (Strings{"cbf", "dat", "gpf", "txt"})) << drive.name;
}

INSTANTIATE_TEST_SUITE_P(Drives, StoryDiskOut,
                         testing::Values(Drive{"hard_disk", {}},
                                         Drive{"floppy", {"--free", Floppy}}),
                         [](const testing::TestParamInfo<Drive>& info) { return info.param.name; });

TEST(GuideDiskOut, StopsWithRuntimeError2AtThePictureItCannotRead) {
  for (const Walk& walk : Walks()) {
    if (walk.runner != "guide-headless") continue;
    const Strings& intact = Intact(walk).events;
    std::map<std::string, Access> accesses = AccessesByKind(walk, {});
    ASSERT_EQ(accesses.count("cbf"), 1u);
    const Access& access = accesses["cbf"];
    std::string file = intact[access.open].substr(5);
    DiskCopy disk;
    HeadlessRun run = RunWalk(walk, disk.Path(), WithDiskOut(walk, access.token));
    ExpectRuntimeError(run, 2, file);
    Strings expected = Head(intact, access.open + 1);
    expected.push_back("exit 2");
    EXPECT_EQ(EventsOf(run.log), expected);
  }
}

}  // namespace
}  // namespace bad_disks
