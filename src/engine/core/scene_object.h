#pragma once
// SceneObject: a named node of the scene with a transform, children and components.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Scene;
class Runtime;

class SceneObject final : public Object {
  // What a frame hook that turns and moves an object reads and writes, first and together:
  // 68 bytes right after the base, so a move touches two cache lines, never three. The
  // rotations sit at offsets that are multiples of 16 (the allocator's alignment): a rotation
  // is read and written as one 16-byte access, which never straddles two lines.
  SceneObject* parent_ = nullptr;
  Quat localRotation_{};
  mutable Quat worldRotation_{};
  Vec3 localPosition_{};
  // The state of the cached placement, one bit each, so that the setters' shortcut is one test.
  // A stale position implies stale positions below; a stale rotation implies stale rotations
  // and positions below, so marking stops at a child that is already as stale.
  enum : std::uint16_t {
    kPositionStale = 1 << 0,  // the world position is stale
    kRotationStale = 1 << 1,  // the world rotation and scale are stale
    kWorldPlain = 1 << 2,     // world rotation identity and scale one (valid when clean)
    // The parent's world is not plain (valid while either part of this object is clean: a change
    // of the parent's rotation or scale marks this object stale, and a recompute notes it anew).
    kParentTurned = 1 << 3,
    kHasChildren = 1 << 4,
    kLayoutNode = 1 << 5,
    kVersionStale = 1 << 6,  // the placement changed since worldVersion_ was numbered
    kPlainUnknown = 1 << 7,  // kWorldPlain is to be worked out from the world rotation and scale
    kRoot = 1 << 8,          // no parent: SetLocalPosition's shortcut (parent + local) is not for it
  };
  // Not a char type: a store to it does not make the compiler reload every float it holds.
  mutable std::uint16_t placement_ =
      kPositionStale | kRotationStale | kWorldPlain | kVersionStale | kRoot;
  mutable Vec3 worldPosition_{};
  std::vector<std::unique_ptr<SceneObject>> children_;

 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Scene& scene() const { return *scene_; }
  Runtime& runtime() const;

