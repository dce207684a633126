#include "story/engine/story_log.h"

#include <cstdio>

#include "platform.h"

void LogStoryEvent(const char* event, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  HostLogEvent(event, text);
}
