#pragma once
// For shots of the menu screens: once the main menu takes input, goes to one screen behind the
// curtain (in the mode that screen serves) and presses its done button a number of times, one
// press after each panel slide has ended; then makes the presses it is given, one at a time once
// the screen has settled:
//   "BTN_CREDIT"   the shown button of that name (the topmost one: a dialog's over a view's)
//   "back"         the platform's back key (escape)
//   "warrior:N"    the N-th warrior card of the pick screen's list, as shown (0 first)
//   a dialog name (TourOptions::dialog) is shown once the screen is up. The reward screen is
//   reached the way a player reaches it: FIGHT on the menu and the fight won.

#include <string>
#include <vector>

namespace engine {
class Engine;
class InputFeed;
}  // namespace engine

namespace game_entry {

struct TourOptions {
  std::string view;  // a view name ("VersusView"); empty: stay where the game is
  int donePresses = 0;
  std::vector<std::string> presses;
  std::string dialog;  // a dialog name (DailyLoginDialog) shown over the screen; empty: none
};

class ScreenTour {
 public:
  // The back key goes in through `feed`, as the platform's would.
  ScreenTour(engine::Engine& engine, engine::InputFeed& feed, TourOptions options);
  ~ScreenTour();
  ScreenTour(const ScreenTour&) = delete;
  ScreenTour& operator=(const ScreenTour&) = delete;

 private:
  void Step();
  void StepToReward();
  // True when the press was made (its target exists now).
  bool Press(const std::string& what);
  // The pump's input is in: a back key asked for lands in this frame.
  void AfterInput();

  engine::Engine& engine_;
  engine::InputFeed& feed_;
  TourOptions options_;
  bool switched_ = false;
  int wait_ = 0;
  std::size_t nextPress_ = 0;
  bool backPending_ = false;
};

}  // namespace game_entry