  // Activity.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Local placement.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p) {
    // Under a clean parent that only translates, the world position follows at once: cheaper
    // than marking it stale and recomputing it on the next read. A position that is clean has a
    // clean parent (a move marks the subtree below). A root's is only marked: its recompute is a
    // copy, and the shortcut need not ask whether there is a parent.
    const std::uint16_t state = placement_;
    if (!(state & (kHasChildren | kLayoutNode))) [[likely]] {
      localPosition_ = p;
      if (!(state & (kPositionStale | kParentTurned | kRoot))) {
        worldPosition_ = parent_->worldPosition_ + p;
        // Stored only when it changes (after a turn the mark is there already).
        if (!(state & kVersionStale)) placement_ = state | kVersionStale;
      } else if (!(state & kPositionStale)) {
        placement_ = state | kPositionStale;  // stale until read; nothing below to mark
      }
      return;
    }
    SetLocalPositionSlow(p);
  }
  void SetLocalRotation(Quat q) {
    // Most turns are a product of unit rotations, unit within a few float steps: one test for
    // those; a drifted one is renormalised out of line. The new value stays in registers, so a
    // hook that turns and then reads forward() waits for no trip through memory.
    if (!Quat::WithinUnitDrift(q.SqrNorm())) [[unlikely]]
      q = RenormalizedInPlace(q);
    StoreLocalRotation(q);
  }
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }
  void SetLocalScale(Vec3 s) {
    if (layoutNode() && !(s == localScale_)) NoteLayoutChange();
    localScale_ = s;
    MarkWorldDirty();
  }

  /// Marks this object as a node of a layout (a UI object): a change of its placement, its
  /// parent or its activity tells the runtime that the layout must run again.
  void SetLayoutNode() { placement_ |= kLayoutNode; }
  bool layoutNode() const { return placement_ & kLayoutNode; }

  // World placement, cached: recomputed from the parent's cached placement only after this
  // object or an ancestor moved (a change marks the subtree, reading cleans the path to it).
  // Rotation and scale are kept apart from the position: reading a direction after a move
  // recomputes no position.
  Vec3 position() const {
    UpdateWorld();
    return worldPosition_;
  }
  Quat rotation() const {
    UpdateWorldRotation();
    return worldRotation_;
  }
  Vec3 lossyScale() const {
    UpdateWorldRotation();
    return worldScale_;
  }
  /// Changes whenever the world placement is recomputed, and is never the same for two
  /// placements, of this object or any other: a cache keyed on it (collider bounds) stays right.
  std::uint64_t worldVersion() const {
    UpdateWorld();
    if (placement_ & kVersionStale) {  // numbered when first asked for: a frame of moves costs no counting
      worldVersion_ = NextWorldVersion();
      placement_ &= ~kVersionStale;
    }
    return worldVersion_;
  }
  /// Local to world as a matrix (translation, rotation, scale), for the renderer.
  Mat4 localToWorldMatrix() const {
    UpdateWorld();
    return Mat4::TRS(worldPosition_, worldRotation_, worldScale_);
  }
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
  // The rotated axes, each a column of the rotation matrix.
  Vec3 forward() const {
    // A clean rotation under a plain parent is the local one: read where the last turn put it.
    if (!(placement_ & (kRotationStale | kParentTurned))) [[likely]] {
      const Quat q = localRotation_;
      return q.Forward();
    }
    UpdateWorldRotation();
    return Quat::ForwardOf(worldRotation_);
  }
  Vec3 right() const {
    const Quat q = rotation();
    return {1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z), 2 * (q.x * q.z - q.w * q.y)};
  }
  Vec3 up() const {
    const Quat q = rotation();
    return {2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z + q.w * q.x)};
  }
  Vec3 TransformPoint(Vec3 local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Scale(worldScale_, local);
  }
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  /// Moves this object under `parent` (nullptr: the scene root). With `keepWorldPlacement` the
  /// world position, rotation and scale stay; otherwise the local values stay.
  void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
  std::size_t childCount() const { return children_.size(); }
  SceneObject* GetChild(std::size_t index) const;
  SceneObject* FirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
  SceneObject* LastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  SceneObject& root();
  bool IsChildOf(const SceneObject& ancestor) const;
  /// A direct child by name, or a path of names separated by '/'.
  SceneObject* FindChild(std::string_view path) const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;
  /// Calls f(T*) for this object's components of type T, then its descendants', depth first,
  /// until f answers false. Allocates nothing.
  template <class T, class F>
  void VisitComponentsInChildren(bool includeInactive, F&& f) const {
    ForEachInChildren<T>(includeInactive, f);
  }
  std::size_t componentCount() const { return components_.size(); }
  Component& componentAt(std::size_t i) const { return *components_[i]; }

 private:
  friend class Runtime;
  friend class Scene;
  friend class Component;

  /// Takes ownership of `c` (just made with new) and attaches it. One body for every class:
  /// AddComponent<T> only constructs, so its many instantiations stay small.
  Component& Attach(Component* c, Component::Cloner cloner, Component::FrameCall frameCall);
  // GetComponent<T>'s loop, one body for every T.
  void* FindComponent(detail::ComponentCast& cast) const;
  /// Takes the component out of this object; the caller owns it.
  std::unique_ptr<Component> RemoveComponent(Component& c);
  std::unique_ptr<SceneObject> DetachFromOwner();
  void PropagateActive();
  bool UpdateActiveFlags();
  /// Rotation or scale changed: this object's and every descendant's placement is stale.
  void MarkWorldDirty() {
    if (placement_ & kRotationStale) return;
    placement_ |= kRotationStale;  // its own position does not depend on its rotation or scale
    if (placement_ & kHasChildren) MarkChildrenDirty();
  }
  /// Only the local position changed: this object's and every descendant's position is stale.
  void MarkPositionDirty() {
    if (!(placement_ & kPositionStale)) MarkSubtreePositionDirty();
  }
  /// Whether the (clean) world rotation is identity and the scale one.
  bool worldPlain() const {
    if (placement_ & kPlainUnknown) [[unlikely]]
      NotePlain();
    return placement_ & kWorldPlain;
  }
  /// Sets kWorldPlain from the world rotation and scale.
  void NotePlain() const {
    placement_ = static_cast<std::uint16_t>((placement_ & ~(kWorldPlain | kPlainUnknown)) |
                                            (IsPlainTranslation(worldRotation_, worldScale_) ? kWorldPlain : 0));
  }
  /// Notes whether the (clean) parent's world is plain, after recomputing from it.
  void NoteParentPlain() const {
    placement_ = static_cast<std::uint16_t>(
        (placement_ & ~kParentTurned) | (parent_ && !parent_->worldPlain() ? kParentTurned : 0));
  }
  /// Sets the parent pointer and the flag that tells a root.
  void LinkParent(SceneObject* parent) {
    parent_ = parent;
    placement_ = static_cast<std::uint16_t>(parent ? placement_ & ~kRoot : placement_ | kRoot);
  }
  /// The set of children changed (gained one or lost one).
  void NoteChildrenChanged() {
    placement_ = static_cast<std::uint16_t>((placement_ & ~kHasChildren) |
                                            (children_.empty() ? 0 : kHasChildren));
  }
  void SetLocalPositionSlow(Vec3 p);
  /// Stores the unit quaternion q as the local rotation. As for the position: a clean object
  /// without children under a plain parent takes its world rotation now (a clean object has
  /// clean ancestors: staleness always reaches down the whole subtree).
  void StoreLocalRotation(Quat q) {
    const std::uint16_t state = placement_;
    if (!(state & (kRotationStale | kParentTurned | kHasChildren))) [[likely]] {
      worldRotation_ = q;
      // Only a child asks whether this world is plain: worked out when one does.
      const auto now = static_cast<std::uint16_t>(state | kPlainUnknown | kVersionStale);
      placement_ = now;
      // Tells the compiler what forward() will find, so that it reads the turn from registers.
      if (now & (kRotationStale | kParentTurned)) __builtin_unreachable();
    } else {
      localRotation_ = q;
      RotationChanged();
      q = localRotation_;  // read back rather than kept across the call
    }
    // Last, after any call: the compiler then knows the value that a read right after finds.
    localRotation_ = q;
  }
  void MarkChildrenDirty();
  /// The local rotation changed (and the shortcut of SetLocalRotation did not apply).
  void RotationChanged();
  /// Quat::RenormalizeDrifted of q, passed through the local rotation's memory: a quaternion
  /// passed by value to a call is split in two halves and rebuilt, which would take the hot
  /// path's copy of it out of the registers.
  Quat RenormalizedInPlace(Quat q) {
    localRotation_ = q;
    RenormalizeLocalRotation();
    return localRotation_;
  }
  void RenormalizeLocalRotation();
  void MarkChildrenPositionDirty();
  // A parent without rotation or scale (a board, a canvas) passes the local values through.
  static bool IsPlainTranslation(const Quat& r, const Vec3& s) {
    // Compared as bits, which costs no branches: a -0 reads as not plain, which only takes the
    // general path.
    std::uint32_t b[7];
    std::memcpy(b, &r, 16);
    std::memcpy(b + 4, &s, 12);
    constexpr std::uint32_t kOne = 0x3f800000u;
    return ((b[0] | b[1] | b[2]) | (b[3] ^ kOne) | (b[4] ^ kOne) | (b[5] ^ kOne) | (b[6] ^ kOne)) == 0;
  }
  static std::uint64_t NextWorldVersion();
  void MarkSubtreeDirty();
  void MarkSubtreePositionDirty();
  void NoteLayoutChange() const;
  /// Asks for the cache lines a frame hook most likely reads (the frame list's walk out of order).
  void PrefetchPlacement() const {
    __builtin_prefetch(&parent_);  // the first and the last byte of the placement block
    __builtin_prefetch(&placement_);
  }
  void UpdateWorld() const {
    if (placement_ & (kPositionStale | kRotationStale)) RecomputeWorld();
  }
  void UpdateWorldRotation() const {
    if (placement_ & kRotationStale) RecomputeWorldRotation();
  }
  void RecomputeWorld() const;
  void RecomputeWorldRotation() const;
  void RefreshHooksInTree();
  /// False once f has answered false (the walk stops there).
  template <class T, class F>
  bool ForEachInChildren(bool includeInactive, F&& f) const;
  // The walk of ForEachInChildren, one body for every T: `visit` gets each T part with
  // `context` and answers whether to go on.
  using ComponentVisit = bool (*)(void* context, void* part);
  bool WalkComponents(bool includeInactive, detail::ComponentCast& cast, ComponentVisit visit,
                      void* context) const;

  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localScale_{1, 1, 1};
  mutable Vec3 worldScale_{1, 1, 1};  // read on the hot path only when the rotation is identity
  mutable std::uint64_t worldVersion_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool hooksPending_ = false;
};

