#pragma once

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sv {

class SoftImage;

// Textures that also keep their texels for the software renderer: the image rides on the
// texture as its user data, so every cache that hands out textures serves both back ends.
class SoftTextures {
public:
    // A blending texture of `surface` on `renderer` (null when it cannot be made).
    static SDL_Texture* Create(SDL_Renderer* renderer, SDL_Surface* surface);
    // Destroys a texture made by Create, and its texels.
    static void Destroy(SDL_Texture* texture);
    // The texels of a texture made by Create, or null.
    static const SoftImage* Of(SDL_Texture* texture);
};

}  // namespace sv
