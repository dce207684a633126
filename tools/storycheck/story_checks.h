// The checks over a read story: answers and prompts, layout, the links
// between pages, reachability from page 1, endings and dead ends; and the
// story's map built from the same links (its statistics: story_stats.h).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "page_moves.h"
#include "story_model.h"

namespace storycheck {

struct StoryGraph {
  // For every page (index into Story::pages): its moves.
  std::vector<std::vector<Move>> moves;
  std::vector<bool> reachable;  // from page 1
  std::vector<bool> endsReach;  // an ending can be reached from it
  std::vector<bool> isEnding;   // asks whether to read again, or ends the story
  std::vector<int> parent;      // shortest path tree from page 1 (-1: none)
  int start = -1;               // page 1
};

// Runs every check; appends to diagnostics and returns the graph.
StoryGraph CheckStory(const Story& story, std::vector<Diagnostic>& diagnostics);

// The story map in Graphviz's dot language: every page found (its number,
// its first sentence and, where the reader chooses, its question), every
// activity, and an edge for each page turn with the answers that take it.
void WriteMap(const Story& story, const StoryGraph& graph, std::ostream& out);
// The same map cut into parts of a few ranks from the top down, where the
// fewest edges cross, one graph after another, each small enough to print
// on a page; an edge to or from another part ends at a note naming the page
// and its part.
void WriteMapParts(const Story& story, const StoryGraph& graph, std::ostream& out);

}  // namespace storycheck
