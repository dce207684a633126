// Telling the reader something: a message box they can see, and the same
// text on standard error.
#pragma once

#include <string>

enum class MessageKind { Information, Error };

void TellReader(MessageKind kind, const std::string& title, const std::string& text);
