#include "guide_walks.h"

namespace testing_support {

std::string Repeat(int count, const std::string& token) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += token + " ";
  return keys;
}

MenuWalk& MenuWalk::To(int x, int y) {
  keys_ += x > x_ ? Repeat((x - x_) / 4, "RIGHT") : Repeat((x_ - x) / 4, "LEFT");
  keys_ += y > y_ ? Repeat((y - y_) / 4, "DOWN") : Repeat((y_ - y) / 4, "UP");
  x_ = x;
  y_ = y;
  return *this;
}

MenuWalk& MenuWalk::Then(const std::string& tokens) {
  keys_ += tokens + " ";
  return *this;
}

std::string GuideTour() {
  return MenuWalk()
      .To(100, 40)
      .Then("ENTER ENTER ENTER ENTER ESC ESC")  // Programs
      .To(240, 40)
      .Then("ENTER ENTER ENTER ENTER ENTER ESC ESC")  // Letters
      .To(240, 60)
      .Then("ENTER ENTER ENTER ESC")  // Credits
      .To(100, 80)
      .Then("ENTER RIGHT ENTER DOWN ENTER ESC ESC")  // Computer Stuff
      .To(100, 100)
      .Then("ENTER wait:400 ESC")  // the surprise
      .Then("? ENTER " + Repeat(37, "RIGHT") + "ENTER " + Repeat(8, "DOWN") + "ENTER " +
            Repeat(23, "LEFT") + Repeat(3, "UP") + "ENTER " + Repeat(18, "UP") + "ENTER " +
            "UP UP ENTER ESC")  // the tutorial
      .To(240, 112)
      .Then("ENTER")  // leave
      .Keys();
}

}  // namespace testing_support
