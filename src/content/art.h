#pragma once
// The game's art made by code: every mesh and sprite named in art_names.h, added to the engine's
// libraries. Safe to call more than once; the second call does nothing.
namespace content::art {

void InstallArt();
/// The meshes and sprites on their own (InstallArt calls both).
void InstallMeshes();
void InstallSprites();

}  // namespace content::art
