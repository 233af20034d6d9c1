/*
 * Builds the run's closing JSON object by joining strings, with no JSON library behind it. The
 * figures go in as plain numbers, and the screen names pass through the quoting helper.
 */
#include "tools/bot/BotSummary.h"

#include <cstdio>

namespace Bot {
namespace {
// Escapes quotes, backslashes and control characters. The cast to unsigned keeps UTF-8 bytes,
// negative where char is signed, from passing for control characters.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}
}  // namespace

std::string BotSummary::Json() const {
    std::string out = "{\"days\": " + std::to_string(days) + ", \"customers\": " + std::to_string(customers) +
                      ", \"day\": " + std::to_string(day) + ", \"money\": " + std::to_string(money) +
                      ", \"earned\": " + std::to_string(earned) + ", \"spent\": " + std::to_string(spent) +
                      ", \"stars3\": " + std::to_string(stars3) + ", \"stars2\": " + std::to_string(stars2) +
                      ", \"won\": " + std::to_string(won) + ", \"screens\": [";
    for (std::size_t i = 0; i < screens.size(); ++i) out += (i ? ", " : "") + Quoted(screens[i]);
    return out + "], \"errors\": " + std::to_string(errors) + "}";
}

}  // namespace Bot
