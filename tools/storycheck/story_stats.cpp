#include "story_stats.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "story/rules/prompt_kinds.h"

namespace storycheck {

namespace {

bool IsVowel(const std::string& letters, size_t i) {
  char c = letters[i];
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || (c == 'y' && i > 0);
}

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "[NAME]" and "[CW1]" to "[CW5]" (in any case) replaced as the reader meets
// them; "/" and "<" left out.
std::string AsRead(const std::string& line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    std::string rest = Upper(line.substr(i, 6));
    if (rest == "[NAME]") {
      out += "Mike";
      i += 5;
    } else if (rest.size() >= 5 && rest.compare(0, 3, "[CW") == 0 && rest[3] >= '1' &&
               rest[3] <= '5' && rest[4] == ']') {
      out += "signal";
      i += 4;
    } else if (line[i] != '/' && line[i] != '<') {
      out += line[i];
    }
  }
  return out;
}

bool EmptyScreenLine(const std::string& line) {
  return line.find('<') != std::string::npos && line.find_first_not_of("< ") == std::string::npos;
}

// Reads words and sentence ends as TextCounts describes them.
struct Counter {
  TextCounts counts;
  std::string word;      // the word being read
  std::string lastWord;  // the word that ended at the character before, if any
  int sentenceWords = 0;

  void EndWord() {
    lastWord.clear();
    if (word.empty()) return;
    bool alnum = std::any_of(word.begin(), word.end(),
                             [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    if (alnum) {
      ++counts.words;
      ++sentenceWords;
      counts.syllables += Syllables(word);
      lastWord = word;
    }
    word.clear();
  }
  void EndSentence() {
    EndWord();
    if (sentenceWords > 0) ++counts.sentences;
    sentenceWords = 0;
  }
  void Read(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      bool letterNext =
          i + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[i + 1]));
      if (std::isalnum(c)) {
        word += text[i];
      } else if (c == '\'' && !word.empty() && letterNext) {
        word += text[i];
      } else if (c == '.' || c == '!' || c == '?') {
        bool afterWord = !word.empty();
        EndWord();
        if (c == '.' && afterWord && IsAbbreviation(lastWord)) continue;
        EndSentence();
      } else {
        EndWord();
      }
    }
    EndWord();
  }
};

}  // namespace

bool IsAbbreviation(std::string word) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* a : {"mr", "mrs", "ms", "dr", "st", "mt", "jr", "sr"}) {
    if (word == a) return true;
  }
  return false;
}

TextCounts& operator+=(TextCounts& total, const TextCounts& more) {
  total.words += more.words;
  total.sentences += more.sentences;
  total.syllables += more.syllables;
  return total;
}

int Syllables(std::string_view word) {
  std::string letters;
  int digits = 0;
  for (char c : word) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isdigit(u)) ++digits;
    if (std::isalpha(u)) letters += static_cast<char>(std::tolower(u));
  }
  if (letters.empty()) return std::max(digits, 1);
  if (letters.size() <= 3) return 1 + digits;
  std::string s = letters;
  auto before = [&](size_t fromEnd) { return s[s.size() - 1 - fromEnd]; };
  bool cut = false;
  if (EndsWith(s, "es")) {
    char c = before(2);
    bool sounded = c == 's' || c == 'x' || c == 'z' || c == 'c' || c == 'g' ||
                   EndsWith(s, "ches") || EndsWith(s, "shes");
    cut = !sounded;
  } else if (EndsWith(s, "ed")) {
    char c = before(2);
    cut = c != 't' && c != 'd';
  } else if (EndsWith(s, "e")) {
    s.pop_back();
  }
  if (cut) s.resize(s.size() - 2);
  int groups = 0;
  // "-le" after a consonant is sounded (table, apples, settled), but not
  // after l, r or w (called, curled, howled).
  if (s.size() >= 3 && s.back() == 'l' && s.size() < letters.size()) {
    char c = s[s.size() - 2];
    if (!IsVowel(s, s.size() - 2) && c != 'l' && c != 'r' && c != 'w') ++groups;
  }
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsVowel(s, i) && (i == 0 || !IsVowel(s, i - 1))) ++groups;
  }
  return std::max(groups, 1) + digits;
}

