#include "guide_texts.h"

#include "platform.h"

namespace {

// A line drawn from x fits when it ends at the right edge or before, on a
// text row above the bars.
template <int N>
constexpr bool LinesFit(const TextLine (&lines)[N], int x) {
  for (const TextLine& line : lines) {
    if (x + 8 * static_cast<int>(line.text.size()) > ScreenWidth) return false;
    if (line.row % 8 != 0 || line.row < 16 || line.row > 168) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The program descriptions.

constexpr TextLine BlurscopeBody[] = {
    {16, "In Blurscope, a picture hides behind a"},
    {24, "blur. Little by little the blur clears"},
    {32, "away. How soon can you tell what the"},
    {40, "picture shows? The sooner, the better!"},
    {56, "Here is a hint: every picture shows"},
    {64, "something that is American through and"},
    {72, "through. It may be a famous person from"},
    {80, "history, a place you could visit, or a"},
    {88, "thing that you know well."},
    {96, "There are 15 puzzles. Can you solve"},
    {104, "them all?"},
};

constexpr TextLine SignsmithBody[] = {
    {16, "With Signsmith you can design and print"},
    {24, "your own posters. Pick the fonts you"},
    {32, "like, add clip art and choose a"},
    {40, "background picture. Print your poster"},
    {48, "small, or print it big!"},
    {64, "Did you make background scenes with"},
    {72, "Backdrop Builder (issue 19) or with"},
    {80, "Picture Quilt (issue 21)? Signsmith can"},
    {88, "use them too! You may also make copies"},
    {96, "of Signsmith for your friends: choose"},
    {104, "COPY A PROGRAM in Computer Stuff."},
};

constexpr TextLine LanternwayBody[] = {
    {16, "It is 1850. You live on a farm in Ohio,"},
    {24, "and your family helps people who are"},
    {32, "escaping slavery. A new law makes even"},
    {40, "the North unsafe for them. You may meet"},
    {48, "Levi Coffin and Frederick Douglass."},
    {64, "Hand signals, a secret code and"},
    {72, "passwords help Delphine and her children"},
    {80, "on their journey to Canada West, where"},
    {88, "slavery is against the law. Your choices"},
    {96, "decide how their journey ends."},
};

constexpr TextLine GizmoworksBody[] = {
    {16, "Your friend is stuck on a balcony, and"},
    {24, "you must get her down! In Gizmoworks"},
    {32, "you get eleven objects and one problem."},
    {40, "Put the objects together to build a"},
    {48, "machine that will rescue your friend."},
    {56, "Think like an inventor!"},
    {72, "Stuck? The hints in this issue of"},
    {80, "Quillory will help you. There is more"},
    {88, "than one way to build the machine, so"},
    {96, "try every object you find in the object"},
    {104, "room. Even the silliest one may be just"},
    {112, "what you need!"},
};

static_assert(LinesFit(BlurscopeBody, 0) && LinesFit(SignsmithBody, 0) &&
              LinesFit(LanternwayBody, 0) && LinesFit(GizmoworksBody, 0));

// ---------------------------------------------------------------------------
// The letters.

constexpr TextLine EditorPage1[] = {
    {16, "Hi Quillorians!"},
    {32, "This issue is packed with fun things to"},
    {40, "do! Look in \"Programs\" to find out what"},
    {48, "is in each program."},
    {64, "This issue's Forkstory is Lanternway."},
    {72, "It is the year 1850, and you are a"},
    {80, "member of the Underground Railroad. You"},
    {88, "will learn secret passwords, read coded"},
    {96, "messages and find your way through"},
    {104, "dark woods at night. Slave catchers were"},
    {112, "real, and the people who escaped from"},
    {120, "slavery risked everything to be free."},
};

constexpr TextLine EditorPage2[] = {
    {16, "A Forkstory is an adventure where YOU"},
    {24, "choose what happens next. Lanternway"},
    {32, "also lets you take a look at another"},
    {40, "time in American history. Read it again"},
    {48, "and choose again. It has twelve endings!"},
    {64, "In Blurscope, a picture starts out all"},
    {72, "fuzzy. Slowly it comes into focus. The"},
    {80, "sooner you can tell what it is, the"},
    {88, "higher your score. Try to beat your"},
    {96, "friends, your family, or even your"},
    {104, "teacher! Who has the sharpest eyes in"},
    {112, "your house?"},
};

constexpr TextLine EditorPage3[] = {
    {16, "Please write and tell us what you like"},
    {24, "about Quillory, and what you don't like."},
    {32, "We read every letter, and your ideas"},
    {40, "help us make the next issue better."},
    {56, "Have fun! We make Quillory just for"},
    {64, "you."},
    {80, "Wren Halloway"},
    {88, "Project Editor"},
};

constexpr TextLine ReaderLetter1[] = {
    {16, "Dear Editor:"},
    {32, "I love that Quillory comes on two disks"},
    {40, "now. That means there is room for"},
    {48, "bigger games! Will Quillory keep"},
    {56, "getting bigger? Maybe it could come on"},
    {64, "three disks someday."},
    {80, "Marisol Vance"},
    {88, "Age 11"},
    {96, "Otter Creek, Minnesota"},
    {112, "Editor: Quillory has come on two disks"},
    {120, "since issue 22. It won't get bigger"},
    {128, "than that, but we promise it will"},
    {136, "always get better!"},
};

constexpr TextLine ReaderLetter2[] = {
    {16, "Dear Editor:"},
    {32, "I played every program in issue 24. I"},
    {40, "liked all of them! Quillory is my"},
    {48, "favorite thing to do on the computer."},
    {64, "Dashiell Okafor"},
    {72, "Age 10"},
    {80, "Brindle Hill, Oregon"},
    {96, "Editor: Thank you, Dashiell! Here is an"},
    {104, "idea for you and every reader: use"},
    {112, "Signsmith to make a poster about"},
    {120, "Quillory. Print it and hang it in your"},
    {128, "computer lab or your classroom. Or mail"},
    {136, "a copy to us at the Quillory office. We"},
    {144, "would love to put it on our wall! Look"},
    {152, "in Credits to find our address. We"},
    {160, "can't wait to see what you make. Have"},
    {168, "fun!"},
};

constexpr TextLine ReaderLetter3[] = {
    {16, "Dear Editor:"},
    {32, "I solved the mystery in issue 23 all by"},
    {40, "myself! Nobody helped me, not even my"},
    {48, "big brother. When I grow up I want to be"},
    {56, "a detective."},
    {72, "Priya Castellano"},
    {80, "Age 11"},
    {88, "Juniper Flats, Arizona"},
    {104, "Editor: Congratulations, Priya! You"},
    {112, "have the makings of a great detective."},
    {120, "Here is your next case: Blurscope. Can"},
    {128, "you tell what is hiding behind the blur"},
    {136, "before it clears? Every clue counts, so"},
    {144, "keep your eyes sharp. Good luck,"},
    {152, "Detective!"},
};

constexpr TextLine ReaderLetter4[] = {
    {16, "Dear Editor:"},
    {32, "We used Town Sketcher from issue 20 for"},
    {40, "a class project about our town. Our"},
    {48, "class loved it! Could you please put"},
    {56, "more graphics and movement in Quillory?"},
    {72, "Tamsin and Jory Whitcombe"},
    {80, "Fernwood Glen, Vermont"},
    {96, "Editor: We think you will like this"},
    {104, "issue's Forkstory, Lanternway. It can"},
    {112, "take you from Ohio all the way to Canada"},
    {120, "with the Underground Railroad. It has"},
    {128, "color graphics, adventure and a true"},
    {136, "piece of American history. Let us know"},
    {144, "what you think!"},
};

static_assert(LinesFit(EditorPage1, 0) && LinesFit(EditorPage2, 0) && LinesFit(EditorPage3, 0) &&
              LinesFit(ReaderLetter1, 0) && LinesFit(ReaderLetter2, 0) &&
              LinesFit(ReaderLetter3, 0) && LinesFit(ReaderLetter4, 0));

// ---------------------------------------------------------------------------
// The credits.

constexpr TextLine Credits1[] = {
    {16, "Designed, Developed and Published by"},
    {32, "Larkwood & Finch Learning"},
    {40, "P.O. Box 1850"},
    {48, "Cedar Hollow, Ohio 43999"},
};

constexpr TextLine Credits2[] = {
    {16, "THE QUILLORY TEAM"},
    {32, "Programming"},
    {48, "Benedict Ashworth"},
    {56, "Director of Programming"},
    {72, "Lucinda Marsh, Theo Quist, Amara Bell,"},
    {80, "Rufus Delgado, Hana Whitlow"},
    {88, "Programmers"},
    {104, "Hollis Parrish (\"Gizmoworks\")"},
    {112, "Contributing Programmer"},
};

constexpr TextLine Credits3[] = {
    {16, "THE QUILLORY TEAM"},
    {32, "Editorial"},
    {48, "Margot Ellery"},
    {56, "Editorial Director, Quillory"},
    {72, "Wren Halloway"},
    {80, "Project Editor"},
    {96, "Nell Ashby, Adele Forsythe"},
    {104, "Contributing Editors"},
};

// The last four lines thank the library that this release's desktop window,
// keys and sound are made with (docs/departures.md).
constexpr TextLine Credits4[] = {
    {16, "THE QUILLORY TEAM"},
    {32, "ART"},
    {48, "Odessa Lindqvist"},
    {56, "Art Director, Quillory"},
    {72, "Caspian Reyes"},
    {80, "Assistant Art Director"},
    {96, "ON THE DESKTOP, WITH THE HELP OF"},
    {104, "SIMPLE DIRECTMEDIA LAYER (SDL) 2"},
    {112, "BY SAM LANTINGA AND THE SDL TEAM"},
    {120, "WITH OUR THANKS!"},
};

static_assert(LinesFit(Credits1, 0) && LinesFit(Credits2, 0) && LinesFit(Credits3, 0) &&
              LinesFit(Credits4, 0));

template <int N>
constexpr TextPage PageOf(std::string_view title, const TextLine (&lines)[N]) {
  return {title, lines, N};
}

}  // namespace

const TextPage ProgramDescriptions[ProgramCount] = {
    PageOf("BLURSCOPE", BlurscopeBody),
    PageOf("SIGNSMITH", SignsmithBody),
    PageOf("LANTERNWAY", LanternwayBody),
    PageOf("GIZMOWORKS", GizmoworksBody),
};

const TextPage EditorLetterPages[EditorPageCount] = {
    PageOf("LETTER FROM THE EDITOR", EditorPage1),
    PageOf("LETTER FROM THE EDITOR", EditorPage2),
    PageOf("LETTER FROM THE EDITOR", EditorPage3),
};

const TextPage ReaderLetters[LetterCount - 1] = {
    PageOf("LETTERS FROM YOU", ReaderLetter1),
    PageOf("LETTERS FROM YOU", ReaderLetter2),
    PageOf("LETTERS FROM YOU", ReaderLetter3),
    PageOf("LETTERS FROM YOU", ReaderLetter4),
};

const std::string_view LetterListItems[LetterCount] = {
    "{ Letter from the Editor", "{ Letter from Marisol",         "{ Letter from Dashiell",
    "{ Letter from Priya",      "{ Letter from Tamsin and Jory",
};

const TextPage CreditsPages[CreditsPageCount] = {
    PageOf("CREDITS", Credits1),
    PageOf("CREDITS", Credits2),
    PageOf("CREDITS", Credits3),
    PageOf("CREDITS", Credits4),
};
