#pragma once
// Work of the rooms above the core that belongs to the end of every frame and to a scene load, for
// example the save store writing the changes of the frame in one go. Hooks are process-wide plain
// functions (every runtime runs them) and are called on the main thread only.
namespace engine {

using FrameEndHook = void (*)();

/// Adds a hook; adding one that is already there does nothing. Hooks are never removed.
void AddFrameEndHook(FrameEndHook hook);
/// Runs every hook in the order they were added. The runtime calls it; it allocates nothing.
void RunFrameEndHooks();

}  // namespace engine
