/*
 * Lets tests drive the currency screens without real rewards, storage, texts or a server. A test
 * sets public fields to choose the answers, runs the screen, then reads the lists and counters the
 * fakes filled. Asynchronous calls normally return finished tasks; where a test needs to look at
 * the state in between, it sets a completion source and finishes it itself. The shop controller
 * owns a wallet and takes prices, purchase counts and affordability from the same state, so a
 * purchase shows up in later answers. Hooks on registering and saving let a test check the order
 * of those steps.
 */
#pragma once
// Fakes the currency event's screen tests share: a reward factory that builds plain rewards from
// their data and records it, a reward system that records registrations and hand-outs (and can
// fail or hold a hand-out), a save counter, and texts that are their keys.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/localization/ILocale.h"
#include "engine/routines/Routine.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/core/IReward.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardData.h"
#include "rewards/core/RewardRecords.h"
#include "events/currency/shop/EventShopController.h"
#include "events/currency/shop/EventShopModel.h"
#include "rewards/ports/events/CurrencyEventServices.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Enum.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/Format.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Events::Currency::ScreenTesting {

using FakeRewardType = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
using FakeRewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;

// The co_return is what makes this a coroutine: it yields nothing and is done as soon as it runs.
// The routine methods below return it where a caller needs something to run but the tests need no
// effect.
inline Engine::Routine CurrencyScreenTestsNothing() { co_return; }

// Builds a BaseReward of the data's "RewardType" (a name) and "Amount".
inline std::shared_ptr<Rewards::Testing::FakeRewardFactory> RecordingRewardFactory() {
    using Fake = Rewards::Testing::FakeRewardFactory;
    auto factory = std::make_shared<Fake>();
    // The lambda captures nothing, so the result depends only on the recorded call: its entry
    // point decides whether there is a reward and where type and amount come from.
    factory->build = [](const Fake::Call& call) -> Rewards::RewardPtr {
        // The optional way of creating a reward finds nothing here, so callers take their path for
        // a missing reward.
        if (call.entry == Fake::Entry::TryCreate) return nullptr;
        // Entry points other than the data form already carry type and amount in the call, so
        // there is no data to read.
        if (call.entry != Fake::Entry::Data)
            return std::make_shared<Rewards::BaseReward>(call.type, call.amount, "name", "description", "art");
        // The type is looked up by its enum name and has to be in the data, unlike the amount.
        const auto type = Runtime::EnumParse<FakeRewardType>(Rewards::Unbox<std::string>(call.data.at("RewardType")));
        // A missing amount counts as 1: data with only "RewardType" gives a single reward, and an
        // added "Amount" of 5 gives five.
        const int32_t amount = call.data.contains("Amount") ? Rewards::Unbox<int32_t>(call.data.at("Amount")) : 1;
        return std::make_shared<Rewards::BaseReward>(type, amount, "name", "description", "art");
    };
    // Merging keeps the left reward as it is and does not sum: 10 merged with 5 stays 10. Tests
    // must not expect combined amounts from this factory.
    factory->merge = [](const Rewards::RewardPtr& left, const Rewards::RewardPtr&) { return left; };
    // The count to subtract is ignored and the same reward object comes back.
    factory->subtract = [](const Rewards::RewardPtr& reward, int32_t) { return reward; };
    return factory;
}

