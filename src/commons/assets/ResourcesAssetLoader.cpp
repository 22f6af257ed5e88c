/*
 * Turns resource files into assets of a requested kind, logging read and conversion failures
 * instead of throwing them. Single loads cut the extension from the key and read through
 * Engine::Resources, while LoadAllAssets walks the folder on disk and reads each file itself. Both
 * routes meet in Make, which creates the asset, so a failed conversion is handled in the same way
 * for each.
 */
#include "commons/assets/ResourcesAssetLoader.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "runtime/Exception.h"
#include "runtime/File.h"

namespace Brask::Frameworks::Assets {

namespace {

// The extensions a resource file has (see engine/Resources.h).
constexpr std::array<std::string_view, 10> kResourceExtensions = {
    ".json", ".txt", ".bytes", ".csv", ".xml", ".yaml", ".yml", ".html", ".htm", ".fnt",
};

// The match is exact and looks at the last extension with its dot: "a/b.json" gives ".json" and is
// accepted, while "b.JSON" is not.
bool IsResourceFile(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return std::find(kResourceExtensions.begin(), kResourceExtensions.end(), extension) != kResourceExtensions.end();
}

// A folder below the resource root ("" is the root itself); false, logged, for
// one that could lead out of it.
bool IsSafeFolder(const std::string& folder) {
    // Only the text is checked, without touching the disk. A leading slash would make the join in
    // LoadAllAssets drop the resource root, and a ".." part would climb above it. Parts are
    // compared whole, so "a/..b" passes and "a/../b" is refused.
    bool safe = folder.find('\0') == std::string::npos && (folder.empty() || folder.front() != '/');
    for (const auto& part : std::filesystem::path(folder)) safe = safe && part != "..";
    if (!safe) Engine::Debug::LogError("[ResourcesAssetLoader] Refused the resource folder \"" + folder + "\".");
    return safe;
}

std::string LastComponent(const std::string& path) {
    // "UI/Texts/Intro" gives "Intro"; a path without a slash comes back whole, and one ending in a
    // slash gives an empty name.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::shared_ptr<Asset> Make(const AssetType& type, std::string name, std::vector<uint8_t> bytes,
                            const std::string& path) {
    // Catching here turns bytes that do not fit the kind into null, so one bad file cannot end a
    // whole LoadAllAssets. The path is used for the message alone; the asset gets the name.
    try {
        return type.Create(std::move(name), std::move(bytes));
    } catch (const std::exception& error) {
        Engine::Debug::LogError("[ResourcesAssetLoader] The resource '" + path +
                                "' is not an asset of the kind asked for: " + Runtime::MessageOf(error));
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<Asset> ResourcesAssetLoader::LoadWithoutExtension(const std::string& path, AssetType type) const {
    std::optional<std::vector<uint8_t>> bytes;
    try {
        bytes = Engine::Resources::LoadBytes(path);
    } catch (const std::exception& error) {
        Engine::Debug::LogError("[ResourcesAssetLoader] The resource '" + path +
                                "' could not be read: " + Runtime::MessageOf(error));
    }
    // After a failed read there is no value and the answer is null. A resource that exists but has
    // no bytes still holds a value and goes on to Make.
    if (!bytes) return nullptr;
    return Make(type, LastComponent(path), std::move(*bytes), path);
}

std::shared_ptr<Asset> ResourcesAssetLoader::LoadAsset(const std::string& key, AssetType type) {
    return LoadWithoutExtension(m_filePathExtensionProcessor.RemoveExtensionFromPath(key), type);
}

Runtime::Task<std::shared_ptr<Asset>> ResourcesAssetLoader::LoadAssetAsync(std::string key, AssetType type) {
    const std::string path = m_filePathExtensionProcessor.RemoveExtensionFromPath(key);
    std::shared_ptr<Asset> asset = LoadWithoutExtension(path, type);
    // A read or conversion failure has already been logged by this point, so it leaves two
    // messages; LoadAsset does not add this second one.
    if (!asset) Engine::Debug::LogError("Cannot load resource '" + path + "'.");
    return Runtime::FromResult(std::move(asset));
}

void ResourcesAssetLoader::ReleaseAsset(const std::shared_ptr<Asset>&) {}

std::vector<std::shared_ptr<Asset>> ResourcesAssetLoader::LoadAllAssets(const std::string& key, AssetType type) {
    std::vector<std::shared_ptr<Asset>> assets;
    if (!IsSafeFolder(key)) return assets;
    const std::filesystem::path folder = std::filesystem::path(Engine::Resources::Root()) / key;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return assets;
    std::vector<std::filesystem::path> files;
    // The error-code forms keep the walk from throwing. If moving to the next entry fails, the
    // walk stops, but the files gathered so far are still loaded.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && IsResourceFile(it->path())) files.push_back(it->path());
    }
    // Directory iteration has no specified order, so sorting by path makes the order of the result
    // repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::vector<uint8_t> bytes;
        try {
            bytes = Runtime::File::ReadAllBytes(file.string());
        } catch (const std::exception& readError) {
            Engine::Debug::LogError("[ResourcesAssetLoader] " + Runtime::MessageOf(readError));
            continue;
        }
        std::shared_ptr<Asset> asset = Make(type, file.stem().string(), std::move(bytes), file.string());
        // Null comes from a failed conversion. Dropping it here, along with assets of another
        // kind, means the result can be shorter than the file list but holds no null.
        if (asset && type.IsInstance(*asset)) assets.push_back(std::move(asset));
    }
    return assets;
}

}  // namespace Brask::Frameworks::Assets
