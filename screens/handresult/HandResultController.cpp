#include "screens/handresult/HandResultController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/data/ColorDataSO.h"
#include "core/data/CustomerDataSO.h"
#include "core/data/NailDataSO.h"
#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/NoticePanel.h"
#include "core/ui/UIManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/base/Log.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "screens/handresult/HandResultPart.h"
#include "screens/handresult/PhotographWriter.h"
#include "screens/hud/GameScreenUIController.h"
#include "screens/hud/HandResultBanner.h"
#include "shared/fx/DoubleVFXController.h"
#include "shared/util/Swallow.h"

namespace GamePlay {

namespace {

// Gives null when the manager or its game screen is absent, so callers test the result before use.
CoreUI::GameScreenUIController* Screen() {
    CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    return ui ? ui->gameScrUI.Get() : nullptr;
}

void PlaySound(const char* name) {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play(name);
}

// The photograph holds the design alone: the hints and notices laid over the hand are shrunk to
// nothing for the one draw of the photograph and given their size back at once. Nothing is switched
// off, so their animations and tasks run on, and the player never sees them go.
bool CapturePhotoWithoutGuides(Engine::Image& frame) {
    std::vector<Engine::GameObject*> overlays;
    if (CoreUI::GameScreenUIController* screen = Screen()) overlays = screen->Guides();
    if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance()) {
        if (Engine::Text* guide = ui->guideTxt.Get()) overlays.push_back(guide->gameObject());
        overlays.push_back(ui->noadsGO.Get());
    }
    if (CoreUI::NoticePanel* notice = CoreUI::NoticePanel::Shown()) overlays.push_back(notice->gameObject());
    std::vector<std::pair<Engine::Transform*, Engine::Vec3>> shrunk;
    for (Engine::GameObject* overlay : overlays) {
        if (!overlay || !overlay->activeInHierarchy()) continue;
        Engine::Transform* t = overlay->transform();
        shrunk.emplace_back(t, t->localScale());
        t->SetLocalScale({0, 0, 0});
    }
    const bool captured = Engine::Graphics::CapturePhoto(frame);
    for (const auto& [t, scale] : shrunk) t->SetLocalScale(scale);
    return captured;
}

}  // namespace

void HandResultController::Init() {
    if (CoreUI::GameScreenUIController* screen = Screen()) {
        screen->HideSteps();
        screen->HideProgressBar();
    }
    if (lightray) {
        Engine::Tween::Kill(lightray);
        lightray->SetLocalScale({0, 0, 0});
        if (auto* ray = lightray->gameObject()->GetComponent<Engine::SpriteRenderer>())
            ray->SetSprite(Engine::SpriteStore::Load(LIGHTRAY_PICTURE));
    }
    for (const auto& part : parts)
        if (HandResultPart* p = part.Get()) p->SetData();

    GameController* game = GameController::Instance();
    const GamePlayController* sequencer = game ? game->gamePlayController.Get() : nullptr;
    if (game && sequencer) {
        const NailFullData& design = sequencer->nailData;
        const bool glow = design.colorSO && design.colorSO->isGlowColor;
        const std::string folder = glow ? "ResultHand/Glow/" : "ResultHand/Normal/";
        const std::string handSuffix = glow ? "/Glow.png" : "/Normal.png";
        const std::string background = glow ? "ResultHand/BG/Glow.jpg" : "ResultHand/BG/Normal.jpg";
        const int bodyId = game->customerData.so ? game->customerData.so->bodyId : 0;
        const int shapeId = design.nailSO ? design.nailSO->id : -1;
        if (hand) game->LoadImageStreamingAssets(hand, "Hand/" + std::to_string(bodyId) + handSuffix);
        if (bg) game->LoadImageStreamingAssets(bg, background);
        if (nailShadow) game->LoadImageStreamingAssets(nailShadow, folder + std::to_string(shapeId) + ".png");
    }
    Show();
}

void HandResultController::Show() {
    Engine::Ref<HandResultController> self(this);
    auto reveal = [self] {
        if (HandResultController* result = self.Get()) result->Reveal();
    };
    if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance())
        ui->StartDelayAction(REVEAL_DELAY_SECONDS, reveal);
    else
        reveal();
}

// The object is made active first, while the cover still hides it, so the hand is in place when
// the cover goes.
void HandResultController::Reveal() {
    gameObject()->SetActive(true);
    Engine::Ref<HandResultController> self(this);
    auto uncovered = [self] {
        if (HandResultController* result = self.Get()) result->Photograph();
    };
    CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    // The cover is always up here (the sequencer raised it); without one there is nothing to wait for.
    if (ui && ui->IsTransition())
        ui->FinishTransition(UNCOVER_SECONDS, uncovered);
    else
        uncovered();
}

void HandResultController::Photograph() {
    PlaySound("Result");
    PlaySound("Photo");
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    const int id = GameController::NextPhotographId(db ? db->GetAmountSavedImage() : 0);
    StartTask(CaptureScreenshotAsTexture(id));
    Engine::Ref<HandResultController> self(this);
    auto next = [self] {
        if (HandResultController* result = self.Get()) result->AfterPhotograph();
    };
    if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance())
        ui->StartDelayAction(1, next);
    else
        next();
}

