/*
 * Grants rewards of many kinds to fake player services and checks what changes: wallet amounts,
 * saves, published events, quest actions and owned costumes. A test builds a reward around the
 * fixture's fakes, calls Consume with a source, then reads what the fakes recorded; the source
 * decides much of what is reported. The event manager and the quest processor are reached through
 * the global service locator, so the fixtures install them on construction and take them out again
 * on destruction. Fakes keep their state between Consume calls, and several tests use this to
 * check a second grant.
 */
#include <gtest/gtest.h>

#include "player/config/TweakDataConfiguration.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/classes/RewardClassSupport.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/gacha/GachaSources.h"
#include "rewards/ports/analytics/RewardAnalytics.h"
#include "player/ports/season_pass/QuestActions.h"
#include "rewards/tests/RewardTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace RewardTesting;
namespace RewardClassTestsClasses = Rewards::Classes;
namespace RewardClassTestsEvents = Models::Events;
using ::Brask::Tezra::Player::InventoryChangeEventArgs;
using ::Brask::Tezra::Player::InventoryChangeType;
using ::testing::ElementsAre;
using RewardClassTestsCostumeEvolutionTier = Models::Costumes::CostumeEvolutionTier;

// Pairs a real wallet, so its arithmetic is tested as well, with a text record of feather grants.
class RewardClassTestsFakePlayer final : public ::Brask::Tezra::Player::IRewardPlayerController {
public:
    std::shared_ptr<::Brask::Tezra::Player::IWallet> GetWallet() override { return wallet; }
    int32_t GetMaxCardLevel() override { return 7; }
    void ConsumeFeathers(int32_t amount, const std::string& birdId, RewardSource source, RewardType type,
                         const std::optional<Rewards::RepickInfo>&,
                         const std::optional<std::map<std::string, std::string>>& metadata) override {
        // One line per grant in the form amount:bird@source/type, with "+meta" added when metadata
        // was passed, as in "20:DarEzid@GiftReward/Feathers+meta". The repick information is not
        // recorded.
        feathers.push_back(std::to_string(amount) + ":" + birdId + "@" + Runtime::EnumToString(source) + "/" +
                           Runtime::EnumToString(type) + (metadata ? "+meta" : ""));
    }
    // Public so that a test can preset amounts or put in a fresh wallet; GetWallet hands out
    // whichever one is current.
    std::shared_ptr<::Brask::Tezra::Player::Wallet> wallet = std::make_shared<::Brask::Tezra::Player::Wallet>();
    std::vector<std::string> feathers;
};

class CountingStorage final : public ::Brask::Tezra::Commons::Persistence::IPlayerDataStorageController {
public:
    void SaveToLocalStorage() override { ++saves; }
    int saves = 0;
};

// Rewards see the settings as const, while tests change them through tweak. Both point to the same
// object, so a reward that already exists can pick up a new value.
class FixedTuning final : public RewardClassTestsClasses::IRewardTuning {
public:
    std::shared_ptr<const ::Brask::Tezra::Configuration::TweakDataConfiguration> TweakData() override { return tweak; }
    std::shared_ptr<::Brask::Tezra::Configuration::TweakDataConfiguration> tweak =
        std::make_shared<::Brask::Tezra::Configuration::TweakDataConfiguration>();
};

class RewardClassTestsUnlockedBirds final : public ::Brask::Tezra::Player::IPlayerUnlockedBirds {
public:
    // DarEzid is the one unlocked bird; feathers for another bird take the locked path.
    bool UnlockedBird(const std::string& birdId) override { return birdId == "DarEzid"; }
};

class RewardClassTest : public ::testing::Test {
protected:
    RewardClassTest() {
        ServiceLocator<::Brask::Tezra::GameStates::IEventManager>::SetService(events);
        // The handler keeps a pointer to the fixture, so the event manager must not publish after
        // the fixture is gone. Clearing the locator in the destructor keeps later code from
        // finding it there.
        events->RegisterHandler<InventoryChangeEventArgs>(
            [this](const InventoryChangeEventArgs& args) { inventory.push_back(args); });
    }
    ~RewardClassTest() override { ServiceLocator<::Brask::Tezra::GameStates::IEventManager>::SetService(nullptr); }

    std::shared_ptr<RewardClassTestsClasses::CurrencyReward> Currency(RewardType type, int32_t amount,
                                                                      bool purchased = false) {
        return std::make_shared<RewardClassTestsClasses::CurrencyReward>(amount, type, purchased, player, storage);
    }
    // The helper takes the context before the details, but the source's constructor wants the
    // details first, so the two are swapped on the way. Source(RewardSource::Bundle, "ctx",
    // "shop") has the details "shop".
    static Rewards::RewardSourceInfoPtr Source(RewardSource source, std::string context = "",
                                               std::string details = "") {
        return std::make_shared<Rewards::DefaultRewardSource>(source, std::move(details), std::move(context));
    }
    // Each call adds one more running event, so calling it twice tests how multipliers combine.
    void AddFrenzy(float multiplier) {
        auto configuration = std::make_shared<RewardClassTestsEvents::FeatherFrenzyEventConfiguration>();
        configuration->TemporaryMultiplier = multiplier;
        eventController->events.push_back(
            MakeEvent(RewardClassTestsEvents::EventType::FeatherFrenzyEvent, configuration, {}));
    }
    // mutableAmount decides whether the amount follows the multipliers in force or stays as given.
    std::shared_ptr<RewardClassTestsClasses::FeatherReward> Feathers(int32_t amount, const std::string& bird,
                                                                     bool mutableAmount) {
        return std::make_shared<RewardClassTestsClasses::FeatherReward>(
            amount, bird, bird, player, std::make_shared<RewardClassTestsUnlockedBirds>(), eventController, tuning,
            nullptr, nullptr, mutableAmount);
    }