TextCounts CountText(const std::vector<std::string>& lines) {
  Counter counter;
  for (const std::string& line : lines) {
    if (EmptyScreenLine(line)) {
      counter.EndSentence();
    } else {
      counter.Read(AsRead(line));
    }
  }
  counter.EndSentence();
  return counter.counts;
}

TextCounts CountPage(const Page& page) {
  std::vector<std::string> lines;
  for (const SourceLine& line : page.text) lines.push_back(line.text);
  return CountText(lines);
}

double GradeLevel(const TextCounts& counts) {
  if (counts.words == 0 || counts.sentences == 0) return 0;
  return 0.39 * counts.words / counts.sentences + 11.8 * counts.syllables / counts.words - 15.59;
}

namespace {

// The pages a move leads to once activities have run; -1 for the end of the
// story and for a restart, which is no page of the way on.
std::vector<int> WayOf(const Story& story, const Page& page, const Move& move) {
  if (move.target == 0 || move.target == 0.5) return {-1};
  return Landings(story, page, move);
}

// Where a page can go on to, quitting aside (-1: the end or a restart).
std::vector<int> Onward(const Story& story, const StoryGraph& graph, int page) {
  std::set<int> out;
  for (const Move& move : graph.moves[page]) {
    if (move.quits) continue;
    for (int to : WayOf(story, story.pages[page], move)) out.insert(to);
  }
  return {out.begin(), out.end()};
}

// The prompts whose next page comes from the reader's answer and the page's
// own answer lines (yes or no, a typed answer, the menus), not from the
// dialog itself.
bool ReaderDecides(int promptKind) {
  const PromptKind* kind = FindPromptKind(promptKind);
  if (!kind) return false;
  switch (kind->style) {
    case PromptStyle::Key:
    case PromptStyle::Text:
    case PromptStyle::Menu:
    case PromptStyle::MenuEscGoesOn:
      return true;
    default:
      return false;
  }
}

// The page the program finds for its number (not a later copy of it).
bool IsFoundPage(const Story& story, size_t i) {
  auto found = story.found.find(story.pages[i].key);
  return found != story.found.end() && found->second == static_cast<int>(i);
}

// A reachable page whose answers can lead to two or more different pages,
// with its branches: for each different target, the pages it lands on.
struct Branches {
  std::vector<double> targets;
  std::vector<std::vector<int>> landings;
};

Branches BranchesOf(const Story& story, const StoryGraph& graph, int i) {
  Branches out;
  std::set<long> seen;
  for (const Move& move : graph.moves[i]) {
    if (move.quits) continue;
    double target = move.target == 0.5 ? 1 : move.target;
    if (!seen.insert(PageKey(target)).second) continue;
    out.targets.push_back(target);
    out.landings.push_back(WayOf(story, story.pages[i], move));
  }
  return out;
}

// The decision points and what is known of them while they are classified:
// a page whose choice is found not to be real is a detour, which a branch
// passes through by its ways on (its branches that come back are left out).
struct DecisionMap {
  std::vector<bool> isDecision;
  std::vector<bool> passable;
  std::vector<std::set<int>> backLandings;  // per page: the landings of its branches that come back
};

enum class Outcome { Fail, Loop, Reach };

// How many pages one branch's ways may visit in all; far more than a story
// of hundreds of pages needs, and a bound on the time a story made of
// nothing but many-answer pages can take.
constexpr long kWalkSteps = 200000;
constexpr long kStretchSteps = 5000000;

// Follows every way of one branch of a decision point toward a goal page.
struct BranchWalk {
  const Story& story;
  const StoryGraph& graph;
  const DecisionMap& map;
  int from;  // the decision point
  int goal;
  bool cameBack = false;  // some way came back to the decision point
  int farthest = 0;       // the most pages read before the goal along a way that reaches it
  std::vector<bool> onPath;
  long steps = 0;

