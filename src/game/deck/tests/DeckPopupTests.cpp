/*
 * Drives the deck popup launcher from opening to closing, with fakes that append what happens to
 * one shared log, so that comparing the log checks both the calls and their order. A launch stays
 * pending until the test completes the closing task of the popup that was shown; only then are the
 * deck loaded, the analytics sent and a changed deck saved. Flags kept in one map decide whether
 * the badge, first-time info and advice appear again. Smaller tests cover the one-time open
 * request, the container registration and the order of the info cards.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/deck/DeckInstallers.h"
#include "game/deck/birds/BirdHelpers.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "game/deck/tests/BirdDeckTestSupport.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "game/tests/HudFakes.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::BuildYourDeck::Testing {
namespace {

using Cardgame::Testing::DefaultBirdIds;

using Log = std::shared_ptr<std::vector<std::string>>;

// Joins the ids with commas and returns an empty text for no cards. An empty deck therefore logs
// as "load " and "deck_updated  ->  unchanged", and the spaces in those expected strings matter.
std::string Text(const std::vector<Card>& cards) {
    std::string text;
    for (const auto& card : cards) text += (text.empty() ? "" : ",") + card.Id;
    return text;
}

std::vector<Card> DeckPopupTestsBirds(const std::vector<std::string>& ids) {
    std::vector<Card> cards;
    for (const auto& id : ids) cards.push_back({id, CardType::Bird});
    return cards;
}

struct Flags final : Commons::Repositories::IRepository<bool> {
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    // Reading an unknown key inserts it as false, so a flag that was never set counts as not seen.
    bool GetValue(const std::string& key) override { return values[key]; }
    std::map<std::string, bool> values;
};

// The ids stay public so that a test can add birds after the conditions were built; each Load
// makes a new deck from the current list.
struct Ids final : IReadOnlyDeckRepository {
    Deck Load() override { return {DeckPopupTestsBirds(ids)}; }
    std::vector<std::string> ids;
};

struct SelectedDeck final : IDeckRepository {
    explicit SelectedDeck(Log log) : log(std::move(log)) {}
    // Logs reads as well as writes, which lets the tests see that the previous deck is loaded
    // before it is overwritten.
    Deck Load() override {
        log->push_back("load " + Text(saved));
        return {saved};
    }
    void Save(const Deck& deck) override {
        // Stores the deck before logging it, so the "save" entry shows the new contents and a
        // later Load returns them.
        saved = deck.Cards;
        log->push_back("save " + Text(saved));
    }
    Log log;
    std::vector<Card> saved;
};

struct Analytics final : IDeckUpdatedAnalytics {
    explicit Analytics(Log log) : log(std::move(log)) {}
    void SendDeckUpdatedEvent(const std::vector<Card>& previous, const std::vector<Card>& next, bool changed) override {
        log->push_back("deck_updated " + Text(previous) + " -> " + Text(next) + (changed ? " changed" : " unchanged"));
    }
    Log log;
};

// Returns whatever the test assigned. The changed flag is independent of the two lists, so a test
// has to set it itself: filling in a different selection does not make HasChanges true.
struct Swapper final : Flock::ICardSelectionSwapper {
    std::vector<Card> GetSelectedCards() override { return selected; }
    std::vector<Card> GetUnselectedCards() override { return unselected; }
    bool HasChanges() override { return changed; }
    void Swap(const Card&, const Card&) override {}
    std::vector<Card> selected, unselected;
    bool changed = false;
};

struct Swappers final : Flock::ICardSelectionSwapperFactory {
    std::shared_ptr<Flock::ICardSelectionSwapper> Create() override { return swapper; }
    // Create returns this same swapper at every call, so a test can prepare the selection before
    // launching and alter it between two launches.
    std::shared_ptr<Swapper> swapper = std::make_shared<Swapper>();
};

struct DeckPopupTestsPopup final : Flock::IDeckPopup {
    Runtime::Task<void> WaitUntilShownAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> WaitUntilClosingAsync() override { return closing.Task(); }
    // Completing this source is how a test closes the popup. WaitUntilShownAsync is complete from
    // the start, so closing is the one wait on the popup that can hold up a launch.
    Runtime::TaskCompletionSource<void> closing;
};

struct DeckPopupTestsPopups final : Flock::IDeckPopupFactory {
    explicit DeckPopupTestsPopups(Log log) : log(std::move(log)) {}
    std::shared_ptr<Flock::IDeckPopup> Show(const Flock::DeckPopupFactoryParts& parts,
                                            std::shared_ptr<Flock::ICardSelectionSwapper>,
                                            std::shared_ptr<Flock::ICardVisualModifier>) override {
        // Each Show logs, keeps the info card ids it received and makes a new popup. A new one is
        // needed because a closing task that has completed cannot be waited on again, and a
        // fixture may open several popups in one test.
        log->push_back("deck popup");
        infoCardIds.push_back(parts.BirdInfoCardIds);
        shown.push_back(std::make_shared<DeckPopupTestsPopup>());
        return shown.back();
    }
    Log log;
    std::vector<std::shared_ptr<DeckPopupTestsPopup>> shown;
    std::vector<std::vector<std::string>> infoCardIds;
};

struct InfoPopups final : Social::IMoreInfoPopups {
    explicit InfoPopups(Log log) : log(std::move(log)) {}
    Runtime::Task<void> ShowAsync(Social::MoreInfoPopupRequest request) override {
        // The entry ends in " first time" only for a first-time request, which is how the tests
        // tell the automatic popup from the one opened by its button.
        log->push_back("info " + std::to_string(static_cast<int>(request.Type)) + " " + request.HeaderKey + " " +
                       request.AnalyticsName + (request.FirstTime ? " first time" : ""));
        return Runtime::CompletedTask();
    }
    Log log;
};

struct DeckPopupTestsAdvisor final : StartScreen::IAdvisoryBirdPresenter {
    void Show(const std::string&, float, StartScreen::AdvisorSide, const std::string&,
              std::optional<Engine::Vector3>) override {}
    void Hide() override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    explicit DeckPopupTestsAdvisor(Log log) : log(std::move(log)) {}
    // Only this call is logged; Show is silent, so an "advisor" entry proves that already
    // localized text was presented.
    void ShowLocalized(const std::string& text, float, StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {
        log->push_back("advisor " + text);
    }
    Log log;
};

struct Owned final : Cards::IGameCardRepository {
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes) override { return cards; }
    // Searches by template identifier and returns null for a bird that is not owned.
    std::shared_ptr<Cards::Card> GetCard(const std::string& id) override {
        for (auto& card : cards) {
            if (card->CardTemplateIdentifier() == id) return card;
        }
        return nullptr;
    }
    std::vector<std::shared_ptr<Cards::Card>> cards;
};

class DeckPopupTest : public ::testing::Test {
protected:
    DeckPopupTest() {
        // Eight birds, one short of what the default configuration asks for. Tests that want the
        // first-time behaviour add a ninth, and the others stay free of info popups.
        ownedIds->ids = {"DarEzid",    "ZoruDevu",  "VudariZizu",  "DazizOvev",
                         "PurpleBird", "RadirEvar", "BrumbleBird", "PinkBird"};
        // Uses the same flag map and key as the info popup launcher in MakeLauncher, so showing
        // the info popup there ends the condition built here.
        auto hasSeenFeature =
            std::make_shared<Cards::Advice::DirectorFlagRepository>(flags, kHasSeenBuildYourDeckFeature);
        ftue = std::make_shared<FtueCondition>(std::make_shared<PlayerHasEnoughBirdsCondition>(ownedIds, configuration),
                                               hasSeenFeature);
        advice.Localization = std::make_shared<Tezra::Run::Testing::KeyLocalization>();
        advice.GuestBirdConfiguration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::GuestBirdConfiguration>>();
        advice.BirdIds = DefaultBirdIds();
        advice.OwnedCards = owned;
        // Shared with the fixture, so ids put into lockedDeck by a test are seen by conditions
        // created later from these services.
        advice.LockedDeck = lockedDeck;
        advice.DirectorFlags = flags;
        owned->cards.push_back(Cardgame::Testing::MakeCard("LyssaBird"));  // no prioritized advice to give
    }

    // Builds a new launcher for each call over the same fakes. Whatever lasts between two openings
    // must therefore live in the flags or the saved deck, not in the launcher.
    std::shared_ptr<DeckPopupLauncher> MakeLauncher() {
        DeckPopupLauncher::Parts parts;
        parts.PopupFactory = popups;
        parts.InfoPopupLauncher = std::make_shared<BuildYourDeckInfoPopupLauncher>(
            infoPopups, std::make_shared<Cards::Advice::DirectorFlagRepository>(flags, kHasSeenBuildYourDeckFeature));
        parts.Advisor = std::make_shared<Cards::Advice::DeckPopupAdvisor>(
            advisor, std::make_shared<FixedText>(),
            std::make_shared<Cards::Advice::DirectorFlagRepository>(flags, Cards::Advice::kHasSeenLyssaAdvisor));
        parts.FtueCondition = ftue;
        parts.AdvisorCondition = Cards::Advice::PrioritizedGuestBirdOneTimeOnlyAdvisorConditionFactory::Create(advice);
        parts.SwapperFactory = swappers;
        parts.SelectedDeck = selected;
        parts.Analytics = analytics;
        // This is the card repository, separate from ownedIds: the first filters the info cards,
        // the second only feeds the bird count. Adding a bird to one does not add it to the other.
        parts.PopupParts.OwnedCards = owned;
        return std::make_shared<DeckPopupLauncher>(std::move(parts));
    }

    struct FixedText final : Cards::Advice::IPrioritizedGuestBirdBYDAdvisorTextProvider {
        std::string Get(const std::string& id) override { return "about " + id; }
    };

    bool Badge() {
        // A new resolver for each question, so the answer follows the current bird count and flags
        // and not an earlier result.
        BuildYourDeckBirdCardBadgeResolver resolver(ftue);
        auto state = resolver.GetNotificationState();
        return state.Result();
    }

    // Opens a deck popup and closes it at once.
    void OpenAndClose() {
        // The launcher's temporary pointer is released at the end of this statement while the
        // launch is still pending, so the launch must keep alive what it needs. It must also have
        // shown its popup already, since the next line takes the last one.
        Runtime::Task<void> launched = MakeLauncher()->Launch();
        popups->shown.back()->closing.SetResult();
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(launched.IsCompletedSuccessfully());
    }

    // Has to stay ahead of the fakes below: members are initialized in declaration order, and
    // several of them copy this pointer.
    Log log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Flags> flags = std::make_shared<Flags>();
    std::shared_ptr<Ids> ownedIds = std::make_shared<Ids>();
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::BuildYourDeckConfiguration>>
        configuration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::BuildYourDeckConfiguration>>();
    std::shared_ptr<FtueCondition> ftue;
    Cards::Advice::AdviceServices advice;
    std::shared_ptr<Owned> owned = std::make_shared<Owned>();
    std::shared_ptr<Ids> lockedDeck = std::make_shared<Ids>();
    std::shared_ptr<DeckPopupTestsPopups> popups = std::make_shared<DeckPopupTestsPopups>(log);
    std::shared_ptr<InfoPopups> infoPopups = std::make_shared<InfoPopups>(log);
    std::shared_ptr<DeckPopupTestsAdvisor> advisor = std::make_shared<DeckPopupTestsAdvisor>(log);
    std::shared_ptr<Swappers> swappers = std::make_shared<Swappers>();
    std::shared_ptr<SelectedDeck> selected = std::make_shared<SelectedDeck>(log);
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>(log);
};

TEST_F(DeckPopupTest, EnoughBirdsShowTheBadgeAndTheFirstTimeInfoUntilTheInfoPopupWasSeen) {
    EXPECT_FALSE(Badge()) << "8 birds are not enough";
    OpenAndClose();
    // With 8 birds there is neither an info nor an advisor entry. The deck is empty and unchanged,
    // so the analytics are still sent but nothing is saved.
    EXPECT_EQ(*log, (std::vector<std::string>{"deck popup", "load ", "deck_updated  ->  unchanged"}));

    // The ninth bird meets the count without rebuilding the condition, because it reads the shared
    // id list again.
    ownedIds->ids.push_back("GreenBird");
    log->clear();
    EXPECT_TRUE(Badge());
    EXPECT_EQ(BuildYourDeckBirdCardBadgeResolverFactory::kBadgeType, UI::NotificationBadgeType::StartScreenBirdCard);
    // Fixes the numeric value too, so inserting a badge type ahead of this one in the enum makes
    // the test fail.
    EXPECT_EQ(static_cast<int>(BuildYourDeckBirdCardBadgeResolverFactory::kBadgeType), 31);
    OpenAndClose();
    // The info popup comes right after the deck popup, at index 1, and so before the deck is
    // loaded.
    EXPECT_EQ(log->at(1), "info 12 BYD-FTUE-Slide-Header deck_ftue first time");
    EXPECT_TRUE(flags->values[kHasSeenBuildYourDeckFeature]);

    log->clear();
    // The bird count is still 9; only the flag set by the previous opening turns the badge off.
    EXPECT_FALSE(Badge());
    OpenAndClose();
    EXPECT_EQ(*log, (std::vector<std::string>{"deck popup", "load ", "deck_updated  ->  unchanged"}));
}

TEST_F(DeckPopupTest, TheInfoPopupOpenedFromItsButtonAlsoEndsTheFirstTimeInfoAndTheBadge) {
    ownedIds->ids.push_back("GreenBird");
    EXPECT_EQ(PlayerHasEnoughBirdsCondition(ownedIds, configuration).GetNumberOfTotalBirds(), 9);
    EXPECT_TRUE(Badge());
    // Launches with false, as a request that is not the first-time one. The log entry lacks the "
    // first time" ending, yet the feature flag has to be set all the same.
    Runtime::Task<void> shown =
        BuildYourDeckInfoPopupLauncher(
            infoPopups, std::make_shared<Cards::Advice::DirectorFlagRepository>(flags, kHasSeenBuildYourDeckFeature))
            .Launch(false);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_EQ(*log, (std::vector<std::string>{"info 12 BYD-FTUE-Slide-Header deck_ftue"}));
    EXPECT_FALSE(ftue->IsMet());
    EXPECT_FALSE(Badge());
    log->clear();
    OpenAndClose();
    EXPECT_EQ(*log, (std::vector<std::string>{"deck popup", "load ", "deck_updated  ->  unchanged"}))
        << "no first-time info popup once it was seen";
}

TEST_F(DeckPopupTest, AChangedDeckIsSavedAfterItsAnalyticsAndAnUnchangedOneIsNot) {
    // The deck saved earlier differs from the swapper's selection in one bird, ZoruDevu against
    // PinkBird, so the log can show which side is the previous deck and which the new one.
    selected->saved = DeckPopupTestsBirds({"DarEzid", "ZoruDevu"});
    swappers->swapper->selected = DeckPopupTestsBirds({"DarEzid", "PinkBird"});
    swappers->swapper->unselected = DeckPopupTestsBirds({"GreenBird", "LyssaBird"});
    swappers->swapper->changed = true;
    Runtime::Task<void> launched = MakeLauncher()->Launch();
    EXPECT_EQ(*log, (std::vector<std::string>{"deck popup"})) << "nothing happens before the popup closes";
    // The fixture owns just one card, LyssaBird. GreenBird is unselected but not owned and drops
    // out, while the selected birds stay although they are not in the owned list.
    EXPECT_EQ(popups->infoCardIds.back(), (std::vector<std::string>{"DarEzid", "PinkBird", "LyssaBird"}))
        << "the bird info popup pages through the selected birds, then the owned unselected ones";
    // Completing the close has to finish the launch within this call, as the next line checks it
    // without waiting.
    popups->shown.back()->closing.SetResult();
    ASSERT_TRUE(launched.IsCompletedSuccessfully());
    EXPECT_EQ(*log, (std::vector<std::string>{"deck popup", "load DarEzid,ZoruDevu",
                                              "deck_updated DarEzid,ZoruDevu -> DarEzid,PinkBird changed",
                                              "save DarEzid,PinkBird"}));

    log->clear();
    // The first launch saved the current selection, so the previous and new decks are now equal.
    // Since analytics come before saving, a last entry of "deck_updated" proves that no save
    // followed.
    swappers->swapper->changed = false;
    OpenAndClose();
    EXPECT_EQ(log->back(), "deck_updated DarEzid,PinkBird -> DarEzid,PinkBird unchanged");
}

// Analytics run before the save, so an exception from them could prevent it. The launch must log
// the failure, carry on to the save and still complete successfully.
TEST_F(DeckPopupTest, AFailingDeckUpdatedRecordStillLeavesTheChangedDeckSaved) {
    struct Throwing final : IDeckUpdatedAnalytics {
        void SendDeckUpdatedEvent(const std::vector<Card>&, const std::vector<Card>&, bool) override {
            throw Runtime::ArgumentException("An item with the same key has already been added. Key: deck_modified");
        }
    };
    swappers->swapper->selected = DeckPopupTestsBirds({"DarEzid", "PinkBird"});
    swappers->swapper->changed = true;
    DeckPopupLauncher::Parts parts;
    parts.PopupFactory = popups;
    parts.InfoPopupLauncher = std::make_shared<BuildYourDeckInfoPopupLauncher>(
        infoPopups, std::make_shared<Cards::Advice::DirectorFlagRepository>(flags, kHasSeenBuildYourDeckFeature));
    // The advisor may be null here because the condition below is never met.
    parts.Advisor = nullptr;
    parts.FtueCondition = ftue;
    struct Never final : Cards::Advice::IAdvisorCondition {
        bool IsMet(const std::string&) override { return false; }
    };
    parts.AdvisorCondition = std::make_shared<Never>();
    parts.SwapperFactory = swappers;
    parts.SelectedDeck = selected;
    parts.Analytics = std::make_shared<Throwing>();
    // Must exist before the popup closes, since the failing analytics call happens during closing.
    TestSupport::ExpectLoggedErrors expected("deck_updated analytics failed");
    // The launcher is a temporary destroyed at the end of this statement, before the popup closes,
    // so the rest of the launch cannot rely on that object.
    Runtime::Task<void> launched = DeckPopupLauncher(std::move(parts)).Launch();
    popups->shown.back()->closing.SetResult();
    ASSERT_TRUE(launched.IsCompletedSuccessfully());
    EXPECT_EQ(log->back(), "save DarEzid,PinkBird");
    // The repository started out empty, so these two birds can only come from the save made after
    // the failure.
    EXPECT_EQ(selected->saved, DeckPopupTestsBirds({"DarEzid", "PinkBird"}));
}

TEST_F(DeckPopupTest, TheLockedPrioritizedBirdsAdviceIsGivenInOneDeckPopupOnly) {
    // Removes the LyssaBird card the fixture adds to keep advice away from the other tests.
    owned->cards.clear();
    lockedDeck->ids = {"LyssaBird", "SnortleyBird"};
    OpenAndClose();
    // Of the two locked birds, LyssaBird is the one advised. The second opening stays silent
    // although SnortleyBird is locked as well, because the flag is already set.
    EXPECT_EQ(log->at(1), "advisor about LyssaBird");
    EXPECT_TRUE(flags->values[Cards::Advice::kHasSeenLyssaAdvisor]);
    log->clear();
    OpenAndClose();
    EXPECT_EQ(*log, (std::vector<std::string>{"deck popup", "load ", "deck_updated  ->  unchanged"}));
}

TEST(OpenBydAfterTutorialTests, ARequestIsTakenOnce) {
    // The request is kept in static state that outlives a test, so a request left over from
    // elsewhere would break the first check.
    OpenBydAfterTutorialActionController::ResetForTests();
    EXPECT_FALSE(OpenBydAfterTutorialActionController::Get().has_value());
    OpenBydAfterTutorialActionController::Set("LyssaBird");
    // Get also clears the request, so its result has to be kept; calling it again for the bird id
    // would return nothing.
    auto taken = OpenBydAfterTutorialActionController::Get();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->BirdId, "LyssaBird");
    EXPECT_FALSE(OpenBydAfterTutorialActionController::Get().has_value());
}

}  // namespace
}  // namespace Brask::Tezra::BuildYourDeck::Testing

namespace Brask::Tezra::BuildYourDeck::Testing {
namespace {

TEST(DeckPopupInstallerTests, TheDeckPopupLauncherFactoryIsMadeAnewForEveryResolution) {
    Runtime::DI::ContainerBuilder builder;
    Cards::Wirework::BuildYourDeckInstaller().Install(builder);
    auto scope = builder.Build();
    auto first = scope->Resolve<IBuildYourDeckPopupLauncherFactory>();
    auto second = scope->Resolve<IBuildYourDeckPopupLauncherFactory>();
    // Stops on null, because two failed resolutions would otherwise only show up as equal pointers
    // below. Both results stay held, so the second cannot reuse the address of the first.
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(::ServiceLocator<IBuildYourDeckPopupLauncherFactory>::Service(), nullptr)
        << "the entry points that cannot be injected find it";
    // Destroying the scope has to withdraw the service even though first and second still hold
    // their factories.
    scope.reset();
    EXPECT_EQ(::ServiceLocator<IBuildYourDeckPopupLauncherFactory>::Service(), nullptr);
}

TEST(DeckPopupInfoCardsTests, TheInfoCardsAreTheSelectedThenTheOwnedUnselectedBirds) {
    auto owned = std::make_shared<Owned>();
    for (const char* id : {"DarEzid", "PinkBird", "ZoruDevu"}) owned->cards.push_back(Cardgame::Testing::MakeCard(id));
    auto swapper = std::make_shared<Swapper>();
    swapper->selected = DeckPopupTestsBirds({"ZoruDevu", "DarEzid"});
    // Only PinkBird is both unselected and owned, so it alone follows the selection. ZoruDevu
    // stays ahead of DarEzid, which shows that the selection's order counts and not that of the
    // owned cards.
    swapper->unselected = DeckPopupTestsBirds({"LyssaBird", "PinkBird", "GreenBird"});
    BuildYourDeckBirdInfoCardsProvider cards(owned, swapper);
    EXPECT_EQ(cards.GetBirdInfoCards(), (std::vector<std::string>{"ZoruDevu", "DarEzid", "PinkBird"}));
}

}  // namespace
}  // namespace Brask::Tezra::BuildYourDeck::Testing
