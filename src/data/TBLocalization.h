#pragma once
// Hooks for translated texts. Declared for a future localisation source; every text the game
// shows today is an English literal at the place that shows it.

#include <cstdint>
#include <string>

enum class TBLocale : std::int32_t {
  EN = 0,
  VI = 1,
  CN = 2,
};

class ITBLocalizationSource {
 public:
  virtual ~ITBLocalizationSource() = default;
  // The text of `id` in `locale`.
  virtual std::string GetString(const std::string& id, TBLocale locale) const = 0;
};
