// What the decode and encode activities share: a message laid out with the
// code-word slots in place, the selected slot drawn inverted, and the word
// fields beside the stars.
#pragma once

#include <string_view>

#include "bounded_text.h"

// Lays out the two message strings from (0, top) in colour 3, opaquely, with
// slot `selected` (0..4, or -1 for none) of CodeWords wrapped in "/" marks so
// that it shows inverted.
void DrawCodedMessage(std::string_view first, std::string_view second, int top, int selected);

// Runs the word field of a row: paints (fieldLeft, y - 1)..(319, y + 7) white,
// edits at (fieldLeft + 4, y) and inverts the row. ESC cancels the entry: the
// screen is given back as it was and false is returned.
bool EditWordField(int fieldLeft, int y, int maxLength, BoundedText<20>& word);

// The selection step of both activities: up or left goes back, right or down
// forward, wrapping between first and last.
int StepSelection(int selection, std::uint8_t key, int first, int last);

// True when the fragment occurs in the text; an empty text holds nothing.
bool HoldsFragment(std::string_view text, std::string_view fragment);
