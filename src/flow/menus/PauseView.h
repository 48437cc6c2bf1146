#pragma once
// The battle's pause screen: walking in pauses the fight; RESUME lets it go on, EXIT leaves for the
// main menu without a result. Escape, the phone's back key and the pad's Start or Back open it
// while the fight can be paused and close it again (so does the pad's B on the screen). The window
// losing focus opens it too, as soon as the fight can be paused; focus coming back leaves it up.

#include <cstdint>

#include "battle/PauseScreen.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/View.h"

namespace engine {
class Input;
}

class PauseView : public View, public PauseScreen {
 public:
  engine::Ref<engine::Button> BTN_RESUME;
  engine::Ref<engine::Button> BTN_EXIT;

  void OnResume();
  void OnExit();

  bool PreWalkIn() override;
  void WalkedIn() override;
  void ShowPauseScreen() override;

  // The keys that open and close the pause screen went down this frame.
  static bool PauseKeyDown(const engine::Input& input);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsCurrent() const;
  bool leaving_ = false;
  // The frame the screen came in: the key that opened it does not close it again.
  std::int64_t shownFrame_ = -1;
  // The application went to the background and the fight is not paused yet.
  bool pauseOnFocusLoss_ = false;
};
