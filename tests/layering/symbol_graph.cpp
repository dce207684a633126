#include "symbol_graph.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace layering {

std::string SourceOfObject(const std::string& object) {
  const std::string marker = "/CMakeFiles/";
  size_t at = object.find(marker);
  if (at == std::string::npos) return "";
  size_t dir = object.find(".dir/", at + marker.size());
  if (dir == std::string::npos || object.size() < 2 || object.compare(object.size() - 2, 2, ".o")) {
    return "";
  }
  // CMake writes a source outside the target's folder under "__" for each "..".
  std::string inside = object.substr(dir + 5, object.size() - 2 - (dir + 5));
  fs::path source = fs::path(object.substr(0, at));
  for (const fs::path& step : fs::path(inside)) source /= step == "__" ? fs::path("..") : step;
  return source.lexically_normal().generic_string();
}

std::string Demangle(const std::string& symbol) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : symbol;
}

namespace {

// Runs nm over the objects, a batch at a time, calling take(object, symbol,
// type) for each line of its portable output.
template <typename Take>
void ReadSymbols(const std::vector<std::string>& objects, Take take) {
  constexpr size_t Batch = 64;
  for (size_t first = 0; first < objects.size(); first += Batch) {
    std::string command = "nm -P -A";
    for (size_t i = first; i < objects.size() && i < first + Batch; ++i) {
      command += " '" + objects[i] + "'";
    }
    command += " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run nm");
    char line[4096];
    while (std::fgets(line, sizeof line, pipe.get())) {
      // "object: symbol type [value size]"
      std::string text(line);
      size_t colon = text.find(": ");
      if (colon == std::string::npos) continue;
      std::istringstream rest(text.substr(colon + 2));
      std::string symbol, type;
      if (rest >> symbol >> type) take(text.substr(0, colon), symbol, type);
    }
  }
}

}  // namespace

SymbolGraph ReadSymbolGraph(const fs::path& build) {
  std::map<std::string, std::string> sourceOf;  // object path -> source
  std::vector<std::string> objects;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(build)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".o") continue;
    std::string relative = fs::relative(entry.path(), build).generic_string();
    std::string source = SourceOfObject(relative);
    if (source.empty()) continue;
    objects.push_back(entry.path().string());
    sourceOf[entry.path().string()] = source;
  }
  SymbolGraph graph;
  ReadSymbols(
      objects, [&](const std::string& object, const std::string& symbol, const std::string& type) {
        auto found = sourceOf.find(object);
        if (found == sourceOf.end()) return;
        if (type == "U") {
          graph.needs[found->second].insert(symbol);
        } else if (type.size() == 1 && std::string("TDBRG").find(type[0]) != std::string::npos) {
          // Weak and common definitions (inline functions, templates) are made
          // wherever they are used; only a strong definition says who provides it.
          graph.definedBy[symbol].insert(found->second);
        }
      });
  return graph;
}

}  // namespace layering
