#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/StoreWiring.h"
#include "client/tests/CompositionRootFixture.h"
#include "season_pass/core/SeasonPassProductIdProvider.h"
#include "player/ports/PlayerDataNeighbours.h"
#include "runtime/tasks/Task.h"
#include "server/ports/season_pass/IPlayerSeasonPassClient.h"
#include "social/clans/ClanChestController.h"
#include "store/billing/LoyaltyProgramController.h"
#include "store/billing/LoyaltySystem.h"
#include "store/billing/SubscriptionController.h"
#include "store/billing/Voucher.h"

namespace ClientTests {
namespace {

namespace T = Brask::Tezra;
using T::SeasonPass::Purchases::PurchaseConsumptionResponseType;
using T::Store::SeasonPass::PremiumPurchaseConsumption;

TEST_F(CompositionRootTests, TheSubscriptionsLoyaltyPassPortsAndClanChestProcessorResolveInTheClientsScope) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    EXPECT_TRUE(std::dynamic_pointer_cast<T::Payment::Subscription::SubscriptionController>(
        container->Resolve<T::Player::Ports::ISubscriptionController>()));
    auto loyalty = container->Resolve<T::LoyaltyProgram::ILoyaltySystem>();
    EXPECT_TRUE(std::dynamic_pointer_cast<T::LoyaltyProgram::LoyaltySystem>(loyalty));
    EXPECT_TRUE(container->Resolve<T::LoyaltyProgram::LoyaltyProgramController>());

    auto pass = container->Resolve<T::Store::SeasonPass::ISeasonPassPurchase>();
    ASSERT_TRUE(pass);
    EXPECT_EQ(dynamic_cast<void*>(container->Resolve<T::Store::SeasonPass::ISeasonPassPurchaseAvailability>().get()),
              dynamic_cast<void*>(pass.get()));
    EXPECT_FALSE(pass->CurrentSeasonId()) << "no season is known yet";

