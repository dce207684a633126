// What the web backend's files share, and the page's services they call
// (web_library.js, which hands each call to the page's host object).
#pragma once

#include <cstdint>
#include <optional>

extern "C" {
// Sleeps until ms milliseconds have passed (ms < 0: no limit) or the page
// wakes the program (a key, a click, a pad button, the page shown again).
// The program's stack is put aside meanwhile, so the browser goes on.
void web_wait(int ms);
// Wakes a program that sleeps in web_wait, once the event at hand is done.
void web_wake();
// Sleeps for good: the program has ended and the page drops it.
void web_wait_forever();
// Milliseconds of the page's clock.
double web_now();
// Shows 320 x 200 pixels, RGBA bytes, on the page's canvas, where the box
// of width x height pixels at (x, y) changed.
void web_present(const std::uint8_t* pixels, int x, int y, int width, int height);
// The speaker: a tone of hz, 0 for silence, and the wave the page plays it
// with (speaker_wave.h): the amplitudes of its first `count` harmonics (the
// fundamental at index 1), its volume and its ramp.
void web_speaker(int hz, const float* harmonics, int count, double volume, double rampSeconds);
// The program's end, its hand-off and its runtime error.
void web_end(int code);
void web_hand_off(int launchChoice);
void web_runtime_error(int code, const char* fileName);
// The disk: its file names one by one (null past the last), and up to
// `bytes` bytes of a file from `offset` on (the number copied).
const char* web_disk_name(int index);
int web_file_read(const char* name, int offset, void* buffer, int bytes);
// Where a file the disk names is: FileHere, FileNeverComing, or on its way
// (FileOnItsWay), which web_file_wait waits out, the program's stack put
// aside meanwhile, as in web_wait.
enum WebFileState { FileOnItsWay = 0, FileHere = 1, FileNeverComing = 2 };
int web_file_state(const char* name);
void web_file_wait(const char* name);
// Speech; typed text asked for or not, with the gamepad's row of letters
// (320 x 12 RGBA pixels, null without the character set to draw it).
void web_speak(const char* text);
void web_hush();
// The screen's text for the page's text layer: a text added, a new screen.
void web_screen_text(const char* text);
void web_screen_cleared();
void web_text_entry(int on, const std::uint8_t* letterRow);
// Whether the page keeps the key being handed round for itself (focus
// moves, its own button pressed): 1, and the program never sees it.
int web_key_kept_by_page();
// The story's bookmark, which the page keeps: the text kept last, copied
// into `buffer` (at most size - 1 bytes and a null; the number copied, 0
// when none is kept), and the text to keep (empty: forget it).
int web_read_bookmark(char* buffer, int size);
void web_write_bookmark(const char* text);
}

// --- web_screen.cpp
// Forgets the screen last presented, so that the next wait presents.
void ResetPresentedScreen();

// --- web_keyboard.cpp
// Starts taking the page's key events into the type-ahead buffer.
void StartKeyboard();
// Stops taking them: the program has ended.
void StopKeyboard();

// --- web_clock.cpp
// Starts the program's clock; seed, when given, stands in for the clock's
// seed of the random generator.
void ResetClock(std::optional<std::uint32_t> seed);

// --- web_bookmark.cpp
// The bookmark on (the page passes --bookmark while the reader keeps it
// on) or off.
void SetWebBookmarkOn(bool on);

// --- web_program.cpp
// Runs ProgramMain and tells the page how it ended; never returns. The
// page's options come among the arguments: --read-aloud when the reader
// asked for it (or QUILLORY_READ_ALOUD=1), --bookmark while the page keeps
// the story's place, --seed N when the page's address
// asked for a fixed seed of the random generator (as the headless runner's
// --seed does, for tests and for reproducing what a reader saw).
int RunWebProgram(int argc, char** argv);
// Tells the page that the program ended with `code`, and sleeps for good.
[[noreturn]] void EndWebProgram(int code);
