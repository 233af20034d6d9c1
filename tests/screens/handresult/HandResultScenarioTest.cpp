#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/data/ColorDataSO.h"
#include "core/data/DataAssets.h"
#include "core/data/NailDataSO.h"
#include "core/ui/AddressablesManager.h"
#include "core/ui/SpawnBindings.h"
#include "engine/app/SpriteStore.h"
#include "engine/base/Screen.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "screens/handresult/HandResultController.h"
#include "screens/handresult/HandResultPart.h"
#include "screens/handresult/HandResultUIController.h"
#include "screens/handresult/LightRayRenderer.h"
#include "stations/painting/ChoosePaintColorsPopup.h"
#include "stations/painting/NailPaintingController.h"
#include "stations/painting/PaintColorItem.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/DecorationGame.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Engine::Color;
using Engine::Image;
using GamePlay::HandResultController;
using GamePlay::HandResultPart;
using GamePlay::NailOption;
using GameplayTest::BootedGame;
using GameplayTest::DecorationGame;

HandResultController* Result() {
    GamePlay::GamePlayController* s = BootedGame::Sequencer();
    return s ? dynamic_cast<HandResultController*>(s->handResult.Get()) : nullptr;
}
HandResultPart* Part() { return Result() ? Result()->parts.front().Get() : nullptr; }
CoreUI::HandResultUIController* Ribbon() {
    CoreUI::GameScreenUIController* screen = BootedGame::UI()->gameScrUI.Get();
    return screen ? dynamic_cast<CoreUI::HandResultUIController*>(screen->handResultUI) : nullptr;
}
bool Shown(const Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
std::string Name(const Engine::SpriteRenderer* r) { return r && r->sprite() ? r->sprite()->name() : ""; }
// The file a streaming-assets picture is read from, which names its sprite: the store may keep it under
// another name (a copy of an equal picture, or the same picture as WebP).
std::string StoredAs(const std::string& path) { return GameController::Instance()->GetFileLocationStreamingAssets(path); }
bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}
using Testing::MeanDifference;

// The design as the decoration stations leave it in the records, then the end of the customer.
struct Design {
    const char* name;
    int shape = 1;
    // Takes the powder from the glow family instead of the normal one; the powder's id is 2 in
    // both.
    bool glow = false;
    NailOption option = NailOption::None;
    int decorationId = -1;  // stencil, accessory or marble id, by option
    // Read for the stencil option alone; other designs leave it at its default.
    int stencilColorId = 3;
};

class HandResultGame {
public:
    bool Finish(const Design& d) {
        if (!game.Reach(d.shape, 1)) return false;
        ribbonHiddenAtStart = !Ribbon() || !Shown(Ribbon()->banner);
        GamePlay::GamePlayController* s = BootedGame::Sequencer();
        s->nailData.colorSO = GamePlay::DataAssets::LoadColorDataSO(
            d.glow ? GamePlay::ColorFamily::PowderGlow : GamePlay::ColorFamily::PowderNormal, 2);
        s->nailData.option = d.option;
        if (d.option == NailOption::Stencil) {
            s->stencilData.id = d.decorationId;
            s->stencilData.colorSO =
                GamePlay::DataAssets::LoadColorDataSO(GamePlay::ColorFamily::StencilsAndPaint, d.stencilColorId);
        } else if (d.option == NailOption::Accessory) {
            s->accessoryData.id = d.decorationId;
        } else if (d.option == NailOption::Marble) {
            s->marbleData.id = d.decorationId;
            s->marbleData.colors = {Color(0.9f, 0.2f, 0.4f), Color(0.2f, 0.5f, 0.9f), Color(1, 0.85f, 0.2f),
                                    Color(0.3f, 0.8f, 0.5f)};
        }
        if (withGuides) ShowGuides();
        photographs = DataCore::DataBaseManager::Instance()->GetAmountSavedImage();
        s->GameplayCompleted();
        // She is stored with her photograph once its files are written, or without it when they
        // could not be; either ends the wait.
        const int counted = photographs + 1;
        return h().StepUntil(
            [counted] {
                return DataCore::DataBaseManager::Instance()->GetAmountSavedImage() == counted ||
                       BootedGame::Sequencer()->servedStored();
            },
            5 * 60);
    }
    // The ribbon has arrived and its button is live.
    bool RibbonArrived() {
        return h().StepUntil([] { return Ribbon() && Ribbon()->myBtn->interactable(); }, 3 * 60);
    }
    // Every hint a station may leave over the hand when it ends: both pointing hands, "HOLD AND DRAG"
    // and the guide line.
    static void ShowGuides() {
        CoreUI::GameScreenUIController* screen = BootedGame::UI()->gameScrUI.Get();
        screen->ShowInfinityDrag();
        screen->ShowSwipeGuideAccessory();
        BootedGame::UI()->ShowGuide("Tap and hold");
    }
    static bool GuidesShown() {
        const CoreUI::GameScreenUIController* screen = BootedGame::UI()->gameScrUI.Get();
        bool shown = BootedGame::UI()->guideTxt->gameObject()->activeInHierarchy();
        for (const Engine::GameObject* guide : screen->Guides())
            shown = shown && guide->activeInHierarchy() && guide->transform()->localScale().x > 0.99f;
        return shown;
    }
    Testing::AppHarness& h() { return game.h(); }
    fs::path Data() const { return fs::path(GameController::GetScreenshotPath(1)).parent_path().parent_path(); }

