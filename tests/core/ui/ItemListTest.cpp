/*
 * Checks how a list spawns, fills, marks and reacts to taps inside a booted game. The fixture
 * wires the list's callbacks to plain test state: lockedIds and chosenId feed it, chooses and
 * pending record what it asks for. A test adjusts that state or list.def, calls Make, taps, and
 * gives the advertisement's answer when it wants, so a refill or the holder's death can fall
 * between a request and its answer. Two parameterised suites reuse the fixture, one for the
 * outcomes of a tap and one for icons that load late.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <set>
#include <vector>

#include "core/ui/ItemList.h"
#include "core/ui/ListItem.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "tests/support/BootedGame.h"
#include "tests/support/LogCapture.h"

namespace {

using CoreUI::ItemList;
using CoreUI::ListItem;
using GameplayTest::BootedGame;

// Stands in for the popup that holds a list.
struct Holder : Engine::Behaviour {};

// A list of the stencil item (it has the lock marker) under a bare holder, with every tap, chosen
// answer and advertisement request recorded; the advertisement answers when the test says so.
class ItemListTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the boot has been attempted by the time
    // Canvas/Popups is looked up. The callbacks read the fixture when they are called, so a change
    // to lockedIds takes effect at the next Fill.
    ItemListTest() {
        Engine::GameObject* object = Engine::GameObject::Create("Holder", game.h().Find("Canvas/Popups")->transform());
        object->ReplaceTransform<Engine::RectTransform>();
        holder = object->AddComponent<Holder>();
        list.def.itemTemplate = "UI/ChooseStencilsPopup/StencilItem";
        list.def.count = 5;
        list.def.fill = [this](ListItem& item) { item.SetLocked(lockedIds.count(item.myId) > 0); };
        list.def.chosen = [this](const ListItem& item) { return item.myId == chosenId; };
        list.def.choose = [this](ListItem& item) {
            chooses.push_back(item.myId);
            chosenId = item.myId;
        };
        list.def.showRewarded = [this](std::function<void(bool)> answer) { pending.push_back(std::move(answer)); };
    }

    void Make() {
        list.Spawn(*holder, holder->transform());
        list.Fill();
    }
    void Tap(int id) { list.Item(id)->myBtn->Press(); }
    // Answers the oldest request. The callback is moved out and erased before it runs, so a new
    // request made from inside it could push to pending without disturbing the one being called.
    // An empty pending fails the test but returns only from here.
    void Answer(bool earned) {
        ASSERT_FALSE(pending.empty());
        auto answer = std::move(pending.front());
        pending.erase(pending.begin());
        answer(earned);
    }
    std::vector<int> ShownIds() const {
        std::vector<int> ids;
        for (const CoreUI::ListItemView& item : list.View()) ids.push_back(item.id);
        return ids;
    }

    // Declared first, so it is destroyed last: the list and the recorded answers go while the game
    // still stands.
    BootedGame game;
    Holder* holder = nullptr;
    ItemList list;
    std::set<int> lockedIds;
    int chosenId = -1;
    std::vector<int> chooses;
    std::vector<std::function<void(bool)>> pending;
};

// Hiding is a matter of Fill, not of Spawn: with id 2 filtered out there are still five items, and
// the view lists four.
TEST_F(ItemListTest, SpawnsOneItemPerEntryAndShowsTheIdsAsked) {
    ASSERT_TRUE(game.ok);
    list.def.shows = [](int id) { return id != 2; };
    Make();
    EXPECT_EQ(list.items.size(), 5u);
    EXPECT_EQ(ShownIds(), (std::vector<int>{1, 3, 4, 5}));
    list.Spawn(*holder, holder->transform());
    EXPECT_EQ(list.items.size(), 5u) << "a second spawn makes nothing";

    list.def.shows = {};
    list.Fill();
    EXPECT_EQ(ShownIds(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(ItemListTest, TheViewSaysWhatIsLockedAndWhatIsChosen) {
    ASSERT_TRUE(game.ok);
    lockedIds = {4};
    chosenId = 2;
    Make();
    const std::vector<CoreUI::ListItemView> view = list.View();
    ASSERT_EQ(view.size(), 5u);
    for (const CoreUI::ListItemView& item : view) {
        SCOPED_TRACE(item.id);
        EXPECT_EQ(item.locked, item.id == 4);
        EXPECT_EQ(item.chosen, item.id == 2);
        EXPECT_TRUE(item.ready);
        EXPECT_EQ(item.button, list.Item(item.id)->myBtn.Get());
    }
}

// The mark is what the player sees of `chosen`: it moves with a tap, waits for a locked item's
// advertisement to be watched, follows a choice the owner makes itself once told, and is never left
// on an item the list hides.
TEST_F(ItemListTest, TheMarkFollowsTheChoiceAndNeverStaysOnAHiddenItem) {
    ASSERT_TRUE(game.ok);
    // Goes over list.items and not list.View(), which leaves hidden items out and would miss a
    // mark left on one.
    const auto marked = [this] {
        std::vector<int> ids;
        for (const auto& ref : list.items)
            if (const ListItem* item = ref.Get(); item && item->marked()) ids.push_back(item->myId);
        return ids;
    };
    lockedIds = {3};
    Make();
    EXPECT_EQ(marked(), std::vector<int>{});
    Tap(2);
    EXPECT_EQ(marked(), std::vector<int>{2});
    Tap(3);
    EXPECT_EQ(marked(), std::vector<int>{2}) << "not before the advertisement is watched";
    Answer(true);
    EXPECT_EQ(marked(), std::vector<int>{3});

    chosenId = 5;
    list.MarkChosen();
    EXPECT_EQ(marked(), std::vector<int>{5});

    // chosenId is still 5, so the mark goes because of the filter and not because the choice
    // changed.
    list.def.shows = [](int id) { return id != 5; };
    list.Fill();
    EXPECT_EQ(marked(), std::vector<int>{}) << "the chosen item is hidden, and its mark with it";
}

struct TapCase {
    const char* name;
    bool locked;
    bool ignoreTapOnChosen;
    bool alreadyChosen;
    int answers;  // advertisement answers given: 0 none yet, else 1
    bool earned;
    int expectedChooses;
    bool lockedAfter;
};

class ItemListTap : public ItemListTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ItemListTap, ATapChoosesOrAsksForAnAdvertisementFirst) {
    ASSERT_TRUE(game.ok);
    const TapCase c = GetParam();
    if (c.locked) lockedIds = {3};
    if (c.alreadyChosen) chosenId = 3;
    list.def.ignoreTapOnChosen = c.ignoreTapOnChosen;
    Make();
    Tap(3);
    // Checked before Answer, which takes the request out of pending. A locked item asks for one
    // advertisement unless the tap is ignored altogether: LockedAndWatched gives 1 here, Open
    // gives 0.
    EXPECT_EQ(pending.size(), c.locked && !(c.ignoreTapOnChosen && c.alreadyChosen) ? 1u : 0u);
    if (c.answers > 0) Answer(c.earned);
    EXPECT_EQ(static_cast<int>(chooses.size()), c.expectedChooses);
    // lockedIds still holds 3 after a watched advertisement and no Fill follows, so false here
    // means the list unlocked the item itself.
    EXPECT_EQ(list.Item(3)->locked(), c.lockedAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemListTap,
                         ::testing::Values(TapCase{"Open", false, false, false, 0, false, 1, false},
                                           TapCase{"OpenAndChosenTappedAgain", false, false, true, 0, false, 1, false},
                                           TapCase{"ChosenIgnored", false, true, true, 0, false, 0, false},
                                           TapCase{"LockedWaitsForTheAdvertisement", true, false, false, 0, false, 0,
                                                   true},
                                           TapCase{"LockedAndWatched", true, false, false, 1, true, 1, false},
                                           TapCase{"LockedAndRefused", true, false, false, 1, false, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second tap comes while the first request is unanswered and must add nothing. Answer(false)
// empties pending, so the 1 after the third tap is a new request and not the old one.
TEST_F(ItemListTest, TapsWhileAnAdvertisementIsUpAreNotNewRequests) {
    ASSERT_TRUE(game.ok);
    lockedIds = {1};
    Make();
    Tap(1);
    Tap(1);
    EXPECT_EQ(pending.size(), 1u);
    Answer(false);
    Tap(1);
    EXPECT_EQ(pending.size(), 1u) << "after a refusal the item may be asked for again";
}

// An answer counts only for the fill in which it was asked for. Even an earned one, arriving after
// another Fill, neither chooses nor unlocks.
TEST_F(ItemListTest, AnAnswerForWhatTheListShowedBeforeIsDropped) {
    ASSERT_TRUE(game.ok);
    lockedIds = {2};
    Make();
    Tap(2);
    list.Fill();  // the popup opened again while the advertisement played
    Answer(true);
    EXPECT_TRUE(chooses.empty());
    EXPECT_TRUE(list.Item(2)->locked());
}

// The list is a fixture member and outlives its items, so the late answer is still called after
// item 2 is gone and must end without a choice.
TEST_F(ItemListTest, NothingHappensOnceTheHolderIsGone) {
    ASSERT_TRUE(game.ok);
    lockedIds = {2};
    Make();
    Tap(2);
    ListItem* open = list.Item(1);
    // A Ref reads as null once its object is destroyed, while the raw pointer would be left
    // dangling after the Step.
    Engine::Ref<ListItem> openRef(open);
    Engine::GameObject::Destroy(holder->gameObject());
    game.h().Step();
    EXPECT_EQ(openRef.Get(), nullptr) << "the items die with their holder";
    Answer(true);
    EXPECT_TRUE(chooses.empty());
}

TEST_F(ItemListTest, AnItemStillLoadingIgnoresTaps) {
    ASSERT_TRUE(game.ok);
    list.def.fill = [](ListItem& item) { item.SetReady(item.myId != 4); };
    Make();
    Tap(4);
    Tap(5);
    EXPECT_EQ(chooses, (std::vector<int>{5}));
    // The view is indexed from 0 and ids start at 1, so index 3 is item 4.
    EXPECT_FALSE(list.View()[3].ready);
}

// A slot filled again while its earlier icon is still on its way shows what it was filled with last:
// the late icon is dropped before it reaches the picture, however the new fill shows its own.
enum class Refill { Streamed, StreamedFromCache, PictureAtOnce, NoPicture };
struct LateIconCase {
    const char* name;
    Refill refill;
};

class ItemListLateIcon : public ItemListTest, public ::testing::WithParamInterface<LateIconCase> {};

// Fills one slot three times: with the newer icon, with the older one, then as the case says. No
// frame is stepped between the last two, so the older icon gets no chance to arrive before it is
// replaced.
TEST_P(ItemListLateIcon, ASlotFilledAgainEndsWithTheNewerIconOnly) {
    ASSERT_TRUE(game.ok);
    const Refill refill = GetParam().refill;
    const std::string older = "ShapeRequestIcons/1.png", newer = "ShapeRequestIcons/2.png";
    auto keyOf = [](const std::string& path) {
        const auto file = Engine::StreamingAssets::Resolve(path);
        return file ? "streaming:" + file->generic_string() : std::string();
    };
    // If neither file resolved, both keys would be empty and the comparison at the end would prove
    // nothing.
    ASSERT_NE(keyOf(older), keyOf(newer));
    auto shownKey = [this] {
        const Engine::UIImage* picture = list.Item(1)->icon.Get();
        const auto& sprite = picture ? picture->sprite() : nullptr;
        return sprite && sprite->texture() ? sprite->texture()->name() : std::string();
    };
    auto settle = [this] {
        for (int i = 0; i < 10; ++i) game.h().Step();
    };
    list.def.count = 1;
    list.def.fill = [&](ListItem& item) { item.LoadIconStreaming(newer); };
    Make();
    if (refill == Refill::StreamedFromCache) settle();  // the newer icon is read once and cached
    const auto atOnce = Engine::Sprite::Create(Engine::Texture::CreateBlank(4, 4, "at once"));

    list.def.fill = [&](ListItem& item) {
        item.icon->SetSprite(nullptr);
        Engine::SetShown(item.icon.Get(), false);
        item.LoadIconStreaming(older);
    };
    list.Fill();
    // NoPicture makes no call on the item at all, so there the older request has to be dropped by
    // Fill itself and not by a newer load.
    list.def.fill = [&](ListItem& item) {
        if (refill == Refill::Streamed || refill == Refill::StreamedFromCache) item.LoadIconStreaming(newer);
        if (refill == Refill::PictureAtOnce) {
            item.icon->SetSprite(atOnce);
            item.ShowIcon();
        }
    };
    list.Fill();
    settle();

    const std::string expected =
        refill == Refill::NoPicture ? "" : (refill == Refill::PictureAtOnce ? "at once" : keyOf(newer));
    EXPECT_EQ(shownKey(), expected);
    EXPECT_EQ(list.Item(1)->icon->gameObject()->activeSelf(), refill != Refill::NoPicture);
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemListLateIcon,
                         ::testing::Values(LateIconCase{"NewerIconStreamed", Refill::Streamed},
                                           LateIconCase{"NewerIconFromTheCache", Refill::StreamedFromCache},
                                           LateIconCase{"NewerPictureSetAtOnce", Refill::PictureAtOnce},
                                           LateIconCase{"NoPictureAnyMore", Refill::NoPicture}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemListTest, ATemplateWithoutAnItemIsReportedAndMakesNoItems) {
    ASSERT_TRUE(game.ok);
    list.def.itemTemplate = "UI/GuideText";
    // Made after the boot and before Make, so the one error expected is the list's own.
    Testing::LogCapture log;
    Make();
    EXPECT_TRUE(list.items.empty());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("UI/GuideText"), std::string::npos) << log.errors[0];
}

}  // namespace