    std::shared_ptr<TestEventManager> events = std::make_shared<TestEventManager>();
    std::shared_ptr<RewardClassTestsFakePlayer> player = std::make_shared<RewardClassTestsFakePlayer>();
    std::shared_ptr<CountingStorage> storage = std::make_shared<CountingStorage>();
    std::shared_ptr<FakeEventController> eventController = std::make_shared<FakeEventController>();
    std::shared_ptr<FixedTuning> tuning = std::make_shared<FixedTuning>();
    std::vector<InventoryChangeEventArgs> inventory;
    LogCapture log;
};

TEST_F(RewardClassTest, GemsCountAsPaidWhenPurchasedOrFromAPaidSeasonPassTrack) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    struct Case {
        bool purchased;
        RewardSource source;
        std::string context;
        int32_t paid;
    };
    // A purchase counts as paid whatever its source. Otherwise the context "paid" counts only for
    // the two season pass sources, so a gift with that same context adds no paid gems.
    for (const Case& c :
         {Case{true, RewardSource::GiftReward, "", 5}, Case{false, RewardSource::GiftReward, "paid", 0},
          Case{false, RewardSource::SeasonPass, "paid", 5}, Case{false, RewardSource::SeasonPass, "free", 0},
          Case{false, RewardSource::SeasonPassEndChest, "paid", 5}}) {
        // A fresh wallet keeps gems from adding up across the cases. The storage is kept, which is
        // why the saves are counted once at the end, one for each case.
        player->wallet = std::make_shared<::Brask::Tezra::Player::Wallet>();
        Currency(Kind::HardCurrency, 5, c.purchased)->Consume(Source(c.source, c.context), nullptr);
        // Gems is the full total and PaidGems is the part of it that was paid for, so a paid grant
        // of 5 raises both by 5.
        EXPECT_EQ(player->wallet->Gems, 5) << Runtime::EnumToString(c.source) << " " << c.context;
        EXPECT_EQ(player->wallet->PaidGems, c.paid) << Runtime::EnumToString(c.source) << " " << c.context;
    }
    EXPECT_EQ(storage->saves, 5);
}

TEST_F(RewardClassTest, ABundleCurrencyRewardSendsNoInventoryEventWhileBundlePearlsSendOne) {
    // With a bundle source the tickets are added and saved, but no inventory change is published.
    Currency(Kind::ArenaTicket, 2)->Consume(Source(RewardSource::Bundle), nullptr);
    EXPECT_EQ(player->wallet->ArenaTickets, 2);
    EXPECT_EQ(storage->saves, 1);
    EXPECT_TRUE(inventory.empty());

    // Black pearls have their own reward class, which does publish the change for the same source.
    RewardClassTestsClasses::BlackPearlReward pearls(3, eventController, player, storage, tuning, false);
    pearls.Consume(Source(RewardSource::Bundle, "ctx", "shop"), nullptr);
    ASSERT_EQ(inventory.size(), 1u);
    EXPECT_EQ(inventory[0].Type, InventoryChangeType::Bundle);
    EXPECT_EQ(inventory[0].CurrencyType, ::Brask::Tezra::Player::InventoryChangeCurrencyType::Pearls);
    // The amount travels in HardCurrencyDelta even though the currency is pearls; CurrencyType
    // tells them apart.
    EXPECT_EQ(inventory[0].HardCurrencyDelta, 3);
    EXPECT_EQ(inventory[0].Details, "shop");
    EXPECT_EQ(player->wallet->SecondaryCurrency, 3);
}

TEST_F(RewardClassTest, ASourceWithoutAChangeTypeNamesakeIsUndefinedAndTheCurrencyLogsIt) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // No change type is called BonusRun. The change is still published, as Undefined, and an error
    // is logged so that the gap gets noticed.
    Currency(Kind::FreeBirdToken, 1)->Consume(Source(RewardSource::BonusRun), nullptr);
    ASSERT_EQ(inventory.size(), 1u);
    EXPECT_EQ(inventory[0].Type, InventoryChangeType::Undefined);
    EXPECT_EQ(inventory[0].CurrencyType, ::Brask::Tezra::Player::InventoryChangeCurrencyType::FreeBirdTokens);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The reward source BonusRun hasn't a corresponding value"));
    // Bundle does have a change type, so the missing event for bundle currencies is a separate
    // choice of the currency reward and not a failed lookup.
    EXPECT_EQ(RewardClassTestsClasses::ChangeTypeFromSource(RewardSource::Bundle, false), InventoryChangeType::Bundle);
}

