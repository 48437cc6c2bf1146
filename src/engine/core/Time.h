#pragma once
// Frame time, written by Engine::Tick. Game time is scaled by timeScale; real time is not.

#include <cstdint>

namespace engine {

class Time {
 public:
  // Seconds of game time of this frame (dt × timeScale).
  static float deltaTime() { return State().deltaTime; }
  static float unscaledDeltaTime() { return State().unscaledDeltaTime; }
  // Game seconds since the engine started (scaled). Kept in double so long runs stay exact.
  static float time() { return static_cast<float>(State().time); }
  static double timeAsDouble() { return State().time; }
  // Real seconds since the engine started (unscaled).
  static float realtimeSinceStartup() { return static_cast<float>(State().realtime); }
  static double realtimeAsDouble() { return State().realtime; }
  static std::int64_t frameCount() { return State().frameCount; }
  static float timeScale() { return State().timeScale; }
  static void SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
  // Length of one fixed step (50 Hz).
  static float fixedDeltaTime() { return State().fixedDeltaTime; }
  // True while FixedUpdate callbacks run; deltaTime then reads the fixed step.
  static bool inFixedTimeStep() { return State().inFixedStep; }

 private:
  friend class Engine;
  struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double realtime = 0;
    double fixedTime = 0;
    std::int64_t frameCount = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    bool inFixedStep = false;
  };
  static TimeState& State() {
    static TimeState state;
    return state;
  }
};

}  // namespace engine
