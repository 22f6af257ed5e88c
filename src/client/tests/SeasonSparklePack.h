#pragma once
// The season's sparkle pack, which a device downloads with the season: the tests' root scopes
// register the sparkles' assets provider over a lookup that answers the pack's bundle with one
// configuration (no sparkles, an icon and a trail template of the test's naming).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/assets/IBundledAssetLookup.h"
#include "flock/birds/Sparkles.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/tasks/Task.h"

namespace ClientTests {

class OneSparklePack final : public ::Brask::Frameworks::Assets::AssetBundles::IBundledAssetLookup {
public:
    using Result = ::Brask::Frameworks::Assets::AssetBundles::AssetLookupResult;
    using AssetType = ::Brask::Frameworks::Assets::AssetType;

    OneSparklePack(std::string bundle, const std::string& icon, const std::string& trail)
        : m_bundle(std::move(bundle)),
          m_text(R"({"m_sparkles": [], "m_sparklesIcon": ")" + icon + R"(", "m_sparklesTrailUIPrefab": ")" + trail +
                 R"("})") {}

    Runtime::Task<Result> TryGetAssetOfTypeAsync(std::string, AssetType) override {
        return Runtime::FromResult(Result(false, nullptr));
    }
    Runtime::Task<Result> TryGetAssetOfTypeAsync(std::string name, std::string bundle, AssetType) override {
        if (bundle != m_bundle) return Runtime::FromResult(Result(false, nullptr));
        return Runtime::FromResult(Result(true, ::Brask::Frameworks::Assets::TextAsset::Create(
                                                    name, std::vector<uint8_t>(m_text.begin(), m_text.end()))));
    }
    bool TryGetAssetOfType(const std::string&, AssetType,
                           std::shared_ptr<::Brask::Frameworks::Assets::Asset>&) override {
        return false;
    }
    bool TryGetAssetOfType(const std::string&, const std::string&, AssetType,
                           std::shared_ptr<::Brask::Frameworks::Assets::Asset>&) override {
        return false;
    }

private:
    std::string m_bundle;
    std::string m_text;
};

// Registers the sparkles' assets provider over the one pack `bundle`.
inline void RegisterSparklePack(Runtime::DI::IContainerBuilder& builder, const std::string& bundle,
                                const std::string& icon, const std::string& trail) {
    builder
        .Register<Brask::Tezra::Flock::Sparkles::SparklesAssetsProvider>(
            [bundle, icon, trail](Runtime::DI::IObjectResolver&) {
                return std::make_shared<Brask::Tezra::Flock::Sparkles::SparklesAssetsProvider>(
                    std::make_shared<OneSparklePack>(bundle, icon, trail));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
}

}  // namespace ClientTests