TEST_F(RewardClassTest, SourcesFindTheirNamesakeChangeTypesWithTheirNumbers) {
    // Pins both sides of the match: the names must agree and the change types must keep these
    // numbers, for example 33 for EpicGacha. Renaming or renumbering one of them fails here.
    const std::pair<RewardSource, int32_t> cases[] = {
        {RewardSource::EpicGacha, 33},         {RewardSource::AquilorShop, 57},   {RewardSource::MailBox, 83},
        {RewardSource::CurrencyEventShop, 92}, {RewardSource::CostumeChest, 112}, {RewardSource::BlackPearlWhirl, 113},
        {RewardSource::ChainOffer, 118},       {RewardSource::PigFight, 121}};
    for (const auto& [source, number] : cases) {
        const InventoryChangeType type = RewardClassTestsClasses::ChangeTypeFromSource(source, true);
        EXPECT_EQ(static_cast<int32_t>(type), number) << Runtime::EnumToString(source);
        EXPECT_EQ(Runtime::EnumToString(type), Runtime::EnumToString(source));
    }
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(RewardClassTest, ANonCurrencyTypeFailsAndChangesNothing) {
    try {
        // Creation and Consume sit in the same try, so the test accepts the error from either
        // step. What matters is that it comes before the wallet, the storage or the events are
        // touched.
        Currency(Kind::Feathers, 5)->Consume(Source(RewardSource::GiftReward), nullptr);
        // FAIL leaves the test at once, so the checks after the catch run only when the exception
        // was thrown.
        FAIL() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "The reward Feathers is not a currency, what are you trying to do?");
    }
    EXPECT_EQ(player->wallet->Gems, 0);
    EXPECT_EQ(storage->saves, 0);
    EXPECT_TRUE(inventory.empty());
}

TEST_F(RewardClassTest, WalletAdditionsSaturate) {
    // The wallet's own saturating sum: one warning line naming the currency, no error.
    player->wallet->Gems = std::numeric_limits<int32_t>::max() - 1;
    // The wallet is one below the limit, so adding 5 would pass it by 4. The total stops at the
    // limit and the excess is dropped.
    Currency(Kind::HardCurrency, 5)->Consume(Source(RewardSource::GiftReward), nullptr);
    EXPECT_EQ(player->wallet->Gems, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "gems cannot take 5 more"));
}

TEST_F(RewardClassTest, CurrencyNamesUseTheSingularKeyOnlyForOneOfATypeThatHasIt) {
    // One ticket gets the singular key and two get the plural. Hard currency has no singular key,
    // so an amount of 1 keeps the ordinary name.
    EXPECT_EQ(Currency(Kind::ArenaTicket, 1)->RewardName(), "Arena-Tickets-Title-Singular");
    EXPECT_EQ(Currency(Kind::ArenaTicket, 2)->RewardName(), "Arena-Tickets-Title");
    EXPECT_EQ(Currency(Kind::HardCurrency, 1)->RewardName(), "HardCurrency");
}

TEST_F(RewardClassTest, FeatherFrenzyAmountsFollowTheRunningEventsOnEveryRead) {
    auto feathers = Feathers(10, "DarEzid", true);
    // Set after the reward was built, to show that the amount is worked out on reading and not
    // stored at construction. With no event running, the global multiplier applies: 10 times 4.
    tuning->tweak->GlobalFeatherMultiplier = 3.5f;
    EXPECT_EQ(feathers->Amount(), 40);  // 3.5 rounds to 4
    // Once events run, their multipliers are added up and replace the global 3.5: 1.5 plus 1.0 is
    // 2.5. The multiplier is rounded before it is applied and halves go to the even number, so 3.5
    // gives 4 but 2.5 gives 2.
    AddFrenzy(1.5f);
    AddFrenzy(1.0f);
    EXPECT_EQ(feathers->Amount(), 20);  // 2.5 rounds to 2
    EXPECT_EQ(Feathers(10, "DarEzid", false)->Amount(), 10);
    // The dictionary holds the base amount, not the 20 that Amount reports at this moment.
    EXPECT_EQ(Rewards::Unbox<int32_t>(feathers->ToDictionary().at("Amount")), 10);

    // Consume grants the multiplied amount, so the player receives 20 and not the base 10.
    feathers->Consume(Source(RewardSource::GiftReward), nullptr);
    EXPECT_THAT(player->feathers, ElementsAre("20:DarEzid@GiftReward/Feathers+meta"));
}

