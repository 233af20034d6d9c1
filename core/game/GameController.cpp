#include "core/game/GameController.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "core/data/Config.h"
#include "core/data/CustomersPerDay.h"
#include "core/data/DataAssets.h"
#include "core/database/DataBaseManager.h"
#include "core/database/Tutorial.h"
#include "core/game/GameFlowHooks.h"
#include "core/game/ImageLoading.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/base/Log.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/PictureLoader.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/platform/ProcessInfo.h"
#include "engine/template/TemplateStore.h"
#include "engine/time/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/PhotoGallery.h"
#include "engine/task/Wait.h"
#include "engine/ui/UIImage.h"
#include "shared/util/Swallow.h"

namespace {

using GamePlay::CustomerRequestType;

// Looked up at each use rather than kept, so no pointer outlives the manager. Callers must return
// on null before they change anything.
DataCore::DataBaseManager* Db() {
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    if (!db) Engine::Log::Error("GameController: no DataBaseManager in the scene; the day state is not touched");
    return db;
}

// "<data folder>/<folder>/screenshot_<id>.jpg", making the folder on the way.
std::string PhotoPath(const char* folder, int id) {
    const std::string dir = Engine::DataFolder::Path().generic_string() + "/" + folder;
    std::error_code error;
    // A folder that already exists is not an error here. After a real failure the path is still
    // returned, so the caller's own read or write has to report its result.
    std::filesystem::create_directories(dir, error);
    if (error) Engine::Log::Error("GameController: cannot create the folder " + dir + ": " + error.message());
    return dir + "/screenshot_" + std::to_string(id) + ".jpg";
}

}  // namespace

// The GamePlay:: qualifier is needed: without it the name would find this member and the call
// would recurse without end.
int GameController::GetAmountCustomerByDay(int day) { return GamePlay::GetAmountCustomerByDay(day); }

void GameController::Play() {
    DataCore::DataBaseManager* db = Db();
    if (!db) return;
    const GameFlowHooks& hooks = GameFlowHooks::Current();
    if (DataCore::Tutorial::IsDone(*db, DataCore::TutorialStep::TutorialCustomer)) {
        auto onCovered = [self = Engine::Ref<GameController>(this)] {
            GameController* game = self.Get();
            if (!game) return;
            const GameFlowHooks& covered = GameFlowHooks::Current();
            if (covered.spawnGamePlay) covered.spawnGamePlay();
            if (covered.spawnGameScreenUI) covered.spawnGameScreenUI(GAMEPLAY_STEPS);
            game->StartGameplayTask();
        };
        if (hooks.startTransition)
            hooks.startTransition(PLAY_TRANSITION_SECONDS, onCovered);
        else
            onCovered();
        return;
    }
    // The tutorial customer: no cover, and a shape request that names no shape.
    if (hooks.spawnGamePlay) hooks.spawnGamePlay();
    customerData = {GamePlay::DataAssets::LoadCustomerDataSO(db->GetCustomerIDToday()),
                    {CustomerRequestType::Shape, -1}};
    if (hooks.spawnGameScreenUI) hooks.spawnGameScreenUI(TUTORIAL_GAMEPLAY_STEPS);
}

void GameController::StartGameplayTask() {
    // An inactive or disabled controller starts no task, and the uncovering at the end of
    // WaitToGameplayReady then does not run.
    if (isActiveAndEnabled()) StartTask(WaitToGameplayReady());
}

bool GameController::IsGameplayShown() const {
    // Only presence and activity are asked of the sequencer, so its header is not needed here.
    auto* root = dynamic_cast<Engine::Component*>(Engine::Object::Find(gamePlayController.id()));
    // A sequencer not yet spawned, or already destroyed, is not found by its id and counts as not
    // shown, so the wait simply goes on.
    if (!root || !root->gameObject() || !root->gameObject()->activeInHierarchy()) return false;
    const GameFlowHooks& hooks = GameFlowHooks::Current();
    // Without the hook the screen counts as present; otherwise a setup with no screens layer would
    // wait forever.
    return !hooks.isGameScreenPresent || hooks.isGameScreenPresent();
}