    DecorationGame game;
    int photographs = 0;
    bool ribbonHiddenAtStart = false;
    bool withGuides = false;
};

class HandResultComposition : public ::testing::TestWithParam<Design> {};

TEST_P(HandResultComposition, ShowsTheRecordedDesignOnThePresentationHand) {
    const Design d = GetParam();
    HandResultGame g;
    ASSERT_TRUE(g.Finish(d));
    const HandResultPart* part = Part();
    ASSERT_NE(part, nullptr);
    const GamePlay::GamePlayController* s = BootedGame::Sequencer();
    const bool stencilShown = d.option == NailOption::Stencil && d.decorationId > 0;

    EXPECT_TRUE(Shown(Result()));
    EXPECT_EQ(Shown(part->nail), d.option != NailOption::Marble);
    EXPECT_TRUE(Near(part->nail->color(), s->nailData.colorSO->color));
    EXPECT_EQ(Shown(part->stencilRect), stencilShown);
    EXPECT_EQ(Shown(part->accessory), d.option == NailOption::Accessory);
    EXPECT_EQ(Shown(part->marbleMask), d.option == NailOption::Marble);
    EXPECT_EQ(Shown(part->paintMask), d.option == NailOption::Painting);

    // The glow powders switch the hand, its shadow and the background to their own set.
    const std::string set = d.glow ? "Glow" : "Normal";
    const int body = GameController::Instance()->customerData.so->bodyId;
    EXPECT_NE(Name(Result()->hand).find(StoredAs("Hand/" + std::to_string(body) + "/" + set + ".png")), std::string::npos)
        << Name(Result()->hand);
    EXPECT_NE(Name(Result()->bg).find("ResultHand/BG/" + set + ".jpg"), std::string::npos) << Name(Result()->bg);
    EXPECT_NE(Name(Result()->nailShadow).find(StoredAs("ResultHand/" + set + "/" + std::to_string(d.shape) + ".png")),
              std::string::npos)
        << Name(Result()->nailShadow);

    if (stencilShown) {
        const bool special = d.decorationId >= 21;
        EXPECT_TRUE(Near(part->stencilIcon->color(), special ? Color::White() : s->stencilData.colorSO->color))
            << "stencil " << d.decorationId;
        const Engine::Vec3 at = part->stencilRect->anchoredPosition3D();
        const Engine::Vec3 want = d.shape == 1 ? HandResultPart::STENCIL_POS_SHAPE_1 : HandResultPart::STENCIL_POS;
        EXPECT_NEAR(at.x, want.x, 1e-4f);
        EXPECT_NEAR(at.y, want.y, 1e-4f);
    }
    if (d.option == NailOption::Marble) {
        const Engine::Vec3 at = part->marbleLayersTrans->localPosition();
        const Engine::Vec3 want = d.shape == 1 ? HandResultPart::MARBLE_POS_SHAPE_1 : HandResultPart::MARBLE_POS;
        EXPECT_NEAR(at.x, want.x, 1e-4f);
        EXPECT_NEAR(at.y, want.y, 1e-4f);
        EXPECT_NEAR(part->marbleLayersTrans->localScale().x, d.shape == 1 ? 0.75f : 0.65f, 1e-4f);
        // The rims in one picture on the first layer, each in its recorded colour; the rest stay empty.
        const auto pattern = GamePlay::DataAssets::LoadMarbleDataSO(d.decorationId);
        ASSERT_NE(pattern, nullptr);
        const Engine::SpriteRenderer* first = part->marbleLayers.front().Get();
        ASSERT_NE(first->sprite(), nullptr);
        EXPECT_TRUE(Near(first->color(), Color::White()));
        for (std::size_t i = 1; i < part->marbleLayers.size(); ++i)
            EXPECT_EQ(part->marbleLayers[i]->sprite(), nullptr) << "layer " << i;
        Engine::Image picture;
        ASSERT_TRUE(first->sprite()->texture()->ReadPixels(picture));
        for (std::size_t i = 0; i < pattern->rims.size(); ++i) {
            const Engine::Rgba8 want = Engine::Rgba8::FromColor(s->marbleData.colors[i]);
            int shown = 0;
            for (int y = 0; y < picture.height(); y += 4)
                for (int x = 0; x < picture.width(); x += 4)
                    if (const Engine::Rgba8 p = picture.GetPixel(x, y);
                        p.a == 255 && std::abs(p.r - want.r) + std::abs(p.g - want.g) + std::abs(p.b - want.b) <= 3)
                        ++shown;
            EXPECT_GT(shown, 100) << "rim " << i << "'s colour is on the nails";
        }
    }
    if (d.option == NailOption::Painting) {
        ASSERT_NE(part->nailPainting->sprite(), nullptr);
        EXPECT_EQ(part->nailPainting->sprite()->texture(), Engine::SpriteStore::Load("DrawImage/DrawImage")->texture())
            << "the very texture the station draws into";
    }
    if (const char* dir = std::getenv("PINAVELI_SCREENS_DIR"); dir && std::string(d.name).rfind("Shot", 0) == 0) {
        ASSERT_TRUE(g.RibbonArrived());
        g.h().StepSeconds(0.4f);
        std::string name = std::string("hand-result-") + (d.name + 4);
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        DecorationGame::Shoot(name.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, HandResultComposition,
                         ::testing::Values(Design{"ShotNone", 2, false, NailOption::None},
                                           Design{"ShotStencil", 1, false, NailOption::Stencil, 4, 6},
                                           Design{"StencilOnAnotherShape", 5, false, NailOption::Stencil, 7, 2},
                                           Design{"StencilWithoutId", 1, false, NailOption::Stencil, 0},
                                           Design{"SpecialStencilIsWhite", 3, false, NailOption::Stencil, 23, 9},
                                           Design{"ShotAccessory", 3, false, NailOption::Accessory, 5},
                                           Design{"ShotMarble", 1, false, NailOption::Marble, 3},
                                           Design{"MarbleOnAnotherShape", 4, false, NailOption::Marble, 9},
                                           Design{"Painting", 6, false, NailOption::Painting},
                                           Design{"GlowColour", 2, true, NailOption::Accessory, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two finished customers leave screenshots 1 and 2 and, under the same numbers, thumbnails of a fifth
// of the interface that are the photographs made small.
TEST(HandResultPhotograph, TwoCustomersLeaveScreenshotsAndThumbnailsOneAndTwo) {
    HandResultGame g;
    ASSERT_TRUE(g.Finish({"First", 1, false, NailOption::Stencil, 4}));
    ASSERT_TRUE(g.RibbonArrived());
    ASSERT_TRUE(g.Finish({"Second", 3, true, NailOption::Marble, 2}));
    EXPECT_TRUE(g.ribbonHiddenAtStart) << "the first customer's ribbon is gone from the second's screen";
    g.h().Step(3);
    EXPECT_EQ(DataCore::DataBaseManager::Instance()->GetAmountSavedImage(), 2);

    Image shots[2], thumbs[2];
    for (int id = 1; id <= 2; ++id) {
        const auto shot = Image::LoadJpg(GameController::GetScreenshotPath(id));
        const auto thumb = Image::LoadJpg(GameController::GetThumbnailPath(id));
        ASSERT_TRUE(shot && thumb) << "photograph " << id;
        shots[id - 1] = *shot;
        thumbs[id - 1] = *thumb;
        const CoreUI::UIManager* ui = BootedGame::UI();
        EXPECT_EQ(thumb->width(), static_cast<int>(std::lround(ui->UI_Width / 5)));
        EXPECT_EQ(thumb->height(), static_cast<int>(std::lround(ui->UI_Height / 5)));
    }
    for (int i = 0; i < 2; ++i) {
        const Image small = shots[i].Resized(thumbs[i].width(), thumbs[i].height());
        EXPECT_LT(MeanDifference(small, thumbs[i]), 6) << "thumbnail " << i + 1 << " is its own photograph";
        EXPECT_GT(MeanDifference(small, thumbs[1 - i]), 10) << "thumbnail " << 2 - i << " is another design";
    }
}

// A game killed at any frame must never keep a photograph's number without its files: the count that
// names the next photograph moves on only once the screenshot and its thumbnail are written whole,
// whether the frames wait for the files (headless) or go on drawing while they are written (a window).
// The capture kept for the grading screen is the photograph at the size that screen shows it.
TEST(HandResultPhotograph, ItsNumberIsCountedOnlyOnceItsFilesAreWritten) {
    for (const bool wait : {true, false}) {
        SCOPED_TRACE(wait ? "frames wait for the files" : "frames go on while they are written");
        HandResultController::waitForFiles = wait;
        HandResultGame g;
        ASSERT_TRUE(g.game.Reach(1, 1));
        const int before = DataCore::DataBaseManager::Instance()->GetAmountSavedImage();
        const std::string shot = GameController::GetScreenshotPath(before + 1);
        const std::string thumbnail = GameController::GetThumbnailPath(before + 1);
        BootedGame::Sequencer()->GameplayCompleted();
        bool counted = false;
        // Drawing on, the frames give the writing thread real time to work in.
        for (int frame = 0; frame < (wait ? 6 : 60) * 60 && !counted; ++frame) {
            if (!wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            g.h().Step();
            counted = DataCore::DataBaseManager::Instance()->GetAmountSavedImage() == before + 1;
            if (counted) {
                const auto photo = Image::LoadJpg(shot);
                ASSERT_TRUE(photo) << "counted at frame " << frame << " before its screenshot";
                EXPECT_EQ(photo->width(), Engine::Screen::width);
                EXPECT_EQ(photo->height(), Engine::Screen::height);
                EXPECT_TRUE(Image::LoadJpg(thumbnail)) << "counted at frame " << frame << " before its thumbnail";
                EXPECT_TRUE(Result()->PhotographSaved());

                const std::shared_ptr<Engine::Texture> kept = Result()->LastCapture();
                ASSERT_NE(kept, nullptr);
                const CoreUI::UIManager* ui = BootedGame::UI();
                const auto size =
                    HandResultController::ShownSize(photo->width(), photo->height(), {ui->UI_Width, ui->UI_Height});
                EXPECT_EQ(kept->width(), size.width);
                EXPECT_EQ(kept->height(), size.height);
                EXPECT_LT(size.height, photo->height() / 2) << "not a screen-sized texture";
                Image pixels;
                ASSERT_TRUE(kept->ReadPixels(pixels));
                EXPECT_LT(MeanDifference(photo->Resized(size.width, size.height), pixels), 4)
                    << "the kept capture is the photograph made small";
            }
        }
        EXPECT_TRUE(counted);
    }
    HandResultController::waitForFiles.reset();
}

// The shown size fits the frame into the grading screen's photograph frame, whatever the screen's shape,
// and never enlarges it.
TEST(HandResultPhotograph, IsKeptAtTheSizeTheGradingScreenShowsIt) {
    struct Case {
        int frameW, frameH;
        Engine::Vec2 ui;
        int wantW, wantH;
    };
    for (const Case c : {Case{1080, 1920, {1080, 1920}, 385, 684}, Case{2160, 3840, {1080, 1920}, 770, 1369},
                         Case{1080, 2400, {1080, 2400}, 308, 685}, Case{1536, 2048, {1440, 1920}, 411, 548},
                         Case{300, 500, {1080, 1920}, 107, 178}, Case{100, 100, {100, 100}, 100, 100}}) {
        SCOPED_TRACE(std::to_string(c.frameW) + "x" + std::to_string(c.frameH));
        const auto size = HandResultController::ShownSize(c.frameW, c.frameH, c.ui);
        EXPECT_EQ(size.width, c.wantW);
        EXPECT_EQ(size.height, c.wantH);
    }
}

// The photograph is taken the frame before the ribbon, the ray of light and the effect start, and
// it leaves out what the platform lays over the game: an advertisement banner shown at the time.
TEST(HandResultPhotograph, HoldsTheHandButNotTheRibbonNorTheAdvertisementBanner) {
    HandResultGame g;
    ASSERT_TRUE(g.game.Reach());
    // A banner strip across the bottom, as the advertisement layer draws it.
    Engine::GameObject* strip = Engine::GameObject::Create("BannerStandIn");
    strip->ReplaceTransform<Engine::RectTransform>();
    auto* canvas = strip->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(29000);
    canvas->SetPlatformOverlay(true);
    Engine::GameObject* fill = Engine::GameObject::Create("Fill", strip->transform());
    auto* rt = fill->ReplaceTransform<Engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({0, 170});
    fill->AddComponent<Engine::UIImage>()->SetColor(Color(0, 1, 0));

    ASSERT_TRUE(g.Finish({"Accessory", 2, false, NailOption::Accessory, 3}));
    ASSERT_TRUE(g.RibbonArrived());
    g.h().Step();
    Image screen;
    ASSERT_TRUE(Engine::Graphics::CaptureScreen(screen));
    const auto saved = Image::LoadJpg(GameController::GetScreenshotPath(g.photographs + 1));
    ASSERT_TRUE(saved);
    const Image& photo = *saved;
    ASSERT_EQ(photo.width(), screen.width());

    const auto green = [](Engine::Rgba8 p) { return p.g > 200 && p.r < 60 && p.b < 60; };
    const int bottom = screen.height() - 20, middle = screen.width() / 2;
    EXPECT_TRUE(green(screen.GetPixel(middle, bottom))) << "the banner is on the screen";
    EXPECT_FALSE(green(photo.GetPixel(middle, bottom))) << "but not in the photograph";

    // The ribbon, where it has arrived: on the screen now, not in the photograph.
    const float scale = static_cast<float>(screen.height()) / BootedGame::UI()->UI_Height;
    const Image ribbonNow = screen.Cropped(0, screen.height() - static_cast<int>(440 * scale), screen.width(),
                                           static_cast<int>(90 * scale));
    const Image ribbonThen =
        photo.Cropped(0, photo.height() - static_cast<int>(440 * scale), photo.width(), static_cast<int>(90 * scale));
    EXPECT_GT(MeanDifference(ribbonNow, ribbonThen), 20);
}

// Hints a station left over the hand stay on the screen but are no part of the design: the photograph
// of the same design is the same picture with them or without them.
TEST(HandResultPhotograph, LeavesOutTheGuidesLaidOverTheHand) {
    const Design design{"Accessory", 2, false, NailOption::Accessory, 3};
    Image plain, guided;
    {
        HandResultGame g;
        ASSERT_TRUE(g.Finish(design));
        ASSERT_TRUE(Result()->saveTexture && Result()->saveTexture->ReadPixels(plain));
    }
    HandResultGame g;
    g.withGuides = true;
    ASSERT_TRUE(g.Finish(design));
    ASSERT_TRUE(Result()->saveTexture && Result()->saveTexture->ReadPixels(guided));
    EXPECT_TRUE(HandResultGame::GuidesShown()) << "the guides are still on the screen after the photograph";
    Image screen;
    ASSERT_TRUE(Engine::Graphics::CaptureScreen(screen));
    EXPECT_LT(MeanDifference(plain, guided), 0.5) << "the photograph holds no guide";
    const auto saved = Image::LoadJpg(GameController::GetScreenshotPath(g.photographs + 1));
    ASSERT_TRUE(saved);
    EXPECT_LT(MeanDifference(saved->Resized(guided.width(), guided.height()), guided), 4)
        << "the stored photograph is the capture";
    EXPECT_GT(MeanDifference(screen, *saved), MeanDifference(plain, guided)) << "while the screen shows them";
}

// A screenshot that cannot be written costs that photograph only: one warning naming it, the count
// left where it was (it never names a file that is not there) and no thumbnail without its picture,
// the customer stored all the same, the capture kept for the grading screen, and play goes on.
TEST(HandResultPhotograph, AScreenshotThatCannotBeWrittenIsLoggedAndPlayGoesOn) {
    HandResultGame g;
    ASSERT_TRUE(g.game.Reach());
    // Where the screenshots go, a file: nothing can be written under it (whoever runs the test).
    const fs::path folder = fs::path(GameController::GetScreenshotPath(1)).parent_path();
    fs::remove_all(folder);
    std::ofstream(folder) << "not a folder";

    Testing::LogCapture log;
    ASSERT_TRUE(g.Finish({"Painting", 1, false, NailOption::Painting}));
    ASSERT_TRUE(g.RibbonArrived());
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    EXPECT_EQ(db->GetAmountSavedImage(), g.photographs);
    EXPECT_TRUE(BootedGame::Sequencer()->servedStored()) << "the customer is stored without her photograph";
    bool named = false;
    for (const std::string& line : log.warnings)
        named = named || line.find("screenshot_" + std::to_string(g.photographs + 1) + ".jpg") != std::string::npos;
    EXPECT_TRUE(named) << "a warning names the file";
    EXPECT_FALSE(fs::exists(GameController::GetThumbnailPath(g.photographs + 1))) << "no thumbnail of nothing";

    // The grading screen's fallback: the design's capture, reachable through the sequencer.
    const auto capture = BootedGame::Sequencer()->handResult->LastCapture();
    ASSERT_NE(capture, nullptr);
    Image pixels;
    ASSERT_TRUE(capture->ReadPixels(pixels));
    EXPECT_GT(pixels.Average().a, 0.99f);
    EXPECT_FALSE(pixels.IsSingleColor(8)) << "the composed hand, not an empty picture";

    Ribbon()->myBtn->Press();
    EXPECT_TRUE(g.h().StepUntil([] { return !BootedGame::Sequencer()->gameObject()->activeSelf(); }, 60))
        << "the customer goes on to grading";
}

// The painting the player made is the one on the presentation hand, and in its photograph.
TEST(HandResultPhotograph, APaintingShowsThePlayersStrokes) {
    HandResultGame g;
    ASSERT_TRUE(g.game.Reach(2));
    GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
    sequencer->OnChoosingNailPainting();
    ASSERT_TRUE(g.h().StepUntil([] { return BootedGame::UI()->choosePaintColorsPop.Get() != nullptr; }, 60));
    g.h().StepSeconds(0.6f);
    GamePlay::ChoosePaintColorsPopup* popup = BootedGame::UI()->choosePaintColorsPop.Get();
    auto* item = dynamic_cast<GamePlay::PaintColorItem*>(popup->list.Item(5));
    item->myBtn->Press();
    g.h().Step();
    const Engine::Rgba8 marker = Engine::Rgba8::FromColor(item->myData->color);

    // Across the middle nail, in the station's own coordinates (the presentation hand shares them).
    auto* station = dynamic_cast<GamePlay::NailPaintingController*>(sequencer->nailPainting.Get());
    ASSERT_NE(station, nullptr);
    const auto world = [station](Engine::Vec2 local) {
        const Engine::Vec3 w = station->transform()->TransformPoint({local.x, local.y, 0});
        return Engine::Vec2{w.x, w.y};
    };
    const Engine::Vec2 middleNail{-0.487f, 1.744f};
    g.h().PressWorld(world({middleNail.x - 0.4f, middleNail.y}));
    g.h().Step();
    for (int i = 0; i <= 8; ++i) {
        g.h().MoveToWorld(world({middleNail.x - 0.4f + 0.1f * i, middleNail.y}));
        g.h().Step();
    }
    g.h().Release();
    g.h().Step();
    ASSERT_TRUE(popup->doneBtn->gameObject()->activeSelf());
    popup->doneBtn->Press();
    const std::string thumbnail = GameController::GetThumbnailPath(1);
    ASSERT_TRUE(g.h().StepUntil([&thumbnail] { return fs::exists(thumbnail); }, 6 * 60));

    const auto saved = Image::LoadJpg(GameController::GetScreenshotPath(1));
    ASSERT_TRUE(saved);
    const Image& photo = *saved;
    // The finished hand shows the same nails a little smaller and higher (whole above the banner):
    // the middle nail is where its part places the station's point.
    const Engine::Vec3 shown = Part()->transform()->TransformPoint({middleNail.x, middleNail.y, 0});
    const Engine::Vec2 px = Testing::AppHarness::WorldToPixels({shown.x, shown.y});
    const Engine::Rgba8 at = photo.GetPixel(static_cast<int>(px.x), photo.height() - 1 - static_cast<int>(px.y));
    EXPECT_LE(std::abs(at.r - marker.r) + std::abs(at.g - marker.g) + std::abs(at.b - marker.b), 45)
        << "the stroke at the middle nail: " << int(at.r) << "," << int(at.g) << "," << int(at.b);
    ASSERT_TRUE(g.RibbonArrived());
    g.h().StepSeconds(0.4f);
    DecorationGame::Shoot("hand-result-painting");
}

// The turning rays are drawn over their wedges only; what is left out is clear in the picture, so the
// finished hand looks the same as with the whole picture drawn, at any angle of the turn.
TEST(HandResultLightRay, DrawsOnlyTheRaysAndLooksTheSameAsTheWholePicture) {
    HandResultGame g;
    ASSERT_TRUE(g.Finish({"None", 2, false, NailOption::None}));
    ASSERT_TRUE(g.RibbonArrived());
    auto* ray = Result()->lightray->gameObject()->GetComponent<GamePlay::LightRayRenderer>();
    ASSERT_NE(ray, nullptr);
    ASSERT_TRUE(ray->sprite() && ray->sprite()->texture());

    // Every texel the picture shows, and every texel filtering reads beside it, is under the fan.
    Image picture;
    ASSERT_TRUE(ray->sprite()->texture()->ReadPixels(picture));
    const int w = picture.width(), h = picture.height();
    std::vector<bool> under(static_cast<std::size_t>(w) * h, false);
    const auto fan = GamePlay::LightRayRenderer::Fan(static_cast<float>(w), static_cast<float>(h));
    ASSERT_FALSE(fan.empty());
    for (std::size_t i = 0; i + 2 < fan.size(); i += 3) {
        const Engine::Vec2 a = fan[i], b = fan[i + 1], c = fan[i + 2];
        const auto side = [](Engine::Vec2 p, Engine::Vec2 q, Engine::Vec2 r) {
            return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        };
        const int x0 = std::max(0, static_cast<int>(std::min({a.x, b.x, c.x}))),
                  x1 = std::min(w - 1, static_cast<int>(std::max({a.x, b.x, c.x})));
        const int y0 = std::max(0, static_cast<int>(std::min({a.y, b.y, c.y}))),
                  y1 = std::min(h - 1, static_cast<int>(std::max({a.y, b.y, c.y})));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Engine::Vec2 p{x + 0.5f, y + 0.5f};
                const float s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
                if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0))
                    under[static_cast<std::size_t>(y) * w + x] = true;
            }
    }
    int shown = 0, uncovered = 0, drawn = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            drawn += under[static_cast<std::size_t>(y) * w + x] ? 1 : 0;
            if (picture.GetPixel(x, y).a == 0) continue;
            ++shown;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = std::clamp(x + dx, 0, w - 1), ny = std::clamp(y + dy, 0, h - 1);
                    if (!under[static_cast<std::size_t>(ny) * w + nx]) ++uncovered;
                }
        }
    EXPECT_GT(shown, w * h / 4) << "the rays are in the picture";
    EXPECT_EQ(uncovered, 0) << "texels of the rays left out of the fan";
    EXPECT_LT(drawn, w * h / 2) << "the fan leaves out the clear parts";

    // The same frame drawn both ways, at two angles of the turn.
    for (int turn = 0; turn < 2; ++turn) {
        g.h().StepSeconds(0.3f);
        Image fanned, whole;
        ASSERT_TRUE(Engine::Graphics::CapturePhoto(fanned));
        ray->fanned = false;
        ASSERT_TRUE(Engine::Graphics::CapturePhoto(whole));
        ray->fanned = true;
        ASSERT_EQ(fanned.width(), whole.width());
        int differing = 0, largest = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                const Engine::Rgba8 p = fanned.GetPixel(x, y), q = whole.GetPixel(x, y);
                const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                differing += d > 0 ? 1 : 0;
                largest = std::max(largest, d);
            }
        // The texture coordinates are interpolated across other triangles, so a pixel may round the
        // other way by one level.
        EXPECT_LE(largest, 1) << "turn " << turn << ": " << differing << " pixels differ";
    }
}

