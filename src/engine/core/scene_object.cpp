/*
 * Keeps the object tree consistent: active state, placement, parentage and owned components. A
 * placement change marks the subtree stale, and world values are recomputed on demand, parents
 * first. The marking walks stop at a child that is already stale, so nothing below a stale object
 * may be fresh in the same respect. Active state travels in two passes, flags and then hooks, and
 * a change of parent ends with both.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

SceneObject::SceneObject(std::string name_) : name(std::move(name_)) {}
SceneObject::~SceneObject() = default;

Runtime& SceneObject::runtime() const { return scene_->runtime(); }

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  PropagateActive();
}

void SceneObject::PropagateActive() {
  // Flags first for the whole tree, hooks after: an OnActivate sees its children active.
  if (!UpdateActiveFlags()) return;
  Runtime::DispatchScope dispatch(runtime());  // a hook may DestroyNow what the walk still holds
  RefreshHooksInTree();
}

// Returns false when the hierarchy state stays the same, which prunes the walk: switching on a
// parent leaves a child with its own flag off, and everything below it, untouched. A root depends
// on its scene being dormant instead of on a parent.
bool SceneObject::UpdateActiveFlags() {
  const bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : !scene_->dormant());
  if (now == activeInHierarchy_) return false;  // then nothing below changes either
  activeInHierarchy_ = now;
  if (layoutNode()) NoteLayoutChange();
  hooksPending_ = true;
  for (auto& child : children_) child->UpdateActiveFlags();
  return true;
}

void SceneObject::RefreshHooksInTree() {
  if (!hooksPending_) return;
  // Cleared before the hooks run, so a hook that switches this object again can set it anew and
  // get its own walk.
  hooksPending_ = false;
  Runtime& r = runtime();
  // Index loops: a hook may add components or children while we walk.
  for (std::size_t i = 0; i < components_.size(); ++i) r.RefreshHooks(*components_[i]);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshHooksInTree();
}

void SceneObject::NoteLayoutChange() const { runtime().NoteLayoutChange(this); }

static constexpr std::uint16_t kStale = 3;  // kPositionStale | kRotationStale

// A child with only one of the two bits set is still walked, because its descendants may be fresh
// in the other.
void SceneObject::MarkChildrenDirty() {
  for (auto& child : children_)
    if ((child->placement_ & kStale) != kStale) child->MarkSubtreeDirty();
}

void SceneObject::SetLocalPositionSlow(Vec3 p) {
  if (layoutNode() && !(p == localPosition_)) NoteLayoutChange();
  localPosition_ = p;
  // With neither flag set, the parent's world position is fresh and a plain sum is enough: parent
  // at (10,0,0) and p (1,2,0) give (11,2,0). Otherwise the work is left to the next read.
  if (!(placement_ & (kPositionStale | kParentTurned))) {
    worldPosition_ = parent_ ? parent_->worldPosition_ + p : p;
    placement_ |= kVersionStale;
    if (placement_ & kHasChildren) MarkChildrenPositionDirty();
  } else {
    MarkPositionDirty();
  }
}

void SceneObject::RenormalizeLocalRotation() { localRotation_ = Quat::RenormalizeDrifted(localRotation_); }

// Children need both bits even when this object's own rotation is settled at once, because their
// offsets turn with it and so their positions move too.
void SceneObject::RotationChanged() {
  if (!(placement_ & (kRotationStale | kParentTurned))) {
    worldRotation_ = localRotation_;
    NotePlain();
    placement_ |= kVersionStale;
    MarkChildrenDirty();
  } else {
    MarkWorldDirty();
  }
}

// A pure move leaves rotation and scale below it valid, so only the position bit spreads.
void SceneObject::MarkChildrenPositionDirty() {
  for (auto& child : children_)
    if (!(child->placement_ & kPositionStale)) child->MarkSubtreePositionDirty();
}

void SceneObject::MarkSubtreeDirty() {
  placement_ |= kStale;
  for (auto& child : children_)
    if ((child->placement_ & kStale) != kStale) child->MarkSubtreeDirty();
}

void SceneObject::MarkSubtreePositionDirty() {
  placement_ |= kPositionStale;
  for (auto& child : children_)
    if (!(child->placement_ & kPositionStale)) child->MarkSubtreePositionDirty();
}

std::uint64_t SceneObject::NextWorldVersion() {
  // Numbers start at 1 and are unique within one thread only; two threads can draw the same one.
  thread_local std::uint64_t lastVersion = 0;
  return ++lastVersion;
}

// World scale is refreshed here along with rotation, under the same stale bit. Normalizing the
// product keeps rounding errors from growing down a deep tree.
void SceneObject::RecomputeWorldRotation() const {
  if (parent_) {
    parent_->UpdateWorldRotation();
    if (parent_->worldPlain()) {
      worldRotation_ = localRotation_;
      worldScale_ = localScale_;
    } else {
      worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
      worldScale_ = Scale(parent_->worldScale_, localScale_);
    }
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  NoteParentPlain();
  NotePlain();
  placement_ = static_cast<std::uint16_t>((placement_ & ~kRotationStale) | kVersionStale);
}

void SceneObject::RecomputeWorld() const {
  UpdateWorldRotation();
  // Rotation alone may have been stale, in which case the position is still right.
  if (!(placement_ & kPositionStale)) return;
  if (parent_) {
    // The parent must be complete first, since its position, rotation and scale all enter into
    // TransformPoint.
    parent_->UpdateWorld();
    if (parent_->worldPlain())
      worldPosition_ = parent_->worldPosition_ + localPosition_;
    else
      worldPosition_ = parent_->TransformPoint(localPosition_);
  } else {
    worldPosition_ = localPosition_;
  }
  NoteParentPlain();
  placement_ = static_cast<std::uint16_t>((placement_ & ~kPositionStale) | kVersionStale);
}

// An axis scaled to zero gives 0 instead of infinity or NaN, which would otherwise spread into
// stored local values.
static float SafeDiv(float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; }

// Undoes move, turn and scale in that order. With position (10,0,0), no turn and scale 2, world
// (14,0,0) becomes 4, then local 2 on x.
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  const Vec3 v = rotation().Inverse() * (world - position());
  const Vec3 s = lossyScale();
  return {SafeDiv(v.x, s.x), SafeDiv(v.y, s.y), SafeDiv(v.z, s.z)};
}

void SceneObject::SetPosition(Vec3 world) {
  const Vec3 local = parent_ ? parent_->InverseTransformPoint(world) : world;
  if (layoutNode() && !(local == localPosition_)) NoteLayoutChange();
  localPosition_ = local;
  MarkPositionDirty();
}

void SceneObject::SetRotation(Quat world) {
  // Chosen so that parent times local gives `world` again: under a parent turned 90 degrees, a
  // world turn of 120 about the same axis is stored as 30.
  localRotation_ = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world.Normalized();
  MarkWorldDirty();
}

SceneObject* SceneObject::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

// Looks at ancestors of any depth but not at the object itself, so SetParent tests for that case
// separately.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

// For "A/B" it finds child A, then B below it. The first child with a matching name is taken with
// no going back: if a second A holds the B, the result is null. An empty path gives this object.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}


std::size_t SceneObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const std::size_t from = SiblingIndex();
  index = std::min(index, list.size() - 1);
  // Both rotations shift the objects in between by one place and keep their order. In A B C D,
  // moving A to 2 gives B C A D, and moving D to 1 gives A D B C.
  if (from < index)
    std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + index + 1);
  else if (from > index)
    std::rotate(list.begin() + index, list.begin() + from, list.begin() + from + 1);
}

void SceneObject::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  SetSiblingIndex(list.size() - 1);
}

// The caller takes over ownership; dropping the result destroys the object and its tree. Call it
// while parent_ and scene_ still name the old owner, because they select the list.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<SceneObject> self = std::move(*it);
  list.erase(it);
  if (parent_) parent_->NoteChildrenChanged();
  return self;
}

// The setter comes from a member function, since this free function has no access to scene_.
static void SetSceneInTree(SceneObject& o, Scene* scene, void (*setter)(SceneObject&, Scene*)) {
  setter(o, scene);
  for (std::size_t i = 0; i < o.childCount(); ++i) SetSceneInTree(*o.GetChild(i), scene, setter);
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPlacement) {
  if (newParent == parent_) return;
  if (newParent == this || (newParent && newParent->IsChildOf(*this)))
    throw std::invalid_argument("SetParent: '" + name + "' cannot become a child of itself");
  // Read before detaching, while the old parent still determines them.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();

  std::unique_ptr<SceneObject> self = DetachFromOwner();
  LinkParent(newParent);
  MarkSubtreeDirty();  // under a new parent, position and rotation both change
  runtime().NoteHierarchyChange();
  if (layoutNode()) NoteLayoutChange();
  if (newParent) {
    if (newParent->scene_ != scene_)
      SetSceneInTree(*this, newParent->scene_, [](SceneObject& o, Scene* s) { o.scene_ = s; });
    newParent->children_.push_back(std::move(self));
    newParent->NoteChildrenChanged();
  } else {
    scene_->roots_.push_back(std::move(self));
  }

  if (keepWorldPlacement) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Divides axis by axis: world scale 6 under a parent scale of 2 is stored as 3.
    const Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
    SetLocalScale({SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)});
  }
  // Comes last, so that hooks see the final parent, scene and placement. Nothing runs if the
  // hierarchy state is the same under the new parent.
  PropagateActive();
}

Component& SceneObject::Attach(Component* raw, Component::Cloner cloner, Component::FrameCall frameCall) {
  // Owned from the first line, so an exception before it joins components_ still frees it.
  std::unique_ptr<Component> c(raw);
  Component& ref = *c;
#if defined(__GNUC__) && !defined(__clang__)
  // GCC hands out the code address of the object's own OnFrame (the final overrider, found
  // in its virtual table now), which the frame walk then calls with the component as its only
  // argument: one jump less per hook than through CallOnFrame<T>, which only passes the call
  // on. Other compilers keep CallOnFrame<T>.
  if (frameCall) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
    frameCall = reinterpret_cast<Component::FrameCall>(c.get()->*(&Component::OnFrame));
#pragma GCC diagnostic pop
  }
#endif
  ref.frameCall_ = frameCall;
  Runtime& r = runtime();
  r.objects().Register(ref);
  // typeid on the reference yields the object's real class, the index that component lookups pass
  // to the cast.
  ref.classIndex_ = detail::ComponentClassIndex(typeid(ref));
  ref.object_ = this;
  ref.runtime_ = &r;
  ref.time_ = &r.time();
  ref.cloner_ = cloner;
  components_.push_back(std::move(c));
  r.RegisterComponent(ref);
  // Hooks may run in here, so the component must already be registered, listed and have its fields
  // filled in.
  r.RefreshHooks(ref);
  return ref;
}

void* SceneObject::FindComponent(detail::ComponentCast& cast) const {
  for (const auto& c : components_)
    if (void* t = cast.PartOf(c.get(), c->classIndex())) return t;
  return nullptr;
}

// False means that the visitor asked to stop, and it ends the walk at every level. A skipped
// inactive branch returns true, so its siblings are still visited. The visitor must not add or
// remove components or children, as these loops hold iterators.
bool SceneObject::WalkComponents(bool includeInactive, detail::ComponentCast& cast, ComponentVisit visit,
                                 void* context) const {
  if (!includeInactive && !activeInHierarchy_) return true;
  for (const auto& c : components_)
    if (void* t = cast.PartOf(c.get(), c->classIndex()))
      if (!visit(context, t)) return false;
  for (const auto& child : children_)
    if (!child->WalkComponents(includeInactive, cast, visit, context)) return false;
  return true;
}

// Only moves ownership to the caller, running no hook and unregistering nothing; null when the
// component is not in this object's list.
std::unique_ptr<Component> SceneObject::RemoveComponent(Component& c) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&c](const auto& p) { return p.get() == &c; });
  if (it == components_.end()) return nullptr;
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  return owned;
}

}  // namespace engine