namespace detail {
template <class T>
Component* CloneComponent(const Component& c) {
  return new T(static_cast<const T&>(c));
}
// The frame walk's call: T is the component's exact class (AddComponent makes it, Instantiate
// copies it as such), so the call names T's OnFrame and goes there without the virtual table,
// and the compiler may put that OnFrame right here.
template <class T>
void CallOnFrame(Component* c) {
  static_cast<T*>(c)->T::OnFrame();
}
}  // namespace detail

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  Component::Cloner cloner = nullptr;
  if constexpr (std::is_copy_constructible_v<T>) cloner = &detail::CloneComponent<T>;
  // A class that does not override OnFrame never enters the frame list.
  Component::FrameCall frameCall = nullptr;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>)
    frameCall = &detail::CallOnFrame<T>;
  return static_cast<T&>(Attach(new T(std::forward<Args>(args)...), cloner, frameCall));
}

template <class T>
T* SceneObject::GetComponent() const {
  return static_cast<T*>(FindComponent(detail::CastTo<T>()));
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = ComponentAs<T>(c.get(), c->classIndex())) out.push_back(t);
  return out;
}

template <class T, class F>
bool SceneObject::ForEachInChildren(bool includeInactive, F&& f) const {
  using Visitor = std::remove_reference_t<F>;
  return WalkComponents(
      includeInactive,
      detail::CastTo<T>(),
      [](void* context, void* t) -> bool { return (*static_cast<Visitor*>(context))(static_cast<T*>(t)); },
      const_cast<void*>(static_cast<const void*>(&f)));
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  ForEachInChildren<T>(includeInactive, [&](T* t) {
    found = t;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  ForEachInChildren<T>(includeInactive, [&](T* t) {
    out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (void* t = o->FindComponent(detail::CastTo<T>())) return static_cast<T*>(t);
  return nullptr;
}

}  // namespace engine
