#pragma once
// For shots of the menu screens: once the main menu takes input, goes to one screen behind the
// curtain (in the mode that screen serves) and presses its done button a number of times, one
// press after each panel slide has ended, or opens a dialog over it. The reward screen is reached
// the way a player reaches it: FIGHT on the menu and the fight won.

#include <string>

namespace engine {
class Engine;
}

namespace game_entry {

class ScreenTour {
 public:
  // `view` is a view name ("VersusView"); empty: no tour. `dialog` is a dialog name shown once the
  // screen is up; empty: none.
  ScreenTour(engine::Engine& engine, std::string view, int presses, std::string dialog = {});
  ~ScreenTour();
  ScreenTour(const ScreenTour&) = delete;
  ScreenTour& operator=(const ScreenTour&) = delete;

 private:
  void Step();
  void StepToReward();

  engine::Engine& engine_;
  std::string view_;
  int presses_ = 0;
  std::string dialog_;
  bool switched_ = false;
  int wait_ = 0;
};

}  // namespace game_entry
