// The bracket tournament's tabs popup over fake tabs: which tab comes first and when the duel tab's
// opening flow starts, the title and header for the state reached, switching tabs, the end of a
// round or of the grace period, and the interaction lock on every path. Also the progress fetch
// the start-up action opens the popups with.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitive/bracket/BracketTournamentPopups.h"
#include "competitive/bracket/GUIBracketTournamentTabsEventPopup.h"
#include "competitive/bracket/tests/BracketTestSupport.h"
#include "engine/tests/EngineTestSupport.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

using TabsPopupTestsPopup = GUIBracketTournamentTabsEventPopup;
using State = BracketTournamentState;
using Runtime::TimeSpan;

// Stands in for either tab and writes down the calls it gets, in order, so a test can compare the
// whole sequence. The two flags shape what Show does; a Show that throws does not reach the
// start-up actions, as a failed start would not end.
class FakeTab : public Engine::Behaviour, public IBracketTournamentTab {
public:
    void Show(std::shared_ptr<BracketTournamentTabsContext> context) override {
        // Recorded before the possible throw, so a failed Show still appears in the list.
        calls.push_back("Show");
        shownWith = std::move(context);
        if (throwOnShow) throw Runtime::ArgumentException("the bracket contradicts itself");
        // Runs the actions from inside Show. They reach the popup only if it registered them
        // before showing the tab.
        if (endStartUpOnShow) {
            for (const auto& action : startUpEnded) action();
        }
    }
    void Refresh() override { calls.push_back("Refresh"); }
    // The two meanings of the flag get different names, so a tear-down cannot pass for an ordinary
    // tab switch.
    void Hide(bool isTearingDown) override { calls.push_back(isTearingDown ? "TearDown" : "Hide"); }
    void SetTabStartUpEndedAction(std::function<void()> action) override { startUpEnded.push_back(std::move(action)); }

    std::vector<std::string> calls;
    std::shared_ptr<BracketTournamentTabsContext> shownWith;
    std::vector<std::function<void()>> startUpEnded;
    bool throwOnShow = false;
    bool endStartUpOnShow = false;
};

// Adds the opening flow interface to the plain tab. Without this interface the popup has no flow
// to start, which is what duelWithoutOpening sets up.
class FakeDuelTab final : public FakeTab, public IBracketTournamentDuelTabOpening {
public:
    void TriggerOpeningFlow() override {
        ++openings;
        ++*openingsKept;
        // Copies the flag at the moment of the call, because the popup clears it soon after. A tab
        // that has not been shown has no context, which counts as false.
        popupOpeningAtTrigger = shownWith && shownWith->isPopupOpening;
    }
    int32_t openings = 0;
    // The same count, readable once the tab has been destroyed with its popup.
    std::shared_ptr<int32_t> openingsKept = std::make_shared<int32_t>(0);
    bool popupOpeningAtTrigger = false;
};

// Counts the direct updates and hides. The asynchronous update finishes at once and is not
// counted.
class CountingBadgePresenter final : public UI::INotificationBadgePresenter {
public:
    void UpdateVisibility(bool updateVisibilityTracker) override {
        ++updates;
        trackerUpdated = updateVisibilityTracker;
    }
    Runtime::Task<void> UpdateVisibilityAsync(bool) override { return Runtime::CompletedTask(); }
    void HideNotification() override { ++hides; }
    bool GetVisibility() override { return false; }
    int32_t updates = 0, hides = 0;
    bool trackerUpdated = false;
};

// An overlay that plays for a fixed time.
class TimedOverlayContent final : public GUIBracketOverlayContentBase {
public:
    // Keeps the overlay running for three seconds of engine time by default, long enough for a
    // test to run frames while it plays.
    Engine::Routine Show(std::shared_ptr<IOverlayContext>) override { co_yield Engine::WaitForSeconds(seconds); }
    float seconds = 3.0F;
};

// Message is the type under which Open registers the timed content, so showing this context plays
// that content.
struct AnyOverlay final : GUIBracketOverlayContentBase::IOverlayContext {
    BracketOverlayType OverlayType() const override { return BracketOverlayType::Message; }
};

