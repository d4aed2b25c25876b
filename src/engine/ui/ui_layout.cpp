#include "engine/ui/ui_layout.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

bool SamePlacement(const UiPlacement& a, const UiPlacement& b) {
  return a.pivotWorld == b.pivotWorld && a.scale == b.scale && a.local.min == b.local.min &&
         a.local.max == b.local.max;
}

}  // namespace

UiLayout::UiLayout() {
  changed_.reserve(kMaxChanged);
  marked_.reserve(kMaxChanged);
  path_.reserve(32);
  syncedCanvases_.reserve(16);
  syncedPlacements_.reserve(16);
}

UiLayout::~UiLayout() {
  if (runtime_) runtime_->SetLayoutListener(nullptr);
}

void UiLayout::OnLayoutChange(const SceneObject* changed) {
  if (running_ || everything_) return;
  if (!changed || changed_.size() == kMaxChanged) {
    everything_ = true;
    return;
  }
  const ObjectId id = changed->id();
  if (changed_.empty() || !(changed_.back() == id)) changed_.push_back(id);  // setters come in runs
}

bool UiLayout::CanvasesUnchanged(const Runtime& runtime, const std::vector<Canvas*>& canvases) const {
  const Screen& screen = runtime.screen();
  bool same = synced_ && screen.width == syncedScreen_.width && screen.height == syncedScreen_.height &&
              screen.dpi == syncedScreen_.dpi && canvases.size() == syncedCanvases_.size();
  for (std::size_t i = 0; same && i < canvases.size(); ++i)
    same = canvases[i]->id() == syncedCanvases_[i] &&
           SamePlacement(canvases[i]->ScreenPlacement(), syncedPlacements_[i]);
  return same;
}

void UiLayout::Remember(const Runtime& runtime, const std::vector<Canvas*>& canvases) {
  synced_ = true;
  syncedScreen_ = runtime.screen();
  syncedCanvases_.clear();
  syncedPlacements_.clear();
  for (Canvas* c : canvases) {
    syncedCanvases_.push_back(c->id());
    syncedPlacements_.push_back(c->ScreenPlacement());
  }
}

void UiLayout::Run(Runtime& runtime, const std::vector<Canvas*>& canvases) {
  if (runtime_ != &runtime) {
    // From now on the runtime names each change; until now nothing was known, so all of it.
    runtime_ = &runtime;
    runtime.SetLayoutListener(this);
    everything_ = true;
  }
  if (everything_ || !CanvasesUnchanged(runtime, canvases)) {
    RunAll(canvases);
    Remember(runtime, canvases);
  } else if (!changed_.empty()) {
    RunChanged(canvases);
  }
  changed_.clear();
  everything_ = false;
}

void UiLayout::RunAll(const std::vector<Canvas*>& canvases) {
  running_ = true;
  for (Canvas* canvas : canvases) LayOutCanvas(*canvas);
  running_ = false;
}

void UiLayout::RunChanged(const std::vector<Canvas*>& canvases) {
  running_ = true;
  // Mark every changed node first: one below another is laid out with the other's subtree.
  ++pass_;
  marked_.clear();
  for (const ObjectId id : changed_) {
    auto* object = static_cast<SceneObject*>(ObjectRegistry::Resolve(id));
    RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect || rect->layoutPass_ == pass_) continue;
    rect->layoutPass_ = pass_;
    marked_.push_back(rect);
  }
  for (RectTransform* rect : marked_) LayOutFrom(*rect, canvases);
  running_ = false;
}

void UiLayout::LayOutFrom(RectTransform& changed, const std::vector<Canvas*>& canvases) {
  SceneObject& object = changed.object();
  if (!object.activeInHierarchy()) return;
  // Up to the root canvas (the highest one): the walk from it reaches this node only through
  // UI objects, and a marked node on the way lays this one out already.
  path_.clear();
  Canvas* root = nullptr;
  std::size_t rootAt = 0;
  bool reached = false, covered = false;
  bool allUi = true, markedAbove = false;
  for (SceneObject* at = &object; at; at = at->parent()) {
    RectTransform* rect = at == &object ? &changed : at->GetComponent<RectTransform>();
    const bool marked = at != &object && rect && rect->layoutPass_ == pass_;
    if (Canvas* canvas = at->GetComponent<Canvas>()) {
      root = canvas;
      rootAt = path_.size();
      reached = allUi;
      covered = markedAbove || marked;
    }
    path_.push_back(rect);
    allUi = allUi && rect;
    markedAbove = markedAbove || marked;
  }
  if (!root || !reached || covered) return;
  if (std::find(canvases.begin(), canvases.end(), root) == canvases.end()) return;
  if (rootAt == 0) {
    LayOutCanvas(*root);
    return;
  }
  // The parent's placement as the walk from the canvas computes it.
  UiPlacement parent = root->ScreenPlacement();
  for (std::size_t i = rootAt - 1; i > 0; --i) parent = path_[i]->PlacementUnder(parent);
  const UiPlacement own = changed.PlacementUnder(parent);
  changed.SyncUnder(parent);
  LayOutBelow(object, own);
}

void UiLayout::LayOutCanvas(Canvas& canvas) {
  canvas.ApplyScreenPlacement();
  LayOutBelow(canvas.object(), canvas.ScreenPlacement());
}

void UiLayout::LayOutBelow(SceneObject& object, const UiPlacement& placement) {
  // As the UI walk goes: active children with a RectTransform, each placed before it is synced.
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    SceneObject& child = *object.GetChild(i);
    if (!child.activeInHierarchy()) continue;
    RectTransform* rect = child.GetComponent<RectTransform>();
    if (!rect) continue;
    const UiPlacement childPlacement = rect->PlacementUnder(placement);
    rect->SyncUnder(placement);
    LayOutBelow(child, childPlacement);
  }
}

}  // namespace engine
