/*
 * Checks how rewards are turned into what the player sees: text keys, converted reward data, chest
 * strategies, amount labels and reward containers. Some objects are built directly from fakes,
 * while others find their services through the locator, where a LocatorSlot supplies a service for
 * the enclosing block. Several tests use the end or the absence of such a block to check what
 * happens without the service. The fakes expose public flags or lists, so a test can change their
 * answers or read the recorded calls between steps.
 */
#include <gtest/gtest.h>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/sections/rewards/config/RepeatableGachaConfiguration.h"
#include "rewards/conversion/RewardConverterFactories.h"
#include "rewards/factory/RewardFactory.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/tests/RewardTestSupport.h"
#include "rewards/ui/RewardArtFactories.h"
#include "rewards/ui/SmallRewardProviders.h"
#include "runtime/text/CultureInfo.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace RewardTesting;
namespace SmallRewardProviderTestsUI = Rewards::UI;
namespace SmallRewardProviderTestsScreens = Rewards::Screens;

TEST(RewardSourceKeyTest, TableKeysAndTheLoggedNameOtherwise) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    struct Case {
        RewardSource source;
        const char* key;
    };
    // Two sources may share one key, as both chests do here. Keys are compared exactly, so the
    // space inside the jackpot key is part of it.
    for (const Case& c : {Case{RewardSource::EpicGacha, "Event-Info-Popup-Chests"},
                          Case{RewardSource::FreeGacha, "Event-Info-Popup-Chests"},
                          Case{RewardSource::DailyChallengeReward, "Daily-Challenge"},
                          Case{RewardSource::JackpotEgg, "Jackpot- Egg-Name"},
                          Case{RewardSource::WheelOfFortune, "WonderWhirl-MainPopup-Title"}}) {
        EXPECT_EQ(SmallRewardProviderTestsUI::RewardSourceLocalizationProvider::GetLocalizationKey(c.source), c.key);
    }
    // Capturing starts after the table lookups, so the message checked below belongs to the
    // fallback.
    LogCapture log;
    // A source without a table entry isn't a failure for the caller: it gets the name of the enum
    // value as its text, and the gap is reported in the log.
    EXPECT_EQ(
        SmallRewardProviderTestsUI::RewardSourceLocalizationProvider::GetLocalizationKey(RewardSource::ArenaReward),
        "ArenaReward");
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Error,
                     "Localization key for reward source ArenaReward isn't defined, returning source name instead"));
}

// One object answers for both interfaces, so a test changes the unlock state and the key state in
// one place and passes the same pointer for each role.
class GuestBirdStatus final : public ::Brask::Tezra::Cards::IPrioritizedGuestBirdUnlockStatusProvider,
                              public ::Brask::Tezra::Cards::IPrioritizedGuestBirdUnlockController {
public:
    bool AreAllGuestBirdsUnlocked() override { return othersUnlocked; }
    bool AreAllPrioritizedGuestBirdsUnlocked() override { return prioritizedUnlocked; }
    bool HasPrioritizedGuestBirdKey() override { return hasKey; }
    bool HasUnlockableGuestBird() override { return false; }
    bool HasUnlockablePrioritizedGuestBird() override { return false; }
    bool HasRegularGuestBirdKey() override { return false; }
    std::vector<std::string> GetLockedPrioritizedBirds() override { return {}; }
    int32_t GetNumberOfPrioritizedGuestBirdKeys() override { return 0; }
    // These defaults are the state in which the condition holds: the other guest birds are
    // unlocked, a prioritized one is still locked and its key isn't owned yet. Resetting to a new
    // object relies on that.
    bool othersUnlocked = true, prioritizedUnlocked = false, hasKey = false;
};