// Records what is registered and handed out. A hand-out fails when `fail` is set and waits on
// `pending` when it is there.
class RecordingRewardSystem final : public Rewards::IRewardSystem {
public:
    // One call of the list form. The callback data and the source info are not kept, so a test
    // can't check them here.
    struct Handout {
        Rewards::RewardList rewards;
        FakeRewardSource source;
        int32_t renderQueue;
        bool registers;
    };
    struct Registration {
        Rewards::RewardPtr reward;
        FakeRewardSource source;
    };
    std::vector<Handout> handouts;
    std::vector<Registration> registered;
    // Stays in force for each later hand-out until the test clears it, and takes precedence over a
    // pending source.
    bool fail = false;
    // While this is set, hand-outs share its task, so completing it once releases all that wait on
    // it.
    std::shared_ptr<Runtime::TaskCompletionSource<void>> pending;
    // Runs at each registration (the test reads the state it was made in).
    std::function<void()> onRegister;

    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, FakeRewardSource source,
                                         Rewards::RewardCallbackData, int32_t renderQueue, Rewards::RewardSourceInfoPtr,
                                         bool registers) override {
        // Recorded before the outcome is chosen, so failed and waiting hand-outs are in the list
        // too. An entry means that a hand-out was asked for, not that it finished.
        handouts.push_back({std::move(rewards), source, renderQueue, registers});
        // The error travels inside the returned task, so the caller meets it when it awaits and
        // not at the call itself.
        if (fail) return Runtime::FromException(std::make_exception_ptr(std::runtime_error("handout")));
        if (pending) return pending->Task();
        return Runtime::CompletedTask();
    }
    // Reaching this form marks the test as failed but does not stop it; the finished task lets the
    // caller run on to its end.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        ADD_FAILURE() << "the currency screens hand out through the list form";
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr reward, Rewards::RewardSourceInfoPtr info, bool) override {
        // Without source info the entry gets ArenaReward as a filler, so a test that cares about
        // the source should expect a different value.
        registered.push_back({std::move(reward), info ? info->Source() : FakeRewardSource::ArenaReward});
        // Called after the entry is added, so the hook already finds the new registration at the
        // end of the list.
        if (onRegister) onRegister();
    }
    void RegisterRewards(const Rewards::RewardList& rewards, Rewards::RewardSourceInfoPtr info) override {
        // Goes through the single form, so a list of three gives three entries and runs the hook
        // three times.
        for (const auto& reward : rewards) RegisterReward(reward, info, false);
    }
    // From here on the hand-out flow is inert: beginning, ending and handing out leave the
    // recorded lists untouched.
    void BeginHandoutFlow(int32_t, FakeRewardSource) override {}
    Engine::Routine EndHandoutFlow(FakeRewardSource) override { return CurrencyScreenTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override {
        return CurrencyScreenTestsNothing();
    }
    // The routine form is not recorded. Only the list form that returns a task adds to the
    // hand-outs.
    Engine::Routine GiveRewards(Rewards::RewardList, FakeRewardSource, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return CurrencyScreenTestsNothing();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return CurrencyScreenTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return CurrencyScreenTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return CurrencyScreenTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return CurrencyScreenTestsNothing(); }
    // The queue reads as empty even after registrations; tests look at the registered list
    // instead.
    Rewards::RewardList GetQueuedRewards(FakeRewardType) override { return {}; }
};

// A wallet with a settable amount and purchase counts.
class ScreenTestWallet final : public ICurrencyEventData {
public:
    int32_t amount = 0;
    std::map<int32_t, int32_t> counts;

    int32_t CurrencyAmount() override { return amount; }
    void AddCurrencyAmount(int32_t added) override { amount += added; }
    // A price equal to the amount is accepted: 100 from 100 leaves 0. A refused purchase returns
    // before either the amount or the count changes, and no currency signal is sent in either
    // case.
    bool Consume(int32_t itemId, int32_t price) override {
        if (price > amount) return false;
        amount -= price;
        // The first purchase of an item creates its entry at zero and raises it to 1.
        ++counts[itemId];
        return true;
    }
    // Purchase counts stay, so an item that has reached its limit remains sold out after the
    // wallet is emptied.
    void RemoveAllCurrency() override { amount = 0; }
    int32_t GetItemPurchasedCount(int32_t itemId) override {
        // Uses find rather than the index operator so that asking about an unbought item adds no
        // entry to the map.
        auto found = counts.find(itemId);
        return found == counts.end() ? 0 : found->second;
    }
};

// Writes nothing; a test learns how often a save was requested and, through the hook, what the
// state was at that moment.
class CountingStorage final : public Player::IPlayerDataStorageController {
public:
    int32_t saves = 0;
    std::function<void()> onSave;
    void SaveToLocalStorage() override {
        // Counted before the hook runs, so the hook sees 1 during the first save.
        ++saves;
        if (onSave) onSave();
    }
};

