#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/DisplayCheck.h"
#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "startup/ContentRoot.h"
#include "startup/GameBoot.h"
#include "tools/bot/AutoPlayer.h"
#include "tools/bot/StartPoint.h"

int main(int argc, char** argv) {
    Engine::AppOptions options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Engine::CommandLineResult parsed = Engine::ParseCommandLine(args, options);
    if (parsed.helpRequested) {
        std::puts(Engine::UsageText());
        return 0;
    }
    if (parsed.versionRequested) {
        std::puts("pinaveli " PINAVELI_VERSION);
        return 0;
    }
    if (!parsed.ok) {
        std::fprintf(stderr, "pinaveli: %s\n%s\n", parsed.error.c_str(), Engine::UsageText());
        return 2;
    }
    if (!options.startAt.empty() && !Bot::FindStartPoint(options.startAt)) {
        std::fprintf(stderr, "pinaveli: --start-at: no screen, popup or station is named '%s'; one of: %s\n",
                     options.startAt.c_str(), Bot::StartPointNames().c_str());
        return 2;
    }
    if (!options.headless && !Engine::DisplayCheck::Available()) {
        std::fprintf(stderr, "%s\n", Engine::DisplayCheck::MissingMessage().c_str());
        return 2;
    }
    if (options.contentDir.empty()) {
        const std::string argv0 = argc > 0 ? argv[0] : "";
        options.contentDir =
            Pinaveli::ContentRoot::Find(Pinaveli::ContentRoot::ExecutableFolder(argv0), PINAVELI_CONTENT_DIR).string();
    }
    // Before anything reads or writes the folder: a second game on it leaves it to the first.
    if (!options.dataDir.empty()) Engine::DataFolder::SetOverride(options.dataDir);
    Engine::DataFolderLock folderLock;
    if (folderLock.Acquire(Engine::DataFolder::Path()) == Engine::DataFolderLock::Outcome::InUse) {
        std::fprintf(stderr, "pinaveli: the data folder %s is in use by another game (%s); this one leaves it alone\n",
                     Engine::DataFolder::Path().string().c_str(), folderLock.holder().c_str());
        return 4;
    }
    // Declared first so it outlives the application: the scene's managers use its store to the end.
    Pinaveli::GameBoot boot;
    // A --settings file that cannot be used is a bad command-line value like any other.
    if (!boot.ReadSettings(options)) return 2;
    // One line that says which content a run plays, installed, built or named by the settings: the
    // first question whenever a run looks wrong.
    Engine::Log::Info("content from " + options.contentDir);
    Engine::Application app(options);
    if (!app.Init()) return app.initBadInput() ? 2 : 1;
    if (!boot.Start(app.options())) return 1;
    const bool startsAt = !app.options().startAt.empty();
    if (app.options().autoplayDays < 0 && !startsAt) return app.Run();
    Bot::AutoPlayerOptions play;
    play.days = std::max(app.options().autoplayDays, 0);
    // The way to the start point is played for the player; headless, the run ends there.
    play.startAt = app.options().startAt;
    play.handOver = !app.options().headless;
    play.screenshotDir = app.options().screenshotDir;
    play.seed = app.options().seed.value_or(0);
    play.monkeyMinutes = app.options().monkeyMinutes;
    Bot::AutoPlayer bot(play);
    bot.Install(app);
    return bot.Finish(app.Run());
}
