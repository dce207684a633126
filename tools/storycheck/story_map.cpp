// The story's map in Graphviz's dot language: the whole story as one graph,
// or cut into parts that each fit a printed page.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>

#include "story/rules/activity_pages.h"
#include "story/rules/answer_lines.h"
#include "story/rules/page_pictures.h"
#include "story/rules/prompt_kinds.h"
#include "story_checks.h"
#include "story_stats.h"

namespace storycheck {

namespace {

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (u < 32 || u > 126) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
      out += buffer;
    } else {
      out += c;
    }
  }
  return out;
}

// The text cut to at most `most` characters at a blank, "..." marking the
// cut; then broken at blanks into lines of at most `width` characters.
std::string Wrapped(const std::string& text, size_t most, size_t width) {
  std::string cut = text;
  if (cut.size() > most) {
    size_t blank = cut.rfind(' ', most - 3);
    cut = cut.substr(0, blank == std::string::npos || blank == 0 ? most - 3 : blank) + "...";
    if (std::count(cut.begin(), cut.end(), '"') % 2 != 0) cut += '"';
  }
  std::string out, line;
  size_t start = 0;
  while (start < cut.size()) {
    size_t blank = cut.find(' ', start);
    std::string word =
        cut.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
    start = blank == std::string::npos ? cut.size() : blank + 1;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += (out.empty() ? "" : "\n") + line;
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
  return out;
}

// The sentences of a page as the reader reads them, the markers "/" and
// "<" left out and "[NAME]" as written: a sentence ends at ".", "!" or "?"
// (with the closing quote after it; not the "." of Mr, St and the like), and
// at an empty screen line, which ends a heading.
std::vector<std::string> Sentences(const Page& page) {
  std::vector<std::string> sentences;
  std::string sentence;
  auto end = [&]() {
    size_t first = sentence.find_first_not_of(' ');
    if (first != std::string::npos) sentences.push_back(sentence.substr(first));
    sentence.clear();
  };
  for (const SourceLine& line : page.text) {
    const std::string& text = line.text;
    if (text.find('<') != std::string::npos && text.find_first_not_of("< ") == std::string::npos) {
      end();
      continue;
    }
    for (size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if (c == '/' || c == '<') continue;
      if (c == ' ' && !sentence.empty() && sentence.back() == ' ') continue;
      sentence += c;
      if (c != '.' && c != '!' && c != '?') continue;
      size_t next = i + 1;
      while (next < text.size() && (text[next] == '"' || text[next] == '/' || text[next] == '\'')) {
        if (text[next] != '/') sentence += text[next];
        ++next;
      }
      if (next < text.size() && text[next] != ' ' && text[next] != '<') continue;
      size_t word = sentence.find_last_of(" \"", sentence.size() - 2);
      std::string last = sentence.substr(word == std::string::npos ? 0 : word + 1);
      last = last.substr(0, last.find_first_of(".!?"));
      if (c == '.' && IsAbbreviation(last)) continue;
      i = next - 1;
      end();
    }
    if (!sentence.empty() && sentence.back() != ' ') sentence += ' ';
  }
  end();
  for (std::string& s : sentences) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
  }
  return sentences;
}

// A sentence begun or ended inside a quotation given both its quotes.
std::string Quoted(std::string text) {
  if (std::count(text.begin(), text.end(), '"') % 2 == 0) return text;
  return text.back() == '"' ? '"' + text : text + '"';
}

// "StationClearance" as "station clearance".
std::string KindWords(const char* name) {
  std::string out;
  for (const char* c = name; *c; ++c) {
    if (std::isupper(static_cast<unsigned char>(*c)) && !out.empty()) out += ' ';
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  }
  return out;
}

constexpr size_t kTitleLength = 46;     // two lines
constexpr size_t kQuestionLength = 69;  // three lines
constexpr size_t kLineWidth = 23;

// What a page's box on the map says under its number: its first sentence
// (on a "What really happened" page, the first after that heading); on a
// page that asks the reader to choose, its question (the last sentence
// that asks one) too; on a page without
// words, what its prompt does.
std::string PageTitle(const Page& page, bool asks) {
  std::vector<std::string> sentences = Sentences(page);
  if (sentences.empty()) {
    const PromptKind* kind = FindPromptKind(page.promptKind);
    return kind ? "(" + KindWords(kind->name) + ")" : "";
  }
  size_t first = IsHistoryPage(page) && sentences.size() > 1 ? 1 : 0;
  std::string title = Wrapped(Quoted(sentences[first]), kTitleLength, kLineWidth);
  // The question: the last sentence that asks one.
  for (size_t i = sentences.size() - 1; asks && i > first; --i) {
    if (sentences[i].find('?') == std::string::npos) continue;
    title += "\n" + Wrapped(Quoted(sentences[i]), kQuestionLength, kLineWidth);
    break;
  }
  if (first == 1) title = "What really happened:\n" + title;
  return title;
}

