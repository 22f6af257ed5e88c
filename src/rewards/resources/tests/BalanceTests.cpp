// Recharge, caps and resets of balances, and the starting balances of a new
// player, on the commons clock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "commons/system/DateTimeProvider.h"
#include "rewards/resources/IResourceRepository.h"
#include "rewards/resources/capping/ResourceCapResolverBase.h"
#include "rewards/resources/commons/resource_caps/ResourceCapResolver.h"
#include "rewards/resources/player_resources/DefaultPlayerResourcesFactory.h"
#include "rewards/resources/player_resources/client/BalanceUpdaterClient.h"
#include "rewards/resources/tests/ResourceTestSupport.h"
#include "runtime/time/TimeSpan.h"

namespace ResourceTesting {
namespace {

using ::Brask::Commons::System::DateTimeProvider;
using ::Brask::Tezra::Backend::Profiles::PlayerProfile;
using ::Brask::Tezra::Backend::Profiles::PlayerProfileNotification;
using ::Brask::Tezra::Backend::Profiles::PlayerProfileNotificationType;
using Resources::Resource;
using Resources::ResourceResetPeriodicity;
using Runtime::DateTime;
using Runtime::DateTimeKind;
using Runtime::TimeSpan;

const Guid Player = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");

// A catalogue over a map; the update queries are not used here.
class MemoryCatalogue final : public Resources::IReadOnlyResourceRepository {
public:
    // An equal identifier replaces the earlier entry, which the recharge test relies on when it
    // adds "CampaignEnergy" again for each case. The key is read before the pointer is moved,
    // because std::move is only a cast and the move happens in the assignment.
    void Add(std::shared_ptr<Resource> resource) { m_resources[resource->Id()] = std::move(resource); }

    // An unknown identifier gives null, which the updater's lookup turns into the not-found error
    // checked below.
    std::shared_ptr<Resource> Get(const std::string& id) override {
        const auto found = m_resources.find(id);
        return found == m_resources.end() ? nullptr : found->second;
    }
    std::vector<std::shared_ptr<Resource>> GetAll() override {
        std::vector<std::shared_ptr<Resource>> all;
        for (const auto& entry : m_resources) all.push_back(entry.second);
        return all;
    }
    // Ignores the identifiers asked for and returns the whole catalogue, so it cannot serve a test
    // about selection.
    std::vector<std::shared_ptr<Resource>> GetRange(const std::vector<std::string>&) override { return GetAll(); }
    std::vector<std::shared_ptr<Resource>> GetByCriteria(
        const ::Brask::Commons::Blueprints::BlueprintCriteria&) override {
        return GetAll();
    }
    std::shared_ptr<::Brask::Commons::System::Collections::Generic::IEqualityComparer<>> EqualityComparer() override {
        return nullptr;
    }
    Runtime::Task<::Brask::Commons::Blueprints::Updates::BlueprintUpdates<Resource, std::string>> GetUpdatesAsync(
        DateTime, Runtime::CancellationToken) override {
        throw Runtime::NotSupportedException();
    }

private:
    std::map<std::string, std::shared_ptr<Resource>> m_resources;
};

// One unit every 30 minutes. The cap passed in is only the default: the profile-based resolver
// adds the player's level to it, so 5 becomes 6 at level 1, while 0 stays uncapped.
std::shared_ptr<Resource> Energy(int64_t cap) {
    auto resource = std::make_shared<Resource>();
    resource->SetId("CampaignEnergy");
    resource->RechargeRate = 30;
    resource->RechargeAmount = 1;
    resource->DefaultCap = cap;
    return resource;
}

// Freezes the shared clock at m_now so that elapsed times are exact. The destructor must release
// it, or the fixed time would leak into later tests of the same process.
class BalanceTest : public ::testing::Test {
protected:
    BalanceTest() {
        DateTimeProvider::SetUtcNow(m_now);
        m_player->SetId(Player);
        m_player->Level = 1;
    }
    ~BalanceTest() override { DateTimeProvider::Reset(); }

