// Key scripts that walk the Guide's Hand, shared by the suites that run the
// Guide: the main menu's Hand walk and a tour through every section.
#pragma once

#include <string>

namespace testing_support {

// `count` copies of a key token, blank-separated.
std::string Repeat(int count, const std::string& token);

// The key tokens that walk the main menu's Hand from its start (0, 144), or
// from wherever the last walk left it, to (x, y): RIGHT/LEFT, then UP/DOWN.
// The Hand moves 4 pixels a key.
class MenuWalk {
 public:
  MenuWalk& To(int x, int y);
  MenuWalk& Then(const std::string& tokens);
  const std::string& Keys() const { return keys_; }

 private:
  int x_ = 0, y_ = 144;
  std::string keys_;
};

// Every section of the Guide (Programs, Letters, Credits, Computer Stuff,
// the surprise), the Hand tutorial to its end, then leaving (LaunchChoice
// 255).
std::string GuideTour();

}  // namespace testing_support
