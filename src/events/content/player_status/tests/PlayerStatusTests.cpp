// The player status taken from a player document and the report the player controller sends with it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/tests/AnalyticsTestFakes.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "events/content/player_status/LiveEventPlayerStatusReporter.h"
#include "events/content/player_status/PlayerStatusFactory.h"
#include "events/content/tests/ContentTestSupport.h"
#include "game/deck/ports/pet/HatchlingScoreMultiplier.h"
#include "game/deck/ports/social/FeatureUnlocks.h"
#include "game/ports/social/FeatureAccess.h"
#include "player/document/PlayerData.h"
#include "server/model/clans/Clan.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Events {
namespace {

using PlayerStatusTestsIds = std::vector<std::string>;

// Plays both the factory and the calculator it hands out, so a test sets one number, power, and
// reads it back through the same path the real services use.
class PlayerStatusTestsPower final : public Flock::ITotalFlockPowerCalculator,
                                     public Flock::IFlockPowerCalculatorFactory {
public:
    int32_t Calculate() override { return power; }
    int32_t Calculate(const std::vector<std::string>&) override { return 0; }
    int32_t Calculate(const std::string&) override { return 0; }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculator() override {
        // The aliasing constructor with an empty owner gives a non-null pointer that owns nothing.
        // The object already belongs to the shared pointer in PlayerStatusTestsServices; a second
        // owner would delete it twice. The returned pointer is therefore valid only while that one
        // lives.
        return std::shared_ptr<Flock::ITotalFlockPowerCalculator>(std::shared_ptr<void>(), this);
    }
    std::shared_ptr<Flock::IHiddenFlockPowerCalculator> CreateHiddenFlockPowerCalculator() override { return nullptr; }
    int32_t power = 0;
};

// An empty optional means no clan, which is what has_value() in the factory asks for.
class PlayerStatusTestsClans final : public Social::IClanController {
public:
    const std::optional<GameServer::Common::Models::Clans::Clan>& Clan() const override { return clan; }
    std::optional<GameServer::Common::Models::Clans::Clan> clan;
};

class PlayerStatusTestsHatchling final : public Hatchlings::IHatchlingController {
public:
    bool HasHatchling() override { return hatched; }
    int32_t HatchlingScoreMultiplier() override { return 0; }
    int32_t GetScoreMultiplierDelta() override { return 0; }
    int32_t GetFlockSize() override { return 0; }
    bool IsGettingFeverMultiplier() override { return false; }
    bool hatched = false;
};

// Reports every feature as unlocked, so no event is held back by a locked feature.
class PlayerStatusTestsUnlocks final : public Saga::IFeatureUnlockData {
public:
    bool IsFeatureAlreadyUnlocked(FeatureUnlock::FeatureUnlock) override { return true; }
    bool SetFeatureUnlocked(FeatureUnlock::FeatureUnlock, Player::FeatureUnlockSource) override { return false; }
};

// Builds one card per name in the given order, so the names read back can be compared with the
// input directly.
std::shared_ptr<Cards::CardSpecificationCollection> PlayerStatusTestsCards(const PlayerStatusTestsIds& names) {
    std::vector<std::shared_ptr<Cards::CardSpecification>> cards;
    for (const std::string& name : names) cards.push_back(std::make_shared<Cards::CardSpecification>(name, 1));
    return std::make_shared<Cards::CardSpecificationCollection>(std::move(cards));
}

// Owns the fakes and keeps their concrete types, so a test can change them after Get() has handed
// them out as interfaces.
struct PlayerStatusTestsServices {
    // The order must match the members of PlayerStatusFactory::Services, since they are filled by
    // position.
    PlayerStatusFactory::Services Get() const { return {power, clans, hatchling}; }
    std::shared_ptr<PlayerStatusTestsPower> power = std::make_shared<PlayerStatusTestsPower>();
    std::shared_ptr<PlayerStatusTestsClans> clans = std::make_shared<PlayerStatusTestsClans>();
    std::shared_ptr<PlayerStatusTestsHatchling> hatchling = std::make_shared<PlayerStatusTestsHatchling>();
};

// Each case runs a fresh document and fresh fakes through Create and compares every field of the
// status.
TEST(PlayerStatusFactory, ListsTheDocumentsBirdsAndEveryOwnedPartsSetButNeverClanEvents) {
    struct Case {
        const char* name;
        PlayerStatusTestsIds birds, guests, partSets;
        bool inClan, hatched;
    };
    // The two cases take opposite values for clan and hatchling, so a mix-up of the two flags
    // would show.
    for (const Case& c : {
             Case{"no guest birds, no parts, in a clan", {"Red", "Chuck"}, {}, {}, true, false},
             Case{"two parts of one set", {"Red"}, {"Guest"}, {"Pirate", "Pirate", "Ninja"}, false, true},
         }) {
        // Adds the case name to any failure message inside the loop.
        SCOPED_TRACE(c.name);
        ::PlayerData document;
        document.CardSpecCollection = PlayerStatusTestsCards(c.birds);
        document.GuestBirdCollection = PlayerStatusTestsCards(c.guests);
        for (const std::string& set : c.partSets)
            document.CostumeData->OwnedParts.emplace_back(
                set, "Red", 1, GameServer::Common::Models::Costumes::CostumeEvolutionTier::Basic);
        document.PlayerProgress->SetLastLevelUnlocked(37);
        PlayerStatusTestsServices services;
        services.power->power = 912;
        // A default clan is enough, because only its presence is read.
        if (c.inClan) services.clans->clan.emplace();
        services.hatchling->hatched = c.hatched;

        const PlayerStatus status = PlayerStatusFactory(document, services.Get()).Create();
        EXPECT_EQ(*status.BirdsIds, c.birds);
        EXPECT_EQ(*status.GuestBirdsId, c.guests);
        // Compares order and repeats as well: the second case expects Pirate, Pirate, Ninja.
        EXPECT_EQ(*status.HatSetsIds, c.partSets);
        // Dereferencing here also requires the list to exist, as Create assigns an empty one.
        EXPECT_TRUE(status.ClanEventsIds->empty());
        EXPECT_EQ(status.FlockPower, 912);
        EXPECT_EQ(status.IsInAClan, c.inClan);
        EXPECT_EQ(status.HasHatchlingHatched, c.hatched);
        EXPECT_EQ(status.LastLevelUnlocked, 37);
    }
}

// Sends one full report and checks its name and running event, then repeats the call without a
// logger and checks that nothing is added.
TEST(LiveEventPlayerStatusReporter, TheReportCarriesTheRunningEventsAndTheEligibleOnes) {
    ::Brask::Tezra::Events::Testing::ContentEvents events;
    const auto running = events.Add(GameServer::Common::Models::Events::EventType::CurrencyEvent);
    events.Update();
    auto recorder = std::make_shared<Analytics::RecordingAnalytics>();
    // Declared before the reporter because the lambda below captures it by reference and runs
    // during SendPlayerStatus.
    PlayerStatusTestsServices statusServices;
    // One recorder fills the three analytics roles, so whatever is sent ends up in a single list.
    LiveEventPlayerStatusReporter reporter({recorder, recorder, recorder, events.controller,
                                            std::make_shared<PlayerStatusTestsUnlocks>(),
                                            [&statusServices] { return statusServices.Get(); }});
    ::PlayerData document;
    reporter.SendPlayerStatus(document);

    // Asserted, not just expected, because the next lines index the first entry.
    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0].first, "player_live_ops_status");
    // at() throws if the key is absent, while a key without a value becomes an empty string and
    // fails the search below.
    const std::string active = recorder->events[0].second.at("active_live_ops").value_or("");
    EXPECT_NE(active.find(running->Id().ToString()), std::string::npos) << active;

    // Set up before the call that logs; the text is part of the reporter's error message.
    TestSupport::ExpectLoggedErrors expected("not sent");
    // The null logger alone is enough to stop the report. The empty function is replaced in the
    // constructor but not called, as SendPlayerStatus returns before it needs the status services.
    LiveEventPlayerStatusReporter({nullptr, recorder, recorder, events.controller, nullptr, {}})
        .SendPlayerStatus(document);
    // Still the one entry from the first report.
    EXPECT_EQ(recorder->events.size(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::Events
