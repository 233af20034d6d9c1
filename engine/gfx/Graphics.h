#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/gfx/Image.h"

namespace Engine {

struct GraphicsOptions {
    bool headless = false;
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    std::string title = "Pinaveli";
    // Where the window opens; centred when unset, and when the place lies on no display.
    bool placed = false;
    int x = 0;
    int y = 0;
    bool fullscreen = false;
    // A PNG for the window's icon; none when empty or unreadable (logged).
    std::string iconPath;
};

// The window and its renderer. A GPU renderer in a window; headless runs use SDL's offscreen video
// driver (OpenGL through EGL/Mesa); the software renderer is the last fallback. The choice is logged.
//
// Every frame is drawn into an offscreen frame buffer of the window's size and then shown, so
// CaptureScreen can read back exactly the last drawn frame at any later point of the frame.
//
// The application calls, in the Render phase, RenderFrame() once per frame, and OnResize() on window
// size events.
class Graphics {
public:
    static bool Open(const GraphicsOptions& options);
    static void Close();
    static bool IsOpen();
    static bool isHeadless();
    // "opengl", "opengles2", "software", ...: what SDL gave us.
    static const std::string& rendererName();
    static bool isSoftware();
    static std::uint32_t WindowId();
    // Full screen on the desktop's own resolution, or back to the window it was.
    static void ToggleFullscreen();
    static bool isFullscreen();
    // The window's place and size in screen points (its windowed place while full screen); false
    // when there is no window.
    static bool WindowRect(int& x, int& y, int& width, int& height);

    // The drawable size changed (window events); keeps Engine::Screen current.
    static void OnResize(int width, int height);
    // The renderer lost its pictures (`deviceLost`: every texture; else the render targets'
    // contents): each is rebuilt as it stood, and the next frame is drawn in full.
    static void OnDeviceReset(bool deviceLost);

    // Clear with the main camera's background, draw the world through the main camera, call the
    // overlay drawers in ascending order, then present.
    static void RenderFrame();

    // While `holding` answers true, a drawn frame shows the picture of the frame before again instead
    // of the scene (whose CPU side still runs): the game asks for it while a screen it took down is
    // being replaced, so that the frames between show the old screen rather than none. Only a frame
    // drawn in full is held; after a skipped frame or a photograph the scene is drawn.
    static void SetPictureHold(std::function<bool()> holding);

    // Overlay drawers (interface canvases) run after the world, lowest order first; equal orders run
    // in the order they were added. Returns a handle for RemoveOverlayDrawer.
    static int AddOverlayDrawer(int order, std::function<void()> draw);
    static void RemoveOverlayDrawer(int handle);

    // Headless runs draw only the frames something reads: with on demand set, RenderFrame draws a
    // frame only when RequestFrame was called before it (a capture, a photograph, a screenshot) and
    // otherwise runs the CPU side of drawing without touching the GPU. CaptureScreen after a skipped
    // frame draws the scene as it stands. Off by default: everything is drawn.
    static void SetDrawOnDemand(bool onDemand);
    static bool drawOnDemand();
    static void RequestFrame();
    static bool lastFrameDrawn();
    // Waits for the GPU at the end of every drawn frame, so a measured frame includes its drawing
    // (frame statistics). Otherwise a headless run waits every few frames, which keeps memory flat.
    static void SetFinishEveryFrame(bool finish);

    // Blocks until every queued draw has reached the frame buffer (benchmarks: a frame is only done
    // when its pixels are).
    static void WaitForGpu();

    // The last drawn frame, full resolution (the window's pixel size), top row first.
    static bool CaptureScreen(Image& out);
    // The scene as the game draws it, without what the platform lays over the game (an advertisement
    // banner): what a photograph the game takes of itself shows. Drawn now, into the frame buffer,
    // which then counts as stale, so a later CaptureScreen of this frame draws the whole frame again.
    static bool CapturePhoto(Image& out);
    // True only while CapturePhoto draws: the interface leaves the platform's layers out.
    static bool drawingPhoto();

    // Colour used when there is no main camera.
    static void SetClearColor(Color color);
    // Frame statistics: renderers drawn and masked layers composed in the last frame.
    static int lastSpritesDrawn();
    static int lastMaskLayers();

private:
    static void DrawScene();
    static void Present();
};

}  // namespace Engine
