/*
 * Writes a small figure and its pictures into a temporary folder and points the engine's resource
 * root there, so that tests can load the figure by resource path. The figure names its pictures
 * without an extension, and the constructor writes a PNG for red and for blue. The "Broken" skin
 * names a picture that is not written. The resource root is shared by the whole process, so only
 * one TestFigureStore may live at a time, and it must outlive the loads that depend on it.
 */
#pragma once
#include <filesystem>

#include "FxFixture.h"
#include "engine/assets/ResourceStore.h"
#include "tests/support/TempFolder.h"

namespace FxTest {

// Three bones in a chain: root, an arm 100 pixels right of it, a hand 50 pixels along the arm.
inline constexpr const char* FIGURE = R"({
  "name": "Test", "pixelsPerUnit": 100,
  "bones": [
    { "name": "root", "parent": null, "x": 0, "y": 0 },
    { "name": "arm", "parent": "root", "x": 100, "y": 0 },
    { "name": "hand", "parent": "arm", "x": 50, "y": 0 }
  ],
  "slots": [
    { "name": "tip", "bone": "hand", "attachment": "tip", "order": 1 },
    { "name": "body", "bone": "root", "attachment": "body", "order": 0 }
  ],
  "skins": {
    "default": { "body": { "image": "Figures/Test/Red", "width": 60, "height": 60 },
                 "tip": { "image": "Figures/Test/Red", "width": 20, "height": 20 } },
    "Blue": { "tip": { "image": "Figures/Test/Blue", "width": 20, "height": 20 } },
    "Broken": { "tip": { "image": "Figures/Test/Nowhere", "width": 20, "height": 20 } }
  },
  "animations": {
    "Swing": { "duration": 1, "loop": true, "bones": { "arm": { "rotate": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ] } } },
    "Out": { "duration": 0.5, "loop": false, "bones": { "root": { "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 0.5, "x": -200, "y": 0 } ] } } },
    "Grow": { "duration": 1, "bones": { "arm": { "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 1, "x": 3, "y": 1 } ] } } },
    "Snap": { "duration": 1, "bones": { "arm": { "rotate": [ { "time": 0, "value": 0, "curve": "stepped" }, { "time": 1, "value": 90 } ] } } },
    "Ease": { "duration": 1, "bones": { "arm": { "rotate": [ { "time": 0, "value": 0, "curve": [0.5, 0, 1, 1] }, { "time": 1, "value": 90 } ] } } },
    "Hide": { "duration": 1, "slots": { "tip": { "attachment": [ { "time": 0, "name": "tip" }, { "time": 0.5, "name": null } ],
                                                 "color": [ { "time": 0, "color": [1, 1, 1, 1] }, { "time": 1, "color": [1, 1, 1, 0] } ] } } },
    "Rest": { "duration": 0.2, "loop": true }
  },
  "states": {
    "Rest": "Rest",
    "Paint": "Swing",
    "Stop": { "animation": "Out", "next": "Rest", "transitions": { "go": "Paint" } }
  },
  "defaultState": "Rest"
})";

// A resource store holding the test figure at "Figures/Test" and its red and blue pictures, for as
// long as it lives.
class TestFigureStore {
public:
    TestFigureStore() {
        // Makes both levels before the first write: the JSON goes into Figures, the pictures one
        // level below.
        std::filesystem::create_directories(root / "Figures/Test");
        root.Write("Figures/Test.json", FIGURE);
        // Four pixels square is enough, since each skin entry states its own width and height: the
        // same red picture serves a 60x60 body and a 20x20 tip.
        Engine::Image(4, 4, RED).SavePng(root / "Figures/Test/Red.png");
        Engine::Image(4, 4, BLUE).SavePng(root / "Figures/Test/Blue.png");
        // Comes last, so the files are in place before the store can look for them.
        Engine::ResourceStore::SetRoot(root.path);
    }
    // This body runs before the member root is destroyed, so the store has let go of the folder by
    // then. The resource root becomes empty; an earlier one is not put back.
    ~TestFigureStore() { Engine::ResourceStore::SetRoot({}); }
    // A copy's destructor would clear the resource root while the first object still needed it.
    TestFigureStore(const TestFigureStore&) = delete;
    TestFigureStore& operator=(const TestFigureStore&) = delete;

private:
    Testing::TempFolder root{"fx"};
};

}  // namespace FxTest
