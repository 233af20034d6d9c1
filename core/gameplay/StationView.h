#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace GamePlay {

// What a station shows the outside (the autoplayer, tests), taken as a snapshot: what it is doing
// and what it waits for, never how it keeps that. A station's fields stay its own, so a reader of
// this view does not break when the station is written differently inside.
struct StationView {
    // The station's phase by name ("idle", "dipping", "peeling", ...), for logs and tests.
    std::string_view phase = "idle";
    // Past its choices and playing its own part: the gesture it wants or the animation that follows.
    bool underWay = false;
    // Waits for the finger to go down to start its next gesture (a stroke, the peel, the placing).
    bool wantsPress = false;
    // Goes on only while a finger is held down: lifting it freezes the game.
    bool wantsHold = false;
    // Its work is over; at most its way out is left.
    bool done = false;
    // A figure that grows as the work goes on (flakes drilled, nails filed, rings coloured...).
    double progress = 0;
    // The design chosen on the station so far (stencil, accessory); 0 for none.
    int chosen = 0;
    // Where the finger works, in world units: where it goes down first, then the points it visits
    // (the drill's flakes still to go), and from the finger to the point where the tool works.
    std::optional<Engine::Vec3> pressAt;
    std::vector<Engine::Vec3> targets;
    Engine::Vec3 toolOffset{};
};

}  // namespace GamePlay
