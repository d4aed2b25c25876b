/*
 * Follows each pointer from press to release and turns its positions into handler callbacks. Down
 * records a Press with separate targets for pressing and dragging, Move starts the drag once the
 * threshold is reached, and Release, shared by Up and Cancel, ends both. Moves and releases
 * without a recorded press are ignored. Callbacks may change presses_, so a pointer into it must
 * not be used after one has run.
 */
#include "engine/ui/ui_pointer_events.h"

#include <algorithm>

namespace engine {
namespace {

bool IsHandler(const Component& c, bool forDrag) {
  const auto* h = static_cast<const PointerHandler*>(ComponentAs<PointerHandler>(const_cast<Component*>(&c), c.classIndex()));
  return h && h->isActiveAndEnabled() && (!forDrag || h->TakesDrag());
}

/// Calls `f(handler)` for every active handler on the object; survives handlers that destroy
/// components or the object (deferred) while they run.
template <class F>
void ForEachHandler(const Ref<SceneObject>& target, bool forDrag, F&& f) {
  for (std::size_t i = 0;; ++i) {
    SceneObject* o = target.get();
    if (!o || i >= o->componentCount()) return;
    Component& c = o->componentAt(i);
    if (IsHandler(c, forDrag)) f(static_cast<PointerHandler&>(c));
  }
}

SceneObject* FrontHandler(const std::vector<UiHit>& hits) {
  return hits.empty() ? nullptr : UiPointerEvents::HandlerObject(hits.front().object, false);
}

}  // namespace

// Climbs from the hit object to the nearest one with a suitable active handler. With forDrag set,
// it passes a button that takes no drags and finds the scroll view around it.
SceneObject* UiPointerEvents::HandlerObject(SceneObject* from, bool forDrag) {
  for (SceneObject* o = from; o; o = o->parent())
    for (std::size_t i = 0; i < o->componentCount(); ++i)
      if (IsHandler(o->componentAt(i), forDrag)) return o;
  return nullptr;
}

UiPointerEvents::Press* UiPointerEvents::Find(int pointerId) {
  for (auto& p : presses_)
    if (p.pointerId == pointerId) return &p;
  return nullptr;
}

SceneObject* UiPointerEvents::PressedObject(int pointerId) const {
  for (const auto& p : presses_)
    if (p.pointerId == pointerId) return p.pressed.get();
  return nullptr;
}

void UiPointerEvents::Down(int pointerId, Vec2 position, const std::vector<UiHit>& hits) {
  if (Find(pointerId)) Cancel(pointerId);  // a lost release: the old press ends without a click
  // Only the front hit counts: if neither it nor an ancestor has a handler, objects behind it
  // still get nothing.
  SceneObject* front = hits.empty() ? nullptr : hits.front().object;
  Press press{pointerId,
              Ref<SceneObject>(HandlerObject(front, false)),
              Ref<SceneObject>(HandlerObject(front, true)),
              position,
              position,
              false,
              true};
  presses_.push_back(press);
  const PointerEventData e{pointerId, position, position, {}};
  ForEachHandler(press.pressed, false, [&](PointerHandler& h) { h.OnPointerDown(e); });
}

void UiPointerEvents::Move(int pointerId, Vec2 position) {
  Press* p = Find(pointerId);
  if (!p) return;
  PointerEventData e{pointerId, position, p->pressPosition, position - p->lastPosition};
  p->lastPosition = position;
  if (!p->dragging) {
    if (!p->dragged || (position - p->pressPosition).Length() < dragThresholdPixels) return;
    p->dragging = true;
    // A drag taken by something else (a scroll view around a button) is not a click.
    if (!(p->dragged.id() == p->pressed.id())) p->clickable = false;
    // The first delta covers the whole way from the press, so the content catches up with the
    // pointer. With a threshold of 10, two moves of 6 pixels in one direction start the drag on
    // the second, with a delta of 12.
    e.delta = position - p->pressPosition;
    // Copied because ForEachHandler holds a reference to the Ref, and a callback that adds or
    // removes presses could invalidate one inside presses_.
    const Ref<SceneObject> dragged = p->dragged;
    ForEachHandler(dragged, true, [&](PointerHandler& h) { h.OnBeginDrag(e); });
    // OnBeginDrag may have ended this press or moved the vector's elements, so the old pointer is
    // looked up again.
    p = Find(pointerId);
    if (!p) return;
  }
  const Ref<SceneObject> dragged = p->dragged;
  ForEachHandler(dragged, true, [&](PointerHandler& h) { h.OnDrag(e); });
}

void UiPointerEvents::Release(int pointerId, Vec2 position, const std::vector<UiHit>* hits) {
  auto it = std::find_if(presses_.begin(), presses_.end(),
                         [&](const Press& p) { return p.pointerId == pointerId; });
  if (it == presses_.end()) return;
  const Press press = *it;
  // Erased before the callbacks, so a handler that starts a new press for this pointer does not
  // have it removed here.
  presses_.erase(it);
  const PointerEventData e{pointerId, position, press.pressPosition, position - press.lastPosition};
  ForEachHandler(press.pressed, false, [&](PointerHandler& h) { h.OnPointerUp(e); });
  // A click needs the release to lead to the same handler object as the press, so a label inside a
  // button counts as the button. Cancel passes null hits and therefore never clicks.
  const bool clicked = hits && press.clickable && press.pressed &&
                       FrontHandler(*hits) == press.pressed.get();
  if (clicked) ForEachHandler(press.pressed, false, [&](PointerHandler& h) { h.OnPointerClick(e); });
  if (press.dragging) ForEachHandler(press.dragged, true, [&](PointerHandler& h) { h.OnEndDrag(e); });
}

void UiPointerEvents::Up(int pointerId, Vec2 position, const std::vector<UiHit>& hits) {
  Release(pointerId, position, &hits);
}

void UiPointerEvents::Cancel(int pointerId) {
  const Press* p = Find(pointerId);
  if (p) Release(pointerId, p->lastPosition, nullptr);
}

}  // namespace engine
