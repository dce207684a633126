// The interpreter of the picture language: the lines, blocks, includes and
// groups of a description, and its statements, one procedure each, in the
// table that also writes --help. The text it reads is picture_source's, the
// arguments picture_arguments', the shapes picture_canvas's.
#include "picture_language.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "font_file.h"
#include "image_block.h"
#include "picture_arguments.h"
#include "picture_canvas.h"
#include "picture_source.h"

namespace picture {

namespace {

namespace fs = std::filesystem;

// Limits include and use together, through the depth that RunLines is given; a repeat adds a level
// too. A file that includes itself runs at depths 0 to 16, and the include met at depth 16 fails.
constexpr int MaxIncludeDepth = 16;

class Renderer;

// How a statement is run: drawn by its procedure, or a block or a
// reference to other lines that the line reader handles itself.
enum class StatementKind { Drawing, Block, Lines };

// A statement of the language: its name, its lines of the --help reference
// ("" when another statement's line tells it too) and, for a drawing
// statement, the procedure that runs it.
struct Statement {
  const char* name;
  StatementKind kind;
  const char* help;
  // Null for Block and Lines entries, which RunLines handles before it reaches RunStatement.
  void (Renderer::*run)(const SourceLine&, const std::vector<Token>&, const std::string&);
};

const Statement* FindStatement(const std::string& name);

// Runs one description from top to bottom, changing state as it goes: the image, the offset, the
// paints, the groups and the drawn flag. Statements take effect when they are reached, so a
// pattern, tile or group must be defined before the line that uses it. canvas_ refers to this
// object's own drawing_.image, so a Renderer must not be copied or moved: the copy would go on
// drawing into the old object's image.
class Renderer {
 public:
  // Every statement of the language, in the order --help tells them.
  static const std::vector<Statement>& Statements();

  Renderer(std::string baseDir, std::string fontPath)
      : baseDir_(std::move(baseDir)), fontPath_(std::move(fontPath)) {
    drawing_.image = cga::IndexedImage(320, 200);
  }

  // Moves the drawing out at the end, so a Renderer serves for one call; RenderPictureText makes a
  // new one each time.
  Drawing Run(const std::vector<SourceLine>& lines) {
    RunLines(lines, baseDir_, 0);
    return std::move(drawing_);
  }

 private:
  static bool OpensBlock(const std::string& word) {
    const Statement* statement = FindStatement(word);
    return statement && statement->kind == StatementKind::Block;
  }

  // The lines of the block that starts after lines[start], up to its "end";
  // returns the index of that "end".
  size_t CollectBlock(const std::vector<SourceLine>& lines, size_t start,
                      std::vector<SourceLine>& body) const {
    // The opener at lines[start] is the first open level. Inner blocks raise depth and their "end"
    // lines lower it, and both are copied to body, so running the body later finds them whole. For
    // repeat, grid, end, end the depth goes 1, 2, 1, 0, and only the last "end" stays out.
    int depth = 1;
    for (size_t i = start + 1; i < lines.size(); ++i) {
      std::vector<Token> tokens = Tokenise(lines[i]);
      if (!tokens.empty() && tokens[0].kind == TokenKind::Word) {
        if (OpensBlock(tokens[0].text)) ++depth;
        if (tokens[0].text == "end" && --depth == 0) return i;
      }
      body.push_back(lines[i]);
    }
    Fail(lines[start], "\"" + Tokenise(lines[start])[0].text + "\" has no matching \"end\"");
  }

