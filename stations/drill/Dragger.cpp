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

void Dragger::Update() {
    if (isHandling && hold && Engine::Input::GetMouseButtonUp()) hold->Release();
}

void Dragger::OnDisable() { Release(); }

}  // namespace GamePlay
