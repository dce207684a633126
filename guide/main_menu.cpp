#include "main_menu.h"

#include <cstdint>

#include "graphics.h"
#include "guide_texts.h"
#include "hand.h"
#include "hand_off.h"
#include "pictures.h"
#include "platform.h"
#include "read_aloud.h"
#include "screen.h"
#include "screen_controls.h"
#include "sections.h"
#include "text.h"

const char* const ProgramTitle = "Quillory Guide";

namespace {

// The main menu's Hand: it stays where the reader left it across sections,
// the tutorial and every redraw of the menu.
std::int16_t MenuHandX = 0;
std::int16_t MenuHandY = 144;

// A rectangle of Hand positions with strict bounds: left < x < right and
// top < y < bottom; and what the menu picture shows there, said when the Hand
// comes to rest on it.
struct RegionBounds {
  MenuRegion region;
  int left, right, top, bottom;
  std::string_view shows;
};

// Tested in this order; no two overlap. The bounds hold whatever the menu
// picture shows.
constexpr RegionBounds MenuRegions[] = {
    {MenuRegion::Programs, 28, 192, 20, 71, "PROGRAMS. Play, make, read!"},
    {MenuRegion::Letters, 193, 297, 20, 51, "LETTERS"},
    {MenuRegion::Credits, 193, 297, 52, 71, "CREDITS"},
    {MenuRegion::ComputerStuff, 0, 191, 72, 87, "COMPUTER STUFF"},
    {MenuRegion::HandTutorial, 162, 297, 88, 108, "HAND TUTORIAL"},
    {MenuRegion::Surprise, 4, 161, 88, 119, "Birds on a branch"},
    {MenuRegion::Quit, 226, 297, 109, 119, "QUIT"},
};

constexpr TextLine MenuInstructions[] = {
    {144, "Point to what you want to do.  Then"},
    {152, "press ENTER."},
    {168, "Use the IJKM keys or the arrow keys to"},
    {176, "move the Hand."},
    {192, "Type ? for Help"},
};

const RegionBounds* RegionBoundsAt(int x, int y) {
  for (const RegionBounds& r : MenuRegions) {
    if (x > r.left && x < r.right && y > r.top && y < r.bottom) return &r;
  }
  return nullptr;
}

// The menu picture read from disk with its instructions, saved whole in
// PictureBuffer so that a section's return costs one copy.
void DrawMenu() {
  Hush();
  PreferNext = true;
  ShowPictureFile("qlguide.cbf");
  SetColor(3);
  PrintLinesCentered(MenuInstructions);
  SaveScreen(PictureBuffer);
}

// Runs the section of a region other than the tutorial and the quit.
void OpenSection(MenuRegion region) {
  switch (region) {
    case MenuRegion::Programs:
      RunProgramsSection();
      break;
    case MenuRegion::Letters:
      RunLettersSection();
      break;
    case MenuRegion::Credits:
      RunCreditsSection();
      break;
    case MenuRegion::ComputerStuff:
      RunComputerStuffSection();
      break;
    case MenuRegion::Surprise:
      RunSurprise();
      break;
    default:
      break;
  }
}

}  // namespace

MenuRegion MenuRegionAt(int x, int y) {
  const RegionBounds* bounds = RegionBoundsAt(x, y);
  return bounds == nullptr ? MenuRegion::None : bounds->region;
}

std::string_view HandPointsAt(int x, int y) {
  const RegionBounds* bounds = RegionBoundsAt(x, y);
  return bounds == nullptr ? std::string_view() : bounds->shows;
}

void ShowTitle() {
  // No key ends the wait; the Guide's next key wait empties the buffer, so
  // what was typed meanwhile is lost.
  ShowPictureFile("qltitle.cbf");
  HostDelay(3000);
}

void RunMainMenu() {
  for (;;) {
    DrawMenu();
    for (;;) {
      SetColor(3);
      MoveHand(MenuHandX, MenuHandY, HandPointsAt);
      if (LastKey == KeyHelp) {
        RunHandTutorial();
        break;
      }
      // ESC and space only redraw the menu from disk; ESC never ends the Guide.
      if (LastKey != KeyEnter) break;
      MenuRegion region = MenuRegionAt(MenuHandX, MenuHandY);
      if (region == MenuRegion::HandTutorial) {
        // The tutorial's picture took PictureBuffer: read the menu again.
        RunHandTutorial();
        break;
      }
      if (region == MenuRegion::Quit) HandOffAndExit(LaunchLeave);
      OpenSection(region);
      ShowPicture();
    }
  }
}

void ProgramMain() {
  InitRuntime();
  StartGraphics();
  ShowTitle();
  RunMainMenu();
}

// The window's close button leaves the issue, as the quit region does.
void ProgramClose() {
  HandOffAndExit(LaunchLeave);
}
