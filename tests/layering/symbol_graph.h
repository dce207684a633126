// The link-time graph of the built tree: which source file's object needs a
// function or variable, and which source files' objects define it. Includes
// can be clean while the link is not: a lower layer may declare a function in
// its own header and leave its definition to a program above it.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace layering {

struct SymbolGraph {
  // Source file (relative to the source root) -> symbols its object needs.
  std::map<std::string, std::set<std::string>> needs;
  // Symbol -> the source files whose objects give it a strong definition.
  std::map<std::string, std::set<std::string>> definedBy;
};

// The source file an object of CMake's build tree was compiled from, relative
// to the source root ("guide/CMakeFiles/guide_program.dir/__/runtime/hand.cpp.o"
// -> "runtime/hand.cpp"); empty for a path CMake did not lay out that way.
std::string SourceOfObject(const std::string& object);

// Reads every object file under build with nm (binutils, which the compiler
// brings).
SymbolGraph ReadSymbolGraph(const std::filesystem::path& build);

// A symbol's name as the source spells it.
std::string Demangle(const std::string& symbol);

}  // namespace layering