    // Does not set ModifiedAt. Without a lastRecharge the recharge base is therefore CreatedAt,
    // three days back, and a test that needs a later change has to set ModifiedAt itself.
    std::shared_ptr<PlayerResource> Balance(int64_t amount, std::optional<DateTime> lastRecharge) {
        auto balance = std::make_shared<PlayerResource>();
        balance->SetPlayerId(Player);
        balance->SetResourceId("CampaignEnergy");
        balance->SetAmount(amount);
        balance->SetCreatedAt(m_now - TimeSpan::FromDays(3));
        balance->SetLastRecharge(lastRecharge);
        return balance;
    }

    // Half past eleven in the evening UTC on the last day of a month: two hours further east it is
    // already 01:30 on 1 February, so the local day and month both began at 22:00 UTC.
    const DateTime m_now{2024, 1, 31, 23, 30, 0, DateTimeKind::Utc};
    std::shared_ptr<MemoryCatalogue> m_catalogue = std::make_shared<MemoryCatalogue>();
    std::shared_ptr<PlayerProfile> m_player = std::make_shared<PlayerProfile>();
};

TEST_F(BalanceTest, RechargeCountsWholeStepsUpToTheLevelCap) {
    struct Case {
        int64_t cap;
        int64_t amount;
        TimeSpan sinceBase;
        // The expected amounts follow from the level 1 player, whose cap is 6 where the case says
        // 5.
        int64_t expectedAmount;
        std::optional<TimeSpan> expectedAfterBase;  // absent: LastRecharge cleared
        int64_t rechargeAmount = 1;
    };
    // With 30 minutes a step, 95 minutes give 3 steps, so 2 becomes 5 and the base moves 90
    // minutes. 250 minutes give 8 steps: 10 is cut to 6, yet the base still moves the full 240. At
    // 6 or 9 the balance is already full, so it stays and the timer is cleared. One second short
    // of 30 minutes gives no step. With cap 0 the same 8 steps reach 10. A quarter of the 64-bit
    // maximum times 8 overflows and stops at the maximum.
    const Case cases[] = {
        {5, 2, TimeSpan::FromMinutes(95), 5, TimeSpan::FromMinutes(90)},
        {5, 2, TimeSpan::FromMinutes(250), 6, TimeSpan::FromMinutes(240)},
        {5, 6, TimeSpan::FromMinutes(250), 6, std::nullopt},
        {5, 9, TimeSpan::FromMinutes(250), 9, std::nullopt},
        {5, 2, TimeSpan::FromMinutes(29) + TimeSpan::FromSeconds(59), 2, TimeSpan::Zero()},
        {0, 2, TimeSpan::FromMinutes(250), 10, TimeSpan::FromMinutes(240)},
        // A huge recharge amount fills up to the 64-bit limit, never round it.
        {0, 2, TimeSpan::FromMinutes(250), std::numeric_limits<int64_t>::max(), TimeSpan::FromMinutes(240),
         std::numeric_limits<int64_t>::max() / 4},
        // A base ahead of the clock counts nothing and moves nothing back.
        {5, 2, -TimeSpan::FromMinutes(10), 2, TimeSpan::Zero()},
    };
    for (const Case& c : cases) {
        auto energy = Energy(c.cap);
        energy->RechargeAmount = c.rechargeAmount;
        m_catalogue->Add(energy);
        ::Brask::Game::Commons::Resources::PlayerResources::Client::BalanceUpdaterClient updater(m_catalogue);
        // A negative sinceBase puts the base after m_now.
        const DateTime base = m_now - c.sinceBase;
        auto balance = updater.Update(Balance(c.amount, base), m_player);
        EXPECT_EQ(balance->Amount(), c.expectedAmount) << c.amount << " after " << c.sinceBase.TotalMinutes();
        if (c.expectedAfterBase) {
            // Comparing the optional with a plain time also fails when LastRecharge is empty.
            EXPECT_EQ(balance->LastRecharge(), base + *c.expectedAfterBase) << c.sinceBase.TotalMinutes();
        } else {
            EXPECT_FALSE(balance->LastRecharge()) << c.amount;
        }
    }
}

TEST_F(BalanceTest, CapNeedsThePlayerOnlyWhenTheResourceHasOne) {
    m_catalogue->Add(Energy(5));
    ::Brask::Game::Commons::Resources::PlayerResources::Client::BalanceUpdaterClient updater(m_catalogue);
    m_player->Level = 7;
    // The default cap 5 plus level 7 gives 12. The resource is the one passed in; the catalogue is
    // not consulted.
    EXPECT_EQ(updater.GetCap(Energy(5), m_player), 12);
    // The client throws this itself, before its resolver is asked.
    EXPECT_THROW(updater.GetCap(Energy(5), nullptr), Runtime::ArgumentNullException);

    ::Brask::Tezra::Resources::Commons::ResourceCaps::ResourceCapResolver flat;
    auto capped = Energy(250);
    // This resolver is built without any profile source and returns the default cap as it is, with
    // no level added.
    EXPECT_EQ(flat.GetCap(capped, Player), 250);
    // The minimum time stands for "never reset": it is not later than any change, so
    // BalanceUpdater::Reset returns without touching the balance.
    EXPECT_EQ(flat.GetLastReset(capped, Player), DateTime::MinValue());

    // Unknown resources fail the update with the not-found error.
    auto stray = Balance(1, std::nullopt);
    stray->SetResourceId("Nowhere");
    // A try block rather than EXPECT_THROW, because the message text is checked as well. FAIL
    // returns from the test when nothing is thrown.
    try {
        updater.Update(stray, m_player);
        FAIL() << "no error";
    } catch (const Runtime::Exception& error) {
        EXPECT_EQ(error.Message(), "Cannot find item of type Resource with id 'Nowhere'.");
    }
}

TEST_F(BalanceTest, ResetsFallOnThePlayersLocalBoundaries) {
    const auto profiles = std::make_shared<MemoryProfileRepository>();
    // The 120 acts as the player's offset from UTC in minutes, two hours ahead, as the expected
    // boundaries show.
    profiles->Add(Player, 1, 120);
    Resources::Capping::ResourceCapResolver resolver(profiles);
    // Takes an optional so that a reset rate without a periodicity can be tried too; that one must
    // give the minimum time.
    const auto reset = [&](std::optional<ResourceResetPeriodicity> periodicity) {
        auto resource = Energy(5);
        resource->ResetRate = Resources::ResourceResetRate{periodicity};
        return resolver.GetLastReset(resource, Player);
    };
    // Midnight of 1 February for the player. It is also the start of the local month, so the daily
    // and monthly resets expect the same moment.
    const DateTime localMidnight(2024, 1, 31, 22, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(reset(ResourceResetPeriodicity::Daily), localMidnight);
    EXPECT_EQ(reset(ResourceResetPeriodicity::Monthly), localMidnight);
    EXPECT_EQ(reset(ResourceResetPeriodicity::Hourly), DateTime(2024, 1, 31, 23, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(reset(std::nullopt), DateTime::MinValue());

    // A daily balance last changed yesterday starts today from 0 and
    // recharges from the reset moment on.
    auto daily = Energy(0);
    daily->ResetRate = Resources::ResourceResetRate{ResourceResetPeriodicity::Daily};
    m_catalogue->Add(daily);
    Resources::PlayerResources::BalanceUpdater updater(
        m_catalogue, std::make_shared<Resources::Capping::ResourceCapResolver>(profiles));
    // Five hours back is 18:30 UTC, before the reset at 22:00. LastRecharge is set to the same
    // time on purpose: if the reset left it in place, the recharge would count 300 minutes and
    // give 10 instead of 3.
    auto balance = Balance(40, m_now - TimeSpan::FromHours(5));
    balance->SetModifiedAt(m_now - TimeSpan::FromHours(5));
    // The result can be ignored because the balance is changed in place.
    updater.Update(balance);
    EXPECT_EQ(balance->ModifiedAt(), localMidnight);
    // The 40 are gone; from 22:00 to 23:30 are 90 minutes, which make 3 steps of 1.
    EXPECT_EQ(balance->Amount(), 3);
    EXPECT_EQ(balance->LastRecharge(), localMidnight + TimeSpan::FromMinutes(90));
}

TEST(StartingBalancesTest, OnlyACreatedProfileDeposits) {
    // The transaction repository works on these balances, so the end of the test can read the
    // effect of a deposit there.
    auto balances = std::make_shared<MemoryPlayerResourceRepository>();
    auto transactions = std::make_shared<MemoryTransactionRepository>(balances);
    auto config = std::make_shared<TextConfigHandler>();
    Resources::PlayerResources::DefaultPlayerResourcesFactory factory(transactions, config);
    auto profile = std::make_shared<PlayerProfile>();
    profile->SetId(Player);

    Sync([&] {
        return factory.ObserveAsync(std::make_shared<PlayerProfileNotification>(
            PlayerProfileNotification{profile, PlayerProfileNotificationType::Creating}));
    });
    // Calls holds one entry for each executed range, so an empty list means the repository was not
    // reached.
    EXPECT_TRUE(transactions->Calls().empty());

    // A notification without a profile fails cleanly and deposits nothing.
    EXPECT_THROW(Sync([&] { return factory.ObserveAsync(nullptr); }), Runtime::ArgumentNullException);
    EXPECT_THROW(Sync([&] {
                     return factory.ObserveAsync(std::make_shared<PlayerProfileNotification>(
                         PlayerProfileNotification{nullptr, PlayerProfileNotificationType::Created}));
                 }),
                 Runtime::ArgumentNullException);
    // Both failures come before CreateAsync is called.
    EXPECT_TRUE(transactions->Calls().empty());

    Sync([&] {
        return factory.ObserveAsync(std::make_shared<PlayerProfileNotification>(
            PlayerProfileNotification{profile, PlayerProfileNotificationType::Created}));
    });
    const auto calls = transactions->Calls();
    // ASSERT rather than EXPECT, since calls[0] below needs the entry to exist. One call also
    // shows that the three deposits went out as a single range.
    ASSERT_EQ(calls.size(), 1u);
    std::vector<std::string> deposits;
    for (const ResourceTransaction& transaction : calls[0]) {
        EXPECT_EQ(transaction.Type, ResourceTransactionType::Deposit);
        EXPECT_EQ(transaction.PlayerId, Player);
        EXPECT_EQ(transaction.TransactionItemId, "InitialTransaction");
        EXPECT_EQ(transaction.TransactionTypeId, Guid::Parse("0eb182cf-f8ce-4601-a616-1d26baf5a773"));
        deposits.push_back(transaction.ResourceId + " " + std::to_string(transaction.Amount));
    }
    // ElementsAre checks the order too, which is that of the configured list.
    EXPECT_THAT(deposits, ::testing::ElementsAre("CampaignEnergy 1000", "XpPotion 10", "SoftCurrency 500"));

    // Stored after the factory was built and used, so the next call passes only if the
    // configuration is read anew. The stored list replaces the three built-in balances rather than
    // adding to them.
    config->Store("PlayerResourcesConfig", R"({"DefaultResources":[{"ResourceId":"HardCurrency","Amount":5}]})");
    const auto executed = Sync([&] { return factory.CreateAsync(Player); });
    ASSERT_EQ(executed.size(), 1u);
    EXPECT_EQ(executed[0].ResourceId, "HardCurrency");
    // The player had no such balance from the earlier deposits, so the 5 come from this one alone.
    EXPECT_EQ(balances->Balance(Player, "HardCurrency")->Amount(), 5);
}

}  // namespace
}  // namespace ResourceTesting
