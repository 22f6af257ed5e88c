/*
 * Checks the services around the pet by what they report: which badges are lit, the age in days,
 * the analytics fields and the generated name. The badge and analytics tests share one path: build
 * a record with HatchedPet, move its times relative to noon, store it through
 * UpdatePlayerHatchling and compare the outcome. The clock is a fake that stands still at noon, so
 * each expected value follows from the minutes added or subtracted. The factory test also goes
 * through the static service locator, which outlives a test, so it puts null back at its end.
 */
#include <gtest/gtest.h>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "pet/hatchling/HatchlingPreferences.h"
#include "pet/hatchling/HatchlingServices.h"
#include "pet/hatchling/tests/HatchlingTestSupport.h"
#include "player/sections/pet/config/HatchlingClientConfiguration.h"
#include "runtime/Exception.h"
#include "ui/ports/backend/OfflineAccess.h"

namespace Brask::Tezra::Hatchling::Testing {
namespace {

using HatchlingServicesTestsBadge = UI::NotificationBadgeType;
using NotificationBadge::HatchlingBadgeResolverFactory;
using NotificationBadge::HatchlingStateBadgeResolver;

// The same moment at which PetWorld starts its clock, so an offset from it is also an offset from
// the server's present.
const Runtime::DateTime HatchlingServicesTestsNoon{2024, 3, 10, 12, 0, 0};

// Builds a new resolver for each question, so no answer can be carried over from an earlier state
// of the pet. The result is read straight from the returned task.
bool HatchlingServicesTestsLit(const std::shared_ptr<HatchlingController>& pet, HatchlingServicesTestsBadge badge) {
    auto state =
        HatchlingStateBadgeResolver(pet, HatchlingBadgeResolverFactory::RelevantStates(badge)).GetNotificationState();
    return state.Result();
}

// Asks about the four kinds in a fixed order, and the lit ones come back in that order. The
// expected vectors must list them the same way, because vector equality compares position by
// position.
std::vector<HatchlingServicesTestsBadge> HatchlingServicesTestsLitBadges(
    const std::shared_ptr<HatchlingController>& pet) {
    std::vector<HatchlingServicesTestsBadge> lit;
    for (HatchlingServicesTestsBadge badge :
         {HatchlingServicesTestsBadge::EnterHatchling, HatchlingServicesTestsBadge::NameHatchling,
          HatchlingServicesTestsBadge::DazozHatchling, HatchlingServicesTestsBadge::FeedHatchling})
        if (HatchlingServicesTestsLit(pet, badge)) lit.push_back(badge);
    return lit;
}

TEST(HatchlingBadgeTests, EachBadgeFollowsThePetsState) {
    PetWorld world;
    // HatchedPet marks the record as Fed, and only its times are changed here. The expected badges
    // therefore show that a past DeathTime outweighs the stored State.
    auto dead = HatchedPet(HatchlingServicesTestsNoon.AddMinutes(-6000));
    dead.DeathTime = HatchlingServicesTestsNoon.AddMinutes(-10);
    world.hatchling->UpdatePlayerHatchling(dead);
    EXPECT_EQ(HatchlingServicesTestsLitBadges(world.hatchling),
              (std::vector<HatchlingServicesTestsBadge>{HatchlingServicesTestsBadge::EnterHatchling,
                                                        HatchlingServicesTestsBadge::NameHatchling}));

    // The helper sets DazozEndTime and HatchedTime to the same moment. Clearing the second leaves
    // an egg whose DazozEndTime passed ten minutes ago but which has not hatched.
    auto egg = HatchedPet(HatchlingServicesTestsNoon.AddMinutes(-10));
    egg.HatchedTime.reset();
    world.hatchling->UpdatePlayerHatchling(egg);
    EXPECT_EQ(HatchlingServicesTestsLitBadges(world.hatchling),
              (std::vector<HatchlingServicesTestsBadge>{HatchlingServicesTestsBadge::EnterHatchling,
                                                        HatchlingServicesTestsBadge::DazozHatchling}));

    // HatchedPet leaves LastFedTime unset, so a pet hatched this very minute already counts as
    // hungry.
    world.hatchling->UpdatePlayerHatchling(HatchedPet(HatchlingServicesTestsNoon));
    EXPECT_EQ(HatchlingServicesTestsLitBadges(world.hatchling),
              (std::vector<HatchlingServicesTestsBadge>{HatchlingServicesTestsBadge::EnterHatchling,
                                                        HatchlingServicesTestsBadge::FeedHatchling}))
        << "a hungry pet";

    // The hungry pet from the step above is still in the controller. Only the clock's synced flag
    // and the stored state change from here on, so the badges go dark because of them and not
    // because the pet is gone.
    world.clock->synced = false;
    Engine::PlayerPrefs::SetInt(LAST_HATCHLING_STATE, 4);
    EXPECT_TRUE(HatchlingServicesTestsLitBadges(world.hatchling).empty()) << "offline a living pet reads as unknown";
    Engine::PlayerPrefs::SetInt(LAST_HATCHLING_STATE, 77);
    EXPECT_TRUE(HatchlingServicesTestsLitBadges(world.hatchling).empty()) << "a corrupt stored state lights nothing";
    EXPECT_TRUE(HatchlingServicesTestsLitBadges(nullptr).empty()) << "without a controller";
}

// Both questions are answered from one public flag, which a test can flip while a resolver already
// holds this object.
class HatchlingServicesTestsOffline final : public Backend::UIPorts::IOfflineModeChecker {
public:
    bool IsOfflineMode() override { return offline; }
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override { return Runtime::FromResult(offline); }
    bool offline = true;
};

// Hands out no factory at all, which shows that the resolver under test is created without help
// from the provider.
class HatchlingServicesTestsNoFactories final : public UI::IBadgeResolverFactoryProvider {
public:
    std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(UI::NotificationBadgeType) override {
        return nullptr;
    }
    std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(UI::NotificationBadgeType, std::any) override {
        return nullptr;
    }
};

TEST(HatchlingBadgeTests, TheFactoryRefusesOtherKindsAndShowsNothingOffline) {
    // A try block is used in place of EXPECT_THROW because the message is checked too. FAIL()
    // returns from the test if the constructor accepts the value.
    try {
        HatchlingBadgeResolverFactory factory(static_cast<HatchlingServicesTestsBadge>(3));
        FAIL() << "made for kind 3";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find("Invalid type 3 for resolver HatchlingStateBadgeResolver"),
                  std::string::npos)
            << error.what();
    }