TEST_F(RewardClassTest, BlackPearlsUseTheFirstPartyMultiplierAndDropTheFraction) {
    auto party = std::make_shared<RewardClassTestsEvents::BlackPearlPartyEventConfiguration>();
    party->TemporaryMultiplier = 1.5f;
    eventController->events.push_back(MakeEvent(RewardClassTestsEvents::EventType::BlackPearlParty, party, {}));
    RewardClassTestsClasses::BlackPearlReward pearls(7, eventController, player, storage, tuning, true);
    // 7 times 1.5 is 10.5, cut to 10. Unlike feathers, the product is shortened and not the
    // multiplier, which would have given 7 or 14.
    EXPECT_EQ(pearls.Amount(), 10);
    pearls.Consume(Source(RewardSource::GiftReward), nullptr);
    EXPECT_EQ(player->wallet->SecondaryCurrency, 10);
}

TEST_F(RewardClassTest, FeathersOfALockedBirdGoToItsMeterAndStackOnlyWithTheSameBird) {
    // PinkBird is locked, so Consume must not pass its feathers to the player's ConsumeFeathers,
    // and no accumulation result is left to read.
    auto locked = Feathers(5, "PinkBird", false);
    locked->Consume(Source(RewardSource::GiftReward), nullptr);
    EXPECT_TRUE(player->feathers.empty());
    EXPECT_FALSE(locked->AccumulateFeathersResult().has_value());

    RewardPtr stack;
    // Both entries are feathers, so only a comparison of the birds can pick the second one;
    // matching on the reward type alone would return the first.
    Rewards::RewardList queued{Feathers(1, "DarEzid", false), Feathers(1, "PinkBird", false)};
    EXPECT_TRUE(locked->TryFindStackable(queued, stack));
    EXPECT_EQ(stack, queued[1]);
    EXPECT_FALSE(Feathers(1, "GreenBird", false)->TryFindStackable(queued, stack));
    // A bird outside the known ones falls back to a general title, while a known bird gets a key
    // built from its id.
    EXPECT_EQ(Feathers(1, "UnknownBird", false)->RewardName(), "Tokens-Gained-Popup-Title");
    EXPECT_EQ(Feathers(1, "LyssaBird", false)->RewardName(), "Feather-Color-LyssaBird");
}

// Makes spell cards on demand. Setting unknown makes it return null, standing in for an identifier
// that has no card.
class CardFactory final : public ::Brask::Tezra::Flock::ISpellCardProvider {
public:
    std::shared_ptr<::Brask::Tezra::Cards::Card> CreateCard(const std::string& id, int32_t level,
                                                            int32_t tokens) override {
        if (unknown) return nullptr;
        auto cardTemplate = std::make_shared<::Brask::Tezra::Cards::CardTemplate>();
        cardTemplate->Identifier = id;
        cardTemplate->IsSpell = true;
        // The card receives a pointer to this factory's own configuration, which is valid only
        // while the factory lives.
        return std::make_shared<::Brask::Tezra::Cards::Card>(cardTemplate, level, tokens, &configuration);
    }
    bool unknown = false;
    ::Brask::Tezra::Flock::CardsConfiguration configuration;
};

TEST_F(RewardClassTest, ASpellRewardAnnouncesEachCardThenOneAnalyticsEvent) {
    int cards = 0;
    std::vector<int32_t> analytics;
    // These handlers hold references to locals of the test, while the event manager belongs to the
    // fixture, so nothing may be published after the test body ends.
    events->RegisterHandler<::Brask::Tezra::Player::SpellRewardEventArgs>(
        [&](const ::Brask::Tezra::Player::SpellRewardEventArgs& args) {
            cards += static_cast<int>(args.Cards().size());
        });
    events->RegisterHandler<::Brask::Tezra::Flock::AnalyticsGainedTokensEventArgs>(
        [&](const ::Brask::Tezra::Flock::AnalyticsGainedTokensEventArgs& args) { analytics.push_back(args.Amount); });
    auto factory = std::make_shared<CardFactory>();
    RewardClassTestsClasses::SpellReward spell(3, "Blizzard", factory, player, events);
    spell.Consume(Source(RewardSource::GiftReward), nullptr);
    // Cards are summed over the events, so three copies count as 3 however they are split, while
    // the analytics list must hold a single entry with the whole amount.
    EXPECT_EQ(cards, 3);
    EXPECT_THAT(analytics, ElementsAre(3));
    EXPECT_EQ(spell.RewardName(), "Multiple-Spell-Blizzard-Name");
    // This identifier has its own sprite name, which is not simply derived from "BrandedDuck".
    EXPECT_EQ(RewardClassTestsClasses::SpellReward(1, "BrandedDuck", factory, player, events).SpriteName(),
              "mini_spellcard_duck");

    // With no card to hand out, Consume throws. The analytics list keeps its one entry, so the
    // gain is reported only after the cards were made.
    factory->unknown = true;
    EXPECT_THROW(spell.Consume(Source(RewardSource::GiftReward), nullptr), Runtime::SystemException);
    EXPECT_THAT(analytics, ElementsAre(3));
    try {
        // The identifier is checked in the constructor, so a bad one fails before there is a
        // reward to consume.
        RewardClassTestsClasses::SpellReward(1, "Feathers", factory, player, events);
        FAIL() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Feathers is not a valid identifier for a spell reward!");
    }
}

