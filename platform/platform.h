// The one interface between the magazine's programs and the host machine.
//
// The runtime and both programs call only what is declared here; three
// backends implement it: platform/sdl (a real window, speaker and keyboard),
// platform/headless (a scripted keyboard, a virtual clock, an event log and
// screen dumps) and platform/web (a web page's canvas, keys and Web Audio).
// Pieces that every backend shares (the type-ahead buffer, the key tables,
// the random generator, the file rules) live in platform/*.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Video memory: 16,384 bytes in the CGA layout (even rows in the first bank,
// odd rows at 0x2000), written directly by the runtime. The backend shows it
// in the four colours of palette 1 and presents it at every wait (key test,
// key read, delay) when it has changed since the last present.
constexpr int VideoBytes = 16384;
extern std::uint8_t VideoMemory[VideoBytes];

// The picture in it: 320 x 200 pixels, four to a byte (the leftmost in bits
// 7-6), BytesPerRow bytes a row; even rows from offset 0, odd rows from
// OddBankOffset.
constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 200;
constexpr int BytesPerRow = ScreenWidth / 4;
constexpr int OddBankOffset = 0x2000;
// The offset of the first byte of pixel row y.
constexpr int RowOffset(int y) {
  return (y & 1 ? OddBankOffset : 0) + (y / 2) * BytesPerRow;
}

// Palette 1 of the CGA's 320 x 200 mode, as 0xRRGGBB.
constexpr std::uint32_t PaletteRgb[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};

// Opens the graphics display (the window of the SDL backend). driverDir is the
// directory in which the original looked for its graphics driver ("drivers"
// for the story, "" for the Guide); it is accepted and not used
// (docs/departures.md).
void HostStartGraphics(const char* driverDir);

// ---------------------------------------------------------------------------
// Keyboard. Host key events become BIOS keys, a character and an XT set-1
// scan code, in a 15-key type-ahead buffer (platform/keyboard_buffer.cpp).

// True when a key waits in the type-ahead buffer. Repeated tests with no
// delay between them block on the host's event queue (SDL) or let 1 ms of
// virtual time pass (headless); they never spin a core.
bool HostKeyPressed();
// Waits for a key and returns its character; for a key without a character
// it returns 0 and the next call returns the scan code (as DOS's ReadKey).
std::uint8_t HostReadChar();
// Empties the type-ahead buffer, as copying the tail pointer to the head did.
void HostClearKeys();
// The BIOS shift flag for Num Lock: on, the keypad gives digits; off, it gives
// cursor keys.
bool HostNumLock();
void HostSetNumLock(bool on);
// Asks for the fastest key repeat the host offers (250 ms delay, 30 a second).
void HostSetTypematic();

// ---------------------------------------------------------------------------
// Time, speaker and random numbers.

// Sleeps to a deadline: consecutive delays add up exactly (64 x 1 ms = 64 ms).
void HostDelay(int ms);
// Milliseconds since the program started (virtual time in the headless runner).
std::int64_t HostMilliseconds();
// The time of day as DOS reports it.
void HostTimeOfDay(int& hours, int& minutes, int& seconds, int& hundredths);
// The PC speaker: a square wave of the frequency, or silence.
void HostSound(int hz);
void HostNoSound();

// The run time's random generator (32-bit linear congruential, as the
// original run time's). HostRandomize seeds it from the clock, or from the
// headless runner's --seed.
void HostRandomize();
void HostSetRandomSeed(std::uint32_t seed);
// A uniform integer 0 .. n - 1; 0 when n <= 0.
int HostRandom(int n);

// ---------------------------------------------------------------------------
// Files, in the current directory (the disk) only. Names are matched without
// regard to case; a name holding a path, a separator or ".." is a file that
// cannot be found.

// True when the file can be found on the disk (false with the disk out, or a
// directory that cannot be read).
bool HostFindFile(const char* name);
// Opens a file for reading; returns a handle >= 0, or -1 when it cannot be
// opened. Logged as "open NAME".
int HostOpenFile(const char* name);
// Reads up to `bytes` bytes; returns the number read (0 at the end or on error).
int HostReadFile(int handle, void* buffer, int bytes);
void HostCloseFile(int handle);

enum class CreateResult { Created, WriteProtected, Failed };
// Creates (or empties) a file and closes it again. Logged as "create NAME".
CreateResult HostCreateFile(const char* name);

// Free bytes on the current drive as a signed 32-bit number; -1 for a drive
// that cannot be read.
std::int32_t HostFreeSpace();

