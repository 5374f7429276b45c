/*
 * Copies the damaged rectangles of a back buffer into a texture and then draws the whole texture,
 * so areas uploaded by earlier calls stay on show.
 */
#include "platform/host/sdl/Presenting.h"

#include <cstddef>

namespace ui {

void presentRepainted(SDL_Renderer* renderer, SDL_Texture* texture, Size textureSize,
                      const BackBuffer& buffer, const std::vector<Rect>& rects) {
    // Clipped to the buffer as well as the texture, so the pixel reads below stay inside both.
    const Rect limit = Rect{{0, 0}, textureSize}.intersection(
        {0, 0, static_cast<float>(buffer.width()), static_cast<float>(buffer.height())});
    for (const Rect& r : rects) {
        const Rect shown = r.intersection(limit);
        if (shown.isEmpty()) continue;
        const SDL_Rect area{static_cast<int>(shown.minX()), static_cast<int>(shown.minY()),
                            static_cast<int>(shown.width()), static_cast<int>(shown.height())};
        // Four bytes per pixel: with a stride of 4096, x 10 and y 2 start at byte 8232.
        const unsigned char* first = buffer.pixels() + static_cast<std::ptrdiff_t>(area.y) * buffer.stride() +
                                     static_cast<std::ptrdiff_t>(area.x) * 4;
        SDL_UpdateTexture(texture, &area, first, buffer.stride());
    }
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

}  // namespace ui
