// The wheel's pictures as artgen draws them, against what the screen reads from the angle: six
// sectors with a border under the pointer at rest, and a socket for each of the twelve lights.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/StoreManifest.h"
#include "engine/gfx/Image.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// Read as the store reads it: the manifest may keep the picture under another name.
Engine::Image Picture(const std::string& path) {
    static const std::string root = std::string(PINAVELI_CONTENT_DIR) + "/Resources/";
    static const Engine::StoreManifest manifest = Engine::StoreManifest::Read(root);
    const std::string* storedAs = manifest.StoredAs(path);
    std::optional<Engine::Image> image = Engine::Image::Load(root + (storedAs ? *storedAs : path));
    EXPECT_TRUE(image) << path;
    return image ? *image : Engine::Image(1, 1);
}

// The pixel at `degrees` counter-clockwise from the right, `radius` pixels from the middle.
Engine::Rgba8 At(const Engine::Image& image, double degrees, double radius) {
    const double a = degrees * PI / 180;
    const int x = static_cast<int>(std::lround(image.width() / 2.0 + radius * std::cos(a)));
    const int y = static_cast<int>(std::lround(image.height() / 2.0 - radius * std::sin(a)));
    return image.GetPixel(x, y);
}

bool Near(Engine::Rgba8 a, Engine::Rgba8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24;
}

TEST(WheelArt, SixSectorsWithABorderUnderThePointerAtRest) {
    const Engine::Image wheel = Picture("UI/Wheel/Wheel.png");
    // Half-way out, each 60 degree sector from 30 + 60k is one colour from edge to edge, unlike the
    // next one: the borders stand at 30 + 60k degrees, 90 (under the pointer) among them.
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("sector from " + std::to_string(30 + 60 * k));
        const double from = 30 + 60.0 * k;
        const Engine::Rgba8 first = At(wheel, from + 5, 300);
        for (double degrees = from + 5; degrees <= from + 55; degrees += 1)
            EXPECT_TRUE(Near(At(wheel, degrees, 300), first)) << degrees;
        EXPECT_FALSE(Near(At(wheel, from + 55, 300), At(wheel, from + 65, 300)));
    }
}

TEST(WheelArt, TheFrameHasASocketForEachOfTheTwelveLights) {
    const Engine::Image frame = Picture("UI/Wheel/Frame.png");
    const Engine::Rgba8 ring = At(frame, 105, 462);
    int sockets = 0;
    bool inSocket = false;
    for (double degrees = 90 - 14.5; degrees < 90 - 14.5 + 360; degrees += 0.25) {
        const bool here = !Near(At(frame, degrees, 462), ring);
        if (here && !inSocket) ++sockets;
        inSocket = here;
    }
    EXPECT_EQ(sockets, 12);
    for (int k = 0; k < 12; ++k) EXPECT_FALSE(Near(At(frame, 90 + 30 * k, 462), ring)) << "socket " << k;
}

}  // namespace