// Plays both the boost controller and the energy controller, so one object is passed for both
// roles and shows whether the refill followed the activation.
class FakeHearts final : public ::Brask::Tezra::Progression::IInfiniteHeartController,
                         public ::Brask::Tezra::Player::IPlayerEnergyController {
public:
    bool IsActive() override { return false; }
    Runtime::TimeSpan GetRemainingActivationDuration() override { return {}; }
    void ActivateInfiniteHearts(int32_t minutes, const std::string&, const std::string&) override {
        // Throws before activated changes, so a refused boost leaves no trace in the fake.
        if (minutes < 1) throw Runtime::ArgumentException("Duration must be positive!");
        activated = minutes;
    }
    int32_t GetCurrentAmountOfEnergy() override { return energy; }
    void RefillEnergy() override { energy = 5; }
    int32_t energy = 2;
    int32_t activated = 0;
};

TEST_F(RewardClassTest, InfiniteHeartsRecordTheEnergyAndRefillOnlyWhenTheBoostStarts) {
    auto hearts = std::make_shared<FakeHearts>();
    RewardClassTestsClasses::InfiniteHeartReward refused(0, hearts, hearts, "shop", "product");
    // The number of hearts is recorded during Consume; reading it earlier is an error and does not
    // give zero.
    EXPECT_THROW(refused.HeartsBeforeConsuming(), Runtime::InvalidOperationException);
    EXPECT_THROW(refused.Consume(Source(RewardSource::GiftReward), nullptr), Runtime::ArgumentException);
    // Available although Consume failed, so the energy is noted before the activation is tried.
    // The unchanged 2 in the next check shows that the refill comes after it.
    EXPECT_EQ(refused.HeartsBeforeConsuming(), 2);
    EXPECT_EQ(hearts->energy, 2);

    // A duration of 30 is accepted, so the energy goes from 2 to the full 5.
    RewardClassTestsClasses::InfiniteHeartReward granted(30, hearts, hearts, "shop", "product");
    granted.Consume(Source(RewardSource::GiftReward), nullptr);
    EXPECT_EQ(hearts->activated, 30);
    EXPECT_EQ(hearts->energy, 5);
    EXPECT_EQ(Rewards::Unbox<std::string>(granted.ToDictionary().at("RewardType")), "InfiniteHearts");
}

TEST_F(RewardClassTest, EggNamesComeFromTheTableAndAJackpotEggMustBeOne) {
    // An id found in the table gives its own name key; one that is not, such as "Egg9", gets the
    // general jackpot key.
    EXPECT_EQ(RewardClassTestsClasses::JackpotEggReward::GetEggNameFromEggId("Egg2"), "Rare-Reward-Egg-Name");
    EXPECT_EQ(RewardClassTestsClasses::JackpotEggReward::GetEggNameFromEggId("Egg9"), "Jackpot- Egg-Name");
    try {
        // Rejected on construction, so a wrong amount in the configuration cannot reach Consume.
        RewardClassTestsClasses::JackpotEggReward(2, false, nullptr, "Egg1");
        FAIL() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Amount for JackpotEggReward must be 1, check the reward configuration");
    }
}

// Purchased ids are kept in a plain list without removing duplicates, so a second add of the same
// id would be visible to the test.
class RewardClassTestsShop final : public ::Brask::Tezra::Events::IEagleShopDataProvider {
public:
    bool HasPurchasedItem(const std::string& id) override { return std::count(items.begin(), items.end(), id) > 0; }
    void AddPurchasedItem(const std::string& id) override { items.push_back(id); }
    std::vector<std::string> items;
};

class RewardSection final : public RewardClassTestsClasses::AvatarReward::RewardDataProvider {
public:
    // Hands out the same object on each call, so a flag set by the reward can be read back through
    // data.
    std::shared_ptr<::Brask::Tezra::Rewards::Screens::PersistentRewardData> Value() const override { return data; }
    std::shared_ptr<::Brask::Tezra::Rewards::Screens::PersistentRewardData> data =
        std::make_shared<::Brask::Tezra::Rewards::Screens::PersistentRewardData>();
};

TEST_F(RewardClassTest, AnAvatarIsMarkedUnseenAndAddedToThePurchasedItemsOnce) {
    auto shop = std::make_shared<RewardClassTestsShop>();
    auto section = std::make_shared<RewardSection>();
    RewardClassTestsClasses::AvatarReward avatar("crown", shop, section);
    avatar.Consume(Source(RewardSource::GiftReward), nullptr);
    // The second grant finds the avatar already among the purchased items and must not add it
    // again.
    avatar.Consume(Source(RewardSource::GiftReward), nullptr);
    EXPECT_TRUE(section->data->HasUnseenRewardedAvatars);
    EXPECT_THAT(shop->items, ElementsAre("crown"));
    EXPECT_EQ(Rewards::Unbox<std::string>(avatar.ToDictionary().at("RewardType")), "Avatar");
}

