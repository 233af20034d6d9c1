/*
 * Turns pointer log lines into flat JSON text and back, and converts positions between window
 * pixels and a fixed reference size. A line is a header with the format number and an optional
 * seed, a pointer event, or an end mark. Encode and Decode must agree on the keys, and Decode
 * tells the kinds apart by which keys and event name it finds. ValueOf is a plain text search made
 * for these flat lines, not a general JSON parser.
 */
#include "engine/input/PointerLog.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/base/Screen.h"

namespace Engine {
namespace {
const char* KindName(PointerEvent::Kind kind) {
    switch (kind) {
        case PointerEvent::Kind::Down: return "down";
        case PointerEvent::Kind::Move: return "move";
        case PointerEvent::Kind::Up: return "up";
    }
    // Reached only for a value outside the enum.
    return "move";
}

// The text after "key": in a flat object of ours, up to the next comma or brace; empty when absent.
std::string_view ValueOf(std::string_view text, std::string_view key) {
    // The quotes are part of the search, so a short key such as x cannot match inside a longer
    // word. The result is a view into `text` and lives only as long as it does.
    const std::string quoted = "\"" + std::string(key) + "\"";
    const std::size_t at = text.find(quoted);
    if (at == std::string_view::npos) return {};
    std::size_t p = text.find(':', at + quoted.size());
    if (p == std::string_view::npos) return {};
    ++p;
    while (p < text.size() && text[p] == ' ') ++p;
    // In {"frame": 12, "event": "up"} the key frame leads to p = 10 and end = 12, giving 12. A
    // quoted value is returned without its quotes, and one with no closing quote counts as absent.
    std::size_t end = p;
    if (end < text.size() && text[end] == '"') {
        end = text.find('"', p + 1);
        return end == std::string_view::npos ? std::string_view{} : text.substr(p + 1, end - p - 1);
    }
    while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != ' ') ++end;
    return text.substr(p, end - p);
}

template <class T>
bool Number(std::string_view text, T& out) {
    // The whole text must be used up, so 12a fails, as does a number too large for T. A minus sign
    // is refused for unsigned types but accepted for int.
    if (text.empty()) return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && ptr == text.data() + text.size();
}

bool Float(std::string_view text, float& out) {
    // strtof needs a terminating zero, which a view does not promise, hence the copy. The limit of
    // 40 leaves room for it in the buffer and is ample for the 15 characters %.9g needs at most
    // for a finite float.
    if (text.empty() || text.size() > 40) return false;
    char buffer[48];
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    char* end = nullptr;
    out = std::strtof(buffer, &end);
    // Rejects trailing text as well as inf, nan and values that overflow a float, such as 1e99.
    return end == buffer + text.size() && std::isfinite(out);
}
}  // namespace

std::string PointerLog::Encode(const PointerLogLine& line) {
    // The longest event line, with a 20-digit frame, two 15-character coordinates and an
    // 11-character finger, takes 115 characters, so it fits.
    char buffer[160];
    switch (line.kind) {
        case PointerLogLine::Kind::Header:
            if (line.seed)
                std::snprintf(buffer, sizeof buffer, "{\"pointer\": %d, \"seed\": %llu}", FORMAT,
                              static_cast<unsigned long long>(*line.seed));
            else
                std::snprintf(buffer, sizeof buffer, "{\"pointer\": %d}", FORMAT);
            break;
        case PointerLogLine::Kind::End:
            std::snprintf(buffer, sizeof buffer, "{\"frame\": %llu, \"event\": \"end\"}",
                          static_cast<unsigned long long>(line.frame));
            break;
        case PointerLogLine::Kind::Event:
            // %.9g keeps every bit of a float, so a replay puts the pointer on the very same pixel.
            std::snprintf(buffer, sizeof buffer,
                          "{\"frame\": %llu, \"event\": \"%s\", \"x\": %.9g, \"y\": %.9g, \"finger\": %d}",
                          static_cast<unsigned long long>(line.frame), KindName(line.event.kind),
                          static_cast<double>(line.event.position.x), static_cast<double>(line.event.position.y),
                          line.event.finger);
            break;
    }
    return buffer;
}