// What the reader can do at a page's prompt besides answering, that a
// teacher plans for: the code book and the train schedule.
const char* PromptActivity(int promptKind) {
  switch (promptKind) {
    case PromptCodeBookMenu:
    case PromptCodeBookQuit:
    case PromptCodeBookQuestion:
      return "code book";
    case PromptTrainMenu:
      return "train schedule";
    default:
      return nullptr;
  }
}

struct MapNode {
  std::string id;
  std::string label;
  std::string style;  // the attributes after the label
  std::string page;   // as the reader's page numbers write it ("" for the end)
};

struct MapEdge {
  std::string from, to;
  std::vector<std::string> labels;
  bool dashed = false;
};

struct StoryMap {
  std::vector<MapNode> nodes;
  std::vector<MapEdge> edges;
  std::string start;
};

// The answers of one edge: together, broken into lines at their commas.
std::string EdgeLabel(const MapEdge& edge) {
  std::string out, line;
  for (const std::string& label : edge.labels) {
    if (!line.empty() && line.size() + 2 + label.size() > kLineWidth) {
      out += line + ",\n";
      line.clear();
    } else if (!line.empty()) {
      line += ", ";
    }
    line += label;
  }
  return out + line;
}

// Every page the program finds (the first of a number), every activity a
// page starts, pages asked for that the story lacks, and the end; edges for
// every answer, the answers from a page to the same page drawn as one edge.
StoryMap BuildMap(const Story& story, const StoryGraph& graph) {
  StoryMap map;
  auto node = [](double page) {
    std::string id = "p" + std::to_string(PageKey(page));
    for (char& c : id) {
      if (c == '-') c = 'm';
    }
    return id;
  };
  auto found = [&](size_t i) {
    auto it = story.found.find(story.pages[i].key);
    return it != story.found.end() && it->second == static_cast<int>(i);
  };
  std::set<std::string> declared;
  for (size_t i = 0; i < story.pages.size(); ++i) {
    if (!found(i)) continue;
    const Page& page = story.pages[i];
    std::set<double> targets;
    for (const Move& move : graph.moves[i]) targets.insert(move.target);
    MapNode n{node(page.number), PageText(page.number), "", PageText(page.number)};
    std::string title = PageTitle(page, targets.size() > 1);
    if (!title.empty()) n.label += "\n" + title;
    if (const char* extra = PromptActivity(page.promptKind)) {
      n.label += std::string("\n[") + extra + "]";
      n.style += ", style=filled, fillcolor=lightyellow";
    }
    if (static_cast<int>(i) == graph.start) {
      n.style = ", shape=house, style=filled, fillcolor=palegreen";
      map.start = n.id;
    }
    if (graph.isEnding[i]) n.style = ", peripheries=2, style=filled, fillcolor=lightblue";
    if (!graph.reachable[i]) n.style += ", color=red, fontcolor=red";
    declared.insert(n.id);
    map.nodes.push_back(n);
  }
  std::vector<MapNode> later;  // activities and missing pages, declared where first met
  std::map<std::pair<std::string, std::string>, size_t> edgeOf;
  auto link = [&](const std::string& from, const std::string& to, const std::string& label,
                  bool dashed) {
    auto [it, added] = edgeOf.emplace(std::make_pair(from, to), map.edges.size());
    if (added) map.edges.push_back({from, to, {}, dashed});
    map.edges[it->second].labels.push_back(label);
  };
  bool end = false;
  auto target = [&](double page) -> std::string {
    if (page == 0) {
      end = true;
      return "end";
    }
    if (page == 0.5) page = 1;
    std::string id = node(page);
    if (!story.found.count(PageKey(page)) && declared.insert(id).second) {
      map.nodes.push_back({id, PageText(page) + " (missing)",
                           ", color=red, fontcolor=red, style=dashed", PageText(page)});
    }
    return id;
  };
  for (size_t i = 0; i < story.pages.size(); ++i) {
    if (!found(i)) continue;
    const Page& page = story.pages[i];
    std::string from = node(page.number);
    for (const Move& move : graph.moves[i]) {
      const PromptKind* kind = FindPromptKind(page.promptKind);
      if (kind && kind->style == PromptStyle::ReadAgain && move.target == FirstPage) {
        continue;  // read again: back to the start
      }
      if (std::optional<Activity> activity = ActivityOfPage(move.target, page.number)) {
        std::string id = "a" + std::to_string(PageKey(move.target));
        if (activity->name == "encode" && page.number == 43.5) id += "_again";
        if (declared.insert(id).second) {
          map.nodes.push_back({id, PageText(move.target) + ": " + activity->name,
                               ", shape=box, style=\"rounded,filled\", fillcolor=lightyellow",
                               PageText(move.target)});
          for (const auto& outcome : activity->outcomes) {
            link(id, target(outcome.second), outcome.first, true);
          }
        }
        link(from, id, move.label, false);
      } else {
        link(from, target(move.target), move.label, false);
      }
    }
  }
  if (end) map.nodes.push_back({"end", "the end", ", shape=point, width=0.2", ""});
  return map;
}