  // Executes lines in order, calling itself for included files and used groups, and through
  // RunBlock for repeats. dir is the folder that relative file names in these lines start from;
  // depth counts the nesting. The offset is not a parameter but shared in ox_ and oy_, so an
  // include inside a group or repeat is moved along with it.
  void RunLines(const std::vector<SourceLine>& lines, const std::string& dir, int depth) {
    for (size_t i = 0; i < lines.size(); ++i) {
      const SourceLine& line = lines[i];
      std::vector<Token> tokens = Tokenise(line);
      if (tokens.empty()) continue;
      if (tokens[0].kind != TokenKind::Word) Fail(line, "a statement starts with its name");
      const std::string& name = tokens[0].text;
      if (OpensBlock(name)) {
        std::vector<SourceLine> body;
        // i becomes the index of the closing "end", and the loop's ++i steps past it, so the body
        // is not run a second time as plain lines.
        i = CollectBlock(lines, i, body);
        RunBlock(line, tokens, body, dir, depth);
      } else if (name == "end") {
        Fail(line, "\"end\" without a block to close");
      } else if (name == "include") {
        Expect(line, tokens, 2);
        if (depth >= MaxIncludeDepth)
          Fail(line, "includes nested too deeply (a file includes itself?)");
        std::string path = Resolve(dir, TextArg(line, tokens, 1));
        std::ifstream in(path, std::ios::binary);
        if (!in) Fail(line, "cannot read the included file " + path);
        std::stringstream text;
        text << in.rdbuf();
        // File names in the included file start from its own folder, while paints, groups and the
        // canvas stay shared, so a file can serve as a library of patterns.
        RunLines(SplitLines(text.str(), path), fs::path(path).parent_path().string(), depth + 1);
      } else if (name == "use") {
        Expect(line, tokens, 4);
        auto found = defines_.find(WordArg(line, tokens, 1));
        if (found == defines_.end())
          Fail(line, "no group named \"" + tokens[1].text + "\" is defined");
        if (depth >= MaxIncludeDepth) Fail(line, "groups used inside each other too deeply");
        int dx = Number(line, tokens, 2), dy = Number(line, tokens, 3);
        // The shift adds to the one already in force, so nested groups accumulate: a use at 10 0
        // inside a use at 5 5 draws at 15 5. It is taken back by subtraction; an error skips that,
        // but an error also ends the drawing.
        ox_ += dx;
        oy_ += dy;
        RunLines(found->second.lines, found->second.dir, depth + 1);
        ox_ -= dx;
        oy_ -= dy;
      } else {
        RunStatement(line, tokens, dir);
      }
    }
  }

  // tokens is the opener and body the lines up to its "end". The last branch takes any remaining
  // block name for grid, so a new Block entry in the table needs its own branch before it.
  void RunBlock(const SourceLine& line, const std::vector<Token>& tokens,
                const std::vector<SourceLine>& body, const std::string& dir, int depth) {
    const std::string& name = tokens[0].text;
    if (name == "define") {
      Expect(line, tokens, 2);
      // The body is stored without being run, so a wrong argument in it shows only when use runs
      // the group. The folder is kept with it because the use may stand in a file elsewhere. A
      // second define of the same name replaces the first.
      defines_[WordArg(line, tokens, 1)] = {body, dir};
    } else if (name == "repeat") {
      Expect(line, tokens, 4);
      int count = Number(line, tokens, 1), dx = Number(line, tokens, 2),
          dy = Number(line, tokens, 3);
      if (count < 0 || count > 1000) Fail(line, "repeat count must be 0 to 1000");
      for (int k = 0; k < count; ++k) {
        // The first pass has k = 0 and is not moved: repeat 3 10 0 draws at offsets 0, 10 and 20.
        // The shift is undone after each pass, so the next one starts from the enclosing offset
        // again.
        ox_ += k * dx;
        oy_ += k * dy;
        RunLines(body, dir, depth + 1);
        ox_ -= k * dx;
        oy_ -= k * dy;
      }
    } else if (name == "tile") {
      Expect(line, tokens, 2);
      std::vector<std::vector<int>> rows = PixelRows(line, body);
      Paint paint;
      // PixelRows returns at least one row and equal lengths, which makes rows[0] valid and lets
      // the rows be laid end to end as Paint::At reads them, cell (x, y) at y * width + x.
      paint.width = static_cast<int>(rows[0].size());
      paint.height = static_cast<int>(rows.size());
      paint.cells.clear();
      for (const auto& row : rows) paint.cells.insert(paint.cells.end(), row.begin(), row.end());
      DefinePaint(line, WordArg(line, tokens, 1), paint);
    } else {  // grid
      if (tokens.size() != 3 && tokens.size() != 4) Fail(line, "grid takes X Y [copy|xor|over]");
      int x = X(line, tokens, 1), y = Y(line, tokens, 2);
      PutMode mode = tokens.size() == 4 ? Mode(line, tokens[3]) : PutMode::Copy;
      std::vector<std::vector<int>> rows = PixelRows(line, body);
      MarkDrawn();
      for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
          // Put has no test for -1, and copy mode would store it as 255, so the pixels to leave
          // alone are skipped here.
          if (rows[r][c] >= 0)
            canvas_.Put(x + static_cast<int>(c), y + static_cast<int>(r), rows[r][c], mode);
        }
      }
    }
  }