// A popup stacked above the tabs popup; it leaves the stack when sent back unless it is stuck.
class PopupAbove final : public UI::GUIFullscreenPopup {
public:
    // Reports a finished operation even when stuck. The caller can therefore learn that the popup
    // is still there only by looking at the top of the stack again.
    std::shared_ptr<UI::UIOperation> BackAfterTween() override {
        ++backs;
        if (!stuck && onBack) onBack(this);
        return std::make_shared<UI::FinishedOperation>();
    }
    std::function<void(PopupAbove*)> onBack;
    bool stuck = false;
    int32_t backs = 0;
};

// Builds a complete popup for each Open and keeps the services' recorders in the fixture. The
// recorders outlive the popup, so a test can look at them after destroying it, and a test that
// opens the popup repeatedly has to reset the ones it checks.
class TabsPopupTest : public EngineTests::EngineTest {
protected:
    Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* child = Make(name);
        child->Transform()->SetParent(parent->Transform(), false);
        return child;
    }

    static BracketTournamentEventViewModel::Progress Progress(State state, int32_t localWins) {
        return Testing::MakeProgress(state, 10, localWins);
    }

    // Builds the popup with fake tabs and opens it on `progress` (the opening tween not yet ended).
    TabsPopupTestsPopup* Open(BracketTournamentEventViewModel::Progress progress) {
        // Setup runs inside this method and picks the first tab at once. The clock, the last seen
        // state and the three flags must therefore be set before the call.
        model = rig.Make(std::move(progress));
        Engine::GameObject* root = Make("Tabs");
        popup = root->AddComponent<TabsPopupTestsPopup>();
        Engine::GameObject* duelHolder = Child(root, "DuelTab");
        // A duel tab without its opening flow, as a tab built without it would be.
        FakeTab* duelShown = nullptr;
        if (duelWithoutOpening) {
            // Tests that use this flag must not touch duel; duelShown still points to the plain
            // tab.
            duel = nullptr;
            duelShown = duelHolder->AddComponent<FakeTab>();
        } else {
            duelShown = duel = duelHolder->AddComponent<FakeDuelTab>();
        }
        bracket = Child(root, "BracketTab")->AddComponent<FakeTab>();
        // Set before Setup, since the first Show already happens there.
        duelShown->endStartUpOnShow = bracket->endStartUpOnShow = endStartUpOnShow;
        bracket->throwOnShow = bracketThrows;
        popup->m_duelTab = duelHolder;
        popup->m_bracketTab = bracket->GameObject();
        popup->m_duelTabButton = Child(root, "DuelButton")->AddComponent<UI::GUI::AnimatedButton>();
        popup->m_bracketTabButton = Child(root, "BracketButton")->AddComponent<UI::GUI::AnimatedButton>();
        popup->m_infoButton = Child(root, "Info")->AddComponent<UI::GUI::AnimatedButton>();
        popup->m_duelTabLabel = Child(root, "Title")->AddComponent<Engine::Widgets::Label>();
        popup->m_eventEndsInLabel = Child(root, "EndsIn")->AddComponent<Engine::Widgets::Label>();
        popup->m_duelTabNotificationBadge = Child(root, "Badge")->AddComponent<UI::NotificationBadgeView>();
        Engine::GameObject* aux = Child(root, "Aux");
        auxTween = aux->AddComponent<Engine::PlayTween>();
        // Starts disabled, so finding it enabled later shows that the popup switched it on.
        auxTween->SetEnabled(false);
        auxTween->AddOnFinished([this] { ++auxPlays; });
        popup->m_auxButtonsPlayTween = auxTween;
        openTween = root->AddComponent<Engine::PlayTween>();
        popup->m_openContentTween = openTween;
        overlay = Child(root, "Overlay")->AddComponent<GUIBracketTournamentOverlay>();
        overlayContent = Child(overlay->GameObject(), "Content")->AddComponent<TimedOverlayContent>();
        // The overlay looks its content up by type, so the content needs this entry to be played
        // for AnyOverlay.
        overlay->m_bracketOverlay.push_back({BracketOverlayType::Message, overlayContent});
        popup->m_bracketOverlay = overlay;

        TabsPopupTestsPopup::Services services;
        // The three header texts get a "{0}" for the time left. "Brackets-Round-Duration" becomes
        // "<Brackets-Round-Duration>{0}", so the header ends in the formatted time, while other
        // texts are just the key in brackets.
        services.Text = [](const std::string& key) {
            const bool format =
                key == "Brackets-Round-Duration" || key == "Brackets-Completed" || key == "Brackets-Tournament-End";
            return "<" + key + ">" + (format ? "{0}" : "");
        };
        services.PostSound = [this](const std::string& name) { sounds.push_back(name); };
        services.ConnectingPopups = connecting;
        services.ShowError = [this](Online::DetailedErrorResponse error) {
            shownErrors.push_back(error.message);
            return Runtime::CompletedTask();
        };
        services.ShowInfoPopup = [this](Social::MoreInfoPopupRequest request) {
            infoRequests.push_back(request);
            return Runtime::CompletedTask();
        };
        // Remembers which event the badge was made for. The same presenter is returned on every
        // Open, so its counts add up until a test resets them.
        services.CreateBadgePresenter = [this](UI::INotificationBadgeView*,
                                               const GameServer::Common::Models::Events::Event& event) {
            badgeEvent = event.Id().ToString();
            return badge;
        };
        // The last entry of above is the topmost popup. Once the list is empty the tabs popup
        // itself is on top, which tells it that nothing is left to send back.
        services.TopPopup = [this]() -> UI::GUIFullscreenPopup* {
            if (!above.empty()) return above.back();
            return popup;
        };
        // Close and hide are only counted and the popup stays alive, so a test can go on examining
        // it. The separate counts tell a normal close from one that skips the callback.
        services.Close = [this] { ++closes; };
        services.HideWithoutCallback = [this] { ++hides; };
        popup->SetServices(std::move(services));
        context = std::make_shared<TabsPopupTestsPopup::InitContext>();
        context->viewModel = model;
        popup->Setup(context, layer, coordinator);
        return popup;
    }

    // Sending the popup back removes it from the stack but does not destroy it, so its backs count
    // can still be read afterwards.
    PopupAbove* StackPopupAbove() {
        auto* stacked = MakeWith<PopupAbove>("Above");
        stacked->onBack = [this](PopupAbove* gone) { std::erase(above, gone); };
        above.push_back(stacked);
        return stacked;
    }

    // Plays the root's tween by hand. The tests expect the opening to be over as soon as this
    // returns, without running a frame.
    void EndOpeningTween() { openTween->Play(true); }
    // Runs whole seconds of frames.
    void Seconds(int32_t seconds) { loop.RunFrames(seconds * 10, 0.1); }

    Testing::ViewModelRig rig;
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("BracketTabs");
    // Held by the fixture rather than by the popup, so the interaction lock can be checked after
    // the popup has been destroyed.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<Testing::RecordingConnectingPopups> connecting =
        std::make_shared<Testing::RecordingConnectingPopups>();
    std::shared_ptr<CountingBadgePresenter> badge = std::make_shared<CountingBadgePresenter>();
    std::shared_ptr<BracketTournamentEventViewModel> model;
    std::shared_ptr<TabsPopupTestsPopup::InitContext> context;
    // These raw pointers are valid until the popup's object is destroyed; the next Open replaces
    // them.
    TabsPopupTestsPopup* popup = nullptr;
    FakeDuelTab* duel = nullptr;
    FakeTab* bracket = nullptr;
    Engine::PlayTween* openTween = nullptr;
    Engine::PlayTween* auxTween = nullptr;
    GUIBracketTournamentOverlay* overlay = nullptr;
    TimedOverlayContent* overlayContent = nullptr;
    // Ordered from bottom to top, without owning the popups.
    std::vector<UI::GUIFullscreenPopup*> above;
    // Open reads these three flags once. Changing them later has no effect on tabs that already
    // exist.
    bool endStartUpOnShow = false;
    bool bracketThrows = false;
    bool duelWithoutOpening = false;
    int32_t closes = 0, hides = 0, auxPlays = 0;
    std::string badgeEvent;
    std::vector<std::string> sounds, shownErrors;
    std::vector<Social::MoreInfoPopupRequest> infoRequests;
};