void WriteGraph(const std::string& name, const std::vector<MapNode>& nodes,
                const std::vector<MapEdge>& edges, std::ostream& out) {
  out << "digraph " << name << " {\n  rankdir=TB;\n  nodesep=0.2;\n  ranksep=0.3;\n"
      << "  node [shape=box, fontname=\"Helvetica\", fontsize=11, margin=\"0.08,0.04\"];\n"
      << "  edge [fontname=\"Helvetica\", fontsize=10];\n";
  for (const MapNode& n : nodes) {
    out << "  " << n.id << " [label=\"" << Escape(n.label) << "\"" << n.style << "];\n";
  }
  for (const MapEdge& e : edges) {
    out << "  " << e.from << " -> " << e.to << " [label=\"" << Escape(EdgeLabel(e)) << "\""
        << (e.dashed ? ", style=dashed" : "") << "];\n";
  }
  out << "}\n";
}

// Each node's rank as dot would draw it from the start down: the longest
// way to it from page 1 (or from a node nothing leads to, for what page 1
// does not reach), not counting the edges that go back up, those that a
// walk from the start meets coming back to a node it is still on.
std::map<std::string, int> Ranks(const StoryMap& map) {
  std::map<std::string, std::vector<size_t>> out;
  std::map<std::string, int> incoming;
  for (size_t e = 0; e < map.edges.size(); ++e) {
    out[map.edges[e].from].push_back(e);
    ++incoming[map.edges[e].to];
  }
  std::vector<bool> back(map.edges.size(), false);
  std::vector<std::string> order;    // finished, last first once reversed
  std::map<std::string, int> state;  // 1 on the walk, 2 done
  auto walk = [&](const std::string& root) {
    std::vector<std::pair<std::string, size_t>> stack{{root, 0}};
    state[root] = 1;
    while (!stack.empty()) {
      auto& [id, next] = stack.back();
      const std::vector<size_t>& edges = out[id];
      if (next == edges.size()) {
        state[id] = 2;
        order.push_back(id);
        stack.pop_back();
        continue;
      }
      size_t e = edges[next++];
      const std::string& to = map.edges[e].to;
      if (state[to] == 1) {
        back[e] = true;
      } else if (state[to] == 0) {
        state[to] = 1;
        stack.push_back({to, 0});
      }
    }
  };
  if (!map.start.empty()) walk(map.start);
  for (const MapNode& n : map.nodes) {
    if (state[n.id] == 0 && incoming[n.id] == 0) walk(n.id);
  }
  for (const MapNode& n : map.nodes) {
    if (state[n.id] == 0) walk(n.id);
  }
  std::map<std::string, int> rank;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    int r = rank[*it];
    for (size_t e : out[*it]) {
      if (!back[e]) rank[map.edges[e].to] = std::max(rank[map.edges[e].to], r + 1);
    }
  }
  return rank;
}

size_t Lines(const std::string& label) {
  return std::count(label.begin(), label.end(), '\n') + 1;
}

// How tall a part may be, in points as dot draws it: what a printed page
// holds at four fifths of the size (the edges' 10 points printed at 8), and
// at least half that, so that a part is worth a page of its own. A rank is
// about as tall as its tallest box and the tallest answers under it, with
// dot's room above and below those answers.
constexpr double kPartMostHeight = 930;
constexpr double kPartLeastHeight = kPartMostHeight / 2;
constexpr double kLinePoints = 13.5, kBoxMargin = 8, kRankRoom = 2 * 0.3 * 72;

}  // namespace

void WriteMap(const Story& story, const StoryGraph& graph, std::ostream& out) {
  StoryMap map = BuildMap(story, graph);
  WriteGraph("lanternway", map.nodes, map.edges, out);
}