  // Rows of pixel characters, all the same length.
  std::vector<std::vector<int>> PixelRows(const SourceLine& opener,
                                          const std::vector<SourceLine>& body) const {
    std::vector<std::vector<int>> rows;
    for (const SourceLine& line : body) {
      std::vector<Token> tokens = Tokenise(line);
      if (tokens.empty()) continue;
      if (tokens.size() != 1 || tokens[0].kind != TokenKind::Word) {
        Fail(line, "a pixel row is one word of pixel characters");
      }
      std::vector<int> row;
      for (char c : tokens[0].text) {
        switch (c) {
          case '.':
          case '0':
            row.push_back(0);
            break;
          case '1':
          case 'c':
            row.push_back(1);
            break;
          case '2':
          case 'm':
            row.push_back(2);
            break;
          case '3':
          case 'w':
            row.push_back(3);
            break;
          case '-':
            row.push_back(-1);
            break;
          default:
            Fail(line, std::string("'") + c + "' is not a pixel character (. 0-3 c m w -)");
        }
      }
      if (!rows.empty() && row.size() != rows[0].size()) {
        Fail(line, "this row has " + std::to_string(row.size()) + " pixels, the first " +
                       std::to_string(rows[0].size()));
      }
      rows.push_back(row);
    }
    if (rows.empty()) Fail(opener, "no pixel rows before \"end\"");
    return rows;
  }

  void RunStatement(const SourceLine& line, const std::vector<Token>& t, const std::string& dir) {
    const Statement* statement = FindStatement(t[0].text);
    // A table entry without a procedure is refused like a word that is not in the table; this
    // catches a Lines entry added without a branch in RunLines.
    if (!statement || !statement->run) Fail(line, "unknown statement \"" + t[0].text + "\"");
    (this->*statement->run)(line, t, dir);
  }

  // The drawing statements, one each (the table below names them).

  void RunCanvas(const SourceLine& line, const std::vector<Token>& t,
                 [[maybe_unused]] const std::string& dir) {
    if (t.size() != 3 && t.size() != 4) Fail(line, "canvas takes W H [PAINT]");
    // Replacing the image would discard what is already drawn. This statement marks the picture as
    // drawn itself, so a second canvas is refused too, while pattern, tile and define may come
    // first.
    if (drawn_) Fail(line, "canvas must come before anything is drawn");
    int w = Number(line, t, 1), h = Number(line, t, 2);
    if (w < 1 || h < 1 || w > 320 || h > 200)
      Fail(line, "the canvas must be 1..320 by 1..200 pixels");
    drawing_.image = cga::IndexedImage(w, h);
    if (t.size() == 4) canvas_.FillBox(Box{0, 0, w - 1, h - 1}, PaintArg(line, t, 3));
    MarkDrawn();
  }

  void RunPattern(const SourceLine& line, const std::vector<Token>& t,
                  [[maybe_unused]] const std::string& dir) {
    Expect(line, t, 5);
    int a = Colour(line, t, 2), b = Colour(line, t, 3), level = Number(line, t, 4);
    if (level < 0 || level > 16) Fail(line, "the level of a pattern is 0 to 16");
    Paint paint;
    paint.width = paint.height = 4;
    paint.cells.assign(16, a);
    // Bayer holds each of 0 to 15 once, so exactly level of the 16 cells become b: 0 gives plain
    // a, 16 plain b, and 4 picks thresholds 0 to 3, which is every second pixel of every second
    // row.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        if (Bayer[y][x] < level) paint.cells[y * 4 + x] = b;
    DefinePaint(line, WordArg(line, t, 1), paint);
  }

  void RunFill(const SourceLine& line, const std::vector<Token>& t,
               [[maybe_unused]] const std::string& dir) {
    Expect(line, t, 2);
    MarkDrawn();
    const cga::IndexedImage& image = drawing_.image;
    canvas_.FillBox(Box{0, 0, image.width - 1, image.height - 1}, PaintArg(line, t, 1));
  }

  void RunBarOrRect(const SourceLine& line, const std::vector<Token>& t,
                    [[maybe_unused]] const std::string& dir) {
    const std::string& name = t[0].text;
    Expect(line, t, 6);
    Box box = BoxArg(line, t, 1);
    const Paint& paint = PaintArg(line, t, 5);
    MarkDrawn();
    if (name == "bar") {
      canvas_.FillBox(box, paint);
    } else {
      canvas_.Frame(box, paint);
    }
  }

