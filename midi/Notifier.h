#pragma once

#include <string>

namespace tonewell {

// A modal message to the user; returns once the user has dismissed it.
class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void Notify(const std::string& text) = 0;
};

}  // namespace tonewell