  BranchWalk(const Story& s, const StoryGraph& g, const DecisionMap& m, int decision, int to)
      : story(s), graph(g), map(m), from(decision), goal(to) {}

  std::vector<int> Next(int page) const {
    std::vector<int> next = Onward(story, graph, page);
    if (!map.passable[page]) return next;
    std::vector<int> on;
    for (int to : next) {
      if (!map.backLandings[page].count(to)) on.push_back(to);
    }
    return on;
  }

  // The depth-th page of the branch. A way fails at an ending, a restart, a
  // dead end, a real choice, or when it has read kNearPages pages without
  // reaching the goal; a way that comes round to a page it has passed (the
  // decision point among them) loops, which the reader leaves by another
  // answer.
  Outcome Walk(int page, int depth) {
    // A branch of more ways than this is followed no further: it parts.
    if (++steps > kWalkSteps) return Outcome::Fail;
    if (page == goal) {
      farthest = std::max(farthest, depth - 1);
      if (page == from) cameBack = true;
      return Outcome::Reach;
    }
    if (page < 0) return Outcome::Fail;
    if (page == from) cameBack = true;
    if (onPath[page]) return Outcome::Loop;
    if (depth > kNearPages || graph.isEnding[page] ||
        (map.isDecision[page] && !map.passable[page])) {
      return Outcome::Fail;
    }
    std::vector<int> next = Next(page);
    if (next.empty()) return Outcome::Fail;
    onPath[page] = true;
    Outcome result = Outcome::Loop;
    for (int to : next) {
      Outcome o = Walk(to, depth + 1);
      if (o == Outcome::Fail) result = Outcome::Fail;
      if (o == Outcome::Reach && result == Outcome::Loop) result = Outcome::Reach;
    }
    onPath[page] = false;
    return result;
  }
  Outcome Walk(const std::vector<int>& landings) {
    onPath.assign(story.pages.size(), false);
    onPath[from] = true;
    if (landings.empty()) return Outcome::Fail;
    Outcome result = Outcome::Loop;
    for (int to : landings) {
      Outcome o = Walk(to, 1);
      if (o == Outcome::Fail) result = Outcome::Fail;
      if (o == Outcome::Reach && result == Outcome::Loop) result = Outcome::Reach;
    }
    return result;
  }

  // The pages a branch reaches with at most kNearPages pages read before
  // them, nearest first (by the fewest pages before them).
  std::vector<int> Near(const std::vector<int>& landings) const {
    std::vector<int> depth(story.pages.size(), -1), out, now;
    for (int to : landings) {
      if (to >= 0 && to != from && depth[to] < 0) {
        depth[to] = 1;
        now.push_back(to);
      }
    }
    for (int d = 1; !now.empty(); ++d) {
      std::vector<int> next;
      for (int page : now) {
        out.push_back(page);
        if (d > kNearPages || graph.isEnding[page] ||
            (map.isDecision[page] && !map.passable[page])) {
          continue;
        }
        for (int to : Next(page)) {
          if (to >= 0 && to != from && depth[to] < 0) {
            depth[to] = d + 1;
            next.push_back(to);
          }
        }
      }
      now = std::move(next);
    }
    return out;
  }
};

Decision Classify(const Story& story, const StoryGraph& graph, const DecisionMap& map, int page) {
  Decision decision;
  decision.page = page;
  Branches branches = BranchesOf(story, graph, page);
  decision.targets = branches.targets;
  bool anyBack = false;
  std::vector<const std::vector<int>*> waysOn;
  for (size_t b = 0; b < branches.targets.size(); ++b) {
    BranchWalk back(story, graph, map, page, page);
    if (back.Walk(branches.landings[b]) == Outcome::Reach) {
      decision.back.push_back(branches.targets[b]);
      decision.onlyBack.push_back(branches.targets[b]);
      anyBack = true;
    } else {
      waysOn.push_back(&branches.landings[b]);
      if (back.cameBack) decision.back.push_back(branches.targets[b]);
      anyBack = anyBack || back.cameBack;
    }
  }
  int meet = -1, meetAfter = 0;
  if (waysOn.size() >= 2) {
    BranchWalk first(story, graph, map, page, -2);
    for (int x : first.Near(*waysOn.front())) {
      int most = 0;
      bool all = std::all_of(waysOn.begin(), waysOn.end(), [&](const std::vector<int>* way) {
        BranchWalk walk(story, graph, map, page, x);
        bool reaches = walk.Walk(*way) == Outcome::Reach;
        most = std::max(most, walk.farthest);
        return reaches;
      });
      if (all) {
        meet = x;
        meetAfter = most;
        break;
      }
    }
  }
  if (waysOn.size() < 2 || (meet >= 0 && anyBack)) {
    decision.kind = DecisionKind::Retry;
  } else if (meet >= 0) {
    decision.kind = DecisionKind::Rejoin;
  }
  if (decision.kind != DecisionKind::Real && meet >= 0) {
    decision.meet = meet;
    decision.meetAfter = meetAfter;
  }
  return decision;
}

}  // namespace

