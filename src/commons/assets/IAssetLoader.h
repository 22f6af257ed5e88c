#pragma once
// IAssetLoader: assets built into the application's resources, by a path
// relative to the resource root. Typed use goes through the templates
// (Load<TextAsset>("Localization.csv")); implementations provide the forms
// that name the kind at run time. A missing asset, or one of another kind,
// gives null; loads never throw.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/assets/Asset.h"
#include "runtime/tasks/Task.h"

namespace Brask::Frameworks::Assets {

namespace Detail {

template <class T>
Runtime::Task<std::shared_ptr<T>> AsKind(Runtime::Task<std::shared_ptr<Asset>> loading) {
    std::shared_ptr<Asset> asset = co_await loading;
    co_return std::dynamic_pointer_cast<T>(std::move(asset));
}

template <class T>
std::vector<std::shared_ptr<T>> AllAsKind(const std::vector<std::shared_ptr<Asset>>& assets) {
    std::vector<std::shared_ptr<T>> typed;
    typed.reserve(assets.size());
    for (const auto& asset : assets) {
        if (auto cast = std::dynamic_pointer_cast<T>(asset)) typed.push_back(std::move(cast));
    }
    return typed;
}

}  // namespace Detail

class IAssetLoader {
public:
    virtual ~IAssetLoader() = default;

    template <AssetKind T>
    std::shared_ptr<T> Load(const std::string& key) {
        return std::dynamic_pointer_cast<T>(LoadAsset(key, AssetType::Of<T>()));
    }
    // Completes on the main thread once the asset is loaded (null when there
    // is none of that kind; never faults).
    template <AssetKind T>
    Runtime::Task<std::shared_ptr<T>> LoadAsync(const std::string& key) {
        return Detail::AsKind<T>(LoadAssetAsync(key, AssetType::Of<T>()));
    }
    // Every asset of kind T in the folder `key` and below it.
    template <AssetKind T>
    std::vector<std::shared_ptr<T>> LoadAll(const std::string& key) {
        return Detail::AllAsKind<T>(LoadAllAssets(key, AssetType::Of<T>()));
    }

    virtual std::shared_ptr<Asset> LoadAsset(const std::string& key, AssetType type) = 0;
    virtual Runtime::Task<std::shared_ptr<Asset>> LoadAssetAsync(std::string key, AssetType type) = 0;
    virtual void ReleaseAsset(const std::shared_ptr<Asset>& asset) = 0;
    virtual std::vector<std::shared_ptr<Asset>> LoadAllAssets(const std::string& key, AssetType type) = 0;
};

}  // namespace Brask::Frameworks::Assets
