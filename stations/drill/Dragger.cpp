#include "stations/drill/Dragger.h"

#include "core/sound/SoundManager.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace GamePlay {

namespace {
CoreSound::SoundManager* Sound() { return CoreSound::SoundManager::Instance(); }
}  // namespace

void Dragger::Init(const std::string& sound) {
    isHandling = true;
    mySound = sound;
    gameObject()->SetActive(true);
}

void Dragger::StopDragging() {
    Release();
    gameObject()->SetActive(false);
}

void Dragger::Release() {
    const bool wasHandling = isHandling;
    isHandling = false;
    if (!wasHandling) return;
    if (Engine::Time::timeScale() == 0) Engine::Time::SetTimeScale(1);
    if (HasSound())
        if (CoreSound::SoundManager* sound = Sound()) sound->StopSound(mySound);
}

void Dragger::OnBeginDrag(Engine::PointerEventData&) {}

void Dragger::OnDrag(Engine::PointerEventData&) {
    if (!isHandling) return;
    Engine::Time::SetTimeScale(1);
    CoreSound::SoundManager* sound = Sound();
    if (HasSound() && sound && !sound->CheckPlayingSound(mySound)) sound->Play(mySound, true, 1, -1);
}

void Dragger::OnEndDrag(Engine::PointerEventData&) {
    if (!isHandling) return;
    Engine::Time::SetTimeScale(0);
    if (HasSound())
        if (CoreSound::SoundManager* sound = Sound()) sound->StopSound(mySound);
}

// The finger held is what runs the game's time: lifted it stops, put down again it runs, moving
// or not (a finger that comes back and holds still must not leave the station frozen).
void Dragger::Update() {
    if (!isHandling) return;
    if (Engine::Input::GetMouseButtonUp())
        Engine::Time::SetTimeScale(0);
    else if (Engine::Input::GetMouseButtonDown())
        Engine::Time::SetTimeScale(1);
}

void Dragger::OnDisable() { Release(); }

}  // namespace GamePlay
