/*
 * Feeds loading code from in-memory strings: a lookup copies the text's bytes into the requested
 * type's factory, and a test reads back the keys afterwards.
 */
#pragma once
// An asset loader over texts by key, recording what was asked for.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"

namespace Brask::Tezra::Run::Testing {

class TextAssets final : public Brask::Frameworks::Assets::IAssetLoader {
public:
    using Asset = Brask::Frameworks::Assets::Asset;
    using AssetType = Brask::Frameworks::Assets::AssetType;

    std::shared_ptr<Asset> LoadAsset(const std::string& key, AssetType type) override {
        // Noted before the lookup, so missing and repeated keys show up too, in call order.
        asked.push_back(key);
        auto found = texts.find(key);
        if (found == texts.end()) return nullptr;
        return type.Create(key, std::vector<uint8_t>(found->second.begin(), found->second.end()));
    }
    // The lookup runs during the call itself; only its result is wrapped in a task.
    Runtime::Task<std::shared_ptr<Asset>> LoadAssetAsync(std::string key, AssetType type) override {
        return Runtime::FromResult(LoadAsset(key, type));
    }
    void ReleaseAsset(const std::shared_ptr<Asset>&) override {}
    std::vector<std::shared_ptr<Asset>> LoadAllAssets(const std::string&, AssetType) override { return {}; }

    std::unordered_map<std::string, std::string> texts;
    std::vector<std::string> asked;
};

}  // namespace Brask::Tezra::Run::Testing
