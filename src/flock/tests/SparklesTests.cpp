/*
 * Checks how sparkle packs are named, looked up and turned into rewards, from a text spec to a
 * reward and from a pack name to the configuration in its bundle. The reward factory, the
 * blueprint reader and the asset lookup are fakes that answer at once, so the tests read task
 * results directly without running a loop. The factory and the lookup also record what they were
 * asked, which lets a test check the request as well as the result.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IBundledAssetLookup.h"
#include "flock/birds/Sparkles.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/mapping/ResourceSpec.h"
#include "rewards/ports/flock/SparklesRewardFactories.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "server/ports/rewards/SparkleBlueprint.h"

namespace Brask::Tezra::Flock::Sparkles {
namespace {

using Rewards::RewardData;
using Rewards::RewardPtr;
using Rewards::RewardModels::RewardSource;
using Rewards::RewardModels::RewardType;

// Builds sparkle rewards from the data it is given.
std::shared_ptr<Rewards::Testing::FakeRewardFactory> SparkleFactory() {
    auto factory = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization =
        std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    // Captures the localization by value, so it stays alive as long as the factory holds this
    // function.
    factory->build = [localization](const Rewards::Testing::FakeRewardFactory::Call& call) -> RewardPtr {
        // Only the typed entry point builds a reward. A handler that went through another one
        // would get null, and the test would fail on the missing reward.
        if (call.entry != Rewards::Testing::FakeRewardFactory::Entry::Typed) return nullptr;
        // Both keys must be present in the data, since at() throws on a missing one.
        return std::make_shared<SparklesReward>(Rewards::ValueText(call.data.at("BirdId")),
                                                Rewards::ValueText(call.data.at("PackName")), localization);
    };
    return factory;
}

class SparklesTestsProvider final : public Rewards::IRewardFactoryProvider {
public:
    // Hands out the same factory every time, so a test can read the recorded calls from it
    // afterwards.
    std::shared_ptr<Rewards::IRewardFactory> Get() override { return factory; }
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> factory = SparkleFactory();
};

// A failed task reports its error wrapped in an aggregate. This rethrows the first inner error, so
// the tests can catch the exact type the handler raised.
RewardPtr Awaited(const Runtime::Task<RewardPtr>& task) {
    try {
        return task.Result();
    } catch (const Runtime::AggregateException& error) {
        std::rethrow_exception(error.InnerExceptions().front());
    }
}

TEST(SparklesTests, ASparkleSpecNamesItsPackThenItsBird) {
    auto provider = std::make_shared<SparklesTestsProvider>();
    SparkleResourceHandler handler(provider);
    const auto spec = Rewards::Mapping::ResourceSpecParser::Parse("Sparkles-Season3-DarEzid");
    ASSERT_TRUE(handler.CanHandle(spec));
    auto reward =
        std::dynamic_pointer_cast<SparklesReward>(Awaited(handler.CreateRewardAsync(spec, RewardSource::Empty, 4)));
    ASSERT_NE(reward, nullptr);
    // The spec has the pack first and the bird second, while the identifier turns them round:
    // "Sparkles-Season3-DarEzid" becomes "DarEzid-Season3".
    EXPECT_EQ(reward->Identifier(), "DarEzid-Season3");
    // The reward counts as one even though 4 were asked for; the 4 is visible only in the recorded
    // factory call.
    EXPECT_EQ(reward->Amount(), 1);
    // Stops the test before back() is called on an empty list, which would be undefined behaviour.
    ASSERT_FALSE(provider->factory->calls.empty());
    EXPECT_EQ(provider->factory->calls.back().amount, 4) << "the factory is asked for the amount given";
    EXPECT_EQ(provider->factory->calls.back().type, RewardType::Sparkles);
}

TEST(SparklesTests, BadAmountsAndShortSpecsFail) {
    SparkleResourceHandler handler(std::make_shared<SparklesTestsProvider>());
    try {
        // The spec itself is good, so only the amount of 0 can cause the failure.
        Awaited(handler.CreateRewardAsync(Rewards::Mapping::ResourceSpecParser::Parse("Sparkles-Season3-DarEzid"),
                                          RewardSource::Empty, 0));
        FAIL() << "an amount of 0";
    } catch (const Runtime::ArgumentOutOfRangeException& error) {
        EXPECT_NE(std::string(error.Message()).find("Amount must be positive"), std::string::npos);
    }
    // The first spec lacks a bird, the second lacks both pack and bird.
    for (const char* spec : {"Sparkles-X", "Sparkles"}) {
        try {
            Awaited(
                handler.CreateRewardAsync(Rewards::Mapping::ResourceSpecParser::Parse(spec), RewardSource::Empty, 1));
            // Unlike FAIL, this does not leave the test, so the second spec is still tried when
            // the first one wrongly succeeds.
            ADD_FAILURE() << spec << " made a reward";
        } catch (const Runtime::ArgumentException& error) {
            // Compares only the first 21 characters, the length of "Invalid resource spec", so the
            // rest of the message may vary.
            EXPECT_EQ(std::string(error.Message()).substr(0, 21), "Invalid resource spec") << spec;
            EXPECT_EQ(error.ParamName(), "resourceSpec");
        }
    }
}

class Blueprints final : public SparklesBlueprintProvider::BlueprintReader {
public:
    Runtime::Task<std::vector<std::shared_ptr<Tezra::Sparkles::SparkleBlueprint>>> GetAllAsync(
        Runtime::CancellationToken) override {
        auto blueprint = std::make_shared<Tezra::Sparkles::SparkleBlueprint>();
        // The only blueprint there is. Its capital S matters, because the lookup test asks for it
        // in lower case.
        blueprint->SetId("Season12");
        blueprint->Name = "Winter";
        return Runtime::FromResult(std::vector<std::shared_ptr<Tezra::Sparkles::SparkleBlueprint>>{blueprint});
    }
};

TEST(SparklesTests, PacksAreFoundIgnoringCaseAndTheirBundlesNamedInLowerCase) {
    EXPECT_EQ(BundleNameBuilder::Get("Season12"), "sparkles_season12");
    SparklesBlueprintProvider blueprints(std::make_shared<Blueprints>());
    std::string fetched;
    EXPECT_TRUE(blueprints
                    .TryGetActiveAsync("season12",
                                       [&](const Tezra::Sparkles::SparkleBlueprint& found) { fetched = found.Id(); })
                    .Result());
    // The id keeps the blueprint's own spelling, not the lower-case one used to ask.
    EXPECT_EQ(fetched, "Season12");
    // No callback is needed for an unknown pack: the answer is simply false.
    EXPECT_FALSE(blueprints.TryGetActiveAsync("season13", nullptr).Result());
}

// Serves one text asset per (name, bundle) and records what was asked.
class Bundles final : public ::Brask::Frameworks::Assets::AssetBundles::IBundledAssetLookup {
public:
    using Result = ::Brask::Frameworks::Assets::AssetBundles::AssetLookupResult;
    using AssetType = ::Brask::Frameworks::Assets::AssetType;
    // The lookup without a bundle finds nothing, as do the two synchronous ones below, so a
    // configuration can only come from the overload that names its bundle.
    Runtime::Task<Result> TryGetAssetOfTypeAsync(std::string, AssetType) override {
        return Runtime::FromResult(Result(false, nullptr));
    }
    Runtime::Task<Result> TryGetAssetOfTypeAsync(std::string name, std::string bundle, AssetType) override {
        // Recorded before the search, so requests that find nothing are listed too.
        asked.push_back(bundle + "/" + name);
        // Only the bundle selects the text. The asset name is not checked here, so a wrong name
        // shows up only in `asked`.
        auto found = texts.find(bundle);
        if (found == texts.end()) return Runtime::FromResult(Result(false, nullptr));
        // The text is copied into the asset as raw bytes, leaving the stored string free for
        // further requests.
        return Runtime::FromResult(
            Result(true, ::Brask::Frameworks::Assets::TextAsset::Create(
                             name, std::vector<uint8_t>(found->second.begin(), found->second.end()))));
    }
    bool TryGetAssetOfType(const std::string&, AssetType,
                           std::shared_ptr<::Brask::Frameworks::Assets::Asset>&) override {
        return false;
    }
    bool TryGetAssetOfType(const std::string&, const std::string&, AssetType,
                           std::shared_ptr<::Brask::Frameworks::Assets::Asset>&) override {
        return false;
    }
    std::map<std::string, std::string> texts;
    std::vector<std::string> asked;
};

TEST(SparklesTests, APacksConfigurationReadsFromItsBundle) {
    auto bundles = std::make_shared<Bundles>();
    // Keyed by the lower-case bundle name, which is what asking for "Season3" must be turned into.
    bundles->texts["sparkles_season3"] =
        R"({"m_sparkles": [{"birdId": "DarEzid", "sparklesPrefab": "Sparkles/Season3_DarEzid"}],
            "m_sparklesIcon": "season3_icon", "m_sparklesTrailUIPrefab": "Sparkles/Season3_Trail"})";
    // JSON that breaks off after its opening brace, so the bundle is found but its content cannot
    // be read.
    bundles->texts["sparkles_broken"] = "{";
    SparklesAssetsProvider assets(bundles);

    const auto found = assets.TryGetSparklesConfigurationAsync("Season3").Result();
    // The flag and the pointer are both asserted, because the lines below go through the pointer.
    ASSERT_TRUE(found.first);
    ASSERT_TRUE(found.second);
    ASSERT_EQ(found.second->Sparkles().size(), 1u);
    EXPECT_EQ(found.second->Sparkles()[0].birdId, "DarEzid");
    EXPECT_EQ(found.second->Sparkles()[0].sparklesPrefab, "Sparkles/Season3_DarEzid");
    EXPECT_EQ(found.second->SparklesIcon(), "season3_icon");
    EXPECT_EQ(found.second->SparklesTrailUIPrefab(), "Sparkles/Season3_Trail");
    // Exactly one request was made, written as bundle/name, and this is where the asset's file
    // name is pinned down.
    EXPECT_EQ(bundles->asked, std::vector<std::string>{"sparkles_season3/BirdSparklesConfiguration.asset"});

    // A pack without a bundle is an ordinary miss, with a false flag and an empty pointer and no
    // exception. Unreadable content, by contrast, throws.
    const auto missing = assets.TryGetSparklesConfigurationAsync("Season4").Result();
    EXPECT_FALSE(missing.first);
    EXPECT_FALSE(missing.second);
    EXPECT_ANY_THROW(assets.TryGetSparklesConfigurationAsync("Broken").Result()) << "passed to the caller";
    // Building the provider and reading the result both happen inside the check, so it passes
    // whichever of them throws.
    EXPECT_ANY_THROW(SparklesAssetsProvider(nullptr).TryGetSparklesConfigurationAsync("Season3").Result())
        << "no lookup";
}

}  // namespace
}  // namespace Brask::Tezra::Flock::Sparkles