// Serves as both the event's stored data and its analytics. Only gains are recorded; the purchase
// methods do nothing, since granting a reward has no need of them.
class CurrencyEvent final : public ::Brask::Tezra::Events::Currency::ICurrencyEventData,
                            public ::Brask::Tezra::Events::Currency::ICurrencyEventAnalytics {
public:
    int32_t CurrencyAmount() override { return amount; }
    void AddCurrencyAmount(int32_t added) override { amount += added; }
    bool Consume(int32_t, int32_t) override { return false; }
    void RemoveAllCurrency() override { amount = 0; }
    int32_t GetItemPurchasedCount(int32_t) override { return 0; }
    void SendGainedAnalytics(int32_t gained, const Runtime::Guid&, InventoryChangeType type) override {
        reports.push_back(std::to_string(gained) + ":" + Runtime::EnumToString(type));
    }
    void SendPurchaseAnalytics(int32_t, const Rewards::IReward&, const Runtime::Guid&) override {}
    void SendCostumeEvolutionPurchaseAnalytics(
        int32_t, const Rewards::IReward&, ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier,
        const Runtime::Guid&) override {}
    // Starts above zero so that a new total and a gain can be told apart: a gain of 3 has to be
    // announced as 7.
    int32_t amount = 4;
    std::vector<std::string> reports;
};

TEST_F(RewardClassTest, EventCurrencyAnnouncesTheChangeAddsItAndReportsTheGain) {
    auto data = std::make_shared<CurrencyEvent>();
    std::vector<std::string> changes;
    events->RegisterHandler<::Brask::Tezra::Events::Currency::EventCurrencyChanged>(
        [&](const ::Brask::Tezra::Events::Currency::EventCurrencyChanged& e) {
            changes.push_back(std::to_string(e.NewValue) + (e.Animate ? " animated" : ""));
        });
    auto configuration = std::make_shared<RewardClassTestsEvents::CurrencyEventConfiguration>();
    configuration->CurrencyNameLocalization = "Acorns";
    RewardClassTestsClasses::EventCurrencyReward reward(3, Runtime::Guid(), configuration, nullptr, events, data, data);
    reward.Consume(Source(RewardSource::Bundle), nullptr);
    // The event carries the resulting total, 4 plus 3, while the analytics get only the gain of 3.
    // A bundle source is reported here under its own name.
    EXPECT_THAT(changes, ElementsAre("7 animated"));
    EXPECT_EQ(data->amount, 7);
    EXPECT_THAT(data->reports, ElementsAre("3:Bundle"));
    EXPECT_EQ(reward.RewardName(), "Acorns");
    reward.Consume(nullptr, nullptr);  // no source: the gain is reported as Undefined
    // A missing source does not stop the grant: another 3 are added to the 7.
    EXPECT_EQ(data->amount, 10);
    EXPECT_THAT(data->reports, ElementsAre("3:Bundle", "3:Undefined"));
}

TEST_F(RewardClassTest, AFeatherFrenzyRewardStartsItsOwnLocalEvent) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    RewardClassTestsClasses::FeatherFrenzyEventReward frenzy(30, 2.0f);
    const RewardClassTestsClasses::ILocalEventReward& local = frenzy;
    EXPECT_EQ(local.EventType(), RewardClassTestsEvents::EventType::FeatherFrenzyEvent);
    auto configuration =
        std::dynamic_pointer_cast<RewardClassTestsEvents::FeatherFrenzyEventConfiguration>(local.EventConfiguration());
    // The cast gives null for another kind of configuration, so the test has to stop here before
    // reading from it.
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->TemporaryMultiplier, 2.0f);
    EXPECT_EQ(Rewards::Unbox<float>(frenzy.ToDictionary().at("TemporaryMultiplier")), 2.0f);

    // Records started events only, adding "@start" when a start time is given. The expected entry
    // below lacks it, so the reward reports its local event without a start time.
    struct Analytics final : ::Brask::Tezra::Events::ILiveEventAnalytics {
        void ReportLiveEventStarted(RewardClassTestsEvents::EventType type,
                                    std::optional<Runtime::DateTime> start) override {
            reports.push_back(Runtime::EnumToString(type) + (start ? "@start" : ""));
        }
        void TrySendEvent(::Brask::Tezra::Events::LiveEventAction, RewardClassTestsEvents::EventType,
                          Runtime::DateTime) override {}
        void SendEvent(::Brask::Tezra::Events::LiveEventAction, const std::string&, const std::string&,
                       Runtime::DateTime) override {}
        std::vector<std::string> reports;
    };
    auto analytics = std::make_shared<Analytics>();
    // The reward was built without any analytics object and finds it through the locator, so the
    // slot must be filled before Consume runs.
    LocatorSlot<::Brask::Tezra::Events::ILiveEventAnalytics> slot(analytics);
    frenzy.Consume(Source(RewardSource::GiftReward), nullptr);
    EXPECT_THAT(analytics->reports, ElementsAre("FeatherFrenzyEvent"));
}

// ---- costume rewards ----