    PetWorld world;
    world.hatchling->UpdatePlayerHatchling(HatchedPet(HatchlingServicesTestsNoon));
    // Create receives only the provider, so the checker and the controller have to be in the
    // locator by the time the resolver needs them.
    auto offline = std::make_shared<HatchlingServicesTestsOffline>();
    ::ServiceLocator<Backend::UIPorts::IOfflineModeChecker>::SetService(offline);
    ::ServiceLocator<HatchlingController>::SetService(world.hatchling);
    HatchlingServicesTestsNoFactories provider;
    auto resolver = HatchlingBadgeResolverFactory(HatchlingServicesTestsBadge::FeedHatchling).Create(provider);
    EXPECT_FALSE(resolver->GetNotificationState().Result());
    // The resolver is not created again: the flag is read at each query, so going online lights
    // the badge of the hungry pet at once.
    offline->offline = false;
    EXPECT_TRUE(resolver->GetNotificationState().Result());
    ::ServiceLocator<Backend::UIPorts::IOfflineModeChecker>::SetService(nullptr);
    ::ServiceLocator<HatchlingController>::SetService(nullptr);
}

TEST(HatchlingAgeTests, TheAgeIsInWholeDaysAndNeverNegative) {
    auto clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2024, 3, 10, 12, 0, 0));
    Age::HatchlingAgeCalculator calculator(clock);
    // 47 hours is one hour short of two days. The age is cut down to whole days, not rounded, and
    // gives 1.
    auto pet = HatchedPet(HatchlingServicesTestsNoon.AddMinutes(-47 * 60));
    EXPECT_TRUE(calculator.HasAge(&pet));
    EXPECT_EQ(calculator.GetAgeInDays(pet), 1);
    // A hatching time one hour ahead of the clock would give a negative span, which is reported as
    // 0.
    pet.HatchedTime = HatchlingServicesTestsNoon.AddMinutes(60);
    EXPECT_EQ(calculator.GetAgeInDays(pet), 0);
    // Without a hatching time there is no age to compute. HasAge takes a pointer and answers false
    // for null as well, while GetAgeInDays throws, so callers ask HasAge first.
    pet.HatchedTime.reset();
    EXPECT_FALSE(calculator.HasAge(&pet));
    EXPECT_FALSE(calculator.HasAge(nullptr));
    EXPECT_THROW(calculator.GetAgeInDays(pet), Runtime::ArgumentException);
}

