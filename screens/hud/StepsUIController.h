#pragma once
#include <memory>
#include <vector>

#include "engine/object/Behaviour.h"

namespace Engine {
class Sprite;
class UIImage;
}  // namespace Engine

// The bar of step markers along the top of the gameplay screen: one marker per station of this
// customer, each inactive, then in progress, then completed. Step numbers count from 1.
class StepsUIController : public Engine::Behaviour {
public:
    std::vector<Engine::UIImage*> steps;
    std::shared_ptr<Engine::Sprite> completed;
    std::shared_ptr<Engine::Sprite> inprogress;
    std::shared_ptr<Engine::Sprite> inactive;
    int stepId = 1;
    int amountStep = 0;

    void Init(int amount);
    // Marks the current step done; a step number outside 1..amountStep is ignored.
    void OnStepComplete();
    // Marks the current step done and moves on; past the last step the bar stays complete.
    void NextStep();

private:
    void SetMarker(int index, const std::shared_ptr<Engine::Sprite>& sprite);
};
