// The Guide's start-up, title and main menu.
#pragma once

#include <string_view>

// The hot regions of the menu picture, in the order they are tested.
enum class MenuRegion {
  None,
  Programs,
  Letters,
  Credits,
  ComputerStuff,
  HandTutorial,
  Surprise,
  Quit,
};

// The region that holds the Hand position (x, y), bounds strict on all sides.
MenuRegion MenuRegionAt(int x, int y);
// What the menu shows where the Hand points ("" for nothing): what read aloud
// says when the Hand comes to rest there.
std::string_view HandPointsAt(int x, int y);

// The title picture for 3000 ms; keys typed meanwhile are lost.
void ShowTitle();
// The menu loop; it ends only through the hand-off.
[[noreturn]] void RunMainMenu();
