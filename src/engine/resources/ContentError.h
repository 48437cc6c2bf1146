#pragma once
// A content file that cannot be used: names the file and the JSON path of the fault.

#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string jsonPath, const std::string& message)
      : std::runtime_error(Format(file, jsonPath, message)), file_(std::move(file)), path_(std::move(jsonPath)) {}
  const std::string& file() const { return file_; }
  const std::string& jsonPath() const { return path_; }

 private:
  static std::string Format(const std::string& file, const std::string& path, const std::string& message) {
    std::string out = file.empty() ? std::string("<content>") : file;
    if (!path.empty()) out += ": " + path;
    return out + ": " + message;
  }
  std::string file_;
  std::string path_;
};

}  // namespace engine