  void RunLine(const SourceLine& line, const std::vector<Token>& t,
               [[maybe_unused]] const std::string& dir) {
    if (t.size() != 6 && t.size() != 7) Fail(line, "line takes X1 Y1 X2 Y2 PAINT [WIDTH]");
    int width = t.size() == 7 ? Number(line, t, 6) : 1;
    if (width < 1 || width > 32) Fail(line, "the width of a line is 1 to 32");
    MarkDrawn();
    canvas_.Line(X(line, t, 1), Y(line, t, 2), X(line, t, 3), Y(line, t, 4), PaintArg(line, t, 5),
                 width);
  }

  void RunPolylineOrPoly(const SourceLine& line, const std::vector<Token>& t,
                         [[maybe_unused]] const std::string& dir) {
    const std::string& name = t[0].text;
    if (t.size() < 6 || (t.size() - 2) % 2 != 0) {
      Fail(line, name + " takes PAINT and at least two X Y points");
    }
    if (name == "poly" && t.size() < 8)
      Fail(line, "poly takes PAINT and at least three X Y points");
    const Paint& paint = PaintArg(line, t, 1);
    std::vector<std::pair<int, int>> points;
    for (size_t k = 2; k < t.size(); k += 2) points.push_back({X(line, t, k), Y(line, t, k + 1)});
    MarkDrawn();
    // FillPolygon leaves out the right and bottom borders of a shape such as a square, so the
    // outline is drawn over it with the same paint, including the line that closes it.
    if (name == "poly") canvas_.FillPolygon(points, paint);
    for (size_t k = 0; k + 1 < points.size(); ++k) {
      canvas_.Line(points[k].first, points[k].second, points[k + 1].first, points[k + 1].second,
                   paint, 1);
    }
    if (name == "poly") {
      canvas_.Line(points.back().first, points.back().second, points[0].first, points[0].second,
                   paint, 1);
    }
  }

  void RunDiscOrCircle(const SourceLine& line, const std::vector<Token>& t,
                       [[maybe_unused]] const std::string& dir) {
    const std::string& name = t[0].text;
    Expect(line, t, 5);
    // Radii are read with Number rather than X or Y, since the offset moves a shape but must not
    // change its size.
    int r = Number(line, t, 3);
    if (r < 0) Fail(line, "the radius cannot be negative");
    MarkDrawn();
    canvas_.Ellipse(X(line, t, 1), Y(line, t, 2), r, r, PaintArg(line, t, 4), name == "disc");
  }

  void RunOvalOrEllipse(const SourceLine& line, const std::vector<Token>& t,
                        [[maybe_unused]] const std::string& dir) {
    const std::string& name = t[0].text;
    Expect(line, t, 6);
    int rx = Number(line, t, 3), ry = Number(line, t, 4);
    if (rx < 0 || ry < 0) Fail(line, "the radii cannot be negative");
    MarkDrawn();
    canvas_.Ellipse(X(line, t, 1), Y(line, t, 2), rx, ry, PaintArg(line, t, 5), name == "oval");
  }

  void RunVgrad(const SourceLine& line, const std::vector<Token>& t,
                [[maybe_unused]] const std::string& dir) {
    if (t.size() != 7 && t.size() != 9) Fail(line, "vgrad takes X1 Y1 X2 Y2 A B [L1 L2]");
    Box box = BoxArg(line, t, 1);
    int a = Colour(line, t, 5), b = Colour(line, t, 6);
    int l1 = 0, l2 = 16;
    if (t.size() == 9) {
      l1 = Number(line, t, 7);
      l2 = Number(line, t, 8);
      if (l1 < 0 || l1 > 16 || l2 < 0 || l2 > 16) Fail(line, "gradient levels are 0 to 16");
    }
    MarkDrawn();
    // One less than the number of rows, so that the first row has level l1 and the last l2. A box
    // one pixel high would divide by zero and takes l1 instead. With 9 rows and levels 0 to 16,
    // the second row gets 16 * 1 / 8 = 2.
    int rows = box.y2 - box.y1;
    for (int y = box.y1; y <= box.y2; ++y) {
      int level = rows == 0
                      ? l1
                      : l1 + static_cast<int>(std::lround((l2 - l1) * double(y - box.y1) / rows));
      // Thresholds go by canvas position, not by position in the box, so gradients side by side
      // share one dither grid; & 3 stays in 0 to 3 for negative coordinates too.
      for (int x = box.x1; x <= box.x2; ++x) canvas_.Set(x, y, Bayer[y & 3][x & 3] < level ? b : a);
    }
  }

