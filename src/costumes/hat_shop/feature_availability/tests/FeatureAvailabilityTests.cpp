/*
 * Tests the shop availabilities and the advisors that word their closed states, using in-memory
 * doubles in place of the real services. The fixture owns one double per service and hands the
 * same shared objects to the factory and the advisor provider, so a test closes a shop by changing
 * a double and then asks again. Availability states are compared directly. Advice goes through the
 * provider, which picks an advisor by class, and then through that advisor, which reads the state
 * and the gate. Expected sentences hold bracketed keys, because the text double returns the key
 * instead of a translation.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "costumes/hat_shop/feature_availability/FeatureAvailability.h"
#include "costumes/hat_shop/feature_availability/UnavailabilityAdvisors.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/ports/saga/FeatureGates.h"
#include "player/sections/competitive/config/ArenaConfiguration.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::FeatureAvailability {
namespace {

namespace Advisors = ::Brask::Tezra::FeatureAvailability::UnavailabilityAdvisor;
namespace Models = ::Brask::Tezra::GameServer::Common::Models::Events;
using FeatureUnlock::FeatureUnlock;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Age gate double. One flag drives both answers: with denied set, HasAccess refuses every feature
// and IsFeatureActive reports true. Each identifier asked for is kept in call order, so a test can
// check which features were asked about and in what sequence.
class FeatureAvailabilityTestsAccess final : public Backend::Compliance::IFeatureAccessController {
public:
    bool HasAccess(const std::string& featureIdentifier) override {
        asked.push_back(featureIdentifier);
        return !denied;
    }
    bool IsFeatureActive() override { return denied; }
    bool denied = false;
    std::vector<std::string> asked;
};

// Saga gate double that a test can change after it has been handed out. The lock reason is
// returned only while the gate is locked; an unlocked gate answers with an empty string even if a
// reason is still stored.
class FeatureAvailabilityTestsGate final : public Saga::IFeatureGate {
public:
    Saga::FeatureAccessResult RequestAccess() override {
        ++requests;
        return {unlocked, 10, unlocked ? std::string() : reason};
    }
    bool unlocked = true;
    std::string reason;
    int requests = 0;
};

// Gate locator double backed by a map. A feature that was never added yields a null gate, because
// the map's index operator inserts an empty pointer for an unknown key.
class FeatureAvailabilityTestsGates final : public Saga::IFeatureGateLocator {
public:
    std::shared_ptr<Saga::IFeatureGate> GetGate(FeatureUnlock feature) override { return gates[feature]; }
    // The returned handle and the map share one gate, so changing the handle changes what the
    // locator's callers see. Adding the same feature again puts a new gate in the map, and an
    // older handle then no longer affects it.
    std::shared_ptr<FeatureAvailabilityTestsGate> Add(FeatureUnlock feature, bool unlocked, std::string reason) {
        auto gate = std::make_shared<FeatureAvailabilityTestsGate>();
        gate->unlocked = unlocked;
        gate->reason = std::move(reason);
        gates[feature] = gate;
        return gate;
    }
    std::map<FeatureUnlock, std::shared_ptr<Saga::IFeatureGate>> gates;
};

// Running events, each marked whether it is in its grace period.
class FeatureAvailabilityTestsEvents final : public Events::IEventController {
public:
    Runtime::EventSource<>& OnRefreshEventsCompleted() override { return refreshed; }
    std::shared_ptr<Events::ITofCostumeEventData> GetTofCostumeEventData(const Events::LiveEvent&) override {
        return nullptr;
    }
    std::shared_ptr<Events::IEventController> CreateEventController(
        const Player::TEZRAUser&, std::shared_ptr<Player::IGameDataProvider>,
        std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader>) override {
        return nullptr;
    }
    // The id, type and configuration are set before the event is stored, because the list receives
    // a new Event copied from the base part of the typed one; later changes to the typed object
    // would not reach it.
    void AddCurrencyEvent(bool inGracePeriod) {
        Models::TypedEvent<Models::CurrencyEventConfiguration> typed;
        typed.SetId(Runtime::Guid::NewGuid());
        typed.Type = Models::EventType::CurrencyEvent;
        typed.SetConfiguration(std::make_shared<Models::CurrencyEventConfiguration>());
        events.push_back({std::make_shared<Models::Event>(static_cast<const Models::Event&>(typed)), inGracePeriod});
    }
    std::vector<std::pair<Events::LiveEventPtr, bool>> events;
    Runtime::Event<> refreshed;

protected:
    // An event must pass the type filter, and one in its grace period also needs
    // includeGracePeriod. With one grace event and one ordinary event of the wanted type, false
    // returns one event and true returns both, in the order they were added.
    std::vector<Events::LiveEventPtr> GetRunningEventsWhere(
        const std::function<bool(const Events::LiveEvent&)>& isOfType, bool includeGracePeriod) override {
        std::vector<Events::LiveEventPtr> matching;
        for (const auto& [event, inGrace] : events)
            if (isOfType(*event) && (includeGracePeriod || !inGrace)) matching.push_back(event);
        return matching;
    }
};

// Texts are their keys in brackets, so a test sees which key was read.
class FeatureAvailabilityTestsTexts final : public Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Frameworks::Localization::LocalizationDictionary& Dictionary() override { return dictionary; }
    void SetDictionary(Frameworks::Localization::LocalizationDictionary value) override {
        dictionary = std::move(value);
    }
    std::string Get(const std::string& key) override { return "[" + key + "]"; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    // The arguments are dropped, so a formatted text looks the same as a plain one: the key in
    // brackets.
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>&) override { return Get(key); }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }
    Frameworks::Localization::LocalizationDictionary dictionary;
};

// GoogleTest builds a new fixture for each test, so switches, gates and events changed in one test
// do not reach the next.
class FeatureAvailabilityTests : public ::testing::Test {
protected:
    FeatureAvailabilityFactory Factory() { return FeatureAvailabilityFactory(tweak, arena, access, gates, events); }
    // The function and the namespace alias can share a name because a name before :: is looked up
    // only among namespaces, types and templates. Each call builds a new provider over the same
    // texts and gates.
    Advisors::UnavailabilityAdvisorProvider Advisors() { return Advisors::UnavailabilityAdvisorProvider(texts, gates); }
    // The availability is used twice: its class selects the advisor, then its current state
    // selects the sentence.
    std::string AdviceFor(const std::shared_ptr<IFeatureAvailability>& availability) {
        return Advisors().Get(availability)->Get(availability);
    }

    std::shared_ptr<FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>> tweak =
        std::make_shared<FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>();
    std::shared_ptr<FakeConfigurationDataProvider<Competitive::ArenaConfiguration>> arena =
        std::make_shared<FakeConfigurationDataProvider<Competitive::ArenaConfiguration>>();
    std::shared_ptr<FeatureAvailabilityTestsAccess> access = std::make_shared<FeatureAvailabilityTestsAccess>();
    std::shared_ptr<FeatureAvailabilityTestsGates> gates = std::make_shared<FeatureAvailabilityTestsGates>();
    std::shared_ptr<FeatureAvailabilityTestsEvents> events = std::make_shared<FeatureAvailabilityTestsEvents>();
    std::shared_ptr<FeatureAvailabilityTestsTexts> texts = std::make_shared<FeatureAvailabilityTestsTexts>();
};

// The arena and bootcamp shops check, in order: the switch, the age gate, the saga gate.
TEST_F(FeatureAvailabilityTests, ShopsCheckTheSwitchThenTheAgeGateThenTheSagaGate) {
    // Each row closes one more check or a different one, to show which wins. In the last row all
    // three are closed and the switch decides; in the fourth the age gate hides the saga lock.
    struct Case {
        const char* name;
        bool switchedOn;
        bool ageDenied;
        bool sagaUnlocked;
        FeatureAvailabilityState expected;
    };
    const Case cases[] = {
        {"open", true, false, true, FeatureAvailabilityState::Available},
        {"saga-locked", true, false, false, FeatureAvailabilityState::SagaLevelFeatureLocked},
        {"age-gated though unlocked", true, true, true, FeatureAvailabilityState::FeatureWithNoAccess},
        {"age-gated and locked", true, true, false, FeatureAvailabilityState::FeatureWithNoAccess},
        {"switched off", false, true, false, FeatureAvailabilityState::KillSwitchEnable},
    };
    FeatureAvailabilityFactory factory = Factory();
    for (const Case& c : cases) {
        // The two shops have their switches in different configurations, so both are set to keep
        // one expected state valid for both shops.
        arena->value.ArenaShopConfiguration.IsEnabled = c.switchedOn;
        tweak->value.DailyScoreChallengeEnabled = c.switchedOn;
        access->denied = c.ageDenied;
        gates->Add(FeatureUnlock::Arena, c.sagaUnlocked, "arena reason");
        gates->Add(FeatureUnlock::AquilorsBootcamp, c.sagaUnlocked, "bootcamp reason");
        // Cleared every round so that the list below holds this round's questions only.
        access->asked.clear();
        EXPECT_EQ(factory.CreateArenaShop()->Get(), c.expected) << "arena, " << c.name;
        EXPECT_EQ(factory.CreateAqbShop()->Get(), c.expected) << "bootcamp, " << c.name;
        if (c.switchedOn) {
            // With the switch on, each shop asks the age gate exactly once under its own
            // identifier, arena first because it is queried first. This also holds in the
            // saga-locked row.
            EXPECT_EQ(access->asked, (std::vector<std::string>{"Arena", "AQB"})) << c.name;
        }
    }
}

// One availability object is kept through all three states, so a result cached at creation or at
// the first Get would fail here.
TEST_F(FeatureAvailabilityTests, EachGetReadsItsSourcesAgain) {
    auto gate = gates->Add(FeatureUnlock::Arena, false, "later");
    std::shared_ptr<IFeatureAvailability> availability = Factory().CreateArenaShop();
    EXPECT_EQ(availability->Get(), FeatureAvailabilityState::SagaLevelFeatureLocked);
    gate->unlocked = true;
    EXPECT_EQ(availability->Get(), FeatureAvailabilityState::Available);
    // The gate stays unlocked, so only the switch can account for the closed state.
    arena->value.ArenaShopConfiguration.IsEnabled = false;
    EXPECT_EQ(availability->Get(), FeatureAvailabilityState::KillSwitchEnable);
}

// The shop is created before any event exists and then reused, so it has to query the running
// events at each Get. Having no suitable event is reported as KillSwitchEnable, the same state as
// a switched-off shop.
TEST_F(FeatureAvailabilityTests, TheEventShopIsOpenOnlyWhileACurrencyEventRunsOutsideItsGracePeriod) {
    std::shared_ptr<IFeatureAvailability> shop = Factory().CreateEventShop();
    EXPECT_EQ(shop->Get(), FeatureAvailabilityState::KillSwitchEnable) << "no event";
    events->AddCurrencyEvent(true);
    EXPECT_EQ(shop->Get(), FeatureAvailabilityState::KillSwitchEnable) << "only one in its grace period";
    // The grace-period event stays in the list; one ordinary event beside it is enough to open the
    // shop.
    events->AddCurrencyEvent(false);
    EXPECT_EQ(shop->Get(), FeatureAvailabilityState::Available);
    EXPECT_EQ(Factory().CreateAlwaysAvailable()->Get(), FeatureAvailabilityState::Available);
}

// A shop availability derived from the arena's, which the provider must still recognise.
class FeatureAvailabilityTestsDerivedArena final : public ArenaShopFeatureAvailability {
public:
    using ArenaShopFeatureAvailability::ArenaShopFeatureAvailability;
};

TEST_F(FeatureAvailabilityTests, TheAdvisorFollowsTheAvailabilityClassAndState) {
    gates->Add(FeatureUnlock::Arena, false, "Reach level 20");
    gates->Add(FeatureUnlock::AquilorsBootcamp, false, "Reach level 30");
    FeatureAvailabilityFactory factory = Factory();

    EXPECT_EQ(AdviceFor(factory.CreateArenaShop()), "[Arena-Lobby-Title] Reach level 20");
    // Built directly because the factory creates only its own classes. A provider that compared
    // exact types would fall back to the access-denied text here.
    EXPECT_EQ(AdviceFor(std::make_shared<FeatureAvailabilityTestsDerivedArena>(arena, access, gates)),
              "[Arena-Lobby-Title] Reach level 20")
        << "a class derived from the arena's availability";
    EXPECT_EQ(AdviceFor(factory.CreateAqbShop()), "[Score-Challenge-Header] Reach level 30");

    // Both saga gates are still locked, but the age gate is checked earlier, so the state is no
    // longer saga-locked and the reasons must disappear from the sentences. The two shops then
    // differ in their fallback text.
    access->denied = true;
    EXPECT_EQ(AdviceFor(factory.CreateArenaShop()), "[ACCESS_DENIED_ADVISOR_MESSAGE]") << "age-gated";
    EXPECT_EQ(AdviceFor(factory.CreateAqbShop()), "[Daily-Score-Challenge-Unavailable]") << "age-gated";
    // Lifted so that the next block's closed state comes from the switches alone.
    access->denied = false;

    arena->value.ArenaShopConfiguration.IsEnabled = false;
    tweak->value.DailyScoreChallengeEnabled = false;
    EXPECT_EQ(AdviceFor(factory.CreateArenaShop()), "[ACCESS_DENIED_ADVISOR_MESSAGE]") << "not the lock reason";
    EXPECT_EQ(AdviceFor(factory.CreateAqbShop()), "[Daily-Score-Challenge-Unavailable]");

    // The default advisor ignores the state, for other classes and for no availability at all.
    EXPECT_EQ(AdviceFor(factory.CreateEventShop()), "[ACCESS_DENIED_ADVISOR_MESSAGE]");
    EXPECT_EQ(AdviceFor(factory.CreateAlwaysAvailable()), "[ACCESS_DENIED_ADVISOR_MESSAGE]");
    // The provider and the advisor it returns both receive null here, so neither may dereference
    // the availability.
    EXPECT_EQ(AdviceFor(nullptr), "[ACCESS_DENIED_ADVISOR_MESSAGE]");
}

// The advisor is fetched while the reason names level 20, and the reason changes to level 25
// before the sentence is built. Seeing 25 shows that the reason is not stored when the advisor is
// chosen.
TEST_F(FeatureAvailabilityTests, TheLockedSentenceAsksTheGateWhenItIsBuilt) {
    auto gate = gates->Add(FeatureUnlock::Arena, false, "Reach level 20");
    std::shared_ptr<IFeatureAvailability> availability = Factory().CreateArenaShop();
    std::shared_ptr<Advisors::IUnavailabilityAdvisor> advisor = Advisors().Get(availability);
    gate->reason = "Reach level 25";
    EXPECT_EQ(advisor->Get(availability), "[Arena-Lobby-Title] Reach level 25");
    // The same advisor now finds the state Available, and any state other than saga-locked gives
    // the arena advisor's access-denied text.
    gate->unlocked = true;
    EXPECT_EQ(advisor->Get(availability), "[ACCESS_DENIED_ADVISOR_MESSAGE]") << "no longer locked";
}

// Each line passes exactly one null and otherwise valid services, so the exception can only be
// about that one.
TEST_F(FeatureAvailabilityTests, MissingServicesAreRefused) {
    EXPECT_THROW(FeatureAvailabilityFactory(tweak, arena, access, gates, nullptr), Runtime::ArgumentNullException);
    EXPECT_THROW(ArenaShopFeatureAvailability(nullptr, access, gates), Runtime::ArgumentNullException);
    EXPECT_THROW(Advisors::UnavailabilityAdvisorProvider(texts, nullptr), Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace Brask::Tezra::FeatureAvailability
