#pragma once
#include <memory>

#include "engine/base/Math.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture.h"

namespace Engine {

// An offscreen picture to draw into: bind it, draw with Engine::Draw (coordinates are then this
// target's pixels), unbind, read it back or draw its texture elsewhere. Binding nests.
//
// Resizing a capture into a thumbnail:
//   auto target = RenderTarget::Create(w, h);
//   target->DrawStretched(*Texture::FromImage(capture));
//   Image thumb; target->ReadPixels(thumb);
class RenderTarget {
public:
    static std::unique_ptr<RenderTarget> Create(int width, int height);

    int width() const;
    int height() const;
    const std::shared_ptr<Texture>& texture() const { return colour; }

    // Makes this the target of every draw until End(); pairs nest.
    void Begin();
    void End();

    void Clear(Color color = Color::Clear());
    // Draws `texture` stretched over the whole target (bilinear), replacing what was there.
    void DrawStretched(const Texture& texture);
    // The same for CPU pixels (uploads a temporary texture); for resizing a capture.
    void DrawStretched(const Image& image);

    bool ReadPixels(Image& out) const;

    // Scoped Begin/End.
    class Scope {
    public:
        explicit Scope(RenderTarget& t) : target(t) { target.Begin(); }
        ~Scope() { target.End(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RenderTarget& target;
    };

private:
    std::shared_ptr<Texture> colour;
};

}  // namespace Engine
