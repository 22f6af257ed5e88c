/*
 * Checks what the advisory bird says about a bird the player does not own yet, and when it says
 * it. The fixture puts one set of shared fakes behind the text provider, the one-time condition
 * and the advisor, so a test sets levels, ownership, the running event or the locked deck and then
 * asks for advice. Texts come back as a localization key, a bar and its argument, and the fake
 * advisor joins them with the duration, side and speaker into one string. Comparing that string
 * checks the whole call at once.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/deck/advice/LockedBirdAdvice.h"
#include "game/deck/birds/BirdHelpers.h"
#include "game/deck/tests/BirdDeckTestSupport.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/tests/HudFakes.h"

namespace Brask::Tezra::Cards::Advice::Testing {
namespace {

using Cardgame::Testing::DefaultBirdIds;

// Records only ShowLocalized. Advice sent through the plain Show would leave the list empty and
// fail the test.
struct LockedBirdAdviceTestsAdvisor final : StartScreen::IAdvisoryBirdPresenter {
    void Show(const std::string&, float, StartScreen::AdvisorSide, const std::string&,
              std::optional<Engine::Vector3>) override {}
    void Hide() override {}
    // Already complete, so code that waits for the bird to hide carries on within the same call.
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    void ShowLocalized(const std::string& text, float seconds, AdvisorSide side, const std::string& character,
                       std::optional<Engine::Vector3> offset) override {
        // std::to_string prints six decimals, so three seconds read 3.000000. The side appears as
        // its number, 1 for left and 0 for right, and an offset adds a last part that none of the
        // expected strings has.
        shown.push_back(text + "/" + std::to_string(seconds) + "/" + std::to_string(static_cast<int>(side)) + "/" +
                        character + (offset ? "/offset" : ""));
    }
    std::vector<std::string> shown;
};

// Each method marks the id in its own way, so the argument of a text shows whether the possessive
// or the name was used.
struct LockedBirdAdviceTestsNames final : Birds::IBirdLocalizationAdapter {
    std::string GetPossessiveLocaKeyForBird(const std::string& id) override { return id + "'s"; }
    std::string GetNameLocaKeyForBird(const std::string& id) override { return id + "-Name"; }
    std::string GetBirdName(const std::string& id) override { return id; }
};

struct FeatherMeter final : Events::IFeatherMeterEvents {
    bool IsEventRunningFor(const std::string& id) override { return running.count(id) > 0; }
    std::set<std::string> running;
};

struct LockedBirdAdviceTestsFlags final : Commons::Repositories::IRepository<bool> {
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    // A key that was never set reads as false, and reading it adds it to the map.
    bool GetValue(const std::string& key) override { return values[key]; }
    std::map<std::string, bool> values;
};

struct LockedBirdAdviceTestsOwned final : IGameCardRepository {
    // Ignores the requested type and returns all owned cards, so telling core from guest birds is
    // left to the code under test.
    std::vector<std::shared_ptr<Card>> GetCards(CardTypes) override { return cards; }
    // Null means not owned, which is what the advice treats as locked.
    std::shared_ptr<Card> GetCard(const std::string& id) override {
        for (auto& card : cards) {
            if (card->CardTemplateIdentifier() == id) return card;
        }
        return nullptr;
    }
    void Own(const std::string& id) { cards.push_back(Cardgame::Testing::MakeCard(id)); }
    std::vector<std::shared_ptr<Card>> cards;
};

// Builds a new deck from ids on each Load, so a test can change the locked birds between two
// questions. An empty list gives an empty deck.
struct LockedDeck final : BuildYourDeck::IReadOnlyDeckRepository {
    BuildYourDeck::Deck Load() override {
        BuildYourDeck::Deck deck;
        for (const auto& id : ids) deck.Cards.push_back({id, BuildYourDeck::CardType::Bird});
        return deck;
    }
    std::vector<std::string> ids;
};

class LockedBirdAdviceTest : public ::testing::Test {
protected:
    // The member initialisers below have already run, so the fakes exist when they are shared out
    // here.
    LockedBirdAdviceTest() {
        services.Localization = std::make_shared<Tezra::Run::Testing::KeyLocalization>();
        services.BirdNames = std::make_shared<LockedBirdAdviceTestsNames>();
        services.GuestBirdConfiguration = guestConfiguration;
        services.BirdUnlockConfiguration = unlockConfiguration;
        services.BirdIds = DefaultBirdIds();
        services.OwnedCards = owned;
        services.LockedDeck = lockedDeck;
        services.FeatherMeter = featherMeter;
        services.DirectorFlags = flags;
        // Reads the fixture's field when it is called, so a test may change the level after an
        // advisor is made. It captures this and must not outlive the fixture.
        services.LastUnlockedLevel = [this] { return lastUnlockedLevel; };
    }

    // Wires an advisor to the same fakes that services uses. Ownership or a level changed later
    // therefore reaches the advisor and its text provider alike.
    LockedBirdAdvisor MakeAdvisor() {
        LockedBirdAdvisorServices advisorServices;
        advisorServices.AdvisoryBird = advisor;
        advisorServices.Localization = services.Localization;
        advisorServices.GuestBirdConfiguration = guestConfiguration;
        advisorServices.BirdUnlockConfiguration = unlockConfiguration;
        advisorServices.TextProvider = PrioritizedGuestBirdBYDAdvisorTextProviderFactory::Create(services);
        advisorServices.BirdIds = services.BirdIds;
        advisorServices.OwnedCards = owned;
        advisorServices.LastUnlockedLevel = services.LastUnlockedLevel;
        return LockedBirdAdvisor(std::move(advisorServices));
    }

    AdviceServices services;
    std::shared_ptr<LockedBirdAdviceTestsAdvisor> advisor = std::make_shared<LockedBirdAdviceTestsAdvisor>();
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::GuestBirdConfiguration>>
        guestConfiguration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::GuestBirdConfiguration>>();
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::BirdUnlockConfiguration>>
        unlockConfiguration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::BirdUnlockConfiguration>>();
    std::shared_ptr<LockedBirdAdviceTestsOwned> owned = std::make_shared<LockedBirdAdviceTestsOwned>();
    std::shared_ptr<LockedDeck> lockedDeck = std::make_shared<LockedDeck>();
    std::shared_ptr<FeatherMeter> featherMeter = std::make_shared<FeatherMeter>();
    std::shared_ptr<LockedBirdAdviceTestsFlags> flags = std::make_shared<LockedBirdAdviceTestsFlags>();
    int32_t lastUnlockedLevel = 0;
};

// A key level equal to the last unlocked level still counts: at 20 and at 25 a core bird is told
// 25. Guest birds have their own levels, 67 after 20 and 107 after 100. At 50 the core text has no
// level after the bar.
TEST_F(LockedBirdAdviceTest, ALockedBirdIsToldTheLevelOfItsNextKeyForThreeSeconds) {
    struct Case {
        const char* bird;
        int32_t lastUnlocked;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"PurpleBird", 20, "BirdKey-Next-NormalBird|25"}, {"PurpleBird", 25, "BirdKey-Next-NormalBird|25"},
        {"PurpleBird", 50, "BirdKey-Next-NormalBird|"},   {"PinkBird", 20, "BirdKey-Next-GuestBird|67"},
        {"PinkBird", 100, "BirdKey-Next-GuestBird|107"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bird) + " at " + std::to_string(c.lastUnlocked));
        lastUnlockedLevel = c.lastUnlocked;
        // The advisor is shared by all cases, so the previous case's line has to go before the
        // whole list is compared.
        advisor->shown.clear();
        MakeAdvisor().ShowUnlockInformation(c.bird, AdvisorSide::Left);
        EXPECT_EQ(advisor->shown, (std::vector<std::string>{std::string(c.text) + "/3.000000/1/DarEzid"}));
    }
}

// Level 9 is passed over because its bird, DarEzid, is owned. Of the core birds still locked,
// ZoruDevu at 33 wins over RadirEvar at 40, although 40 is entered first. GreenBird at 30 counts
// only when guest birds are asked for.
TEST_F(LockedBirdAdviceTest, SpecificUnlocksNameTheLowestLevelOfALockedBirdOfTheKind) {
    unlockConfiguration->value.UseSpecificBirdUnlocks = true;
    unlockConfiguration->value.BirdUnlockLevels["40"] = "RadirEvar";
    unlockConfiguration->value.BirdUnlockLevels["9"] = "DarEzid";
    unlockConfiguration->value.BirdUnlockLevels["30"] = "GreenBird";
    unlockConfiguration->value.BirdUnlockLevels["33"] = "ZoruDevu";
    owned->Own("DarEzid");
    LockedBirdAdvisor advice = MakeAdvisor();
    EXPECT_EQ(advice.NextKeyLevel(false), "33");
    EXPECT_EQ(advice.NextKeyLevel(true), "30");
    // The same advisor is asked again, so ownership must be looked up on each call. With GreenBird
    // owned, no locked guest bird is left in the table.
    owned->Own("GreenBird");
    EXPECT_EQ(advice.NextKeyLevel(true), "");
}

// Owning the bird outranks its event, and the event outranks the daily challenge. On the daily
// challenge the text depends on whether other birds are locked too.
TEST_F(LockedBirdAdviceTest, ThePrioritizedGuestBirdGetsTheTextOfItsRoute) {
    struct Case {
        const char* name;
        bool eventRuns;
        bool allowOnDailyChallenge;
        bool owned;
        std::vector<std::string> locked;
        const char* text;
    };
    // With LyssaBird and PurpleBird locked, the text uses the possessive and points to the
    // challenge; with LyssaBird alone it uses her name and the done text. If the challenge is not
    // allowed and no event runs, the answer is that she is not available.
    const std::vector<Case> cases = {
        {"event", true, true, false, {"LyssaBird", "PurpleBird"}, "PYF-AdvisoryBird-Complete-Unlock-Event"},
        {"others locked", false, true, false, {"LyssaBird", "PurpleBird"}, "Bird-Key-PYF-Advisory2|LyssaBird's"},
        {"last locked", false, true, false, {"LyssaBird"}, "Bird-PYF-Advisory-PYF-DC-Done|LyssaBird-Name"},
        {"not on the daily challenge", false, false, false, {"LyssaBird"}, "Clan-Error-Message-Not-Available"},
        {"owned", false, false, true, {}, "AdvisoryBird-PYF-Added-To-Flock|LyssaBird-Name"},
        {"owned during its event", true, true, true, {}, "AdvisoryBird-PYF-Added-To-Flock|LyssaBird-Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fakes keep their contents between cases, so the event, the setting, the ownership
        // and the locked deck are all set anew each time.
        featherMeter->running.clear();
        if (c.eventRuns) featherMeter->running.insert("LyssaBird");
        guestConfiguration->value.AllowUnlockPrioritizedGuestBirdsOnDC = c.allowOnDailyChallenge;
        owned->cards.clear();
        if (c.owned) owned->Own("LyssaBird");
        lockedDeck->ids = c.locked;
        EXPECT_EQ(MakeAdvisor().UnlockInformation("LyssaBird"), c.text);
    }
}

TEST_F(LockedBirdAdviceTest, TheDeckPopupAdviceIsShownOnceOnTheRight) {
    lockedDeck->ids = {"LyssaBird", "PinkBird"};
    auto oneTime = PrioritizedGuestBirdOneTimeOnlyAdvisorConditionFactory::Create(services);
    // The popup advisor and the one-time condition share the same flag store, so showing the
    // advice is what makes the condition fail afterwards.
    DeckPopupAdvisor deckAdvisor(advisor, PrioritizedGuestBirdBYDAdvisorTextProviderFactory::Create(services),
                                 std::make_shared<DirectorFlagRepository>(flags, kHasSeenLyssaAdvisor));
    ASSERT_TRUE(oneTime->IsMet("LyssaBird"));
    EXPECT_FALSE(oneTime->IsMet("PurpleBird")) << "a core bird has no prioritized advice";
    deckAdvisor.Show("LyssaBird");
    // PinkBird is locked as well, so this is the text for the case where other birds are still
    // locked.
    EXPECT_EQ(advisor->shown, (std::vector<std::string>{"Bird-Key-PYF-Advisory2|LyssaBird's/3.000000/0/DarEzid"}));
    EXPECT_TRUE(flags->values["hasSeenLyssaAdvisor"]);
    EXPECT_FALSE(oneTime->IsMet("LyssaBird"));
    // Clearing the flag makes the condition depend on the routes again. The daily challenge is
    // switched off next, which leaves the running event as the only reason for the advice.
    flags->values["hasSeenLyssaAdvisor"] = false;
    featherMeter->running.insert("LyssaBird");
    guestConfiguration->value.AllowUnlockPrioritizedGuestBirdsOnDC = false;
    EXPECT_TRUE(oneTime->IsMet("LyssaBird")) << "the event alone is enough";
}

// Locked means not owned here: DarEzid has a card and ZoruDevu has none. ZoruDevu is a core bird,
// so with level 3 unlocked last the advice names level 7.
TEST_F(LockedBirdAdviceTest, TappingALockedCardShowsItsAdviceOnTheRight) {
    lastUnlockedLevel = 3;
    owned->Own("DarEzid");
    auto advice = std::make_shared<LockedBirdAdvisor>(MakeAdvisor());
    LockedCardHandlerAdapter handler(owned, advice);
    EXPECT_FALSE(handler.IsCardLocked("DarEzid"));
    EXPECT_TRUE(handler.IsCardLocked("ZoruDevu"));
    Runtime::Task<void> handled = handler.HandleLockedCard({"ZoruDevu", BuildYourDeck::CardType::Bird});
    // The fakes leave nothing pending, so the task is finished on return and the recorded advice
    // can be read straight away.
    EXPECT_TRUE(handled.IsCompletedSuccessfully());
    EXPECT_EQ(advisor->shown, (std::vector<std::string>{"BirdKey-Next-NormalBird|7/3.000000/0/DarEzid"}));
}

}  // namespace
}  // namespace Brask::Tezra::Cards::Advice::Testing