void HandResultController::AfterPhotograph() {
    if (lightray) Engine::Tween::Scale(lightray, Engine::Vec3{1, 1, 1}, LIGHTRAY_SECONDS);
    if (vfx) vfx->Play(nullptr, false, false);
    if (CoreUI::GameScreenUIController* screen = Screen()) screen->ShowHandResultUI();
}

// The photograph counts once its files are written: counted first, a game killed in the frames
// before the write kept a number whose picture never came, and the next customer's took the number
// after it, so the grading screen and the collection lost one for good.
// The customer herself is stored in the same write: a game killed before her photograph is written
// plays her again rather than keeping her served without it.
void HandResultController::CountPhotograph(int id) {
    GameController* game = GameController::Instance();
    GamePlay::GamePlayController* sequencer = game ? game->gamePlayController.Get() : nullptr;
    if (sequencer && !sequencer->servedStored()) {
        sequencer->StoreServedWithPhotograph(id > 0 ? id : -1);
        if (sequencer->servedStored()) return;
    }
    if (id <= 0) return;
    if (DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance()) db->SetAmountSavedImage(id);
}

HandResultController::PixelSize HandResultController::ShownSize(int frameWidth, int frameHeight,
                                                                Engine::Vec2 interfaceSize) {
    if (frameWidth <= 0 || frameHeight <= 0 || interfaceSize.x <= 0 || interfaceSize.y <= 0) return {};
    // The frame covers the whole interface; the grading screen fits it into its photograph frame.
    const float fit = std::min({GRADING_PHOTO_SIZE.x / interfaceSize.x, GRADING_PHOTO_SIZE.y / interfaceSize.y, 1.0f});
    return {std::max(1, static_cast<int>(std::lround(frameWidth * fit))),
            std::max(1, static_cast<int>(std::lround(frameHeight * fit)))};
}

Engine::Task HandResultController::CaptureScreenshotAsTexture(int id) {
    co_await Engine::Wait::EndOfFrame();
    Engine::Image frame;
    if (!CapturePhotoWithoutGuides(frame)) {
        Engine::Log::Warning("HandResultController: no photograph for screenshot " + std::to_string(id));
        CountPhotograph(-1);
        co_return;
    }
    const CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    const Engine::Vec2 interfaceSize{ui ? ui->UI_Width : 1080.0f, ui ? ui->UI_Height : 1920.0f};
    PhotographRequest request;
    request.id = id;
    request.photoPath = GameController::GetScreenshotPath(id);
    request.thumbnailPath = GameController::GetThumbnailPath(id);
    request.photoQuality = GameController::SCREENSHOT_JPG_QUALITY;
    request.thumbnailQuality = THUMBNAIL_JPG_QUALITY;
    request.thumbnailWidth = static_cast<int>(std::lround(interfaceSize.x / THUMBNAIL_DIVISOR));
    request.thumbnailHeight = static_cast<int>(std::lround(interfaceSize.y / THUMBNAIL_DIVISOR));
    const PixelSize shown = ShownSize(frame.width(), frame.height(), interfaceSize);
    request.shownWidth = shown.width;
    request.shownHeight = shown.height;
    // A picture shared under this file's name is not what the file will hold.
    Engine::TextureCache::Get().Forget(request.photoPath);
    writingId = id;
    if (!writer) writer = std::make_shared<PhotographWriter>();
    writer->Start(std::move(frame), std::move(request));
    co_await Engine::Wait::NextFrame();
    // A window draws on while the thread writes; a headless run waits for it here, so every run of a
    // seed counts the photograph in the same frame.
    const bool wait = waitForFiles.value_or(Engine::Graphics::isHeadless());
    while (!wait && writer->busy() && !writer->ready()) co_await Engine::Wait::NextFrame();
    FinishPhotograph();
}

void HandResultController::FinishPhotograph() {
    if (!writer || !writer->busy()) return;
    WrittenPhotograph written = writer->Take();
    for (const std::string& warning : written.warnings) Engine::Log::Warning(warning);
    photographSaved = written.saved;
    if (!written.shown.empty()) saveTexture = Engine::Texture::FromImage(written.shown, "Screenshot");
    if (saveTexture && photographSaved) {
        // The photograph as the grading screen shows it: its read of the file finds this texture under
        // the file's name instead of decoding the full picture. Only the grading screen reads the
        // photograph as a picture (the collection shows thumbnails, the export copies the file).
        Engine::TextureCache::Get().Insert(GameController::GetScreenshotPath(writingId), saveTexture);
    }
    CountPhotograph(photographSaved ? writingId : -1);
}

// Taken down before its photograph was handed over (the gameplay released early, the game closing):
// the write is waited for and counted all the same, or the customer and her photograph were lost.
void HandResultController::OnDestroy() { FinishPhotograph(); }

// Destroying the object comes last, as it ends the life of the controller whose method is running.
void HandResultController::DestroyThis() {
    Swallow::Run("HandResultController: releasing memory", [] { GameController::ReleaseMemory(); });
    Swallow::Run("HandResultController: destroying the presentation hand",
                 [this] { Engine::GameObject::Destroy(gameObject()); });
}

}  // namespace GamePlay
