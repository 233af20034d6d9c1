/*
 * Shows a customer's progress as a row of markers. Init sets the count and starts step 1; NextStep
 * then completes one marker and lights the next. stepId counts from 1 and the steps list from 0,
 * hence the stepId - 1.
 */
#include "screens/hud/StepsUIController.h"

#include "core/sound/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UIImage.h"

void StepsUIController::SetMarker(int index, const std::shared_ptr<Engine::Sprite>& sprite) {
    if (index < 0 || index >= static_cast<int>(steps.size()) || !steps[index]) return;
    steps[index]->SetSprite(sprite);
}

void StepsUIController::Init(int amount) {
    stepId = 1;
    amountStep = amount;
    for (int k = 0; k < static_cast<int>(steps.size()); ++k) {
        if (!steps[k]) continue;
        // With five markers and an amount of 3, markers 0 to 2 show and 3 and 4 disappear.
        if (k < amount) {
            steps[k]->SetSprite(inactive);
            steps[k]->gameObject()->SetActive(true);
        } else {
            steps[k]->gameObject()->SetActive(false);
        }
    }
    SetMarker(0, inprogress);
    gameObject()->SetActive(true);
}

void StepsUIController::OnStepComplete() {
    if (stepId >= 1 && stepId <= amountStep) SetMarker(stepId - 1, completed);
}

void StepsUIController::NextStep() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("Done_step");
    // Harmless if the station already reported the step, as the same sprite is set again.
    OnStepComplete();
    ++stepId;
    if (stepId <= amountStep) SetMarker(stepId - 1, inprogress);
}
