#include "story/activities/bookmark.h"

#include "platform.h"
#include "story/activities/activities.h"
#include "story/activities/kept_place.h"
#include "story/engine/story_files.h"
#include "story/engine/story_state.h"

namespace {

constexpr int BookmarkBytes = 512;

}  // namespace

void OfferPlace() {
  char kept[BookmarkBytes];
  if (!HostBookmarkOn() || !HostReadBookmark(kept, sizeof kept)) return;
  const std::string_view text = kept;
  KeptPlace place;
  const char* fault = ReadKeptPlace(text, place);
  // A page of a story file this disk does not have (one kept by a longer
  // edition) is looked up no further, which would ask for the disk.
  if (fault == nullptr && !StoryFileOnDisk(place.page)) fault = "its page is not on this disk";
  if (fault == nullptr && !StoryHasPage(place.page)) fault = "the story has no such page";
  if (fault != nullptr) {
    // A bookmark that cannot be offered is forgotten.
    HostSetAsideBookmark(fault);
    return;
  }
  BoundedText<40> where("Page ");
  where.Append(KeptValue(text, "page"));
  where.Append(", with the name ");
  where.Append(CapitaliseName(place.name.View()).View());
  where.Append(".");
  if (AskOnClearScreen("Go on where you stopped reading?", where.View()) != 'Y') return;
  CurrentPage = place.page;
  PlayerName = CapitaliseName(place.name.View());
  for (int i = 0; i < 5; ++i) CodeWords[i] = place.codeWords[i];
}
