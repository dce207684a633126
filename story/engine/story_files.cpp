// The story files: naming, loading with the one-file cache, the page index,
// page lookup and the command block.
#include "story/engine/story_files.h"

#include "files.h"
#include "keyboard.h"
#include "platform.h"
#include "story/engine/disk_check.h"

namespace {

// The lines of the loaded file and the quit confirmation's saved screen share
// one block of memory, as they always did.
union StoryMemory {
  StoryLine lines[MaxStoryLines];
  ScreenImage dialog;
};
static_assert(sizeof(StoryLine) == 1 + StoryLineLength);
static_assert(sizeof(StoryMemory::lines) >= sizeof(ScreenImage));

StoryMemory Memory;

constexpr int NoPromptLine = -1;
constexpr int ChunkBytes = 512;
constexpr char EndOfFileMark = 26;  // Ctrl-Z

// Set while a file is read when it holds more lines than StoryLines.
bool TooManyLines = false;

void StoreLine(const char* text, int length) {
  if (StoryLineCount == MaxStoryLines) {
    TooManyLines = true;
    return;
  }
  StoryLine& line = StoryLines[StoryLineCount++];
  line.length = static_cast<std::uint8_t>(length);
  for (int i = 0; i < length; ++i) line.text[i] = text[i];
}

// Reads the open file into StoryLines: lines end with CR LF, LF or CR; each
// keeps its first 40 characters; Ctrl-Z or the end of the data ends the
// file. Waiting keys are discarded before each line, as the original's
// line-by-line read did. Reading stops at the first line past the table.
void ReadLines(int handle) {
  static char chunk[ChunkBytes];
  char text[StoryLineLength];
  int length = 0;
  bool inLine = false;
  bool afterCarriageReturn = false;
  StoryLineCount = 0;
  TooManyLines = false;
  for (;;) {
    int got = HostReadFile(handle, chunk, ChunkBytes);
    if (got <= 0) break;
    for (int i = 0; i < got; ++i) {
      char c = chunk[i];
      if (c == EndOfFileMark) {
        if (inLine) StoreLine(text, length);
        return;
      }
      if (c == '\n' && afterCarriageReturn) {
        afterCarriageReturn = false;
        continue;
      }
      afterCarriageReturn = c == '\r';
      if (!inLine) {
        ClearBuff();
        inLine = true;
        length = 0;
      }
      if (c == '\r' || c == '\n') {
        StoreLine(text, length);
        if (TooManyLines) return;
        inLine = false;
      } else if (length < StoryLineLength) {
        text[length++] = c;
      }
    }
  }
  if (inLine) StoreLine(text, length);
}

// Builds PageIndex in one pass; false when the file breaks its limits.
// What makes a story file damaged, and the line where it shows.
struct Damage {
  int line = 0;  // 1-based; 0: the file is sound
  const char* problem = "";
};

Damage BuildPageIndex() {
  PageCount = 0;
  if (TooManyLines) return {MaxStoryLines + 1, "more lines than a story file can hold"};
  for (int i = 0; i < StoryLineCount; ++i) {
    std::string_view line = StoryLines[i].View();
    if (line.empty()) continue;
    if (line[0] == HeaderMark) {
      if (PageCount == MaxPages) return {i + 1, "more pages than a story file can hold"};
      // The header is read with its "*" taken as the digit 0: "*12" is 012.
      // Anything that is not a plain number reads as page 0.
      BoundedText<StoryLineLength> number("0");
      number.Append(line.substr(1));
      PageNumber page = 0;
      if (!ReadPageNumber(number, page)) page = 0;
      PageIndex[PageCount++] = PageIndexEntry{page, i + 1, NoPromptLine};
    } else if (line[0] == PromptMark) {
      if (PageCount == 0) return {i + 1, "a prompt line before the first page"};
      PageIndex[PageCount - 1].LastTextLine = i - 1;
    }
  }
  for (int i = 0; i < PageCount; ++i) {
    if (PageIndex[i].LastTextLine == NoPromptLine) {
      // The index of the line after the header is the header's line number.
      return {PageIndex[i].FirstTextLine, "a page without its prompt line"};
    }
  }
  return {};
}

}  // namespace

StoryLine (&StoryLines)[MaxStoryLines] = Memory.lines;
int StoryLineCount = 0;
PageIndexEntry PageIndex[MaxPages];
int PageCount = 0;
BoundedText<12> CachedStoryFile;
ScreenImage& DialogBuffer = Memory.dialog;
BoundedText<StoryLineLength> CommandBlock[MaxCommandLines];
int CommandLineCount = 0;

