#include "stations/drill/Dragger.h"

#include "core/sound/SoundManager.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"

namespace GamePlay {

namespace {
CoreSound::SoundManager* Sound() { return CoreSound::SoundManager::Instance(); }
}  // namespace

void Dragger::Init(const std::string& sound) {
    isHandling = true;
    mySound = sound;
    hold.emplace(Engine::HoldGate::Start::Running, Engine::HoldGate::Source::Owner);
    gameObject()->SetActive(true);
}

void Dragger::StopDragging() {
    Release();
    gameObject()->SetActive(false);
}

void Dragger::Release() {
    const bool wasHandling = isHandling;
    isHandling = false;
    hold.reset();
    if (!wasHandling) return;
    if (HasSound())
        if (CoreSound::SoundManager* sound = Sound()) sound->StopSound(mySound);
}

void Dragger::OnBeginDrag(Engine::PointerEventData&) {}

void Dragger::OnDrag(Engine::PointerEventData&) {
    if (!isHandling) return;
    if (hold) hold->Press();
    CoreSound::SoundManager* sound = Sound();
    if (HasSound() && sound && !sound->CheckPlayingSound(mySound)) sound->Play(mySound, true, 1, -1);
}

void Dragger::OnEndDrag(Engine::PointerEventData&) {
    if (!isHandling) return;
    if (hold) hold->Release();
    if (HasSound())
        if (CoreSound::SoundManager* sound = Sound()) sound->StopSound(mySound);
}

// The finger held is what runs the game's time: lifted it stops, put down again it runs, moving
// or not (a finger that comes back and holds still must not leave the station frozen).
void Dragger::Update() {
    if (!isHandling || !hold) return;
    if (Engine::Input::GetMouseButtonUp())
        hold->Release();
    else if (Engine::Input::GetMouseButtonDown())
        hold->Press();
}

void Dragger::OnDisable() { Release(); }

}  // namespace GamePlay
