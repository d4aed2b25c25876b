#pragma once
// The two kinds of set-up faults the game reports by throwing: a missing reference and a value
// that has no case. Their messages name the field or the problem.
#include <stdexcept>

namespace game {

class NullReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GeneralError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace game
