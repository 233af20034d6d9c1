#pragma once
// Private to engine/gfx: the SDL side of the frame trace. RenderDevice, Texture, RenderTarget and the
// world renderer report their SDL calls here while a frame is being recorded.
#include <SDL.h>

namespace Engine::Trace {

bool Active();
void Forget(SDL_Texture* texture);  // destroyed: a new texture at its address is another texture
void Target(SDL_Texture* texture);  // null: the window
void Clip(const SDL_Rect* rect);    // null: no clip
void Clear(SDL_Color color);
void Scale(SDL_Texture* texture, SDL_ScaleMode mode);
void Geometry(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count, const int* indices,
              int indexCount);
void Copy(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect* source, const SDL_Rect* destination);
void Update(SDL_Texture* texture, const SDL_Rect& rect, const void* pixels, int pitch);

}  // namespace Engine::Trace
