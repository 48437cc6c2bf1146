/*
 * Turns path text into absolute segments and back. PathParser walks the text once: Parse picks the
 * command letter and checks it, and Run reads one group of arguments through Point and Number and
 * appends the segment through the VectorPath builders. Relative coordinates are resolved against
 * the current point during parsing, so the stored segments no longer depend on one another. Errors
 * leave as RecipeError, and the partly built path is dropped with the parser.
 */
#include "engine/render/VectorPath.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/render/RecipeError.h"

namespace engine {
namespace {

bool IsSeparator(char c) {
  return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r';
}
bool IsNumberStart(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsRelative(char c) {
  return c >= 'a' && c <= 'z';
}

// Single-use parser holding views of the caller's text and key path, which must outlive it.
// Between commands current_ is where the next segment begins and start_ is the point of the latest
// move.
class PathParser {
 public:
  PathParser(std::string_view text, std::string_view keyPath) : text_(text), keyPath_(keyPath) {}

  VectorPath Parse() {
    SkipSeparators();
    if (pos_ >= text_.size()) Fail("the path is empty");
    // Zero means no command has been seen yet, which is how a path not starting with M is caught.
    char command = 0;
    while (true) {
      SkipSeparators();
      if (pos_ >= text_.size()) break;
      const char c = text_[pos_];
      if (IsLetter(c)) {
        if (command == 0 && Upper(c) != 'M') {
          Fail(fmt::format("a path starts with M, not '{}', at character {}", c, pos_ + 1));
        }
        if (std::string_view("MLHVQCZ").find(Upper(c)) == std::string_view::npos) {
          Fail(fmt::format("unsupported path command '{}' at character {}", c, pos_ + 1));
        }
        command = c;
        ++pos_;
      } else if (!IsNumberStart(c)) {
        Fail(fmt::format("unexpected '{}' at character {}", c, pos_ + 1));
      } else if (command == 0) {
        Fail("a path starts with M");
      } else if (Upper(command) == 'Z') {
        // Z reads no characters, so running it again for a number would leave pos_ unchanged and
        // the loop would never end.
        Fail(fmt::format("Z takes no numbers, got one at character {}", pos_ + 1));
      }
      // One argument group per pass; when a number follows instead of a letter, the same command
      // runs again, so "L 1 2 3 4" makes two lines.
      Run(command);
      // Extra pairs after a move continue as lines.
      if (command == 'M') command = 'L';
      if (command == 'm') command = 'l';
    }
    return std::move(path_);
  }

 private:
  [[noreturn]] void Fail(std::string problem) const {
    throw RecipeError(std::string(keyPath_), std::move(problem));
  }

  void SkipSeparators() {
    while (pos_ < text_.size() && IsSeparator(text_[pos_]))
      ++pos_;
  }

  float Number() {
    SkipSeparators();
    const std::size_t start = pos_;
    if (pos_ >= text_.size() || !IsNumberStart(text_[pos_])) {
      Fail(fmt::format("expected a number at character {}", start + 1));
    }
    // std::from_chars does not accept a leading plus sign.
    if (text_[pos_] == '+') ++pos_;
    float value = 0;
    const char* first = text_.data() + pos_;
    // Parsing stops at the first character that cannot belong to the number, so "10-5" reads as 10
    // and then -5 without a separator.
    const auto [end, error] = std::from_chars(first, text_.data() + text_.size(), value);
    if (error != std::errc() || !std::isfinite(value)) {
      Fail(fmt::format("expected a number at character {}", start + 1));
    }
    pos_ += static_cast<std::size_t>(end - first);
    return value;
  }

  Vector2 Point(bool relative) {
    // Separate statements fix the reading order, x before y; function arguments would have no
    // guaranteed order.
    const float x = Number();
    const float y = Number();
    return relative ? current_ + Vector2{x, y} : Vector2{x, y};
  }

  // Inserts the Move that a sub-path needs when drawing goes on after Z: "M 0 0 L 10 0 Z L 5 5"
  // gets a Move to 0 0 before its last line.
  void StartDrawing() {
    if (afterClose_) {
      path_.MoveTo(current_);
      afterClose_ = false;
    }
  }

  void Run(char command) {
    const bool relative = IsRelative(command);
    switch (Upper(command)) {
      case 'M': {
        // A leading "m" is taken as absolute because there is no earlier point to be relative to.
        current_ = Point(relative && !path_.segments.empty());
        start_ = current_;
        afterClose_ = false;
        path_.MoveTo(current_);
        return;
      }
      case 'L': {
        const Vector2 end = Point(relative);
        StartDrawing();
        path_.LineTo(end);
        current_ = end;
        return;
      }
      case 'H':
      case 'V': {
        const float value = Number();
        Vector2 end = current_;
        // Only the chosen coordinate changes; the other keeps its value from the current point.
        float& axis = Upper(command) == 'H' ? end.x : end.y;
        axis = relative ? axis + value : value;
        StartDrawing();
        path_.LineTo(end);
        current_ = end;
        return;
      }
      case 'Q': {
        const Vector2 control = Point(relative);
        const Vector2 end = Point(relative);
        StartDrawing();
        path_.QuadTo(control, end);
        current_ = end;
        return;
      }
      case 'C': {
        // All three points are relative to the segment's start, since current_ moves only at the
        // end. From 5 5, "c 0 10 10 10 10 0" gives 5 15, 15 15 and 15 5.
        const Vector2 control1 = Point(relative);
        const Vector2 control2 = Point(relative);
        const Vector2 end = Point(relative);
        StartDrawing();
        path_.CubicTo(control1, control2, end);
        current_ = end;
        return;
      }
      default: {  // 'Z'
        // A repeated Z adds no second Close.
        if (!afterClose_) path_.Close();
        // Closing returns the pen to the sub-path's start, which later relative commands build on.
        current_ = start_;
        afterClose_ = true;
        return;
      }
    }
  }

  std::string_view text_;
  std::string_view keyPath_;
  std::size_t pos_ = 0;
  VectorPath path_;
  Vector2 current_ = {0.0f, 0.0f};
  Vector2 start_ = {0.0f, 0.0f};
  bool afterClose_ = false;
};

}  // namespace

int PathSegment::PointCount() const {
  switch (verb) {
    case PathVerb::Move:
    case PathVerb::Line:
      return 1;
    case PathVerb::Quad:
      return 2;
    case PathVerb::Cubic:
      return 3;
    case PathVerb::Close:
      return 0;
  }
  return 0;
}

VectorPath& VectorPath::MoveTo(Vector2 p) {
  segments.push_back({PathVerb::Move, {p, {}, {}}});
  return *this;
}

VectorPath& VectorPath::LineTo(Vector2 p) {
  // Unused points are zeroed because the defaulted comparison looks at all three.
  segments.push_back({PathVerb::Line, {p, {}, {}}});
  return *this;
}

VectorPath& VectorPath::QuadTo(Vector2 control, Vector2 end) {
  segments.push_back({PathVerb::Quad, {control, end, {}}});
  return *this;
}

VectorPath& VectorPath::CubicTo(Vector2 control1, Vector2 control2, Vector2 end) {
  segments.push_back({PathVerb::Cubic, {control1, control2, end}});
  return *this;
}

VectorPath& VectorPath::Close() {
  segments.push_back({PathVerb::Close, {}});
  return *this;
}

VectorPath ParsePathText(std::string_view text, std::string_view keyPath) {
  return PathParser(text, keyPath).Parse();
}

std::string ToPathText(const VectorPath& path) {
  std::string text;
  for (const PathSegment& segment : path.segments) {
    if (!text.empty()) text += ' ';
    // Indexed by the PathVerb value, so the letters must stay in the order of its enumerators.
    static constexpr char kLetters[] = {'M', 'L', 'Q', 'C', 'Z'};
    text += kLetters[static_cast<int>(segment.verb)];
    for (int i = 0; i < segment.PointCount(); ++i) {
      text += fmt::format(" {} {}", segment.points[static_cast<std::size_t>(i)].x,
                          segment.points[static_cast<std::size_t>(i)].y);
    }
  }
  return text;
}

}  // namespace engine
