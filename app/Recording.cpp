#include "Recording.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

constexpr const char* kFormat = "valdrome-input";
constexpr int kVersion = 1;
// The same bounds as --fixed-dt.
constexpr double kMinDt = 0.001;
constexpr double kMaxDt = 0.25;

// What is wrong with the header; the reader adds the file and the line.
struct HeaderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const nlohmann::json& Field(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) throw HeaderError(fmt::format("{}: missing", key));
  return *it;
}

int IntField(const nlohmann::json& object, const char* key, const char* where) {
  const nlohmann::json& v = Field(object, key);
  if (!v.is_number_integer()) throw HeaderError(fmt::format("{}{}: expected a whole number", where, key));
  return v.get<int>();
}

std::vector<std::string> NameList(const nlohmann::json& header, const char* key) {
  const nlohmann::json& list = Field(header, key);
  if (!list.is_array()) throw HeaderError(fmt::format("{}: expected an array of names", key));
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_string() || list[i].get<std::string>().empty()) {
      throw HeaderError(fmt::format("{}[{}]: expected a name", key, i));
    }
    names.push_back(list[i].get<std::string>());
  }
  return names;
}

RecordingHeader ParseHeader(const nlohmann::json& json) {
  if (!json.is_object()) throw HeaderError("expected the recording header object");
  if (!json.contains("recording") || json["recording"] != kFormat) {
    throw HeaderError(
        "not a valdrome input recording (the first line lacks \"recording\": \"valdrome-input\")");
  }
  for (const auto& [key, value] : json.items()) {
    static const std::set<std::string> known{"recording", "version", "seed",   "dt",
                                             "match",     "axes",    "buttons"};
    if (known.count(key) == 0) throw HeaderError(fmt::format("{}: unknown key", key));
  }
  const nlohmann::json& version = Field(json, "version");
  if (!version.is_number_integer() || version.get<int>() != kVersion) {
    throw HeaderError(
        fmt::format("version {} is not supported (this build reads version {})", version.dump(), kVersion));
  }
  RecordingHeader header;
  const nlohmann::json& seed = Field(json, "seed");
  if (!seed.is_number_unsigned()) throw HeaderError("seed: expected a whole number of 0 or more");
  header.seed = seed.get<std::uint64_t>();
  const nlohmann::json& dt = Field(json, "dt");
  if (!dt.is_number() || !(dt.get<double>() >= kMinDt && dt.get<double>() <= kMaxDt)) {
    throw HeaderError(fmt::format("dt: expected a frame step from {} to {} seconds", kMinDt, kMaxDt));
  }
  header.dt = static_cast<float>(dt.get<double>());

  const nlohmann::json& match = Field(json, "match");
  if (!match.is_object()) throw HeaderError("match: expected an object");
  for (const auto& [key, value] : match.items()) {
    static const std::set<std::string> known{"p1", "p2", "map", "mode", "ai"};
    if (known.count(key) == 0) throw HeaderError(fmt::format("match.{}: unknown key", key));
  }
  header.match.p1 = IntField(match, "p1", "match.");
  header.match.p2 = IntField(match, "p2", "match.");
  header.match.map = IntField(match, "map", "match.");
  header.match.ai = IntField(match, "ai", "match.");
  const nlohmann::json& mode = Field(match, "mode");
  if (!mode.is_string()) throw HeaderError("match.mode: expected a mode name such as \"VERSUS\"");
  header.match.mode = mode.get<std::string>();

  for (const std::string& axis : NameList(json, "axes"))
    header.names.AddAxis(axis);
  for (const std::string& button : NameList(json, "buttons"))
    header.names.AddButton(button);
  return header;
}

nlohmann::ordered_json HeaderJson(const RecordingHeader& header) {
  nlohmann::ordered_json json;
  json["recording"] = kFormat;
  json["version"] = kVersion;
  json["seed"] = header.seed;
  json["dt"] = header.dt;
  json["match"] = {{"p1", header.match.p1},
                   {"p2", header.match.p2},
                   {"map", header.match.map},
                   {"mode", header.match.mode},
                   {"ai", header.match.ai}};
  json["axes"] = header.names.axes();
  json["buttons"] = header.names.buttons();
  return json;
}

}  // namespace

