/*
 * Holds the process's one sprite library, constructed on the first call.
 */
#include "engine/graphics/sprite.h"

namespace engine {

template class ArtLibrary<Sprite>;

SpriteLibrary& Sprites() {
  static SpriteLibrary library;
  return library;
}

}  // namespace engine
