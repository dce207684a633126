// The story program's life: start-up and the page loop.
#pragma once

// Starts the runtime and the story state, then turns the pages until page 0
// comes back; ends the program (text mode, exit 0) and never returns.
[[noreturn]] void RunStory();