// The ribbon's button answers one tap: a double tap, in one frame or in two, opens one grading screen.
TEST(HandResultRibbon, ADoubleTapOpensOneGradingScreen) {
    struct TapCase {
        const char* name;
        int framesBetween;
    };
    // Zero frames puts both presses before the next step, and 40 puts the second one well after
    // the first was answered. A new game is booted for each case.
    for (const TapCase c : {TapCase{"SameFrame", 0}, TapCase{"NextFrame", 1}, TapCase{"AfterTheCover", 40}}) {
        SCOPED_TRACE(c.name);
        HandResultGame g;
        ASSERT_TRUE(g.Finish({"None", 1, false, NailOption::None}));
        ASSERT_TRUE(g.RibbonArrived());
        // A stand-in grading screen: the slot's completion counts the screens opened.
        static Engine::Ref<Engine::RectTransform> grading;
        static int opened = 0;
        opened = 0;
        CoreUI::AddressablesManager::Instance()->TemplateOf(CoreUI::SpawnSlot::GradingScreenUI) = "UI/Layer";
        CoreUI::SpawnBindings::Bind<Engine::RectTransform>(
            CoreUI::SpawnSlot::GradingScreenUI, [] { return &grading; },
            [](Engine::RectTransform&, const std::any&) { ++opened; });

        Ribbon()->myBtn->Press();
        g.h().Step(c.framesBetween);
        // The ribbon may be gone by the time of the second press.
        if (Ribbon()) Ribbon()->myBtn->Press();
        // Leaves time for a second screen to open late and be counted.
        g.h().StepSeconds(1.5f);
        CoreUI::SpawnBindings::Unbind(CoreUI::SpawnSlot::GradingScreenUI);
        EXPECT_EQ(opened, 1);
        EXPECT_FALSE(BootedGame::Sequencer()->gameObject()->activeSelf());
    }
}