  void RunScatter(const SourceLine& line, const std::vector<Token>& t,
                  [[maybe_unused]] const std::string& dir) {
    Expect(line, t, 8);
    std::uint32_t seed = static_cast<std::uint32_t>(Number(line, t, 1));
    int count = Number(line, t, 2);
    Box box = BoxArg(line, t, 3);
    const Paint& paint = PaintArg(line, t, 7);
    if (count < 0 || count > 100000) Fail(line, "scatter draws 0 to 100000 pixels");
    MarkDrawn();
    // The places follow from the arguments alone, so the same statement gives the same picture.
    // Changing the constants or the order of the draws would move the scattered pixels of existing
    // descriptions. Unsigned arithmetic wraps, which also makes a negative seed usable.
    std::uint32_t state = seed * 2654435761u + 1;
    auto next = [&state](int n) {
      state = state * 1664525u + 1013904223u;
      // The low bits of such a generator repeat after short cycles, so eight are dropped before
      // the remainder. n is at least 1 because BoxArg sorts the corners. Seed 0 starts at state 1,
      // steps to 1015568748, shifts down to 3967065 and, for n = 10, gives 5.
      return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
    };
    for (int k = 0; k < count; ++k) {
      int x = box.x1 + next(box.x2 - box.x1 + 1);
      int y = box.y1 + next(box.y2 - box.y1 + 1);
      canvas_.PaintPixel(x, y, paint);
    }
  }

  void RunStar(const SourceLine& line, const std::vector<Token>& t,
               [[maybe_unused]] const std::string& dir) {
    Expect(line, t, 5);
    int cx = X(line, t, 1), cy = Y(line, t, 2), r = Number(line, t, 3);
    const Paint& paint = PaintArg(line, t, 4);
    MarkDrawn();
    canvas_.Line(cx - r, cy, cx + r, cy, paint, 1);
    canvas_.Line(cx, cy - r, cx, cy + r, paint, 1);
    int d = r / 2;
    canvas_.Line(cx - d, cy - d, cx + d, cy + d, paint, 1);
    canvas_.Line(cx - d, cy + d, cx + d, cy - d, paint, 1);
  }

  void RunTextOrCtext(const SourceLine& line, const std::vector<Token>& t,
                      [[maybe_unused]] const std::string& dir) {
    const std::string& name = t[0].text;
    bool centred = name == "ctext";
    Expect(line, t, centred ? 7 : 6);
    // ctext has X2 as an extra argument, so the shared ones start one token later: Y is token 2
    // for text and token 3 for ctext.
    size_t k = centred ? 2 : 1;
    int y = Y(line, t, k + 1), scale = Number(line, t, k + 2);
    if (scale < 1 || scale > 16) Fail(line, "the text scale is 1 to 16");
    const Paint& paint = PaintArg(line, t, k + 3);
    std::string text = TextArg(line, t, k + 4);
    int width = 8 * scale * static_cast<int>(text.size());
    // Half of the free width goes to the left: five characters at scale 2 are 80 pixels wide, and
    // between 0 and 319 they start at (320 - 80) / 2 = 120. A text wider than the span gives a
    // negative half and sticks out on both sides.
    int x =
        centred ? X(line, t, 1) + (X(line, t, 2) - X(line, t, 1) + 1 - width) / 2 : X(line, t, 1);
    MarkDrawn();
    DrawText(line, x, y, scale, paint, text);
  }