BoundedText<12> StoryFileName(PageNumber page) {
  BoundedText<12> name("LNWY0");
  name.Append(static_cast<char>('1' + StoryFileIndex(page)));
  name.Append(".TXT");
  return name;
}

bool StoryFileInRange(PageNumber page) {
  long index = StoryFileIndex(page);
  return index >= 0 && index < StoryFileCount;
}

void EmptyStoryCache() {
  CachedStoryFile.Clear();
  StoryLineCount = 0;
  PageCount = 0;
}

void LoadStoryFile(PageNumber page) {
  // Only "LNWY01.TXT" to "LNWY09.TXT" can exist on a disk (the next
  // character, ":", is no file name character): a page outside them is a
  // damaged story, not a missing disk.
  if (!StoryFileInRange(page)) {
    // The file at fault is the one whose page led here.
    char number[PageNumberTextSize];
    WritePageNumber(page, number);
    BoundedText<60> problem("a way to page ");
    problem.Append(number);
    problem.Append(", which no story file can hold");
    NoteFileAtFault(CachedStoryFile.View(), problem);
    ShowFatalErrorScreen(FileIndexOutOfRange);
  }
  BoundedText<12> name = StoryFileName(page);
  if (name == CachedStoryFile.View()) return;
  CachedStoryFile = name;
  StoryLineCount = 0;
  PageCount = 0;
  HostName hostName;
  CopyHostName(name, hostName);
  int handle = -1;
  for (;;) {
    ClearBuff();
    CheckDisk(name);
    ClearBuff();
    handle = HostOpenFile(hostName);
    if (handle >= 0) break;
    // Found but not opened (taken away in between, or not readable): ask
    // for the disk again rather than show a story without its pages.
    NoteFileAtFault(name, "it cannot be opened");
    ShowErrorScreen(1);
    NoteFileAtFault("", "");
  }
  ReadLines(handle);
  HostCloseFile(handle);
  Damage damage = BuildPageIndex();
  if (damage.line != 0) {
    EmptyStoryCache();
    HostReportDamagedFile(hostName, damage.line, damage.problem);
    ShowFatalErrorScreen(DamagedStoryFile);
  }
}

bool StoryFileOnDisk(PageNumber page) {
  if (!StoryFileInRange(page)) return false;
  HostName name;
  CopyHostName(StoryFileName(page), name);
  return HostFindFile(name);
}

bool StoryFileLacksPage(PageNumber page) {
  if (!StoryFileOnDisk(page)) return true;
  HostName name;
  CopyHostName(StoryFileName(page), name);
  const int handle = HostOpenFile(name);
  if (handle < 0) return false;
  ReadLines(handle);
  HostCloseFile(handle);
  const bool whole = BuildPageIndex().line == 0;
  bool found = false;
  for (int i = 0; i < PageCount; ++i) found = found || PageKey(PageIndex[i].Page) == PageKey(page);
  EmptyStoryCache();
  return whole && !found;
}

bool StoryHasPage(PageNumber page) {
  if (!StoryFileInRange(page)) return false;
  LoadStoryFile(page);
  for (int i = 0; i < PageCount; ++i) {
    if (PageKey(PageIndex[i].Page) == PageKey(page)) return true;
  }
  return false;
}

PageIndexEntry FindPage(PageNumber page) {
  LoadStoryFile(page);
  long key = PageKey(page);
  for (int i = 0; i < PageCount; ++i) {
    if (PageKey(PageIndex[i].Page) == key) return PageIndex[i];
  }
  char number[PageNumberTextSize];
  WritePageNumber(page, number);
  BoundedText<40> problem("it has no page ");
  problem.Append(number);
  NoteFileAtFault(StoryFileName(page), problem);
  ShowFatalErrorScreen(4);
}

void ReadCommandBlock(const PageIndexEntry& entry) {
  CommandLineCount = 0;
  for (int i = entry.LastTextLine + 1; i >= 0 && i < StoryLineCount; ++i) {
    std::string_view line = StoryLines[i].View();
    if (!line.empty() && line[0] == HeaderMark) break;
    if (CommandLineCount == MaxCommandLines) break;
    CommandBlock[CommandLineCount++] = line;
  }
}

void ShowPageFault(int code, std::string_view fault) {
  char number[PageNumberTextSize];
  WritePageNumber(LastShownPage, number);
  BoundedText<60> problem("page ");
  problem.Append(number);
  problem.Append(": ");
  problem.Append(fault);
  NoteFileAtFault(StoryFileName(LastShownPage), problem);
  ShowFatalErrorScreen(code);
}
