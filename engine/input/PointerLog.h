#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Input.h"

namespace Engine {

// One line of a pointer recording (JSON lines, one object a line):
//   {"pointer": 1, "seed": 7}                                         first line: format and seed
//   {"frame": 12, "event": "down", "x": 540, "y": 700, "finger": 0}   an event, applied in that frame
//   {"frame": 913, "event": "end"}                                    last line: the frames the run had
// Positions are in the 1080 x 1920 reference with the origin at the bottom left, so a recording made
// in a window of any size replays on the headless surface.
struct PointerLogLine {
    enum class Kind { Header, Event, End };
    Kind kind = Kind::Event;
    std::uint64_t frame = 0;
    PointerEvent event;                 // position in reference units
    std::optional<std::uint64_t> seed;  // header only
};

class PointerLog {
public:
    static constexpr int FORMAT = 1;
    static constexpr float REFERENCE_WIDTH = 1080;
    static constexpr float REFERENCE_HEIGHT = 1920;

    static std::string Encode(const PointerLogLine& line);
    // False with the reason in `error` for a line that is not one of ours.
    static bool Decode(std::string_view text, PointerLogLine& out, std::string& error);

    static Vec2 PixelsToReference(Vec2 pixels);
    static Vec2 ReferenceToPixels(Vec2 reference);
};

}  // namespace Engine
