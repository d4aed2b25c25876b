/*
 * Joins the parts in order with no separator before throwing, so callers supply their own spaces.
 */
#include "engine/core/fault.h"

#include <stdexcept>
#include <string>

namespace engine {

void ThrowInvalidArgument(std::initializer_list<std::string_view> parts) {
  std::string message;
  for (std::string_view p : parts) message.append(p);
  throw std::invalid_argument(message);
}

}  // namespace engine
