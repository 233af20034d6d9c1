/*
 * Parks the jar at its hidden position, asks for the picture, and slides the jar in once the load
 * answers, with the duration and easing supplied by virtual methods.
 */
#include "stations/polish/PowderUIController.h"

#include "core/game/GameController.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace GamePlay {

void PowderUIController::Show(const std::string& path) {
    Engine::RectTransform* rect = myRect.Get();
    if (!rect) return;
    Engine::Tween::Kill(rect);
    rect->SetAnchoredPosition(hidePos);
    GameController* game = GameController::Instance();
    Engine::UIImage* image = rect->GetComponent<Engine::UIImage>();
    if (!game || !image) return;
    // The load may answer after the widget is gone, so the callback holds a Ref and looks up both
    // widget and rect again.
    Engine::Ref<PowderUIController> self = this;
    game->LoadImageStreamingAssets(image, path, [self] {
        PowderUIController* widget = self.Get();
        Engine::RectTransform* r = widget ? widget->myRect.Get() : nullptr;
        if (!r) return;
        widget->gameObject()->SetActive(true);
        r->gameObject()->SetActive(true);
        auto slide = Engine::Tween::AnchorPos(r, widget->showPos, widget->SlideSeconds());
        if (widget->EasesOutQuad()) slide.SetEase(Engine::Ease::OutQuad);
    });
}

}  // namespace GamePlay