  void RunPanel(const SourceLine& line, const std::vector<Token>& t,
                [[maybe_unused]] const std::string& dir) {
    Expect(line, t, 8);
    std::string panelName = TextArg(line, t, 1);
    Box box = BoxArg(line, t, 2);
    const cga::IndexedImage& image = drawing_.image;
    // Shapes are clipped, but a panel must lie wholly inside, so that its recorded box matches the
    // pixels drawn. The test sees the coordinates after the offset is added.
    if (box.x1 < 0 || box.y1 < 0 || box.x2 >= image.width || box.y2 >= image.height) {
      Fail(line, "the panel \"" + panelName + "\" reaches outside the canvas");
    }
    // Names are unique in the whole drawing, so a panel inside a repeat fails on the second pass.
    for (const Panel& panel : drawing_.panels) {
      if (panel.name == panelName) {
        Fail(line, "a panel named \"" + panelName + "\" exists already (line " +
                       std::to_string(panel.line) + ")");
      }
    }
    const Paint& fill = PaintArg(line, t, 6);
    const Paint& border = PaintArg(line, t, 7);
    MarkDrawn();
    canvas_.FillBox(box, fill);
    canvas_.Frame(box, border);
    drawing_.panels.push_back({panelName, box, line.number});
  }

  void RunSprite(const SourceLine& line, const std::vector<Token>& t,
                 [[maybe_unused]] const std::string& dir) {
    // flip comes last, with or without a mode before it; taking it off the count leaves 4 tokens,
    // or 5 with a mode.
    bool flip = t.back().kind == TokenKind::Word && t.back().text == "flip";
    size_t count = t.size() - (flip ? 1 : 0);
    if (count != 4 && count != 5) Fail(line, "sprite takes X Y \"FILE\" [copy|xor|over] [flip]");
    int x = X(line, t, 1), y = Y(line, t, 2);
    std::string path = Resolve(dir, TextArg(line, t, 3));
    PutMode mode = count == 5 ? Mode(line, t[4]) : PutMode::Copy;
    cga::IndexedImage sprite;
    try {
      // A .pic sprite is rendered by a new Renderer, so it sees none of this one's paints, groups
      // or offset. Only its image comes back; its panels and texts are dropped.
      sprite = LoadImageSource(path, fontPath_);
    } catch (const PictureError&) {
      // This handler must stay ahead of the next one, since a PictureError is a std::exception
      // too. Passing it on keeps the place inside the sprite's own description, while other errors
      // are reported at the sprite statement.
      throw;
    } catch (const std::exception& e) {
      Fail(line, e.what());
    }
    MarkDrawn();
    for (int sy = 0; sy < sprite.height; ++sy)
      for (int sx = 0; sx < sprite.width; ++sx)
        canvas_.Put(x + sx, y + sy, sprite.At(flip ? sprite.width - 1 - sx : sx, sy), mode);
  }

  // Arguments.

  int X(const SourceLine& line, const std::vector<Token>& t, size_t k) const {
    return Number(line, t, k) + ox_;
  }
  int Y(const SourceLine& line, const std::vector<Token>& t, size_t k) const {
    return Number(line, t, k) + oy_;
  }
  Box BoxArg(const SourceLine& line, const std::vector<Token>& t, size_t k) const {
    Box box{X(line, t, k), Y(line, t, k + 1), X(line, t, k + 2), Y(line, t, k + 3)};
    // Any two opposite corners may be given. FillBox, vgrad and scatter rely on x1 <= x2 and y1 <=
    // y2 afterwards.
    if (box.x1 > box.x2) std::swap(box.x1, box.x2);
    if (box.y1 > box.y2) std::swap(box.y1, box.y2);
    return box;
  }

  const Paint& PaintArg(const SourceLine& line, const std::vector<Token>& t, size_t k) {
    // A quoted text is never a paint, even when it spells a colour. Colours are looked up before
    // defined paints, which is why DefinePaint refuses their names: such a paint could never be
    // reached.
    if (t[k].kind == TokenKind::Word) {
      int colour = ColourNumber(t[k].text);
      if (colour >= 0) return solids_[colour];
      auto found = paints_.find(t[k].text);
      if (found != paints_.end()) return found->second;
    }
    Fail(line, "\"" + t[k].text + "\" is neither a colour nor a defined pattern or tile");
  }
  void DefinePaint(const SourceLine& line, const std::string& name, const Paint& paint) {
    if (ColourNumber(name) >= 0) Fail(line, "\"" + name + "\" is a colour's name");
    paints_[name] = paint;
  }
  void MarkDrawn() { drawn_ = true; }

