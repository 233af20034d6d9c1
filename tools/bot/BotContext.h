#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "core/data/CustomerRequestData.h"
#include "core/data/NailOption.h"

namespace Bot {

// One item of a chooser as a player sees it.
struct ItemChoice {
    int id = -1;
    bool locked = false;  // opens through a rewarded advertisement
};

// What one customer is going to get, decided once when her hand comes up, as a player decides while
// looking at her request.
struct CustomerPlan {
    GamePlay::CustomerRequestData request;
    bool vip = false;
    bool fulfil = true;  // give her what she asked for
    GamePlay::NailOption decoration = GamePlay::NailOption::Painting;
};

// The autoplayer's own choices and pace. Its draws come from a generator of its own, seeded from the
// run's seed: the game's generator sees exactly the draws it would see under a person's hand, which
// is what lets a recording of an autoplayed run replay without the autoplayer.
class BotContext {
public:
    explicit BotContext(std::uint64_t seed) : rng(seed ^ 0x9e3779b97f4a7c15ull) {}

    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
    // Uniform in [0, n); 0 for n <= 0.
    int Pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng); }
    // A person's pause between two actions, in frames (a little over a fifth of a second, varied).
    int Pause() { return 12 + Pick(10); }

    // The item to tap: the one asked for (`wanted`, when > 0) if the plan fulfils the request, else
    // any other, now and then a locked one behind an advertisement. -1 when the list is empty.
    int ChooseItem(const std::vector<ItemChoice>& items, int wanted) {
        if (plan.fulfil && wanted > 0)
            for (const ItemChoice& item : items)
                if (item.id == wanted) return wanted;
        const bool takeAnAd = Chance(0.15);
        std::vector<int> open;
        for (const ItemChoice& item : items)
            if (item.id != wanted && (!item.locked || takeAnAd)) open.push_back(item.id);
        if (open.empty())
            for (const ItemChoice& item : items) open.push_back(item.id);
        return open.empty() ? -1 : open[static_cast<std::size_t>(Pick(static_cast<int>(open.size())))];
    }

    CustomerPlan plan;
    // A decoration to give every customer when it is offered (to reach its station), over the plan.
    std::optional<GamePlay::NailOption> wantedDecoration;
    // Decorations given so far, by option, so every decoration comes round over a few customers.
    std::array<int, 5> decorationsGiven{};
    // Grades as the game showed them, for the summary; `graded` once per customer.
    int stars3 = 0;
    int stars2 = 0;
    bool graded = false;
    // Coins paid for customers (every rise of the money on the grading screen), and coins paid for
    // purchases the store confirmed, at the price the button showed.
    int earned = 0;
    int spent = 0;
    // Coins the lucky coin screen showed as won, for the summary.
    int won = 0;

private:
    std::mt19937_64 rng;
};

}  // namespace Bot
