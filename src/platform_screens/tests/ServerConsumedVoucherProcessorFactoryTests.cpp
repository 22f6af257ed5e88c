/*
 * Checks that the factory builds a season pass voucher processor from what the service locator
 * holds, and that it refuses to build one without the season pass service. The fixture fills the
 * locator with small stubs before each test and empties it afterwards, because the locator is
 * static state that would otherwise leak into other tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/logging/KXDebugLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "platform_screens/payment/ServerConsumedVoucherProcessorFactory.h"
#include "runtime/Exception.h"
#include "store/billing/IVantorBilling.h"
#include "store/ports/season_pass/SeasonPassPurchase.h"

namespace {

using namespace Brask::Tezra;
using PlatformScreens::Payment::ServerConsumedVoucherProcessorFactory;

// Swallows events and returns a default handler key, so nothing is ever delivered to a handler.
class QuietBus final : public GameStates::IEventManager {
protected:
    void SendEvent(const Runtime::TypeInfo&, const void*) override {}
    GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo&, ErasedHandler) override { return {}; }
    void RemoveHandlerOf(const Runtime::TypeInfo&, GameStates::EventHandlerKey) override {}
};

// A null billing service is enough here, since the tests only build the processor and ask what it
// can process; consuming a voucher may need a real one.
class NoBilling final : public BillingSystem::IVantorBillingProvider {
public:
    std::shared_ptr<BillingSystem::IVantorBilling> GetOrCreateBillingService() override { return nullptr; }
};

// The product id "pass" is what decides which voucher the processor accepts. There is no current
// season.
class PassOnly final : public Store::SeasonPass::ISeasonPassPurchase {
public:
    std::string PremiumPassProductId() override { return "pass"; }
    std::optional<Runtime::Guid> CurrentSeasonId() override { return std::nullopt; }
    Runtime::Task<Store::SeasonPass::PremiumPurchaseConsumptionResult> ConsumePremiumPurchaseAsync(
        Runtime::Guid, Runtime::Guid) override {
        // The task is already complete, so awaiting it does not suspend.
        return Runtime::FromResult(Store::SeasonPass::PremiumPurchaseConsumptionResult{});
    }
};

class ServerConsumedVoucherProcessorFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::ServiceLocator<BillingSystem::IVantorBillingProvider>::SetService(std::make_shared<NoBilling>());
        ::ServiceLocator<Store::SeasonPass::ISeasonPassPurchase>::SetService(std::make_shared<PassOnly>());
        ::ServiceLocator<GameStates::IEventManager>::SetService(std::make_shared<QuietBus>());
        ::ServiceLocator<Commons::Logging::IDebugLogger>::SetService(
            std::make_shared<Commons::Logging::KXDebugLogger>());
    }
    void TearDown() override { Commons::ServiceLocator::ForgetAllServices(); }
};

TEST_F(ServerConsumedVoucherProcessorFactoryTest, BuildsTheSeasonPassProcessorOverTheLocatedServices) {
    const std::shared_ptr<Payment::IVoucherProcessor> processor = ServerConsumedVoucherProcessorFactory::Create();
    // The payment controller tells a server-consumed processor by its type.
    ASSERT_NE(std::dynamic_pointer_cast<Payment::ServerConsumedVoucherProcessor>(processor), nullptr);
    // Both vouchers have the same voucher id, so the differing answers can come only from the
    // product id.
    EXPECT_TRUE(processor->CanProcess(Payment::Voucher{"id", "pass"}));
    EXPECT_FALSE(processor->CanProcess(Payment::Voucher{"id", "gems.size.1"}));
}

// Registering null over the fixture's stub leaves the other three services in place, so the
// exception can be about the season pass alone.
TEST_F(ServerConsumedVoucherProcessorFactoryTest, AServiceTheLocatorLacksIsNamed) {
    ::ServiceLocator<Store::SeasonPass::ISeasonPassPurchase>::SetService(nullptr);
    try {
        ServerConsumedVoucherProcessorFactory::Create();
        // Reached only when Create returns normally. An exception of another type is not caught
        // below and fails the test as well.
        ADD_FAILURE() << "a processor without the season pass";
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "seasonPass");
    }
}

}  // namespace