  void DrawText(const SourceLine& line, int x, int y, int scale, const Paint& paint,
                const std::string& text) {
    const fnt::Font& font = Font(line);
    for (size_t k = 0; k < text.size(); ++k) {
      // Codes 32 to 127 map to glyphs 0 to 95; the letter A, code 65, is glyph 33 at bytes 264 to
      // 271. Codes 0 to 31 and 128 to 159 land on 96 to 127 and are refused, which keeps the byte
      // index at 95 * 8 + 7 = 767 or less. Codes 160 to 255 wrap onto glyphs 0 to 95 again.
      int glyph = ((static_cast<unsigned char>(text[k]) - 32) & 0x7F);
      if (glyph >= 96)
        Fail(line, "the font has no glyph for character code " +
                       std::to_string(static_cast<unsigned char>(text[k])));
      for (int row = 0; row < 8; ++row) {
        std::uint8_t bits = font[glyph * 8 + row];
        for (int col = 0; col < 8; ++col) {
          if (!(bits & (0x80 >> col))) continue;
          for (int py = 0; py < scale; ++py)
            for (int px = 0; px < scale; ++px)
              canvas_.PaintPixel(x + (static_cast<int>(k) * 8 + col) * scale + px,
                                 y + row * scale + py, paint);
        }
      }
    }
    int width = 8 * scale * static_cast<int>(text.size());
    drawing_.texts.push_back({text, Box{x, y, x + width - 1, y + 8 * scale - 1}, line.number});
  }

  // The character set, read when the first text is drawn.
  const fnt::Font& Font(const SourceLine& line) {
    // Because the result is kept, many texts cost one reading, and a description without text
    // needs no --font.
    if (!font_) {
      if (fontPath_.empty()) Fail(line, "text needs the magazine's font: give it with --font FILE");
      try {
        font_ = fnt::FontFromBytes(cga::ReadFileBytes(fontPath_), fontPath_);
      } catch (const std::exception& e) {
        Fail(line, std::string("cannot use the font: ") + e.what());
      }
    }
    return *font_;
  }

  struct Group {
    std::vector<SourceLine> lines;
    std::string dir;
  };

  std::string baseDir_;
  std::string fontPath_;
  std::optional<fnt::Font> font_;
  Drawing drawing_;
  Canvas canvas_{drawing_.image};
  bool drawn_ = false;
  // The sum of the shifts of the groups and repeats now running; both are back at 0 when the
  // top-level lines go on.
  int ox_ = 0, oy_ = 0;
  Paint solids_[4] = {Solid(0), Solid(1), Solid(2), Solid(3)};
  std::map<std::string, Paint> paints_;
  std::map<std::string, Group> defines_;
};