TEST(HatchlingAnalyticsTests, ThePetsFieldsWithAndWithoutAPet) {
    PetWorld world;
    auto ages = std::make_shared<Age::HatchlingAgeCalculator>(world.clock);
    // The controller is passed twice, once as the source of the level and once as the source of
    // the pet.
    Analytics::HatchlingInfoAnalytics analytics(world.hatchling, world.hatchling, ages);
    ::Brask::Tezra::Analytics::AnalyticsFields none;
    // Without a pet the keys are all still written, with placeholders: -1 for the level, None for
    // the state and empty text for the rest.
    analytics.AddFields(none);
    EXPECT_EQ(none, (::Brask::Tezra::Analytics::AnalyticsFields{{"hatchling_level", "-1"},
                                                                {"hatchling_name", ""},
                                                                {"hatchling_id", ""},
                                                                {"hatchling_age", ""},
                                                                {"hatchling_state", "None"}}));

    // Three days and 30 minutes before noon, so the age is reported as 3. The id 7 and level 1
    // expected below come from HatchedPet.
    auto pet = HatchedPet(HatchlingServicesTestsNoon.AddMinutes(-3 * 24 * 60 - 30));
    pet.Name = "Bo";
    // Fed at the clock's present moment, which makes the state Fed where the unfed pets above read
    // as hungry.
    pet.LastFedTime = HatchlingServicesTestsNoon;
    world.hatchling->UpdatePlayerHatchling(pet);
    ::Brask::Tezra::Analytics::AnalyticsFields fields;
    analytics.AddFields(fields);
    EXPECT_EQ(fields, (::Brask::Tezra::Analytics::AnalyticsFields{{"hatchling_level", "1"},
                                                                  {"hatchling_name", "Bo"},
                                                                  {"hatchling_id", "7"},
                                                                  {"hatchling_age", "3"},
                                                                  {"hatchling_state", "Fed"}}));

    // The level is the level provider's, whatever the record says.
    struct Level final : Hatchlings::IHatchlingLevelProvider {
        // The value differs from the 1 in the record, so the two sources cannot be confused.
        int32_t GetLocalPlayerHatchlingLevel() const override { return 4; }
    };
    Analytics::HatchlingInfoAnalytics levelled(std::make_shared<Level>(), world.hatchling, ages);
    ::Brask::Tezra::Analytics::AnalyticsFields fromProvider;
    levelled.AddFields(fromProvider);
    EXPECT_EQ(fromProvider.at("hatchling_level"), "4");
}

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Returns the preset roll without checking it against the range, so a test must choose one that
// fits the list. The integer ranges asked for are kept for inspection.
class HatchlingServicesTestsDice final : public Commons::Stagebind::IRandom {
public:
    int32_t Range(int32_t min, int32_t max) override {
        ranges.emplace_back(min, max);
        return roll;
    }
    float Range(float min, float) override { return min; }
    int32_t roll = 0;
    std::vector<std::pair<int32_t, int32_t>> ranges;
};

TEST(HatchlingNameTests, ANameIsPickedFromTheListOrTheBuiltInOnes) {
    auto names = std::make_shared<FakeConfigurationDataProvider<HatchlingClientConfiguration>>();
    auto dice = std::make_shared<HatchlingServicesTestsDice>();
    HatchlingNameGenerator generator(names, dice);
    dice->roll = 23;
    EXPECT_EQ(generator.Get(), "Mike ");
    // The upper bound is exclusive and equals the number of names: 50 built-in ones here, so 49 is
    // the last valid roll, and (0, 1) for the list of one below.
    EXPECT_EQ(dice->ranges.back(), std::make_pair(0, 50));

    names->value.AutoGeneratedNames = {"Pip"};
    dice->roll = 0;
    EXPECT_EQ(generator.Get(), "Pip");
    EXPECT_EQ(dice->ranges.back(), std::make_pair(0, 1));

    names->value.AutoGeneratedNames.clear();
    dice->roll = 49;
    EXPECT_EQ(generator.Get(), "Billy") << "an empty server list uses the built-in names";
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling::Testing
