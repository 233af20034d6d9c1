/*
 * Plays the filing station with a held finger and checks the game clock, the nail pictures, the
 * progress bar and the sound against it. SetUp gets the drill out of the way, StartFiling gives
 * the sequencer a shape and a colour, and ReachFirstNail stops where the clock stands at 0 and
 * waits for a press. From there pressing sets the clock to 1 and lifting sets it back to 0, until
 * the last nail is done. Other cases give a shape no strokes, or take the station away while the
 * clock is stopped.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/data/ColorDataSO.h"
#include "core/data/DataAssets.h"
#include "core/data/NailDataSO.h"
#include "core/data/NailFileDataSO.h"
#include "core/sound/SoundManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/assets/ResourceStore.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "screens/hud/GameScreenUIController.h"
#include "screens/hud/ProgressBarUIController.h"
#include "screens/hud/StepsUIController.h"
#include "shared/fx/SingleVFXController.h"
#include "stations/chooser/ChooseNailOptionPopup.h"
#include "stations/drill/NailCleanController.h"
#include "stations/filing/NailFileController.h"
#include "tests/support/BootedGame.h"

namespace {

using GamePlay::NailFileController;
using GameplayTest::BootedGame;

constexpr float FRAME = 1.0f / 60;

NailFileController* Station() {
    GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
    return sequencer ? dynamic_cast<NailFileController*>(sequencer->nailFile.Get()) : nullptr;
}

Engine::Vec3 myDataBegin(const NailFileController& station, int nail) {
    return station.myData->info[static_cast<std::size_t>(nail)].beginPos;
}

// The nails show the picture at `path` (pictures share their texture through the cache).
bool Shows(const NailFileController& station, const std::string& path) {
    // Textures are compared, not sprites, because two sprites may show the same picture. A picture
    // that fails to load, or nails that have none, count as not shown.
    const auto picture = Engine::SpriteStore::Load(path);
    const auto& shown = station.nailResult->sprite();
    return picture && shown && shown->texture() == picture->texture();
}

float Bar() { return BootedGame::UI()->gameScrUI->progressBar->progress->value(); }

bool Playing(const char* sound) { return CoreSound::SoundManager::Instance()->CheckPlayingSound(sound); }

void Shoot(const char* name) {
    const char* dir = std::getenv("PINAVELI_SCREENS_DIR");
    if (!dir) return;
    Engine::Image frame;
    if (Engine::Graphics::CaptureScreen(frame)) frame.SavePng(std::string(dir) + "/" + name + ".png");
}

// A customer past the drill with a shape and a powder chosen, handed to filing the way the polish
// hands her over (the sequencer's StartFilingNail).
class FilingScenario : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ok);
        GameController* controller = GameController::Instance();
        controller->customerData = {GamePlay::DataAssets::LoadCustomerDataSO(1),
                                    {GamePlay::CustomerRequestType::None, -1}};
        controller->Play();
        ASSERT_TRUE(game.h().StepUntil(
            [] {
                GamePlay::GamePlayController* s = BootedGame::Sequencer();
                return s && s->state() == GamePlay::GamePlayState::Cleaning && !BootedGame::UI()->IsTransition();
            },
            5 * 60));
        GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
        if (auto* drill = dynamic_cast<GamePlay::NailCleanController*>(sequencer->nailClean.Get()))
            drill->DestroyThis();
        // What the polish leaves behind once the player has rubbed: no drag hint.
        BootedGame::UI()->gameScrUI->HideInfinityDrag();
        game.h().Step();
    }
    // nailData must hold the shape and the colour before StartFilingNail is called. The shape id
    // also decides which stroke data is used, which the tests without strokes rely on.
    void StartFiling(int shapeId = 2, int colorId = 2) {
        GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
        sequencer->nailData.nailSO = GamePlay::DataAssets::LoadNailDataSO(shapeId);
        sequencer->nailData.colorSO =
            GamePlay::DataAssets::LoadColorDataSO(GamePlay::ColorFamily::PowderNormal, colorId);
        sequencer->StartFilingNail();
    }
    // From the start of filing to the file resting on the first nail, waiting for the finger.
    bool ReachFirstNail() {
        return game.h().StepUntil(
            [] {
                const NailFileController* s = Station();
                return s && s->isFilingNail;
            },
            3 * 60);
    }
    // Holds the finger down until `done`, counting the frames of held time.
    int HoldUntil(const std::function<bool()>& done, int maxFrames = 20 * 60) {
        // Does not press by itself; the caller's finger must be down already. done is asked before
        // each step, so a condition already met gives 0 frames. Running into the limit returns it
        // without failing, so callers check the outcome themselves.
        int frames = 0;
        while (!done() && frames < maxFrames) {
            game.h().Step();
            ++frames;
        }
        return frames;
    }

    BootedGame game;
};

TEST_F(FilingScenario, HoldingTheFingerFilesEveryNailAndEachPictureComesAfterItsNail) {
    StartFiling();
    NailFileController* station = Station();
    ASSERT_NE(station, nullptr);
    CoreUI::GameScreenUIController* screen = BootedGame::UI()->gameScrUI.Get();
    const GamePlay::ShapePartData& shape = station->shapeData;
    const int nails = station->NailCount();
    ASSERT_EQ(nails, 5);
    ASSERT_EQ(shape.fileImages.size(), 5u);
    EXPECT_EQ(screen->stepsUI->stepId, 2) << "starting the filing advances the steps bar";
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "the form slides in and the file moves to the first nail by itself";

    ASSERT_TRUE(ReachFirstNail());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "nothing moves until the player presses";
    EXPECT_TRUE(BootedGame::UI()->guideTxt->gameObject()->activeSelf());
    EXPECT_EQ(BootedGame::UI()->guideTxt->text(), "TAP AND HOLD");
    EXPECT_TRUE(screen->progressBar->gameObject()->activeSelf());
    const Engine::Vec3 firstNail = myDataBegin(*station, 0);
    EXPECT_NEAR(station->file->transform()->localPosition().x, firstNail.x, 1e-4f);
    EXPECT_TRUE(Shows(*station, shape.uncutImage)) << "the file has arrived, the nail is not filed yet";
    // Half a second with no finger down: with the clock at 0 neither the nails nor the bar may
    // advance.
    game.h().Step(30);
    EXPECT_EQ(station->filedNails(), 0);
    EXPECT_EQ(Bar(), 0.0f);

    // Held: the picture changes exactly when a nail's strokes are done, never when the file arrives.
    game.h().Press({540, 700});
    int filingFrames = 0;  // on the third nail, with its dust flying
    int filed = 0;
    // done is called before each frame, so it doubles as a check on every one of them. When the
    // count goes from 0 to 1 the nails must show picture 0 and keep it until the count is 2; the
    // picture for the nail being worked on must not appear early.
    HoldUntil([&] {
        if (station->filedNails() != filed) {
            filed = station->filedNails();
            EXPECT_TRUE(Shows(*station, shape.fileImages[filed - 1])) << "after nail " << filed - 1;
        } else if (filed > 0) {
            EXPECT_TRUE(Shows(*station, shape.fileImages[filed - 1])) << "while working on nail " << filed;
        }
        // The counter rises in frames where the third nail is being filed with sound, and
        // comparing it with 6 takes a single picture.
        if (filed == 2 && Playing("Filing") && ++filingFrames == 6) Shoot("filing-station");
        return filed == nails;
    });
    EXPECT_EQ(filed, nails);
    game.h().Release();
    EXPECT_EQ(screen->stepsUI->steps[1]->sprite(), screen->stepsUI->completed);
    EXPECT_FALSE(BootedGame::UI()->guideTxt->gameObject()->activeSelf());

    // The finish: file out, form out, sparkle, praise, then the chooser.
    ASSERT_TRUE(game.h().StepUntil(
        [] {
            const CoreUI::UIManager* ui = BootedGame::UI();
            return ui->chooseNailOptionPop.Get() && ui->chooseNailOptionPop->gameObject()->activeInHierarchy();
        },
        5 * 60));
    EXPECT_FALSE(screen->progressBar->gameObject()->activeSelf());
    EXPECT_TRUE(station->glistenVFX->gameObject()->activeSelf());
    EXPECT_NEAR(station->form->transform()->localPosition().x, NailFileController::FORM_AWAY.x, 1e-4f);
    EXPECT_NEAR(station->file->transform()->localPosition().x, NailFileController::FILE_EXIT.x, 1e-4f);
    game.h().StepSeconds(0.5f);
    Shoot("option-chooser");
}

TEST_F(FilingScenario, LiftingTheFingerMidStrokeFreezesTheFileAndTheBarAndPressingResumes) {
    StartFiling();
    ASSERT_TRUE(ReachFirstNail());
    NailFileController* station = Station();
    game.h().Press({540, 700});
    game.h().Step(5);  // into the second stroke
    ASSERT_TRUE(Playing("Filing"));
    game.h().Release();
    // Copied after the release, so the later checks compare with the frozen state. They ask for
    // exact equality, since nothing may creep while the clock is at 0.
    const Engine::Vec3 file = station->file->transform()->localPosition();
    const float bar = Bar();
    EXPECT_GT(bar, 0.0f);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(Playing("Filing"));

    game.h().StepSeconds(2);
    EXPECT_EQ(station->file->transform()->localPosition().x, file.x);
    EXPECT_EQ(station->file->transform()->localPosition().y, file.y);
    EXPECT_EQ(Bar(), bar);
    EXPECT_EQ(station->filedNails(), 0);

    game.h().Press({540, 700});
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Playing("Filing")) << "pressing again restarts the sound";
    game.h().Step(3);
    EXPECT_NE(station->file->transform()->localPosition().x, file.x);
    EXPECT_GT(Bar(), bar);
    game.h().Release();
}

TEST_F(FilingScenario, TheBarFillsOverTheHeldFilingTimeOfFiveNails) {
    StartFiling();
    ASSERT_TRUE(ReachFirstNail());
    NailFileController* station = Station();
    ASSERT_EQ(station->NailCount(), 5);
    game.h().Press({540, 700});
    // 8.25 seconds over five nails is 1.65 for each, or 495 frames in all; two frames either way
    // are allowed.
    const float barFull = static_cast<float>(HoldUntil([] { return Bar() >= 1.0f; })) * FRAME;
    EXPECT_NEAR(barFull, 8.25f, 2 * FRAME);
    // The second wait adds the frames that pass after the bar is full, and adds 0 if the nails are
    // done by then.
    const float filingDone =
        barFull + static_cast<float>(HoldUntil([station] { return station->filedNails() == 5; })) * FRAME;
    // The strokes keep one running deadline, so the nails end with the bar, not frames later.
    EXPECT_NEAR(filingDone, 8.25f, 3 * FRAME);
    game.h().Release();
}

TEST_F(FilingScenario, AfterTheLastNailTheGameRunsAtNormalSpeedWithTheFingerUp) {
    StartFiling();
    ASSERT_TRUE(ReachFirstNail());
    NailFileController* station = Station();
    game.h().Press({540, 700});
    // The finger is still down here, so a clock at 1 says little yet. The release further on is
    // the real test, as before the last nail it would have set the clock to 0.
    HoldUntil([station] { return station->filedNails() == station->NailCount(); });
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(station->isFilingNail);
    game.h().Release();
    game.h().Step();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "lifting the finger no longer freezes anything";
    EXPECT_FALSE(Playing("Filing"));
    // The finish runs on game time with nobody touching the screen.
    ASSERT_TRUE(game.h().StepUntil([] { return BootedGame::UI()->chooseNailOptionPop.Get() != nullptr; }, 5 * 60));
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

// Stroke data for shape 2 with no nails in it, and none at all for shape 3: the real resources
// seen through a folder of links, with a stroke folder of its own.
class StrokeDataOverride {
public:
    // previous is taken before the root changes, and SetRoot comes last, when the folder is
    // complete.
    StrokeDataOverride() : previous(Engine::ResourceStore::Root()) {
        root = std::filesystem::temp_directory_path() / ("pinaveli_filing_strokes_" + std::to_string(getpid()));
        // Leftovers have to go first, as creating a link where one already exists throws.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "NailFileDataSO");
        // The stroke folder is left out: its name is taken by the directory made above, and a link
        // to the real one would bring its strokes back.
        for (const auto& entry : std::filesystem::directory_iterator(previous))
            if (entry.path().filename() != "NailFileDataSO")
                std::filesystem::create_symlink(entry.path(), root / entry.path().filename());
        // The temporary stream closes at the end of this statement, so the file is written out
        // before the root is switched. Shape 3 gets no file at all.
        std::ofstream(root / "NailFileDataSO" / "2.json") << R"({"info": []})";
        Engine::ResourceStore::SetRoot(root);
    }
    ~StrokeDataOverride() {
        // The root is put back before the folder goes, so it is not left pointing at something
        // deleted. remove_all deletes the links and not what they lead to, and its error_code form
        // reports a failed removal without throwing out of the destructor.
        Engine::ResourceStore::SetRoot(previous);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

private:
    std::filesystem::path previous;
    std::filesystem::path root;
};

struct NoStrokes {
    const char* name;
    int shapeId;
};

class FilingWithoutStrokes : public FilingScenario, public ::testing::WithParamInterface<NoStrokes> {};

TEST_P(FilingWithoutStrokes, GoesFromTheFormsSlideStraightToTheFinish) {
    // Comes after SetUp has used the real resources and before StartFiling loads the shape. It
    // restores the root at the end of the test body, even when a fatal assertion returns early.
    StrokeDataOverride strokes;
    StartFiling(GetParam().shapeId);
    NailFileController* station = Station();
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->NailCount(), 0);
    EXPECT_EQ(station->form->sprite(), nullptr) << "the form keeps its picture";
    // Both flags are gathered over all the frames of the wait, so a hint or a stopped clock that
    // lasts a single frame is still caught.
    bool guided = false, frozen = false;
    const bool opened = game.h().StepUntil(
        [&] {
            guided = guided || BootedGame::UI()->guideTxt->gameObject()->activeSelf();
            frozen = frozen || Engine::Time::timeScale() == 0;
            return BootedGame::UI()->chooseNailOptionPop.Get() != nullptr;
        },
        6 * 60);
    ASSERT_TRUE(opened) << "no finger is needed";
    EXPECT_FALSE(guided);
    EXPECT_FALSE(frozen);
    EXPECT_EQ(station->filedNails(), 0);
}

// An empty list and a missing file must come to the same thing: no nails, and a finish that needs
// no press.
INSTANTIATE_TEST_SUITE_P(Filing, FilingWithoutStrokes,
                         ::testing::Values(NoStrokes{"EmptyList", 2}, NoStrokes{"NoStrokeFile", 3}),
                         [](const ::testing::TestParamInfo<NoStrokes>& info) { return std::string(info.param.name); });

// A station taken off the stage while the finger is up must not leave the game frozen behind it.
struct Release {
    const char* name;
    // A plain function pointer, which the rows fill with lambdas that capture nothing. Each row
    // takes the station away by a different route.
    void (*act)(NailFileController&);
};

class FilingReleasedWhileFrozen : public FilingScenario, public ::testing::WithParamInterface<Release> {};

TEST_P(FilingReleasedWhileFrozen, SetsTheClockGoingAgain) {
    StartFiling();
    ASSERT_TRUE(ReachFirstNail());
    // The clock has to be stopped at this point, or the check at the end would hold even if
    // nothing had restored it.
    ASSERT_EQ(Engine::Time::timeScale(), 0.0f);
    // The station may be gone after this, so nothing below touches it. The step gives a deferred
    // removal time to happen.
    GetParam().act(*Station());
    game.h().Step();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Playing("Filing"));
}

INSTANTIATE_TEST_SUITE_P(
    Filing, FilingReleasedWhileFrozen,
    ::testing::Values(
        Release{"HiddenWithTheGameplay", [](NailFileController&) { BootedGame::Sequencer()->HideAllGameplay(); }},
        Release{"DestroyedByTheSequencer", [](NailFileController& s) { s.DestroyThis(); }},
        Release{"ReleasedWithItsObjects", [](NailFileController& s) { Engine::GameObject::Destroy(s.gameObject()); }}),
    [](const ::testing::TestParamInfo<Release>& info) { return std::string(info.param.name); });

}  // namespace
