#pragma once
// AssetBundle: a named collection of assets loaded from one file or folder,
// and the process-wide list of loaded bundles (what an engine keeps for its
// bundles).
//
// Forms on disk:
// - a folder: every file below it is an asset, named by its path relative to
//   the folder with '/' separators ("assets/towers/level_01.json"); a file is
//   read when its asset is loaded;
// - an archive file: "TZBUNDL1", a little-endian uint32 count, then per asset
//   a uint32 name length, the UTF-8 name, a uint64 data length and the data.
//   The whole file is read and checked when the bundle is loaded.
// A bundle's name is the last component of the path it was loaded from. Two
// loaded bundles cannot share a name (compared ignoring case): loading a
// second one fails, as it would on a device.
//
// Asset names: LoadAsset finds an asset by its full name, or by its last
// component with or without the extension, ignoring case; the first match
// in name order wins. Names are only ever looked up among the bundle's own
// entries, so no name can reach outside the bundle.
//
// Asynchronous operations complete on the main thread at the next run of the
// main-thread queue (the next frame while an EngineLoop runs).
//
// Unloading takes the bundle off the loaded list. Assets loaded from it
// belong to their holders and stay valid; "unloadAllLoadedObjects" is kept
// for the callers' sake and changes nothing here.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/assets/Asset.h"
#include "engine/scene/AsyncOperation.h"

namespace Brask::Frameworks::Assets::AssetBundles {

class AssetBundle;

// The load of a bundle; AssetBundle() is null when the load failed.
class AssetBundleCreateRequest final : public Engine::AsyncOperation {
public:
    const std::shared_ptr<AssetBundles::AssetBundle>& AssetBundle() const noexcept { return m_bundle; }
    void Finish(std::shared_ptr<AssetBundles::AssetBundle> bundle);

private:
    std::shared_ptr<AssetBundles::AssetBundle> m_bundle;
};

// The load of one asset; Asset() is null when there was none of the kind.
class AssetBundleRequest final : public Engine::AsyncOperation {
public:
    const std::shared_ptr<Assets::Asset>& Asset() const noexcept { return m_asset; }
    void Finish(std::shared_ptr<Assets::Asset> asset);

private:
    std::shared_ptr<Assets::Asset> m_asset;
};

class AssetBundle final : public std::enable_shared_from_this<AssetBundle> {
public:
    using ArchiveEntry = std::pair<std::string, std::vector<uint8_t>>;

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Null, with the reason logged as an error, when nothing exists at the
    // path, the file is not a valid archive, or a bundle of that name is
    // already loaded.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    // ArgumentException for an empty path; otherwise the request, completed
    // later as LoadFromFile would answer.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static void UnloadAllAssetBundles(bool unloadAllObjects);

    // Writes an archive bundle (atomically).
    static void WriteArchive(const std::string& path, const std::vector<ArchiveEntry>& assets);

    const std::string& Name() const noexcept { return m_name; }
    bool IsLoaded() const noexcept { return m_loaded; }
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& assetName) const;

    // Null when the bundle has no such asset, or it is not of that kind.
    std::shared_ptr<Asset> LoadAsset(const std::string& assetName, AssetType type) const;
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& assetName, AssetType type) const;

    void Unload(bool unloadAllLoadedObjects);
    // Completes once the bundle is off the loaded list.
    std::shared_ptr<Engine::AsyncOperation> UnloadAsync(bool unloadAllLoadedObjects);

private:
    struct Entry {
        std::string name;
        // The file of a folder bundle, or the data of an archive.
        std::string file;
        std::vector<uint8_t> data;
    };

    AssetBundle(std::string name, std::vector<Entry> entries);
    static std::shared_ptr<AssetBundle> Open(const std::string& path, std::string& failure);
    const Entry* Find(const std::string& assetName) const;

    std::string m_name;
    std::vector<Entry> m_entries;  // by name
    bool m_loaded = false;
};

}  // namespace Brask::Frameworks::Assets::AssetBundles
