/*
 * Shows a star prompt that either closes or leads on to the store page. Show prepares the layout
 * and unlit stars, opens the popup and then replaces its close listener. A tapped star goes
 * through OnClickStars, which lights the row and picks between OnClickClose and DirectStore. The
 * store details are shared by every RateView, and SetStorePage has to supply them before a link
 * can be built.
 */
#include "progression/rating/RateView.h"

#include <utility>

#include "core/database/DataBaseManager.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/RuntimePlatform.h"
#include "engine/platform/Url.h"
#include "engine/ui/Button.h"

namespace {
// A static inside a function is created on first use, so the value can be set or read at any point
// of start-up. It is empty until SetStorePage runs.
std::string& PackageId() {
    static std::string id;
    return id;
}
std::string& PageUrl() {
    static std::string url;
    return url;
}
void PlayUISound() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
}
}  // namespace

void RateView::SetStorePage(std::string packageId, std::string pageUrl) {
    PackageId() = std::move(packageId);
    PageUrl() = std::move(pageUrl);
}

// Without a package identifier there is no link at all, even if a page address was given. Android
// always gets the market link; other platforms prefer the page address and fall back to the market
// link when it is empty.
std::string RateView::StoreLink() {
    if (PackageId().empty()) return {};
    constexpr bool android = Engine::CurrentRuntimePlatform() == Engine::RuntimePlatform::Android;
    if (!android && !PageUrl().empty()) return PageUrl();
    return MARKET_PREFIX + PackageId();
}

void RateView::Awake() {
    Engine::Ref<RateView> self(this);
    for (std::size_t i = 0; i < starBtns.size(); ++i) {
        // A missing button is skipped without shifting the others: the third button still reports
        // star 2, counted from zero.
        if (!starBtns[i]) continue;
        const int star = static_cast<int>(i);
        starBtns[i]->onClick().AddListener([self, star] {
            if (RateView* view = self.Get()) view->OnClickStars(star);
        });
    }
}

void RateView::SetInfoRateView() {
    // The desktop plays the Android build's layout, as the editor did.
    constexpr Engine::RuntimePlatform platform = Engine::CurrentRuntimePlatform();
    _isAndroid = platform != Engine::RuntimePlatform::IPhonePlayer && platform != Engine::RuntimePlatform::OSXPlayer;
    Engine::SetShown(_androidLayout, _isAndroid);
    Engine::SetShown(_iosLayout, !_isAndroid);
}

void RateView::Show() {
    SetInfoRateView();
    for (Engine::GameObject* star : _stars) Engine::SetShown(star, false);
    CoreUI::BasePopupController::Show();
    // Comes after the base Show, which binds a close listener of its own that must be replaced.
    // The status on the next line is stored because the prompt was shown, whatever the player then
    // taps.
    BindClose();
    if (DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance()) db->SetRateViewStatus(1);
}

// The base popup binds the close button to a silent close; every button of the game clicks first.
void RateView::BindClose() {
    if (!closeBtn) return;
    // Clearing first also keeps repeated shows from stacking listeners, so one tap makes one sound
    // and one close.
    closeBtn->onClick().RemoveAllListeners();
    Engine::Ref<RateView> self(this);
    closeBtn->onClick().AddListener([self] {
        RateView* view = self.Get();
        if (view && !view->isScaling) view->OnClickClose();
    });
}

void RateView::UpdateStars(int curStarIndex) {
    // The tapped star is included: index 2 lights stars 0, 1 and 2 and turns the later ones off.
    for (std::size_t i = 0; i < _stars.size(); ++i) Engine::SetShown(_stars[i], static_cast<int>(i) <= curStarIndex);
}

void RateView::OnClickStars(int star) {
    UpdateStars(star);
    // This branch leaves the click sound to OnClickClose, so it is not played twice. The other
    // branch opens the store and keeps the popup up.
    if (star != FIVE_STARS) {
        OnClickClose();
        return;
    }
    PlayUISound();
    DirectStore();
}

void RateView::OnClickClose() {
    PlayUISound();
    ClosePopup({});
}

void RateView::DirectStore() {
    const std::string link = StoreLink();
    if (link.empty()) {
        Engine::Log::Warning("RateView: no store package identifier in the settings (store.packageId); no page to open");
        return;
    }
    // Whether the store page came up is the system's business; the prompt stays as it is.
    Engine::Url::Open(link);
}

CoreUI::ScreenView RateView::View() const {
    CoreUI::ScreenView view;
    view.name = "RateView";
    view.phase = isScaling ? "zooming" : "open";
    // While the popup is zooming, each button is reported as unusable, whatever its own state
    // says.
    auto usable = [this](std::string name, Engine::Button* button) {
        CoreUI::ButtonView shown = CoreUI::ButtonView::Of(std::move(name), button);
        shown.usable = shown.usable && !isScaling;
        return shown;
    };
    for (std::size_t i = 0; i < starBtns.size(); ++i)
        view.buttons.push_back(usable("Star" + std::to_string(i + 1), starBtns[i]));
    view.buttons.push_back(usable("CloseButton", closeBtn));
    int lit = 0;
    for (const Engine::GameObject* star : _stars)
        if (star && star->activeSelf()) ++lit;
    view.figures = {{"lit", lit}};
    return view;
}