class RewardClassTestsFakeCostumes final : public ::Brask::Tezra::Costumes::ICostumeInventoryController,
                                           public ::Brask::Tezra::Costumes::IEvolutionController {
public:
    // The part and set ids passed to this fake are ignored. One owned flag and one tier stand for
    // whichever part is asked about, so a test can follow a single part at a time.
    bool IsPartOwned(const Brask::Tezra::Costumes::CostumePartId&) override { return owned; }
    bool IsSetCompleted(const std::string&) override { return setCompleted; }
    bool IsSetReleased(const std::string&) override { return true; }
    bool IsAnyCostumeOwnedOfSet(const std::string&) override { return false; }
    bool AddHatToInventory(const Brask::Tezra::Costumes::CostumePartId&, Rewards::RewardSourceInfoPtr,
                           const std::optional<Rewards::RepickInfo>&) override {
        // The result tells whether the part is new. The costume reward reports a collected costume
        // on that basis, so the old state has to be read before owned is set.
        const bool changed = !owned;
        owned = true;
        calls.push_back("add");
        return changed;
    }
    Models::Costumes::CostumeTierId GetTierIdByCostumeName(const std::string&) override {
        return Models::Costumes::CostumeTierId::Rare;
    }
    RewardClassTestsCostumeEvolutionTier GetMaxEvolutionTier(const Brask::Tezra::Costumes::CostumePartId&) override {
        return RewardClassTestsCostumeEvolutionTier::Final;
    }
    bool IsMaxEvolutionOwned(const Brask::Tezra::Costumes::CostumePartId&) override {
        return tier == RewardClassTestsCostumeEvolutionTier::Final;
    }
    bool TryGetOwnedEvolution(const Brask::Tezra::Costumes::CostumePartId&,
                              RewardClassTestsCostumeEvolutionTier& owned_) override {
        // The tier is written even when the part is not owned; the return value tells the caller
        // whether it means anything.
        owned_ = tier;
        return owned;
    }
    bool TryGetNextEvolution(const Brask::Tezra::Costumes::CostumePartId&,
                             RewardClassTestsCostumeEvolutionTier& next) override {
        // Nothing follows for an unowned part or after Final. This check also keeps the increment
        // below from going past the last tier.
        if (!owned || tier == RewardClassTestsCostumeEvolutionTier::Final) return false;
        next = static_cast<RewardClassTestsCostumeEvolutionTier>(static_cast<int>(tier) + 1);
        return true;
    }
    RewardClassTestsCostumeEvolutionTier UpgradeCostumeEvolution(
        const Brask::Tezra::Costumes::CostumePartId&) override {
        // Moves up exactly one tier without checking for the end, so callers have to ask
        // TryGetNextEvolution first.
        tier = static_cast<RewardClassTestsCostumeEvolutionTier>(static_cast<int>(tier) + 1);
        return tier;
    }
    bool IsEvolutionReleased(const std::string&, RewardClassTestsCostumeEvolutionTier) override { return true; }
    bool owned = false;
    bool setCompleted = false;
    // Together with owned being false, this is the starting point of a player who has nothing: a
    // part added later begins at Basic.
    RewardClassTestsCostumeEvolutionTier tier = RewardClassTestsCostumeEvolutionTier::Basic;
    std::vector<std::string> calls;
};

class RewardClassTestsRecordingQuests final : public ::Brask::Tezra::SeasonPass::IQuestActionProcessor {
public:
    Runtime::Task<void> ProcessAsync(std::string actionId, std::string argument, int32_t count,
                                     Runtime::CancellationToken) override {
        // Written like a call, for example "UpgradeHats(1,1)". The returned task is already
        // complete, so the reports can be checked right after Consume.
        calls.push_back(actionId + "(" + argument + "," + std::to_string(count) + ")");
        return Runtime::CompletedTask();
    }
    std::vector<std::string> calls;
};

// Builds on the reward fixture, whose constructor runs first, so the event manager is ready when
// the upgrade handler is registered. On the way out the quest slot is cleared before the event
// slot.
class CostumeRewardTest : public RewardClassTest {
protected:
    CostumeRewardTest() {
        ServiceLocator<::Brask::Tezra::SeasonPass::IQuestActionProcessor>::SetService(quests);
        events->RegisterHandler<::Brask::Tezra::Analytics::CostumeUpgradedEventArgs>(
            [this](const ::Brask::Tezra::Analytics::CostumeUpgradedEventArgs& args) {
                // Keeps tier, source and context in one line, such as "Final@SeasonPass/paid", so
                // a single comparison checks the order of upgrades and where they came from.
                upgrades.push_back(Runtime::EnumToString(args.Tier) + "@" + args.Source + "/" + args.Context);
            });
    }
    ~CostumeRewardTest() override {
        ServiceLocator<::Brask::Tezra::SeasonPass::IQuestActionProcessor>::SetService(nullptr);
    }

