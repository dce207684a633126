#include "figures.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace bench {

void Samples::Add(const Samples& more) {
  for (const auto& [figure, values] : more.of) {
    of[figure].insert(of[figure].end(), values.begin(), values.end());
  }
}

std::optional<double> Median(const Samples& samples, const std::string& figure) {
  auto found = samples.of.find(figure);
  if (found == samples.of.end() || found->second.empty()) return std::nullopt;
  std::vector<double> values = found->second;
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

namespace {

std::string Spread(const Samples& samples, const std::string& figure, int decimals) {
  auto found = samples.of.find(figure);
  if (found == samples.of.end() || found->second.size() < 2) return "";
  auto [low, high] = std::minmax_element(found->second.begin(), found->second.end());
  char text[64];
  // "to" where a figure can be below zero, which a hyphen would blur.
  std::snprintf(text, sizeof text, *low < 0 ? " (%.*f to %.*f)" : " (%.*f-%.*f)", decimals, *low,
                decimals, *high);
  return text;
}

struct Row {
  const char* label;
  const char* guide;  // the figure's name in the guide's samples, "" for none
  const char* story;
  const char* dosbox;  // the emulator's figure it is set against
  const char* target;  // what it must stay under
  int decimals;
};

constexpr Row Rows[] = {
    {"Start to window mapped (ms)", "mapped", "mapped", "mapped", "", 1},
    {"Start to first pixel not black (ms)", "lit", "lit", "lit", "", 1},
    {"Start to first screen (ms)", "first", "first", "first", "< 150", 1},
    {"CPU waiting for a key (% of a core)", "wait", "wait", "wait", "< 1", 2},
    {"CPU while the star twinkles (%)", "", "twinkle", "wait", "< 3", 2},
    {"CPU during the forest walk (%)", "", "walk", "wait", "< 3", 2},
    {"X server CPU, waiting for a key (%)", "wait server", "wait server", "wait server", "", 2},
    {"X server CPU, star twinkling (%)", "", "twinkle server", "wait server", "", 2},
    {"X server CPU, forest walk (%)", "", "walk server", "wait server", "", 2},
    {"Peak memory, VmHWM (MB)", "peak", "peak", "peak", "< 40", 1},
    {"Key to screen, the Hand's step (ms)", "key hand", "", "key typed", "< 10", 1},
    {"Key to screen, a page turn with ENTER (ms)", "", "key page", "key typed", "< 10", 1},
    {"Key to screen, the star's step (ms)", "", "key star", "key typed", "< 10", 1},
    {"  of it after the program's own step (ms)", "", "key star after step", "", "", 1},
    {"Key to screen, the walker's step (ms)", "", "key walker", "key typed", "< 10", 1},
    {"  of it after the program's own step (ms)", "", "key walker after step", "", "", 1},
};

std::string Cell(const Samples& samples, const char* figure, int decimals, bool spread) {
  if (figure[0] == '\0') return "-";
  std::optional<double> median = Median(samples, figure);
  if (!median) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, *median);
  return text + (spread ? Spread(samples, figure, decimals) : std::string());
}

std::string Ratio(const Samples& ours, const char* figure, const Samples& dosbox,
                  const char* against) {
  if (figure[0] == '\0') return "-";
  std::optional<double> a = Median(ours, figure), b = Median(dosbox, against);
  if (!a || !b || *b <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", *a / *b);
  return text;
}

}  // namespace

std::string MakeTable(const Samples& guide, const Samples& story, const Samples& dosbox,
                      bool markdown) {
  std::ostringstream out;
  const std::vector<std::string> header = {"Figure",          "guide",          "story",
                                           "DOSBox (prompt)", "guide / DOSBox", "story / DOSBox",
                                           "must stay under"};
  std::vector<std::vector<std::string>> rows = {header};
  for (const Row& row : Rows) {
    rows.push_back({row.label, Cell(guide, row.guide, row.decimals, markdown),
                    Cell(story, row.story, row.decimals, markdown),
                    Cell(dosbox, row.dosbox, row.decimals, markdown),
                    Ratio(guide, row.guide, dosbox, row.dosbox),
                    Ratio(story, row.story, dosbox, row.dosbox),
                    row.target[0] != '\0' ? row.target : "-"});
  }
  std::vector<size_t> width(header.size(), 0);
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) width[i] = std::max(width[i], row[i].size());
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t i = 0; i < rows[r].size(); ++i) {
      std::string cell = rows[r][i];
      cell.resize(width[i], ' ');
      out << (markdown ? "| " : "") << cell << (markdown ? " " : "  ");
    }
    out << (markdown ? "|" : "") << "\n";
    if (markdown && r == 0) {
      for (size_t i = 0; i < header.size(); ++i) out << "|" << std::string(width[i] + 2, '-');
      out << "|\n";
    }
  }
  return out.str();
}

}  // namespace bench
