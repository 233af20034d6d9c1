#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/JsonDocument.h"

namespace Pinaveli {

// The game's settings files, each read and parsed once, in the order they apply: the content's
// settings.json (when the content has one), then the --settings file. A file that cannot be read
// or parsed is reported here, once; the readers of its sections (StartupSettings, SdkSettings) are
// handed only the files that parsed, so no problem is reported twice.
class SettingsFiles {
public:
    // Reads the --settings file first, because its "contentDir" (a folder, relative to the file)
    // chooses the content, whose settings.json comes before it. `contentDir` is the content folder
    // in use, replaced when the file names another. False when the --settings file cannot be used
    // at all (missing, not a regular file, too large, broken JSON): a bad command-line value.
    bool Read(const std::filesystem::path& settingsFile, std::string& contentDir);

    const std::vector<Engine::JsonDocument>& documents() const { return files; }
    bool read() const { return done; }

private:
    std::vector<Engine::JsonDocument> files;
    bool done = false;
};

}  // namespace Pinaveli