Engine::Task GameController::WaitToGameplayReady() {
    // A named predicate: GCC 12 destroys a lambda made inside a co_await expression twice.
    const std::function<bool()> shown = [this] { return IsGameplayShown(); };
    // The predicate is a local of the coroutine, so it lives as long as the wait. No time limit is
    // given: the cover stays until the gameplay is shown.
    co_await Engine::Wait::Until(shown);
    if (const auto& finish = GameFlowHooks::Current().finishTransition) finish(UNCOVER_SECONDS);
}

void GameController::CustomerRequestCompleted() {
    DataCore::DataBaseManager* db = Db();
    if (!db) return;
    const GamePlay::CustomerRequestData request = customerData.request;
    // Only shapes and colours have a used mark. The id test drops requests that name no item, such
    // as the tutorial's {Shape, -1}.
    if (request.id > 0 && (request.type == CustomerRequestType::Shape || request.type == CustomerRequestType::Color))
        db->SetCheckUsedItem(request.type == CustomerRequestType::Shape, request.id);
    // Recorded before the VIP return below, so a VIP becomes the previous customer too.
    prevCustomerData = {customerData.so, request};
    // VIPs sit outside the alternation between ordinary and advertisement-gated requests.
    if (customerData.so && customerData.so->isVip) return;
    // The total counts customers already saved, not this one. With ordinary customers only,
    // accepting at totals 0 and 1 stores 1 both times, at total 2 the 1 becomes 0, and at total 3
    // it becomes 1 again.
    if (db->GetTotalCustomer() > 1 && db->GetOddOrEventRequest() == 1)
        db->SetOddOrEventRequest(0);
    else
        db->SetOddOrEventRequest(1);
}

void GameController::SaveData(int pendingPay, int photograph) {
    DataCore::DataBaseManager* db = Db();
    if (!db) return;
    const int day = db->GetGameDay();
    const int served = db->GetCurrentCustomerToday() + 1;  // below the day's count, so never wraps
    DataCore::DataBaseManager::ServedCustomer record;
    record.totalCustomer = DataCore::DataBaseManager::Incremented(db->GetTotalCustomer());
    record.pendingPay = pendingPay;
    record.amountSavedImage = photograph;
    const GameFlowHooks& hooks = GameFlowHooks::Current();
    // Stored in one write before the result screens, her pay with it: quitting during them loses nothing.
    isLastCustomerToday = served >= GetAmountCustomerByDay(day);
    record.currentCustomerToday = isLastCustomerToday ? 0 : served;
    record.gameDay = isLastCustomerToday ? DataCore::DataBaseManager::Incremented(day) : day;
    record.dayEnded = isLastCustomerToday;
    // The events report what is stored. A write the disk refused reports nothing: a game that ends
    // before the disk takes it plays her again, and then her end is sent once, not twice.
    if (!db->SetServedCustomer(record)) {
        Engine::Log::Warning("GameController: customer " + std::to_string(served) + " of day " + std::to_string(day) +
                             " is not stored yet; her end is not reported");
        return;
    }
    if (isLastCustomerToday && hooks.logEndDayEvent) hooks.logEndDayEvent(day);
    if (hooks.logCustomerEndEvent) hooks.logCustomerEndEvent(served, day);
}

// Only the request is replaced; the customer in customerData.so stays.
void GameController::SetNoneRequest() { customerData.request = {CustomerRequestType::None, -1}; }

void GameController::SetStencilRequest(int id) {
    if (id >= 1 && id <= CONFIG::AMOUNT_STENCILS) customerData.request = {CustomerRequestType::Stencil, id};
}
void GameController::SetAccessoryRequest(int id) {
    if (id >= 1 && id <= CONFIG::AMOUNT_ACCESSORIES) customerData.request = {CustomerRequestType::Accessory, id};
}
void GameController::SetMarbleRequest(int id) {
    if (id >= 1 && id <= CONFIG::AMOUNT_MARBLE) customerData.request = {CustomerRequestType::Marble, id};
}

