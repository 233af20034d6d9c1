/*
 * Makes the rating prompt usable by templates and by the screen manager: one function names the
 * fields a template can fill, the other ties the prompt's spawn slot to the manager's pointer, to
 * Show and to the published view.
 */
#include "progression/rating/RatingComponents.h"

#include "core/ui/ScreenView.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "progression/rating/RateView.h"

void RegisterRatingComponents() {
    // content, closeBtn and shadowImg are inherited from BasePopupController, yet they are
    // registered here with the prompt's own fields.
    Engine::ComponentRegistry::Register<RateView>("RateView")
        .Field("content", &RateView::content)
        .Field("closeBtn", &RateView::closeBtn)
        .Field("shadowImg", &RateView::shadowImg)
        .Field("_stars", &RateView::_stars)
        .Field("starBtns", &RateView::starBtns)
        .Field("_androidLayout", &RateView::_androidLayout)
        .Field("_iosLayout", &RateView::_iosLayout);
}

void BindRatingSlot() {
    CoreUI::UIManager::BindScreen(CoreUI::SpawnSlot::RateView, &CoreUI::UIManager::rateView, &RateView::Show);
    CoreUI::ScreenViews::PublishLive(CoreUI::SpawnSlot::RateView, &CoreUI::UIManager::rateView);
}
