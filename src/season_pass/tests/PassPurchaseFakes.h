/*
 * Stands in for the collaborators the purchase presenter talks to, so a test can choose each
 * outcome and read back what the presenter did. The rig wires them together and builds the
 * presenter last. One store object is shared by the presenter and the store check: a passing check
 * marks it started, and its price depends on that. The view captures its button callbacks when it
 * is opened, so a test starts the presenter first and then "clicks" by calling them. Calls,
 * analytics reports and screen events pile up in plain public fields, in the order they came.
 */
#pragma once
// The pass purchase popup over fakes: its view, the store, the popup analytics, the assets and the
// reward types, with a rig that builds the presenter for one season.

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "analytics/core/PopupAnalytics.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "flock/birds/Sparkles.h"
#include "flock/ports/social/InfoPopups.h"
#include "player/sections/store/billing/config/PaymentConfiguration.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "rewards/tests/MappingTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/assets/SeasonPassAssets.h"
#include "season_pass/core/SeasonPassProductIdProvider.h"
#include "season_pass/screens/PassPurchasePopup.h"
#include "season_pass/tests/ScreenFakes.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"
#include "store/billing/IAPDisable.h"
#include "store/billing/VipPassPurchaseController.h"
#include "store/ports/offers/ShopScreenHelper.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::SeasonPass::PurchaseFakes {

using namespace TestFakes;
using namespace ScreenFakes;
namespace RewardModels = GameServer::Common::Models::Rewards;
using RewardModels::RewardType;
using Screens::PassPurchasePresenter;

// Keeps the last arguments it was opened with and the order of the calls in `calls`, so a test can
// compare both after the presenter has run.
class PurchaseView final : public Screens::IPassPurchaseView {
public:
    Screens::ClickHandlerList& PurchaseButtonClicked() override { return m_purchase; }
    Screens::ClickHandlerList& CloseButtonClicked() override { return m_close; }
    Screens::ClickHandlerList& InfoButtonClicked() override { return m_info; }
    Runtime::Task<void> InitializeAsync(Screens::SeasonalLocalizationKeys texts, Screens::PassPurchaseOfferText offer,
                                        int32_t avatarId, std::string icon, Tezra::Rewards::RewardList rewards,
                                        std::shared_ptr<Frameworks::Localization::ILocale>,
                                        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>) override {
        calls.push_back("open");
        this->texts = std::move(texts);
        this->offer = std::move(offer);
        this->avatarId = avatarId;
        this->icon = std::move(icon);
        this->rewards = std::move(rewards);
        // Until the popup is opened, these three are empty std::function objects, and calling one
        // throws std::bad_function_call. A test that clicks must therefore first get the presenter
        // as far as opening the view.
        purchase = m_purchase.Bind();
        close = m_close.Bind();
        info = m_info.Bind();
        return Runtime::CompletedTask();
    }
    // Completes at once, so closing has no animation to wait for, and "back" is the trace that the
    // popup was taken off.
    Runtime::Task<void> BackAfterTweenAsync() override {
        calls.push_back("back");
        return Runtime::CompletedTask();
    }
    // The pointer is ignored because PackAssets hands out a null trail; what counts is that the
    // call was made, and when.
    void SetSparkleTrailFX(Engine::GameObject*) override { calls.push_back("trail"); }

    std::vector<std::string> calls;
    Screens::SeasonalLocalizationKeys texts;
    Screens::PassPurchaseOfferText offer;
    int32_t avatarId = 0;
    std::string icon;
    Tezra::Rewards::RewardList rewards;
    std::function<Runtime::Task<void>()> purchase;
    std::function<Runtime::Task<void>()> close;
    std::function<Runtime::Task<void>()> info;

private:
    // The presenter attaches its handlers to these lists. Tests also ask whether a list is empty
    // after closing, which tells them the presenter has let go of the view.
    Screens::ClickHandlerList m_purchase;
    Screens::ClickHandlerList m_close;
    Screens::ClickHandlerList m_info;
};

// Knows the pass's price once started, as the store does.
class Store final : public Payment::IVipPassPurchaseController {
public:
    // An empty price before the start makes a read that comes too early visible in the popup's
    // price label.
    std::string Price() override { return started ? "$4.99" : ""; }
    void Initialize() override { ++initializations; }
    Runtime::Task<Player::PurchaseStatus> Purchase() override {
        // Counted before the possible throw, so an attempt that fails still shows up in
        // `purchases`.
        ++purchases;
        // Leaves the call itself as an exception; no task is returned in this case.
        if (fail) throw Runtime::InvalidOperationException("store down");
        return Runtime::FromResult(status);
    }
    Player::PurchaseStatus status = Player::PurchaseStatus::Success;
    bool fail = false;
    bool started = false;
    int initializations = 0;
    int purchases = 0;
};

