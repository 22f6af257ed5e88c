/*
 * Checks how BirdLocalizationHelper turns a bird's identifier into its localization keys. Two
 * tests feed it a small JSON table through CountingLoader, and the third reads the table in the
 * assets folder through ResourcesAssetLoader. The root of Engine::Resources is static state, so
 * the third test has to set it before the first lookup makes the loader read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/assets/ResourcesAssetLoader.h"
#include "engine/Resources.h"
#include "flock/birds/BirdLocalizationHelper.h"
#include "player/sections/flock/config/BirdIdentifierConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "tezra/BuildPaths.h"

namespace Brask::Tezra::Flock::Birds {
namespace {

namespace Assets = ::Brask::Frameworks::Assets;

// Serves one text under every key and counts the loads.
class CountingLoader final : public Assets::IAssetLoader {
public:
    explicit CountingLoader(std::string text) : m_text(std::move(text)) {}
    std::shared_ptr<Assets::Asset> LoadAsset(const std::string& key, Assets::AssetType) override {
        // LoadAssetAsync also comes through here, so loads counts both ways of loading.
        ++loads;
        return Assets::TextAsset::Create(key, std::vector<uint8_t>(m_text.begin(), m_text.end()));
    }
    Runtime::Task<std::shared_ptr<Assets::Asset>> LoadAssetAsync(std::string key, Assets::AssetType type) override {
        return Runtime::FromResult(LoadAsset(key, type));
    }
    void ReleaseAsset(const std::shared_ptr<Assets::Asset>&) override {}
    std::vector<std::shared_ptr<Assets::Asset>> LoadAllAssets(const std::string&, Assets::AssetType) override {
        return {};
    }
    int loads = 0;

private:
    std::string m_text;
};

TEST(BirdNameTests, TheTableIsLoadedOnceAndAnUnknownBirdIsAnError) {
    auto loader = std::make_shared<CountingLoader>(
        R"({"birdKeys": [{"identifier": "DarEzid", "nameKey": "Bird-Korrin-Name", "possessiveKey": "Bird-Korrin-Of"}]})");
    BirdLocalizationHelper names(loader);
    EXPECT_EQ(names.GetNameLocaKeyForBird("DarEzid"), "Bird-Korrin-Name");
    EXPECT_EQ(names.GetPossessiveLocaKeyForBird("DarEzid"), "Bird-Korrin-Of");
    // The second lookup asks for the other key of the same bird and has to be answered from the
    // table already read; a load per lookup would give 2.
    EXPECT_EQ(loader->loads, 1);
    try {
        names.GetNameLocaKeyForBird("ZoruDevu");
        FAIL() << "the table has no ZoruDevu";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(std::string(error.Message()),
                  "No localization item found for bird ID: ZoruDevu in Birds/BirdLocalizationConfiguration");
    }
}

TEST(BirdNameTests, TwoItemsOfOneBirdFailTheLoad) {
    BirdLocalizationHelper names(std::make_shared<CountingLoader>(
        R"({"birdKeys": [{"identifier": "DarEzid", "nameKey": "A"}, {"identifier": "DarEzid", "nameKey": "B"}]})"));
    // The helper is built outside this check, so the duplicate identifier has to surface at the
    // first lookup and not in the constructor.
    EXPECT_THROW(names.GetNameLocaKeyForBird("DarEzid"), Runtime::ArgumentException);
}

TEST(BirdNameTests, TheShippedTableNamesEveryReleasedBird) {
    Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
    BirdLocalizationHelper names(std::make_shared<Assets::ResourcesAssetLoader>());
    // The loop covers the default configuration's released birds, and the streamed id tells which
    // one has an empty name key.
    for (const auto& bird : BirdIdentifierConfiguration{}.ReleasedBirds)
        EXPECT_FALSE(names.GetNameLocaKeyForBird(bird.Id).empty()) << bird.Id;
    EXPECT_EQ(names.GetNameLocaKeyForBird("DarEzid"), "Bird-Korrin-Name");
    Engine::Resources::SetRoot("");
}

}  // namespace
}  // namespace Brask::Tezra::Flock::Birds
