/*
 * Plays finished purchases through the gem shop's completion step and checks what the player gets
 * and in what order. A test puts deliveries into the persistent section that the purchase ledger
 * reads, builds the completion on the fixture's fakes and calls it with a product. The completion
 * may first save to the cloud, then hands out the delivery, shows the loyalty popup and refreshes
 * the shop, and the fakes record each of these. The fakes are shared by all cases of a test, so
 * the loops clear them before each pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "engine/tests/EngineTestSupport.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/store/billing/DelayedPurchasePersistentData.h"
#include "runtime/Enum.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/Task.h"
#include "store/billing/LoyaltySystem.h"
#include "store/billing/PurchaseLedger.h"
#include "store/shop/GemShopPurchaseCompletion.h"
#include "store/shop/IGUIShopItem.h"
#include "store/shop/ShopBundleHandler.h"
#include "store/tests/StoreScreenFakes.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra;
using Configuration::PurchaseCloudSyncFlag;
using Configuration::TEZRAIAPType;
using GemShopPurchaseCompletionTestsRewardType = GameServer::Common::Models::Rewards::RewardType;
using Shop::ProductPtr;
using GemShopPurchaseCompletionTestsStrings = std::vector<std::string>;

// The points default to 0, for tests in which the loyalty popup does not matter.
ProductPtr GemShopPurchaseCompletionTestsMakeProduct(const std::string& id, TEZRAIAPType type, int32_t points = 0) {
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = id;
    auto product = std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
    product->Type = type;
    product->LoyaltyPoints = points;
    return product;
}

// A grid card that knows its product and ignores the rest. It has no bundle item, so the
// completion must cope with a null there.
class GemShopPurchaseCompletionTestsCard final : public Shop::IGUIShopItem {
public:
    explicit GemShopPurchaseCompletionTestsCard(ProductPtr product) : product(std::move(product)) {}
    std::string ItemId() const override { return product->Id(); }
    ProductPtr Product() const override { return product; }
    void SetPurchasePending(bool) override {}
    Shop::BundleShopItem* GetBundleItem() override { return nullptr; }
    Engine::Vector3 Position() const override { return {}; }
    void ActivateDiscount(int32_t) override {}
    void DisableDiscount() override {}
    ProductPtr product;
};

// Stands for the shop screen and writes the calls that change it into one list, so their order and
// number can be compared. It offers neither a bundle strip nor an origin for the popup, so the
// tests run with null for both.
class Host final : public Shop::IGemShopPurchaseHost {
public:
    std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> ShopLayer() override { return layer; }
    // The base for the render queues expected below: the delivery is handed out at 3500 and the
    // first-purchase rewards at 4700, which is 500 and 1700 above it.
    int32_t ShopRenderQueue() override { return 3000; }
    Shop::ShopBundleHandler* BundleStrip() override { return nullptr; }
    std::vector<std::shared_ptr<Shop::IGUIShopItem>> GridItems() override { return grid; }
    Engine::Transform* LoyaltyPopupOrigin() override { return nullptr; }
    void SetBackButtonEnabled(bool enabled) override { calls.push_back(enabled ? "back on" : "back off"); }
    void RefreshShop(const ProductPtr& product) override { calls.push_back("refresh " + product->Id()); }
    std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer =
        std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("GemShop");
    std::vector<std::shared_ptr<Shop::IGUIShopItem>> grid;
    GemShopPurchaseCompletionTestsStrings calls;
};

class GemShopPurchaseCompletionTestsLauncher final : public LoyaltyProgram::ILoyaltyInfoPopupLauncher {
public:
    // Completes at once, so the popup itself does not hold up the refresh that follows it. The
    // points are kept to show both that it was opened and with what number.
    Runtime::Task<void> Show(int32_t pointsGained) override {
        shown.push_back(pointsGained);
        return Runtime::CompletedTask();
    }
    std::vector<int32_t> shown;
};

class GemShopPurchaseCompletionTestsDeliveredSection final
    : public Commons::Persistence::IPersistentDataProvider<Store::Billing::DelayedPurchasePersistentData> {
public:
    // Hands out the same shared object on each call, so a delivery that a test adds later is seen
    // by the ledger made in the constructor.
    std::shared_ptr<Store::Billing::DelayedPurchasePersistentData> Value() const override { return data; }
    std::shared_ptr<Store::Billing::DelayedPurchasePersistentData> data =
        std::make_shared<Store::Billing::DelayedPurchasePersistentData>();
};

class GemShopPurchaseCompletionTest : public EngineTests::EngineTest {
protected:
    GemShopPurchaseCompletionTest() {
        // The shop's layer has to be known to the coordinator before a completion runs, because
        // the presentation works as an operation on that layer.
        coordinator->PushLayer(host.layer);
        ledger = std::make_shared<Core::BillingSystem::DelayedPurchase::PurchaseLedger>(
            delivered, std::make_shared<Commons::ServerTime::MockServerTime>(0));
        // The factory is preset with this one reward, so what a delivery holds is only whether it
        // has rewards, not which. The type differs from the gems, which lets a test tell the two
        // apart.
        rewards->listed = {
            std::make_shared<StoreTesting::PlainReward>(GemShopPurchaseCompletionTestsRewardType::BlackPearl, 3)};
    }

    // Builds a completion on the fixture's fakes. The lambdas read the fixture's fields when
    // called, so the flags can be changed between cases. The completion keeps a reference to the
    // host and so must not outlive the fixture.
    std::unique_ptr<Shop::GemShopPurchaseCompletion> Make() {
        Shop::GemShopPurchaseCompletion::Services services;
        services.PurchaseSyncFlag = [this] { return syncFlag; };
        services.IsSignedInExternally = [this] { return signedIn; };
        services.SynchronizeWithCloud = [this]() -> Runtime::Task<void> {
            // The count and the input state are taken before the failure, so a save that fails is
            // recorded like one that succeeds.
            ++syncs;
            inputDuringSync = inputOn;
            if (syncFails) throw std::runtime_error("offline");
            // The delay keeps the save running after OnPurchaseDone has returned, which gives the
            // test a moment to look at the state in between.
            co_await Runtime::Delay(100);
        };
        services.EnableUserInput = [this](bool on) { inputOn = on; };
        services.Coordinator = coordinator;
        services.RewardFactory = rewards;
        services.RewardSystem = system;
        services.PurchaseLedger = ledger;
        services.TweakData = tweak;
        services.LoyaltyPoints = std::make_shared<Shop::LoyaltyPointsHandler>(
            host.layer, 0.5f, Shop::LoyaltyPointsHandler::Services{coordinator, launcher, nullptr});
        return std::make_unique<Shop::GemShopPurchaseCompletion>(host, std::move(services));
    }

    void Deliver(const std::string& id, const std::string& receipt, int32_t gems, bool withRewards,
                 bool withFirstPurchaseRewards) {
        Store::Billing::DeliveredPurchase delivery;
        delivery.ReceiptId = receipt;
        delivery.ProductId = id;
        delivery.Gems = gems;
        // An empty dictionary is enough to mark the rewards as present, since their content comes
        // from the preset factory. Leaving the field alone means the delivery has none.
        if (withRewards) delivery.RewardsData = {Configuration::RewardDictionary{}};
        if (withFirstPurchaseRewards) delivery.FirstPurchaseRewardData = {Configuration::RewardDictionary{}};
        delivered->data->DeliveredPurchases.push_back(delivery);
    }

    void Wait(double seconds) {
        // The small tolerance takes up the rounding error of adding frame times. Without it a sum
        // just short of the target would cost one more frame.
        for (double passed = 0.0; passed < seconds - 1e-9; passed += kFrame) loop.Step(kFrame);
    }

    Host host;
    std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator = std::make_shared<Brask::Tezra::UI::UICoordinator>();
    std::shared_ptr<StoreTesting::PresetRewardFactory> rewards = std::make_shared<StoreTesting::PresetRewardFactory>();
    std::shared_ptr<StoreTesting::RecordingRewardSystem> system =
        std::make_shared<StoreTesting::RecordingRewardSystem>();
    std::shared_ptr<GemShopPurchaseCompletionTestsDeliveredSection> delivered =
        std::make_shared<GemShopPurchaseCompletionTestsDeliveredSection>();
    std::shared_ptr<Core::BillingSystem::DelayedPurchase::PurchaseLedger> ledger;
    std::shared_ptr<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>
        tweak = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>();
    std::shared_ptr<GemShopPurchaseCompletionTestsLauncher> launcher =
        std::make_shared<GemShopPurchaseCompletionTestsLauncher>();
    // No save by default, so tests that are not about the cloud go straight to the presentation.
    PurchaseCloudSyncFlag syncFlag = PurchaseCloudSyncFlag::NeverSync;
    bool signedIn = false;
    bool syncFails = false;
    int syncs = 0;
    bool inputOn = true;
    // Empty means that no save ran, which a plain bool could not tell apart from input being off.
    std::optional<bool> inputDuringSync;
};

TEST_F(GemShopPurchaseCompletionTest, AFirstPurchaseHandsOutItsDeliveryThenItsFirstPurchaseRewardsAt4700) {
    auto pack = GemShopPurchaseCompletionTestsMakeProduct("pack", TEZRAIAPType::GemsPurchase, 12);
    host.grid = {std::make_shared<GemShopPurchaseCompletionTestsCard>(pack)};
    // Three deliveries of one product with a receipt each. A call presents one of them, in the
    // order added: R1 gives two hand-outs, R2 one and R3 two, so the total goes 2, 3, 5.
    Deliver("pack", "R1", 500, true, true);
    Deliver("pack", "R2", 500, true, false);
    Deliver("pack", "R3", 500, true, true);
    auto completion = Make();

    Runtime::Task<void> first = completion->OnPurchaseDone(pack, true);
    Wait(1.0);
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_EQ(system->handouts.size(), 2u);
    // Two rewards in the first hand-out: the 500 gems of the delivery and the preset reward behind
    // them.
    ASSERT_EQ(system->handouts[0].rewards.size(), 2u);
    EXPECT_EQ(system->handouts[0].rewards[0]->RewardType(), GemShopPurchaseCompletionTestsRewardType::HardCurrency)
        << "the gems first";
    EXPECT_EQ(system->handouts[0].rewards[0]->Amount(), 500);
    EXPECT_EQ(system->handouts[0].renderQueue, 3500);
    EXPECT_TRUE(system->handouts[0].registers);
    EXPECT_EQ(system->handouts[1].renderQueue, 4700);
    // The popup shows the 12 points of the product. They do not come from the delivery, which
    // carries no points.
    EXPECT_EQ(launcher->shown, (std::vector<int32_t>{12}));
    EXPECT_EQ(host.calls, (GemShopPurchaseCompletionTestsStrings{"refresh pack"}));
    EXPECT_TRUE(ledger->Find("R1")->Presented);
    // The operation on the shop's layer must have ended, or the layer would stay occupied after
    // the purchase.
    EXPECT_TRUE(host.layer->CurrentOperation->HasFinished());

    // Whether the first-purchase rewards go is the delivery's record alone (the shop's own list of
    // purchases knows only what its screen saw): a delivery without them is one hand-out, and a
    // later one that holds them gets them.
    Runtime::Task<void> second = completion->OnPurchaseDone(pack, true);
    Wait(1.0);
    // Only one more hand-out, although the product and the arguments are the same as before: R2
    // holds no first-purchase rewards.
    EXPECT_EQ(system->handouts.size(), 3u);
    EXPECT_TRUE(ledger->Find("R2")->Presented);
    Runtime::Task<void> third = completion->OnPurchaseDone(pack, true);
    Wait(1.0);
    ASSERT_EQ(system->handouts.size(), 5u);
    // Index 4 is the second hand-out of R3, so the first-purchase rewards again go to the higher
    // render queue.
    EXPECT_EQ(system->handouts[4].renderQueue, 4700);
    EXPECT_TRUE(ledger->Find("R3")->Presented);
}

TEST_F(GemShopPurchaseCompletionTest, WhatIsHandedOutAndWhetherThePopupShows) {
    struct Case {
        const char* name;
        int32_t gems;
        bool withRewards;
        bool presentedBefore;
        bool loyaltyOff;
        bool success;
        size_t handouts;
        size_t popups;
        GemShopPurchaseCompletionTestsStrings calls;
    };
    // The first and second rows both hand out nothing but differ in the popup. A delivery without
    // content still earns its loyalty points, while one that was presented before shows no popup
    // again. In the last row the delivery is there, but a failed purchase leaves it alone and does
    // not even refresh.
    const std::vector<Case> cases = {
        {"0 gems and no rewards: nothing handed out, still refreshed",
         0,
         false,
         false,
         false,
         true,
         0,
         1,
         {"refresh pack"}},
        {"presented by the start screen already: no second hand-out",
         100,
         true,
         true,
         false,
         true,
         0,
         0,
         {"refresh pack"}},
        {"loyalty switched off: no popup, refreshed at once", 100, true, false, true, true, 1, 0, {"refresh pack"}},
        {"a failed purchase changes nothing", 100, true, false, false, false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        system->handouts.clear();
        launcher->shown.clear();
        host.calls.clear();
        // The deliveries must go too, since the receipt R1 is used again in each pass and an old
        // entry could already be marked as presented.
        delivered->data->DeliveredPurchases.clear();
        Deliver("pack", "R1", c.gems, c.withRewards, false);
        // Marking comes after Deliver because the ledger needs the entry to exist. It puts the
        // delivery in the state it has when another screen has shown it.
        if (c.presentedBefore) ledger->MarkPresented("R1");
        tweak->value.ABGroupDisableLoyaltyPoints = c.loyaltyOff;
        auto pack = GemShopPurchaseCompletionTestsMakeProduct("pack", TEZRAIAPType::GemsPurchase, 8);
        auto completion = Make();
        Runtime::Task<void> done = completion->OnPurchaseDone(pack, c.success);
        // No frame has been stepped yet, so these cases must refresh within the call itself. The
        // others are checked after the wait only.
        if (c.loyaltyOff || c.presentedBefore) {
            EXPECT_EQ(host.calls, c.calls) << "refreshed without waiting";
        }
        Wait(1.0);
        EXPECT_TRUE(done.IsCompleted());
        EXPECT_EQ(system->handouts.size(), c.handouts);
        EXPECT_EQ(launcher->shown.size(), c.popups);
        EXPECT_EQ(host.calls, c.calls);
    }
}

TEST_F(GemShopPurchaseCompletionTest, TheCloudSaveComesFirstAsConfiguredWithInputOffUntilItEnds) {
    struct Case {
        PurchaseCloudSyncFlag flag;
        bool signedIn;
        bool fails;
        bool syncs;
    };
    // A sync flag that depends on a sign-in is tried both ways. AlwaysSync runs without one, once
    // with a save that fails, and NeverSync stays off even when signed in.
    const std::vector<Case> cases = {
        {PurchaseCloudSyncFlag::AlwaysSync, false, false, true},
        {PurchaseCloudSyncFlag::AlwaysSync, false, true, true},
        {PurchaseCloudSyncFlag::FacebookConnectionOnlySync, true, false, true},
        {PurchaseCloudSyncFlag::FacebookConnectionOnlySync, false, false, false},
        {PurchaseCloudSyncFlag::SyncIfConnectedToExternalNetwork, true, false, true},
        {PurchaseCloudSyncFlag::SyncIfConnectedToExternalNetwork, false, false, false},
        {PurchaseCloudSyncFlag::NeverSync, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Runtime::EnumToString(c.flag) + (c.signedIn ? " signed in" : "") + (c.fails ? " failing" : ""));
        system->handouts.clear();
        delivered->data->DeliveredPurchases.clear();
        Deliver("pack", "R1", 100, false, false);
        syncFlag = c.flag;
        signedIn = c.signedIn;
        syncFails = c.fails;
        syncs = 0;
        // Reset in each pass, or the value of an earlier save would pass for one made in this
        // case.
        inputDuringSync.reset();
        auto completion = Make();
        Runtime::Task<void> done = completion->OnPurchaseDone(
            GemShopPurchaseCompletionTestsMakeProduct("pack", TEZRAIAPType::GemsPurchase), true);
        // A failing save is left out because it throws before its delay, so nothing guarantees
        // that the save is still running when the call returns.
        if (c.syncs && !c.fails) {
            EXPECT_FALSE(inputOn) << "input is off while the save runs";
            EXPECT_TRUE(system->handouts.empty()) << "the presentation waits for the save";
        }
        Wait(1.0);
        EXPECT_TRUE(done.IsCompleted());
        EXPECT_EQ(syncs, c.syncs ? 1 : 0);
        if (c.syncs) {
            // Checked for the failing save too: input must be off by the time the save starts,
            // whatever comes of it.
            EXPECT_EQ(inputDuringSync, std::optional<bool>(false));
        }
        // This matters most for the failing save, because input left off after an error would lock
        // the player out of the shop.
        EXPECT_TRUE(inputOn) << "input is back on";
        // A save that fails or is skipped does not cost the player the purchase: the 100 gems are
        // handed out once in each case.
        EXPECT_EQ(system->handouts.size(), 1u) << "the purchase is presented either way";
    }
}

}  // namespace