// The shops' internet and payment check: a check that passes has started the store. It answers at
// once unless held; a held check answers through Answer or Cancel.
class StoreCheck final : public Offers::IShopScreenHelper {
public:
    // Must be given the same store the presenter uses, or a passing check would start a store
    // whose price nobody reads.
    explicit StoreCheck(std::shared_ptr<Store> store) : m_store(std::move(store)) {}
    Runtime::Task<bool> CheckInternetAndPaymentsAsync(bool) override {
        ++checks;
        // Each check gets its own source, so an earlier result cannot complete a later check.
        // Answer and Cancel act on the latest one: calling them before the check has begun loses
        // the result, since this line replaces the source.
        m_answer = Runtime::TaskCompletionSource<bool>();
        Runtime::Task<bool> answered = m_answer.Task();
        // `passes` matters only here. A held check ignores it and takes its result from the
        // argument of Answer.
        if (!held) Answer(passes);
        return answered;
    }
    void Answer(bool usable) {
        // Set before the result is published: completing the task can resume the waiting presenter
        // inside TrySetResult, and it reads the price straight away.
        if (usable) m_store->started = true;
        m_answer.TrySetResult(usable);
    }
    // As when the routine host stops the check.
    void Cancel() { m_answer.TrySetCanceled(); }
    bool held = false;
    bool passes = true;
    int checks = 0;

private:
    std::shared_ptr<Store> m_store;
    Runtime::TaskCompletionSource<bool> m_answer;
};

// Records the reports made with a context object. The two overloads taking loose strings drop
// theirs, so a presenter reporting through those would leave both lists empty and fail the size
// checks.
class Popups final : public Analytics::IPopupAnalytics {
public:
    void LogPopupShown(const Analytics::PopupShownContext& context) override { shown.push_back(context); }
    void LogPopupShown(const std::string&, int32_t) override {}
    void LogPopupClosed(const Analytics::PopupClosedContext& context) override { closed.push_back(context); }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override {}
    std::vector<Analytics::PopupShownContext> shown;
    std::vector<Analytics::PopupClosedContext> closed;
};

class PackAssets final : public Assets::SeasonPassAssetProvider {
public:
    // The base class needs bundle sources, but the two sparkle reads are overridden below, so they
    // load nothing from them.
    PackAssets()
        : SeasonPassAssetProvider(
              std::make_shared<NoBundles>(),
              std::make_shared<Flock::Sparkles::SparklesAssetsProvider>(std::make_shared<NoBundles>())) {}
    // The real provider's contract when the pack is not installed: both reads throw.
    Runtime::Task<std::string> GetSparklesIconAsync(std::string sparkleId) override {
        // The failure travels in the returned task, so the caller meets it when awaiting and not
        // at the call.
        if (missing) return Runtime::FromException<std::string>(MissingPack(sparkleId));
        // The id stays readable in the result: "pack2" gives "icon-pack2", which proves the
        // season's own pack was asked for.
        return Runtime::FromResult("icon-" + sparkleId);
    }
    Runtime::Task<Engine::GameObject*> GetSparklesTrailUITemplate(std::string sparkleId) override {
        if (missing) return Runtime::FromException<Engine::GameObject*>(MissingPack(sparkleId));
        // A null trail is a successful answer here, distinct from the faulted one of a missing
        // pack.
        return Runtime::FromResult<Engine::GameObject*>(nullptr);
    }
    bool missing = false;

private:
    static std::exception_ptr MissingPack(const std::string& sparkleId) {
        return std::make_exception_ptr(Runtime::InvalidOperationException("no sparkle pack " + sparkleId));
    }
};

class InfoPopups final : public Social::ISimpleInfoPopupLauncher {
public:
    Runtime::Task<void> Launch(std::string type, std::string key, std::string header) override {
        // Joined into one string so that a single comparison covers the type, the key and the
        // header.
        launched.push_back(type + "|" + key + "|" + header);
        return Runtime::CompletedTask();
    }
    std::vector<std::string> launched;
};

// Create hands out the same advisor each time, so a test can read the lines spoken through it from
// here.
class AdvisorFactory final : public StartScreen::IAdvisoryBirdPresenterFactory {
public:
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Create() override { return advisor; }
    std::shared_ptr<Advisor> advisor = std::make_shared<Advisor>();
};

// Maps each reward id to the reward type the test filed it under.
class TypedRewards final : public Tezra::Rewards::Mapping::IRewardHandler {
public:
    // Accepts every id, which lets one handler serve the whole mapper. The price is that an id
    // missing from `types` fails later, in CreateReward, where `at` throws std::out_of_range.
    bool CanHandle(RewardModels::RewardId) override { return true; }
    Tezra::Rewards::RewardPtr CreateReward(RewardModels::RewardId id, RewardModels::RewardSource,
                                           int32_t amount) override {
        return std::make_shared<Tezra::Rewards::BaseReward>(types.at(id.ToString()), amount, "", "", "");
    }
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
    std::map<std::string, RewardType> types;
};

