#pragma once
#include <string>
#include <vector>

namespace Bot {

// What an autoplayed run prints as its one line of JSON on exit.
struct BotSummary {
    int days = 0;                      // game days completed by this run
    int customers = 0;                 // customers finished by this run
    int day = 0;                       // the stored game day at the end
    int money = 0;                     // the stored money at the end
    int earned = 0;                    // coins paid for this run's customers
    int spent = 0;                     // coins this run spent in the shops
    int stars3 = 0;                    // customers of this run graded three stars
    int stars2 = 0;                    // ... and two
    int won = 0;                       // coins won on the lucky wheel by this run
    std::vector<std::string> screens;  // screens and stations seen, in the order first seen
    int errors = 0;                    // error lines logged

    std::string Json() const;
};

}  // namespace Bot
