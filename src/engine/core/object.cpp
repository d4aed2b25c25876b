#include "engine/core/object.h"

#include <array>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

// The live registries. Fixed storage, so that a Ref resolving on one thread never sees the table
// move while another thread creates a runtime; slots are reused with a new generation.
constexpr std::size_t kMaxRuntimes = 1024;

struct RegistrySlot {
  ObjectRegistry* registry = nullptr;
  std::uint16_t generation = 0;
};

std::array<RegistrySlot, kMaxRuntimes>& registries() {
  static std::array<RegistrySlot, kMaxRuntimes> table{};
  return table;
}

std::mutex& registriesMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

ObjectRegistry::ObjectRegistry() {
  free_.reserve(1024);  // a steady frame that destroys and makes objects never grows it
  std::lock_guard lock(registriesMutex());
  auto& table = registries();
  for (std::size_t i = 1; i < table.size(); ++i) {  // slot 0 stays empty
    if (table[i].registry) continue;
    if (++table[i].generation == 0) table[i].generation = 1;
    table[i].registry = this;
    slot_ = static_cast<std::uint16_t>(i);
    generation_ = table[i].generation;
    return;
  }
  throw std::runtime_error("Too many runtimes alive at once");
}

ObjectRegistry::~ObjectRegistry() {
  std::lock_guard lock(registriesMutex());
  registries()[slot_].registry = nullptr;
  // Objects still holding ids of this registry now resolve to nothing.
  for (Slot& s : slots_)
    if (s.object) s.object->id_ = {};
}

void ObjectRegistry::Register(Object& object) {
  if (!object.id_.empty()) return;
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.object = &object;
  ++s.generation;
  ++live_;
  object.id_ = {index, s.generation, slot_, generation_};
}

Object* ObjectRegistry::Resolve(ObjectId id) {
  if (id.index == 0) return nullptr;
  const RegistrySlot& r = registries()[id.runtime];
  if (!r.registry || r.generation != id.runtimeGeneration) return nullptr;
  return r.registry->Lookup(id);
}

void ObjectRegistry::Unregister(ObjectId id) {
  if (id.index == 0) return;
  const RegistrySlot& r = registries()[id.runtime];
  if (!r.registry || r.generation != id.runtimeGeneration) return;
  ObjectRegistry& reg = *r.registry;
  if (id.index >= reg.slots_.size()) return;
  Slot& s = reg.slots_[id.index];
  if (s.generation != id.generation || !s.object) return;
  s.object = nullptr;
  reg.free_.push_back(id.index);
  --reg.live_;
}

Object::~Object() { ObjectRegistry::Unregister(id_); }

}  // namespace engine