std::optional<Recording> ReadRecording(const std::filesystem::path& file, std::string& error) {
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot open it ({})", name, std::strerror(errno));
    return std::nullopt;
  }
  std::string line;
  if (!std::getline(in, line)) {
    error = fmt::format("{}: the file is empty", name);
    return std::nullopt;
  }
  Recording recording;
  const nlohmann::json first = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (first.is_discarded()) {
    error = fmt::format("{}: line 1: not valid JSON (expected the recording header)", name);
    return std::nullopt;
  }
  try {
    recording.header = ParseHeader(first);
  } catch (const HeaderError& e) {
    error = fmt::format("{}: line 1: {}", name, e.what());
    return std::nullopt;
  }
  for (std::size_t number = 2; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string why;
    std::optional<engine::ControlFrame> frame =
        line.empty() ? std::nullopt : engine::ControlFrame::FromString(line, recording.header.names, &why);
    if (!frame) {
      error =
          fmt::format("{}: line {}: {}", name, number, line.empty() ? "empty line (expected a frame)" : why);
      return std::nullopt;
    }
    recording.frames.push_back(std::move(*frame));
  }
  if (in.bad()) {
    error = fmt::format("{}: read error ({})", name, std::strerror(errno));
    return std::nullopt;
  }
  if (recording.frames.empty()) {
    error = fmt::format("{}: the recording has no frames", name);
    return std::nullopt;
  }
  return recording;
}

bool RecordingWriter::Open(const std::filesystem::path& file, const RecordingHeader& header,
                           std::string& error) {
  file_ = file;
  frames_ = 0;
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = fmt::format("{}: cannot create the recording ({})", file.string(), std::strerror(errno));
    return false;
  }
  out_ << HeaderJson(header).dump() << '\n';
  return true;
}

void RecordingWriter::Write(const engine::ControlFrame& frame, const engine::ControlNames& names) {
  if (!out_.is_open()) return;
  out_ << frame.ToString(names) << '\n';
  ++frames_;
}

bool RecordingWriter::Close(std::string& error) {
  if (!out_.is_open()) return true;
  out_.flush();
  const bool ok = static_cast<bool>(out_);
  out_.close();
  if (!ok) error = fmt::format("{}: the recording could not be written completely", file_.string());
  return ok;
}

InputTape::~InputTape() {
  if (engine_ != nullptr) engine_->onPumpInput.Unsubscribe(subscription_);
  if (replay_ != nullptr && &engine::TouchControls::Current() == &replayKit_)
    engine::TouchControls::SetCurrent(nullptr);
  std::string ignored;
  writer_.Close(ignored);
}

void InputTape::Play(engine::Engine& engine, Recording recording) {
  // The recording's names first: its frames are indexed by them.
  replayKit_.RegisterNames(recording.header.names);
  game_boot::RegisterControls(replayKit_);
  replay_ = &replayKit_.AddSource<engine::ReplaySource>(std::move(recording.frames));
  engine::TouchControls::SetCurrent(&replayKit_);
  Subscribe(engine);
}

bool InputTape::Record(engine::Engine& engine, const std::filesystem::path& file,
                       const RecordingHeader& header, std::string& error) {
  if (!writer_.Open(file, header, error)) return false;
  Subscribe(engine);
  return true;
}

bool InputTape::Finish(std::string& error) {
  return writer_.Close(error);
}

bool InputTape::replayFinished() const {
  return replay_ != nullptr && replay_->finished();
}

std::size_t InputTape::framesPlayed() const {
  return replay_ != nullptr ? replay_->position() : 0;
}

std::size_t InputTape::replayLength() const {
  return replay_ != nullptr ? replay_->size() : 0;
}

void InputTape::Subscribe(engine::Engine& engine) {
  if (engine_ != nullptr) return;
  engine_ = &engine;
  // After the platform's own input step, so the live kit is already updated when it is recorded.
  subscription_ = engine.onPumpInput.Subscribe([this] { OnInputStep(); }, this);
}

void InputTape::OnInputStep() {
  if (replay_ != nullptr) replayKit_.Update();
  if (writer_.isOpen()) {
    const engine::TouchControls& kit = engine::TouchControls::Current();
    writer_.Write(kit.frame(), kit.names());
  }
}
