/*
 * Turns a path given without its extension into a file under the current root and reads that file
 * whole, as text, bytes or a shared asset. Every lookup goes through FindFile, which refuses
 * unsuitable paths before touching the disk. Text and bytes are read afresh on each call, while
 * assets are cached by resolved file until an unload finds them unused. The root and the cache
 * each have their own mutex, and neither is held during file reading.
 */
#include "engine/Resources.h"

#include "engine/Application.h"
#include "engine/Debug.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string_view>

namespace Engine {
namespace {

// Order is priority: with both "data.json" and "data.txt" present, "data" resolves to the first.
constexpr std::array<std::string_view, 10> kExtensions = {
    ".json", ".txt", ".bytes", ".csv", ".xml", ".yaml", ".yml", ".html", ".htm", ".fnt",
};

std::mutex g_rootMutex;
std::string g_root;  // empty: the streaming-assets folder

// Checks a caller's path; logs and answers false for one that could leave the
// root.
bool IsSafe(const std::string& path) {
    const char* reason = nullptr;
    if (path.empty()) {
        reason = "it is empty";
    } else if (path.find('\0') != std::string::npos) {
        reason = "it holds a NUL character";
    } else if (path.front() == '/') {
        reason = "it is absolute";
    } else {
        // Whole components are compared, so "a/../b" is refused but "a..b" passes.
        for (const auto& part : std::filesystem::path(path)) {
            if (part == "..") {
                reason = "it leads out of the resource folder";
                break;
            }
        }
    }
    if (!reason) return true;
    Debug::LogError("Resources: refused the path \"" + path + "\": " + reason + ".");
    return false;
}

std::optional<std::filesystem::path> FindFile(const std::string& path) {
    if (!IsSafe(path)) return std::nullopt;
    const std::filesystem::path base = std::filesystem::path(Resources::Root()) / path;
    for (const std::string_view extension : kExtensions) {
        std::filesystem::path candidate = base;
        // Appends rather than replaces: "level.v2" tries "level.v2.json", and "data.json" tries
        // "data.json.json", never the bare name.
        candidate += extension;
        std::error_code error;
        // The error_code overload does not throw; a candidate that cannot be examined counts as
        // absent and the next extension is tried.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

template <class Container>
std::optional<Container> ReadWhole(const std::string& path) {
    const std::optional<std::filesystem::path> file = FindFile(path);
    if (!file) return std::nullopt;
    std::ifstream stream(*file, std::ios::binary);
    Container content;
    if (stream) {
        content.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    // A file that was found but would not open is logged here; one that was not found returns
    // empty without this error.
    if (!stream && !stream.eof()) {
        Debug::LogError("Resources: could not read " + file->string() + ".");
        return std::nullopt;
    }
    return content;
}

}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& path) { return ReadWhole<std::string>(path); }

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& path) {
    return ReadWhole<std::vector<uint8_t>>(path);
}

bool Resources::Exists(const std::string& path) { return FindFile(path).has_value(); }

std::string Resources::Root() {
    {
        std::lock_guard lock(g_rootMutex);
        if (!g_root.empty()) return g_root;
    }
    return Application::StreamingAssetsPath();
}

void Resources::SetRoot(std::string root) {
    std::lock_guard lock(g_rootMutex);
    g_root = std::move(root);
}

namespace {
std::mutex g_assetsMutex;
// By file, so a changed root never answers another root's asset.
std::map<std::string, std::shared_ptr<LoadedAsset>> g_loadedAssets;

void DropUnusedAssets() {
    std::lock_guard lock(g_assetsMutex);
    std::erase_if(g_loadedAssets, [](const auto& entry) {
        // A count of 1 means the cache is the sole owner. LoadAsset copies entries out under this
        // same mutex, so it cannot hand one out between this test and the erase.
        return entry.second.use_count() == 1 && !HasFlag(entry.second->hideFlags(), HideFlags::DontUnloadUnusedAsset);
    });
}
}  // namespace

std::shared_ptr<LoadedAsset> Resources::LoadAsset(const std::string& path) {
    const std::optional<std::filesystem::path> file = FindFile(path);
    if (!file) return nullptr;
    // Normalising lets "a/./b" and "a/b" share one asset.
    const std::string key = file->lexically_normal().string();
    {
        std::lock_guard lock(g_assetsMutex);
        if (auto found = g_loadedAssets.find(key); found != g_loadedAssets.end()) return found->second;
    }
    auto text = LoadText(path);
    if (!text) return nullptr;
    auto asset = std::make_shared<LoadedAsset>(path, std::move(*text));
    std::lock_guard lock(g_assetsMutex);
    // Another thread may have loaded it meanwhile: one asset per file.
    auto [entry, added] = g_loadedAssets.emplace(key, asset);
    // If the key was already present, emplace kept the earlier asset, so this caller gets that one
    // and its own is discarded.
    return entry->second;
}

size_t Resources::LoadedAssetCount() {
    std::lock_guard lock(g_assetsMutex);
    return g_loadedAssets.size();
}

Routine Resources::UnloadUnusedAssets() {
    DropUnusedAssets();
    co_yield nullptr;
}

}  // namespace Engine
