/*
 * Turns a clip's JSON into an AnimationClip and works out what a track's value is at a given time.
 * FromResource reads the clip length first, because ParseKey and ParseEvent check their times
 * against it. The helpers share one Parser, whose Fail throws, so a fault anywhere discards the
 * half-built clip and the caller gets nothing partial. KeyAt and Sample index without checks of
 * their own: they rely on parsing to leave at least one key per track, times in non-decreasing
 * order, and times, values and shapes of equal size.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "engine/resources/ContentError.h"

namespace engine {
namespace {

constexpr float kTimeSlack = 1e-5f;  // keys written as the clip length may round a hair past it

// Keeps a reference to the file name, so it must not outlive the string passed to FromResource.
struct Parser {
  const std::string& file;

  // Being noreturn lets ParseShape end on this call without a return value, and lets code after a
  // failed check assume that the check passed.
  [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
    throw ContentError(file, path, message);
  }

  // The caller passes the path of the exact element, so a bad x in the third key of a scale track
  // is reported as /tracks/BODY/scale/2/v/0.
  float Number(const Json& v, const std::string& path) const {
    if (!v.is_number()) Fail(path, "expected a number");
    return v.get<float>();
  }

  // Refuses fields outside the list, case-sensitively. Without this a misspelt optional field such
  // as "lopp" would be ignored and the default would quietly apply.
  void CheckKeys(const Json& object, const std::string& path,
                 std::initializer_list<std::string_view> known) const {
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (std::find(known.begin(), known.end(), it.key()) == known.end())
        Fail(path + "/" + it.key(), "unknown field");
    }
  }
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values other than EOF, and plain char may be signed, hence
    // the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

struct NamedEase {
  const char* name;
  Ease ease;
};
// The count must match the list: a larger one would leave entries with a null name, which cannot
// be turned into the string_view that ParseShape compares.
constexpr std::array<NamedEase, 17> kEases{{{"Linear", Ease::Linear},
                                            {"InQuad", Ease::InQuad},
                                            {"OutQuad", Ease::OutQuad},
                                            {"InOutQuad", Ease::InOutQuad},
                                            {"InCubic", Ease::InCubic},
                                            {"OutCubic", Ease::OutCubic},
                                            {"InOutCubic", Ease::InOutCubic},
                                            {"InQuart", Ease::InQuart},
                                            {"OutQuart", Ease::OutQuart},
                                            {"InOutQuart", Ease::InOutQuart},
                                            {"InQuint", Ease::InQuint},
                                            {"OutQuint", Ease::OutQuint},
                                            {"InOutQuint", Ease::InOutQuint},
                                            {"InSine", Ease::InSine},
                                            {"OutSine", Ease::OutSine},
                                            {"InOutSine", Ease::InOutSine},
                                            {"OutBack", Ease::OutBack}}};

// Case does not matter here, so "inoutcubic" finds InOutCubic. For "step" the ease is a filler,
// since Sample returns before it looks at it.
KeyShape ParseShape(const Parser& p, const Json& v, const std::string& path) {
  if (!v.is_string()) p.Fail(path, "expected \"step\" or an easing name");
  const std::string name = v.get<std::string>();
  if (EqualsIgnoreCase(name, "step")) return {true, Ease::Linear};
  for (const NamedEase& e : kEases) {
    if (EqualsIgnoreCase(name, e.name)) return {false, e.ease};
  }
  p.Fail(path, "unknown ease '" + name + "' (use \"step\", \"Linear\", \"InOutCubic\", …)");
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts a hex string or an array; alpha stays 1 when it is not given. "#ff8000" has size 7, so
// three pairs are read: 255/255 = 1, 128/255 = 0.502 and 0/255 = 0, giving (1, 0.502, 0, 1).
Vector4 ParseColor(const Parser& p, const Json& v, const std::string& path) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      Vector4 out{0, 0, 0, 1};
      bool ok = true;
      for (std::size_t c = 0; c < (s.size() - 1) / 2; ++c) {
        int hi = HexDigit(s[1 + 2 * c]);
        int lo = HexDigit(s[2 + 2 * c]);
        // A bad digit comes back as -1 and spoils the component, but ok then stays false, so the
        // spoiled colour is dropped and the error below is raised.
        ok = ok && hi >= 0 && lo >= 0;
        out[static_cast<int>(c)] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) return out;
    }
    p.Fail(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
  }
  if (!v.is_array() || (v.size() != 3 && v.size() != 4))
    p.Fail(path, "expected a colour [r, g, b] or [r, g, b, a]");
  Vector4 out{0, 0, 0, 1};
  for (std::size_t i = 0; i < v.size(); ++i)
    out[static_cast<int>(i)] = p.Number(v[i], path + "/" + std::to_string(i));
  return out;
}

// With allowScalar a single number fills both axes: 1.5 becomes (1.5, 1.5, 0, 0). ParseValue
// allows this for scale but not for position.
Vector4 ParsePair(const Parser& p, const Json& v, const std::string& path, bool allowScalar) {
  if (allowScalar && v.is_number()) {
    float s = v.get<float>();
    return {s, s, 0, 0};
  }
  if (!v.is_array() || v.size() != 2)
    p.Fail(path, allowScalar ? "expected [x, y] or a number" : "expected [x, y]");
  return {p.Number(v[0], path + "/0"), p.Number(v[1], path + "/1"), 0, 0};
}

// Appends exactly one entry to values for each key, whatever the property, so that a key's index
// is good for times, values and shapes alike.
void ParseValue(const Parser& p, AnimationTrack& track, const Json& v, const std::string& path) {
  Vector4 value{0, 0, 0, 0};
  switch (track.property) {
    case AnimatedProperty::Position:
      value = ParsePair(p, v, path, false);
      break;
    case AnimatedProperty::Scale:
      value = ParsePair(p, v, path, true);
      break;
    case AnimatedProperty::Rotation:
      value.x = p.Number(v, path);
      break;
    case AnimatedProperty::Color:
      value = ParseColor(p, v, path);
      break;
    case AnimatedProperty::Active:
      if (!v.is_boolean()) p.Fail(path, "expected true or false");
      value.x = v.get<bool>() ? 1.0f : 0.0f;
      break;
    case AnimatedProperty::Sprite:
      if (!v.is_string()) p.Fail(path, "expected a sprite name");
      // The name goes to sprites at the same index as the key; the zero vector pushed below is a
      // placeholder that keeps the arrays level.
      track.sprites.push_back(v.get<std::string>());
      break;
  }
  track.values.push_back(value);
}

// Compares with ToString, so the JSON spelling lives in one place. A new property has to be added
// to this list as well, or clips that use it are refused.
bool ParseProperty(std::string_view name, AnimatedProperty& out) {
  for (AnimatedProperty prop :
       {AnimatedProperty::Position, AnimatedProperty::Rotation, AnimatedProperty::Scale,
        AnimatedProperty::Color, AnimatedProperty::Sprite, AnimatedProperty::Active}) {
    if (name == ToString(prop)) {
      out = prop;
      return true;
    }
  }
  return false;
}

// Names and on/off values have nothing in between to interpolate, so these tracks hold a key's
// value until the next key.
bool Stepped(AnimatedProperty property) {
  return property == AnimatedProperty::Sprite || property == AnimatedProperty::Active;
}

// Brings both written forms down to three pointers, then runs the same checks on either. Keys must
// be passed in file order, since each time is compared with the last one stored.
void ParseKey(const Parser& p, AnimationTrack& track, const Json& key, const std::string& path,
              float length) {
  const Json* t = nullptr;
  const Json* v = nullptr;
  const Json* ease = nullptr;
  std::string tPath = path + "/t", vPath = path + "/v", easePath = path + "/ease";
  if (key.is_object()) {
    p.CheckKeys(key, path, {"t", "v", "ease"});
    if (!key.contains("t")) p.Fail(tPath, "missing key time");
    if (!key.contains("v")) p.Fail(vPath, "missing key value");
    t = &key["t"];
    v = &key["v"];
    if (key.contains("ease")) ease = &key["ease"];
  } else if (key.is_array() && (key.size() == 2 || key.size() == 3)) {
    // The paths follow the form in use, so an error names an array position instead of a field
    // that the file does not have.
    tPath = path + "/0";
    vPath = path + "/1";
    easePath = path + "/2";
    t = &key[0];
    v = &key[1];
    if (key.size() == 3) ease = &key[2];
  } else {
    p.Fail(path, "expected a key {\"t\", \"v\", \"ease\"} or [t, v] / [t, v, ease]");
  }
  const float time = p.Number(*t, tPath);
  if (time < 0 || time > length + kTimeSlack) {
    p.Fail(tPath,
           "key time " + std::to_string(time) + " is outside the clip (0.." + std::to_string(length) + ")");
  }
  // Equal times are allowed and make a jump. With v = 1 and then v = 5 both at t = 0.1, the value
  // moves towards 1 before 0.1 and is 5 from 0.1 on, because KeyAt picks the last key of equal
  // time.
  if (!track.times.empty() && time < track.times.back()) p.Fail(tPath, "keys must be in time order");
  track.times.push_back(time);
  ParseValue(p, track, *v, vPath);
  KeyShape shape;
  if (ease != nullptr) {
    if (Stepped(track.property))
      p.Fail(easePath, std::string(ToString(track.property)) + " keys always step");
    shape = ParseShape(p, *ease, easePath);
  }
  // Sprite and active keys reach this point without an ease, so the step flag is set for them
  // here.
  shape.step = shape.step || Stepped(track.property);
  track.shapes.push_back(shape);
}

// Checks the event and ties it to its receivers while loading, so that a wrong function name or
// argument kind shows up as a load error and firing needs no name lookup.
AnimationEvent ParseEvent(const Parser& p, const Json& e, const std::string& path, float length) {
  if (!e.is_object())
    p.Fail(path, "expected an event {\"t\", \"function\", \"int\" | \"float\" | \"string\"}");
  p.CheckKeys(e, path, {"t", "function", "int", "float", "string"});
  AnimationEvent event;
  if (!e.contains("t")) p.Fail(path + "/t", "missing event time");
  event.time = p.Number(e["t"], path + "/t");
  if (event.time < 0 || event.time > length + kTimeSlack) {
    p.Fail(path + "/t", "event time " + std::to_string(event.time) + " is outside the clip (0.." +
                            std::to_string(length) + ")");
  }
  // The order of the tests matters: the field must be known to exist before it is indexed, since a
  // const JSON object cannot add a missing one.
  if (!e.contains("function") || !e["function"].is_string() || e["function"].get<std::string>().empty()) {
    p.Fail(path + "/function", "expected the name of the function to call");
  }
  event.function = e["function"].get<std::string>();

  AnimationEventArg& arg = event.argument;
  int given = 0;
  if (e.contains("int")) {
    ++given;
    // Tests for an integer and not just a number, so 3 passes and 3.5 is refused instead of being
    // cut to 3.
    if (!e["int"].is_number_integer()) p.Fail(path + "/int", "expected an integer");
    arg.kind = AnimationEventArgKind::Int;
    arg.intValue = e["int"].get<int>();
  }
  if (e.contains("float")) {
    ++given;
    arg.kind = AnimationEventArgKind::Float;
    arg.floatValue = p.Number(e["float"], path + "/float");
  }
  if (e.contains("string")) {
    ++given;
    if (!e["string"].is_string()) p.Fail(path + "/string", "expected a string");
    arg.kind = AnimationEventArgKind::String;
    arg.stringValue = e["string"].get<std::string>();
  }
  // When several arguments are given, the later blocks have overwritten arg.kind; throwing here
  // keeps that mixed argument from being used.
  if (given > 1) p.Fail(path, "an event takes at most one of \"int\", \"float\" and \"string\"");

  event.receivers = AnimationEvents::Find(event.function);
  if (event.receivers == nullptr || event.receivers->empty()) {
    p.Fail(path + "/function", "no component type receives the animation event '" + event.function +
                                   "' (register it with AnimationEvents::Register before loading clips)");
  }
  // One receiver of the right kind is enough; Dispatch passes over those of other kinds. Kinds are
  // not converted, so an "int" does not reach a receiver that takes a float.
  const bool kindTaken = std::any_of(event.receivers->begin(), event.receivers->end(),
                                     [&](const AnimationEventReceiver& r) { return r.kind == arg.kind; });
  if (!kindTaken) {
    std::string taken;
    for (const AnimationEventReceiver& r : *event.receivers) {
      if (!taken.empty()) taken += ", ";
      taken += ToString(r.kind);
    }
    p.Fail(path, "'" + event.function + "' is called with " + ToString(arg.kind) +
                     " but its receivers take " + taken);
  }
  return event;
}

}  // namespace

// These names are part of the file format, because ParseProperty matches against them; changing
// one makes existing clips fail to load.
const char* ToString(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::Position:
      return "position";
    case AnimatedProperty::Rotation:
      return "rotation";
    case AnimatedProperty::Scale:
      return "scale";
    case AnimatedProperty::Color:
      return "color";
    case AnimatedProperty::Sprite:
      return "sprite";
    case AnimatedProperty::Active:
      return "active";
  }
  return "position";
}

// upper_bound finds the first key later than time, and the one before it is in force. With times
// {0, 0.1, 0.3}, time 0.1 gives position 2 and so index 1, while 0.05 gives 0. The track must have
// a key, since 0 is also the answer before the first.
int AnimationTrack::KeyAt(float time) const {
  auto it = std::upper_bound(times.begin(), times.end(), time);
  return it == times.begin() ? 0 : static_cast<int>(it - times.begin()) - 1;
}

// Picks the key with the slack added but interpolates with the plain time. With keys at 0, 0.1 and
// 0.3, time 0.09995 and slack 0.0001, key 1 is chosen; time is not past 0.1, so its value is
// returned as it is and nothing is extrapolated backwards. The same test holds the first value
// before the first key.
Vector4 AnimationTrack::Sample(float time, float keySlack) const {
  const int i = KeyAt(time + keySlack);
  const std::size_t next = static_cast<std::size_t>(i) + 1;
  if (next >= times.size() || time <= times[static_cast<std::size_t>(i)])
    return values[static_cast<std::size_t>(i)];
  const KeyShape& shape = shapes[static_cast<std::size_t>(i)];
  const Vector4& a = values[static_cast<std::size_t>(i)];
  if (shape.step) return a;
  const float t0 = times[static_cast<std::size_t>(i)];
  // The divisor is above zero for a slack of zero or more: time is past t0 here, and KeyAt has put
  // the next key later than time. From 80 at 0.1 to 10 at 0.3, time 0.15 gives u = 0.25 and, when
  // linear, 80 - 70 * 0.25 = 62.5.
  float u = (time - t0) / (times[next] - t0);
  if (shape.ease != Ease::Linear) u = Evaluate(shape.ease, u);
  return a + (values[next] - a) * u;
}

// Builds the clip from the top down and throws at the first fault found. The loaded clip depends
// on AnimationEvents having its receivers already, because ParseEvent looks them up.
std::unique_ptr<AnimationClip> AnimationClip::FromResource(const Json& json, const std::string& file) {
  const Parser p{file};
  if (!json.is_object()) p.Fail("", "expected an animation clip object");
  p.CheckKeys(json, "", {"name", "length", "loop", "tracks", "events"});
  auto clip = std::make_unique<AnimationClip>();

  if (json.contains("name")) {
    if (!json["name"].is_string()) p.Fail("/name", "expected a string");
    clip->name_ = json["name"].get<std::string>();
  } else {
    // Takes the file name without folder and extension, so "Anim/Punch.json" is named "Punch".
    clip->name_ = std::filesystem::path(file).stem().string();
  }
  if (!json.contains("length")) p.Fail("/length", "missing clip length (seconds)");
  clip->length_ = p.Number(json["length"], "/length");
  // Written as a negated comparison so that NaN is refused too. The Animator divides by the length
  // and takes remainders with it, so zero must not get through.
  if (!(clip->length_ > 0)) p.Fail("/length", "the clip length must be more than 0 seconds");
  if (json.contains("loop")) {
    if (!json["loop"].is_boolean()) p.Fail("/loop", "expected true or false");
    clip->loop_ = json["loop"].get<bool>();
  }

  if (json.contains("tracks")) {
    const Json& tracks = json["tracks"];
    if (!tracks.is_object()) p.Fail("/tracks", "expected an object: child path → {property: keys}");
    for (auto it = tracks.begin(); it != tracks.end(); ++it) {
      const std::string tpath = "/tracks/" + it.key();
      if (!it.value().is_object()) p.Fail(tpath, "expected an object: property → keys");
      // Taken before the push, so it is the index of the path about to be added. The Animator uses
      // the same index for its bones.
      const int pathIndex = static_cast<int>(clip->paths_.size());
      // "." is another way to write the animated object itself, stored as the empty path that the
      // Animator tests for.
      clip->paths_.push_back(it.key() == "." ? std::string() : it.key());
      for (auto prop = it.value().begin(); prop != it.value().end(); ++prop) {
        const std::string ppath = tpath + "/" + prop.key();
        AnimationTrack track;
        track.pathIndex = pathIndex;
        if (!ParseProperty(prop.key(), track.property)) {
          p.Fail(ppath, "unknown property (use position, rotation, scale, color, sprite or active)");
        }
        // A track without keys would make KeyAt return 0 and Sample read past the end of values.
        if (!prop.value().is_array() || prop.value().empty())
          p.Fail(ppath, "expected a non-empty array of keys");
        for (std::size_t k = 0; k < prop.value().size(); ++k) {
          ParseKey(p, track, prop.value()[k], ppath + "/" + std::to_string(k), clip->length_);
        }
        clip->tracks_.push_back(std::move(track));
      }
    }
  }

  if (json.contains("events")) {
    const Json& events = json["events"];
    if (!events.is_array()) p.Fail("/events", "expected an array of events");
    for (std::size_t i = 0; i < events.size(); ++i) {
      clip->events_.push_back(ParseEvent(p, events[i], "/events/" + std::to_string(i), clip->length_));
    }
    // FireEvents stops at the first event beyond its time window, so it needs this order. The
    // stable sort keeps events of equal time in file order.
    std::stable_sort(clip->events_.begin(), clip->events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  return clip;
}

}  // namespace engine
