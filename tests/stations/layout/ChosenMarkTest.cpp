// The chosen item of every decoration tray carries the mark (a ring and a tick), and only that one:
// the mark moves with each new choice, survives scrolling, and is right again when the tray is
// opened anew.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/ui/ListItem.h"
#include "core/ui/ListPopup.h"
#include "core/ui/ListView.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "stations/accessory/ChooseAccessoriesPopup.h"
#include "stations/marble/ChooseMarbleColorsPopup.h"
#include "stations/marble/ChooseMarblePopup.h"
#include "stations/painting/ChoosePaintColorsPopup.h"
#include "stations/stencil/ChooseStencilColorsPopup.h"
#include "stations/stencil/ChooseStencilsPopup.h"
#include "tests/support/DecorationGame.h"

namespace {

using GameplayTest::BootedGame;
using GameplayTest::DecorationGame;

bool Shown(const CoreUI::ListPopup* popup) { return popup && popup->gameObject()->activeSelf(); }

// Steps until the popup is up and its items are in, then lets the panel finish sliding.
CoreUI::ListPopup* WaitFor(DecorationGame& game, const std::function<CoreUI::ListPopup*()>& popup) {
    const bool up = game.h().StepUntil(
        [&] {
            const CoreUI::ListPopup* p = popup();
            if (!Shown(p)) return false;
            for (const CoreUI::ListItemView& item : p->View().items)
                if (!item.ready) return false;
            return true;
        },
        120);
    if (!up) return nullptr;
    game.h().StepSeconds(0.6f);
    return popup();
}

CoreUI::ListPopup* Stencils() { return BootedGame::UI()->chooseStencilsPop.Get(); }
CoreUI::ListPopup* StencilColours() { return BootedGame::UI()->chooseStencilColorsPop.Get(); }
CoreUI::ListPopup* Accessories() { return BootedGame::UI()->chooseAccessoriesPop.Get(); }
CoreUI::ListPopup* PaintColours() { return BootedGame::UI()->choosePaintColorsPop.Get(); }
CoreUI::ListPopup* Patterns() { return BootedGame::UI()->chooseMarblePop.Get(); }
CoreUI::ListPopup* MarbleColours() { return BootedGame::UI()->chooseMarbleColorsPop.Get(); }

// The ids that carry the mark, shown or not, and a failure for any item whose mark disagrees with
// what the list holds as chosen.
std::vector<int> Marked(const CoreUI::ListPopup& popup) {
    std::vector<int> marked;
    for (const auto& ref : popup.list.items) {
        const CoreUI::ListItem* item = ref.Get();
        if (!item || !item->marked()) continue;
        marked.push_back(item->myId);
        EXPECT_TRUE(item->gameObject()->activeSelf()) << "hidden item " << item->myId << " carries the mark";
    }
    for (const CoreUI::ListItemView& item : popup.View().items)
        EXPECT_EQ(item.marked, item.chosen) << "item " << item.id;
    return marked;
}

struct Tray {
    const char* name;
    // Starts the station and brings its tray up.
    std::function<CoreUI::ListPopup*(DecorationGame&)> open;
    // Taps in turn; a tray that goes away on a tap has one.
    std::vector<int> taps;
    // Opens the tray again the way the game does, and the id marked then (-1 for none); a tray the
    // game never opens twice has none.
    std::function<CoreUI::ListPopup*(DecorationGame&)> reopen;
    int markedOnReopen = -1;
    // The tray with its choice marked, left for the documentation (PINAVELI_SCREENS_DIR), if any.
    const char* shot = nullptr;
};

void PrintTo(const Tray& tray, std::ostream* out) { *out << tray.name; }

CoreUI::ListPopup* ShowAgain(DecorationGame& game, const std::function<CoreUI::ListPopup*()>& popup) {
    popup()->Show();
    return WaitFor(game, popup);
}

const Tray TRAYS[] = {
    {"stencils",
     [](DecorationGame& game) {
         BootedGame::Sequencer()->OnChoosingStencils();
         return WaitFor(game, Stencils);
     },
     {7, 3},
     // Back from the colours to the stencils: the one laid on is still the chosen one.
     [](DecorationGame& game) { return ShowAgain(game, Stencils); },
     3,
     "stencil-popup-chosen"},
    {"stencil colours",
     [](DecorationGame& game) {
         BootedGame::Sequencer()->OnChoosingStencils();
         CoreUI::ListPopup* stencils = WaitFor(game, Stencils);
         if (!stencils) return stencils;
         stencils->list.Item(2)->myBtn->Press();
         game.h().Step();
         stencils->doneBtn->Press();
         return WaitFor(game, StencilColours);
     },
     // A tap puts the tray away.
     {4},
     [](DecorationGame& game) { return ShowAgain(game, StencilColours); },
     4},
    {"accessories",
     [](DecorationGame& game) {
         BootedGame::Sequencer()->OnChoosingAccessories();
         return WaitFor(game, Accessories);
     },
     {2, 9, 5},
     [](DecorationGame& game) { return ShowAgain(game, Accessories); },
     5},
    {"paint colours",
     [](DecorationGame& game) {
         BootedGame::Sequencer()->OnChoosingNailPainting();
         return WaitFor(game, PaintColours);
     },
     {6, 1},
     // The tray stays up while painting: scrolled to its end and back, the marker's colour is marked.
     [](DecorationGame& game) {
         CoreUI::ListPopup* popup = PaintColours();
         Engine::ScrollRect* scroll = popup->scroll.Get();
         if (!scroll) return static_cast<CoreUI::ListPopup*>(nullptr);
         scroll->SetHorizontalNormalizedPosition(1);
         game.h().Step(2);
         scroll->SetHorizontalNormalizedPosition(0);
         game.h().Step(2);
         return popup;
     },
     1},
    {"marble patterns",
     [](DecorationGame& game) {
         BootedGame::Sequencer()->OnChoosingMarble();
         return WaitFor(game, Patterns);
     },
     // A tap puts the tray away for good and the colours come up.
     {2},
     {}},
    {"marble colours",
     [](DecorationGame& game) {
         BootedGame::Sequencer()->OnChoosingMarble();
         CoreUI::ListPopup* patterns = WaitFor(game, Patterns);
         if (!patterns) return patterns;
         patterns->list.Item(2)->myBtn->Press();
         return WaitFor(game, MarbleColours);
     },
     {3, 8, 5},
     // Dropped on its ring, the colour was for that ring only: the next ring's tray marks nothing.
     [](DecorationGame& game) {
         MarbleColours()->doneBtn->Press();
         game.h().StepUntil([] { return !Shown(MarbleColours()); }, 30);
         return WaitFor(game, MarbleColours);
     },
     -1},
};

class ChosenMark : public ::testing::TestWithParam<Tray> {};

TEST_P(ChosenMark, FollowsTheChoiceAndIsRightWhenTheTrayComesBack) {
    const Tray& tray = GetParam();
    DecorationGame game;
    ASSERT_TRUE(game.Reach());
    Engine::Ref<CoreUI::ListPopup> popup(tray.open(game));
    ASSERT_TRUE(popup) << "the tray did not come up";
    EXPECT_EQ(Marked(*popup), std::vector<int>{}) << "nothing is chosen yet";

    for (const int id : tray.taps) {
        SCOPED_TRACE("tapped " + std::to_string(id));
        CoreUI::ListItem* item = popup->list.Item(id);
        ASSERT_NE(item, nullptr);
        item->myBtn->Press();
        // At once, whether the tap puts the tray away or not...
        EXPECT_EQ(Marked(*popup), std::vector<int>{id});
        game.h().Step();
        // ...and a frame on, where the tray is still there.
        if (popup) {
            EXPECT_EQ(Marked(*popup), std::vector<int>{id});
        }
    }
    if (tray.shot && popup) {
        game.h().StepSeconds(0.3f);
        DecorationGame::Shoot(tray.shot);
    }
    if (!tray.reopen) return;

    popup = tray.reopen(game);
    ASSERT_TRUE(popup) << "the tray did not come back";
    EXPECT_EQ(Marked(*popup), tray.markedOnReopen < 0 ? std::vector<int>{} : std::vector<int>{tray.markedOnReopen});
}

INSTANTIATE_TEST_SUITE_P(Trays, ChosenMark, ::testing::ValuesIn(TRAYS), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
});

}  // namespace
