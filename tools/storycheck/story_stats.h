// The story's statistics for its authors: size, endings and the shortest
// way to each, the reading level of every page and of the whole story, and
// the decision points whose branches come together again at once.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "story_checks.h"
#include "story_model.h"

namespace storycheck {

// The counts the Flesch-Kincaid grade level is made of, taken over text as
// the reader sees it: "[NAME]" reads as "Mike" (the story's name until the
// reader gives one), a code word as one word of two syllables, the markers
// "/" and "<" are left out.
//
// A word is a run of letters, digits and apostrophes between letters (a
// hyphen or a dash parts words); a run without a letter or a digit is no
// word. A sentence ends at ".", "!" or "?" (a run of them ends one sentence;
// a "." after Mr, Mrs, Ms, Dr, St, Mt, Jr or Sr does not), at an empty screen
// line (a source line of only "<" and blanks), and at the end of the page.
struct TextCounts {
  int words = 0;
  int sentences = 0;
  int syllables = 0;
};

TextCounts& operator+=(TextCounts& total, const TextCounts& more);

// A word whose "." ends no sentence: Mr, Mrs, Ms, Dr, St, Mt, Jr, Sr (any case).
bool IsAbbreviation(std::string word);

// Syllables of one word (letters, and digits counted one a digit), by the
// usual rules of thumb: each group of vowels (a e i o u, and y after the
// first letter) is one, less a silent final "e" and a final "es" or "ed"
// that is not sounded, and one more for "-le" after a consonant but l, r and
// w (table, apples, settled; not called); at least one; words of three
// letters or fewer have one.
int Syllables(std::string_view word);

// The counts of lines of story text, taken as one passage.
TextCounts CountText(const std::vector<std::string>& lines);
TextCounts CountPage(const Page& page);

// 0.39 * words / sentences + 11.8 * syllables / words - 15.59; 0 for no words.
double GradeLevel(const TextCounts& counts);

// How near "near" is for decision points: a branch that comes back to its
// question, or branches that meet again, with at most this many pages read
// in between (docs/writing-stories.md tells why seven).
constexpr int kNearPages = 7;

// What a decision point's choice amounts to (the rule, in full, in
// docs/writing-stories.md):
// - Retry: the answers that do not come back to the question within
//   kNearPages pages (the wrong answers do) leave one way on, or none.
// - Rejoin: two or more ways on, and all of them meet at one page within
//   kNearPages pages.
// - Real: two or more ways on that do not meet again so soon.
// A branch counts as coming back or meeting only when every way it can go
// (each outcome of an activity) does so without passing an ending, a
// restart or another decision point first.
enum class DecisionKind { Real, Retry, Rejoin };

const char* DecisionKindName(DecisionKind kind);  // "real", "retry", "rejoin"

// A page whose reader's answer, read against the page's own answer lines,
// can lead to at least two different pages; the pages that the programs'
// own prompts or activities send on are not decision points.
struct Decision {
  int page = 0;                 // index into Story::pages
  std::vector<double> targets;  // the different pages the answers ask for
  DecisionKind kind = DecisionKind::Real;
  std::vector<double> back;      // the targets whose branch can come back to the page near
  std::vector<double> onlyBack;  // those whose every way comes back (no way on)
  int meet = -1;                 // Rejoin: the page the ways on meet at
  int meetAfter = 0;             // Rejoin: the most pages read before it, along any branch
  // The earlier decision point whose answers lead to the same pages: the
  // same question reached two ways (-1: none). A real choice counts once.
  int sameAs = -1;
};

// Every decision point among the pages that can be reached, in story order.
std::vector<Decision> DecisionPoints(const Story& story, const StoryGraph& graph);

// The longest run of pages a reader can be shown one after another without
// a real choice: from page 1 or the page after a real choice, to an ending
// or the page before the next real choice, no page twice (going round a
// retry loop again shows nothing new). The real choices' own pages are not
// part of it; an ending is.
struct Stretch {
  std::vector<int> pages;  // indexes into Story::pages, in reading order
  // False when the story has more ways than storycheck walks (millions):
  // the stretch is then the longest of those walked.
  bool complete = true;
};
Stretch LongestStretch(const Story& story, const StoryGraph& graph,
                       const std::vector<Decision>& decisions);

// A "What really happened" page: one whose text begins with that heading,
// alone on its line: the first file line with words, up to its first "<",
// reads "What really happened" (markers, punctuation and case aside). The
// endings carry them.
bool IsHistoryPage(const Page& page);

void WriteStats(const Story& story, const StoryGraph& graph, std::ostream& out);
void WriteStatsJson(const Story& story, const StoryGraph& graph, std::ostream& out);

}  // namespace storycheck
