/*
 * Checks bird sparkles, the end chest and its notification badge, which follow from the current
 * season, the player's resources and, for chest and badge, the cached pass. The rigs build the
 * real services on fakes shared by pointer and set one season through SetBlueprints under a fixed
 * clock. A test changes a fake and then asks the service again, so the order of the two matters.
 * The sparkles provider has to be initialised again after a change of season, configuration or
 * pack, whereas the end chest and badge services pick up new values on the next call.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IBundledAssetLookup.h"
#include "engine/EngineLoop.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "backend/vantor/ISessionManager.h"
#include "flock/birds/Sparkles.h"
#include "game/birds/effects/BirdSparklesFactory.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/api_gateway/PlayerSeasonPassClientProxy.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/ServerSideQuests.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/end_chest/SeasonEndChest.h"
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"
#include "season_pass/sparkles/SeasonPassBirdSparklesProvider.h"
#include "season_pass/tests/SeasonPassFakes.h"
#include "server/client/blueprints/BlueprintClients.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using Blueprints::SeasonalBlueprintProvider;
namespace SeasonPassServicesTestsAssets = ::Brask::Frameworks::Assets;

// A null client is enough, because the rigs put their season into the provider with SetBlueprints
// instead of loading it.
class SeasonPassServicesTestsNoBlueprintClients final
    : public Online::IApiGatewayClientProvider<Online::IBlueprintClients> {
public:
    std::shared_ptr<Online::IBlueprintClients> GetClient() override { return nullptr; }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// --- sparkles ---

// One pack configuration text for every bundle.
class PackBundles final : public SeasonPassServicesTestsAssets::AssetBundles::IBundledAssetLookup {
public:
    using Result = SeasonPassServicesTestsAssets::AssetBundles::AssetLookupResult;
    // A lookup without a bundle name misses, so the pack is found through the overload that names
    // its bundle.
    Runtime::Task<Result> TryGetAssetOfTypeAsync(std::string, SeasonPassServicesTestsAssets::AssetType) override {
        return Runtime::FromResult(Result(false, nullptr));
    }
    Runtime::Task<Result> TryGetAssetOfTypeAsync(std::string name, std::string bundle,
                                                 SeasonPassServicesTestsAssets::AssetType) override {
        bundles.push_back(bundle);
        // Clearing the text turns later lookups into misses, which is how a test makes the pack
        // disappear.
        if (text.empty()) return Runtime::FromResult(Result(false, nullptr));
        return Runtime::FromResult(Result(true, SeasonPassServicesTestsAssets::TextAsset::Create(
                                                    name, std::vector<uint8_t>(text.begin(), text.end()))));
    }
    bool TryGetAssetOfType(const std::string&, SeasonPassServicesTestsAssets::AssetType,
                           std::shared_ptr<SeasonPassServicesTestsAssets::Asset>&) override {
        return false;
    }
    bool TryGetAssetOfType(const std::string&, const std::string&, SeasonPassServicesTestsAssets::AssetType,
                           std::shared_ptr<SeasonPassServicesTestsAssets::Asset>&) override {
        return false;
    }
    std::string text;
    std::vector<std::string> bundles;
};

struct SparklesRig {
    Engine::EngineLoop loop;
    // The season set in the constructor has to be running at this time, or the provider finds no
    // pack. Whoever moves the clock or the season dates must keep the two together.
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<FakeConfigurationDataProvider<SeasonPassConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>();
    std::shared_ptr<HeldResources> resources = std::make_shared<HeldResources>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<PackBundles> bundles = std::make_shared<PackBundles>();
    // The season provider and the sparkles provider write to the same logger, so the error checks
    // in the tests cover both.
    std::shared_ptr<SeasonalBlueprintProvider> seasons = std::make_shared<SeasonalBlueprintProvider>(
        std::make_shared<SeasonPassServicesTestsNoBlueprintClients>(), clock, logger);
    std::shared_ptr<Sparkles::SeasonPassBirdSparklesProvider> provider =
        std::make_shared<Sparkles::SeasonPassBirdSparklesProvider>(
            resources, configuration, seasons, std::make_shared<Flock::Sparkles::SparklesAssetsProvider>(bundles),
            logger);

    SparklesRig() {
        auto season = Season(1, At(1), At(28), At(30));
        season->SparkleId = "Spring Bloom";
        seasons->SetBlueprints({season});
        // The pack lists VudariZizu and Red. Bomb is left out, which lets a test own its sparkles
        // without the pack knowing the bird.
        bundles->text = R"({"m_sparkles": [{"birdId": "VudariZizu", "sparklesPrefab": "Sparkles/Trail"},
                                           {"birdId": "Red", "sparklesPrefab": "Sparkles/Trail"}]})";
        // Registered under the path that the pack entries name, so the factory has a template to
        // create the trail from.
        Engine::Templates::PrototypeText(R"({"name": "Trail"})", "Sparkles/Trail");
    }
};

TEST(SeasonPassBirdSparklesProviderTest, AnOwnedListedBirdWearsTheSeasonsTrailInARun) {
    SparklesRig rig;
    // The space in the sparkle id is dropped in the resource id, so the amounts below have to be
    // stored under SpringBloom.
    EXPECT_EQ(Sparkles::SeasonPassBirdSparklesProvider::GetResourceId("VudariZizu", "Spring Bloom"),
              "Sparkles-SpringBloom-VudariZizu");
    rig.resources->amounts["Sparkles-SpringBloom-VudariZizu"] = 1;
    rig.resources->amounts["Sparkles-SpringBloom-Red"] = 0;

    Gameplay::VFX::BirdSparklesFactory factory(rig.provider);
    // The factory initialises the provider it was given, and the pack is looked up at that point,
    // so Create has to come afterwards.
    ASSERT_TRUE(factory.Initialize().IsCompletedSuccessfully());
    Engine::GameObject* bird = Engine::GameObject::Create("bird");
    Engine::GameObject* trail = factory.Create("VudariZizu", bird->Transform());
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->Name(), "sparkle");
    // Red is listed in the pack, so it is the amount of 0 that keeps the trail away.
    EXPECT_EQ(factory.Create("Red", bird->Transform()), nullptr) << "an amount of 0 is not owned";
    EXPECT_EQ(factory.Create("Chuck", bird->Transform()), nullptr) << "not owned at all";
    // A bird that is not owned is an ordinary case and logs nothing, unlike an owned bird that the
    // pack does not list, which logs an error.
    EXPECT_TRUE(rig.logger->Errors().empty());
}

TEST(SeasonPassBirdSparklesProviderTest, WithoutAnActivePackOrAListingNoBirdHasSparkles) {
    SparklesRig rig;
    rig.resources->amounts["Sparkles-SpringBloom-VudariZizu"] = 1;
    rig.resources->amounts["Sparkles-SpringBloom-Bomb"] = 1;
    Gameplay::VFX::BirdSparkles sparkles;

    ASSERT_TRUE(rig.provider->Initialize().IsCompletedSuccessfully());
    EXPECT_FALSE(rig.provider->TryGet("Bomb", sparkles)) << "owned but not listed by the pack";
    ASSERT_EQ(rig.logger->Errors().size(), 1u);

    struct Case {
        const char* name;
        bool enabled;
        std::string sparkleId;
        bool packFound;
    };
    // Each case starts from an active pack, which it must clear.
    const std::string pack = rig.bundles->text;
    // Puts the switch, the season and the pack text back to a working state and proves that the
    // trail is there. A false TryGet afterwards then comes from the case itself and not from
    // something the previous one left behind.
    auto activate = [&] {
        rig.configuration->value.IsEnabled = true;
        auto active = Season(1, At(1), At(28), At(30));
        active->SparkleId = "Spring Bloom";
        rig.seasons->SetBlueprints({active});
        rig.bundles->text = pack;
        return rig.provider->Initialize().IsCompletedSuccessfully() && rig.provider->TryGet("VudariZizu", sparkles);
    };
    // Each row breaks one input: the switch, the season's sparkle id or the pack text.
    for (const Case& c : {Case{"switched off", false, "Spring Bloom", true}, Case{"no pack", true, "", true},
                          Case{"pack not found", true, "Spring Bloom", false}}) {
        ASSERT_TRUE(activate()) << c.name;
        rig.configuration->value.IsEnabled = c.enabled;
        auto season = Season(1, At(1), At(28), At(30));
        season->SparkleId = c.sparkleId;
        rig.seasons->SetBlueprints({season});
        if (!c.packFound) rig.bundles->text.clear();
        // Initialize succeeds without a pack too. It must also drop the pack of the earlier call,
        // or TryGet would still find the trail.
        ASSERT_TRUE(rig.provider->Initialize().IsCompletedSuccessfully());
        EXPECT_FALSE(rig.provider->TryGet("VudariZizu", sparkles)) << c.name;
    }

    ASSERT_TRUE(activate());
    // An empty season list clears the pack in the same way, and Initialize still completes
    // successfully.
    rig.seasons->SetBlueprints({});
    ASSERT_TRUE(rig.provider->Initialize().IsCompletedSuccessfully());
    EXPECT_FALSE(rig.provider->TryGet("VudariZizu", sparkles)) << "no season runs";
}

// --- end chest ---

class ClaimerFake final : public EndChest::ISeasonPassRewardsClaimer {
public:
    Runtime::EventSource<const EndChest::SeasonPassRewardClaimedContext&>& RewardClaimed() override {
        return rewardClaimed;
    }
    Runtime::EventSource<bool>& ReachedLastTier() override { return reachedLastTier; }
    Runtime::Task<std::vector<Runtime::Guid>> GetClaimedRewardsAsync(Runtime::Guid) override {
        return Runtime::FromResult(std::vector<Runtime::Guid>{});
    }
    Runtime::Task<EndChest::RewardHandout> GetAllRewardsToClaimAsync(
        int32_t, std::vector<Blueprints::SeasonPassTierBlueprint>, bool, std::vector<Runtime::Guid>,
        std::set<GameServer::Common::Models::Rewards::RewardType>) override {
        return Runtime::FromResult(EndChest::RewardHandout{});
    }
    Runtime::Task<void> ShowHandoutAsync(EndChest::RewardHandout) override { return Runtime::CompletedTask(); }
    Runtime::Task<void> ShowHandoutAsync(int32_t, std::vector<Blueprints::SeasonPassTierBlueprint>, bool,
                                         std::vector<Runtime::Guid>) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> ShowClaimRewardHandoutFlow(EndChest::QuestRewards, int32_t, int32_t,
                                                   std::map<int32_t, int32_t>) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> ClaimEndChestAsync(Runtime::Guid seasonId) override {
        // Recorded before the outcome is decided, so a refused attempt appears in the list too.
        // The refusal is a faulted task, not a throw from the call.
        claims.push_back(seasonId);
        if (fail) return Runtime::FromException(std::make_exception_ptr(Runtime::InvalidOperationException("offline")));
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> ShowClaimRewardHandoutFlowAsync(std::vector<Tezra::Rewards::RewardPtr> rewards, bool,
                                                        int32_t tier, int32_t) override {
        // Keeps the number of rewards and the tier of the latest hand-out; a later one overwrites
        // them.
        shown = rewards.size();
        shownTier = tier;
        return Runtime::CompletedTask();
    }
    Runtime::Event<const EndChest::SeasonPassRewardClaimedContext&> rewardClaimed;
    Runtime::Event<bool> reachedLastTier;
    std::vector<Runtime::Guid> claims;
    bool fail = false;
    size_t shown = 0;
    int32_t shownTier = 0;
};

// The ids differ so that the one reaching the reward handler tells which track of the chest was
// used.
const Blueprints::RewardId kFreeChest{std::string_view("free-chest")};
const Blueprints::RewardId kPremiumChest{std::string_view("premium-chest")};

// Every id maps to a plain reward of its amount.
class AnyRewardHandler final : public Tezra::Rewards::Mapping::IRewardHandler {
public:
    bool CanHandle(Blueprints::RewardId) override { return true; }
    Tezra::Rewards::RewardPtr CreateReward(Blueprints::RewardId id,
                                           GameServer::Common::Models::Rewards::RewardSource source,
                                           int32_t amount) override {
        // Stored in call order, so back() gives the id and the source that were mapped last.
        ids.push_back(id);
        sources.push_back(source);
        return std::make_shared<Tezra::Rewards::BaseReward>(
            GameServer::Common::Models::Rewards::RewardType::HardCurrency, amount, "", "", "");
    }
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
    std::vector<Blueprints::RewardId> ids;
    std::vector<GameServer::Common::Models::Rewards::RewardSource> sources;
};

// The cache's server, never reached: the cache fake answers its reads itself.
class SeasonPassServicesTestsNoServer final : public ApiGateway::IPlayerSeasonPassClient,
                                              public ApiGateway::IPlayerSeasonPassReader {
public:
    // Returns a faulted task of the requested result type. If a service did reach the server, the
    // error would surface in its task instead of passing as an empty answer.
    template <class R>
    static Runtime::Task<R> Unused() {
        return Runtime::FromException<R>(std::make_exception_ptr(Runtime::InvalidOperationException("unused")));
    }
    Runtime::Task<Quests::ClaimQuestResponse> ClaimQuestsAsync(std::optional<std::vector<Runtime::Guid>>,
                                                               Runtime::CancellationToken) override {
        return Unused<Quests::ClaimQuestResponse>();
    }
    Runtime::Task<std::vector<Runtime::Guid>> ClaimTierResourcesAsync(Runtime::Guid,
                                                                      Runtime::CancellationToken) override {
        return Unused<std::vector<Runtime::Guid>>();
    }
    Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> IncrementQuestAsync(Runtime::Guid, int32_t,
                                                                                  Runtime::CancellationToken) override {
        return Unused<std::vector<Quests::PlayerSeasonPassQuest>>();
    }
    Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> IncrementQuestRangeAsync(
        Quests::IncrementQuestRangeRequest, Runtime::CancellationToken) override {
        return Unused<std::vector<Quests::PlayerSeasonPassQuest>>();
    }
    Runtime::Task<void> ClaimSeasonEndChestsAsync(Runtime::Guid, Runtime::CancellationToken) override {
        return Unused<void>();
    }
    Runtime::Task<Players::PlayerSeasonPassResponse> GetAsync(Runtime::Guid, Runtime::CancellationToken) override {
        return Unused<Players::PlayerSeasonPassResponse>();
    }
    Runtime::Task<Purchases::PurchaseConsumptionResponse> ConsumePremiumSeasonPassPurchaseAsync(
        Purchases::PurchaseConsumptionRequest) override {
        return Unused<Purchases::PurchaseConsumptionResponse>();
    }
    Runtime::Task<std::optional<Players::PlayerSeasonPassResponse>> TryGetAsync(Runtime::Guid,
                                                                                Runtime::CancellationToken) override {
        return Unused<std::optional<Players::PlayerSeasonPassResponse>>();
    }
};

// A cache whose pass the test sets; the season's pass is fetched as an empty one of the season.
class CacheFake final : public Players::PlayerSeasonPassCacheController {
public:
    // The server is a defaulted parameter so that one object can be passed to the base class
    // twice, as the client and as the reader.
    CacheFake(
        std::shared_ptr<SeasonalBlueprintProvider> seasons, std::shared_ptr<Quests::ServerSideQuestProcessor> quests,
        std::shared_ptr<SeasonPassServicesTestsNoServer> server = std::make_shared<SeasonPassServicesTestsNoServer>())
        : PlayerSeasonPassCacheController(server, server, std::move(seasons), std::move(quests),
                                          std::make_shared<FakeDebugLogger>()) {}
    std::shared_ptr<Players::PlayerSeasonPass> GetPlayerSeasonPass() const override {
        // With no pass set this throws, while TryGetPlayerSeasonPass returns false and
        // GetPlayerSeasonPassAsync still answers.
        if (!cached) throw Runtime::InvalidOperationException("Player season pass is null");
        return cached;
    }
    bool TryGetPlayerSeasonPass(std::shared_ptr<Players::PlayerSeasonPass>& pass) const override {
        pass = cached;
        return pass != nullptr;
    }
    Runtime::Task<Players::PlayerSeasonPass> GetPlayerSeasonPassAsync(
        const Blueprints::SeasonPassBlueprint& season) override {
        // The fetched pass carries the season id and no claim. It is not stored in cached, so a
        // later fetch is counted again and the test keeps control of the cached pass.
        ++fetches;
        Players::PlayerSeasonPass pass;
        pass.SeasonId = season.Id();
        return Runtime::FromResult(pass);
    }
    std::shared_ptr<Players::PlayerSeasonPass> cached;
    int fetches = 0;
};

class SeasonPassServicesTestsOnline final : public Backend::Vantor::IOfflineModeChecker {
public:
    // The answers agree on being online, so a missing connection is no reason for a refused claim
    // in these tests.
    bool IsSessionConnected() override { return true; }
    bool IsOfflineMode() override { return false; }
    bool IsOfflineModeOrSessionNotConnected() override { return false; }
    bool IsOfflineModeOrInternetNotReachable() override { return false; }
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override { return Runtime::FromResult(false); }
};

struct EndChestRig {
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<HeldResources> resources = std::make_shared<HeldResources>();
    std::shared_ptr<Section<SeasonPassData>> data = std::make_shared<Section<SeasonPassData>>();
    std::shared_ptr<FakeConfigurationDataProvider<SeasonPassConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>();
    std::shared_ptr<SeasonalBlueprintProvider> seasons = std::make_shared<SeasonalBlueprintProvider>(
        std::make_shared<SeasonPassServicesTestsNoBlueprintClients>(), clock, logger);
    std::shared_ptr<Tiers::SeasonPassTierController> tiers =
        std::make_shared<Tiers::SeasonPassTierController>(seasons, clock);
    std::shared_ptr<CacheFake> cache =
        std::make_shared<CacheFake>(seasons, std::make_shared<Quests::ServerSideQuestProcessor>(clock, seasons, data));
    std::shared_ptr<ClaimerFake> claimer = std::make_shared<ClaimerFake>();
    std::shared_ptr<AnyRewardHandler> handler = std::make_shared<AnyRewardHandler>();
    // The season provider is given this same object, so a test can change the season after
    // construction, for instance clear its end chests, and the services see it.
    std::shared_ptr<Blueprints::SeasonPassBlueprint> season = Season(1, At(1), At(28), At(30));
    // Tests pass this by address or copy it into the cache. After such a copy, changes made here
    // no longer reach the cached pass.
    Players::PlayerSeasonPass pass;

    EndChestRig() {
        Blueprints::SeasonPassTierBlueprint tier;
        // Three tiers of 1000 points put the last tier at a sum of 3000, which the scores in the
        // tests are measured against.
        for (int32_t n : {1, 2, 3}) {
            tier.TierNumber = n;
            tier.SeasonTierPointThreshold = 1000;
            season->Tiers.push_back(tier);
        }
        Blueprints::SeasonPassSeasonEndChest chest;
        chest.FreeRewardId = kFreeChest;
        // A reward amount is the collected points divided by the season's constant of 100, rounded
        // down, times the multiplier. For 250 points that is 2 x 1.5 = 3 on the free track and 2 x
        // 4 = 8 on the premium one.
        chest.FreeMultiplier = 1.5;
        chest.PremiumRewardId = kPremiumChest;
        chest.PremiumMultiplier = 4;
        season->SeasonEndChests.push_back(chest);
        season->SeasonEndChestConstant = 100;
        seasons->SetBlueprints({season});
        // Has to match the season, because a claim sets aside a cached pass of another season and
        // fetches one instead.
        pass.SeasonId = season->Id();
    }
    // The player's points are a resource amount under an id made from the season id, not a field
    // of the pass. A new score counts from the next read on.
    void Score(int64_t points) {
        resources->amounts[Resources::SeasonPassResourceIdHelper::GetPointsResourceId(season->Id())] = points;
    }
    // Premium is a resource too, owned with an amount of 1. The rig stays premium from then on, so
    // checks of the free track have to come first.
    void Premium() {
        resources->amounts[Resources::SeasonPassResourceIdHelper::GetPremiumResourceId(season->Id())] = 1;
    }
    // Each call builds a new provider over the same shared fakes, so instances from one rig see
    // the same score, cache and saved data.
    std::shared_ptr<EndChest::CollectedEndSeasonPointsProvider> Points() {
        return std::make_shared<EndChest::CollectedEndSeasonPointsProvider>(cache, tiers, resources, data);
    }
    std::shared_ptr<EndChest::EndChestStateProvider> State() {
        return std::make_shared<EndChest::EndChestStateProvider>(cache, tiers, resources);
    }
    // The state and points providers come from the same rig, so the contents, the availability and
    // the claim work from one score and one cache. The mapper has a single handler that accepts
    // every id and no replacers, so the chest's reward ids reach the handler as they are.
    EndChest::EndChestRewardsClaimer Claimer() {
        auto claimable = std::make_shared<Tiers::SeasonPassClaimableRewardsProvider>(
            seasons, cache, tiers, configuration, std::make_shared<SeasonPassServicesTestsOnline>(), resources,
            std::make_shared<ObjectStore>());
        return EndChest::EndChestRewardsClaimer(
            claimer, claimable, State(), Points(), cache,
            std::make_shared<Tezra::Rewards::Mapping::RewardMapper>(
                std::vector<std::shared_ptr<Tezra::Rewards::Mapping::IRewardHandler>>{handler},
                std::vector<std::shared_ptr<Tezra::Rewards::Mapping::IRewardReplacer>>{}));
    }
};

TEST(EndChestServicesTest, ThePointsBeyondTheLastTierOrTheLatestClaimFillTheChest) {
    EndChestRig rig;
    auto points = rig.Points();
    auto state = rig.State();
    struct Case {
        const char* name;
        int64_t score;
        std::optional<int64_t> latestClaim;
        int32_t points;
        bool available;
    };
    // Without a claim the points count from the sum of the tiers: 3400 - 3000 = 400. After a claim
    // they count from the score at that claim: 5250 - 5000 = 250. Exactly 3000 gives 0 points but
    // an available chest, so availability follows the last tier and not the amount. The claim in
    // the last row is 4294972296, whose low 32 bits are 5000, so the result is 250 again.
    const Case cases[] = {
        {"below the last tier", 2500, std::nullopt, 0, false},
        {"the last tier exactly", 3000, std::nullopt, 0, true},
        {"beyond the last tier", 3400, std::nullopt, 400, true},
        {"beyond the latest claim", 5250, 5000, 250, true},
        {"the claim's low 32 bits", 5250, (int64_t{1} << 32) + 5000, 250, true},
    };
    for (const Case& c : cases) {
        // The providers are built once, before the loop, and read the score and the pass anew for
        // each row.
        rig.Score(c.score);
        rig.pass.PointsAtLatestSeasonEndChestClaim = c.latestClaim;
        EXPECT_EQ(points->GetPointsCollected(*rig.season, &rig.pass), c.points) << c.name;
        EXPECT_EQ(state->IsAvailable(*rig.season, &rig.pass), c.available) << c.name;
    }
    // The score is still 5250 from the last row, so the 0 comes from the absent pass.
    EXPECT_EQ(points->GetPointsCollected(*rig.season, nullptr), 0) << "no pass";
    // This overload takes the pass from the cache, which is empty in this test.
    EXPECT_EQ(points->GetPointsCollected(*rig.season), 0) << "nothing cached";
    rig.season->SeasonEndChests.clear();
    EXPECT_FALSE(state->IsAvailable(*rig.season, &rig.pass)) << "a season without end chests";
}

TEST(EndChestServicesTest, ThePreviouslyShownPointsAreForgottenOnceTheChestWasClaimedSince) {
    EndChestRig rig;
    auto points = rig.Points();
    rig.data->value->SeasonPassEndChestCachedScore = 300;
    // 120 is below the saved 300, which is taken as a claim in between, so the previous value is
    // 0. Then 180 is above the saved 120, so 120 is returned. Each call also stores its argument
    // for the next comparison, which makes the result depend on the order of the calls.
    EXPECT_EQ(points->GetPreviouslySavedCollectablePoints(120), 0);
    EXPECT_EQ(rig.data->value->SeasonPassEndChestCachedScore, 120);
    EXPECT_EQ(points->GetPreviouslySavedCollectablePoints(180), 120);
    EXPECT_EQ(rig.data->value->SeasonPassEndChestCachedScore, 180);
}

TEST(EndChestServicesTest, TheContentsFollowThePlayersTrackAndDropEmptyAmounts) {
    EndChestRig rig;
    auto claimer = rig.Claimer();
    rig.Score(5250);
    rig.pass.PointsAtLatestSeasonEndChestClaim = 5000;
    auto rewards = claimer.GetRewards(*rig.season, &rig.pass);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->Amount(), 3) << "250 / 100 = 2, x 1.5";
    EXPECT_EQ(rig.handler->ids.back(), kFreeChest);
    EXPECT_EQ(rig.handler->sources.back(), GameServer::Common::Models::Rewards::RewardSource::SeasonPassEndChest);

    rig.Premium();
    rewards = claimer.GetRewards(*rig.season, &rig.pass);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->Amount(), 8) << "premium only: 2 x 4";
    EXPECT_EQ(rig.handler->ids.back(), kPremiumChest);

    // A constant of 0 gives amounts of 0 instead of a division error, and amounts of 0 are left
    // out of the list. CanClaim goes by the points and not by the rewards, so an empty list does
    // not make the chest unclaimable.
    rig.season->SeasonEndChestConstant = 0;
    EXPECT_TRUE(claimer.GetRewards(*rig.season, &rig.pass).empty()) << "every amount is 0";
    EXPECT_TRUE(claimer.CanClaim(*rig.season, &rig.pass)) << "points are still in the chest";
}

TEST(EndChestServicesTest, AClaimFixesTheContentsFirstAndOnlyATakenClaimRaisesTheCallback) {
    EndChestRig rig;
    auto claimer = rig.Claimer();
    rig.Score(3400);
    // The cache gets a copy, so the season id can be changed there later without touching
    // rig.pass, which the hand-out at the end uses.
    rig.cache->cached = std::make_shared<Players::PlayerSeasonPass>(rig.pass);
    std::vector<EndChest::SeasonPassEndChestClaimedContext> claimed;
    claimer.EndChestClaimed = [&](const EndChest::SeasonPassEndChestClaimedContext& c) { claimed.push_back(c); };

    // The refused claim goes first, so the empty callback list shows that nothing is announced
    // when the claim fails.
    rig.claimer->fail = true;
    auto refused = claimer.ClaimEndChestAsync(rig.season);
    EXPECT_TRUE(refused.IsFaulted() && refused.Exception() != nullptr) << "the refusal reaches the caller";
    EXPECT_TRUE(claimed.empty());
    // The request did reach the rewards claimer with the season's id; the failure lies in its
    // answer.
    EXPECT_EQ(rig.claimer->claims, std::vector<Runtime::Guid>{IdOf(1)});

    rig.claimer->fail = false;
    auto taken = claimer.ClaimEndChestAsync(rig.season);
    ASSERT_TRUE(taken.IsCompletedSuccessfully());
    ASSERT_EQ(taken.Result().size(), 1u);
    EXPECT_EQ(taken.Result()[0]->Amount(), 6) << "400 / 100 = 4, x 1.5";
    ASSERT_EQ(claimed.size(), 1u);
    // The callback reports the 400 points beyond the last tier, not the total score of 3400.
    EXPECT_EQ(claimed[0].SeasonPoints, 400);
    EXPECT_EQ(claimed[0].Tier, 3);
    EXPECT_FALSE(claimed[0].IsPremium);
    EXPECT_FALSE(claimed[0].GivenOnGracePeriod);
    EXPECT_EQ(rig.cache->fetches, 0) << "the cached pass is the season's";

    // The cached pass is used if its season id matches. Otherwise GetPlayerSeasonPassAsync is
    // asked, which the fake counts, and the claim still goes through.
    rig.cache->cached->SeasonId = IdOf(9);
    ASSERT_TRUE(claimer.ClaimEndChestAsync(rig.season).IsCompletedSuccessfully());
    EXPECT_EQ(rig.cache->fetches, 1) << "another season's pass is not used";

    // The rewards come from the earlier claim. The rewards claimer is told tier 3, the tier that a
    // score of 3400 has reached.
    ASSERT_TRUE(claimer.ShowHandoutAsync(rig.season, taken.Result(), rig.pass).IsCompletedSuccessfully());
    EXPECT_EQ(rig.claimer->shown, 1u);
    EXPECT_EQ(rig.claimer->shownTier, 3);
}

// --- badge ---

TEST(NotificationBadgeStateResolverTest, TheBadgeAsksForTheLastTierThenAnUnrecordedUnlockOrNewPoints) {
    EndChestRig rig;
    rig.cache->cached = std::make_shared<Players::PlayerSeasonPass>(rig.pass);
    // Before Initialize the provider holds no resolver but can already tell whether one applies:
    // CanProvide depends on the season having end chests, as the end of this test shows.
    EndChest::NotificationBadgeStateResolverProvider badges(rig.seasons, rig.cache, rig.tiers, rig.resources);
    EXPECT_FALSE(badges.HasInitialized());
    EXPECT_TRUE(badges.CanProvide());
    badges.Initialize(rig.data);
    auto first = badges.Get();
    ASSERT_TRUE(first);
    // A second Initialize has no effect, so the resolver goes on reading rig.data. The cases below
    // depend on that, since they write the recorded season there.
    badges.Initialize(std::make_shared<Section<SeasonPassData>>());
    EXPECT_EQ(badges.Get(), first) << "the first resolver stays";

    const std::string seasonText = rig.season->Id().ToString();
    struct Case {
        const char* name;
        int64_t score;
        std::optional<std::string> unlocked;
        std::optional<int64_t> latestClaim;
        bool on;
    };
    // Below 3000 the badge is off. From 3000 on, a missing record or one of another season turns
    // it on whatever the claim says, even a claim at 5000. Once this season is recorded, the score
    // has to exceed the latest claim, or the tier sum of 3000 if there was none, so 3000 leaves it
    // off and 3001 turns it on.
    const Case cases[] = {
        {"the last tier ahead", 2999, std::nullopt, std::nullopt, false},
        {"last tier, not recorded unlocked", 3000, std::nullopt, std::nullopt, true},
        {"last tier, another season recorded", 3000, IdOf(9).ToString(), 5000, true},
        {"unlocked, no claim, at the sum", 3000, seasonText, std::nullopt, false},
        {"unlocked, no claim, above the sum", 3001, seasonText, std::nullopt, true},
        {"claimed at 3000, now 3000", 3000, seasonText, 3000, false},
        {"claimed at 3000, now 3001", 3001, seasonText, 3000, true},
    };
    for (const Case& c : cases) {
        rig.Score(c.score);
        rig.data->value->UnlockedEndChestForSeasonId = c.unlocked;
        // Written to the cached copy, because the resolver takes the pass from the cache; a change
        // to rig.pass would not reach it.
        rig.cache->cached->PointsAtLatestSeasonEndChestClaim = c.latestClaim;
        EXPECT_EQ(first->Resolve(), c.on) << c.name;
    }

    // Cleared on the season object shared with the provider, so CanProvide changes without another
    // Initialize.
    rig.season->SeasonEndChests.clear();
    EXPECT_FALSE(badges.CanProvide());
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
