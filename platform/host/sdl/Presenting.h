#pragma once
// Shows a back buffer's repainted parts in an SDL window: uploads only those pixels to the
// window's texture and presents it.

#include <SDL.h>

#include <vector>

#include "platform/base/Geometry.h"
#include "platform/host/BackBuffer.h"

namespace ui {

// rects in the buffer's pixels; what falls outside the texture's size is left out.
void presentRepainted(SDL_Renderer* renderer, SDL_Texture* texture, Size textureSize,
                      const BackBuffer& buffer, const std::vector<Rect>& rects);

}  // namespace ui
