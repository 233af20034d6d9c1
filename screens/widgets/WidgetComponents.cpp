/*
 * Makes the shared widgets and popups available to templates and ties the settings popup to its
 * place in UIManager. Each registration pairs a component name with the members a template may
 * fill, and the text names used there are what templates have to match. Most members are bound
 * directly; the parlour's picture lists go through a conversion from paths to sprite sources
 * first. Members that are not listed keep their C++ defaults until code sets them.
 */
#include "screens/widgets/WidgetComponents.h"

#include <optional>
#include <string>
#include <vector>

#include "core/ui/ScreenView.h"
#include "core/ui/UIManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "screens/widgets/AutoZoomUI.h"
#include "screens/widgets/NoInternetPopupController.h"
#include "screens/widgets/ParlourView.h"
#include "screens/widgets/QuitQuestionController.h"
#include "screens/widgets/RotatingHighlight.h"
#include "screens/widgets/SettingsPopupController.h"
#include "screens/widgets/SwitchUIButtonController.h"

namespace CoreUI {

void RegisterWidgetComponents() {
    using Engine::ComponentRegistry;
    using Engine::Ease;
    // These are the names a template can use for an easing; AutoZoomUI below has two fields of
    // this type. A further easing needs its own entry here.
    ComponentRegistry::RegisterEnum<Ease>("Ease", {{"Linear", Ease::Linear},
                                                   {"InQuad", Ease::InQuad},
                                                   {"OutQuad", Ease::OutQuad},
                                                   {"InOutQuad", Ease::InOutQuad},
                                                   {"InQuart", Ease::InQuart},
                                                   {"OutQuart", Ease::OutQuart},
                                                   {"InOutSine", Ease::InOutSine},
                                                   {"OutBack", Ease::OutBack},
                                                   {"Default", Ease::Default}});
    // The two events and sliderWid have no template field. What a tap should do is supplied in
    // code, through SetData.
    ComponentRegistry::Register<SwitchUIButtonController>("SwitchUIButtonController")
        .Field("switchRect", &SwitchUIButtonController::switchRect)
        .Field("slider", &SwitchUIButtonController::slider)
        .Field("turnOnPos", &SwitchUIButtonController::turnOnPos)
        .Field("turnOffPos", &SwitchUIButtonController::turnOffPos)
        .Field("switchImg", &SwitchUIButtonController::switchImg)
        .Field("onTxt", &SwitchUIButtonController::onTxt)
        .Field("offTxt", &SwitchUIButtonController::offTxt)
        .Field("isOn", &SwitchUIButtonController::isOn);
    // Both durations default to 0, so an element whose template leaves them out does not pulse.
    ComponentRegistry::Register<AutoZoomUI>("AutoZoomUI")
        .Field("minSize", &AutoZoomUI::minSize)
        .Field("maxSize", &AutoZoomUI::maxSize)
        .Field("zoominDuration", &AutoZoomUI::zoominDuration)
        .Field("zoomoutDuration", &AutoZoomUI::zoomoutDuration)
        .Field("zoominEase", &AutoZoomUI::zoominEase)
        .Field("zoomoutEase", &AutoZoomUI::zoomoutEase);
    // Turning is on by default but the speed is 0, so a template has to give a speed before
    // anything moves.
    ComponentRegistry::Register<RotatingHighlight>("RotatingHighlight")
        .Field("speed", &RotatingHighlight::speed)
        .Field("isRotating", &RotatingHighlight::isRotating);
    // The content and shadowImg members come from BasePopupController, so they have to be listed
    // again for each popup; registering one popup does nothing for the next.
    ComponentRegistry::Register<SettingsPopupController>("SettingsPopupController")
        .Field("content", &SettingsPopupController::content)
        .Field("shadowImg", &SettingsPopupController::shadowImg)
        .Field("soundSwitch", &SettingsPopupController::soundSwitch)
        .Field("musicSwitch", &SettingsPopupController::musicSwitch)
        .Field("backBtn", &SettingsPopupController::backBtn);
    ComponentRegistry::Register<NoInternetPopupController>("NoInternetPopupController")
        .Field("content", &NoInternetPopupController::content)
        .Field("shadowImg", &NoInternetPopupController::shadowImg)
        .Field("connectBtn", &NoInternetPopupController::connectBtn);
    // The no button is the inherited closeBtn. QuitQuestionController adds no listener to it and
    // wires only yesBtn itself.
    ComponentRegistry::Register<QuitQuestionController>("QuitQuestionController")
        .Field("content", &QuitQuestionController::content)
        .Field("shadowImg", &QuitQuestionController::shadowImg)
        .Field("closeBtn", &QuitQuestionController::closeBtn)
        .Field("yesBtn", &QuitQuestionController::yesBtn);
    // Level pictures are named now (so a wrong path is reported with the template) and decoded only
    // for the level on show.
    auto sources = [](const std::vector<std::string>& paths) {
        // Keeps the order of the paths, because ParlourView uses the position in the list as the
        // level. A path that yields no source adds no entry, so the list's size is the number of
        // usable pictures.
        std::vector<Engine::SpriteSource> found;
        for (const std::string& path : paths)
            if (std::optional<Engine::SpriteSource> source = Engine::SpriteStore::SourceForField(path))
                found.push_back(std::move(*source));
        return found;
    };
    // The template gives walls and floors as lists of text while the members hold sprite sources,
    // hence FieldFn with a conversion. The lambdas copy the helper, which captures nothing, so
    // they stay valid after this function returns.
    ComponentRegistry::Register<ParlourView>("ParlourView")
        .FieldFn<std::vector<std::string>>("walls",
                                           [sources](ParlourView& v, std::vector<std::string> p) { v.walls = sources(p); })
        .FieldFn<std::vector<std::string>>(
            "floors", [sources](ParlourView& v, std::vector<std::string> p) { v.floors = sources(p); })
        .Field("wallContent", &ParlourView::wallContent)
        .Field("floorContent", &ParlourView::floorContent)
        .Field("interiors", &ParlourView::interiors);
}

void BindSettingsSlot() {
    // Both calls must name the same slot and the same UIManager member: the first ties that
    // popup's Show to the slot, the second publishes the same popup's view.
    UIManager::BindScreen(SpawnSlot::SettingsPopup, &UIManager::settingsPop, &SettingsPopupController::Show);
    ScreenViews::PublishLive(SpawnSlot::SettingsPopup, &UIManager::settingsPop);
}

}  // namespace CoreUI
