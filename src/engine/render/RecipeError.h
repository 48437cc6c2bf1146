#pragma once
// Error thrown while reading or resolving art recipes and palettes. It names the file (when known),
// the JSON key path ("shapes[2].fill") and the problem, so content authors can find the mistake.

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class RecipeError : public std::runtime_error {
 public:
  RecipeError(std::string keyPath, std::string problem, std::string file = {})
      : std::runtime_error(Compose(file, keyPath, problem)),
        file_(std::move(file)),
        keyPath_(std::move(keyPath)),
        problem_(std::move(problem)) {}

  const std::string& File() const { return file_; }
  const std::string& KeyPath() const { return keyPath_; }
  const std::string& Problem() const { return problem_; }

  // The same error reported from inside `file`.
  RecipeError InFile(std::string file) const { return RecipeError(keyPath_, problem_, std::move(file)); }

 private:
  static std::string Compose(std::string_view file, std::string_view keyPath, std::string_view problem) {
    std::string text;
    if (!file.empty()) text.append(file).append(": ");
    if (!keyPath.empty()) text.append(keyPath).append(": ");
    text.append(problem);
    return text;
  }

  std::string file_;
  std::string keyPath_;
  std::string problem_;
};

}  // namespace engine