const char* DecisionKindName(DecisionKind kind) {
  switch (kind) {
    case DecisionKind::Retry:
      return "retry";
    case DecisionKind::Rejoin:
      return "rejoin";
    default:
      return "real";
  }
}

std::vector<Decision> DecisionPoints(const Story& story, const StoryGraph& graph) {
  const size_t n = story.pages.size();
  if (graph.moves.size() != n) return {};
  DecisionMap map{std::vector<bool>(n, false), std::vector<bool>(n, false),
                  std::vector<std::set<int>>(n)};
  for (size_t i = 0; i < n; ++i) {
    map.isDecision[i] = IsFoundPage(story, i) && graph.reachable[i] &&
                        ReaderDecides(story.pages[i].promptKind) &&
                        BranchesOf(story, graph, static_cast<int>(i)).targets.size() >= 2;
  }
  // Every decision point starts as a real choice, which no branch passes;
  // each one found to be a detour lets the others' branches through it, which
  // can only show more detours, until none is found.
  std::vector<Decision> out;
  for (bool changed = true; changed;) {
    changed = false;
    out.clear();
    for (size_t i = 0; i < n; ++i) {
      if (!map.isDecision[i]) continue;
      out.push_back(Classify(story, graph, map, static_cast<int>(i)));
    }
    for (const Decision& d : out) {
      if (d.kind == DecisionKind::Real || map.passable[d.page]) continue;
      map.passable[d.page] = true;
      Branches branches = BranchesOf(story, graph, d.page);
      for (size_t b = 0; b < branches.targets.size(); ++b) {
        const std::vector<double>& only = d.onlyBack;
        if (std::find(only.begin(), only.end(), branches.targets[b]) == only.end()) continue;
        for (int to : branches.landings[b]) map.backLandings[d.page].insert(to);
      }
      changed = true;
    }
  }
  auto keys = [](const Decision& d) {
    std::set<long> k;
    for (double t : d.targets) k.insert(PageKey(t));
    return k;
  };
  for (size_t k = 0; k < out.size(); ++k) {
    for (size_t e = 0; e < k; ++e) {
      if (out[e].sameAs < 0 && keys(out[e]) == keys(out[k])) {
        out[k].sameAs = out[e].page;
        break;
      }
    }
  }
  return out;
}

namespace {

struct StretchSearch {
  const Story& story;
  const StoryGraph& graph;
  std::vector<bool> real;  // the real choices' pages
  std::vector<bool> onPath;
  std::vector<int> path, best;
  long steps = 0;

  void Walk(int page) {
    if (++steps > kStretchSteps) return;
    if (page < 0 || real[page] || onPath[page]) {
      if (path.size() > best.size()) best = path;
      return;
    }
    onPath[page] = true;
    path.push_back(page);
    std::vector<int> next = graph.isEnding[page] ? std::vector<int>{} : Onward(story, graph, page);
    if (next.empty() && path.size() > best.size()) best = path;
    for (int to : next) Walk(to);
    path.pop_back();
    onPath[page] = false;
  }
};

}  // namespace

