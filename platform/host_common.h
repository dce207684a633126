// What the two backends share behind platform.h: the BIOS-like type-ahead
// buffer and its key tables, the disk's file rules and the backend hooks.
// Program code never includes this file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "speech_rate.h"

// ---------------------------------------------------------------------------
// Keyboard

// One entry of the BIOS type-ahead buffer: the character (0 for a key without
// one) and the XT set-1 scan code.
struct BiosKey {
  std::uint8_t character;
  std::uint8_t scan;
};

constexpr int TypeAheadSize = 15;

// Appends a key; false (the key is dropped, as the BIOS beeped) when 15 wait.
bool PushKey(BiosKey key);
bool KeyWaiting();
int KeysWaiting();
// Takes the oldest key; the buffer must not be empty.
BiosKey PopKey();
void ClearTypeAhead();
// Num Lock, the BIOS shift flag 0x20.
extern bool NumLockOn;

// The character half of DOS's ReadKey over the buffer: returns the character,
// or 0 and then (at the next call) the scan code. Needs a waiting key unless a
// scan code is pending.
bool ReadKeyPending();  // a scan code waits to be returned by ReadBufferedChar
std::uint8_t ReadBufferedChar();
void ResetKeyboardState();  // empties the buffer and forgets a pending scan code
// A key, or a scan code pending, is there for ReadBufferedChar.
bool KeyReady();

// The key test and the key read over a backend's wait (key_waits.cpp). The
// wait sleeps until something comes in (a key, a click, a pad button, the
// close button) or ms pass (-1: no limit), and takes it in.
using InputWait = void (*)(int ms);
// HostKeyPressed: a first key test that finds no key returns at once; one
// repeated with no delay or key read between is a program that does nothing
// but wait for a key, and sleeps in the wait for up to RepeatedKeyTestWaitMs
// first. Whatever it waits for ends the sleep at once, so the sleep can be
// long: the waiting program then wakes ten times a second rather than fifty.
constexpr int RepeatedKeyTestWaitMs = 100;
bool TestForKey(InputWait wait);
// HostReadChar: sleeps in the wait until a key is there, then reads it.
std::uint8_t ReadKeyWhenReady(InputWait wait);
// A delay came: the next empty key test returns at once.
void ResetKeyTests();

// Keys by name, as the headless key script and the SDL key map name them.
enum class NamedKey {
  Enter,
  Esc,
  Space,
  Backspace,
  Tab,
  Delete,
  Insert,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12
};
BiosKey KeyForNamed(NamedKey key);
// The key that types a printable ASCII character (32..126), with its scan code.
std::optional<BiosKey> KeyForCharacter(char c);
// A keypad key 0..9: the digit while Num Lock is on, else the cursor key
// (7 Home, 8 up, 9 PgUp, 4 left, 5 nothing but scan code 0x4C, 6 right,
// 1 End, 2 down, 3 PgDn, 0 Ins).
BiosKey KeyForKeypad(int digit, bool numLock);
// "ENTER", "F1", "KP7" ...: the named tokens of the key script.
std::optional<NamedKey> NamedKeyFromToken(std::string_view token);

// A click of the pointer: ENTER with a scan code no key has, and where it
// was on the picture. False (dropped) when 15 keys wait.
constexpr std::uint8_t ClickScan = 0xF0;
bool PushClick(int x, int y);

// The gamepad's buttons (gamepad.cpp). Outside text entry each is a key: the
// d-pad the arrows, A ENTER, B and Start ESC, X "Y", Y "N", Back "?". In text
// entry the d-pad moves along the row of letters (left and right one, up and
// down ten) and A types the letter chosen.
enum class PadButton { Up, Down, Left, Right, A, B, X, Y, Start, Back };
// "PAD_UP" ... "PAD_BACK": the key script's tokens.
std::optional<PadButton> PadButtonFromToken(std::string_view token);
// A press of the button: pushes its key, or moves along the row of letters.
void PressPadButton(PadButton button);
// The row of letters, while the program asks for typed text.
struct LetterRow {
  bool shown;  // text entry is on
  int chosen;  // index into the row's items
};
constexpr int LetterRowItems = 39;  // A..Z, space, 0..9, rub out, ENTER
LetterRow CurrentLetterRow();
// An item's label as drawn ("A", "0", "SPACE", "RUB OUT", "ENTER").
std::string_view LetterRowLabel(int item);
// The left stick's axes, from -32768 (left, up) to 32767: leaning past about
// half way presses that direction once; it has to come back near the middle
// before it presses again.
enum class StickAxis { X, Y };
void LeanStick(StickAxis axis, int value);
void ResetGamepadState();

// The row of letters as the backends show it beside the picture
// (letter_row.cpp): a strip of 320 x LetterRowHeight pixels, ARGB8888, in
// the programs' own character set, the chosen item inverse in white in the
// middle, the others in cyan on black on either side, wrapping round.
constexpr int LetterRowHeight = 12;
void DrawLetterRow(const LetterRow& row, const std::uint8_t* font, std::uint32_t* pixels);
// The character set's 96 glyphs of 8 bytes, read from the disk's
// qlchrset.fnt when first asked for; null when the disk lacks it (the row
// is then not shown).
const std::uint8_t* LetterRowFont();

// ---------------------------------------------------------------------------
// Read aloud (read_aloud.cpp): the state both backends share.

