// The out-of-energy popups: their prices, the buy button's state, the refill through the player
// controller's purchase (free, paid, failed into the gem shop), the timed close after a refill,
// and the close when the timer brings the last heart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "game/orchestration/events/EventManager.h"
#include "game/deck/ports/store/GemShop.h"
#include "profile_screens/energy_popups/GUIOutOfEnergyPopup.h"
#include "rewards/ports/profile/EnergyTickEvents.h"
#include "rewards/ports/store/GUIPriceLabel.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/tests/InfoBarFakes.h"
#include "ui/widgets/Countdowns.h"

namespace Brask::Tezra::Profile::EnergyPopups {
namespace {

// Keeps the gem prices in the order they were set, so a test can compare the whole list and notice
// a price that is set twice. Food prices are dropped.
class PriceLabel final : public Shop::GUIPriceLabel {
public:
    std::vector<int32_t> prices;
    void SetGemPrice(int32_t price, bool, bool) override { prices.push_back(price); }
    void SetFoodPrice(int32_t, bool, bool) override {}
};

// The task handed out belongs to `closed`, so the shop counts as open until the test sets that
// result. A test can look at the popup in between.
struct GemShop final : Shop::IGemShopFactory {
    std::vector<Shop::IAPScreenEntryPointType> opened;
    Runtime::TaskCompletionSource<void> closed;
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType entryPoint) override {
        opened.push_back(entryPoint);
        return closed.Task();
    }
};

class OutOfEnergyPopupTest : public EngineTests::EngineTest {
protected:
    Engine::GameObject* uiRoot = Make("UIRoot");
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // Takes the coordinator, so it must stay declared after it. The root is held as a Ref and
    // asked for on use, so a destroyed root gives null and not a dangling pointer.
    std::shared_ptr<UI::FullScreenPopupStack> stack = std::make_shared<UI::FullScreenPopupStack>(
        [root = Engine::Ref<Engine::GameObject>(uiRoot)] { return root.Get() ? root->Transform() : nullptr; },
        coordinator);
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<GemShop> shop = std::make_shared<GemShop>();
    Profile::Testing::FakePlayerInfo* info = MakeWith<Profile::Testing::FakePlayerInfo>("PlayerInfo");

    int32_t energy = 0;
    int32_t maxEnergy = 5;
    int32_t dailyEnergy = 0;
    int32_t gems = 100;
    int32_t price = 60;
    std::vector<bool> purchases;

    // These point at the widgets of the popup opened last. Another Open() replaces them, so the
    // first popup's widgets have to be checked before it.
    UI::GUI::Button* buy = nullptr;
    PriceLabel* cost = nullptr;
    Engine::Widgets::Label* free = nullptr;
    Engine::Widgets::Label* hearts = nullptr;

    OutOfEnergyPopupTest() {
        info->gemsBar = MakeWith<Profile::Testing::FakeGemsBar>("Gems");
        info->energyBar = MakeWith<Profile::Testing::FakeEnergyBar>("Energy");
    }

    // The lambdas read the fixture's fields when they are called, so a test can change energy or
    // gems after Open() and the popup works with the new values.
    OutOfEnergyServices Services() {
        OutOfEnergyServices services;
        services.Energy = [this] { return energy; };
        services.MaxEnergy = [this] { return maxEnergy; };
        services.DailyChallengeEnergy = [this] { return dailyEnergy; };
        services.TimeUntilNextEnergyGain = [] { return Runtime::TimeSpan::FromMinutes(3); };
        // The controller's purchase: free takes nothing, else it fails without the gems.
        services.PurchaseEnergyRefill = [this](bool freeRefill) {
            purchases.push_back(freeRefill);
            // The check comes before any change, so a failure leaves gems and hearts alone: 10
            // gems against a price of 60 stay 10, while 100 gems become 40.
            if (!freeRefill && gems < price) return Player::PurchaseStatus::Failed;
            if (!freeRefill) gems -= price;
            energy = maxEnergy;
            return Player::PurchaseStatus::Success;
        };
        services.WalletGems = [this] { return gems; };
        services.EnergyReplenishCost = [this] { return price; };
        services.DailyChallengeEnergyGemCost = [] { return 20; };
        services.MaxDailyChallengeEnergy = [] { return 5; };
        services.Events = bus;
        services.GemShop = shop;
        services.PlayerInfo = [this]() -> Profile::IGUIPlayerInfo* { return info; };
        return services;
    }

