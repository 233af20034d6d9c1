#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/data/NailOption.h"

namespace Bot {

// A screen, popup or station the game can be played to with --start-at, named as the scene names it
// (the template's root object), and what the autoplayer does differently to get there.
struct StartPoint {
    const char* name;
    // The decoration to choose in the option chooser, for a decoration's station and its popups.
    std::optional<GamePlay::NailOption> decoration;
    // Reached from the parlour's settings button, which a day's play never presses.
    bool viaSettings = false;
};

// The start point of that name, or null.
const StartPoint* FindStartPoint(std::string_view name);
// Every name, comma-separated, for the message about a name that is none of them.
std::string StartPointNames();

}  // namespace Bot
