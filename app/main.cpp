#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "startup/GameBoot.h"

int main(int argc, char** argv) {
    Engine::AppOptions options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Engine::CommandLineResult parsed = Engine::ParseCommandLine(args, options);
    if (parsed.helpRequested) {
        std::puts(Engine::UsageText());
        return 0;
    }
    if (!parsed.ok) {
        std::fprintf(stderr, "pinaveli: %s\n%s\n", parsed.error.c_str(), Engine::UsageText());
        return 2;
    }
    if (options.contentDir.empty()) options.contentDir = PINAVELI_CONTENT_DIR;
    // Declared first so it outlives the application: the scene's managers use its store to the end.
    Pinaveli::GameBoot boot;
    // A --settings file that cannot be used is a bad command-line value like any other.
    if (!boot.ReadSettings(options)) return 2;
    Engine::Application app(options);
    if (!app.Init()) return 1;
    if (!boot.Start(app.options())) return 1;
    return app.Run();
}
