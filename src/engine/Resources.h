#pragma once
// Text and binary resources shipped with the game, looked up by a path
// relative to the resource root and written without the file's extension:
// "Wirework/WireworkSettings" finds Wirework/WireworkSettings.json under the
// root. A resource file has one of the extensions .json, .txt, .bytes, .csv,
// .xml, .yaml, .yml, .html, .htm or .fnt, tried in that order when several
// files share one name; a path written with its extension finds nothing.
//
// Threads: any thread may load. The root is set at start-up or by a test,
// before loads that depend on it.
//
// A path is refused (answers as missing, with an error logged) when it is
// empty, absolute, or has a ".." component, so no caller can reach outside the
// root through it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"

namespace Engine {

class Resources {
public:
    // The text of the resource, byte for byte; nullopt when there is none.
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
    static bool Exists(const std::string& path);

    // The folder resources are looked up in: the one set with SetRoot, else
    // Application::StreamingAssetsPath(). Setting the empty text returns to
    // the latter.
    static std::string Root();
    static void SetRoot(std::string root);

    // Frees the loaded assets nothing refers to any more; a routine that ends at the next frame
    // (a headless client holds no such assets, so nothing is freed).
    static Routine UnloadUnusedAssets();
};

}  // namespace Engine