Stretch LongestStretch(const Story& story, const StoryGraph& graph,
                       const std::vector<Decision>& decisions) {
  const size_t n = story.pages.size();
  StretchSearch search{story, graph, std::vector<bool>(n, false), std::vector<bool>(n, false), {},
                       {},    0};
  if (graph.moves.size() != n || graph.start < 0) return {};
  for (const Decision& d : decisions) search.real[d.page] = d.kind == DecisionKind::Real;
  search.Walk(graph.start);
  for (const Decision& d : decisions) {
    if (d.kind != DecisionKind::Real) continue;
    for (int to : Onward(story, graph, d.page)) search.Walk(to);
  }
  return {search.best, search.steps <= kStretchSteps};
}

bool IsHistoryPage(const Page& page) {
  // The first file line with words, up to its first "<": its words in lower
  // case, one blank between them.
  for (const SourceLine& line : page.text) {
    std::string heading = AsRead(line.text.substr(0, line.text.find('<')));
    std::string words;
    for (char c : heading + " ") {
      unsigned char u = static_cast<unsigned char>(c);
      if (std::isalnum(u)) {
        words += static_cast<char>(std::tolower(u));
      } else if (!words.empty() && words.back() != ' ') {
        words += ' ';
      }
    }
    if (!words.empty()) return words == "what really happened ";
  }
  return false;
}

