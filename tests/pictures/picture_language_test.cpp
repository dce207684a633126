// The drawing description language: what its statements draw, and how it
// refuses a description with a mistake.
#include "picture_language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cbf_codec.h"
#include "run_program.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteText;

std::vector<std::string> Rows(const cga::IndexedImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height; ++y) {
    std::string row;
    for (int x = 0; x < image.width; ++x) row += static_cast<char>('0' + image.At(x, y));
    rows.push_back(row);
  }
  return rows;
}

picture::Drawing Render(const std::string& source, const std::string& font = "",
                        const std::string& dir = "") {
  return picture::RenderPictureText(source, "test.pic", dir, font);
}

// A character set whose "A" is a hollow 2 x 2 square in the top left of its
// cell and whose other glyphs are empty.
std::string WriteFont(const TempDir& dir) {
  std::string font(768, '\0');
  font[('A' - 32) * 8 + 0] = static_cast<char>(0xC0);
  font[('A' - 32) * 8 + 1] = static_cast<char>(0x40);
  std::string path = (dir / "font.fnt").string();
  WriteText(path, font);
  return path;
}

TEST(PictureLanguage, StatementsDrawTheirPixels) {
  struct Case {
    const char* source;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"canvas 4 3\nbar 2 1 1 0 white", {"0330", "0330", "0000"}},
      {"canvas 5 4 cyan\nrect 0 0 4 3 magenta", {"22222", "21112", "21112", "22222"}},
      {"canvas 4 2\npattern half black white 8\nfill half", {"3030", "0303"}},
      {"canvas 5 3\nline 0 0 4 2 white", {"30000", "03300", "00033"}},
      {"canvas 5 5\ndisc 2 2 1 cyan", {"00000", "01110", "01110", "01110", "00000"}},
      {"canvas 4 3\npoly white 0 0 3 0 0 2", {"3333", "3330", "3000"}},
      {"canvas 6 3\ndefine dot\nbar 0 0 0 0 white\nend\nrepeat 3 2 1\nuse dot 0 0\nend",
       {"300000", "003000", "000030"}},
      {"canvas 4 2 cyan\ngrid 0 0 xor\n3-0.\n1112\nend", {"2111", "0003"}},
      {"canvas 4 1 magenta\ngrid 0 0 over\n3.-1\nend", {"3221"}},
      {"canvas 4 4\nvgrad 0 0 3 3 black white", {"0000", "0300", "3033", "3333"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(Rows(Render(c.source).image), c.rows);
  }
}

TEST(PictureLanguage, TextUsesTheFontAtAnyScale) {
  TempDir dir;
  std::string font = WriteFont(dir);
  picture::Drawing drawing = Render("canvas 20 4\ntext 1 0 2 white \"AA\"", font);
  EXPECT_EQ(Rows(drawing.image),
            (std::vector<std::string>{"03333000000000000333", "03333000000000000333",
                                      "00033000000000000003", "00033000000000000003"}));
  ASSERT_EQ(drawing.texts.size(), 1u);
  EXPECT_EQ(drawing.texts[0].box.x1, 1);
  EXPECT_EQ(drawing.texts[0].box.x2, 32);
  EXPECT_EQ(drawing.texts[0].box.y2, 15);
}

TEST(PictureLanguage, AShortFontIsRefusedAtTheFirstText) {
  TempDir dir;
  WriteText(dir / "short.fnt", std::string(700, '\0'));
  try {
    Render("canvas 8 8\ntext 0 0 1 white \"A\"", (dir / "short.fnt").string());
    ADD_FAILURE() << "accepted";
  } catch (const picture::PictureError& e) {
    EXPECT_EQ(e.Line(), 2);
    EXPECT_NE(e.Message().find("cannot use the font"), std::string::npos) << e.Message();
  }
}

TEST(PictureLanguage, SpritesArePlacedFromOtherSources) {
  TempDir dir;
  WriteText(dir / "arrow.pic", "canvas 3 2\ngrid 0 0\n31.\n3..\nend\n");
  picture::Drawing drawing =
      Render("canvas 8 2 cyan\nsprite 0 0 \"arrow.pic\"\nsprite 4 0 \"arrow.pic\" over flip", "",
             dir.Path().string());
  EXPECT_EQ(Rows(drawing.image), (std::vector<std::string>{"31011131", "30011131"}));
}

TEST(PictureLanguage, PanelsAreDrawnAndRecorded) {
  picture::Drawing drawing = Render("canvas 6 4\npanel \"Quit\" 1 0 4 3 cyan white");
  EXPECT_EQ(Rows(drawing.image),
            (std::vector<std::string>{"033330", "031130", "031130", "033330"}));
  ASSERT_EQ(drawing.panels.size(), 1u);
  EXPECT_EQ(drawing.panels[0].name, "Quit");
  EXPECT_EQ(drawing.panels[0].box.x1, 1);
  EXPECT_EQ(drawing.panels[0].box.y2, 3);
}

TEST(PictureLanguage, MistakesAreReportedWithFileAndLine) {
  struct Case {
    const char* source;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"bar 1 2 3", 1, "\"bar\" takes 5 arguments, not 3"},
      {"\n# nothing\nfrob 1 2", 3, "unknown statement \"frob\""},
      {"bar 0 0 1 1 purple", 1, "\"purple\" is neither a colour nor a defined pattern"},
      {"line 0 0 x 1 white", 1, "\"x\" is not a whole number"},
      {"grid 0 0\n..\n...\nend", 3, "this row has 3 pixels, the first 2"},
      {"grid 0 0\n.x\nend", 2, "'x' is not a pixel character"},
      {"bar 0 0 1 1 white\nrepeat 2 1 1\nbar 0 0 1 1 white", 2,
       "\"repeat\" has no matching \"end\""},
      {"end", 1, "\"end\" without a block to close"},
      {"text 0 0 1 white \"HELLO\"", 1, "text needs the magazine's font"},
      {"text 0 0 1 white \"HELLO", 1, "the text has no closing \""},
      {"bar 0 0 1 1 white\ncanvas 10 10", 2, "canvas must come before anything is drawn"},
      {"use tree 0 0", 1, "no group named \"tree\""},
      {"panel \"A\" 0 0 9 9 black white\npanel \"A\" 20 0 29 9 black white", 2,
       "a panel named \"A\" exists already (line 1)"},
      {"panel \"A\" 300 0 320 9 black white", 1, "reaches outside the canvas"},
      {"pattern p black white 17", 1, "the level of a pattern is 0 to 16"},
      {"include \"missing.pic\"", 1, "cannot read the included file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    try {
      Render(c.source);
      ADD_FAILURE() << "accepted";
    } catch (const picture::PictureError& e) {
      EXPECT_EQ(e.File(), "test.pic");
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
      EXPECT_EQ(std::string(e.what()).rfind("test.pic:" + std::to_string(c.line) + ": error: ", 0),
                0u);
    }
  }
}

