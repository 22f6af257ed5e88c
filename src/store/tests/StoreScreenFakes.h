/*
 * Stands in for the services around the store's screens, so that a screen can be run without a
 * backend or real player data. Answers come from public fields that a test sets before the call,
 * and what the tested code did is read back from public vectors and counters. Tasks returned here
 * are already complete and the routines end without waiting, so no frame has to pass before a
 * result is there. Many members do nothing and leave no record, so a test that depends on one has
 * to extend the fake first.
 */
#pragma once
// Fakes the store's screens and strategies are tested over: a localisation that shows keys in
// brackets, a locale of plain digits, a subscription controller with settable answers, a reward
// factory that hands out preset rewards and records what it made, and a tuning section.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/ports/PlayerDataNeighbours.h"
#include "rewards/core/IReward.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "engine/routines/Routine.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/CultureInfo.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "store/billing/PaymentControllerEvents.h"
#include "store/billing/PurchaseFlow.h"
#include "store/shop/IGUIShopItem.h"
#include "store/shop/ShopItemLayout.h"
#include "backend/ports/store/PaymentController.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/testing/FakeUICore.h"
#include "runtime/Event.h"

namespace Brask::Tezra::StoreTesting {

using RewardType = GameServer::Common::Models::Rewards::RewardType;
using RewardSource = GameServer::Common::Models::Rewards::RewardSource;

// "[key]" for every key; Format puts the arguments after it.
class BracketLocalization final : public Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    // Get does not consult this dictionary, so replacing it changes no text that a screen shows;
    // `texts` is the way to give a key its own text.
    Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Frameworks::Localization::LocalizationDictionary dictionary) override {
        m_dictionary = std::move(dictionary);
    }
    std::string Get(const std::string& key) override {
        // Uses find rather than operator[], so that a lookup does not add an empty text, which the
        // next lookup would return in place of the bracketed key.
        auto found = texts.find(key);
        return found != texts.end() ? found->second : "[" + key + "]";
    }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    // Returns the same text as Get: the arguments do not show up in it, so a test has to check
    // them some other way.
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>&) override { return Get(key); }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

    // Texts that differ from "[key]".
    std::map<std::string, std::string> texts;

private:
    Frameworks::Localization::LocalizationDictionary m_dictionary;
};

class DigitsLocale final : public Frameworks::Localization::ILocale {
public:
    // The hash marks text that went through the locale: 1200 becomes "#1200", whereas a number
    // written directly would lack it.
    std::string ConvertNumberToString(int32_t number) override { return "#" + std::to_string(number); }
    std::string CurrentLocale() override { return "en_US"; }
    Frameworks::Localization::SupportedLanguage GetLanguage() override {
        return Frameworks::Localization::SupportedLanguage::English;
    }
    const Runtime::CultureInfo& GetCultureInfo() override { return Runtime::CultureInfo::InvariantCulture(); }
};

class SettableSubscriptions final : public Player::Ports::ISubscriptionController {
public:
    bool IsAnySubscriptionActive() override { return active; }
    bool IsSubscriptionActive(const std::string&) override { return active; }
    // Turns on the one shared flag, so buying one product makes every id count as active.
    void BuySubscription(const std::string&) override { active = true; }
    int32_t SubscriptionLengthInDays(const std::string&) override { return length; }
    bool IsDailyRewardAvailable(const std::string&) override { return rewardAvailable; }
    // Refuses the claim and leaves rewardAvailable as it was; a test that needs a collected reward
    // sets that flag itself.
    bool ClaimReward(const std::string&) override { return false; }
    int32_t DaysLeftOfSubscription(const std::string&) override { return daysLeft; }
    Runtime::DateTime GetNextResetTime() override { return nextReset; }
    // The presence of the id decides, not the mapped value: hidden["a"] = false hides "a" too.
    // Erase the entry to show it again.
    bool ShouldHideSubscription(const std::string& id) override { return hidden.count(id) > 0; }

    bool active = false;
    bool rewardAvailable = false;
    int32_t length = 30;
    int32_t daysLeft = 0;
    Runtime::DateTime nextReset;
    std::map<std::string, bool> hidden;
};

