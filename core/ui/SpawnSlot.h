#pragma once
#include <array>
#include <cstddef>

namespace CoreUI {

// The three layers the game instantiates into, each released as a whole.
enum class Layer { Asset2D, Popup, Screen };

// Every screen, popup and the gameplay objects a UIManager spawn can open. The order is the spawn
// table's; kSpawnSlotCount sizes the per-slot arrays.
enum class SpawnSlot {
    GamePlay,
    NailPolishPopup,
    ChooseNailOptionPopup,
    ChoosePaintColorsPopup,
    StencilsPopup,
    ChooseStencilColorsPopup,
    ChooseAccessoriesPopup,
    ChooseMarblePopup,
    ChooseMarbleColorsPopup,
    SettingsPopup,
    RateView,
    GameScreenUI,
    HomeScreenUI,
    GradingScreenUI,
    LuckyWheelScreen,
    LuckyCoinScreen,
    ToolUnlockScreen,
    FurnitureShopScreen,
    ToolShopScreen,
    NailShopScreen,
};
inline constexpr std::size_t kSpawnSlotCount = 20;

// How one spawn behaves: where it instantiates, whether it first releases its layer (for the screen
// layer that means the screens and then the popups), and whether its completion asks the banner to
// reload.
struct SpawnRule {
    SpawnSlot slot;
    const char* templateField;  // the AddressablesManager field holding the template path
    Layer layer;
    bool releasesLayer;
    bool reloadsBanner;
};

// The spawn table, one row per slot in SpawnSlot order.
inline constexpr std::array<SpawnRule, kSpawnSlotCount> kSpawnRules{{
    {SpawnSlot::GamePlay, "gameplayAsset", Layer::Asset2D, true, false},
    {SpawnSlot::NailPolishPopup, "nailPolishPopup", Layer::Popup, true, true},
    {SpawnSlot::ChooseNailOptionPopup, "chooseNailOptionPopup", Layer::Popup, true, true},
    {SpawnSlot::ChoosePaintColorsPopup, "choosePaintColorsPop", Layer::Popup, true, true},
    {SpawnSlot::StencilsPopup, "chooseStencilsPop", Layer::Popup, true, true},
    {SpawnSlot::ChooseStencilColorsPopup, "chooseStencilColorsPop", Layer::Popup, true, true},
    {SpawnSlot::ChooseAccessoriesPopup, "chooseAccessoriesPop", Layer::Popup, true, true},
    {SpawnSlot::ChooseMarblePopup, "chooseMarblePop", Layer::Popup, true, true},
    {SpawnSlot::ChooseMarbleColorsPopup, "chooseMarbleColorsPop", Layer::Popup, true, true},
    {SpawnSlot::SettingsPopup, "settingsPop", Layer::Popup, true, true},
    // The rating prompt opens over whatever is shown.
    {SpawnSlot::RateView, "rateView", Layer::Popup, false, true},
    {SpawnSlot::GameScreenUI, "gameScrUI", Layer::Screen, true, true},
    {SpawnSlot::HomeScreenUI, "homeScrUI", Layer::Screen, true, true},
    {SpawnSlot::GradingScreenUI, "gradingScrUI", Layer::Screen, true, true},
    {SpawnSlot::LuckyWheelScreen, "luckyWheelScr", Layer::Screen, true, true},
    {SpawnSlot::LuckyCoinScreen, "luckyCoinScr", Layer::Screen, true, true},
    {SpawnSlot::ToolUnlockScreen, "toolUnlockScr", Layer::Screen, true, true},
    {SpawnSlot::FurnitureShopScreen, "furnitureShopScr", Layer::Screen, true, true},
    {SpawnSlot::ToolShopScreen, "toolShopScr", Layer::Screen, true, true},
    {SpawnSlot::NailShopScreen, "nailShopScr", Layer::Screen, true, true},
}};

constexpr const SpawnRule& RuleOf(SpawnSlot slot) { return kSpawnRules[static_cast<std::size_t>(slot)]; }
constexpr std::size_t IndexOf(SpawnSlot slot) { return static_cast<std::size_t>(slot); }

}  // namespace CoreUI