// Texts are their keys; a formatted one is the key followed by "|" and each argument.
class KeyTexts final : public Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Frameworks::Localization::LocalizationDictionary dictionary) override {
        m_dictionary = std::move(dictionary);
    }
    // Returning the key lets a test assert which text was chosen without depending on a
    // translation.
    std::string Get(const std::string& key) override { return key; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) override {
        std::string text = key;
        for (size_t i = 0; i < arguments.size(); ++i) {
            // Each argument is formatted on its own through its numbered placeholder, with the
            // full list passed so that the number still finds it. Key "Cost" with the arguments 5
            // and 7 gives "Cost|5|7"; with no arguments the key stays bare.
            text += "|" + Runtime::FormatList("{" + std::to_string(i) + "}", arguments);
        }
        return text;
    }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

private:
    Frameworks::Localization::LocalizationDictionary m_dictionary;
};

// Plain digits.
class PlainLocale final : public Frameworks::Localization::ILocale {
public:
    std::string ConvertNumberToString(int32_t number) override { return std::to_string(number); }
    std::string CurrentLocale() override { return "en_US"; }
    Frameworks::Localization::SupportedLanguage GetLanguage() override {
        return Frameworks::Localization::SupportedLanguage::English;
    }
    // The invariant culture keeps formatted values the same on any machine.
    const Runtime::CultureInfo& GetCultureInfo() override { return Runtime::CultureInfo::InvariantCulture(); }
};

// The shop's model answering from settable tables; a purchase consumes from its wallet.
inline Shop::EventShopItemPtr ScreenTestShopItem(int32_t id, int32_t limit = 0, Rewards::RewardPtr reward = nullptr) {
    // Tests that don't care about the reward get 10 RainbowFeathers. The default limit of 0 means
    // unlimited to the controller below.
    if (!reward) reward = std::make_shared<Rewards::BaseReward>(FakeRewardType::RainbowFeathers, 10, "n", "d", "a");
    // The single price of 100 matches what the controller's GetItemPrice answers; change both
    // together or the item and the shop will disagree.
    return std::make_shared<Shop::EventShopItem>(id, std::vector<int32_t>{100}, limit, std::move(reward));
}

// Answers from settable tables; a purchase consumes from the wallet.
class ScreenTestShopController final : public Shop::IEventShopController {
public:
    std::vector<Shop::EventShopItemPtr> items;
    // Held by value and public: tests fill it directly, and the controller's amounts and counts
    // are read from it.
    ScreenTestWallet wallet;
    std::set<int32_t> unpurchasable;
    // Read only for ids that are also in the unpurchasable set; a reason alone blocks nothing.
    std::map<int32_t, std::string> reasons;
    bool hasBird = true;
    bool connected = true;
    int32_t connectionChecks = 0;
    std::vector<int32_t> purchases;
    bool purchaseThrows = false;
    bool duplicatesAvailable = false;
    std::shared_ptr<EvolutionConfiguration> evolution;
    // When set, it decides when the connection check ends and with what result, and the connected
    // flag is not used.
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> pendingConnection;

