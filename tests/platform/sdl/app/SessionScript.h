#pragma once
// Hand-written whole-session recordings (version 2, see app/Recording.h) for tests that drive the
// real game through its screens: a header naming the entry, then frames of input events, e.g.
//   SessionScript("battle").Idle(400).Click(640, 40).Idle(100).Text()

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sdlbackend::testing {

class SessionScript {
 public:
  // `command` is "battle" or "run" (no subcommand); `scene` the first scene of a run.
  explicit SessionScript(std::string command = "battle", std::string scene = "Battle", std::uint64_t seed = 3)
      : command_(std::move(command)), scene_(std::move(scene)), seed_(seed) {}

  SessionScript& Idle(int frames) {
    for (int i = 0; i < frames; ++i)
      frames_.push_back("{}");
    return *this;
  }
  // A frame line as written (e.g. R"({"axes":{"Horizontal":1}})").
  SessionScript& Frame(std::string line) {
    frames_.push_back(std::move(line));
    return *this;
  }
  // The mouse pressed at (x, y) in viewport pixels, released on the next frame: two frames.
  SessionScript& Click(float x, float y) {
    Frame(R"({"in":[["move",)" + Number(x) + "," + Number(y) + R"(],["mouse",0,1]]})");
    return Frame(R"({"in":[["mouse",0,0]]})");
  }
  // A finger down at (x, y) and lifted on the next frame: two frames.
  SessionScript& Tap(float x, float y, int finger = 1) {
    const std::string at = std::to_string(finger) + R"(,")";
    Frame(R"({"in":[["ptr",)" + at + R"(began",)" + Number(x) + "," + Number(y) + "]]}");
    return Frame(R"({"in":[["ptr",)" + at + R"(ended",)" + Number(x) + "," + Number(y) + "]]}");
  }
  // A key (named as in KeyCode.h) pressed and let go on the next frame: two frames.
  SessionScript& Key(const std::string& name) {
    Frame(R"({"in":[["key",")" + name + R"(",1]]})");
    return Frame(R"({"in":[["key",")" + name + R"(",0]]})");
  }

  std::size_t frames() const { return frames_.size(); }
  std::string Text() const {
    std::string text =
        R"({"recording":"valdrome-input","version":2,"seed":)" + std::to_string(seed_) +
        R"(,"dt":0.016666668,"entry":{"command":")" + command_ + R"(","scene":")" + scene_ +
        R"(","match":{"p1":1,"p2":2,"map":1,"mode":"VERSUS","ai":1}},"axes":["Horizontal","Vertical"],)"
        R"("buttons":["ATK","KI","TELEPORT","TRANSFORM_POWER","SPECIAL","BLOCK","CHARGE","SCREEN_TAB"]})"
        "\n";
    for (const std::string& frame : frames_)
      text += frame + "\n";
    return text;
  }

 private:
  static std::string Number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }

  std::string command_;
  std::string scene_;
  std::uint64_t seed_;
  std::vector<std::string> frames_;
};

}  // namespace sdlbackend::testing