TEST_F(TabsPopupTest, AnUnseenCompletedMatchOpensTheBracketTabElseTheDuelTabStartsAfterTheOpeningTween) {
    for (bool unseen : {false, true}) {
        SCOPED_TRACE(unseen ? "unseen completed match" : "nothing to reveal");
        // Round 2 runs; the player won round 1, last seen in round 1 or now.
        rig.eventData->LastSeenTournamentState() = unseen ? State::Round1 : State::Round2;
        // Minute 200 lies in round 2, as round 1 ends at minute 180, so the state given to Open
        // agrees with the clock.
        rig.now = Testing::kStart + TimeSpan::FromMinutes(200);
        Open(Progress(State::Round2, 1));
        const TabsPopupTestsPopup::Tab first =
            unseen ? TabsPopupTestsPopup::Tab::BracketTab : TabsPopupTestsPopup::Tab::DuelTab;
        FakeTab* shown = unseen ? bracket : static_cast<FakeTab*>(duel);
        FakeTab* other = unseen ? static_cast<FakeTab*>(duel) : bracket;
        EXPECT_EQ(popup->CurrentTab(), first);
        EXPECT_EQ(shown->calls, std::vector<std::string>{"Show"});
        // The tab that is not chosen is hidden explicitly, although it was never shown, so it does
        // not depend on how its object was left.
        EXPECT_EQ(other->calls, std::vector<std::string>{"Hide"});
        // Compares the pointers: the tab must get the very context given to Setup, or later
        // changes such as clearing isPopupOpening would not reach it.
        ASSERT_EQ(shown->shownWith, context);
        EXPECT_EQ(context->interactionLayer, layer);
        EXPECT_EQ(context->overlay.Get(), overlay);
        EXPECT_TRUE(context->isPopupOpening);
        // The button of the tab on show is disabled, so it cannot be chosen again; the other one
        // stays usable.
        EXPECT_FALSE((unseen ? popup->m_bracketTabButton : popup->m_duelTabButton)->IsEnabled());
        EXPECT_TRUE((unseen ? popup->m_duelTabButton : popup->m_bracketTabButton)->IsEnabled());
        EXPECT_TRUE(coordinator->IsInteractionLocked()) << "locked until the opening tween ends";
        EXPECT_EQ(duel->openings, 0);
        EXPECT_EQ(badge->updates, 1);
        EXPECT_TRUE(badge->trackerUpdated);
        EXPECT_EQ(badgeEvent, model->Event().Id().ToString());
        EXPECT_EQ(sounds, std::vector<std::string>{"Interface/Popup/BracketTournament/Popup"});

        EndOpeningTween();
        EXPECT_FALSE(coordinator->IsInteractionLocked());
        // With the bracket tab first, the end of the tween must not start the duel tab's flow
        // behind it.
        EXPECT_EQ(duel->openings, unseen ? 0 : 1);
        if (!unseen) {
            EXPECT_TRUE(duel->popupOpeningAtTrigger) << "the flow starts before the opening is marked over";
        }
        EXPECT_FALSE(context->isPopupOpening);
        // The destruction needs a frame to take effect. Without it the first popup would still be
        // around when the second pass opens its own.
        Engine::Object::Destroy(popup->GameObject());
        loop.RunFrames(1, kFrame);
        sounds.clear();
        badge->updates = 0;
    }
}