class PlainReward final : public Rewards::BaseReward {
public:
    PlainReward(GameServer::Common::Models::Rewards::RewardType type, int32_t amount)
        : BaseReward(type, amount, "name", "description", "art") {}
};

// The fake factory, whose CreateRewards hands out `listed` (whatever the data); single rewards are
// made plain. `sources` keeps the source of each reward made or listed.
class PresetRewardFactory final : public Rewards::Testing::FakeRewardFactory {
public:
    PresetRewardFactory() {
        // The function captures `this`, as does buildList below, so a copy of the factory would go
        // on using the fields of the original.
        build = [this](const Call& call) -> Rewards::RewardPtr {
            // TryCreate gives null and records no source, and so does the data path while
            // buildFromData is false. An entry that this function adds to `sources` therefore
            // stands for a reward that was made.
            if (call.entry == Entry::TryCreate) return nullptr;
            // From data: null unless `buildFromData`, then a plain reward of the data's "Amount".
            if (call.entry == Entry::Data && !buildFromData) return nullptr;
            sources.push_back(call.source);
            // The data path fixes the type to HardCurrency, while the other entries keep the type
            // that was asked for; the amount comes from the call both times.
            if (call.entry == Entry::Data) return std::make_shared<PlainReward>(RewardType::HardCurrency, call.amount);
            return std::make_shared<PlainReward>(call.type, call.amount);
        };
        buildList = [this](const std::vector<Rewards::RewardData>&, RewardSource source) {
            // One entry per list, however long: three listed rewards add one source, and so does
            // an empty list.
            sources.push_back(source);
            return listed;
        };
    }

    Rewards::RewardList listed;
    std::vector<RewardSource> sources;
    bool buildFromData = false;
};

// The co_return makes this a coroutine, one that finishes without yielding, so callers get a
// routine they can run.
inline Engine::Routine StoreTestsNothing() { co_return; }

// Records the list hand-outs; `onHandout` runs at each (the test reads the state it was made in).
class RecordingRewardSystem final : public Rewards::IRewardSystem {
public:
    struct Handout {
        Rewards::RewardList rewards;
        RewardSource source;
        int32_t renderQueue;
        bool registers;
        Rewards::RewardSourceInfoPtr info;
    };
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, RewardSource source,
                                         Rewards::RewardCallbackData callbacks, int32_t renderQueue,
                                         Rewards::RewardSourceInfoPtr info, bool registers) override {
        // Counted before the list is moved into the record; afterwards `rewards` can no longer be
        // relied on for its size.
        const size_t count = rewards.size();
        handouts.push_back({std::move(rewards), source, renderQueue, registers, std::move(info)});
        // Runs after the record is stored, so the callback can read handouts.back().
        if (onHandout) onHandout();
        // Each reward is shown in turn.
        if (callbacks.OnVisualizeRewardIndex) {
            // With two rewards the order is visualize 0, after 0, visualize 1, after 1, all before
            // the task is returned. If the caller gave no visualize callback, afterVisualize does
            // not run either.
            for (size_t i = 0; i < count; ++i) {
                callbacks.OnVisualizeRewardIndex(static_cast<int32_t>(i));
                if (afterVisualize) afterVisualize(static_cast<int32_t>(i));
            }
        }
        return Runtime::CompletedTask();
    }
    // This overload completes without a record, so rewards given with their sources do not appear
    // in `handouts`.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, RewardSource) override {}
    Engine::Routine EndHandoutFlow(RewardSource) override { return StoreTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return StoreTestsNothing(); }
    Engine::Routine GiveRewards(Rewards::RewardList, RewardSource, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return StoreTestsNothing();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return StoreTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return StoreTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return StoreTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return StoreTestsNothing(); }
    Rewards::RewardList GetQueuedRewards(RewardType) override { return {}; }

    std::vector<Handout> handouts;
    std::function<void()> onHandout;
    std::function<void(int32_t)> afterVisualize;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// The gem shop screens' grid and surroundings: cards that record their pending state and the
