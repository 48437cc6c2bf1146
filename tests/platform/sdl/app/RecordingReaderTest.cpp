// The recording reader and writer on their own: fields that do not fit are refused, a file cut
// mid-line plays up to its last whole line, frames are read as they play, and version 1 still reads.

#include "RecordingReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "RecordingWriter.h"
#include "SdlAppTestSupport.h"

namespace sdlbackend {
namespace {

namespace fs = std::filesystem;

// Button and axis indexes follow the order of these lists, so ATK is button 0 in the tests below.
// There is no newline at the end; each test adds its own.
const char* const kV2Header =
    R"({"recording":"valdrome-input","version":2,"seed":5,"dt":0.016666668,)"
    R"("entry":{"command":"battle","scene":"Battle","match":{"p1":1,"p2":2,"map":1,"mode":"VERSUS","ai":1}},)"
    R"("axes":["Horizontal"],"buttons":["ATK","BLOCK"]})";

class SessionTapeReaderTest : public ::testing::Test {
 protected:
  // The temporary stream closes at the end of its statement, so the text is on disk before the
  // path is returned. Binary mode keeps the line ends as written, which the tests on cut lines
  // depend on.
  fs::path Write(const std::string& text, const std::string& name = "tape.rec") {
    const fs::path file = scratch.path() / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  testing::ScratchFolder scratch;
};

// Replaces the first `from` in the version 2 header.
std::string HeaderWith(const std::string& from, const std::string& to) {
  std::string header = kV2Header;
  // The text in `from` must occur in the header: otherwise find returns npos and replace throws
  // std::out_of_range.
  header.replace(header.find(from), from.size(), to);
  return header;
}

struct OverflowCase {
  const char* name;
  std::string header;
  std::string frame;
  const char* reason;  // after "<file>: line N: "
  int line;
};

class SessionTapeOverflowTest : public SessionTapeReaderTest,
                                public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(SessionTapeOverflowTest, IsRefusedNamingFileLineAndKey) {
  const OverflowCase& c = GetParam();
  const fs::path file = Write(c.header + "\n{}\n" + c.frame + "\n");
  std::string error;
  // Open itself has to fail even when the fault is in the second frame, so the frames are checked
  // before any of them is played.
  EXPECT_EQ(RecordingReader::Open(file, error), nullptr);
  const std::string expected = file.string() + ": line " + std::to_string(c.line) + ": " + c.reason;
  // Compares just the start of the message, so a case may leave out the tail, as the Map and PadId
  // reasons do.
  EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
}

// Version 1 keeps the match at the top level instead of inside "entry", so its errors name
// match.p1 where version 2 names entry.match.p1.
const std::string kV1Match = R"("match":{"p1":1,"p2":2,"map":1,"mode":"VERSUS","ai":1})";
std::string V1With(const std::string& from, const std::string& to) {
  std::string header = std::string(R"({"recording":"valdrome-input","version":1,"seed":5,"dt":0.02,)") +
                       kV1Match + R"(,"axes":[],"buttons":[]})";
  header.replace(header.find(from), from.size(), to);
  return header;
}

// Many of these values would turn into valid ones if cut to 32 bits: 4294967297 becomes 1,
// -4294967295 also becomes 1, and the width 4294968576 becomes 1280. The reader has to check the
// range before it narrows. 2147483648 is the first value above the int range, and the seed case is
// 2^64, one more than an unsigned 64-bit number can hold. In keys such as in[1][1], the first
// index is the event and the second the element within it, both from 0.
INSTANTIATE_TEST_SUITE_P(
    Fields, SessionTapeOverflowTest,
    ::testing::Values(OverflowCase{"P1", HeaderWith("\"p1\":1", "\"p1\":4294967297"), "{}",
                                   "entry.match.p1: 4294967297 is too large (at most 2147483647)", 1},
                      OverflowCase{"P2", HeaderWith("\"p2\":2", "\"p2\":2147483648"), "{}",
                                   "entry.match.p2: 2147483648 is too large (at most 2147483647)", 1},
                      OverflowCase{"Map", HeaderWith("\"map\":1", "\"map\":18446744073709551615"), "{}",
                                   "entry.match.map: 18446744073709551615 is too large", 1},
                      OverflowCase{"Ai", HeaderWith("\"ai\":1", "\"ai\":4294967298"), "{}",
                                   "entry.match.ai: 4294967298 is too large (at most 2147483647)", 1},
                      OverflowCase{"AiBelow", HeaderWith("\"ai\":1", "\"ai\":-4294967295"), "{}",
                                   "entry.match.ai: -4294967295 is too small (at least -2147483648)", 1},
                      OverflowCase{"V1P1", V1With("\"p1\":1", "\"p1\":4294967297"), "{}",
                                   "match.p1: 4294967297 is too large (at most 2147483647)", 1},
                      OverflowCase{"V1Ai", V1With("\"ai\":1", "\"ai\":4294967298"), "{}",
                                   "match.ai: 4294967298 is too large (at most 2147483647)", 1},
                      OverflowCase{"Version", HeaderWith("\"version\":2", "\"version\":4294967298"), "{}",
                                   "version 4294967298 is not supported", 1},
                      OverflowCase{"Seed", HeaderWith("\"seed\":5", "\"seed\":18446744073709551616"), "{}",
                                   "seed: expected a whole number", 1},
                      OverflowCase{"PointerId", kV2Header, R"({"in":[["ptr",4294967297,"began",1,2]]})",
                                   "in[0][1]: pointer id 4294967297 is out of range (0 to 2147483647)", 3},
                      OverflowCase{"PadId", kV2Header,
                                   R"({"in":[["view",1280,720],["pad",4294967296,"A",1]]})",
                                   "in[1][1]: gamepad id 4294967296 is out of range", 3},
                      OverflowCase{"Width", kV2Header, R"({"in":[["view",4294968576,720]]})",
                                   "in[0][1]: width 4294968576 is out of range (1 to 65535)", 3},
                      OverflowCase{"KeyDown", kV2Header, R"({"in":[["key","J",4294967297]]})",
                                   "in[0][2]: down 4294967297 is out of range (0 to 1)", 3}),
    [](const ::testing::TestParamInfo<OverflowCase>& info) { return std::string(info.param.name); });

// The last line has no newline, which is what marks it as cut. It is dropped with a warning, and
// the two whole frames before it still play.
TEST_F(SessionTapeReaderTest, AFileCutMidLinePlaysUpToItsLastWholeLineWithAWarning) {
  const std::string whole = std::string(kV2Header) + "\n{}\n" + R"({"held":["ATK"],"down":["ATK"]})" + "\n";
  const fs::path file = Write(whole + R"({"held":["ATK"],"in":[["ptr",0,"be)");
  std::string error;
  const std::unique_ptr<RecordingReader> reader = RecordingReader::Open(file, error);
  ASSERT_NE(reader, nullptr) << error;
  EXPECT_EQ(reader->length(), 2u);
  EXPECT_EQ(reader->warning(), file.string() +
                                   ": line 4 is cut short (the recording was not closed); replaying the 2 "
                                   "whole frames before it");
  ASSERT_NE(reader->Next(), nullptr);
  const TapeFrame* second = reader->Next();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->kit.Down(0));
  // A null from Next can mean the end or a failure; finished() and an empty error() together show
  // that it was the end.
  EXPECT_EQ(reader->Next(), nullptr);
  EXPECT_TRUE(reader->finished());
  EXPECT_TRUE(reader->error().empty()) << reader->error();
}

// The same kind of broken JSON as in a cut file, but the newline shows that the line was written
// whole, so the file is refused instead of shortened.
TEST_F(SessionTapeReaderTest, ABadLastLineWithItsNewlineIsAnErrorNotACut) {
  const fs::path file = Write(std::string(kV2Header) + "\n{}\n{\"held\":[\n");
  std::string error;
  EXPECT_EQ(RecordingReader::Open(file, error), nullptr);
  EXPECT_NE(error.find(file.string() + ": line 3: not valid JSON"), std::string::npos) << error;
}

// Dropping the cut line leaves nothing to play, so this is an error and not a warning, and it
// still names the line that was lost.
TEST_F(SessionTapeReaderTest, ACutFirstFrameLeavesNoFrames) {
  const fs::path file = Write(std::string(kV2Header) + "\n{\"he");
  std::string error;
  EXPECT_EQ(RecordingReader::Open(file, error), nullptr);
  EXPECT_EQ(error, file.string() + ": the recording has no frames (line 2 is cut short)");
}

// Frames written by the writer come back one at a time: the reader never holds more than the frame
// it handed out, however long the file.
TEST_F(SessionTapeReaderTest, FramesAreReadAsTheyPlayNotHeldAll) {
  RecordingHeader header;
  header.names.AddAxis("Horizontal");
  header.names.AddButton("ATK");
  RecordingWriter writer;
  std::string error;
  const fs::path file = scratch.path() / "long.rec";
  ASSERT_TRUE(writer.Open(file, header, error)) << error;
  constexpr int kFrames = 20000;
  for (int i = 0; i < kFrames; ++i) {
    engine::ControlFrame kit(header.names);
    // Cycles through -1, 0 and 1, which floats hold exactly, so the values can be compared with ==
    // after the trip through text.
    kit.SetAxis(0, static_cast<float>(i % 3) - 1.0f);
    std::vector<engine::InputEvent> events;
    // One frame in seven carries an event, so a frame that kept events from the one before would
    // show up in the size check. Frame 14, for example, has pointer 4 at (14, -14).
    if (i % 7 == 0)
      events.push_back(engine::InputEvent::Pointer(i % 5, engine::TouchPhase::Moved, static_cast<float>(i),
                                                   static_cast<float>(-i)));
    writer.Write(events, kit, header.names);
  }
  // The file is complete only after Close, so this comes before the reader opens it.
  ASSERT_TRUE(writer.Close(error)) << error;

  const std::unique_ptr<RecordingReader> reader = RecordingReader::Open(file, error);
  ASSERT_NE(reader, nullptr) << error;
  EXPECT_EQ(reader->length(), static_cast<std::size_t>(kFrames));
  // Open already knows the length of 20000 but holds no frame yet.
  EXPECT_EQ(reader->buffered(), 0u);
  std::size_t mostBuffered = 0;
  for (int i = 0; i < kFrames; ++i) {
    const TapeFrame* frame = reader->Next();
    ASSERT_NE(frame, nullptr) << i;
    mostBuffered = std::max(mostBuffered, reader->buffered());
    ASSERT_EQ(frame->kit.Axis(0), static_cast<float>(i % 3) - 1.0f) << i;
    ASSERT_EQ(frame->events.size(), i % 7 == 0 ? 1u : 0u) << i;
    if (i % 7 == 0) {
      EXPECT_EQ(frame->events[0], engine::InputEvent::Pointer(i % 5, engine::TouchPhase::Moved,
                                                              static_cast<float>(i), static_cast<float>(-i)));
    }
  }
  // Exactly one: the frame handed out is the only one held, and each call to Next replaces it.
  EXPECT_EQ(mostBuffered, 1u);
  EXPECT_TRUE(reader->finished());
  EXPECT_EQ(reader->Next(), nullptr);
}

TEST_F(SessionTapeReaderTest, TheWriterFlushesOnceASecondHasPassed) {
  RecordingHeader header;
  RecordingWriter writer;
  std::string error;
  const fs::path file = scratch.path() / "flush.rec";
  ASSERT_TRUE(writer.Open(file, header, error)) << error;
  const auto start = RecordingWriter::Clock::now();
  // An idle frame is written as {} and a newline, three bytes, which is where the 51 * 3 in the
  // size check comes from.
  const engine::ControlFrame idle;
  for (int i = 0; i < 50; ++i)
    writer.Write({}, idle, header.names, start);
  // Every write so far was given the same time, so no interval has passed and all 50 frames are
  // still waiting.
  EXPECT_EQ(writer.unflushed(), 50u);
  // The time is passed in, so the test does not have to sleep. This write comes after the interval
  // and flushes itself along with the 50 before it.
  writer.Write({}, idle, header.names, start + RecordingWriter::kFlushEvery + std::chrono::milliseconds(2));
  EXPECT_EQ(writer.unflushed(), 0u);
  // What was flushed is in the file while the writer is still open.
  EXPECT_EQ(testing::ReadAll(file).size(), RecordingHeaderLine(header).size() + 1 + 51 * 3);
}

TEST_F(SessionTapeReaderTest, TheShippedVersion1RecordingReadsAsABattle) {
  std::string error;
  const std::unique_ptr<RecordingReader> reader = RecordingReader::Open(
      fs::path(VALDROME_TEST_CONTENT_DIR) / "Recordings" / "struggle_opening.rec", error);
  ASSERT_NE(reader, nullptr) << error;
  EXPECT_EQ(reader->header().version, 1);
  // The version 1 headers built in this test file have no command or scene; the reader is expected
  // to report a battle for that version.
  EXPECT_EQ(reader->header().command, "battle");
  EXPECT_EQ(reader->header().scene, "Battle");
  EXPECT_GT(reader->length(), 100u);
  EXPECT_TRUE(reader->warning().empty());
}

}  // namespace
}  // namespace sdlbackend
