/*
 * Makes SDL textures from surfaces and hangs a SoftImage of the same pixels on each as user data,
 * where Of finds it again. The texture carries the only pointer to that image, so one from Create
 * must end in Destroy; a bare SDL_DestroyTexture would leak the texels.
 */
#include "frontend/sdl/SoftTextures.h"

#include <SDL.h>

#include "engine/render/SoftImage.h"

namespace sv {

SDL_Texture* SoftTextures::Create(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // FromStraight is given ARGB8888 pixels, so any other format goes through a temporary surface,
    // freed below; the caller keeps ownership of `surface`.
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        SDL_LockSurface(argb);
        auto* img = new SoftImage(SoftImage::FromStraight(static_cast<const uint32_t*>(argb->pixels), argb->w,
                                                          argb->h, argb->pitch));
        SDL_UnlockSurface(argb);
        SDL_SetTextureUserData(tex, img);
        if (argb != surface) SDL_FreeSurface(argb);
    }
    return tex;
}

void SoftTextures::Destroy(SDL_Texture* texture) {
    if (!texture) return;
    // The image goes first: its pointer can be read only while the texture lives.
    delete static_cast<SoftImage*>(SDL_GetTextureUserData(texture));
    SDL_DestroyTexture(texture);
}

const SoftImage* SoftTextures::Of(SDL_Texture* texture) {
    return texture ? static_cast<const SoftImage*>(SDL_GetTextureUserData(texture)) : nullptr;
}

}  // namespace sv