const std::vector<Statement>& Renderer::Statements() {
  using K = StatementKind;
  // A new drawing statement needs an entry here and its procedure, which looks at t[0] when two
  // names share it. A word that RunLines handles itself must be listed too if its help is to
  // appear.
  static const std::vector<Statement> statements = {
      {"canvas", K::Drawing,
       "  canvas W H [PAINT]             size of the picture (default 320 200, black); before any "
       "drawing\n",
       &Renderer::RunCanvas},
      {"fill", K::Drawing, "  fill PAINT                     paint the whole canvas\n",
       &Renderer::RunFill},
      {"bar", K::Drawing, "  bar X1 Y1 X2 Y2 PAINT          filled rectangle\n",
       &Renderer::RunBarOrRect},
      {"rect", K::Drawing, "  rect X1 Y1 X2 Y2 PAINT         rectangle outline\n",
       &Renderer::RunBarOrRect},
      {"line", K::Drawing, "  line X1 Y1 X2 Y2 PAINT [W]     line, W pixels thick (default 1)\n",
       &Renderer::RunLine},
      {"polyline", K::Drawing, "  polyline PAINT X Y X Y ...     connected lines\n",
       &Renderer::RunPolylineOrPoly},
      {"poly", K::Drawing, "  poly PAINT X Y X Y X Y ...     filled polygon (edges included)\n",
       &Renderer::RunPolylineOrPoly},
      {"disc", K::Drawing,
       "  disc CX CY R PAINT             filled circle;  circle CX CY R PAINT: its outline\n",
       &Renderer::RunDiscOrCircle},
      {"circle", K::Drawing, "", &Renderer::RunDiscOrCircle},
      {"oval", K::Drawing,
       "  oval CX CY RX RY PAINT         filled ellipse; ellipse CX CY RX RY PAINT: its outline\n",
       &Renderer::RunOvalOrEllipse},
      {"ellipse", K::Drawing, "", &Renderer::RunOvalOrEllipse},
      {"vgrad", K::Drawing,
       "  vgrad X1 Y1 X2 Y2 A B [L1 L2]  ordered dither from colour A at the top to B at the "
       "bottom\n"
       "                                 (levels 0..16 of B, default 0 to 16)\n",
       &Renderer::RunVgrad},
      {"scatter", K::Drawing,
       "  scatter SEED N X1 Y1 X2 Y2 PAINT  N single pixels at places the seed picks (stars)\n",
       &Renderer::RunScatter},
      {"star", K::Drawing, "  star CX CY R PAINT             a twinkling star: rays of length R\n",
       &Renderer::RunStar},
      {"text", K::Drawing,
       "  text X Y SCALE PAINT \"TEXT\"    the magazine's font, each font pixel SCALE x SCALE\n",
       &Renderer::RunTextOrCtext},
      {"ctext", K::Drawing,
       "  ctext X1 X2 Y SCALE PAINT \"TEXT\"  the same, centred between X1 and X2\n",
       &Renderer::RunTextOrCtext},
      {"panel", K::Drawing,
       "  panel \"NAME\" X1 Y1 X2 Y2 FILL BORDER  a named region: filled, framed, and recorded\n",
       &Renderer::RunPanel},
      {"sprite", K::Drawing,
       "  sprite X Y \"FILE\" [MODE] [flip]  an image (.pic, .png or pixel grid) with its top left "
       "at X Y\n"
       "                                 (flip: mirrored left to right)\n",
       &Renderer::RunSprite},
      {"grid", K::Block,
       "  grid X Y [copy|xor|over]       pixel rows follow, then \"end\": . or 0 black, 1 or c "
       "cyan,\n"
       "                                 2 or m magenta, 3 or w white, - leaves the pixel alone\n",
       nullptr},
      {"pattern", K::Drawing,
       "  pattern NAME A B LEVEL         a paint: LEVEL/16 of the pixels B, the rest A (4x4 "
       "ordered "
       "dither)\n",
       &Renderer::RunPattern},
      {"tile", K::Block,
       "  tile NAME                      a paint from pixel rows (as in grid), then \"end\"\n",
       nullptr},
      {"define", K::Block,
       "  define NAME ... end            a group of statements; use NAME DX DY draws it moved by "
       "DX DY\n",
       nullptr},
      {"repeat", K::Block,
       "  repeat N DX DY ... end         the statements N times, moved by DX DY more each time\n",
       nullptr},
      {"include", K::Lines, "  include \"FILE\"                 the statements of another file\n",
       nullptr},
      {"use", K::Lines, "", nullptr},
      {"end", K::Lines, "", nullptr},
  };
  return statements;
}

const Statement* FindStatement(const std::string& name) {
  for (const Statement& statement : Renderer::Statements()) {
    if (name == statement.name) return &statement;
  }
  return nullptr;
}

}  // namespace

Drawing RenderPictureText(const std::string& text, const std::string& name,
                          const std::string& baseDir, const std::string& fontPath) {
  Renderer renderer(baseDir, fontPath);
  return renderer.Run(SplitLines(text, name));
}

Drawing RenderPictureFile(const std::string& path, const std::string& fontPath) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PictureError(path, 0, "cannot read the file");
  std::stringstream text;
  text << in.rdbuf();
  return RenderPictureText(text.str(), path, fs::path(path).parent_path().string(), fontPath);
}

cga::IndexedImage LoadImageSource(const std::string& path, const std::string& fontPath) {
  // The extension is compared exactly, so .PIC goes to ReadImageSource. RunSprite comes through
  // here as well, which lets one description hold another as a sprite.
  if (fs::path(path).extension() == ".pic") return RenderPictureFile(path, fontPath).image;
  return imageblock::ReadImageSource(path);
}

// The string is static, so the returned pointer outlives the call. main.cpp calls this while
// globals are still being set up, which works because this text and the statement table are each
// built on first use; turning either into a global would make the result depend on initialisation
// order.
const char* LanguageSummary() {
  static const std::string summary = [] {
    std::string text =
        "Statements (one a line; # starts a comment; coordinates in pixels, corners included):\n";
    for (const Statement& statement : Renderer::Statements()) text += statement.help;
    text +=
        "PAINT is black, cyan, magenta, white (or 0..3), or a pattern or tile name.\n"
        "Modes: copy writes every pixel, xor combines colours by exclusive or, over skips black "
        "pixels.\n";
    return text;
  }();
  return summary.c_str();
}

}  // namespace picture
