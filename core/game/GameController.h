#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/Catalogue.h"
#include "core/data/CustomerFullData.h"
#include "core/data/ItemProgressData.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"
#include "shared/singleton/HSingleton.h"

namespace Engine {
class Image;
class Sprite;
class SpriteRenderer;
class Texture;
class UIImage;
}  // namespace Engine

namespace GamePlay {
// The root behaviour of one customer's gameplay objects (the station sequencer); spawned by the
// screens layer, which sets GameController::gamePlayController.
class GamePlayController;
}  // namespace GamePlay

// The day and customer flow: how many customers a day has, starting and accepting a customer, the
// end-of-customer bookkeeping that advances the day, and the services every screen reaches through
// this one object (image loaders, screenshot paths, gallery export, memory release). What it asks of
// the screens goes through GameFlowHooks. Persistent state lives in DataBaseManager; this keeps only
// what lasts one run of the app.
class GameController : public HSingleton<GameController> {
public:
    using CallBack = std::function<void()>;

    static constexpr float PLAY_TRANSITION_SECONDS = 0.5f;
    static constexpr float UNCOVER_SECONDS = 0.35f;
    static constexpr int GAMEPLAY_STEPS = 4;
    static constexpr int TUTORIAL_GAMEPLAY_STEPS = 3;
    static constexpr const char* GALLERY_ALBUM = "Pinaveli";
    static constexpr int SCREENSHOT_JPG_QUALITY = 90;

    Engine::Ref<GamePlay::GamePlayController> gamePlayController;
    GamePlay::CustomerFullData customerData;
    GamePlay::CustomerFullData prevCustomerData;
    GamePlay::ItemProgressData lastProgressData;
    bool isLastCustomerToday = false;
    // The special stencils and, by position, the one stencil colour each allows.
    // From the catalogue: the special stencils, and the one colour each may take.
    const std::vector<std::int32_t> lstSpecialStencilsID = [] {
        std::vector<std::int32_t> ids;
        for (int id = GamePlay::Catalogue::FIRST_SPECIAL_STENCIL; id <= GamePlay::Catalogue::STENCILS; ++id)
            ids.push_back(id);
        return ids;
    }();
    const std::vector<std::int32_t> lstSpecialStencilColorID{GamePlay::Catalogue::SPECIAL_STENCIL_COLOR.begin(),
                                                             GamePlay::Catalogue::SPECIAL_STENCIL_COLOR.end()};

    // Starts the current customer's gameplay: under a 0.5 s transition for a normal customer, at
    // once (and with her fixed shape request) for the tutorial customer.
    void Play();
    // Waits until the gameplay objects and screen are up and the gameplay is shown, then uncovers.
    Engine::Task WaitToGameplayReady();
    static int GetAmountCustomerByDay(int day);
    // The player accepted the current customer: used-item mark, prevCustomerData, request alternation.
    void CustomerRequestCompleted();
    // The end of a customer, once her last station is done: counts her, ends the day after its last
    // customer (next day, a new customer list, isLastCustomerToday) and keeps her pay as pending
    // until the grading screen hands it over, all in one write; with her photograph's number when it
    // has been taken (so she is never stored without it).
    void SaveData(int pendingPay = 0, int photograph = -1);

    void SetNoneRequest();
    // Each ignores an id outside its catalogue (1..25, 1..17, 1..10) and keeps the request.
    void SetStencilRequest(int id);
    void SetAccessoryRequest(int id);
    void SetMarbleRequest(int id);

    // Absolute paths of the saved photographs; the folder is made on first use.
    static std::string GetScreenshotPath(int id);
    static std::string GetThumbnailPath(int id);
    // The number of the next photograph: after the saved count and after every screenshot or
    // thumbnail file already in the folders, so a count that went wrong never writes over one.
    // Held at the largest integer rather than wrapping.
    // The numbers of the photographs in a folder of the data folder ("Screenshots", "Thumbnails"), in
    // no particular order.
    static std::vector<int> PhotographIds(const char* folder);
    static int NextPhotographId(int amountSavedImage);
    // Writes the screenshot of `id` as JPEG, replacing any file there. False (logged) on failure.
    bool SaveTexturesToJpg(const Engine::Texture& texture, int id);
    bool SaveTexturesToJpg(const Engine::Image& image, int id);
    // Hands the screenshot of `id` to the photo gallery, album "Pinaveli". False on failure, with
    // one warning naming the file that could not be read or written.
    bool SaveToGallery(int id);

    // Image loaders: the target shows the picture once it has arrived, in a later frame; then the
    // call-back runs. A missing picture leaves the target as it was and the call-back uncalled.
    void LoadImageStreamingAssets(Engine::UIImage* target, const std::string& path, CallBack callBack = {});
    void LoadImageStreamingAssets(Engine::SpriteRenderer* target, const std::string& path, CallBack callBack = {});
    Engine::Task LoadImageStreamingAssetsCorou(Engine::UIImage* target, const std::string& path,
                                               CallBack callBack = {});
    Engine::Task LoadImageStreamingAssetsCorou(Engine::SpriteRenderer* target, const std::string& path,
                                               CallBack callBack = {});
    void LoadImageResources(Engine::UIImage* target, const std::string& path, CallBack callBack = {});
    void LoadImageResources(Engine::SpriteRenderer* target, const std::string& path, CallBack callBack = {});
    Engine::Task LoadImageResourcesCorou(Engine::UIImage* target, const std::string& path, CallBack callBack = {});
    Engine::Task LoadImageResourcesCorou(Engine::SpriteRenderer* target, const std::string& path,
                                         CallBack callBack = {});
    static std::string GetFileLocationStreamingAssets(const std::string& path);
    // The picture in the file at `path` (absolute), read now; null (logged) when it cannot be read.
    static std::shared_ptr<Engine::Sprite> LoadSpriteByPath(const std::string& path);
    // As above for callers that report a missing or broken file themselves: not logged, `error` says why.
    static std::shared_ptr<Engine::Sprite> LoadSpriteByPath(const std::string& path, std::string& error);

    // Frees every cached picture nothing refers to any more, now and again after this frame's
    // deferred destroys.
    static void ReleaseMemory();
    // Between stations, freed heap is handed back to the system at most this often (real seconds).
    static constexpr double TRIM_INTERVAL_SECONDS = 20.0;
    // Elsewhere it waits at most this many frames for one in which nothing is being built or uploaded.
    static constexpr int TRIM_WAIT_FRAMES = 600;

private:
    static void ReturnFreedHeap();
    static void ReturnFreedHeapWhenIdle(int framesWaited);
    bool IsGameplayShown() const;
    void StartGameplayTask();
};