    std::shared_ptr<RewardClassTestsClasses::CostumeEvolutionReward> Evolution(
        RewardClassTestsCostumeEvolutionTier target) {
        // The same fake is passed twice, as inventory and as evolution controller, so a part added
        // through one role counts as owned in the other.
        auto reward = std::make_shared<RewardClassTestsClasses::CostumeEvolutionReward>(costumes, costumes, events);
        reward->SetCostumePartId({"Pirate", "DarEzid"});
        reward->SetTargetEvolutionTier(target);
        return reward;
    }

    std::shared_ptr<RewardClassTestsFakeCostumes> costumes = std::make_shared<RewardClassTestsFakeCostumes>();
    std::shared_ptr<RewardClassTestsRecordingQuests> quests = std::make_shared<RewardClassTestsRecordingQuests>();
    std::vector<std::string> upgrades;
};

TEST_F(CostumeRewardTest, AnEvolutionToFinalOfAnUnownedPartAddsItAndUpgradesTwiceInTierOrder) {
    // From nothing owned, the part is added at Basic and then raised to Upgraded and to Final.
    // Tiers are not skipped, and each step publishes its own event with the original source and
    // context.
    Evolution(RewardClassTestsCostumeEvolutionTier::Final)->Consume(Source(RewardSource::SeasonPass, "paid"), nullptr);
    EXPECT_THAT(costumes->calls, ElementsAre("add"));
    EXPECT_THAT(upgrades, ElementsAre("Upgraded@SeasonPass/paid", "Final@SeasonPass/paid"));
    // One quest action per step, so jumping two tiers counts as two upgrades towards a quest.
    EXPECT_THAT(quests->calls, ElementsAre("UpgradeHats(1,1)", "UpgradeHats(1,1)"));
}

TEST_F(CostumeRewardTest, AnEvolutionToTheOwnedTierOnlyEnsuresOwnership) {
    // Already owned and at the target tier, so there is nothing to add and no step to take. A
    // repeated grant must leave no events behind.
    costumes->owned = true;
    costumes->tier = RewardClassTestsCostumeEvolutionTier::Upgraded;
    Evolution(RewardClassTestsCostumeEvolutionTier::Upgraded)->Consume(Source(RewardSource::SeasonPass), nullptr);
    EXPECT_TRUE(costumes->calls.empty());
    EXPECT_TRUE(upgrades.empty());
}

TEST_F(CostumeRewardTest, AnUnreachableTargetFailsAfterTheUpgradesMade) {
    costumes->owned = true;
    costumes->tier = RewardClassTestsCostumeEvolutionTier::Final;
    auto reward = Evolution(RewardClassTestsCostumeEvolutionTier::Final);
    // Replaces the target with a value the part cannot reach: it is at Final already and no
    // evolution follows. Consume has to throw instead of looping or ending quietly short of the
    // target.
    reward->SetTargetEvolutionTier(static_cast<RewardClassTestsCostumeEvolutionTier>(3));
    EXPECT_THROW(reward->Consume(Source(RewardSource::SeasonPass), nullptr), Runtime::InvalidOperationException);
}

TEST_F(CostumeRewardTest, ACostumeReportsItsCollectionOnlyWhenNewAndItsSetWhenComplete) {
    auto costume = std::make_shared<RewardClassTestsClasses::CostumeReward>(costumes);
    costume->SetCostumePartId({"Pirate", "DarEzid"});
    // The part is new but its set is not complete, so only the collection is reported.
    costume->Consume(Source(RewardSource::GiftReward), nullptr);
    costumes->setCompleted = true;
    // The part is owned by now, so no second collection is reported. The set is complete this
    // time, and that report names the tier given by the fake, Rare, and not the set.
    costume->Consume(Source(RewardSource::GiftReward), nullptr);
    EXPECT_THAT(quests->calls, ElementsAre("CollectCostumesFromSet(Pirate,1)", "CompleteCostumeSet(Rare,1)"));

    // Quest reporting is optional: with an empty slot Consume must still finish without an error.
    ServiceLocator<::Brask::Tezra::SeasonPass::IQuestActionProcessor>::SetService(nullptr);
    costume->Consume(Source(RewardSource::GiftReward), nullptr);  // no processor: nothing reported

    RewardPtr stack;
    // The list even contains the costume itself, and still no stack is found, so each costume
    // stays a separate reward.
    EXPECT_FALSE(costume->TryFindStackable({costume}, stack));
    const RewardData data = costume->ToDictionary();
    // The type is stored as an enum value here, whereas the avatar and infinite heart rewards
    // store it as text, so Unbox has to be given the matching type.
    EXPECT_EQ(Rewards::Unbox<Kind>(data.at("RewardType")), Kind::Costume);
    // The part id is stored as a nested dictionary with two entries, not as one joined string.
    EXPECT_EQ(Rewards::Unbox<RewardData>(data.at("CostumePartId")).size(), 2u);
    EXPECT_EQ(Rewards::Unbox<RewardClassTestsCostumeEvolutionTier>(
                  Evolution(RewardClassTestsCostumeEvolutionTier::Final)->ToDictionary().at("Evolution")),
              RewardClassTestsCostumeEvolutionTier::Final);
}

}  // namespace