void WriteMapParts(const Story& story, const StoryGraph& graph, std::ostream& out) {
  StoryMap map = BuildMap(story, graph);
  std::map<std::string, int> rank = Ranks(map);
  int ranks = 0;
  for (const auto& [id, r] : rank) {
    if (id != "end") ranks = std::max(ranks, r + 1);
  }
  // Each rank's height: its tallest box and, under it, its tallest answers.
  std::vector<double> box(ranks, 0), answers(ranks, 0);
  for (const MapNode& n : map.nodes) {
    if (n.id != "end") box[rank[n.id]] = std::max<double>(box[rank[n.id]], Lines(n.label));
  }
  for (const MapEdge& e : map.edges) {
    answers[rank[e.from]] = std::max<double>(answers[rank[e.from]], Lines(EdgeLabel(e)));
  }
  std::vector<double> top(ranks + 1, 0);
  for (int r = 0; r < ranks; ++r) {
    top[r + 1] = top[r] + (box[r] + answers[r]) * kLinePoints + kBoxMargin + kRankRoom;
  }
  // The cuts between parts: where the fewest edges cross from the ranks
  // above to those below, the later of equals.
  std::vector<int> cuts{0};
  while (top[ranks] - top[cuts.back()] > kPartMostHeight) {
    int best = -1, fewest = 0;
    int start = cuts.back();
    for (int cut = start + 1; cut < ranks && top[cut] - top[start] <= kPartMostHeight; ++cut) {
      if (top[cut] - top[start] < kPartLeastHeight) continue;
      int crossing = 0;
      for (const MapEdge& e : map.edges) {
        if (e.to == "end") continue;
        int a = rank[e.from], b = rank[e.to];
        if ((a < cut) != (b < cut)) ++crossing;
      }
      if (best < 0 || crossing <= fewest) {
        best = cut;
        fewest = crossing;
      }
    }
    cuts.push_back(best < 0 ? start + 1 : best);
  }
  auto partOf = [&](const std::string& id) {
    return static_cast<int>(std::upper_bound(cuts.begin(), cuts.end(), rank[id]) - cuts.begin()) -
           1;
  };
  std::map<std::string, const MapNode*> byId;
  for (const MapNode& n : map.nodes) byId[n.id] = &n;
  const int parts = static_cast<int>(cuts.size());
  auto pageOf = [&](const std::string& id) {
    const MapNode& n = *byId[id];
    return "page " + n.page +
           (n.id[0] == 'a' ? " (" + n.label.substr(n.label.find(": ") + 2) + ")" : "");
  };
  for (int part = 0; part < parts; ++part) {
    std::vector<MapNode> nodes;
    std::vector<MapEdge> edges;
    std::string first;
    for (const MapNode& n : map.nodes) {
      if (n.id == "end" || partOf(n.id) != part) continue;
      // The part's first page, named in its title: the highest in the
      // story, an ending only when the part has nothing else.
      bool ending = n.style.find("peripheries") != std::string::npos;
      bool firstEnding =
          !first.empty() && byId[first]->style.find("peripheries") != std::string::npos;
      if (first.empty() || (firstEnding && !ending) ||
          (ending == firstEnding && rank[n.id] < rank[first])) {
        first = n.id;
      }
      nodes.push_back(n);
    }
    std::set<std::string> stubs;
    bool end = false;
    for (const MapEdge& e : map.edges) {
      if (e.to == "end") {
        if (partOf(e.from) != part) continue;
        end = true;
        edges.push_back(e);
        continue;
      }
      int a = partOf(e.from), b = partOf(e.to);
      if (a != part && b != part) continue;
      if (a == b) {
        edges.push_back(e);
      } else if (a == part) {
        std::string stub = "to_" + e.to;
        if (stubs.insert(stub).second) {
          nodes.push_back({stub, "on to " + pageOf(e.to) + "\n(part " + std::to_string(b + 1) + ")",
                           ", shape=plaintext, fontcolor=\"#333333\"", ""});
        }
        edges.push_back({e.from, stub, e.labels, e.dashed});
      } else {
        std::string stub = "from_" + e.from;
        if (stubs.insert(stub).second) {
          nodes.push_back({stub,
                           "from " + pageOf(e.from) + "\n(part " + std::to_string(a + 1) + ")",
                           ", shape=plaintext, fontcolor=\"#333333\"", ""});
        }
        edges.push_back({stub, e.to, e.labels, e.dashed});
      }
    }
    if (end) nodes.push_back(*byId["end"]);
    std::string name = "\"Part " + std::to_string(part + 1) + " of " + std::to_string(parts) +
                       (first.empty() ? "" : ", from " + pageOf(first)) + "\"";
    WriteGraph(name, nodes, edges, out);
  }
}

}  // namespace storycheck
