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

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"

namespace Engine {

// Flags an asset carries for the engine. DontUnloadUnusedAsset keeps a loaded asset through
// Resources::UnloadUnusedAssets while nothing refers to it.
enum class HideFlags : uint32_t { None = 0, DontUnloadUnusedAsset = 4 };
constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(HideFlags flags, HideFlags flag) {
    return (static_cast<uint32_t>(flags) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

// A text resource the engine keeps loaded: loading its file again gives this same asset until an
// unload of unused assets drops it.
class LoadedAsset {
public:
    LoadedAsset(std::string path, std::string text) : m_path(std::move(path)), m_text(std::move(text)) {}
    const std::string& Path() const { return m_path; }
    const std::string& Text() const { return m_text; }
    HideFlags hideFlags() const { return m_hideFlags.load(std::memory_order_acquire); }
    void SetHideFlags(HideFlags flags) { m_hideFlags.store(flags, std::memory_order_release); }

private:
    std::string m_path;
    std::string m_text;
    std::atomic<HideFlags> m_hideFlags{HideFlags::None};
};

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

    // The loaded asset of the resource, read from its file on the first load (and again after an
    // unload dropped it); null when there is none.
    static std::shared_ptr<LoadedAsset> LoadAsset(const std::string& path);
    static size_t LoadedAssetCount();

    // Drops the loaded assets nothing outside the engine refers to any more, except those that
    // carry DontUnloadUnusedAsset, when the routine first runs; it ends at the next frame.
    static Routine UnloadUnusedAssets();
};

}  // namespace Engine