    auto chests = container->Resolve<T::Social::ClanChestController>();
    const auto processors = container->ResolveAll<T::Payment::IVoucherProcessor>();
    EXPECT_TRUE(std::any_of(processors.begin(), processors.end(), [&chests](const auto& processor) {
        return dynamic_cast<void*>(processor.get()) == dynamic_cast<void*>(chests.get());
    })) << "the clan chests' controller is one of the payment controller's processors";
}

// Answers each consumption with the scripted answer, or fails with a transport error.
class ConsumingClient final : public T::SeasonPass::ApiGateway::IPlayerSeasonPassClient {
public:
    template <class R>
    static Runtime::Task<R> Unused() {
        return Runtime::FromException<R>(std::make_exception_ptr(Runtime::InvalidOperationException("unused")));
    }
    Runtime::Task<T::SeasonPass::Quests::ClaimQuestResponse> ClaimQuestsAsync(std::optional<std::vector<Runtime::Guid>>,
                                                                              Runtime::CancellationToken) override {
        return Unused<T::SeasonPass::Quests::ClaimQuestResponse>();
    }
    Runtime::Task<std::vector<Runtime::Guid>> ClaimTierResourcesAsync(Runtime::Guid,
                                                                      Runtime::CancellationToken) override {
        return Unused<std::vector<Runtime::Guid>>();
    }
    Runtime::Task<std::vector<T::SeasonPass::Quests::PlayerSeasonPassQuest>> IncrementQuestAsync(
        Runtime::Guid, int32_t, Runtime::CancellationToken) override {
        return Unused<std::vector<T::SeasonPass::Quests::PlayerSeasonPassQuest>>();
    }
    Runtime::Task<std::vector<T::SeasonPass::Quests::PlayerSeasonPassQuest>> IncrementQuestRangeAsync(
        T::SeasonPass::Quests::IncrementQuestRangeRequest, Runtime::CancellationToken) override {
        return Unused<std::vector<T::SeasonPass::Quests::PlayerSeasonPassQuest>>();
    }
    Runtime::Task<void> ClaimSeasonEndChestsAsync(Runtime::Guid, Runtime::CancellationToken) override {
        return Unused<void>();
    }
    Runtime::Task<T::SeasonPass::Players::PlayerSeasonPassResponse> GetAsync(Runtime::Guid,
                                                                             Runtime::CancellationToken) override {
        return Unused<T::SeasonPass::Players::PlayerSeasonPassResponse>();
    }
    Runtime::Task<T::SeasonPass::Purchases::PurchaseConsumptionResponse> ConsumePremiumSeasonPassPurchaseAsync(
        T::SeasonPass::Purchases::PurchaseConsumptionRequest request) override {
        requests.push_back(request);
        if (fail) return Unused<T::SeasonPass::Purchases::PurchaseConsumptionResponse>();
        return Runtime::FromResult(answer);
    }
    T::SeasonPass::Purchases::PurchaseConsumptionResponse answer;
    bool fail = false;
    std::vector<T::SeasonPass::Purchases::PurchaseConsumptionRequest> requests;
};

class PassConfiguration final
    : public T::SeasonPass::Configuration::SeasonPassProductIdProvider::ConfigurationProvider {
public:
    T::SeasonPass::SeasonPassConfiguration GetConfiguration() override { return {}; }
};

TEST(StoreWiringTest, ThePassAdapterSendsThePurchaseAndSeasonAndMapsTheServersVerdict) {
    auto client = std::make_shared<ConsumingClient>();
    T::Bootstrap::SeasonPassPurchaseAdapter adapter(
        std::make_shared<T::SeasonPass::Configuration::SeasonPassProductIdProvider>(
            std::make_shared<PassConfiguration>()),
        [client] { return client; });
    EXPECT_EQ(adapter.PremiumPassProductId(), "com.brask.quon.seasonpass");
    EXPECT_FALSE(adapter.Get()) << "not for sale without a season";

    struct Case {
        PurchaseConsumptionResponseType answer;
        PremiumPurchaseConsumption outcome;
    };
    const Case cases[] = {
        {PurchaseConsumptionResponseType::Success, PremiumPurchaseConsumption::Consumed},
        {PurchaseConsumptionResponseType::PurchaseAlreadyConsumed, PremiumPurchaseConsumption::AlreadyConsumed},
        {PurchaseConsumptionResponseType::BadRequest, PremiumPurchaseConsumption::Refused},
        {PurchaseConsumptionResponseType::PurchaseNotFound, PremiumPurchaseConsumption::Refused},
        {PurchaseConsumptionResponseType::UpstreamFailure, PremiumPurchaseConsumption::Refused},
        {PurchaseConsumptionResponseType::PurchaseDoesNotContainSeasonPass, PremiumPurchaseConsumption::Refused},
    };
    const Runtime::Guid purchase = Runtime::Guid::NewGuid();
    const Runtime::Guid season = Runtime::Guid::NewGuid();
    for (const Case& c : cases) {
        client->answer.Type = c.answer;
        client->answer.Message = "verdict " + std::to_string(static_cast<int>(c.answer));
        auto task = adapter.ConsumePremiumPurchaseAsync(purchase, season);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(task.Result().Outcome, c.outcome) << client->answer.Message;
        EXPECT_EQ(task.Result().Message, client->answer.Message);
    }
    ASSERT_EQ(client->requests.size(), 6u);
    EXPECT_EQ(client->requests[0].PurchaseId, purchase);
    EXPECT_EQ(client->requests[0].SeasonId, season);

    client->fail = true;
    auto failed = adapter.ConsumePremiumPurchaseAsync(purchase, season);
    EXPECT_TRUE(failed.IsFaulted() && failed.Exception() != nullptr) << "a transport error reaches the processor";

    T::Bootstrap::SeasonPassPurchaseAdapter unbound(
        std::make_shared<T::SeasonPass::Configuration::SeasonPassProductIdProvider>(
            std::make_shared<PassConfiguration>()),
        [] { return std::shared_ptr<ConsumingClient>(); });
    auto none = unbound.ConsumePremiumPurchaseAsync(purchase, season);
    EXPECT_TRUE(none.IsFaulted() && none.Exception() != nullptr);
}

}  // namespace
}  // namespace ClientTests
