/*
 * Checks how client-side rewards are built, consumed, converted, named and scaled, using small
 * hand-written fakes in place of the game's services. The extra card tests share a fixture:
 * Consume goes to the fake inventory and raises an inventory change event that a handler copies
 * into a vector for the checks. The conversion tests run reward dictionaries to server records and
 * back, with a fake factory put in the service locator where a new reward has to be built. The
 * remaining tests cover display names, event multipliers and the choice of a card container, and
 * each sets up its own state. Checks follow the calls directly, so they rely on the work being
 * done synchronously.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/widgets/Localization.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/InventoryChange.h"
#include "rewards/core/RewardExtensions.h"
#include "rewards/screens/ExtraCardReward.h"
#include "rewards/screens/GachaCardContainer.h"
#include "rewards/screens/LegacyRewardAmountController.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "rewards/tests/RewardTestSupport.h"
#include "runtime/text/Format.h"
#include "server/model/clans/events/ClanEvent.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace RewardTesting;
namespace KindScreens = Brask::Tezra::Rewards::Screens;
using ::Brask::Tezra::Player::InventoryChangeCurrencyType;
using ::Brask::Tezra::Player::InventoryChangeEventArgs;
using ::Brask::Tezra::Player::InventoryChangeType;
using Rewards::RewardExtensions;
using KindCardSource = Models::Rewards::ExtraCardSource;

// Stores each added card as one string, bird identifier, slash, source name, so a single vector
// comparison checks the bird, the source and the number of calls. The amount is not part of the
// call, which is why the tests read it from the inventory change event instead.
class KindInventory final : public ::Brask::Tezra::Competitive::IExtraCardRewardController {
public:
    void AddExtraCard(const std::string& birdIdentifier, KindCardSource source) override {
        added.push_back(birdIdentifier + "/" + Runtime::EnumToString(source));
    }
    // Fixed answers: the card is not replaceable, it is available, and the replacement data is
    // empty.
    bool IsReplaceableForDcGrxRuleBreakingEvent(KindCardSource) override { return false; }
    bool IsAqbExtraCardRewardAvailable(KindCardSource, const RewardData&) override { return true; }
    RewardData GetAqbExtraCardRewardReplacement(KindCardSource) override { return {}; }
    std::string GetExtraCardIdentity(KindCardSource, const RewardData&) override { return {}; }
    std::vector<std::string> added;
};

// Builds keys that carry the bird's id, so "DarEzid" gives "Bird-DarEzid-Name", the one key that
// KindTexts translates. Change the pattern here and there together, or the expected card name no
// longer appears.
class KindBirdNames final : public ::Brask::Tezra::Flock::IBirdLocalization {
public:
    std::string GetNameLocaKeyForBird(const std::string& birdId) override { return "Bird-" + birdId + "-Name"; }
    std::string GetPossessiveLocaKeyForBird(const std::string& birdId) override { return "Bird-" + birdId + "-Of"; }
};

class KindSprites final : public ::Brask::Tezra::Competitive::IExtraCardSpriteHelper {
public:
    std::string GetSpriteNameByIdentifier(const std::string& identifier) override { return "extra_" + identifier; }
};

// Translates a single key and echoes any other key unchanged, so a lookup under a wrong key shows
// up as that key in the failed comparison. The setters ignore their input, and loading a CSV
// reports success without reading it.
class KindTexts final : public Brask::Tezra::Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    // Returned by reference, so a member has to back it; it starts empty and SetDictionary leaves
    // it alone.
    Brask::Tezra::Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Brask::Tezra::Frameworks::Localization::LocalizationDictionary) override {}
    std::string Get(const std::string& key) override { return key == "Bird-DarEzid-Name" ? "Korrin" : key; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    // The key itself serves as the format pattern, with no lookup through Get first.
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) override {
        return Runtime::FormatList(key, arguments);
    }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

private:
    Brask::Tezra::Frameworks::Localization::LocalizationDictionary m_dictionary;
};

// Shared state for the extra card tests. The events member has to stay declared before classes,
// because members are initialized in declaration order and classes receives the event manager in
// its initializer.
class ClientRewardKindTest : public ::testing::Test {
protected:
    ClientRewardKindTest() {
        // The handler copies the arguments, so the tests can inspect them after Consume has
        // returned. It captures this, so events must not be raised once the fixture's members are
        // being destroyed.
        events->RegisterHandler<InventoryChangeEventArgs>(
            [this](const InventoryChangeEventArgs& args) { inventoryChanges.push_back(args); });
    }
    static Rewards::RewardSourceInfoPtr Source(RewardSource source) {
        return std::make_shared<Rewards::DefaultRewardSource>(source);
    }

    std::shared_ptr<TestEventManager> events = std::make_shared<TestEventManager>();
    std::shared_ptr<KindInventory> inventory = std::make_shared<KindInventory>();
    KindScreens::PresentationRewardClasses classes{std::make_shared<KindSprites>(), std::make_shared<KindBirdNames>(),
                                                   std::make_shared<KindTexts>(), events};
    std::vector<InventoryChangeEventArgs> inventoryChanges;
    LogCapture log;
};

// The amount 3 and the single card are separate things: consuming adds the card once, while the 3
// is reported only in the event.
TEST_F(ClientRewardKindTest, AnExtraCardNamesItsBirdAddsOneCardAndReportsItsAmount) {
    // The name comes out in two steps: the bird id becomes the key "Bird-DarEzid-Name", which the
    // text fake turns into "Korrin". The sprite name is the id with the sprite fake's prefix,
    // "extra_DarEzid".
    RewardPtr reward = classes.CreateExtraCardReward(KindCardSource::GruntharPanic, 3, "DarEzid", inventory);
    EXPECT_EQ(reward->RewardType(), Kind::ExtraCard);
    EXPECT_EQ(reward->RewardName(), "Korrin");
    EXPECT_EQ(reward->RewardDescription(), "");
    EXPECT_EQ(reward->RewardArtId(), "ExtraCard");
    // A reference dynamic_cast throws std::bad_cast when the reward lacks the interface, so these
    // casts also check which interfaces the reward implements.
    EXPECT_EQ(dynamic_cast<const Rewards::IGenericRewardSpriteType&>(*reward).SpriteName(), "extra_DarEzid");
    const auto& card = dynamic_cast<const KindScreens::IExtraCardReward&>(*reward);
    EXPECT_EQ(card.CardName(), "DarEzid");
    EXPECT_EQ(card.ExtraCardSource(), "GruntharPanic");
    // Compares the whole text, so key order counts too. The bird id is not among the serialized
    // fields, only the type, the amount and the card source.
    EXPECT_EQ(Rewards::RewardDataJson::Serialize(reward->ToDictionary()),
              R"({"RewardType":"ExtraCard","Amount":3,"Source":"GruntharPanic"})");

    bool called = false;
    dynamic_cast<Rewards::IRewardConsumableBySystem&>(*reward).Consume(Source(RewardSource::LevelPickup),
                                                                       [&called](RewardPtr, bool) { called = true; });
    // An extra card does not call the completion callback during Consume, so a caller must not
    // wait for it there.
    EXPECT_FALSE(called);
    EXPECT_EQ(inventory->added, (std::vector<std::string>{"DarEzid/GruntharPanic"}));
    // ASSERT rather than EXPECT, since the lines below read element 0 and must not run on an empty
    // vector.
    ASSERT_EQ(inventoryChanges.size(), 1u);
    // The amount travels in HardCurrencyDelta even though it counts cards; CurrencyType below is
    // what marks the change as extra cards.
    EXPECT_EQ(inventoryChanges[0].HardCurrencyDelta, 3);
    // The change type follows the source passed to Consume, LevelPickup, and not the card's own
    // source, GruntharPanic.
    EXPECT_EQ(inventoryChanges[0].Type, InventoryChangeType::LevelPickup);
    EXPECT_EQ(inventoryChanges[0].CurrencyType, InventoryChangeCurrencyType::ExtraCards);
    EXPECT_EQ(inventoryChanges[0].Details, "");
    EXPECT_EQ(inventoryChanges[0].OriginalSource, "");
}

// A reward source is matched to a change type by name. Empty has no namesake, so an error is
// logged, but the event is still raised, with the type Undefined.
TEST_F(ClientRewardKindTest, AnExtraCardFromASourceWithoutChangeTypeLogsAndCountsAsUndefined) {
    ::TestSupport::ExpectLoggedErrors expected;  // the missing change type is the error checked
    RewardPtr reward = classes.CreateExtraCardReward(KindCardSource::DailyChallenge, 1, "PinkBird", inventory);
    // A null callback is accepted here.
    dynamic_cast<Rewards::IRewardConsumableBySystem&>(*reward).Consume(Source(RewardSource::Empty), nullptr);
    ASSERT_EQ(inventoryChanges.size(), 1u);
    EXPECT_EQ(inventoryChanges[0].Type, InventoryChangeType::Undefined);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "The reward source Empty hasn't a corresponding value in "
                             "InventoryChangeType with the same name."));
}

// Builds the nested dictionary that costume rewards carry under "CostumePartId".
RewardData ClientRewardKindTestsPart(const std::string& setId, const std::string& birdId) {
    RewardData part;
    part.insert_or_assign("SetId", Box(setId));
    part.insert_or_assign("BirdId", Box(birdId));
    return part;
}

// Each reward type picks its own fields for the record's string list, and types without extra
// details leave the list empty.
TEST(RewardModelConversion, ADictionaryBecomesAServerRecordByItsType) {
    RewardData costume = Data("Costume", 1);
    costume.insert_or_assign("CostumePartId", Box(ClientRewardKindTestsPart("S", "B")));
    // A costume takes its details from the part alone: the expected list is {"S", "B"}, set before
    // bird, without this identifier.
    costume.insert_or_assign("Identifier", Box(std::string("ignored")));
    RewardData evolution = Data("CostumeEvolution", 2);
    evolution.insert_or_assign("CostumePartId", Box(ClientRewardKindTestsPart("Pirate", "DarEzid")));
    RewardData frenzy = Data("FeatherFrenzyEvent", 30);
    // A boxed float that has to arrive in the record as the text "1.5".
    frenzy.insert_or_assign("TemporaryMultiplier", Box(1.5f));
    RewardData spell = Data("Spell", 4);
    spell.insert_or_assign("Identifier", Box(std::string("Chili")));
    // A type text that names no reward type raises no error: the record keeps the type of a
    // default-constructed Reward, and the quantity 6 still comes through.
    RewardData unknown = Data("NoSuchType", 6);
    RewardData boxedType;
    // The type may be boxed as the enum value as well as given as text.
    boxedType.insert_or_assign("RewardType", Box(Kind::BlackPearl));
    boxedType.insert_or_assign("Amount", Box(int32_t{7}));

    struct Case {
        RewardData data;
        Kind type;
        int32_t quantity;
        std::vector<std::string> rewardData;
    };
    for (const Case& c :
         {Case{costume, Kind::Costume, 1, {"S", "B"}},
          Case{evolution, Kind::CostumeEvolution, 2, {"Pirate", "DarEzid"}},
          Case{frenzy, Kind::FeatherFrenzyEvent, 30, {"1.5"}}, Case{spell, Kind::Spell, 4, {"Chili"}},
          Case{Data("HardCurrency", 5), Kind::HardCurrency, 5, {}},
          Case{unknown, Models::Rewards::Reward().Type, 6, {}}, Case{boxedType, Kind::BlackPearl, 7, {}}}) {
        const Models::Rewards::Reward model = RewardExtensions::ToRewardModel(c.data);
        EXPECT_EQ(model.Type, c.type) << Rewards::RewardDataJson::Serialize(c.data);
        EXPECT_EQ(model.Quantity, c.quantity);
        EXPECT_EQ(model.RewardData, c.rewardData);
    }
    // A costume without its "CostumePartId" throws instead of giving a record with an empty list.
    EXPECT_THROW(RewardExtensions::ToRewardModel(Data("Costume", 1)), Runtime::KeyNotFoundException);
    // The amount must be a boxed int32_t; the text "5" is not parsed but throws. This is stricter
    // than FakeRewardFactory::AmountOf, which does read a number from text.
    RewardData textAmount;
    textAmount.insert_or_assign("RewardType", Box(std::string("HardCurrency")));
    textAmount.insert_or_assign("Amount", Box(std::string("5")));
    EXPECT_THROW(RewardExtensions::ToRewardModel(textAmount), Runtime::InvalidCastException);
}

// Upper-case digits and surrounding text are accepted. The rejected near misses each break one
// rule: a last group of 11 digits instead of 12, a missing last hyphen, and a "g" among the hex
// digits.
TEST(RewardModelConversion, IsGuidFindsTheGuidPatternAnywhereInTheText) {
    struct Case {
        const char* text;
        bool guid;
    };
    for (const Case& c :
         {Case{"3f2504e0-4f89-11d3-9a0c-0305e82c3301", true},
          Case{"claim:3F2504E0-4F89-11D3-9A0C-0305E82C3301;next", true},
          Case{"3f2504e0-4f89-11d3-9a0c-0305e82c330", false}, Case{"3f2504e0-4f89-11d3-9a0c0305e82c3301", false},
          Case{"3f2504e0-4f89-11d3-9a0g-0305e82c3301", false}, Case{"", false}, Case{"not a guid", false}})
        EXPECT_EQ(RewardExtensions::IsGuid(c.text), c.guid) << c.text;
}

// Builds a plain reward of the data it is given.
std::shared_ptr<Rewards::Testing::FakeRewardFactory> KindFactory() {
    auto factory = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    factory->build = [](const Rewards::Testing::FakeRewardFactory::Call& call) -> RewardPtr {
        // Calls through any other entry point build nothing, so a non-null result in the test
        // shows that the factory was asked with reward data.
        if (call.entry != Rewards::Testing::FakeRewardFactory::Entry::Data) return nullptr;
        // Type and amount are fixed whatever was asked for, so checks on the request have to read
        // the recorded calls, not the reward.
        return std::make_shared<TestReward>(Kind::HardCurrency, 1, call.data);
    };
    return factory;
}

TEST(RewardModelConversion, ServerRecordsBecomeRewardDataAndNewRewardsThroughTheFactory) {
    ::TestSupport::ExpectLoggedErrors expected;  // the costume without its bird is logged by the converter
    LogCapture log;
    auto factory = KindFactory();
    // ToNewReward takes no factory argument; it reaches this fake through the slot, which
    // therefore has to be filled before the first call.
    LocatorSlot<Rewards::IRewardFactory> slot(factory);

    Models::Rewards::Reward gems;
    gems.Type = Kind::HardCurrency;
    gems.Quantity = 5;
    // The second argument is left empty here, so the record converts with no extra input.
    const std::optional<RewardData> data = RewardExtensions::ToRewardData(gems, {});
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(Rewards::ValueText(data->at("RewardType")), "HardCurrency");
    EXPECT_EQ(Rewards::Unbox<int32_t>(data->at("Amount")), 5);

    EXPECT_NE(RewardExtensions::ToNewReward(gems, RewardSource::ClanChest), nullptr);
    ASSERT_EQ(factory->calls.size(), 1u);
    EXPECT_EQ(factory->calls[0].source, RewardSource::ClanChest);
    // Both dictionaries are compared as JSON text: ToNewReward has to hand the factory the same
    // data that ToRewardData gives for the record.
    EXPECT_EQ(Rewards::RewardDataJson::Serialize(factory->calls[0].data), Rewards::RewardDataJson::Serialize(*data));

    Models::Clans::PlacementRewardSettings placement;
    placement.RewardType = Kind::BlackPearl;
    // Placement settings hold only the type here; the amount comes from the separate argument, 40.
    RewardExtensions::ToNewReward(placement, 40, RewardSource::GiftReward);
    ASSERT_EQ(factory->calls.size(), 2u);
    const std::string asked = Rewards::RewardDataJson::Serialize(factory->calls[1].data);
    EXPECT_NE(asked.find("\"Amount\":40"), std::string::npos) << asked;

    // A costume needs its set and bird: nothing converts, nothing is built.
    Models::Rewards::Reward costume;
    costume.Type = Kind::Costume;
    costume.Quantity = 1;
    // Only the set is given, so the bird is missing.
    costume.RewardData = {"Pirate"};
    EXPECT_FALSE(RewardExtensions::ToRewardData(costume, {}).has_value());
    EXPECT_EQ(RewardExtensions::ToNewReward(Kind::Costume, 1, {"Pirate"}, {}, RewardSource::GiftReward), nullptr);
    // The count stays at 2, so the failed conversion stopped before the factory, rather than the
    // factory returning null.
    EXPECT_EQ(factory->calls.size(), 2u);

    Models::Rewards::Reward pearls;
    pearls.Type = Kind::BlackPearl;
    pearls.Quantity = 10;
    // An entry that cannot be converted is dropped and the rest are kept: of gems and costume only
    // the gems remain. Replacements keep their key, so the pearls are found under "Costume" with
    // their own amount of 10.
    const Rewards::RewardDataConfiguration configuration =
        RewardExtensions::ToRewardDataConfiguration({gems, costume}, {{"Costume", pearls}});
    ASSERT_EQ(configuration.RewardData.size(), 1u);
    EXPECT_EQ(Rewards::Unbox<int32_t>(configuration.RewardData[0].at("Amount")), 5);
    ASSERT_EQ(configuration.RewardReplacementData.count("Costume"), 1u);
    EXPECT_EQ(Rewards::Unbox<int32_t>(configuration.RewardReplacementData.at("Costume").at("Amount")), 10);
}

TEST(RewardModelConversion, DisplayNamesFollowTheTypeAndTheAmount) {
    using Engine::Widgets::Localization;
    Engine::EngineLoop loop;
    ASSERT_TRUE(
        Localization::LoadCsv(std::string("KEY,English\n"
                                          "Hatchling-Apple,apple\nHatchling-Apples,apples\n"
                                          "Spell-Chili-Name,Chili\nMultiple-Spell-Chili-Name,Chilis\n"
                                          "Gacha-Name-Convention-Chest-Dynamic,{0} chest\n"
                                          "Rarity-Info-Legendary,Legendary\n")));
    Localization::SetLanguage("English");
    LogCapture log;
    // The spell is named through its "Identifier", which forms part of the text key.
    auto spell = [](const std::string& identifier, int32_t amount) {
        RewardData data;
        data.insert_or_assign("Identifier", Box(identifier));
        return IdentifiedReward(Kind::Spell, amount, data);
    };
    // An amount of 1 takes the singular key and 3 the plural one. Spells do the same with a
    // "Multiple-" prefix on the key.
    EXPECT_EQ(RewardExtensions::GetRewardName(TestReward(Kind::Food, 1, RewardData())), "apple");
    EXPECT_EQ(RewardExtensions::GetRewardName(TestReward(Kind::Food, 3, RewardData())), "apples");
    EXPECT_EQ(RewardExtensions::GetRewardName(spell("Chili", 1)), "Chili");
    EXPECT_EQ(RewardExtensions::GetRewardName(spell("Chili", 2)), "Chilis");
    // This spell has no entry in the table and yields an empty name, unlike the bird key below,
    // which shows its key.
    EXPECT_EQ(RewardExtensions::GetRewardName(spell("BrandedDuck", 1)), "");
    // The rarity text fills the placeholder: "{0} chest" with "Legendary" gives "Legendary chest".
    EXPECT_EQ(RewardExtensions::GetRewardName(TestReward(Kind::LegendaryGacha, 1, RewardData())), "Legendary chest");
    EXPECT_EQ(RewardExtensions::GetRewardName(TestReward(Kind::ExtraLife, 1, RewardData())), "");
    // A missing key shows as written, with a warning.
    EXPECT_EQ(RewardExtensions::GetRewardName(TestReward(Kind::BirdKey, 2, RewardData())), "Bird-Keys");
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Bird-Keys"));
    // The dictionary is static state, so it is emptied to keep these texts out of tests that run
    // later in the same process.
    Localization::SetDictionary({});
}

// Hands out the same configuration object that the test edits through the public member, while
// callers see it as const.
class KindTuning final : public Rewards::Classes::IRewardTuning {
public:
    std::shared_ptr<const ::Brask::Tezra::Configuration::TweakDataConfiguration> TweakData() override { return tweak; }
    std::shared_ptr<::Brask::Tezra::Configuration::TweakDataConfiguration> tweak =
        std::make_shared<::Brask::Tezra::Configuration::TweakDataConfiguration>();
};

TEST(LegacyRewardAmounts, EventMultipliersApplyToFeathersAndPearlsOnly) {
    auto eventController = std::make_shared<FakeEventController>();
    auto tuning = std::make_shared<KindTuning>();
    // Both global multipliers are 1, so any change in the amounts below comes from the events
    // alone.
    tuning->tweak->GlobalFeatherMultiplier = 1.0f;
    tuning->tweak->GlobalBlackpearlMultiplier = 1.0f;
    KindScreens::LegacyRewardAmountController amounts(tuning, eventController);
    auto frenzy = [&](float multiplier) {
        auto configuration = std::make_shared<Models::Events::FeatherFrenzyEventConfiguration>();
        configuration->TemporaryMultiplier = multiplier;
        // Events are added after the controller was built and still change its answers, so it has
        // to read the live list on each request rather than keep a copy.
        eventController->events.push_back(MakeEvent(Models::Events::EventType::FeatherFrenzyEvent, configuration, {}));
    };

    EXPECT_EQ(amounts.GetRewardAmount(Kind::Feathers, 1000), 1000);
    frenzy(2.0f);
    frenzy(1.5f);
    // The plain product 2.0 x 1.5 = 3 would give 3000. The expected 4000 fits a whole-number
    // multiplier with 1.5 rounded up to 2.
    EXPECT_EQ(amounts.GetRewardAmount(Kind::Feathers, 1000), 4000);
    EXPECT_EQ(amounts.GetRewardAmount(Kind::RainbowFeathers, 10), 40);
    eventController->events.clear();
    frenzy(2.5f);
    // Here 2.5 counts as 2. With the 4000 above, this fits rounding ties to the even number:
    // rounding halves up would give 3000 here, and cutting off the fraction would have given less
    // than 4000 there.
    EXPECT_EQ(amounts.GetRewardAmount(Kind::Feathers, 1000), 2000);

    auto party = std::make_shared<Models::Events::BlackPearlPartyEventConfiguration>();
    party->TemporaryMultiplier = 1.5f;
    eventController->events.push_back(MakeEvent(Models::Events::EventType::BlackPearlParty, party, {}));
    // 999 x 1.5 = 1498.5 becomes 1498, not 1499. Pearls keep the fractional multiplier, and the
    // feather event still in the list does not affect them.
    EXPECT_EQ(amounts.GetRewardAmount(Kind::BlackPearl, 999), 1498);
    EXPECT_EQ(amounts.GetRewardAmount(Kind::HardCurrency, 999), 999);

    // Without the live events nothing is multiplied.
    KindScreens::LegacyRewardAmountController plain(tuning, nullptr);
    EXPECT_EQ(plain.GetRewardAmount(Kind::BlackPearl, 999), 999);
    EXPECT_EQ(plain.GetRewardAmount(Kind::Feathers, 1000), 1000);
}

// Two containers are listed for the count 3, and the earlier one in the list has to win, so list
// order matters when counts repeat.
TEST(GachaCardContainers, TheFirstContainerForTheCardCountIsTakenAndAMissingCountFails) {
    EngineTests::LogCapture log;
    Engine::EngineLoop loop;
    auto* three = Engine::GameObject::Create("Three")->AddComponent<KindScreens::GachaCardContainer>();
    auto* threeAgain = Engine::GameObject::Create("ThreeAgain")->AddComponent<KindScreens::GachaCardContainer>();
    auto* five = Engine::GameObject::Create("Five")->AddComponent<KindScreens::GachaCardContainer>();
    KindScreens::GachaCardContainerConfiguration configuration;
    configuration.gachaCardContainers = {{3, three}, {5, five}, {3, threeAgain}};
    EXPECT_EQ(KindScreens::GachaCardContainerProvider::Get(configuration, 3), three);
    EXPECT_EQ(KindScreens::GachaCardContainerProvider::Get(configuration, 5), five);
    // A try block instead of EXPECT_THROW, because the message is checked as well. FAIL ends the
    // test when nothing is thrown, so a null result for the count 4 would not pass.
    try {
        KindScreens::GachaCardContainerProvider::Get(configuration, 4);
        FAIL() << "no failure";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Sequence contains no matching element");
    }
}

}  // namespace
