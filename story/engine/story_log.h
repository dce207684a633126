// The story's own events for the headless runner's log: "page P",
// "prompt N", "error C".
#pragma once

// The value is written as "%g" writes it (1, 29.5, 133.5).
void LogStoryEvent(const char* event, double value);