    // Widgets and services are in place before Init and Show, which work on them. The result is a
    // Ref because a popup may be destroyed after it closes, and a raw pointer would then dangle.
    template <class T = GUIOutOfEnergyPopup>
    Engine::Ref<T> Open(bool freeRefill) {
        auto* popup = MakeWith<T>("OutOfEnergyPopup");
        popup->SetUICoordinator(coordinator);
        buy = MakeWith<UI::GUI::Button>("Buy");
        cost = MakeWith<PriceLabel>("Cost");
        free = MakeWith<Engine::Widgets::Label>("Free");
        hearts = MakeWith<Engine::Widgets::Label>("Hearts");
        popup->m_buyButton = buy;
        popup->m_costLabel = cost;
        popup->m_freeForNowLabel = free;
        popup->m_heartsAmountLabel = hearts;
        popup->m_countDownWidget = MakeWith<UI::GUITimeCountdown>("Countdown");
        popup->SetServices(Services());
        popup->Init(std::make_shared<GUIOutOfEnergyPopup::InitContext>(freeRefill), *stack);
        popup->Show();
        return Engine::Ref<T>(popup);
    }
    // The null check has to come first: a popup that has closed may already be destroyed, and that
    // counts as not open.
    static bool IsOpen(const Engine::Ref<GUIOutOfEnergyPopup>& popup) {
        return popup.Get() != nullptr && popup->IsOpen();
    }
};

TEST_F(OutOfEnergyPopupTest, ThePricesOfBothVariants) {
    EXPECT_EQ(Open(false)->EnergyRefillCost(), 60);
    EXPECT_EQ(cost->prices, std::vector<int32_t>{60});
    // The daily challenge popup charges 20 gems for each heart missing from 5: with 2 left (5 - 2)
    // * 20 = 60, with 5 left 0, with none left 100.
    for (const auto& [left, expected] : {std::pair{2, 60}, std::pair{5, 0}, std::pair{0, 100}}) {
        dailyEnergy = left;
        EXPECT_EQ(Open<GUIOutOfEnergyDailyChallengePopup>(false)->EnergyRefillCost(), expected) << left << " of 5";
    }
}

TEST_F(OutOfEnergyPopupTest, WithHeartsLeftTheBuyButtonIsDisabledAndNoBarIsHeld) {
    // Set before Open(), because the button and the label are checked straight afterwards, with no
    // tick or frame in between.
    energy = 2;
    Engine::Ref<GUIOutOfEnergyPopup> popup = Open(false);
    EXPECT_FALSE(buy->IsEnabled());
    EXPECT_EQ(hearts->Text(), "2");
    EXPECT_FALSE(info->gemsBar->IsShown());
}

TEST_F(OutOfEnergyPopupTest, AFreeRefillShowsTheFreeLabelAndTakesNothing) {
    Engine::Ref<GUIOutOfEnergyPopup> popup = Open(true);
    EXPECT_TRUE(free->GameObject()->ActiveSelf());
    EXPECT_FALSE(cost->GameObject()->ActiveSelf());
    buy->PerformClick();
    // The flag given to Init reaches the controller as it is. With false the same click would have
    // taken 60 gems.
    EXPECT_EQ(purchases, std::vector<bool>{true});
    EXPECT_EQ(gems, 100);
}

TEST_F(OutOfEnergyPopupTest, AFailedPurchaseOpensTheGemShopAndThePopupStays) {
    gems = 10;
    Engine::Ref<GUIOutOfEnergyPopup> popup = Open(false);
    // With no hearts the popup holds both bars while it is open, unlike the popup opened with 2
    // hearts, which leaves the gems bar hidden.
    EXPECT_TRUE(info->gemsBar->IsShown());
    EXPECT_TRUE(info->energyBar->IsShown());
    buy->PerformClick();
    ASSERT_EQ(shop->opened,
              std::vector<Shop::IAPScreenEntryPointType>{Shop::IAPScreenEntryPointType::OutOfEnergyPopup});
    EXPECT_EQ(gems, 10) << "nothing is taken";
    EXPECT_FALSE(coordinator->IsInteractionAllowed(popup->GetInteractionLayer().get()))
        << "the shop holds the popup's layer";
    shop->closed.SetResult();
    // The popup waits for the shop's task, and the frames let it carry on and give its layer back.
    loop.RunFrames(2, kFrame);
    EXPECT_TRUE(coordinator->IsInteractionAllowed(popup->GetInteractionLayer().get()));
    // At 0.02 s a frame this is 4 s, well past the 2.4 s after which a refill closes the popup. A
    // failed purchase must not start that timer.
    loop.RunFrames(200, kFrame);
    EXPECT_TRUE(IsOpen(popup));
    popup->Back();
    EXPECT_FALSE(info->gemsBar->IsShown()) << "teardown lets the bars go";
}

TEST_F(OutOfEnergyPopupTest, ARefillChangesTheHeartsAfter1Point4SecondsAndClosesOneSecondLater) {
    Engine::Ref<GUIOutOfEnergyPopup> popup = Open(false);
    // Shared and captured by value, so the count stays valid whenever the handler runs, even while
    // the popup is being torn down.
    auto exits = std::make_shared<int32_t>(0);
    popup->Exited.Add([exits] { ++*exits; });
    buy->PerformClick();
    EXPECT_EQ(gems, 40) << "60 gems for the refill";
    // The controller has already set energy to 5 here. The label keeps the old number on purpose
    // until its delay is over.
    EXPECT_EQ(hearts->Text(), "0");
    // The frame counts lie close around the two moments. At 0.02 s a frame, 68 frames are 1.36 s
    // and 72 are 1.44 s; 118 are 2.36 s and 124 are 2.48 s.
    loop.RunFrames(68, kFrame);
    EXPECT_EQ(hearts->Text(), "0") << "before 1.4 s";
    loop.RunFrames(4, kFrame);
    EXPECT_EQ(hearts->Text(), "5") << "from 1.4 s";
    loop.RunFrames(46, kFrame);
    EXPECT_TRUE(IsOpen(popup)) << "open until 2.4 s";
    loop.RunFrames(6, kFrame);
    EXPECT_TRUE(popup.Get() == nullptr || popup->ClosingDown());
    // Asks for a second close while the first is under way. Exited must still be raised once,
    // which the last check counts.
    if (popup.Get() != nullptr) popup->CloseDialog();
    loop.RunFrames(30, kFrame);
    EXPECT_FALSE(IsOpen(popup));
    EXPECT_EQ(*exits, 1) << "the dialog closes once";
}

TEST_F(OutOfEnergyPopupTest, TheLastHeartClosesThePopupOnTopButNotUnderAnother) {
    Engine::Ref<GUIOutOfEnergyPopup> popup = Open(false);
    auto* above = MakeWith<UI::GUIFullscreenPopup>("Above");
    above->Init(std::make_shared<UI::GUIFullscreenPopup::InitContextBase>(), *stack);
    above->Show();
    // The hearts are filled without a purchase, so the tick is what tells the popup about them.
    energy = maxEnergy;
    bus->Send(Saga::EnergyTimeTickEventArgs{Runtime::TimeSpan()});
    EXPECT_FALSE(popup->ClosingDown()) << "another popup lies above";
    // Only the close depends on being on top; the number of hearts is refreshed under another
    // popup too.
    EXPECT_EQ(hearts->Text(), "5");
    above->Back();
    // The earlier tick did not close the popup, so a new one is sent now that nothing lies above
    // it.
    bus->Send(Saga::EnergyTimeTickEventArgs{Runtime::TimeSpan()});
    EXPECT_TRUE(popup->ClosingDown());
}

}  // namespace
}  // namespace Brask::Tezra::Profile::EnergyPopups