TEST(PictureLanguage, MistakesInIncludedFilesNameThatFile) {
  TempDir dir;
  WriteText(dir / "part.pic", "bar 0 0 1 1 white\n\nbar 0 0\n");
  WriteText(dir / "loop.pic", "include \"loop.pic\"\n");
  try {
    Render("include \"part.pic\"", "", dir.Path().string());
    ADD_FAILURE() << "accepted";
  } catch (const picture::PictureError& e) {
    EXPECT_EQ(e.File(), (dir / "part.pic").string());
    EXPECT_EQ(e.Line(), 3);
  }
  try {
    Render("include \"loop.pic\"", "", dir.Path().string());
    ADD_FAILURE() << "accepted";
  } catch (const picture::PictureError& e) {
    EXPECT_NE(e.Message().find("nested too deeply"), std::string::npos) << e.Message();
  }
}

TEST(PictureTool, RefusedSourceLeavesOutputsAlone) {
  struct Case {
    const char* source;
    std::string error;  // after the source's path
  };
  const Case cases[] = {
      {"bar 0 0 319 199 white\nbar 0 0 1\n", ":2: error: \"bar\" takes 5 arguments, not 3\n"},
      {"canvas 100 50\nfill white\n",
       ": error: a screen picture is 320 x 200 pixels, this one 100 x 50\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    TempDir dir;
    WriteText(dir / "bad.pic", c.source);
    WriteText(dir / "old.cbf", "old picture");
    testing_support::ProgramResult result = testing_support::RunProgram(
        testing_support::BinPath("picture"),
        {"build", (dir / "bad.pic").string(), (dir / "new.png").string(), "--cbf",
         (dir / "old.cbf").string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, (dir / "bad.pic").string() + c.error);
    EXPECT_FALSE(std::filesystem::exists(dir / "new.png"));
    EXPECT_EQ(testing_support::ReadText(dir / "old.cbf"), "old picture");
    // Only the source and the old file are there: no temporary file stays.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
  }
}

TEST(PictureTool, BuildWritesThePictureAndItsCompressedForm) {
  TempDir dir;
  WriteText(dir / "scene.pic", "pattern sky black cyan 5\nfill sky\ndisc 100 80 30 white\n");
  testing_support::ProgramResult result = testing_support::RunProgram(
      testing_support::BinPath("picture"),
      {"build", (dir / "scene.pic").string(), (dir / "scene.png").string(), "--cbf",
       (dir / "scene.cbf").string()});
  ASSERT_EQ(result.status, 0) << result.err;
  cga::IndexedImage png = cga::ReadPng((dir / "scene.png").string());
  EXPECT_EQ(png.pixels,
            Render("pattern sky black cyan 5\nfill sky\ndisc 100 80 30 white").image.pixels);
  cbf::Decoded decoded = cbf::Decode(testing_support::ReadBytes(dir / "scene.cbf"));
  EXPECT_EQ(cga::ScreenToImage(decoded.picture.data()).pixels, png.pixels);
}

TEST(PictureTool, APaintProgramsPngIsBuiltLikeADescription) {
  TempDir dir;
  cga::IndexedImage drawn(320, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) drawn.Set(x, y, static_cast<std::uint8_t>((x / 7 + y / 5) % 4));
  cga::WritePng((dir / "drawn.png").string(), drawn);
  testing_support::ProgramResult result = testing_support::RunProgram(
      testing_support::BinPath("picture"),
      {"build", (dir / "drawn.png").string(), "--cbf", (dir / "drawn.cbf").string()});
  ASSERT_EQ(result.status, 0) << result.err;
  cbf::Decoded decoded = cbf::Decode(testing_support::ReadBytes(dir / "drawn.cbf"));
  EXPECT_EQ(cga::ScreenToImage(decoded.picture.data()).pixels, drawn.pixels);
}

}  // namespace