// The ribbon rises in half a second, and only then does its button come alive and the praise pulse.
TEST(HandResultRibbon, TheButtonComesAliveWhenTheRibbonHasArrived) {
    HandResultGame g;
    ASSERT_TRUE(g.Finish({"None", 1, false, NailOption::None}));
    ASSERT_TRUE(g.h().StepUntil([] { return Ribbon() && Shown(Ribbon()->banner); }, 60));
    EXPECT_FALSE(Ribbon()->myBtn->interactable());
    // The ray is still growing: it reaches full size by the time the ribbon has arrived, as
    // checked below.
    EXPECT_FALSE(Result()->lightray->localScale().x >= 1.0f);
    // Still inside the half second the ribbon takes to rise.
    g.h().StepSeconds(0.3f);
    EXPECT_FALSE(Ribbon()->myBtn->interactable()) << "still rising";
    ASSERT_TRUE(g.RibbonArrived());
    EXPECT_NEAR(Ribbon()->banner->anchoredPosition().y, CoreUI::HandResultUIController::BANNER_END.y, 0.5f);
    EXPECT_NEAR(Ribbon()->banner->sizeDelta().x, BootedGame::UI()->UI_Width, 0.5f);
    EXPECT_NEAR(Result()->lightray->localScale().x, 1.0f, 1e-3f);
    // Two samples 0.3 seconds apart must differ. A new pulse length that brings both to the same
    // scale would fail here although the pulse runs.
    const float before = Ribbon()->amazing->rectTransform()->localScale().x;
    g.h().StepSeconds(0.3f);
    EXPECT_NE(Ribbon()->amazing->rectTransform()->localScale().x, before) << "the praise pulses";
}

}  // namespace