bool PointerLog::Decode(std::string_view text, PointerLogLine& out, std::string& error) {
    // Clears whatever the caller's object held from an earlier line. After a failure `out` may be
    // partly filled, so use it only when the result is true.
    out = PointerLogLine{};
    if (text.empty() || text.front() != '{' || text.find('}') == std::string_view::npos) {
        error = "not a JSON object";
        return false;
    }
    // The pointer key alone makes a line a header, and its other keys except seed are ignored. A
    // format that is not a number is refused with the same message as a wrong one.
    if (const std::string_view format = ValueOf(text, "pointer"); !format.empty()) {
        int version = 0;
        if (!Number(format, version) || version != FORMAT) {
            error = "key 'pointer': format " + std::string(format) + " is not " + std::to_string(FORMAT);
            return false;
        }
        out.kind = PointerLogLine::Kind::Header;
        if (const std::string_view seed = ValueOf(text, "seed"); !seed.empty()) {
            std::uint64_t value = 0;
            if (!Number(seed, value)) {
                error = "key 'seed': not a whole number >= 0";
                return false;
            }
            out.seed = value;
        }
        return true;
    }
    if (!Number(ValueOf(text, "frame"), out.frame)) {
        error = "key 'frame': missing or not a whole number >= 0";
        return false;
    }
    const std::string_view kind = ValueOf(text, "event");
    // An end mark needs only its frame, so it returns before the position and finger are required.
    if (kind == "end") {
        out.kind = PointerLogLine::Kind::End;
        return true;
    }
    if (kind == "down")
        out.event.kind = PointerEvent::Kind::Down;
    else if (kind == "move")
        out.event.kind = PointerEvent::Kind::Move;
    else if (kind == "up")
        out.event.kind = PointerEvent::Kind::Up;
    else {
        error = "key 'event': '" + std::string(kind) + "' is not down, move, up or end";
        return false;
    }
    if (!Float(ValueOf(text, "x"), out.event.position.x)) {
        error = "key 'x': missing or not a number";
        return false;
    }
    if (!Float(ValueOf(text, "y"), out.event.position.y)) {
        error = "key 'y': missing or not a number";
        return false;
    }
    // Number accepts a minus sign for an int, so negative fingers are refused separately.
    if (!Number(ValueOf(text, "finger"), out.event.finger) || out.event.finger < 0) {
        error = "key 'finger': missing or not a whole number >= 0";
        return false;
    }
    return true;
}

// Each axis is scaled on its own, so a point halfway across the window lands halfway across the
// reference width whatever the window's shape. When the screen size is not positive the reference
// size stands in, which avoids dividing by zero and leaves the position as it was.
Vec2 PointerLog::PixelsToReference(Vec2 pixels) {
    const float w = Screen::width > 0 ? static_cast<float>(Screen::width) : REFERENCE_WIDTH;
    const float h = Screen::height > 0 ? static_cast<float>(Screen::height) : REFERENCE_HEIGHT;
    return {pixels.x * REFERENCE_WIDTH / w, pixels.y * REFERENCE_HEIGHT / h};
}

// Undoes PixelsToReference, up to float rounding, while the screen size is the same; with another
// size it gives the matching relative place in that window.
Vec2 PointerLog::ReferenceToPixels(Vec2 reference) {
    const float w = Screen::width > 0 ? static_cast<float>(Screen::width) : REFERENCE_WIDTH;
    const float h = Screen::height > 0 ? static_cast<float>(Screen::height) : REFERENCE_HEIGHT;
    return {reference.x * w / REFERENCE_WIDTH, reference.y * h / REFERENCE_HEIGHT};
}

}  // namespace Engine