TEST_F(TabsPopupTest, ADuelTabWithoutAnOpeningFlowIsLoggedWhenItsOpeningIsDue) {
    duelWithoutOpening = true;
    rig.now = Testing::kStart + TimeSpan::FromMinutes(61);
    Open(Progress(State::Round1, 0));
    ASSERT_EQ(popup->CurrentTab(), TabsPopupTestsPopup::Tab::DuelTab);
    // Created after Open, so the error has to come at the end of the tween, when the flow is due,
    // and not during Setup.
    TestSupport::ExpectLoggedErrors expected("opening flow");
    EndOpeningTween();
    EXPECT_EQ(expected.Count(), 1U);
    // The missing flow must not cut the rest of the opening short: the lock is released and the
    // opening flag cleared all the same.
    EXPECT_FALSE(coordinator->IsInteractionLocked());
    EXPECT_FALSE(context->isPopupOpening);
}

TEST_F(TabsPopupTest, TheTitleAndTheHeaderFollowTheRoundReached) {
    struct Case {
        const char* name;
        State state;
        int32_t localWins;
        int32_t minutesIn;
        const char* title;
        const char* header;
        // Chooses which time the header counts down: to the end of the whole tournament, or to the
        // end of the current state.
        bool untilTournamentEnd;
    };
    const char* kRound1 = "<Brackets-Duel-Header> - <Brackets-First> <Brackets-Round>";
    const char* kRound2 = "<Brackets-Duel-Header> - <Brackets-Second> <Brackets-Round>";
    const char* kFinal = "<Brackets-Duel-Header> - <Brackets-Final>";
    // The title follows the player's own progress, not the running round. With one win at minute
    // 301 round 3 runs, but the player went out in round 2, so the title stays on the second round
    // and the header counts to the tournament's end. With three wins the title is the final, also
    // in the grace period.
    const Case cases[] = {
        {"round 1", State::Round1, 0, 61, kRound1, "<Brackets-Round-Duration>", false},
        {"out in round 2 while round 3 runs", State::Round3, 1, 301, kRound2, "<Brackets-Tournament-End>", true},
        {"in the final", State::Round4, 3, 361, kFinal, "<Brackets-Round-Duration>", false},
        {"grace period after the final", State::GracePeriod, 3, 421, kFinal, "<Brackets-Completed>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.now = Testing::kStart + TimeSpan::FromMinutes(c.minutesIn);
        Open(Progress(c.state, c.localWins));
        EXPECT_EQ(popup->m_duelTabLabel->Text(), c.title);
        const TimeSpan left = c.untilTournamentEnd ? model->GetTimeLeftForEndOfTheTournament()
                                                   : model->GetTimeLeftForCurrentTournamentState();
        // Guards the setup of the case: at zero or below the state would be over, and the header
        // would say nothing about a running one.
        ASSERT_GT(left, TimeSpan());
        EXPECT_EQ(popup->m_eventEndsInLabel->Text(),
                  std::string(c.header) + UI::GUIHelper::GetDesignedStringForOffer(left));
        EXPECT_EQ(closes + hides, 0);
        Engine::Object::Destroy(popup->GameObject());
        loop.RunFrames(1, kFrame);
    }
}

TEST_F(TabsPopupTest, SwitchingTabsKeepsTheFirstTabAndHidesTheDuelBadge) {
    rig.now = Testing::kStart + TimeSpan::FromMinutes(61);
    Open(Progress(State::Round1, 0));
    EndOpeningTween();
    // Opening on the duel tab may already have hidden the badge, so the switches are measured
    // against the count at this point.
    const int32_t hiddenBadges = badge->hides;
    duel->calls.clear();
    bracket->calls.clear();

    // Both tabs change within the call itself; the returned operation is already finished and no
    // frame is run.
    EXPECT_TRUE(popup->OnTabSelected(TabsPopupTestsPopup::Tab::BracketTab, true)->HasFinished());
    EXPECT_EQ(duel->calls, std::vector<std::string>{"Hide"});
    EXPECT_EQ(bracket->calls, std::vector<std::string>{"Show"});
    EXPECT_FALSE(popup->m_bracketTabButton->IsEnabled());
    EXPECT_TRUE(popup->m_duelTabButton->IsEnabled());
    EXPECT_EQ(badge->hides, hiddenBadges);

    EXPECT_TRUE(popup->OnTabSelected(TabsPopupTestsPopup::Tab::DuelTab, true)->HasFinished());
    EXPECT_EQ(duel->calls, (std::vector<std::string>{"Hide", "Show"}));
    EXPECT_EQ(badge->hides, hiddenBadges + 1) << "showing the duel tab hides its badge";
    EXPECT_EQ(popup->CurrentTab(), TabsPopupTestsPopup::Tab::DuelTab);
    EXPECT_EQ(duel->openings, 1) << "switching does not start the opening flow again";
}

TEST_F(TabsPopupTest, TheAuxiliaryButtonsAreRevealedOnceWhenATabsOpeningFlowEnds) {
    // The duel tab's flow ends while it is first shown: the reveal still happens, once.
    endStartUpOnShow = true;
    rig.now = Testing::kStart + TimeSpan::FromMinutes(61);
    Open(Progress(State::Round1, 0));
    EXPECT_EQ(auxPlays, 1);
    EXPECT_TRUE(auxTween->Enabled());
    // Each Show runs the tab's registered end actions again, so the popup has to ignore an end
    // that comes after the first reveal.
    popup->OnTabSelected(TabsPopupTestsPopup::Tab::BracketTab, false);
    popup->OnTabSelected(TabsPopupTestsPopup::Tab::DuelTab, false);
    EXPECT_EQ(auxPlays, 1);
}

TEST_F(TabsPopupTest, TheEndOfARoundWaitsForTheOverlayClosesThePopupsAboveAndRebuildsBothTabs) {
    // One minute before round 1 ends at minute 180, so the popup opens on a running round and
    // meets the change later.
    rig.now = Testing::kStart + TimeSpan::FromMinutes(179);
    Open(Progress(State::Round1, 0));
    EndOpeningTween();
    PopupAbove* stacked = StackPopupAbove();
    overlay->StartCoroutine(overlay->Show(std::make_shared<AnyOverlay>()));
    // Gives the coroutine time to start; the assertion below makes sure that there really is an
    // overlay to wait for.
    loop.RunFrames(2, kFrame);
    ASSERT_TRUE(overlay->IsRunning());
    // Drops the calls made by the opening, so the lists below hold just those of the rebuild.
    duel->calls.clear();
    bracket->calls.clear();

    // The answer must be in place before the clock reaches the end, since the popup fetches by
    // itself while the frames run.
    rig.controller->nextProgress = Progress(State::Round2, 1);
    rig.now = Testing::kStart + TimeSpan::FromMinutes(180);
    // The round is over, but two seconds of frames are less than the overlay's three.
    Seconds(2);
    EXPECT_EQ(rig.controller->fetches, 0) << "no refresh while the overlay plays";
    EXPECT_EQ(stacked->backs, 0);

    // Six seconds have now run in all, enough for the overlay to end and for the steps that waited
    // on it.
    Seconds(4);
    EXPECT_FALSE(overlay->IsRunning());
    EXPECT_EQ(stacked->backs, 1);
    EXPECT_EQ(rig.controller->fetches, 1);
    EXPECT_EQ(model->CurrentTournamentState(), State::Round2);
    // Each tab refreshes before it is shown or hidden, so the current tab is shown with the data
    // of the new round. The duel tab was current and stays so.
    EXPECT_EQ(duel->calls, (std::vector<std::string>{"Refresh", "Show"}));
    EXPECT_EQ(bracket->calls, (std::vector<std::string>{"Refresh", "Hide"}));
    EXPECT_EQ(popup->m_duelTabLabel->Text(), "<Brackets-Duel-Header> - <Brackets-Second> <Brackets-Round>");
    // Equal counts mean that no connecting popup was left open by the refresh.
    EXPECT_EQ(connecting->shows, connecting->closes);
    EXPECT_EQ(closes + hides, 0);

    // The clock stays at minute 180, where round 2 has just begun. A second fetch here would mean
    // that the end of round 1 had been handled twice.
    Seconds(3);
    EXPECT_EQ(rig.controller->fetches, 1) << "the new round's timer runs again";
}

TEST_F(TabsPopupTest, TheEndOfTheGracePeriodClosesThePopupsAboveThenItself) {
    // Ten minutes before the grace period ends at minute 450.
    rig.now = Testing::kStart + TimeSpan::FromMinutes(440);
    Open(Progress(State::GracePeriod, 3));
    EndOpeningTween();
    PopupAbove* first = StackPopupAbove();
    PopupAbove* second = StackPopupAbove();
    rig.now = Testing::kStart + TimeSpan::FromMinutes(450);
    Seconds(2);
    // Both stacked popups are sent back exactly once, though only the upper one was on top at
    // first; the popup has to ask for the top again after each.
    EXPECT_EQ(second->backs, 1);
    EXPECT_EQ(first->backs, 1);
    EXPECT_EQ(closes, 1);
    // This path ends in a close and not in a refresh, unlike the end of a round.
    EXPECT_EQ(rig.controller->fetches, 0);
}

TEST_F(TabsPopupTest, AFailedRefreshShowsTheServerErrorIfAnyThenClosesWithoutItsCallback) {
    for (bool withError : {true, false}) {
        SCOPED_TRACE(withError ? "server error" : "state never arrives");
        // The fixture is shared by both passes, so the counts and errors of the first must not
        // leak into the second.
        hides = closes = 0;
        shownErrors.clear();
        rig.controller->fetches = 0;
        // Without an error the server keeps answering with round 1 although the clock has passed
        // its end, so the awaited state does not arrive.
        rig.controller->nextProgress = Progress(State::Round1, 0);
        rig.controller->fetchError.reset();
        if (withError) {
            rig.controller->nextProgress.reset();
            rig.controller->fetchError = Online::DetailedErrorResponse{};
            rig.controller->fetchError->message = "down";
        }
        // The popup opens with round 1 data at the very minute that round ends, so the refresh is
        // due from the start.
        rig.now = Testing::kStart + TimeSpan::FromMinutes(180);
        Open(Progress(State::Round1, 0));
        EndOpeningTween();
        Seconds(5);
        // Both kinds of failure are tried three times before the popup gives up.
        EXPECT_EQ(rig.controller->fetches, 3);
        // Three fetches fail but the message appears once; without a server error there is nothing
        // to show.
        EXPECT_EQ(shownErrors, withError ? std::vector<std::string>{"down"} : std::vector<std::string>{});
        EXPECT_EQ(hides, 1);
        EXPECT_EQ(closes, 0);
        Engine::Object::Destroy(popup->GameObject());
        loop.RunFrames(1, kFrame);
    }
}

TEST_F(TabsPopupTest, APopupAboveThatDoesNotCloseIsLoggedAndDoesNotHoldTheRefreshForEver) {
    rig.now = Testing::kStart + TimeSpan::FromMinutes(440);
    Open(Progress(State::GracePeriod, 3));
    EndOpeningTween();
    // The popup stays on top after being sent back, so a wait for an empty stack would not end by
    // itself.
    StackPopupAbove()->stuck = true;
    TestSupport::ExpectLoggedErrors expected("did not close");
    rig.now = Testing::kStart + TimeSpan::FromMinutes(450);
    Seconds(2);
    EXPECT_EQ(expected.Count(), 1U);
    // The popup goes on to close itself even though the stuck one is still above it.
    EXPECT_EQ(closes, 1);
}

TEST_F(TabsPopupTest, ContradictoryBracketDataIsLoggedAndClosesThePopupAndNothingStaysLocked) {
    bracketThrows = true;
    // Round 1 as the last seen state makes the bracket tab come first, so its Show throws during
    // Setup, inside Open.
    rig.eventData->LastSeenTournamentState() = State::Round1;
    rig.now = Testing::kStart + TimeSpan::FromMinutes(200);
    // Stays in place for both halves of the test, so the count rises from 1 to 2.
    TestSupport::ExpectLoggedErrors expected("contradicts itself");
    Open(Progress(State::Round2, 1));
    EXPECT_EQ(expected.Count(), 1U);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(coordinator->IsInteractionLocked()) << "a closing popup takes no lock";

    // The same failure from a button.
    bracketThrows = false;
    closes = 0;
    Engine::Object::Destroy(popup->GameObject());
    loop.RunFrames(1, kFrame);
    // With round 2 already seen, the duel tab comes first and Open does not show the bracket tab.
    rig.eventData->LastSeenTournamentState() = State::Round2;
    Open(Progress(State::Round2, 1));
    // Set on the tab itself, because Open has already read bracketThrows.
    bracket->throwOnShow = true;
    // The operation must be finished even though Show threw, or whoever waits for the tab switch
    // would wait for ever.
    EXPECT_TRUE(popup->OnTabSelected(TabsPopupTestsPopup::Tab::BracketTab, true)->HasFinished());
    EXPECT_EQ(expected.Count(), 2U);
    EXPECT_EQ(closes, 1);
}

TEST_F(TabsPopupTest, APopupGoneBeforeItsOpeningEndedLeavesNoButtonLocked) {
    rig.now = Testing::kStart + TimeSpan::FromMinutes(61);
    Open(Progress(State::Round1, 0));
    // Makes sure there is a lock to release; otherwise the check after the destruction would prove
    // nothing.
    ASSERT_TRUE(coordinator->IsInteractionLocked());
    // The tab is destroyed along with its popup, so the shared counter is taken before that.
    std::shared_ptr<int32_t> openings = duel->openingsKept;
    Engine::Object::Destroy(popup->GameObject());
    loop.RunFrames(1, kFrame);
    EXPECT_FALSE(coordinator->IsInteractionLocked());
    EXPECT_EQ(*openings, 0);
}

TEST_F(TabsPopupTest, TheInfoButtonOpensTheTournamentsMoreInfoPopupAndTearDownReschedulesTheBadges) {
    rig.now = Testing::kStart + TimeSpan::FromMinutes(61);
    Open(Progress(State::Round1, 0));
    EndOpeningTween();
    EXPECT_TRUE(popup->OpenInfoPopup()->HasFinished());
    ASSERT_EQ(infoRequests.size(), 1U);
    EXPECT_EQ(infoRequests[0].Type, Social::InfoPopupType::BracketTournament);
    EXPECT_EQ(infoRequests[0].HeaderKey, "Bracket-Tournament-Feature");

    duel->calls.clear();
    bracket->calls.clear();
    // Called directly, so what follows comes from the tear-down alone and not from destroying the
    // object.
    popup->TearDown();
    EXPECT_EQ(rig.controller->badgeUpdates, 1);
    // Both tabs get the tear-down, including the one that was not on show, and neither gets an
    // ordinary Hide as well.
    EXPECT_EQ(duel->calls, std::vector<std::string>{"TearDown"});
    EXPECT_EQ(bracket->calls, std::vector<std::string>{"TearDown"});
}

// ---- the progress fetch of the start-up action ----

class ProgressFetchTest : public EngineTests::EngineTest {
protected:
    // Runs the fetch to its end and returns its result. A task that is still pending after 20
    // frames fails the test and gives an empty result, so Result() is not asked of an unfinished
    // task.
    std::optional<BracketTournamentEventViewModel::Progress> Fetch(BracketProgressFetchServices services) {
        auto event = std::make_shared<const GameServer::Common::Models::Events::Event>(Testing::MakeEvent());
        Runtime::Task<std::optional<BracketTournamentEventViewModel::Progress>> task =
            FetchBracketProgress(event, std::move(services));
        for (int i = 0; i < 20 && !task.IsCompleted(); ++i) loop.RunFrames(1, kFrame);
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.Result() : std::nullopt;
    }

    // Returns a fresh set on each call, so a test can take one service out without affecting the
    // next fetch.
    BracketProgressFetchServices Services() {
        BracketProgressFetchServices services;
        services.Controller = controller;
        services.ConnectingPopups = connecting;
        services.ShowError = [this](Online::DetailedErrorResponse error) {
            errors.push_back(error.message);
            // Noted while the error is being shown. Had the connecting popup of the second fetch
            // still been open, there would be 2 shows against 1 close, and this would be false.
            closedBeforeError = connecting->closes == connecting->shows;
            return Runtime::CompletedTask();
        };
        return services;
    }

    std::shared_ptr<Testing::FakeBracketController> controller = std::make_shared<Testing::FakeBracketController>();
    std::shared_ptr<Testing::RecordingConnectingPopups> connecting =
        std::make_shared<Testing::RecordingConnectingPopups>();
    std::vector<std::string> errors;
    bool closedBeforeError = false;
};

TEST_F(ProgressFetchTest, TheProgressComesBehindTheConnectingPopupAndAFailureShowsTheServerError) {
    controller->nextProgress = Testing::MakeProgress(State::Round1, 10, 0);
    std::optional<BracketTournamentEventViewModel::Progress> progress = Fetch(Services());
    // An assertion rather than an expectation, because the next line reads the value.
    ASSERT_TRUE(progress.has_value());
    EXPECT_EQ(progress->State, State::Round1);
    EXPECT_EQ(connecting->shows, 1);
    EXPECT_EQ(connecting->closes, 1);
    EXPECT_EQ(connecting->type, UI::ConnectionType::InternetConnection);
    EXPECT_TRUE(errors.empty());

    // The old answer is removed as well, so the second fetch has an error and no progress.
    controller->nextProgress.reset();
    controller->fetchError = Online::DetailedErrorResponse{};
    controller->fetchError->message = "maintenance";
    EXPECT_FALSE(Fetch(Services()).has_value());
    EXPECT_EQ(errors, std::vector<std::string>{"maintenance"});
    EXPECT_TRUE(closedBeforeError) << "the connecting popup is gone before the error shows";
    EXPECT_EQ(connecting->shows, connecting->closes);
}

TEST_F(ProgressFetchTest, WithoutAControllerOrAnAnswerNothingOpensAndItIsLogged) {
    TestSupport::ExpectLoggedErrors expected("[BracketTournamentPopups]");
    BracketProgressFetchServices noController = Services();
    noController.Controller = nullptr;
    EXPECT_FALSE(Fetch(noController).has_value());
    // Without a controller the fetch gives up before the connecting popup appears.
    EXPECT_EQ(connecting->shows, 0);

    // The controller now has neither progress nor an error to give. The connecting popup must
    // still be closed, and no error is shown because the server sent none.
    controller->nextProgress.reset();
    EXPECT_FALSE(Fetch(Services()).has_value());
    EXPECT_EQ(connecting->shows, connecting->closes);
    EXPECT_TRUE(errors.empty());
    // One logged error for each of the two fetches.
    EXPECT_EQ(expected.Count(), 2U);
}

}  // namespace
}  // namespace Brask::Tezra::Competitive::Bracket