// Whether read aloud is on; ReadAloudAsked reads --read-aloud from the
// arguments and QUILLORY_READ_ALOUD=1 from the environment.
void SetReadAloud(bool on);
bool ReadAloudAsked(bool option);
// The speech rate: -100 (slowest) .. 100 (fastest); 0 leaves the reader's
// own. From --speech-rate N or QUILLORY_SPEECH_RATE (ParseSpeechRate,
// speech_rate.h).
extern int SpeechRate;
// The text as it goes to speech: control codes dropped, runs of blanks as
// one blank, none at either end.
std::string SpeechText(std::string_view text);
// A key, button or click of the reader: stops what is being spoken.
void StopSpeaking();
void ResetReadAloudState();

// Implemented by each backend: send a text to speech (the headless runner
// logs "speak TEXT"), and stop speech ("hush").
void SendSpeech(const std::string& text);
void SendHush();
// Implemented by each backend: the text of the screen now shown, as read
// aloud would speak it, whether or not read aloud is on: a text added to it,
// and a new screen, which has none yet. The web page keeps it for screen
// readers; the desktop and the headless runner need nothing of it.
void SendScreenText(const std::string& text);
void SendScreenCleared();

// ---------------------------------------------------------------------------
// The disk: the current directory.

// False for a name holding a path, a separator, a drive or "..".
bool IsPlainFileName(std::string_view name);
// The name of the directory entry that matches `name` without regard to case.
std::optional<std::string> FindDiskEntry(std::string_view name);
// The rule behind FindDiskEntry for any listing of the disk's files:
// nextEntry gives one file's name at a time, then null. The entry equal to
// `name` wins over one that differs only in case; nothing for a name that
// is not plain (disk_names.cpp).
std::optional<std::string> MatchDiskEntry(std::string_view name,
                                          const std::function<const char*()>& nextEntry);

// Set by the headless runner: every search fails (disk:out), creating a file
// fails as on a protected floppy (--protect).
extern bool DiskOut;
extern bool DiskWriteProtected;
// Whether the disk folder took a file since the program started: only then
// is a refused one write protection (a run's start clears it).
extern bool DiskFolderTookAFile;

// Closes every file the program left open (a headless run's end).
void CloseAllHostFiles();

// The free space of the current directory's file system, clamped to int32.
std::int32_t RealFreeSpace();

// ---------------------------------------------------------------------------
// The speaker as the program has set it (speaker_state.cpp): the tone
// changes a backend logs or plays. A tone asked for again while it sounds,
// or silence asked for while silent, changes nothing.

// True when HostSound(hz) changes what sounds; remembers the tone.
bool SpeakerToneChanges(int hz);
// True when HostNoSound() silences a tone; remembers the silence.
bool SpeakerSilenceChanges();
void ResetSpeakerState();

// ---------------------------------------------------------------------------
// The host's clock (real_clock.cpp).

// The local time of day.
void RealTimeOfDay(int& hours, int& minutes, int& seconds, int& hundredths);
// The seed the run time's Randomize took from DOS's time of day: hours and
// minutes in the high word, seconds and hundredths in the low one.
std::uint32_t SeedFromRealClock();

// ---------------------------------------------------------------------------
// The standard streams, which the launcher reads (program_output.cpp).

// "Runtime error N" on standard error, then "File: NAME" when there is a name.
void WriteRuntimeError(int code, const char* fileName);
// The LaunchChoice as a decimal number and a newline on standard output.
void WriteHandOff(int launchChoice);

// ---------------------------------------------------------------------------
// Backend hooks used by the shared code.

// Called by the backends when the program waits: presents the screen if it
// changed since the last present. Implemented by each backend.
void PresentIfChanged();

// ---------------------------------------------------------------------------
// The reader's own files, outside the disk (user_files.cpp).

// A reader's own file read whole: only a plain file (links followed) of at
// most `limit` bytes, never waiting. Absent when nothing is there; SetAside,
// with why ("it is a folder", "Permission denied"), for anything else that
// is there, which the program then goes on without.
enum class UserFileRead { Absent, Read, SetAside };
UserFileRead ReadUserFile(const std::string& path, size_t limit, std::string& text,
                          std::string& why);
// The one line on standard error for a file set aside: "WHAT PATH is set
// aside (WHY); going on without it".
void TellSetAside(const std::string& what, const std::string& path, const std::string& why);
// Replaces the file with text through a new file beside it ("NAME.new-PID")
// flushed to the disk and renamed over it, the folder flushed after, so that
// nobody ever reads it half written and a crash keeps the old or the new
// text; makes the folder when missing; writes through a link to its target;
// clears the new files of earlier writes whose process is gone. A file-size
// limit is a failure, not a signal. False, with the system's reason in
// error, when it cannot.
bool ReplaceFileWhole(const std::string& path, const std::string& text, std::string& error);
// A folder of the XDG base directories for Quillory: $VARIABLE/quillory, or
// $HOME/fallback/quillory; empty when neither names an absolute folder.
std::string UserFolder(const char* variable, const char* fallback);
// The bookmark's switch (the backends' --bookmark, the settings file).
void SetBookmarkOn(bool on);

// The backends' --resume CODE, which HostResumeCode gives back
// (resume_option.cpp).
void SetResumeCode(const char* code);