std::string GameController::GetScreenshotPath(int id) { return PhotoPath("Screenshots", id); }
std::string GameController::GetThumbnailPath(int id) { return PhotoPath("Thumbnails", id); }

std::vector<int> GameController::PhotographIds(const char* folder) {
    std::vector<int> ids;
    std::error_code error;
    const std::filesystem::path dir = Engine::DataFolder::Path() / folder;
    for (auto it = std::filesystem::directory_iterator(dir, error); !error && it != std::filesystem::end(it);
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        static constexpr std::string_view PREFIX = "screenshot_", SUFFIX = ".jpg";
        if (name.size() <= PREFIX.size() + SUFFIX.size() || !name.starts_with(PREFIX) || !name.ends_with(SUFFIX))
            continue;
        const char* first = name.data() + PREFIX.size();
        const char* last = name.data() + name.size() - SUFFIX.size();
        int id = 0;
        if (auto [end, ec] = std::from_chars(first, last, id); ec == std::errc() && end == last) ids.push_back(id);
    }
    return ids;
}

int GameController::NextPhotographId(int amountSavedImage) {
    int highest = std::max(0, amountSavedImage);
    for (const char* folder : {"Screenshots", "Thumbnails"})
        for (const int id : PhotographIds(folder)) highest = std::max(highest, id);
    return DataCore::DataBaseManager::Incremented(highest);
}

bool GameController::SaveTexturesToJpg(const Engine::Texture& texture, int id) {
    Engine::Image pixels;
    // The pixels are copied out of the texture first, so both overloads write the file through the
    // same code, path and quality.
    if (!texture.ReadPixels(pixels)) {
        Engine::Log::Error("GameController: cannot read back the picture for screenshot " + std::to_string(id));
        return false;
    }
    return SaveTexturesToJpg(pixels, id);
}

bool GameController::SaveTexturesToJpg(const Engine::Image& image, int id) {
    const std::string path = GetScreenshotPath(id);
    // A picture shared under this file's name is not what the file holds any more.
    Engine::TextureCache::Get().Forget(path);
    return image.SaveJpg(path, SCREENSHOT_JPG_QUALITY);  // SaveJpg logs a failure
}

bool GameController::SaveToGallery(int id) {
    const std::string path = GetScreenshotPath(id);
    std::vector<std::uint8_t> bytes;
    if (const Engine::FileRead::Result read = Engine::FileRead::Bytes(path, Engine::FileRead::PICTURE_LIMIT, bytes);
        !read.Ok()) {
        // The player's files, not the game's fault: the caller says so on screen.
        Engine::Log::Warning("GameController: no screenshot to export: " + read.error);
        return false;
    }
    return Engine::PhotoGallery::SaveImage(bytes, GALLERY_ALBUM, "PinaveliScreenshot" + std::to_string(id) + ".jpg");
}

// The void loaders start the task on this controller; the Corou variants only return it, for the
// caller to start or await.
void GameController::LoadImageStreamingAssets(Engine::UIImage* target, const std::string& path, CallBack callBack) {
    StartTask(LoadImageStreamingAssetsCorou(target, path, std::move(callBack)));
}
void GameController::LoadImageStreamingAssets(Engine::SpriteRenderer* target, const std::string& path,
                                              CallBack callBack) {
    StartTask(LoadImageStreamingAssetsCorou(target, path, std::move(callBack)));
}
// A plain function, not a coroutine: the path is copied into the loader's by-value parameter
// during this call, so the caller's string may end right after it. As a coroutine it would hold a
// reference across the suspension.
Engine::Task GameController::LoadImageStreamingAssetsCorou(Engine::UIImage* target, const std::string& path,
                                                           CallBack callBack) {
    return ImageLoading::StreamingAssetsCorou(target, path, std::move(callBack));
}
Engine::Task GameController::LoadImageStreamingAssetsCorou(Engine::SpriteRenderer* target, const std::string& path,
                                                           CallBack callBack) {
    return ImageLoading::StreamingAssetsCorou(target, path, std::move(callBack));
}
void GameController::LoadImageResources(Engine::UIImage* target, const std::string& path, CallBack callBack) {
    StartTask(LoadImageResourcesCorou(target, path, std::move(callBack)));
}
void GameController::LoadImageResources(Engine::SpriteRenderer* target, const std::string& path, CallBack callBack) {
    StartTask(LoadImageResourcesCorou(target, path, std::move(callBack)));
}
// Forwards without suspending, so here too the path is copied before the call returns.
Engine::Task GameController::LoadImageResourcesCorou(Engine::UIImage* target, const std::string& path,
                                                     CallBack callBack) {
    return ImageLoading::ResourcesCorou(target, path, std::move(callBack));
}
Engine::Task GameController::LoadImageResourcesCorou(Engine::SpriteRenderer* target, const std::string& path,
                                                     CallBack callBack) {
    return ImageLoading::ResourcesCorou(target, path, std::move(callBack));
}

