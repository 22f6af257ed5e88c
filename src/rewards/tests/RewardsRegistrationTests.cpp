// The costume repository first: its headers name Brask::Commons as Commons.
#include "server/model/costumes/IReadOnlyCostumeRepository.h"

#include <gtest/gtest.h>

#include "backend/session/FakeSessionManager.h"
#include "rewards/RewardsInstallers.h"
#include "rewards/blueprints/RewardBlueprintRepositories.h"
#include "rewards/conversion/RewardConversion.h"
#include "rewards/mapping/ResourceMapper.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/ports/saga/FeatureGates.h"
#include "player/controller/PlayerBirdQueries.h"
#include "rewards/blueprints/BuiltInBlueprintClients.h"
#include "rewards/tests/MappingTestSupport.h"
#include "bootstrap/IAsyncInitializable.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"

// A reward kind the gateway keeps no repository of.
class UnlistedReward final : public Brask::Tezra::GameServer::Common::Models::Rewards::RewardBase {
public:
    // The type is used below purely as a template argument, so no test here reads this text.
    std::string ToVerboseString() const override { return "Unlisted"; }
};

namespace {

using namespace RewardTesting;
namespace RewardsRegistrationTestsMapping = Brask::Tezra::Rewards::Mapping;
namespace Blueprints = Brask::Tezra::Rewards::Blueprints;
using Models::Rewards::RewardId;

// All three lists are empty, so no result in these tests can depend on a particular card.
class NoCards final : public Brask::Tezra::Cards::IPlayerCardRepository {
public:
    std::vector<std::shared_ptr<Brask::Tezra::Cards::Card>> GetCoreBirdCards() override { return {}; }
    std::vector<std::shared_ptr<Brask::Tezra::Cards::Card>> GetGuestBirdCards() override { return {}; }
    std::vector<std::shared_ptr<Brask::Tezra::Cards::Card>> GetSpellCards() override { return {}; }
};

// The player installer binds the real one; these tests install only the reward system.
class RewardsRegistrationTestsNoUnlockedBirds final : public Brask::Tezra::Player::IPlayerUnlockedBirds {
public:
    bool UnlockedBird(const std::string&) override { return false; }
};

// No bird has a costume here, whatever id is asked for.
class NoCostumes final : public RewardsRegistrationTestsMapping::IBirdCostumeProvider {
public:
    Runtime::Task<std::vector<std::shared_ptr<Models::Costumes::Costume>>> GetAsync(std::string) override {
        // FromResult deduces the task's type from its argument, so the empty vector has to be
        // spelled out in full; a bare {} would give it nothing to deduce from.
        return Runtime::FromResult(std::vector<std::shared_ptr<Models::Costumes::Costume>>());
    }
};

// The saga map's gates: every feature locked.
class LockedGate final : public Brask::Tezra::Saga::IFeatureGate {
public:
    // Locked is expressed as the value-initialised result, so the meaning of this gate follows the
    // defaults of FeatureAccessResult.
    Brask::Tezra::Saga::FeatureAccessResult RequestAccess() override { return {}; }
};
class LockedGates final : public Brask::Tezra::Saga::IFeatureGateLocator {
public:
    std::shared_ptr<Brask::Tezra::Saga::IFeatureGate> GetGate(Brask::Tezra::FeatureUnlock::FeatureUnlock) override {
        // The feature asked for is ignored and each call makes a new gate, which works because the
        // gates hold no state.
        return std::make_shared<LockedGate>();
    }
};

// Keeps random choices repeatable by answering with the lowest value: Next(3, 9) gives 3, Next(10)
// gives 0 and NextDouble gives 0.0. Seeding has no effect.
class FixedRandom final : public Brask::Tezra::Commons::System::IRandom {
public:
    double NextDouble() override { return 0.0; }
    int32_t Next(int32_t) override { return 0; }
    int32_t Next(int32_t minValue, int32_t) override { return minValue; }
    void SetSeed(int32_t) override {}
    std::shared_ptr<Brask::Tezra::Commons::System::SystemRandom> GetAdaptee() override { return nullptr; }
};

// The live events sit above the reward model; the registrations only need some controller.
class NoRunningEvents final : public Brask::Tezra::Events::IEventController {
public:
    // The reference is to a member, so it is valid only as long as this controller lives. Nothing
    // in this class raises the event.
    Runtime::EventSource<>& OnRefreshEventsCompleted() override { return m_refreshed; }
    std::shared_ptr<::Brask::Tezra::Events::ITofCostumeEventData> GetTofCostumeEventData(
        const ::Brask::Tezra::Events::LiveEvent&) override {
        return nullptr;
    }
    std::shared_ptr<::Brask::Tezra::Events::IEventController> CreateEventController(
        const ::Brask::Tezra::Player::TEZRAUser&, std::shared_ptr<::Brask::Tezra::Player::IGameDataProvider>,
        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader>) override {
        return nullptr;
    }

protected:
    // The filter is never called: the list is empty whatever the predicate would accept.
    std::vector<Brask::Tezra::Events::LiveEventPtr> GetRunningEventsWhere(
        const std::function<bool(const Brask::Tezra::Events::LiveEvent&)>&, bool) override {
        return {};
    }

private:
    Runtime::Event<> m_refreshed;
};

// Keeps the behaviour of the fake session manager and replaces just the offline answer. The flag
// is read on each call, so a test that holds the pointer can go online after the container has
// been built.
class OnlineSwitch final : public Brask::Tezra::Backend::Vantor::FakeSessionManager {
public:
    bool IsOfflineMode() override { return offline; }
    // Sessions start offline; a test that needs the online path must clear this itself.
    bool offline = true;
};

// Builds a fresh scope for each test. The default argument is evaluated per call, so tests that
// pass no session don't share one; a test that wants to flip the switch passes its own and keeps
// the pointer.
std::shared_ptr<Runtime::DI::LifetimeScope> RewardsRegistrationTestsContainer(
    std::shared_ptr<OnlineSwitch> session = std::make_shared<OnlineSwitch>()) {
    Runtime::DI::ContainerBuilder builder;
    Brask::Tezra::Rewards::Blueprints::BuiltInBlueprintsInstaller().Install(builder);
    // The very object passed in is registered, which is what lets later changes to its flag reach
    // the resolved repositories.
    builder.RegisterInstance(session).As<Brask::Tezra::Backend::Vantor::ISessionManager>();
    builder.RegisterInstance(std::make_shared<NoCards>()).As<Brask::Tezra::Cards::IPlayerCardRepository>();
    builder.RegisterInstance(std::make_shared<RewardsRegistrationTestsNoUnlockedBirds>())
        .As<Brask::Tezra::Player::IPlayerUnlockedBirds>();
    builder.RegisterInstance(std::make_shared<FixedRandom>()).As<Brask::Tezra::Commons::System::IRandom>();
    builder.RegisterInstance(std::make_shared<LockedGates>()).As<Brask::Tezra::Saga::IFeatureGateLocator>();
    builder.RegisterInstance(std::make_shared<NoRunningEvents>()).As<Brask::Tezra::Events::IEventController>();
    Brask::Tezra::Rewards::Wirework::RewardsInstaller().Install(builder);
    builder.RegisterInstance(std::make_shared<NoCostumes>())
        .As<RewardsRegistrationTestsMapping::IBirdCostumeProvider>();
    return builder.Build();
}

// Pins the size of each handler list, both ends of the resource handler order, and which services
// are shared. Adding or removing a registration means changing the counts here.
TEST(RewardsRegistrationTest, HandlersComeInRegistrationOrderAndLifetimesHold) {
    auto container = RewardsRegistrationTestsContainer();
    auto handlers = container->ResolveAll<RewardsRegistrationTestsMapping::IResourceHandler>();
    // This has to be an ASSERT: front() and back() below are undefined on an empty vector.
    ASSERT_EQ(handlers.size(), 18u);
    // The cast gives null for any other concrete type, so a non-null result identifies the handler
    // that was registered first.
    EXPECT_NE(std::dynamic_pointer_cast<RewardsRegistrationTestsMapping::ArenaTicketResourceHandler>(handlers.front()),
              nullptr);
    EXPECT_NE(
        std::dynamic_pointer_cast<RewardsRegistrationTestsMapping::JackpotEggShardsResourceHandler>(handlers.back()),
        nullptr);

    // Two resolves give the same pointer, so the mapper is shared within the scope.
    EXPECT_EQ(container->Resolve<RewardsRegistrationTestsMapping::RewardMapper>(),
              container->Resolve<RewardsRegistrationTestsMapping::RewardMapper>());
    // The merger is made anew on each resolve. Both temporaries live until the comparison is done,
    // so the second can't reuse the address of the first and look equal by accident.
    EXPECT_NE(container->Resolve<Brask::Tezra::Rewards::IRewardMerger>(),
              container->Resolve<Brask::Tezra::Rewards::IRewardMerger>());
    EXPECT_EQ(container->ResolveAll<RewardsRegistrationTestsMapping::IRewardHandler>().size(), 13u);
    EXPECT_EQ(container->ResolveAll<RewardsRegistrationTestsMapping::IRewardReplacer>().size(), 5u);
}

TEST(RewardsRegistrationTest, TheMapperLoadsTheBuiltInCataloguesThroughTheBuiltInBlueprintClients) {
    auto container = RewardsRegistrationTestsContainer();
    auto factory = RecordingRewardFactory();
    // The slot is a local, so the recording factory stays available through the locator for the
    // rest of the test, including the Map calls.
    LocatorSlot<Rewards::IRewardFactory> slot(factory);
    LogCapture log;

    auto initializers = container->ResolveAll<Brask::Tezra::Bootstrap::IAsyncInitializable>();
    // Guards the index below and pins that a single initializer is registered.
    ASSERT_EQ(initializers.size(), 1u);
    // The task is checked without being awaited: loading must finish inside the call, because the
    // mapping below relies on the catalogues being there. The error log is checked next so that a
    // logged failure doesn't pass for a finished load.
    EXPECT_TRUE(initializers[0]->InitializeAsync().IsCompleted());
    EXPECT_TRUE(ErrorsOf(log).empty());

    auto mapper = container->Resolve<RewardsRegistrationTestsMapping::RewardMapper>();
    // Map receives an id, a source and an amount but no kind, so the kind it returns must come
    // from looking up the id.
    EXPECT_EQ(mapper->Map(RewardId(std::string("HardCurrency")), RewardSource::Empty, 5)->RewardType(),
              RewardType::HardCurrency);
    EXPECT_EQ(mapper->Map(RewardId(std::string("Spell-Blizzard")), RewardSource::Empty, 1)->RewardType(),
              RewardType::Spell);
}

TEST(RewardsRegistrationTest, OfflineReadsAnswerThePlaceholderButListsAskTheGateway) {
    auto session = std::make_shared<OnlineSwitch>();
    auto container = RewardsRegistrationTestsContainer(session);
    auto repository =
        container->Resolve<Models::Rewards::IReadOnlyRewardRepositoryAsync<Models::Rewards::WalletReward>>();
    // The same object serves both the awaitable and the blocking interface; a null cast would mean
    // they had been split.
    auto blocking =
        std::dynamic_pointer_cast<Models::Rewards::IReadOnlyRewardRepository<Models::Rewards::WalletReward>>(
            repository);
    ASSERT_NE(blocking, nullptr);

    const RewardId offline(std::string("offline-reward"));
    // One id exists in the catalogue and the other doesn't, yet both give the placeholder, so a
    // single read made offline doesn't depend on the id.
    for (const char* asked : {"HardCurrency", "NoSuchReward"}) {
        EXPECT_EQ(Awaited(repository->GetAsync(RewardId(std::string(asked))))->Id(), offline);
        EXPECT_EQ(blocking->Get(RewardId(std::string(asked)))->Id(), offline);
    }
    // Offline, the two list reads differ: the blocking one is empty while the awaitable one still
    // returns all 8 records.
    EXPECT_TRUE(blocking->GetAll().empty());
    EXPECT_EQ(Awaited(repository->GetAllAsync(Runtime::CancellationToken())).size(), 8u);

    // The repository resolved earlier is kept, so the checks below show that it asks the session
    // on each read and doesn't fix the answer when it is built.
    session->offline = false;
    // The id is given in lower case and still finds the record written as HardCurrency, so the
    // lookup ignores case.
    EXPECT_EQ(Awaited(repository->GetAsync(RewardId(std::string("hardcurrency"))))->WalletRewardType, "HardCurrency");
    EXPECT_EQ(blocking->GetAll().size(), 8u);
}

TEST(RewardsRegistrationTest, TheRepositoryOfAKindIsSearchedOncePerKind) {
    using Provider = Blueprints::RewardBlueprintRepositoryProvider;
    // Makes sure this kind has already been searched before the counter is read, so the result
    // doesn't depend on whether something else asked for it earlier.
    Provider::GetPropertyInfo<Models::Rewards::FoodReward>();
    const size_t searches = Provider::PropertySearchCount();
    const auto& first = Provider::GetPropertyInfo<Models::Rewards::FoodReward>();
    const auto& second = Provider::GetPropertyInfo<Models::Rewards::FoodReward>();
    // Comparing addresses shows that the same stored entry is returned, not an equal copy.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Provider::PropertySearchCount(), searches);
    Provider::GetPropertyInfo<Models::Rewards::TofReward>();
    // The counter is static, so this step needs a kind that nothing has asked for earlier in the
    // process; a kind already found would add no search.
    EXPECT_EQ(Provider::PropertySearchCount(), searches + 1);

    // A kind without a repository is reported by an exception, not by an empty entry.
    EXPECT_THROW(Provider::GetPropertyInfo<UnlistedReward>(), Runtime::InvalidOperationException);
}

}  // namespace