// ---------------------------------------------------------------------------
// Read aloud, the gamepad and the pointer: ways in that the magazine's first
// readers did not have. None of them changes what the programs draw or read.
//
// Read aloud is off unless asked for (--read-aloud, QUILLORY_READ_ALOUD=1, F8
// in a window). The programs say what they draw whether it is on or not; the
// backend sends it to speech only while it is on.

// True while read aloud is on.
bool HostReadAloud();
// Speaks the text after what is being spoken now. Control codes are dropped,
// runs of blanks are spoken as one, and a text of blanks alone says nothing.
// Never waits for speech.
void HostSpeak(const char* text);
// Stops what is being spoken and drops what waits to be: a new screen. Every
// key, pad button and click the reader presses does the same by itself,
// before the program sees it.
void HostHush();

// A click of the pointer reaches the program as ENTER. True when the key
// last read (HostReadChar) was such a click, with where it was on the
// picture (0..319, 0..199), so that a screen that knows what lies there can
// go to it.
bool HostKeyWasClick(int& x, int& y);
// The program asks for typed text (on) or no longer does (off). While it
// does, a gamepad's d-pad chooses among a row of letters shown beside the
// picture and A types the one chosen.
void HostTextEntry(bool on);

// ---------------------------------------------------------------------------
// Program end.

// Thrown by HostExit and HostRuntimeError to unwind to the backend's main,
// which returns `code` as the exit status. Program code never catches it.
struct HostStop {
  int code;
};

// Leaves graphics (text mode 3, the window closes) and ends with the code.
[[noreturn]] void HostExit(int code);
// The run time's fatal input/output error: "Runtime error N" on standard
// error (with the file's name on a second line), exit status N (the numbers
// are named in runtime_errors.h).
[[noreturn]] void HostRuntimeError(int code, const char* fileName);
// The story's bookmark, off unless the reader asks for it (--bookmark, or
// "bookmark = yes" in the settings file): a short text the story keeps
// between runs in $XDG_STATE_HOME/quillory/bookmark (~/.local/state/quillory/
// without it). Off, nothing is read or written.
bool HostBookmarkOn();
// The text kept last; false when there is none or the bookmark is off.
bool HostReadBookmark(char* text, int size);
// Keeps the text for the next start, written whole (a new file renamed over
// the old one); an empty text forgets the bookmark. Nothing while it is off.
void HostWriteBookmark(const char* text);
// A bookmark the story cannot offer (why: "its page is not on this disk") is
// forgotten, with one line on standard error naming it and why.
void HostSetAsideBookmark(const char* why);

// The resume code the reader gave (--resume CODE), or null: the story goes
// on at the code's place instead of offering the bookmark.
const char* HostResumeCode();
// Lines on standard error for whoever started the story: the code of the
// place it kept ("Resume code: K7QM-3XTR-WP"), or the code it was given
// and why it is wrong ("The resume code "K7QM" is wrong: ..."). The
// launcher passes them on.
void HostReportResumeCode(const char* code);
void HostReportWrongResumeCode(const char* code, const char* problem);

// A note on standard error for whoever started the program: a data file the
// program found damaged, and the line at fault ("Damaged file: LNWY02.TXT,
// line 17: ..."), or for line 0 what it could not use it for ("Damaged
// file: LNWY03.TXT: it is not on the disk"). The launcher passes it on to the
// reader; the program goes on to its own message screen. Shared by both
// backends.
void HostReportDamagedFile(const char* fileName, int line, const char* problem);
// A note on standard error of a file found on the disk that could not then
// be opened, which the program goes on without ("Unreadable file: G3.CBF:
// ..."); the launcher only passes it on.
void HostReportSkippedFile(const char* fileName);
// The Guide's hand-off: the LaunchChoice as a decimal number and a newline on
// standard output (logged as "handoff V"). The caller then exits with 0.
void HostHandOff(int launchChoice);

// An event for the headless runner's log ("page", "prompt", "error"); the SDL
// backend ignores it.
void HostLogEvent(const char* event, const char* argument);

// ---------------------------------------------------------------------------
// Provided by each program: its entry point, the name for its window, and
// what the window's close button does (the program's own normal end: the
// story ends with 0, the Guide hands off 255). The backend calls ProgramClose
// from inside a wait.
void ProgramMain();
[[noreturn]] void ProgramClose();
// What the program keeps of itself when the page it runs in is hidden or
// closed without ending it (the web backend calls it while the program
// waits), so that a tab the browser drops loses nothing: the story keeps
// its place, as its close does. A program that keeps nothing need not
// define it.
void ProgramKeep();
extern const char* const ProgramTitle;
// Provided by a program that keeps the reader's place (the story): the place
// now as a resume code, "" when there is none yet. Only the web page asks
// (its "My code"); the web backend gives the other programs none.
const char* ProgramPlaceCode();
