/*
 * Tests how season pass assets are named, downloaded, read from bundles and turned into sprite
 * maps. The first half replaces the downloader and the bundle provider with fakes that answer at
 * once and record what was asked. The second half uses HandTemplates, whose loads stay pending
 * until a test finishes or fails them, so that requests, Dispose and completion can be interleaved
 * in a chosen order. Nearly all operations return tasks, and failures are expected as faulted
 * tasks whose message is read by one shared helper. The last test loads the real map templates
 * from the source tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetDownloader.h"
#include "commons/assets/IRemoteBundledAssetProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "flock/birds/Sparkles.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/assets/SeasonPassAssets.h"
#include "season_pass/assets/SpriteMaps.h"
#include "tezra/BuildPaths.h"

namespace Brask::Tezra::SeasonPass::Assets {
namespace {

namespace Bundles = ::Brask::Frameworks::Assets::AssetBundles;
using ::Brask::Frameworks::Assets::AssetType;
using ::Brask::Frameworks::Assets::TextAsset;

// Returns the message of the first error inside a faulted task. The task wraps its errors in an
// AggregateException, so two rethrows are needed to reach it. Callers check IsFaulted first,
// because rethrowing an empty exception pointer is undefined.
template <class T>
std::string SeasonPassAssetsTestsErrorOf(const Runtime::Task<T>& task) {
    try {
        std::rethrow_exception(task.Exception());
    } catch (const Runtime::AggregateException& error) {
        try {
            std::rethrow_exception(error.InnerExceptions().at(0));
        } catch (const Runtime::Exception& inner) {
            return inner.Message();
        }
    }
    return "not an error of the runtime";
}

// --- bundles and downloads ---

TEST(SeasonPassBundleNameTest, ThePrefixAndTheSkinInLowerCase) {
    // Only the skin is changed: "SummerBash" becomes "summerbash" behind the fixed prefix. An
    // empty skin is not refused and gives the bare prefix.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"SummerBash", "seasonpass_summerbash"}, {"Winter", "seasonpass_winter"}, {"", "seasonpass_"}};
    for (const auto& [skin, bundle] : cases) EXPECT_EQ(BundleNameBuilder::Get(skin), bundle) << skin;
}

// Records the requested bundles and never reports a successful download. It answers false, or an
// error once fails is set, which lets the test tell the two outcomes apart.
class Downloads final : public Bundles::IAssetDownloader {
public:
    Runtime::Task<bool> TryDownloadAssetAsync(std::string) override { return Runtime::FromResult(false); }
    Runtime::Task<bool> TryDownloadAssetBundlesAsync(std::vector<std::string>) override {
        return Runtime::FromResult(false);
    }
    Runtime::Task<bool> TryDownloadAssetBundleAsync(std::string bundleName) override {
        // Recorded before the failure check, so a request that faults is listed as well.
        bundles.push_back(bundleName);
        // The error travels inside the returned task and is not thrown at the caller.
        if (fails) return Runtime::FromException<bool>(std::make_exception_ptr(Runtime::IOException("disk full")));
        return Runtime::FromResult(false);
    }
    std::vector<std::string> bundles;
    bool fails = false;
};

TEST(SeasonPassAssetDownloaderTest, DownloadsTheSkinsBundleIgnoringItsAnswerButNotAnError) {
    auto downloads = std::make_shared<Downloads>();
    ::ServiceLocator<Bundles::IAssetDownloader>::SetService(nullptr);
    // With no downloader registered the factory throws at Create, instead of handing out an object
    // that would fail later.
    EXPECT_THROW(AssetDownloaderFactory().Create(), Runtime::InvalidOperationException);

    ::ServiceLocator<Bundles::IAssetDownloader>::SetService(downloads);
    std::shared_ptr<SeasonPassAssetDownloader> downloader = AssetDownloaderFactory().Create();
    ::ServiceLocator<Bundles::IAssetDownloader>::SetService(nullptr);

    // The locator has been emptied again by now, so the downloader must work with the service it
    // received at creation. The fake's answer of false still ends in a successful task.
    EXPECT_TRUE(downloader->DownloadAsync("SummerBash").IsCompletedSuccessfully()) << "a failed download is quiet";
    downloads->fails = true;
    Runtime::Task<void> failing = downloader->DownloadAsync("Winter");
    ASSERT_TRUE(failing.IsFaulted());
    // Unlike the answer false, an error reaches the caller with its message unchanged.
    EXPECT_EQ(SeasonPassAssetsTestsErrorOf(failing), "disk full");
    EXPECT_EQ(downloads->bundles, (std::vector<std::string>{"seasonpass_summerbash", "seasonpass_winter"}));
}

// Text assets by bundle and asset name.
class RemoteBundles final : public Bundles::IRemoteBundledAssetProvider {
public:
    using Result = Bundles::AssetLookupResult;
    // The lookup by name alone finds nothing, so a provider that does not name the bundle gets no
    // asset in these tests.
    Runtime::Task<Result> TryGetAssetOfTypeAsync(std::string, AssetType) override {
        return Runtime::FromResult(Result(false, nullptr));
    }
    Runtime::Task<Result> TryGetAssetOfTypeAsync(std::string name, std::string bundle, AssetType) override {
        // Noted before the lookup, so asked also holds requests that find nothing. The key joins
        // both names, for example "seasonpass_summerbash/SeasonSkinConfiguration.asset".
        asked.push_back(bundle + "/" + name);
        auto found = texts.find(bundle + "/" + name);
        // An unknown asset is a completed task with false and null, not an error. Callers have to
        // decide for themselves whether that is a failure.
        if (found == texts.end()) return Runtime::FromResult(Result(false, nullptr));
        const std::string& text = found->second;
        return Runtime::FromResult(
            Result(true, TextAsset::Create(name, std::vector<uint8_t>(text.begin(), text.end()))));
    }
    bool TryGetAssetOfType(const std::string&, AssetType,
                           std::shared_ptr<::Brask::Frameworks::Assets::Asset>&) override {
        return false;
    }
    bool TryGetAssetOfType(const std::string&, const std::string&, AssetType,
                           std::shared_ptr<::Brask::Frameworks::Assets::Asset>&) override {
        return false;
    }
    Runtime::Task<> UnloadBundledAssetAsync(std::string) override { return Runtime::CompletedTask(); }

    std::map<std::string, std::string> texts;
    std::vector<std::string> asked;
};

// The order of the members matters: bundles is built before the provider that is initialized with
// it, and the loop comes first so that it is destroyed last.
struct AssetRig {
    Engine::EngineLoop loop;
    std::shared_ptr<RemoteBundles> bundles = std::make_shared<RemoteBundles>();
    SeasonPassAssetProvider provider{bundles, std::make_shared<Flock::Sparkles::SparklesAssetsProvider>(bundles)};
};

// Covers three outcomes of one call: a parsed configuration, a completed false with null when the
// bundle lacks the asset, and a faulted task when the text cannot be parsed.
TEST(SeasonPassAssetProviderTest, TheSkinConfigurationComesOutOfTheSkinsBundle) {
    AssetRig rig;
    rig.bundles->texts["seasonpass_summerbash/SeasonSkinConfiguration.asset"] =
        R"({"EventBackground": "bg_event", "SeasonBackground": "bg_season", "LeftDecoration": "left",
            "RightDecoration": "right"})";
    // The closing brace is left out on purpose, so the asset is found but its text is not valid
    // JSON.
    rig.bundles->texts["seasonpass_broken/SeasonSkinConfiguration.asset"] = R"({"EventBackground": 5)";

    auto found = rig.provider.TryGetSeasonSkinConfig("SummerBash");
    ASSERT_TRUE(found.IsCompletedSuccessfully());
    ASSERT_TRUE(found.Result().first);
    EXPECT_EQ(found.Result().second->EventBackground, "bg_event");
    EXPECT_EQ(found.Result().second->SeasonBackground, "bg_season");
    EXPECT_EQ(found.Result().second->LeftDecoration, "left");
    EXPECT_EQ(found.Result().second->RightDecoration, "right");

    // Nothing is stored for this skin. A skin without a configuration is an ordinary answer here,
    // so callers must check the flag before using the pointer.
    auto missing = rig.provider.TryGetSeasonSkinConfig("Winter");
    ASSERT_TRUE(missing.IsCompletedSuccessfully());
    EXPECT_FALSE(missing.Result().first);
    EXPECT_EQ(missing.Result().second, nullptr);

    auto broken = rig.provider.TryGetSeasonSkinConfig("Broken");
    ASSERT_TRUE(broken.IsFaulted()) << "a malformed asset is an error";
    EXPECT_NE(SeasonPassAssetsTestsErrorOf(broken).find("Invalid JSON text"), std::string::npos);
    EXPECT_EQ(rig.bundles->asked.front(), "seasonpass_summerbash/SeasonSkinConfiguration.asset");
}

TEST(SeasonPassAssetProviderTest, TheSparklePacksIconAndTrailOrAnErrorNamingTheOperation) {
    AssetRig rig;
    // The pack "Spring Bloom" is looked up in lower case with its space kept, which is why the
    // bundle is called "sparkles_spring bloom".
    rig.bundles->texts["sparkles_spring bloom/BirdSparklesConfiguration.asset"] =
        R"({"m_sparkles": [], "m_sparklesIcon": "icon_spring", "m_sparklesTrailUIPrefab": "SeasonPassTests/Trail"})";
    // Registers a template under the very path the configuration names as its trail prefab, so the
    // trail can be resolved without a file on disk.
    Engine::Templates::PrototypeText(R"({"name": "UITrail"})", "SeasonPassTests/Trail");

    auto icon = rig.provider.GetSparklesIconAsync("Spring Bloom");
    ASSERT_TRUE(icon.IsCompletedSuccessfully());
    EXPECT_EQ(icon.Result(), "icon_spring");
    auto trail = rig.provider.GetSparklesTrailUITemplate("Spring Bloom");
    ASSERT_TRUE(trail.IsCompletedSuccessfully());
    ASSERT_NE(trail.Result(), nullptr);
    EXPECT_EQ(trail.Result()->Name(), "UITrail");

    // In contrast to the skin configuration, an unknown pack is an error. The message starts with
    // the operation that was called, which tells the icon request from the trail request.
    auto noIcon = rig.provider.GetSparklesIconAsync("Gone");
    ASSERT_TRUE(noIcon.IsFaulted());
    EXPECT_EQ(SeasonPassAssetsTestsErrorOf(noIcon),
              "[GetSparklesIconAsync] Could not fetch an active sparkle configuration for sparkle id Gone");
    auto noTrail = rig.provider.GetSparklesTrailUITemplate("Gone");
    ASSERT_TRUE(noTrail.IsFaulted());
    EXPECT_EQ(SeasonPassAssetsTestsErrorOf(noTrail),
              "[GetSparklesTrailUITemplate] Could not fetch an active sparkle configuration for sparkle id Gone");
}

// --- sprite maps ---

TEST(SpriteMapperTest, LooksUpTheFirstMappingOfAnIdExactlyAndRefusesATakenId) {
    Engine::EngineLoop loop;
    auto* mapper = Engine::GameObject::Create("map")->AddComponent<SpriteMapper>();
    // Assigning the list directly goes around the check in AddSpriteMapping, which is how "Gems"
    // can occur twice. Lookups must then take the first entry, "gem_icon".
    mapper->spriteMappings = {{"Gems", "gem_icon", true}, {"Gems", "other", false}, {"Blank", "", true}};
    mapper->AddSpriteMapping({"Coins", "coin_icon", false});
    // EXPECT_THROW only checks the type, so the inner handler compares the message and throws on.
    EXPECT_THROW(
        {
            try {
                mapper->AddSpriteMapping({"Coins", "again", true});
            } catch (const Runtime::InvalidOperationException& error) {
                EXPECT_EQ(error.Message(), "There is already a sprite mapping with the id Coins");
                throw;
            }
        },
        Runtime::InvalidOperationException);
    // Three assigned mappings plus the one accepted "Coins" make 4. The refused one must leave no
    // trace.
    EXPECT_EQ(mapper->SpriteMappings().size(), 4u);

    struct Case {
        std::string id;
        bool found;
        std::string sprite;
        bool idle;
    };
    // "gems" fails because ids are case sensitive. "Blank" has a mapping with an empty sprite:
    // that counts as not found, yet its idle flag is still read as true.
    const std::vector<Case> cases = {{"Gems", true, "gem_icon", true},
                                     {"Coins", true, "coin_icon", false},
                                     {"gems", false, "", false},
                                     {"Blank", false, "", true},
                                     {"Unknown", false, "", false}};
    for (const Case& c : cases) {
        // Starting from a stale value shows that a failed lookup clears the output instead of
        // leaving it alone.
        std::string sprite = "left over";
        EXPECT_EQ(mapper->TryGetSprite(c.id, sprite), c.found) << c.id;
        EXPECT_EQ(sprite, c.sprite) << c.id;
        EXPECT_EQ(mapper->HasIdleAnim(c.id), c.idle) << c.id;
    }
}

// Loads that the test completes by hand, with a mapper object per load.
class HandTemplates final : public IAddressableTemplates {
public:
    Runtime::Task<Engine::GameObject*> LoadAsync(std::string key) override {
        // Entry n of keys and entry n of pending belong to the same load, numbered in the order of
        // the calls. Finish and Fail rely on this.
        keys.push_back(key);
        pending.emplace_back();
        return pending.back().Task();
    }
    // Only records the pointer and destroys nothing, so a test can still compare the object
    // afterwards.
    void Release(Engine::GameObject* loaded) override { released.push_back(loaded); }

    Engine::GameObject* Finish(size_t index, bool withMapper = true) {
        Engine::GameObject* object = Engine::GameObject::Create(keys.at(index));
        // Without the component the load itself succeeds but the root is useless as a sprite map,
        // a case LoadedSpriteMap has to detect.
        if (withMapper) object->AddComponent<SpriteMapper>();
        pending.at(index).SetResult(object);
        return object;
    }
    void Fail(size_t index) {
        pending.at(index).SetException(std::make_exception_ptr(Runtime::FileNotFoundException("no template")));
    }

    std::vector<std::string> keys;
    std::vector<Runtime::TaskCompletionSource<Engine::GameObject*>> pending;
    std::vector<Engine::GameObject*> released;
};

struct MapRig {
    Engine::EngineLoop loop;
    std::shared_ptr<HandTemplates> templates = std::make_shared<HandTemplates>();
    SpriteMapProvider provider{templates};
};

// Follows one provider through sharing, Dispose during a load, Dispose after it, and a reload.
TEST(SpriteMapProviderTest, ConcurrentRequestsShareOneLoadAndDisposeReleasesItForTheNextToLoadAgain) {
    MapRig rig;
    auto first = rig.provider.GetRewardsSpriteMapAsync();
    auto second = rig.provider.GetRewardsSpriteMapAsync();
    auto quests = rig.provider.GetQuestsSpriteMapAsync();
    // Three requests lead to two loads, because the second rewards request joins the one that is
    // still running. Load 0 is the rewards map and load 1 the quests map.
    EXPECT_EQ(rig.templates->keys, (std::vector<std::string>{"RewardsSpriteMap", "QuestSpriteMap"}));
    EXPECT_FALSE(first.IsCompleted());

    // Both loads are pending, so there is no object to release yet. The requests stay alive and
    // can still complete.
    rig.provider.Dispose();
    EXPECT_TRUE(rig.templates->released.empty()) << "a loading that runs is left alone";
    Engine::GameObject* rewards = rig.templates->Finish(0);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(first.Result(), rewards->GetComponent<SpriteMapper>());
    EXPECT_EQ(second.Result(), first.Result());
    EXPECT_FALSE(quests.IsCompleted());

    // The earlier Dispose did not discard the running load, so its result is kept and this request
    // completes at once.
    auto later = rig.provider.GetRewardsSpriteMapAsync();
    ASSERT_TRUE(later.IsCompletedSuccessfully());
    EXPECT_EQ(later.Result(), first.Result());
    EXPECT_EQ(rig.templates->keys.size(), 2u) << "a loaded map is not loaded twice";

    // Now the rewards map is loaded and gets released, while the quests load is still running and
    // is again left alone.
    rig.provider.Dispose();
    EXPECT_EQ(rig.templates->released, (std::vector<Engine::GameObject*>{rewards}));
    // The released map is forgotten, so this request starts a third load, which has index 2.
    auto reloaded = rig.provider.GetRewardsSpriteMapAsync();
    EXPECT_EQ(rig.templates->keys.back(), "RewardsSpriteMap");
    EXPECT_EQ(rig.templates->keys.size(), 3u);
    EXPECT_FALSE(reloaded.IsCompleted());

    // Load 1 is the quests request from the beginning, which has lived through both calls of
    // Dispose.
    rig.templates->Finish(1);
    rig.templates->Finish(2);
    EXPECT_TRUE(quests.IsCompletedSuccessfully());
    EXPECT_TRUE(reloaded.IsCompletedSuccessfully());
}

// The request is kept outside the provider's scope and completed after its destruction, so the
// completion must not depend on the provider still existing.
TEST(SpriteMapProviderTest, ALoadThatEndsAfterTheProviderIsGoneStillCompletesItsRequest) {
    Engine::EngineLoop loop;
    auto templates = std::make_shared<HandTemplates>();
    Runtime::Task<SpriteMapper*> request;
    {
        SpriteMapProvider provider(templates);
        request = provider.GetRewardsSpriteMapAsync();
    }
    Engine::GameObject* rewards = templates->Finish(0);
    ASSERT_TRUE(request.IsCompletedSuccessfully());
    EXPECT_EQ(request.Result(), rewards->GetComponent<SpriteMapper>());
}

// A failure is remembered just like a loaded map. Later requests get the same error without a new
// attempt, until Dispose makes room for one.
TEST(SpriteMapProviderTest, AFailedLoadStaysFailedUntilDisposeDropsItWithoutARelease) {
    MapRig rig;
    auto failed = rig.provider.GetQuestsSpriteMapAsync();
    rig.templates->Fail(0);
    ASSERT_TRUE(failed.IsFaulted());
    // The loader's own text "no template" is replaced by a message that names the asset key.
    EXPECT_EQ(SeasonPassAssetsTestsErrorOf(failed), "Could not load the addressable asset: QuestSpriteMap");
    auto again = rig.provider.GetQuestsSpriteMapAsync();
    ASSERT_TRUE(again.IsFaulted());
    EXPECT_EQ(SeasonPassAssetsTestsErrorOf(again), "Could not load the addressable asset: QuestSpriteMap");
    // Still one load, so the second error came from the remembered result.
    EXPECT_EQ(rig.templates->keys.size(), 1u);

    rig.provider.Dispose();
    // Nothing was loaded, so there is no object to give back. Dispose only forgets the failure,
    // and the next request starts load 1.
    EXPECT_TRUE(rig.templates->released.empty());
    auto retried = rig.provider.GetQuestsSpriteMapAsync();
    EXPECT_EQ(rig.templates->keys.size(), 2u);
    rig.templates->Finish(1);
    EXPECT_TRUE(retried.IsCompletedSuccessfully());
}

TEST(LoadedSpriteMapTest, ARootWithoutAMapperFailsAndASecondLoadIsRefused) {
    Engine::EngineLoop loop;
    auto templates = std::make_shared<HandTemplates>();
    Engine::GameObject* bare = nullptr;
    {
        LoadedSpriteMap map(templates);
        auto load = map.LoadAsync("RewardsSpriteMap");
        // The root arrives but has no mapper, so the task faults while the map still holds the
        // object and owes its release.
        bare = templates->Finish(0, false);
        ASSERT_TRUE(load.IsFaulted());
        EXPECT_EQ(SeasonPassAssetsTestsErrorOf(load), "Could not load the addressable asset: RewardsSpriteMap");
        EXPECT_EQ(map.SpriteMapper(), nullptr);

        // The map accepts a single load, even after a failed one. The refusal comes before the
        // templates are asked, so the number of keys stays 1.
        auto twice = map.LoadAsync("RewardsSpriteMap");
        ASSERT_TRUE(twice.IsFaulted());
        EXPECT_EQ(SeasonPassAssetsTestsErrorOf(twice), "Sprite map is already loaded");
        EXPECT_EQ(templates->keys.size(), 1u);
    }
    // Leaving the scope destroys the map, and its destructor returns the root exactly once
    // although the load counted as failed.
    EXPECT_EQ(templates->released, (std::vector<Engine::GameObject*>{bare})) << "what loaded is given back";
}

TEST(LoadedSpriteMapTest, ARootDestroyedBeforeTheMapIsDisposedIsNotGivenBack) {
    // The world's teardown may destroy the loaded root before the screen that holds the map.
    Engine::EngineLoop loop;
    auto templates = std::make_shared<HandTemplates>();
    LoadedSpriteMap map(templates);
    auto load = map.LoadAsync("RewardsSpriteMap");
    Engine::GameObject* root = templates->Finish(0);
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    Engine::Object::Destroy(root);
    // Runs a frame so that the requested destruction has taken effect before the map is disposed.
    loop.Step(0.02);
    map.Dispose();
    EXPECT_TRUE(templates->released.empty()) << "a root that has gone is not touched";
}

TEST(EngineAddressableTemplatesTest, TheShippedMapsLoadAsleepAndAMissingTemplateFaults) {
    Engine::EngineLoop loop;
    // Done before any map is loaded, so that the components in the templates are known by then.
    RegisterSpriteMapSceneComponents();
    // The root is global to the process, which is why the test sets it again at its end.
    Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
    auto templates = std::make_shared<EngineAddressableTemplates>();
    SpriteMapProvider provider(templates);

    // Both tasks are complete without a step of the loop. The roots must come back inactive, so a
    // loaded map serves as data and does not show up in the scene.
    for (auto task : {provider.GetRewardsSpriteMapAsync(), provider.GetQuestsSpriteMapAsync()}) {
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        ASSERT_NE(task.Result(), nullptr);
        EXPECT_FALSE(task.Result()->GameObject()->ActiveInHierarchy());
    }
    // Asks the templates directly and not through the provider, so the engine's own message
    // appears instead of the one about the addressable asset.
    auto missing = templates->LoadAsync("SeasonPassTests/NoSuchMap");
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_EQ(SeasonPassAssetsTestsErrorOf(missing), "The object template 'SeasonPassTests/NoSuchMap' was not found.");
    provider.Dispose();
    Engine::Resources::SetRoot("");
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass::Assets
