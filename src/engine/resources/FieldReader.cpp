/*
 * Checks that the JSON is an object, builds errors with file and path, and finds unread fields.
 */
#include "engine/resources/FieldReader.h"

namespace engine {

FieldReader::FieldReader(const Json& object, std::string jsonPath, LoadContext& context)
    : object_(object), path_(std::move(jsonPath)), context_(context) {
  if (!object_.is_object()) throw ContentError(context_.file, path_, "expected a JSON object");
}

ContentError FieldReader::Error(const std::string& key, const std::string& message) const {
  return ContentError(context_.file, path_ + "/" + key, message);
}

// Call it after the last Read or Ignore, since a key not yet asked for counts as unknown.
void FieldReader::Finish() const {
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    if (used_.count(it.key()) == 0) throw Error(it.key(), "unknown field");
  }
}

}  // namespace engine