namespace {

std::string Fixed(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

std::vector<int> PathTo(const StoryGraph& graph, int page) {
  std::vector<int> path;
  for (int at = page; at >= 0; at = graph.parent[at]) path.push_back(at);
  std::reverse(path.begin(), path.end());
  return path;
}

// Every figure of the statistics, worked out once for both forms.
struct Figures {
  TextCounts text;     // the whole story
  TextCounts story;    // the pages that are not "What really happened"
  TextCounts history;  // the "What really happened" pages
  std::vector<int> historyPages;
  double historyMean = 0;
  int historyHighest = -1;  // the page of the highest grade
  int pictures = 0;
  std::vector<int> endings;
  std::vector<Decision> decisions;
  int counts[3] = {0, 0, 0};  // by DecisionKind
  Stretch stretch;
};

int Count(const Figures& f, DecisionKind kind) {
  return f.counts[static_cast<int>(kind)];
}

Figures FiguresOf(const Story& story, const StoryGraph& graph) {
  Figures f;
  for (size_t i = 0; i < story.pages.size(); ++i) {
    const Page& page = story.pages[i];
    TextCounts counts = CountPage(page);
    f.text += counts;
    if (!page.commands.loads.empty()) ++f.pictures;
    if (graph.isEnding.size() == story.pages.size() && graph.isEnding[i]) {
      f.endings.push_back(static_cast<int>(i));
    }
    if (IsHistoryPage(page)) {
      f.history += counts;
      f.historyPages.push_back(static_cast<int>(i));
      f.historyMean += GradeLevel(counts);
      if (f.historyHighest < 0 ||
          GradeLevel(counts) > GradeLevel(CountPage(story.pages[f.historyHighest]))) {
        f.historyHighest = static_cast<int>(i);
      }
    } else {
      f.story += counts;
    }
  }
  if (!f.historyPages.empty()) f.historyMean /= static_cast<double>(f.historyPages.size());
  f.decisions = DecisionPoints(story, graph);
  for (const Decision& d : f.decisions) {
    if (d.kind != DecisionKind::Real || d.sameAs < 0) ++f.counts[static_cast<int>(d.kind)];
  }
  f.stretch = LongestStretch(story, graph, f.decisions);
  return f;
}

std::string CountsText(const TextCounts& c) {
  auto count = [](int n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
  };
  return count(c.words, "word") + ", " + count(c.sentences, "sentence") + ", " +
         count(c.syllables, "syllable");
}

std::string Where(const Page& page) {
  return "page " + PageText(page.number) + " (" + page.file + ":" +
         std::to_string(page.headerLine) + ")";
}

std::string TargetText(double target) {
  return target == 0 ? "the end" : PageText(target);
}

std::string PagesText(const Story& story, const std::vector<int>& pages) {
  std::string out;
  for (int p : pages) out += " " + PageText(story.pages[p].number);
  return out;
}

}  // namespace

void WriteStats(const Story& story, const StoryGraph& graph, std::ostream& out) {
  Figures f = FiguresOf(story, graph);
  out << "files: " << story.files.size() << "\n";
  out << "pages: " << story.pages.size() << "\n";
  out << "words: " << f.text.words << "\n";
  out << "pages with a picture: " << f.pictures << "\n";
  out << "endings: " << f.endings.size() << "\n";
  for (int i : f.endings) {
    out << "  " << Where(story.pages[i]) << ": ";
    if (!graph.reachable[i]) {
      out << "cannot be reached\n";
      continue;
    }
    std::vector<int> path = PathTo(graph, i);
    out << path.size() << " pages:" << PagesText(story, path) << "\n";
  }
  out << "decision points: " << f.decisions.size() << " (near: " << kNearPages
      << " pages or fewer)\n";
  const std::pair<DecisionKind, const char*> kinds[] = {
      {DecisionKind::Real, "real choices"},
      {DecisionKind::Retry,
       "retry loops (an answer comes back to the question near, the others go one way)"},
      {DecisionKind::Rejoin, "rejoins (the ways on meet again near)"}};
  for (const auto& [kind, title] : kinds) {
    out << title << ": " << Count(f, kind) << "\n";
    for (const Decision& d : f.decisions) {
      if (d.kind != kind) continue;
      out << "  " << Where(story.pages[d.page]) << ": to";
      for (size_t k = 0; k < d.targets.size(); ++k) {
        out << (k ? ", " : " ") << TargetText(d.targets[k]);
      }
      if (!d.back.empty()) {
        out << "; back to it from";
        for (size_t k = 0; k < d.back.size(); ++k) out << (k ? ", " : " ") << TargetText(d.back[k]);
      }
      if (d.kind == DecisionKind::Real && d.sameAs >= 0) {
        out << "; the same choice as page " << PageText(story.pages[d.sameAs].number)
            << ", not counted again";
      }
      if (d.meet >= 0) {
        out << "; the ways on meet at page " << PageText(story.pages[d.meet].number) << " after "
            << d.meetAfter << (d.meetAfter == 1 ? " page" : " pages");
      }
      out << "\n";
    }
  }
  out << "longest stretch without a real choice: " << (f.stretch.complete ? "" : "at least ")
      << f.stretch.pages.size() << " pages:" << PagesText(story, f.stretch.pages) << "\n";
  out << "reading level (Flesch-Kincaid grade): " << Fixed(GradeLevel(f.text)) << " ("
      << CountsText(f.text) << ")\n";
  out << "  the story's pages together: " << Fixed(GradeLevel(f.story)) << " ("
      << CountsText(f.story) << ")\n";
  out << "  the \"What really happened\" pages together: " << Fixed(GradeLevel(f.history)) << " ("
      << CountsText(f.history) << "), " << f.historyPages.size()
      << (f.historyPages.size() == 1 ? " page" : " pages");
  if (f.historyHighest >= 0) {
    out << ", their mean " << Fixed(f.historyMean) << ", the highest "
        << Fixed(GradeLevel(CountPage(story.pages[f.historyHighest]))) << " on page "
        << PageText(story.pages[f.historyHighest].number);
  }
  out << "\n";
  for (int i : f.historyPages) {
    TextCounts counts = CountPage(story.pages[i]);
    out << "    " << Where(story.pages[i]) << ": " << Fixed(GradeLevel(counts)) << "\n";
  }
  out << "  each page (* What really happened):\n";
  for (const Page& page : story.pages) {
    TextCounts counts = CountPage(page);
    if (counts.words == 0) continue;
    out << (IsHistoryPage(page) ? "  * " : "    ") << Where(page) << ": "
        << Fixed(GradeLevel(counts)) << " (" << CountsText(counts) << ")\n";
  }
}

void WriteStatsJson(const Story& story, const StoryGraph& graph, std::ostream& out) {
  Figures f = FiguresOf(story, graph);
  auto counts = [&](const TextCounts& c) {
    out << "\"grade\":" << Fixed(GradeLevel(c)) << ",\"words\":" << c.words
        << ",\"sentences\":" << c.sentences << ",\"syllables\":" << c.syllables;
  };
  auto pages = [&](const std::vector<int>& list) {
    out << "[";
    for (size_t k = 0; k < list.size(); ++k) {
      out << (k ? "," : "") << PageText(story.pages[list[k]].number);
    }
    out << "]";
  };
  out << "{\"files\":" << story.files.size() << ",\"pages\":" << story.pages.size()
      << ",\"words\":" << f.text.words << ",\"pictures\":" << f.pictures << ",\"endings\":[";
  for (size_t k = 0; k < f.endings.size(); ++k) {
    int i = f.endings[k];
    out << (k ? "," : "") << "{\"page\":" << PageText(story.pages[i].number) << ",\"path\":";
    pages(graph.reachable[i] ? PathTo(graph, i) : std::vector<int>{});
    out << "}";
  }
  out << "],\"near\":" << kNearPages << ",\"decisions\":[";
  for (size_t k = 0; k < f.decisions.size(); ++k) {
    const Decision& d = f.decisions[k];
    out << (k ? "," : "") << "{\"page\":" << PageText(story.pages[d.page].number) << ",\"kind\":\""
        << DecisionKindName(d.kind) << "\",\"targets\":[";
    for (size_t t = 0; t < d.targets.size(); ++t) out << (t ? "," : "") << PageText(d.targets[t]);
    out << "],\"back\":[";
    for (size_t t = 0; t < d.back.size(); ++t) out << (t ? "," : "") << PageText(d.back[t]);
    out << "],\"sameAs\":";
    if (d.sameAs >= 0) {
      out << PageText(story.pages[d.sameAs].number);
    } else {
      out << "null";
    }
    out << ",\"meet\":";
    if (d.meet >= 0) {
      out << PageText(story.pages[d.meet].number) << ",\"meetAfter\":" << d.meetAfter;
    } else {
      out << "null";
    }
    out << "}";
  }
  out << "],\"realChoices\":" << Count(f, DecisionKind::Real)
      << ",\"retryLoops\":" << Count(f, DecisionKind::Retry)
      << ",\"rejoins\":" << Count(f, DecisionKind::Rejoin)
      << ",\"longestStretch\":{\"length\":" << f.stretch.pages.size()
      << ",\"complete\":" << (f.stretch.complete ? "true" : "false") << ",\"pages\":";
  pages(f.stretch.pages);
  out << "},\"reading\":{";
  counts(f.text);
  out << ",\"story\":{";
  counts(f.story);
  out << "},\"history\":{";
  counts(f.history);
  out << ",\"mean\":" << Fixed(f.historyMean) << ",\"highest\":";
  if (f.historyHighest >= 0) {
    out << "{\"page\":" << PageText(story.pages[f.historyHighest].number)
        << ",\"grade\":" << Fixed(GradeLevel(CountPage(story.pages[f.historyHighest]))) << "}";
  } else {
    out << "null";
  }
  out << ",\"pages\":";
  pages(f.historyPages);
  out << "},\"pages\":[";
  bool first = true;
  for (const Page& page : story.pages) {
    TextCounts c = CountPage(page);
    if (c.words == 0) continue;
    out << (first ? "" : ",") << "{\"page\":" << PageText(page.number) << ",";
    first = false;
    counts(c);
    out << ",\"history\":" << (IsHistoryPage(page) ? "true" : "false") << "}";
  }
  out << "]}}";
}

}  // namespace storycheck