class NoMeters final : public ::Brask::Tezra::Events::IFeatherMeterEventController {
public:
    // Reports an event just for the bird named in the field; while the field is empty, no named
    // bird has one.
    bool HasRunningEvent(const std::string& bird) override { return bird == running; }
    bool HasParticipatedExpiredEvent(const std::string&) override { return false; }
    // Stays null even when HasRunningEvent answers true, so code tested with this fake has to
    // decide on the yes or no answer alone.
    std::shared_ptr<const ::Brask::Tezra::Events::FeatherMeterEvent> GetRunningEvent(const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<::Brask::Tezra::Events::Content::FeatherMeterEventData> GetEventData(const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<::Brask::Tezra::Events::Content::FeatherMeterEventData> SetEventSeen(
        const ::Brask::Tezra::Events::FeatherMeterEvent&) override {
        return nullptr;
    }
    std::string running;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Follows one condition object from a passing state through each way it can fail, and checks the
// converter built on it at both ends.
TEST(PrioritizedGuestBirdTest, DailyChallengeSpellBecomesAKeyOnlyWhileTheConditionHolds) {
    auto status = std::make_shared<GuestBirdStatus>();
    auto meters = std::make_shared<NoMeters>();
    auto configuration =
        std::make_shared<FakeConfigurationDataProvider<::Brask::Tezra::Flock::GuestBirdConfiguration>>();
    configuration->value.AllowUnlockPrioritizedGuestBirdsOnDC = true;
    configuration->value.PrioritizedGuestBirds = {"LyssaBird"};
    // The status object is passed twice because it fills both the status and the key role.
    auto condition = std::make_shared<SmallRewardProviderTestsUI::PrioritizedGuestBirdDCCondition>(
        status, status, meters, configuration);
    SmallRewardProviderTestsUI::PrioritizedGuestBirdKeyRewardConverter converter(condition);

    // The key replaces the whole reward: a Spell of amount 3 becomes an ExtraBirdKey of amount 1,
    // with the configured bird as its identifier. The spell's amount isn't carried over.
    RewardData key = converter.Convert(Data("Spell", 3));
    EXPECT_EQ(Rewards::RewardDataJson::Serialize(key),
              R"({"RewardType":"ExtraBirdKey","Amount":1,"Identifier":"LyssaBird"})");
    // Other reward types pass through unchanged even while the condition holds, amount included.
    EXPECT_EQ(Rewards::RewardDataJson::Serialize(converter.Convert(Data("HardCurrency", 3))),
              Rewards::RewardDataJson::Serialize(Data("HardCurrency", 3)));

    {
        // The factory takes no arguments, so its services have to be in the locator. The slots end
        // with this block, and the checks after it go back to the condition built by hand.
        LocatorSlot<::Brask::Tezra::Cards::IPrioritizedGuestBirdUnlockStatusProvider> statusSlot(status);
        LocatorSlot<::Brask::Tezra::Cards::IPrioritizedGuestBirdUnlockController> keySlot(status);
        LocatorSlot<::Brask::Tezra::Events::IFeatherMeterEventController> meterSlot(meters);
        // No game data: the section's built-in defaults allow the daily challenge's LyssaBird key.
        EXPECT_TRUE(SmallRewardProviderTestsUI::PrioritizedGuestBirdDCConditionFactory::Get()->Get());
    }

    // Each condition failing on its own keeps the spell.
    const std::vector<std::function<void()>> breakers = {
        [&] { configuration->value.AllowUnlockPrioritizedGuestBirdsOnDC = false; },
        [&] { status->othersUnlocked = false; },
        [&] { status->prioritizedUnlocked = true; },
        [&] { status->hasKey = true; },
        [&] { meters->running = "LyssaBird"; },
    };
    // Each round restores the passing state before it breaks one thing, so a failure points to a
    // single cause. Assigning into the status object, not replacing the pointer, matters because
    // the condition already holds that object.
    for (size_t i = 0; i < breakers.size(); ++i) {
        *status = GuestBirdStatus();
        meters->running.clear();
        configuration->value.AllowUnlockPrioritizedGuestBirdsOnDC = true;
        // Proves that the reset is complete. Without it, a setting left over from the previous
        // round could make the condition false and hide a breaker that does nothing.
        ASSERT_TRUE(condition->Get());
        breakers[i]();
        // The index is printed to tell which breaker failed: 0 is the configuration switch and 4
        // the running feather meter event.
        EXPECT_FALSE(condition->Get()) << i;
        // The converter was built before the loop, so this also shows that it asks the condition
        // at each conversion and keeps no earlier answer.
        EXPECT_EQ(Rewards::Unbox<std::string>(converter.Convert(Data("Spell", 3)).at("RewardType")), "Spell") << i;
    }
}

TEST(GachaStrategyTest, PremiumHasItsOwnStrategyEveryOtherChestTheEpicOne) {
    using SmallRewardProviderTestsScreens::GachaType;
    EXPECT_EQ(SmallRewardProviderTestsUI::GachaStrategyFactory::Create(GachaType::Premium)->DescriptionTextKey(),
              "Rare-Treasure-Name");
    // All four of these types must give the same three texts, so a type that gets its own strategy
    // has to leave this list.
    for (GachaType type : {GachaType::Free, GachaType::Epic, GachaType::BlackBox, GachaType::Custom}) {
        auto strategy = SmallRewardProviderTestsUI::GachaStrategyFactory::Create(type);
        EXPECT_EQ(strategy->AssetKey(), "EpicGacha");
        EXPECT_EQ(strategy->ButtonTextKey(), "Button-Buy");
        EXPECT_EQ(strategy->DescriptionTextKey(), "Legendary-Treasure-Name");
    }
    // A default-constructed configuration pins the values that apply when nothing has been set.
    // The two fives belong to separate settings and needn't change together.
    const ::Brask::Tezra::Rewards::RepeatableGachaConfiguration fresh;
    EXPECT_FALSE(fresh.Enabled);
    EXPECT_EQ(fresh.NumberOfRepeatableGachas, 5);
    EXPECT_EQ(fresh.NextDayCountdownHoursOffset, 5);
}

TEST(ArenaPointsTest, AmountInDecimalDigits) {
    Engine::EngineLoop loop;
    // AddComponent hands back a plain pointer that the test uses but never deletes.
    auto* container =
        Engine::GameObject::Create("points")->AddComponent<SmallRewardProviderTestsUI::ArenaPointsRewardContainer>();
    container->SetAmount(1250);  // no label wired: nothing happens
    container->m_amountLabel = Engine::GameObject::Create("label")->AddComponent<Engine::Widgets::Label>();
    container->SetAmount(1250);
    // The digits come without a thousands separator.
    EXPECT_EQ(container->m_amountLabel->Text(), "1250");
}

// Records each request as text, so one comparison covers the overload chosen, its arguments and
// the order of calls. Reward, size and container type are not recorded.
class SmallRewardProviderTestsContainerArt final : public SmallRewardProviderTestsScreens::IRewardArt {
public:
    Engine::GameObject* CreateContainerWithAmountLabel(RewardPtr, Rewards::Size, Rewards::RewardContainerType,
                                                       int32_t renderQueue, const std::string& locale) override {
        // The short overload leaves just locale and render queue, such as "en_US@7".
        asked.push_back(locale + "@" + std::to_string(renderQueue));
        return Engine::GameObject::Create("container");
    }
    Engine::GameObject* CreateContainerWithAmountLabel(RewardPtr, Rewards::Size, Rewards::RewardContainerType,
                                                       bool usePrefix, int32_t renderQueue, const std::string& locale,
                                                       const Rewards::RewardDisplayContext& context,
                                                       const std::string& overrideText,
                                                       std::optional<int32_t> overrideAmount,
                                                       const std::string& suffix) override {
        // The long overload adds every display option. A missing amount is written as "none",
        // which keeps it apart from an override of 0.
        asked.push_back(locale + "@" + std::to_string(renderQueue) + (usePrefix ? " prefix" : "") + " tier " +
                        context.ForcedTierToShow() + " text '" + overrideText + "' amount " +
                        (overrideAmount ? std::to_string(*overrideAmount) : "none") + " suffix '" + suffix + "'");
        return Engine::GameObject::Create("container");
    }
    std::vector<std::string> asked;
};

// Gives fixed answers that don't depend on the machine's settings; CurrentLocale supplies the part
// before the @ in the recorded requests.
class Locale final : public ::Brask::Tezra::Frameworks::Localization::ILocale {
public:
    std::string ConvertNumberToString(int32_t number) override { return std::to_string(number); }
    std::string CurrentLocale() override { return "en_US"; }
    ::Brask::Tezra::Frameworks::Localization::SupportedLanguage GetLanguage() override { return {}; }
    const Runtime::CultureInfo& GetCultureInfo() override { return Runtime::CultureInfo::InvariantCulture(); }
};

TEST(RewardArtFactoryTest, ContainersGoUnderTheParentWithoutKeepingTheirWorldPosition) {
    Engine::EngineLoop loop;
    auto art = std::make_shared<SmallRewardProviderTestsContainerArt>();
    Locale locale;
    SmallRewardProviderTestsUI::RewardArtFactory factory(nullptr);
    auto reward = std::make_shared<TestReward>(Kind::HardCurrency, 5, RewardData{});
    {
        // The art service exists just inside this block; the last check of the test depends on it
        // being gone.
        LocatorSlot<SmallRewardProviderTestsScreens::IRewardArt> slot(art);
        Engine::GameObject* parent = Engine::GameObject::Create("parent");
        // The parent is moved off the origin so that the two ways of attaching give different
        // results: a child that kept its world position would stay at x = 0, while one that keeps
        // its local position ends up at x = 10.
        parent->Transform()->SetPosition(Engine::Vector3(10.0f, 0.0f, 0.0f));
        auto container = factory.Create(reward, Rewards::Size::Small, Rewards::RewardContainerType::WithArt, locale,
                                        parent->Transform(), 7);
        ASSERT_TRUE(container);
        EXPECT_EQ(container->Transform()->Parent(), parent->Transform());
        EXPECT_FLOAT_EQ(container->Transform()->Position().x, 10.0f);  // local position kept at zero

        // This overload takes no parent, so the container must come back unattached.
        auto loose = SmallRewardProviderTestsUI::RewardContainerFactory().Create(
            reward, Rewards::Size::Small, Rewards::RewardContainerType::WithArt, 4, locale);
        ASSERT_TRUE(loose);
        EXPECT_EQ(loose->Transform()->Parent(), nullptr);
        // The forced tier "Final" is what shows up as the tier in the third recorded request.
        const Rewards::RewardDisplayContext context(std::nullopt, false, false, "Final", RewardSource::HatShop);
        // Override amount and suffix are left to their defaults, which are recorded as "none" and
        // an empty suffix.
        ASSERT_TRUE(SmallRewardProviderTestsUI::RewardContainerFactory().Create(
            reward, Rewards::Size::Small, Rewards::RewardContainerType::WithArt, true, 9, locale, context, "Hat"));
        // The render queues 7, 4 and 9 identify the three calls in order, and the longer third
        // entry shows that passing a context leads to the long overload.
        EXPECT_EQ(art->asked, (std::vector<std::string>{"en_US@7", "en_US@4",
                                                        "en_US@9 prefix tier Final text 'Hat' amount none suffix ''"}));
    }
    // With no art service in the locator the factory returns an empty container instead of
    // throwing.
    EXPECT_FALSE(factory.Create(reward, Rewards::Size::Small, Rewards::RewardContainerType::WithArt, locale));
}

TEST(BackendRewardConverterTest, BuildsThroughTheRegisteredFactoryWithTheGivenExclusions) {
    // The stub is set up for HardCurrency, so the record below has to use that type.
    auto stub = std::make_shared<StubInnerFactory>(std::vector{RewardType::HardCurrency});
    auto factory =
        std::make_shared<Rewards::RewardFactory>(std::make_shared<RecordingReplacementController>(),
                                                 std::vector<std::shared_ptr<Rewards::UI::IInnerRewardFactory>>{stub});
    Rewards::BackendRewardConverter converter;
    Models::Rewards::Reward record;
    record.Type = RewardType::HardCurrency;
    record.Quantity = 12;
    // The order matters: this call must come before the slot exists. The converter needs a
    // registered reward factory and throws without one.
    EXPECT_THROW(converter.Convert(record, RewardSource::LevelPickup, {}), Runtime::InvalidOperationException);
    LocatorSlot<Rewards::IRewardFactory> slot(factory);
    // The same converter now succeeds, so it looks the factory up at each conversion, not when it
    // is constructed.
    RewardPtr reward = converter.Convert(record, RewardSource::LevelPickup, {});
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->RewardType(), RewardType::HardCurrency);
    EXPECT_EQ(reward->Amount(), 12);
    EXPECT_TRUE(Rewards::RewardConverterFactory::Create());
}

}  // namespace