std::string GameController::GetFileLocationStreamingAssets(const std::string& path) {
    const auto file = Engine::StreamingAssets::Resolve(path);
    // When nothing resolves, the place under the root is returned all the same, so a result does
    // not prove that the file exists.
    return file ? file->generic_string() : (Engine::StreamingAssets::Root() / path).generic_string();
}

std::shared_ptr<Engine::Sprite> GameController::LoadSpriteByPath(const std::string& path) {
    return ImageLoading::SpriteFromFile(path);
}
std::shared_ptr<Engine::Sprite> GameController::LoadSpriteByPath(const std::string& path, std::string& error) {
    return ImageLoading::SpriteFromFile(path, error);
}

void GameController::ReleaseMemory() {
    // Releasing memory is a courtesy; a failure here must never reach the screen that asked.
    Swallow::Run("GameController: releasing unused textures", [] {
        Engine::TextureCache& cache = Engine::TextureCache::Get();
        cache.UnloadUnused();
        // Whoever asks is usually on its way out: it is destroyed at the end of this frame, and its
        // pictures go once it has been. The heap they held is handed back after that.
        cache.UnloadUnusedAfterDestroys(ReturnFreedHeap);
    });
}

namespace {
double lastHeapReturn = -1e9;  // real seconds
}  // namespace

void GameController::ReturnFreedHeap() {
    // The freed pictures' heap goes back to the system, not only to the allocator's free lists. It
    // costs about 0.1 ms for each MB returned, and pages handed back fault in again when they are
    // taken. Between one station and the next, the next takes the same heap within a second, so there
    // at most every TRIM_INTERVAL_SECONDS, as the release frame lets it.
    const GameController* game = Instance();
    if (game && game->IsGameplayShown()) {
        const double now = Engine::Time::realtimeSinceStartup();
        if (now - lastHeapReturn < TRIM_INTERVAL_SECONDS && now >= lastHeapReturn) return;
        lastHeapReturn = now;
        Engine::ProcessInfo::ReturnFreedMemory();
        return;
    }
    // Elsewhere at every release, so each hand-back is one screen's worth, not the 50-60 MB that
    // gather in 20 s.
    ReturnFreedHeapWhenIdle(0);
}

void GameController::ReturnFreedHeapWhenIdle(int framesWaited) {
    // A frame that is building a screen or uploading pictures has work of its own, so the hand-back
    // waits for the first later frame that has neither.
    const bool busy = Engine::TemplateStore::Get().buildsUnderWay() > 0 || Engine::PictureLoader::Get().Pending() > 0;
    if (busy && framesWaited < TRIM_WAIT_FRAMES) {
        Engine::TemplateStore::Get().Defer([framesWaited] { ReturnFreedHeapWhenIdle(framesWaited + 1); });
        return;
    }
    // Releases that came together are handed back once.
    const double now = Engine::Time::realtimeSinceStartup();
    if (now == lastHeapReturn) return;
    lastHeapReturn = now;
    Engine::ProcessInfo::ReturnFreedMemory();
}
