/*
 * Drives the shop's presenters through views that merely record what they are told, and checks
 * paging, slot contents, expiry, the confirmation and the purchase flow. Open builds a presenter
 * on a test controller and starts it with the view; the presenter asks for pages, and a page makes
 * slots and hands them to their item presenters. A test then clicks a slot, buys or fires the
 * countdown, and reads the recorded values. TearDown has to end what is still open. The last two
 * tests use their own setup, for the service lookup and for the view's identity.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "events/currency/EventCurrencyInfoBar.h"
#include "events/currency/shop/EventShopBuilder.h"
#include "events/currency/shop/EventShopController.h"
#include "events/currency/shop/EventShopItemPresenter.h"
#include "events/currency/shop/EventShopPresenter.h"
#include "events/currency/shop/EventShopView.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "rewards/ports/flock/BirdServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::Currency::Shop {
namespace {

using namespace ScreenTesting;
using EventShopScreensTestsLayout = Rewards::RewardContainerType;
using EventShopScreensTestsTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;

// The reward type is passed in, so the same class serves as an owned hat (Costume) and as an
// upgrade (CostumeEvolution); the set is fixed and the bird is chosen per test.
class ShopScreensTestsCostumeReward final : public Rewards::BaseReward, public Rewards::ICostumeReward {
public:
    ShopScreensTestsCostumeReward(FakeRewardType type, std::string bird)
        : BaseReward(type, 1, "Hat", "A hat", "art"), m_bird(std::move(bird)) {}
    Costumes::CostumePartId CostumePartId() const override { return {"Set1", m_bird}; }
    Rewards::RewardPtr ReplacementReward() const override { return nullptr; }

private:
    std::string m_bird;
};

using ShopScreensTestsController = ScreenTestShopController;
using ShopScreensTestsAssets = ScreenTestShopAssets;

// A limit of 0 means unlimited: such a slot gets no purchase counter, while a limit of 5 with two
// bought shows 3 of 5.
EventShopItemPtr ShopScreensTestsItem(int32_t id, int32_t limit = 0, Rewards::RewardPtr reward = nullptr) {
    return ScreenTestShopItem(id, limit, std::move(reward));
}

class ShopScreensTestsPopup;

// Every confirmation made, so that the fixture can close those a test left open (an open one
// holds its slot's confirmation flow, which holds the popup).
std::vector<std::weak_ptr<ShopScreensTestsPopup>>& ShopScreensTestsOpenPopups() {
    // The entries are weak, so the list itself keeps no confirmation alive; one that is already
    // gone simply fails to lock in TearDown.
    static std::vector<std::weak_ptr<ShopScreensTestsPopup>> popups;
    return popups;
}

// Records the presenter's calls in plain fields. A later call overwrites an earlier one, so a test
// sees the last text or advice; the counters tell how often the connecting popup and the closing
// were asked for.
class ShopScreensTestsPopup final : public IEventShopConfirmationPopupView {
public:
    std::string setup;
    std::vector<int32_t> boosts;
    std::optional<EventShopScreensTestsTier> target;
    std::string title, description, price, purchasesLeft, additionalFlockpower, advisory;
    float advisorySeconds = 0.0f;
    bool canBuy = false;
    bool duplicate = false;
    bool itemHidden = false;
    int32_t connectingShown = 0;
    int32_t connectingClosed = 0;
    int32_t backs = 0;
    // Stands for the popup's lifetime: whoever waits in ShowAndWaitUntilClosedAsync goes on once
    // this completes, through BackAfterTween, through a test directly or through TearDown.
    std::shared_ptr<Runtime::TaskCompletionSource<void>> closed =
        std::make_shared<Runtime::TaskCompletionSource<void>>();

    void NormalSetup(Rewards::RewardPtr) override { setup = "normal"; }
    void CostumeSetup(Rewards::RewardPtr, bool isDuplicate, const std::string&) override {
        setup = "costume";
        duplicate = isDuplicate;
    }
    void EvolutionEventSetup(Rewards::RewardPtr, CostumeEvolutionTier tier, const std::vector<int32_t>& b) override {
        setup = "evolution";
        target = tier;
        boosts = b;
    }
    void SetTexts(const std::string& t, const std::string& d) override {
        title = t;
        description = d;
    }
    void SetPrice(const std::string& p, std::shared_ptr<::Engine::Sprite>, bool afford) override {
        price = p;
        canBuy = afford;
    }
    void ShowPurchasesLeftLabel(const std::string& text) override { purchasesLeft = text; }
    void SetAdditionalFlockpowerForDuplicates(const std::string& text) override { additionalFlockpower = text; }
    void ShowAdvisoryBird(const std::string& text, float seconds) override {
        advisory = text;
        advisorySeconds = seconds;
    }
    void HideItem() override { itemHidden = true; }
    void ShowConnectingPopup() override { ++connectingShown; }
    Runtime::Task<void> CloseConnectingPopup() override {
        ++connectingClosed;
        // An already completed task lets the purchase flow run on within the same call, so the
        // tests can check results right after OnBuyClicked.
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> BackAfterTween() override {
        ++backs;
        // Try, because the popup may have been completed before; a second close then changes
        // nothing but the count.
        closed->TrySetResult();
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> ShowAndWaitUntilClosedAsync() override { return closed->Task(); }
};

// The optional fields separate "never set" from a set value: an unlimited item has to leave
// counter empty, which a default pair of zeros could not show.
class ShopScreensTestsSlot final : public IEventShopItemView {
public:
    std::string price;
    bool canBuy = false;
    std::optional<EventShopScreensTestsLayout> layout;
    std::function<std::shared_ptr<UI::UIOperation>()> click;
    std::optional<bool> purchasable;
    std::string advisory;
    float advisorySeconds = 0.0f;
    std::string unavailable;
    std::optional<std::pair<int32_t, int32_t>> counter;
    bool duplicateMarker = false;
    std::shared_ptr<ShopScreensTestsPopup> popup;
    int32_t popupsOpened = 0;

    void SetPrice(const std::string& p, std::shared_ptr<::Engine::Sprite>, bool afford) override {
        price = p;
        canBuy = afford;
    }
    void SetRewardContainer(Rewards::RewardPtr, EventShopScreensTestsLayout l) override { layout = l; }
    void SetButtonDelegate(std::function<std::shared_ptr<UI::UIOperation>()> handler) override {
        click = std::move(handler);
    }
    void SetPurchasable(bool value) override { purchasable = value; }
    void ShowAdvisoryBird(const std::string& text, float seconds) override {
        advisory = text;
        advisorySeconds = seconds;
    }
    // Opening again replaces popup, so a reference to the previous one must not be used afterwards
    // unless something else still holds it. The new one is also listed for TearDown.
    std::shared_ptr<IEventShopConfirmationPopupView> ShowConfirmationPopup(EventShopConfirmationContext) override {
        ++popupsOpened;
        popup = std::make_shared<ShopScreensTestsPopup>();
        ShopScreensTestsOpenPopups().push_back(popup);
        return popup;
    }
    void SetColors(::Engine::Color, ::Engine::Color, ::Engine::Color, ::Engine::Color) override {}
    void SetDuplicateHatElements(bool visible) override { duplicateMarker = visible; }
    void SetUnavailableLabel(const std::string& text) override { unavailable = text; }
    void ShowMaxPurchasesLabel(int32_t remaining, int32_t max) override { counter = {remaining, max}; }
};

class ShopScreensTestsPage final : public IEventShopPage {
public:
    std::vector<std::shared_ptr<ShopScreensTestsSlot>> slots;
    void CreateShopItemSlot(std::shared_ptr<IEventShopItemPresenter> presenter) override {
        slots.push_back(std::make_shared<ShopScreensTestsSlot>());
        // Init is where the item presenter fills the slot, so the slot is stored first and handed
        // over as a shared pointer the presenter may keep.
        presenter->Init(slots.back());
    }
};

class ShopScreensTestsView final : public IEventShopView {
public:
    int32_t perPage = 3;
    std::vector<std::shared_ptr<ShopScreensTestsPage>> pages;
    // Starts at -1 so that "no indicator was ever created" differs from 0, which
    // ClearPageIndicators sets.
    int32_t indicatorDots = -1;
    std::string title, description;
    int32_t backs = 0;
    int32_t scrollRefreshes = 0;

    void SetTexts(const std::string& t, const std::string& d) override {
        title = t;
        description = d;
    }
    int32_t GetMaxItemsPerPage() override { return perPage; }
    std::shared_ptr<IEventShopPage> CreatePage() override {
        pages.push_back(std::make_shared<ShopScreensTestsPage>());
        return pages.back();
    }
    void DeletePage(std::shared_ptr<IEventShopPage> page) override {
        // Pages are matched by identity, not by content; a page that is not in the list removes
        // nothing.
        std::erase_if(pages, [&](const auto& held) { return held == page; });
    }
    void ResetScrollView() override {}
    void CreatePageIndicator(int32_t count) override { indicatorDots = count; }
    void ClearPageIndicators() override { indicatorDots = 0; }
    void SetBackground(std::shared_ptr<::Engine::Sprite>) override {}
    void SetDecorations(std::shared_ptr<::Engine::Sprite>, std::shared_ptr<::Engine::Sprite>) override {}
    void RepositionPages() override {}
    void SetInfoPopupButtonHandler(std::function<std::shared_ptr<UI::UIOperation>()>) override {}
    Runtime::Task<void> BackAfterTween() override {
        ++backs;
        return Runtime::CompletedTask();
    }
    void RefreshScrollView() override { ++scrollRefreshes; }
    UI::DependencyOwner DependencyOwner() override { return owner; }
    UI::DependencyIdentity owner;
};

// A countdown whose expiry the test calls.
class ShopScreensTestsCountdown final : public UI::Components::ITimeLabelPresenter {
public:
    // Empty until the presenter starts the countdown with a callback, so a test may call it only
    // after Open. The overload without a callback leaves it as it is.
    OnExpired expired;
    bool stopped = false;
    bool IsTimeExpired() const override { return false; }
    bool IsPastTime(Runtime::DateTime) const override { return false; }
    void StartUpdate(OnExpired onExpired) override { expired = std::move(onExpired); }
    void StartUpdate(Runtime::DateTime, OnExpired onExpired) override { expired = std::move(onExpired); }
    void StartUpdate(Runtime::DateTime) override {}
    void StartUpdateUntil(OnExpiredShouldStop) override {}
    void StartUpdateUntil(Runtime::DateTime, OnExpiredShouldStop) override {}
    void StopUpdate() override { stopped = true; }
    void SetTimerLocalizationKey(const std::string&) override {}
    void SetOnTimeExpiredKey(std::optional<std::string>) override {}
    void SetDisableLabelOnStop(bool) override {}
    void SetTimerWithoutDescription() override {}
    Runtime::Task<bool> RunUntilExpiredAsync(const std::string&, Runtime::DateTime, const std::string&) override {
        return Runtime::FromResult(true);
    }
};

struct EventShopScreensTestsFixture : ::testing::Test {
    std::shared_ptr<ShopScreensTestsController> controller = std::make_shared<ShopScreensTestsController>();
    std::shared_ptr<ShopScreensTestsView> view = std::make_shared<ShopScreensTestsView>();
    std::shared_ptr<ShopScreensTestsCountdown> countdown = std::make_shared<ShopScreensTestsCountdown>();
    std::vector<Runtime::Guid> conversions;
    std::shared_ptr<EventShopPresenter> presenter;

    void Open() {
        EventShopScreenServices services;
        // The expected texts in these tests are therefore localisation keys with an argument after
        // a bar, as in "Event-Shop-Purchases-left|3", and not translated sentences.
        services.Localization = std::make_shared<KeyTexts>();
        services.Locale = std::make_shared<PlainLocale>();
        // The same countdown serves each Open of a test, so after a second Open its callback
        // belongs to the newer presenter.
        services.CreateCountdown = [this](IEventShopView&) { return countdown; };
        services.OpenConversion = [this](Runtime::Guid id) { conversions.push_back(id); };
        presenter = std::make_shared<EventShopPresenter>(controller, std::make_shared<ShopScreensTestsAssets>(),
                                                         std::move(services));
        presenter->Init(view);
    }
    // Looks the slot up in the current view on each call, so after a rebuild it finds the new
    // slot. A wrong index throws from at() instead of reading past the end.
    ShopScreensTestsSlot& Slot(size_t page, size_t slot) { return *view->pages.at(page)->slots.at(slot); }
    void TearDown() override {
        // Only the last presenter and view are known here; a test that opens the shop several
        // times may have to terminate the earlier ones itself.
        if (presenter) presenter->Terminate(view.get());
        for (const auto& weak : ShopScreensTestsOpenPopups()) {
            // The local shared pointer keeps the popup alive while its completion ends the waiting
            // flow, which may let go of the last other reference to it.
            if (auto open = weak.lock()) open->closed->TrySetResult();
        }
        ShopScreensTestsOpenPopups().clear();
    }
};

TEST_F(EventShopScreensTestsFixture, PagesHoldTheSlotsInOrderWithOneIndicatorDotPerPage) {
    // Seven items at three per page give pages of 3, 3 and 1, and so three dots.
    for (int32_t id = 1; id <= 7; ++id) controller->items.push_back(ShopScreensTestsItem(id));
    Open();
    ASSERT_EQ(view->pages.size(), 3u);
    EXPECT_EQ(view->pages[0]->slots.size(), 3u);
    EXPECT_EQ(view->pages[1]->slots.size(), 3u);
    EXPECT_EQ(view->pages[2]->slots.size(), 1u);
    EXPECT_EQ(view->indicatorDots, 3);
    EXPECT_EQ(view->title, "Header");
    EXPECT_EQ(view->description, "Description|Coins");

    // Six items fill two pages exactly, so no empty third page may appear. Six item presenters,
    // not thirteen, show that the old ones went with their pages.
    controller->items.pop_back();
    presenter->ClearPages();
    presenter->Refresh(true);
    EXPECT_EQ(view->pages.size(), 2u);
    EXPECT_EQ(view->indicatorDots, 2);
    EXPECT_EQ(presenter->ItemPresenters().size(), 6u);
}

TEST_F(EventShopScreensTestsFixture, SlotsShowPriceLayoutCounterAndAvailability) {
    auto big = std::make_shared<Rewards::BaseReward>(FakeRewardType::RainbowFeathers, 2, "n", "d", "a");
    auto single = std::make_shared<Rewards::BaseReward>(FakeRewardType::RainbowFeathers, 1, "n", "d", "a");
    auto hat = std::make_shared<ShopScreensTestsCostumeReward>(FakeRewardType::Costume, "red");
    controller->items = {ShopScreensTestsItem(1, 5, single), ShopScreensTestsItem(2, 0, big),
                         ShopScreensTestsItem(3, 0, hat)};
    // At a price of 100 a balance of 250 can pay. Item 1 has a limit of 5 and two purchases, which
    // leaves the counter at 3 of 5.
    controller->wallet.amount = 250;
    controller->wallet.counts[1] = 2;
    controller->unpurchasable = {3};
    controller->reasons[3] = "Daily-Score-Challenge-Owned";
    Open();

    // An amount of 1 shows no number and an amount of 2 a small one at the side; the costume gets
    // the top-left layout although its amount is 1 as well.
    EXPECT_EQ(Slot(0, 0).layout, EventShopScreensTestsLayout::WithArtNoCollider);
    EXPECT_EQ(Slot(0, 1).layout, EventShopScreensTestsLayout::WithArtAndSmallSideNumber);
    EXPECT_EQ(Slot(0, 2).layout, EventShopScreensTestsLayout::WithArtAndTopLeftSideNumber);
    EXPECT_EQ(Slot(0, 0).counter, (std::pair<int32_t, int32_t>{3, 5}));
    EXPECT_FALSE(Slot(0, 1).counter.has_value());
    EXPECT_EQ(Slot(0, 0).price, "100");
    EXPECT_TRUE(Slot(0, 0).canBuy);
    EXPECT_EQ(Slot(0, 2).purchasable, false);
    EXPECT_EQ(Slot(0, 2).unavailable, "Daily-Score-Challenge-Owned");

    // An owned costume without duplicates: the advisor says so and nothing opens.
    EXPECT_TRUE(Slot(0, 2).click()->HasFinished());
    EXPECT_EQ(Slot(0, 2).advisory, "Daily-Score-Challenge-Owned");
    EXPECT_EQ(Slot(0, 2).advisorySeconds, 3.0f);
    EXPECT_EQ(Slot(0, 2).popupsOpened, 0);

    // Refresh reads the wallet again: 50 is below the price of 100, so the slot turns
    // unaffordable.
    controller->wallet.amount = 50;
    presenter->Refresh(false);
    EXPECT_FALSE(Slot(0, 0).canBuy);

    // The limit comes first, then the number bought. With no limit there is nothing to count down,
    // so asking is an error; with a limit of 2 and five bought the result is held at 0 instead of
    // -3.
    EXPECT_THROW(EventShopItemPresenter::GetItemPurchasesLeft(0, 1), Runtime::InvalidOperationException);
    EXPECT_EQ(EventShopItemPresenter::GetItemPurchasesLeft(2, 5), 0);
}

TEST_F(EventShopScreensTestsFixture, ExpiryClosesAfterOpenConfirmationsAndConvertsOnlyWhatIsLeft) {
    controller->items = {ShopScreensTestsItem(1)};
    // With an empty wallet the expiry still closes the shop, but there is nothing to convert, so
    // no conversion opens.
    controller->wallet.amount = 0;
    Open();
    countdown->expired();
    EXPECT_EQ(view->backs, 1);
    EXPECT_TRUE(conversions.empty());

    view = std::make_shared<ShopScreensTestsView>();
    // 40 is less than the price, yet the confirmation opens: affordability is checked when buying,
    // not when the slot is clicked.
    controller->wallet.amount = 40;
    Open();
    // The click's operation is finished while the popup is still open, so it does not wait for the
    // popup to close.
    EXPECT_TRUE(Slot(0, 0).click()->HasFinished());
    ASSERT_TRUE(Slot(0, 0).popup);
    countdown->expired();
    EXPECT_EQ(view->backs, 0);  // the open confirmation comes first
    // Closing the confirmation releases the waiting expiry at once: the shop goes back and one
    // conversion opens for the 40 left.
    Slot(0, 0).popup->closed->SetResult();
    EXPECT_EQ(view->backs, 1);
    EXPECT_EQ(conversions.size(), 1u);
}

struct EventShopConfirmationTestsFixture : EventShopScreensTestsFixture {
    // The controller must be set up before this call, as Open already reads it. The returned
    // reference points into the popup held by the slot, so it is good while that slot keeps this
    // popup.
    ShopScreensTestsPopup& OpenConfirmation(EventShopItemPtr item) {
        controller->items = {std::move(item)};
        Open();
        Slot(0, 0).click();
        return *Slot(0, 0).popup;
    }
};

TEST_F(EventShopConfirmationTestsFixture, BoostsRoundHalfToEvenAndSkipUnsetTiers) {
    GameServer::Common::Models::Events::GameplayTOFEvolutionEventConfiguration configuration;
    // 1.5 becomes 2 and 3.5 becomes 4, and the 0 in between is dropped instead of being listed as
    // a boost of 0.
    configuration.BasicTemporaryMultiplier = 1.5f;
    configuration.UpgradedTemporaryMultiplier = 0.0f;
    configuration.FinalTemporaryMultiplier = 3.5f;
    EXPECT_EQ(EventShopItemPresenter::GetFlockpowerBoosts(configuration), (std::vector<int32_t>{2, 4}));
    // This is the value that tells the rounding rules apart: half to even gives 2, rounding half
    // up would give 3. The earlier 1.5 and 3.5 come out the same either way.
    configuration.BasicTemporaryMultiplier = 2.5f;
    configuration.UpgradedTemporaryMultiplier = 3.0f;
    configuration.FinalTemporaryMultiplier = 4.0f;
    EXPECT_EQ(EventShopItemPresenter::GetFlockpowerBoosts(configuration), (std::vector<int32_t>{2, 3, 4}));

    // The controller gets a copy of the second set of values, so the popup has to show the same 2,
    // 3, 4 that the static method returned.
    controller->evolution = std::make_shared<IEventShopController::EvolutionConfiguration>(configuration);
    auto& popup = OpenConfirmation(ShopScreensTestsItem(
        1, 0, std::make_shared<ShopScreensTestsCostumeReward>(FakeRewardType::CostumeEvolution, "red")));
    EXPECT_EQ(popup.setup, "evolution");
    EXPECT_EQ(popup.target, EventShopScreensTestsTier::Upgraded);
    EXPECT_EQ(popup.boosts, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(popup.description, "Hat-Upgrade-Slingshot-Upgrade1");
}

TEST_F(EventShopConfirmationTestsFixture, PurchasesLeftTextAndDuplicateCostume) {
    // Four of five bought leaves one, which uses the singular key without a number; two of five
    // leaves three, which uses the plural key with the number.
    controller->wallet.counts[1] = 4;
    auto& one = OpenConfirmation(ShopScreensTestsItem(1, 5));
    EXPECT_EQ(one.purchasesLeft, "Event-Shop-Purchase-left");
    // Open replaces the presenter and the next line replaces the view, so this pair is ended here,
    // while both are still at hand.
    presenter->Terminate(view.get());

    view = std::make_shared<ShopScreensTestsView>();
    controller->wallet.counts[1] = 2;
    auto& three = OpenConfirmation(ShopScreensTestsItem(1, 5));
    EXPECT_EQ(three.purchasesLeft, "Event-Shop-Purchases-left|3");
    EXPECT_EQ(three.setup, "normal");
    presenter->Terminate(view.get());

    view = std::make_shared<ShopScreensTestsView>();
    controller->duplicatesAvailable = true;
    auto& duplicate = OpenConfirmation(
        ShopScreensTestsItem(2, 0, std::make_shared<ShopScreensTestsCostumeReward>(FakeRewardType::Costume, "red")));
    EXPECT_EQ(duplicate.setup, "costume");
    EXPECT_TRUE(duplicate.duplicate);
    EXPECT_EQ(duplicate.description, "Duplicate-Hat-Reward-Header");
    EXPECT_EQ(duplicate.additionalFlockpower, "+4");
}

TEST_F(EventShopConfirmationTestsFixture, ALockedBirdOrTooLittleCurrencyStopsBeforeTheConnectionCheck) {
    controller->hasBird = false;
    // 500 is plenty for a price of 100, so the refusal that follows can come only from the missing
    // bird.
    controller->wallet.amount = 500;
    auto& popup = OpenConfirmation(
        ShopScreensTestsItem(1, 0, std::make_shared<ShopScreensTestsCostumeReward>(FakeRewardType::Costume, "red")));
    // The popup records no button handler, so the purchase is started on the item presenter
    // directly. Without a popup this yields null and the assertion below stops the test.
    auto buy = Slot(0, 0).popup ? presenter->ItemPresenters()[0]->OnBuyClicked() : nullptr;
    ASSERT_TRUE(buy);
    EXPECT_TRUE(buy->HasFinished());
    // Open sets no BirdName service, and the text names the bird by its id.
    EXPECT_EQ(popup.advisory, "Feat-Unlock-Bird|red");
    EXPECT_EQ(popup.advisorySeconds, 2.0f);
    EXPECT_EQ(controller->connectionChecks, 0);

    controller->hasBird = true;
    // One short of the price of 100. The second refusal comes in the same open confirmation and
    // overwrites the first advice.
    controller->wallet.amount = 99;
    presenter->ItemPresenters()[0]->OnBuyClicked();
    EXPECT_EQ(popup.advisory, "Daily-Score-Challenge-Shop-Cant-Afford");
    EXPECT_EQ(controller->connectionChecks, 0);
    EXPECT_TRUE(controller->purchases.empty());
}

TEST_F(EventShopConfirmationTestsFixture, TheBuyOperationRunsTheFlowAndFinishesOnEveryPath) {
    controller->wallet.amount = 500;
    auto& popup = OpenConfirmation(ShopScreensTestsItem(1, 3));
    auto item = presenter->ItemPresenters()[0];

    // An unfinished task holds the flow at the connection check, so the state in between can be
    // seen: the connecting popup is shown and the operation still runs.
    controller->pendingConnection = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    auto waiting = item->OnBuyClicked();
    EXPECT_FALSE(waiting->HasFinished());  // the popup's layer stays blocked meanwhile
    EXPECT_EQ(popup.connectingShown, 1);
    // A failed check closes the connecting popup and ends the operation before the purchase
    // starts, which is why the item is not hidden.
    controller->pendingConnection->SetResult(false);
    EXPECT_TRUE(waiting->HasFinished());
    EXPECT_EQ(popup.connectingClosed, 1);
    EXPECT_FALSE(popup.itemHidden);
    // Without the pending task the controller answers the check at once, so the purchases below
    // finish within the call.
    controller->pendingConnection.reset();

    controller->purchaseThrows = true;
    {
        TestSupport::ExpectLoggedErrors expected;
        // The item is hidden before the purchase is made, so it is hidden even though the purchase
        // throws. The error is logged, the operation still finishes and the confirmation is not
        // closed.
        EXPECT_TRUE(item->OnBuyClicked()->HasFinished());
    }
    EXPECT_TRUE(popup.itemHidden);
    EXPECT_EQ(popup.backs, 0);

    controller->purchaseThrows = false;
    EXPECT_TRUE(item->OnBuyClicked()->HasFinished());
    // 500 minus one price of 100: the purchase that threw before has cost nothing.
    EXPECT_EQ(controller->wallet.amount, 400);
    EXPECT_EQ(popup.backs, 1);
    // A limited item refreshes in place: the same slot shows the new counter.
    EXPECT_EQ(Slot(0, 0).counter, (std::pair<int32_t, int32_t>{2, 3}));
    EXPECT_EQ(view->scrollRefreshes, 0);
}

TEST_F(EventShopConfirmationTestsFixture, AnUnlimitedItemThatBecomesUnavailableRebuildsThePages) {
    controller->wallet.amount = 500;
    OpenConfirmation(ShopScreensTestsItem(1, 0));
    auto item = presenter->ItemPresenters()[0];
    // Holding the old page keeps its memory in use, so the new page cannot get the same address
    // and the comparison below is reliable.
    auto firstPage = view->pages[0];
    // Set after the confirmation opened, so the item could still be bought then and the change
    // shows up in the refresh after the purchase.
    controller->unpurchasable = {1};
    controller->reasons[1] = "Daily-Score-Challenge-Owned";
    EXPECT_TRUE(item->OnBuyClicked()->HasFinished());
    ASSERT_EQ(view->pages.size(), 1u);
    EXPECT_NE(view->pages[0], firstPage);
    EXPECT_EQ(view->scrollRefreshes, 1);
    EXPECT_EQ(Slot(0, 0).purchasable, false);
}

// The two keys have different prefixes, so a mix-up of the plain and the possessive name would
// show in the result.
class ShopScreensTestsBirdNames final : public Flock::IBirdLocalization {
public:
    std::string GetNameLocaKeyForBird(const std::string& birdId) override { return "Bird-Name-" + birdId; }
    std::string GetPossessiveLocaKeyForBird(const std::string& birdId) override { return "Bird-Of-" + birdId; }
};

TEST(EventShopScreensBuilderTests, TheLockedBirdTextNamesTheBirdByItsLocalisedName) {
    ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(std::make_shared<KeyTexts>());
    ::ServiceLocator<Flock::IBirdLocalization>::SetService(std::make_shared<ShopScreensTestsBirdNames>());
    // The services are taken out of the locator here, and both entries are cleared before BirdName
    // is called. BirdName therefore has to work with what it got when it was made, not look the
    // services up later.
    EventShopScreenServices services = EventShopBuilder::ScreenServicesFromServiceLocator();
    ::ServiceLocator<Flock::IBirdLocalization>::SetService(nullptr);
    ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
    ASSERT_TRUE(services.BirdName);
    EXPECT_EQ(services.BirdName("red"), "Bird-Name-red");
}

// The shop lists itself on the currency bar by the view's identity: a view created later at the
// freed address is another owner, and the first view's owner still names it after it is gone.
TEST(EventShopViewAdapterTest, TheBarOwnerIsTheViewItselfNotItsAddress) {
    Engine::EngineLoop loop;
    Engine::GameObject* first = Engine::GameObject::Create("shop");
    EventShopView* firstView = first->AddComponent<EventShopView>();
    EventShopViewAdapter firstAdapter{Engine::Ref<EventShopView>(firstView)};
    const UI::DependencyOwner listed = firstAdapter.DependencyOwner();
    // Kept for comparing addresses only; it is never dereferenced after the view is destroyed.
    const void* oldAddress = firstView;
    Engine::Object::DestroyImmediate(first);

    bool reused = false;
    // The allocator may or may not hand out the freed address again, so the loop tries up to eight
    // times and stops at the first reuse. The new views stay alive, which makes each one take a
    // different address. Their owners have to differ from the first in either case.
    for (int i = 0; i < 8 && !reused; ++i) {
        EventShopView* view = Engine::GameObject::Create("later")->AddComponent<EventShopView>();
        reused = view == oldAddress;
        EventShopViewAdapter adapter{Engine::Ref<EventShopView>(view)};
        EXPECT_FALSE(adapter.DependencyOwner() == listed) << (reused ? "same address" : "other address");
    }
    // The adapter takes the owner in its constructor, so it can still answer with it when its view
    // no longer exists, and the bar entry can be matched.
    EXPECT_TRUE(firstAdapter.DependencyOwner() == listed);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Currency::Shop