// factory that made them, a store that sells nothing, purchase screens that block nothing, an
// internet that is always reachable, and a UI core over a given popup stack.
class Card final : public Shop::IGUIShopItem {
public:
    // Inside the parentheses `product` is the parameter, which hides the member of the same name.
    explicit Card(std::shared_ptr<Store::PaymentProduct> product) : product(std::move(product)) {}
    // Reads through the product, so a card needs one that is not null.
    std::string ItemId() const override { return product->Id(); }
    std::shared_ptr<Store::PaymentProduct> Product() const override { return product; }
    void SetPurchasePending(bool value) override {
        pending = value;
        // Counts calls, not changes: setting the same value twice adds two.
        ++polls;
    }
    Shop::BundleShopItem* GetBundleItem() override { return nullptr; }
    Engine::Vector3 Position() const override { return {}; }
    void ActivateDiscount(int32_t) override {}
    void DisableDiscount() override {}
    std::shared_ptr<Store::PaymentProduct> product;
    bool pending = false;
    int polls = 0;
};

class Cards final : public Shop::IShopItemFactory {
public:
    std::shared_ptr<Shop::IGUIShopItem> Create(std::shared_ptr<Store::PaymentProduct> product, Engine::Transform*,
                                               Engine::Widgets::ScrollView*) override {
        // The factory keeps a share of each card, so a test can look at it after the screen has
        // let go. Cards stand in the order they were created.
        made.push_back(std::make_shared<Card>(std::move(product)));
        return made.back();
    }
    std::vector<std::shared_ptr<Card>> made;
};

// A store that is up but empty: initialised, without products, and refusing purchases. The refusal
// comes back in the task alone, as PurchaseProductAsync raises neither event.
class NoStore final : public Store::IPaymentController, public Store::IPaymentControllerEvents {
public:
    Runtime::Task<Player::PurchaseStatus> PurchaseProductAsync(std::string,
                                                               std::optional<Store::PurchaseProperties>) override {
        return Runtime::FromResult(Player::PurchaseStatus::Failed);
    }
    std::shared_ptr<Store::PaymentProduct> GetProduct(const std::string&,
                                                      std::optional<Configuration::ProductDisplayGroup>) override {
        return nullptr;
    }
    bool IsInitialized() const override { return true; }
    std::vector<std::string> GetProductIds(Configuration::ProductDisplayGroup) override { return {}; }
    Runtime::EventSource<const std::shared_ptr<Store::PaymentProduct>&>& PurchaseSucceeded() override {
        return succeeded;
    }
    Runtime::EventSource<const std::shared_ptr<Store::PaymentProduct>&>& PurchaseFailed() override { return failed; }
    // Both events are public, so a test can raise them itself and play the store's part after a
    // purchase.
    Runtime::Event<const std::shared_ptr<Store::PaymentProduct>&> succeeded;
    Runtime::Event<const std::shared_ptr<Store::PaymentProduct>&> failed;
};

class NoScreens final : public Payment::IPurchaseFlowScreens {
public:
    Runtime::Task<bool> TryBlockOffline() override { return Runtime::FromResult(false); }
    void ShowConnectingPopup() override {}
    Runtime::Task<void> CloseConnectingPopup() override { return Runtime::CompletedTask(); }
    std::shared_ptr<Compliance::PaymentServicesAct::UI::Purchasing::ConfirmationPresenter> CreateConfirmation()
        override {
        return nullptr;
    }
    std::shared_ptr<Payment::IPassPurchasePresenter> CreatePassPurchase(const std::string&) override { return nullptr; }
};

class Online final : public Platform::IInternetRetryPrompt {
public:
    // The three flags are ignored and the task is already complete, so no prompt appears and no
    // frame passes.
    Runtime::Task<bool> IsInternetReachableWithRetryPrompt(bool, bool, bool) override {
        return Runtime::FromResult(true);
    }
};

// The fake UI core over the test's popup stack.
inline std::shared_ptr<UI::Testing::FakeUICore> ShopCore(UI::IFullScreenPopupStack* stack) {
    auto core = std::make_shared<UI::Testing::FakeUICore>();
    // The stack stays the caller's: the core gets the bare pointer, so the stack has to outlive
    // the core's use of it.
    core->popupStack = stack;
    return core;
}

}  // namespace Brask::Tezra::StoreTesting
