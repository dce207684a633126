// The story files: their names, the loaded file with its page index, the
// command block of the page being shown, and the text operations on
// story-file lines.
#pragma once

#include <cstdint>
#include <string_view>

#include "bounded_text.h"
#include "screen.h"
#include "story/engine/story_state.h"
#include "story/rules/story_text.h"

// Error screens for story files the engine refuses: a page whose file
// character falls outside "1".."9", and a file that breaks the file's limits
// (more than 400 lines or 32 pages, a prompt line before the first header,
// a page without a prompt line).
constexpr int FileIndexOutOfRange = 7;
constexpr int DamagedStoryFile = 9;

// One line of the loaded file as the original held it: a length byte and
// 40 characters.
struct StoryLine {
  std::uint8_t length;
  char text[StoryLineLength];
  std::string_view View() const {
    return std::string_view(text, length < StoryLineLength ? length : StoryLineLength);
  }
};

struct PageIndexEntry {
  PageNumber Page;
  int FirstTextLine;  // the line after the header
  int LastTextLine;   // the line before the prompt line; FirstTextLine - 1 without text
};

extern StoryLine (&StoryLines)[MaxStoryLines];
extern int StoryLineCount;
extern PageIndexEntry PageIndex[MaxPages];
extern int PageCount;
// The file whose lines are in StoryLines; empty when none is loaded.
extern BoundedText<12> CachedStoryFile;

// The quit confirmation's saved screen: the first 16,384 bytes of the memory
// that holds StoryLines, so saving a screen there destroys the loaded file.
extern ScreenImage& DialogBuffer;

// The prompt line and the lines after it, up to 16, of the page being shown.
extern BoundedText<StoryLineLength> CommandBlock[MaxCommandLines];
extern int CommandLineCount;

// "LNWY0" + the character "1" + trunc(page / 25) + ".TXT".
BoundedText<12> StoryFileName(PageNumber page);
// True for the pages of the files "LNWY01.TXT" to "LNWY09.TXT".
bool StoryFileInRange(PageNumber page);
// True when the disk holds the story file of the page (no disk check, no
// message: nothing the reader sees).
bool StoryFileOnDisk(PageNumber page);
// Makes StoryLines and PageIndex hold the file of the page (read only when
// it is not the cached one).
void LoadStoryFile(PageNumber page);
// True when the disk lacks the page's story file, or holds it whole without
// the page: found out with no disk check and nothing shown, so that it can
// be asked before graphics start. A file that cannot be read or is damaged
// does not count as lacking it: loading it shows why.
bool StoryFileLacksPage(PageNumber page);
// True when the story has the page (its file is loaded to find out).
bool StoryHasPage(PageNumber page);
// An internal error screen for a fault of the page shown ("a prompt number
// it does not know"): the program ends there, and its end names the page
// and its story file (NoteFileAtFault).
[[noreturn]] void ShowPageFault(int code, std::string_view fault);
// Marks the story file as not loaded: the next page reads its file again.
void EmptyStoryCache();
// The page's index entry; error screen 4 ("Page not found") if there is none.
PageIndexEntry FindPage(PageNumber page);
void ReadCommandBlock(const PageIndexEntry& entry);
