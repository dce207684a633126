// What the headless backend's files share among themselves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "key_script.h"

namespace headless {

// --- virtual_clock.cpp
void ResetClock(std::int64_t maxMs);
std::int64_t Now();
// Lets ms of virtual time pass; past --max-ms the run stops ("stop time").
void AdvanceClock(std::int64_t ms);
// Sets the clock forward to `ms` (never back).
void AdvanceClockTo(std::int64_t ms);
// A look at an empty keyboard: 1 ms passes unless a delay came since the
// last such look.
void PassLookTime();

// --- scripted_keyboard.cpp
void ResetKeyboard(std::vector<ScriptStep> script);

// --- event_log.cpp
// Opens the log file (empty path: no log). False when it cannot be created.
bool OpenLog(const std::string& path);
void LogEvent(const std::string& event, const std::string& argument = "");
// Flushes and closes the log; false when something could not be written.
bool CloseLog();

// --- screen_dumps.cpp
// The screen to a file: .png (any case) a picture, else the raw 16,384 bytes.
// False (with a message on standard error) when it cannot be written.
bool WriteScreenFile(const std::string& path);
// shot:NAME into the shots folder, and the "shot NAME" event.
void SetShotsFolder(const std::string& folder);
void TakeShot(const std::string& name);
// True when a shot could not be written during the run.
bool ShotFailed();

// --- host_services.cpp
void ResetHostServices(std::optional<std::uint32_t> seed, std::optional<std::int32_t> freeSpace);

// Ends the run from inside a wait: logs "stop REASON" and unwinds to the
// runner with exit status 0.
[[noreturn]] void StopRun(const char* reason);

}  // namespace headless