// Members are initialised in declaration order, so `store` has to stay above `storeCheck`, which
// takes it. The event handler registered in the constructor captures `this`, so a rig must not be
// copied or moved.
struct PurchaseRig {
    AnalyticsRig base;
    std::shared_ptr<PurchaseView> view = std::make_shared<PurchaseView>();
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::shared_ptr<StoreCheck> storeCheck = std::make_shared<StoreCheck>(store);
    std::shared_ptr<Popups> popups = std::make_shared<Popups>();
    std::shared_ptr<UI::Tests::TableLocalization> texts = std::make_shared<UI::Tests::TableLocalization>();
    std::shared_ptr<InfoPopups> info = std::make_shared<InfoPopups>();
    std::shared_ptr<TypedRewards> handler = std::make_shared<TypedRewards>();
    std::shared_ptr<::Brask::Tezra::Rewards::Testing::FakeRewardFactory> factory =
        RewardTesting::RecordingRewardFactory();
    std::shared_ptr<AdvisorFactory> advisors = std::make_shared<AdvisorFactory>();
    // Tests change this configuration after the presenter is built, and the purchase block follows
    // the value it has at the time of the click.
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Payment::PaymentConfiguration>>
        payments = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Payment::PaymentConfiguration>>();
    std::shared_ptr<FakeConfigurationDataProvider<SeasonPassConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>();
    std::shared_ptr<PackAssets> assets = std::make_shared<PackAssets>();
    StateRequests bus;
    std::vector<Shop::ShopScreenLifecycleEventArgs> lifecycles;
    std::vector<std::string> raised;
    std::shared_ptr<PassPurchasePresenter> presenter;

    // The entry point is what the popup's shown and closed reports are expected to carry.
    explicit PurchaseRig(std::string entryPoint = "start_screen") {
        auto season = Season(2, At(9), At(28), At(30));
        // Ends up in the view's icon as "icon-pack2".
        season->SparkleId = "pack2";
        RewardModels::RewardId gems(IdOf(901)), feathers(IdOf(902)), pearls(IdOf(903));
        handler->types = {{gems.ToString(), RewardType::HardCurrency},
                          {feathers.ToString(), RewardType::Feathers},
                          {pearls.ToString(), RewardType::BlackPearl}};
        // Gems sit in two tiers so that summing is visible: 1000 + 500 = 1500. Feathers appear
        // once, and no tier gives rainbow feathers, so that total must come out as 0.
        season->Tiers.resize(3);
        season->Tiers[0].PremiumResource.RewardQuantity = {gems, 1000};
        season->Tiers[1].PremiumResource.RewardQuantity = {feathers, 2000000};
        season->Tiers[2].PremiumResource.RewardQuantity = {gems, 500};
        // No points beyond the last tier: the pearl chest holds 0.
        season->SeasonEndChests.resize(1);
        season->SeasonEndChests[0].PremiumRewardId = pearls;
        season->SeasonEndChests[0].PremiumMultiplier = 1.0;
        base.seasons->SetBlueprints({season});
        // Expected back as "iap_product_id" in the metadata of the popup's shown report.
        configuration->value.IapProductId = "com.test.pass";
        // The subtitle's key has no entry on purpose of the opening test, which expects that key
        // itself as the text.
        texts->texts = {{"SeasonPass-Name", "Winter Pass"}, {"Generic-Value", "Value"}};
        bus.events->RegisterHandler<Shop::ShopScreenLifecycleEventArgs>(
            [this](const Shop::ShopScreenLifecycleEventArgs& e) { lifecycles.push_back(e); });
        // The mapper gets the one typed handler and no replacers, so each reward keeps the type
        // filed for its id above.
        presenter = std::make_shared<PassPurchasePresenter>(
            PassPurchasePresenter::Services{
                view, store, popups, texts, std::make_shared<UI::Tests::PlainLocale>(), assets, base.seasons,
                bus.events, info,
                std::make_shared<Tezra::Rewards::Mapping::RewardMapper>(
                    std::vector<std::shared_ptr<Tezra::Rewards::Mapping::IRewardHandler>>{handler},
                    std::vector<std::shared_ptr<Tezra::Rewards::Mapping::IRewardReplacer>>{}),
                factory, std::make_shared<Payment::IAPDisable>(advisors, payments),
                std::make_shared<Configuration::SeasonPassProductIdProvider>(configuration), storeCheck},
            std::move(entryPoint));
    }
};

}  // namespace Brask::Tezra::SeasonPass::PurchaseFakes
