/*
 * Checks that the icon adapter turns a pack name into a configuration bundle, reads the sprite
 * name from its JSON and answers with an icon of that name. An in-memory bundle lookup stands
 * under the real assets provider, so the path from adapter to parsed text is exercised without
 * asset files. Found and Icon are separate answers: a pack can exist and still have no icon.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/SparklesPackIconsWiring.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IBundledAssetLookup.h"
#include "engine/ui/Texture2D.h"
#include "flock/birds/Sparkles.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Bootstrap {
namespace {

namespace PackIconAssets = ::Brask::Frameworks::Assets;

// Serves one configuration text per bundle.
class PackIconBundles final : public PackIconAssets::AssetBundles::IBundledAssetLookup {
public:
    using Result = PackIconAssets::AssetBundles::AssetLookupResult;
    // The lookups that name no bundle, and the synchronous ones below, find nothing; only the
    // asynchronous lookup with a bundle name serves text.
    Runtime::Task<Result> TryGetAssetOfTypeAsync(std::string, PackIconAssets::AssetType) override {
        return Runtime::FromResult(Result(false, nullptr));
    }
    Runtime::Task<Result> TryGetAssetOfTypeAsync(std::string name, std::string bundle,
                                                 PackIconAssets::AssetType) override {
        // Only the bundle selects the text; the asset name is merely given to the created asset,
        // and the requested type is ignored.
        auto found = texts.find(bundle);
        if (found == texts.end()) return Runtime::FromResult(Result(false, nullptr));
        return Runtime::FromResult(Result(
            true,
            PackIconAssets::TextAsset::Create(name, std::vector<uint8_t>(found->second.begin(), found->second.end()))));
    }
    bool TryGetAssetOfType(const std::string&, PackIconAssets::AssetType,
                           std::shared_ptr<PackIconAssets::Asset>&) override {
        return false;
    }
    bool TryGetAssetOfType(const std::string&, const std::string&, PackIconAssets::AssetType,
                           std::shared_ptr<PackIconAssets::Asset>&) override {
        return false;
    }
    // Keyed by bundle name; a test fills it before asking the adapter.
    std::map<std::string, std::string> texts;
};

TEST(SparklesPackIconsAdapterTest, APacksIconIsNamedAfterItsConfigurationsSpriteAndAMissingPackIsNotFound) {
    auto bundles = std::make_shared<PackIconBundles>();
    // The key shows the naming rule: pack "Season3" is looked up in bundle "sparkles_season3",
    // lower-cased behind a prefix.
    bundles->texts["sparkles_season3"] = R"({"m_sparkles": [], "m_sparklesIcon": "season3_icon"})";
    bundles->texts["sparkles_plain"] = R"({"m_sparkles": []})";
    SparklesPackIconsAdapter icons(std::make_shared<Flock::Sparkles::SparklesAssetsProvider>(bundles));

    const auto found = icons.TryGetPackIconAsync("Season3").Result();
    EXPECT_TRUE(found.Found);
    ASSERT_TRUE(found.Icon);
    EXPECT_EQ(found.Icon->Name(), "season3_icon");
    const auto plain = icons.TryGetPackIconAsync("Plain").Result();
    EXPECT_TRUE(plain.Found);
    EXPECT_FALSE(plain.Icon) << "a configuration without an icon";
    // No text was stored under a season4 bundle, so the lookup's negative answer must come out as
    // not found, not as an exception.
    const auto missing = icons.TryGetPackIconAsync("Season4").Result();
    EXPECT_FALSE(missing.Found);
    EXPECT_FALSE(missing.Icon);
    EXPECT_THROW(SparklesPackIconsAdapter(nullptr), Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace Brask::Tezra::Bootstrap