    std::vector<Shop::EventShopItemPtr> GetShopItems() override { return items; }
    int32_t GetItemPurchasedCount(int32_t itemId) override { return wallet.GetItemPurchasedCount(itemId); }
    Runtime::Task<Shop::PurchaseResult> PurchaseItem(int32_t itemId) override {
        // Noted before the outcome is known, so the list also holds purchases that threw or were
        // refused.
        purchases.push_back(itemId);
        // The exception is delivered through the task, and the wallet is left unchanged.
        if (purchaseThrows) {
            return Runtime::FromException<Shop::PurchaseResult>(
                std::make_exception_ptr(std::runtime_error("purchase")));
        }
        // The wallet alone decides. With 250 the first two purchases succeed and leave 50, and the
        // third is refused. Limits and the unpurchasable set are not consulted here but in
        // IsPurchasable.
        return Runtime::FromResult(Shop::PurchaseResult{wallet.Consume(itemId, GetItemPrice(itemId))});
    }
    int32_t GetCurrencyAmount() override { return wallet.amount; }
    Runtime::DateTime GetShopClosingTime() override { return Runtime::DateTime::MinValue(); }
    Runtime::Guid GetEventId() override { return Runtime::Guid(); }
    bool IsPurchasable(const Shop::IEventShopItem& item) override {
        std::string reason;
        // Passes a throwaway string so that both overloads follow the same rules.
        return IsPurchasable(item, reason);
    }
    bool IsPurchasable(const Shop::IEventShopItem& item, std::string& reasonKey) override {
        // A limit of 0 skips this check. With a limit of 2 the item is sold out from the second
        // purchase on. It comes first, so a sold-out item reports this key even when the test has
        // set another reason.
        if (item.PurchaseLimit() > 0 && GetItemPurchasedCount(item.Id()) >= item.PurchaseLimit()) {
            reasonKey = "Event-Shop-Label-SoldOut";
            return false;
        }
        if (unpurchasable.contains(item.Id())) {
            // An id without a configured reason yields an empty key. On success the caller's
            // string is left as it was.
            reasonKey = reasons[item.Id()];
            return false;
        }
        return true;
    }
    bool HasBird(const std::string&) override { return hasBird; }
    // Affordability is kept apart from IsPurchasable, so an item can be purchasable while the
    // wallet is too low for it.
    bool CanAfford(int32_t itemId) override { return wallet.amount >= GetItemPrice(itemId); }
    std::string GetCostumeFlockPower(const Costumes::CostumePartId&) override { return "1.5"; }
    Runtime::Task<bool> CheckConnectionAsync() override {
        // Counted when the check starts, so a test can see that it was requested while the answer
        // is still pending.
        ++connectionChecks;
        if (pendingConnection) return pendingConnection->Task();
        return Runtime::FromResult(connected);
    }
    bool IsEventDuplicateCostume(const Shop::IEventShopItem&) override { return duplicatesAvailable; }
    // The id is ignored, so affordability and purchase agree on 100 for each item.
    int32_t GetItemPrice(int32_t) override { return 100; }
    bool IsEventDuplicatesAvailableForHat(const Shop::IEventShopItem&) override { return duplicatesAvailable; }
    CostumeEvolutionTier GetNextEvolution(const Costumes::CostumePartId&) override {
        return CostumeEvolutionTier::Upgraded;
    }
    bool TryGetCurrentEvolutionEventConfiguration(const std::string&,
                                                  std::shared_ptr<EvolutionConfiguration>& configuration) override {
        // The output is overwritten in both cases; when no evolution is set it becomes null and
        // the method returns false.
        configuration = evolution;
        return evolution != nullptr;
    }
    int32_t GetAdditionalFlockpowerForDuplicateCostume(const Costumes::CostumePartId&) override { return 4; }
};

// Sprites are null and colours default-constructed, so tests run without loading art. The text
// keys are distinct words, which KeyTexts passes through unchanged for a test to find on the
// screen.
class ScreenTestShopAssets final : public Shop::IEventShopAssetProvider {
public:
    std::shared_ptr<::Engine::Sprite> Background() override { return nullptr; }
    std::shared_ptr<::Engine::Sprite> LeftProp() override { return nullptr; }
    std::shared_ptr<::Engine::Sprite> RightProp() override { return nullptr; }
    std::shared_ptr<::Engine::Sprite> CurrencyIcon() override { return nullptr; }
    std::shared_ptr<::Engine::Sprite> ButtonCurrencyIcon() override { return nullptr; }
    std::string CurrencyLocalizationKey() override { return "Coins"; }
    ::Engine::Color ShopItemBackground() override { return {}; }
    ::Engine::Color ShopLabelBackground() override { return {}; }
    ::Engine::Color ShopItemBackgroundPurchased() override { return {}; }
    ::Engine::Color ShopLabelBackgroundPurchased() override { return {}; }
    std::string HeaderLocalizationKey() override { return "Header"; }
    std::string DescriptionLocalizationKey() override { return "Description"; }
};

}  // namespace Brask::Tezra::Events::Currency::ScreenTesting
