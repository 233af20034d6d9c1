#pragma once

namespace Engine {

// The size of the drawable area in pixels; the application keeps it current.
struct Screen {
    static int width;
    static int height;
    static void Set(int w, int h) {
        width = w;
        height = h;
    }
};

}  // namespace Engine
