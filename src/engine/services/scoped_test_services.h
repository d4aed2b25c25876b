#pragma once
// The in-memory services under the name tests knew them by; new code says InMemoryServices.
#include "engine/services/in_memory_services.h"

namespace engine {

using ScopedTestServices = InMemoryServices;

}  // namespace engine
