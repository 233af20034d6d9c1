#pragma once
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/ui/UIEvent.h"

namespace Engine {
class GameObject;
class RectTransform;
class UIImage;
}  // namespace Engine

namespace CoreUI {

// The tutorial pointer: lifts its target above a dark cover and swings a hand between two points
// until cancelled. The target stays under the guide after a cancel; its owner puts it back.
class UIGuideController : public Engine::Behaviour {
public:
    static constexpr float DARK_ALPHA = 0.75f;
    static constexpr float DARK_SECONDS = 0.25f;

    Engine::UIEvent<> cancelEvent;
    Engine::RectTransform* handRect = nullptr;
    Engine::UIImage* darkImg = nullptr;
    Engine::Vec2 startPos;
    Engine::Vec2 endPos;
    float duration = 1;

    void StartGuiding(Engine::GameObject* target, Engine::Vec2 _start, Engine::Vec2 _end, float _angle, float _duration,
                      bool isShowDark);
    void MoveFromStartPos();
    void MoveFromEndPos();
    void Cancel();

protected:
    void Awake() override;

private:
    void Swing(Engine::Vec2 from, Engine::Vec2 to, bool forward);
};

}  // namespace CoreUI
