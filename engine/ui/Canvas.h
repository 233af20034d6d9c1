#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/gfx/Renderer.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"

namespace Engine {

class Camera;
class RectTransform;

// The root of an interface tree. A screen canvas lies over the world: its rectangle is the window,
// measured in reference units (its CanvasScaler decides how many; 1 unit = 1 pixel without one), with
// the origin at the window's lower-left corner. A world-space canvas is an ordinary object of the world
// whose rectangle is in world units, drawn through the world camera.
//
// A world-space canvas is a world Renderer: it is drawn among the sprites by its sorting layer and
// order. Screen canvases are drawn after the world by ascending sorting order (equal orders in the
// order they were enabled). Inside a canvas, elements draw
// in tree order, so later siblings lie on top. A canvas below another canvas is part of that one.
//
// A screen canvas should be a root object (or sit under an identity transform): its placement is
// driven from the window size every frame.
class Canvas : public Component, public Renderer {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode() const { return mode; }
    void SetRenderMode(RenderMode value);
    // The camera a world-space canvas is seen through; the main camera when unset.
    void SetWorldCamera(Camera* camera);
    Camera* worldCamera() const;

    // A layer the platform draws over the game (an advertisement banner) rather than part of the
    // game's own picture: shown on screen, left out of the photographs the game takes of itself.
    void SetPlatformOverlay(bool value) { platformOverlay = value; }
    bool isPlatformOverlay() const { return platformOverlay; }

    // Window pixels per canvas unit (screen canvases); set from the CanvasScaler each frame.
    float scaleFactor() const { return scale; }
    // The canvas rectangle's size in its own units.
    Vec2 size() const;
    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    // Canvas space (the parent space of the root) to window pixels, bottom-left origin.
    Affine2D CanvasToScreen() const;

    // Window size the screen canvases are fitted to: Engine::Screen, or the reference size while the
    // application has not set a window yet (tests that draw nothing).
    static Vec2 ScreenSize();

    // Fits this canvas to the window now (it does so by itself when enabled and every frame).
    void Refit();
    // Fits every screen canvas to the window; the event pass and the drawing do it each frame.
    static void FitAll();
    // FitAll, then brings the local positions of every element of every canvas tree up to date
    // (for code that reads localPosition after a window resize, and tests).
    static void UpdateLayouts();
    // Root canvases in drawing order.
    static std::vector<Canvas*> RootsInDrawOrder();
    // Draws this canvas's tree into the current target (a root canvas; for a renderer that wants to
    // place a world-space canvas among the sprites by its sorting order).
    void Draw();
    // Draws every root canvas into the current target: world-space ones first (unless told to leave
    // them to the world renderer), then screen canvases.
    static void DrawAll(bool includeWorldSpace = true);

    // Hooks DrawAll into the graphics overlay pass (idempotent). The application calls it once after
    // Graphics::Open; DetachFromGraphics before Graphics::Close.
    static void AttachToGraphics(int overlayOrder = 0);
    static void DetachFromGraphics();

    // As a world Renderer: only a root world-space canvas draws itself in the world pass.
    bool HasContent() const override;
    void DrawWorld(const Affine2D& worldToTarget, const std::optional<Rect>& clip) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(Vec2 screen);
    bool platformOverlay = false;
    void ApplyTree() const;

    // The rectangle as it was before the first screen fit, given back when the canvas turns out to be
    // a world-space one (the mode is often set right after the component is added).
    struct Placement {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta;
        Vec3 anchored, scale, euler;
    };
    Placement authored{};
    bool fitted = false;

    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    float scale = 1;
    Ref<Camera> cameraRef;
    bool hasCamera = false;
    unsigned long long enableSerial = 0;
};

}  // namespace Engine
