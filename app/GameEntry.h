#pragma once
// The game as a player starts it: the boot scene, then the menus and the fights through the scene
// flow. While a run of it lives, it prints when the main menu first takes input (and traces it),
// and with `autoplay` it plays one round trip by itself: FIGHT on the menu, the fight ended as a
// win, CLAIM on the reward screen, and the run ends once the menu screen it returns to is up.

#include <string>

namespace engine {
class Engine;
}

namespace game_entry {

// The name of the boot scene for --scene.
inline constexpr const char* kBootScene = "Boot";

// True when `scene` starts the whole game.
bool BootsTheGame(const std::string& scene);

class GameSession {
 public:
  GameSession(engine::Engine& engine, bool autoplay);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

 private:
  void Step();

  enum class Phase { Menu, Battle, Back, Done };
  engine::Engine& engine_;
  bool autoplay_;
  Phase phase_ = Phase::Menu;
  bool announced_ = false;
};

}  // namespace game_entry
