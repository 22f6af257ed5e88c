/*
 * Drives GUIBirdUnlockPopup and BirdUnlockSequence frame by frame and reads the results from what
 * the fakes of BirdUnlockTest have recorded. A typical test fills the cards with SetCards, calls
 * Open, lets the intro pass because taps before its end do nothing, then taps a card and runs
 * frames until a recorded call shows up. BirdUnlockSequenceTest adds a clock that starts when the
 * bird is granted, so its tests can check the times of the later steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ScriptedInput.h"
#include "flock/birds/BirdUnlockPopup.h"
#include "flock/tests/BirdUnlockTestSupport.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UICore.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/ShellEvents.h"

namespace Brask::Tezra::Flock::Testing {
namespace {

using Cards::CardTypes;

// Gives distinct ids, Bird0, Bird1 and so on, for tests in which no particular bird is needed.
std::vector<std::string> BirdUnlockPopupTestsIds(int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) ids.push_back("Bird" + std::to_string(i));
    return ids;
}

class BirdUnlockPopupTest : public BirdUnlockTest {
protected:
    // The position is local to the flock object, so the intro tween, which sits on the flock's
    // parent, does not change the values the layout test compares.
    Engine::Vector3 SlotPosition(GUIBirdUnlockPopup* popup, int i) {
        return popup->m_cardSlots[static_cast<size_t>(i)]->Transform()->LocalPosition();
    }
    // Returns the operation of the press. It is already finished when no click handler has added
    // work to it, which is how the tests tell an ignored tap from one that starts an unlock.
    std::shared_ptr<UI::UIOperation> Tap(GUIBirdUnlockPopup* popup, int i) {
        return popup->CardButtons()[static_cast<size_t>(i)]->OnClicked();
    }
    void Pad(GUIBirdUnlockPopup* popup, StartScreen::OutInputType type) {
        // The event is handed straight to the popup and does not travel over the bus, so its
        // effect can be checked on the next line without running a frame.
        popup->OnInputEvent(StartScreen::OnOutInputEvent{type});
    }
    // Past the intro's 0.1 s of real time and its tween.
    void PastIntro() { Frames(20); }
};

TEST_F(BirdUnlockPopupTest, CardsStandInOneCentredRowUpToEightAndInTwoRowsFromNine) {
    struct Case {
        int cards;
        std::vector<std::pair<float, float>> expected;  // x, y of each active slot
    };
    std::vector<std::pair<float, float>> eight;
    // Eight cards 130 apart are centred on 0: the first stands at -3.5 * 130 = -455 and the last
    // at -455 + 7 * 130 = 455.
    for (int i = 0; i < 8; ++i) eight.emplace_back(-455.0f + 130.0f * static_cast<float>(i), -20.0f);
    std::vector<std::pair<float, float>> nine;
    // Nine cards split into seven and two. The upper row starts at -3 * 130 = -390, and the two
    // cards left over are centred on their own at -65 and 65, 200 units lower.
    for (int i = 0; i < 7; ++i) nine.emplace_back(-390.0f + 130.0f * static_cast<float>(i), 80.0f);
    nine.emplace_back(-65.0f, -120.0f);
    nine.emplace_back(65.0f, -120.0f);
    for (const Case& c : std::vector<Case>{{8, eight}, {9, nine}}) {
        SetCards(BirdUnlockPopupTestsIds(c.cards));
        GUIBirdUnlockPopup* popup = Open();
        for (int i = 0; i < c.cards; ++i) {
            EXPECT_FLOAT_EQ(SlotPosition(popup, i).x, c.expected[static_cast<size_t>(i)].first) << c.cards << " " << i;
            EXPECT_FLOAT_EQ(SlotPosition(popup, i).y, c.expected[static_cast<size_t>(i)].second) << c.cards << " " << i;
        }
        // Open makes twelve slots, so the slot after the last card exists in both cases and has to
        // be switched off.
        EXPECT_FALSE(popup->m_cardSlots[static_cast<size_t>(c.cards)]->GameObject()->ActiveSelf());
        EXPECT_EQ(GUIBirdSelectLayout::GetCardPositioningData(8, 9), std::make_tuple(1, -1, 2));
    }
    EXPECT_EQ(visuals->all[1]->renderQueue, 4759) << "the second card, locked";
}

TEST_F(BirdUnlockPopupTest, RenderQueuesFallByOnePerCardOwnedCardsSitTenLowerAndCagesThreeHigher) {
    SetCards({"RadirEvar", "VudariZizu", "BrumbleBird"}, {"VudariZizu"});
    GUIBirdUnlockPopup* popup = Open();
    ASSERT_EQ(visuals->all.size(), 3u);
    // The queue is 4760 minus the card's index, and 10 less for an owned card: 4760 for the first,
    // 4760 - 1 - 10 = 4749 for the owned second and 4760 - 2 = 4758 for the third. A cage takes
    // its card's queue plus 3, here 4763.
    EXPECT_EQ(visuals->all[0]->renderQueue, 4760);
    ASSERT_NE(visuals->all[0]->cage.Get(), nullptr);
    EXPECT_EQ(visuals->all[0]->cage->RenderQueue(), 4763);
    EXPECT_EQ(visuals->all[1]->renderQueue, 4749) << "owned";
    EXPECT_EQ(visuals->all[1]->cage.Get(), nullptr);
    EXPECT_EQ(visuals->all[2]->renderQueue, 4758);
    EXPECT_EQ(visuals->all[2]->calls[1], "Init") << "a caged card gets no meter";
    EXPECT_EQ(visuals->all[1]->calls[1], "Init meter");
    EXPECT_EQ(game->contexts, (std::vector<std::string>{"RadirEvar", "VudariZizu", "BrumbleBird"}))
        << "caged and free birds alike get their costumes";
    // Only UnlockGame::CreateContext sets this flag in these tests, so it shows that each visual
    // was given the game's context.
    for (const auto& visual : visuals->all) EXPECT_TRUE(visual->emptyBackground) << "the game's context is shown";
    EXPECT_TRUE(popup->CardButtons()[0]->Locked());
    EXPECT_FALSE(popup->CardButtons()[1]->Locked());
    EXPECT_EQ(game->recommended, (std::vector<std::string>{"RadirEvar"}));
}

TEST_F(BirdUnlockPopupTest, LayoutsHeadersAndKeyIconsFollowTheCardTypes) {
    struct Case {
        CardTypes types;
        bool prioritized;
        std::string autoUnlock;
        std::string layout;
        bool core, guest, prioritizedKey;
    };
    // The bird's name takes the place of {0}, so the header for Bird0 is expected to read "Free
    // Bird0".
    localization->texts["Bird-Unlock-Release-Bird-Screen"] = "Free {0}";
    // An auto unlock decides the layout before the card types do: the last case has CoreBirds and
    // still gets AutoUnlockBird, while its key icon goes on following the types. A prioritized
    // guest popup shows its own key icon in place of the guest one.
    const std::vector<Case> cases = {
        {CardTypes::AllBirds, false, "", "CoreBird", true, true, false},
        {CardTypes::CoreBirds, false, "", "CoreBird", true, false, false},
        {CardTypes::GuestBirds, false, "", "GuestBird", false, true, false},
        {CardTypes::GuestBirds, true, "", "PrioritizedGuestBird", false, false, true},
        {CardTypes::CoreBirds, false, "Bird0", "AutoUnlockBird", true, false, false},
    };
    for (const Case& c : cases) {
        SetCards(BirdUnlockPopupTestsIds(2));
        // The popup is put together here and not through Open, because Open calls Init itself and
        // leaves the layout switcher and the header unset.
        GUIBirdUnlockPopup* popup = MakeWith<GUIBirdUnlockPopup>("Probe");
        popup->GameObject()->AddComponent<GUIBirdSelectLayout>();
        popup->m_layoutSwitcher = Make("Layouts")->AddComponent<UI::Components::LayoutSwitcher>();
        popup->m_autoUnlockHeader = Make("Header")->AddComponent<Engine::Widgets::Label>();
        popup->m_coreBirdKeyIcon = Make("CoreKey");
        popup->m_guestBirdKeyIcon = Make("GuestKey");
        popup->m_prioritizedGuestBirdKeyIcon = Make("PrioritizedKey");
        popup->SetServices(Services());
        popup->Init(std::make_shared<GUIBirdUnlockPopup::InitContext>(c.types, c.prioritized, BirdUnlockSource::SagaMap,
                                                                      c.autoUnlock),
                    *stack);
        EXPECT_EQ(popup->m_layoutSwitcher->ActiveLayout(), c.layout);
        EXPECT_EQ(popup->m_coreBirdKeyIcon->ActiveSelf(), c.core) << c.layout;
        EXPECT_EQ(popup->m_guestBirdKeyIcon->ActiveSelf(), c.guest) << c.layout;
        EXPECT_EQ(popup->m_prioritizedGuestBirdKeyIcon->ActiveSelf(), c.prioritizedKey) << c.layout;
        if (!c.autoUnlock.empty()) {
            EXPECT_EQ(popup->m_autoUnlockHeader->Text(), "Free Bird0");
        }
    }

    GUIBirdUnlockPopup* invalid = MakeWith<GUIBirdUnlockPopup>("Invalid");
    invalid->SetServices(Services());
    try {
        // Only InvalidOperationException is caught below, so an exception of another type leaves
        // the test body and fails the test as well.
        invalid->Init(
            std::make_shared<GUIBirdUnlockPopup::InitContext>(CardTypes::Spells, false, BirdUnlockSource::SagaMap, ""),
            *stack);
        ADD_FAILURE() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Trying to unlock a bird with a invalid CardTypes");
    }
}

TEST_F(BirdUnlockPopupTest, ClicksDuringTheIntroDoNothingAndOneTapThenUnlocksWithTheDefaultConfiguration) {
    SetCards({"DarEzid", "RadirEvar"}, {"DarEzid"});
    std::vector<int32_t> cardCues;
    // The handler is registered before Open, so a cue sent too early, during the intro, would be
    // recorded and break the check for no cues.
    bus->RegisterHandler<StartScreen::StartScreenCardAudioEventArgs>(
        [&cardCues](const StartScreen::StartScreenCardAudioEventArgs& cue) { cardCues.push_back(cue.Card); });
    GUIBirdUnlockPopup* popup = Open();
    std::shared_ptr<UI::UIOperation> early = Tap(popup, 1);
    EXPECT_TRUE(early->HasFinished()) << "nothing added to the press";
    Frames(2);
    EXPECT_TRUE(game->unlocked.empty());
    EXPECT_FALSE(popup->IsInitialized());
    EXPECT_TRUE(cardCues.empty());

    PastIntro();
    ASSERT_TRUE(popup->IsInitialized());
    EXPECT_EQ(cardCues, (std::vector<int32_t>{0, 1})) << "one cue per card as the flock shows";
    // A button's id is the index of its card as text, so "1" is RadirEvar, the one locked card.
    // The owned DarEzid gets no locked animation.
    EXPECT_EQ(game->lockedAnimations, (std::vector<std::string>{"1"}));
    std::shared_ptr<UI::UIOperation> press = Tap(popup, 1);
    EXPECT_FALSE(press->HasFinished()) << "the press holds the layer while the unlock runs";
    RunUntil([&] { return !game->tutorials.empty(); }, 8.0f);
    EXPECT_EQ(game->unlocked, (std::vector<std::string>{"RadirEvar"}));
    ASSERT_EQ(game->tutorials.size(), 1u);
    EXPECT_EQ(game->tutorials[0].second, BirdTutorialExit::SagaMap) << "ShowBirdUnlockOnSagaMap by default";
    EXPECT_EQ(input->off, 0);
    // The press outlasts the call that starts the tutorial, so some more frames run before it is
    // expected to be finished.
    Frames(30);
    EXPECT_TRUE(press->HasFinished());
}

TEST_F(BirdUnlockPopupTest, WithInfoButtonsTheFirstTapFocusesTheSecondBouncesAndTheUnlockButtonFrees) {
    unlockConfiguration.ShouldShowInfoButtonOnLockedBirds = true;
    SetCards({"RadirEvar", "VudariZizu"});
    GUIBirdUnlockPopup* popup = Open();
    PastIntro();
    // Neither tap starts an unlock, so both operations are finished at once and the layer is not
    // held.
    EXPECT_TRUE(Tap(popup, 0)->HasFinished());
    EXPECT_TRUE(Tap(popup, 0)->HasFinished());
    // An unlock can be granted some frames after its press, so time passes before the check that
    // none was recorded.
    Frames(20);
    EXPECT_TRUE(game->unlocked.empty());
    EXPECT_TRUE(popup->CardButtons()[1]->OnUnlockClicked()->HasFinished()) << "not the focused card: finished at once";
    std::shared_ptr<UI::UIOperation> unlock = popup->CardButtons()[0]->OnUnlockClicked();
    RunUntil([&] { return !game->unlocked.empty(); }, 2.0f);
    EXPECT_EQ(game->unlocked, (std::vector<std::string>{"RadirEvar"}));
}

TEST_F(BirdUnlockPopupTest, GamepadSelectionMovesAmongLockedCardsAndStopsAtBothEnds) {
    SetCards({"Bird0", "Bird1", "Bird2", "Bird3"}, {"Bird1"});
    GUIBirdUnlockPopup* popup = Open();
    EXPECT_EQ(popup->SelectionIndex(), 0);
    EXPECT_TRUE(game->highlight["0"]);
    PastIntro();
    ASSERT_TRUE(popup->IntroFinished());

    Pad(popup, StartScreen::OutInputType::InputShortPressRight);
    EXPECT_EQ(popup->SelectionIndex(), 2) << "the owned card is skipped";
    // The first press goes from 2 to 3. The second finds no card further right and leaves the
    // selection where it is, without wrapping round to 0.
    Pad(popup, StartScreen::OutInputType::InputShortPressRight);
    Pad(popup, StartScreen::OutInputType::InputShortPressRight);
    EXPECT_EQ(popup->SelectionIndex(), 3) << "right at the last stays there";
    // From 3 the first press reaches 2, and the second passes over the owned card 1 to 0.
    Pad(popup, StartScreen::OutInputType::InputShortPressLeft);
    Pad(popup, StartScreen::OutInputType::InputShortPressLeft);
    EXPECT_EQ(popup->SelectionIndex(), 0) << "left reaches the first card";
    Pad(popup, StartScreen::OutInputType::InputShortPressLeft);
    EXPECT_EQ(popup->SelectionIndex(), 0);
    EXPECT_TRUE(game->highlight["0"]);
    EXPECT_FALSE(game->highlight["3"]);
    const auto* visual = visuals->all[0].get();
    // No frame has run since the presses, so the 1.4 scale of the selected card has to be in place
    // right after the selection and not at the end of a tween.
    EXPECT_FLOAT_EQ(visual->object->Transform()->LocalScale().x, 1.4f);

    Pad(popup, StartScreen::OutInputType::InputShortPressA);
    // This press comes before a frame has run. The single entry expected in game->unlocked shows
    // that it starts no second unlock.
    Pad(popup, StartScreen::OutInputType::InputShortPressA);
    RunUntil([&] { return !game->unlocked.empty(); }, 2.0f);
    EXPECT_EQ(game->unlocked, (std::vector<std::string>{"Bird0"})) << "A selects the first card, once";
}

TEST_F(BirdUnlockPopupTest, AnAutoUnlockOfAMissingCardLogsAndKeepsThePopupUsable) {
    SetCards({"RadirEvar", "VudariZizu"});
    GUIBirdUnlockPopup* popup = nullptr;
    {
        // The block limits the expected error to the opening and the intro; the tap further down
        // runs outside it.
        TestSupport::ExpectLoggedErrors expected("Card button not found: PinkBird");
        BirdUnlockPopupInitContext values;
        values.AutoUnlockBirdId = "PinkBird";
        popup = Open(values);
        PastIntro();
    }
    EXPECT_TRUE(game->unlocked.empty());
    // The tap shows that the click handlers are still in place when the bird was not found. An
    // auto unlock that does find its card removes them, as the next test checks.
    Tap(popup, 1);
    RunUntil([&] { return !game->unlocked.empty(); }, 2.0f);
    EXPECT_EQ(game->unlocked, (std::vector<std::string>{"VudariZizu"}));
}

TEST_F(BirdUnlockPopupTest, AnAutoUnlockFreesItsBirdHalfASecondAfterTheIntroWithoutAClick) {
    SetCards({"RadirEvar", "VudariZizu"});
    BirdUnlockPopupInitContext values;
    values.AutoUnlockBirdId = "VudariZizu";
    GUIBirdUnlockPopup* popup = Open(values);
    PastIntro();
    // RadirEvar is locked too, so if this tap still counted, the list checked at the end would
    // hold the wrong bird.
    EXPECT_TRUE(Tap(popup, 0)->HasFinished()) << "the click handlers are gone";
    RunUntil([&] { return !game->unlocked.empty(); }, 2.0f);
    EXPECT_EQ(game->unlocked, (std::vector<std::string>{"VudariZizu"}));
}

// The unlock sequence, timed from the cage opening (the new cage's creation).
class BirdUnlockSequenceTest : public BirdUnlockPopupTest {
protected:
    // Opens the popup, taps the card of birdId and runs until the grant, whose time becomes the
    // zero for Elapsed. birdId has to be among ids, or nothing is tapped and press keeps its old
    // value. game->unlocked has to be empty on entry, or the wait ends at once and cageAt is set
    // too early.
    void StartUnlock(const std::string& birdId,
                     std::vector<std::string> ids = {"RadirEvar", "VudariZizu", "DazizOvev"}) {
        SetCards(ids);
        popup = Open();
        // popupExited is read when the popup exits, so a test can set the hook at a later point,
        // even from a callback that runs during Open.
        popup->Exited.Add([this] {
            if (popupExited) popupExited();
        });
        PastIntro();
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == birdId) press = Tap(popup.Get(), static_cast<int>(i));
        }
        // The cage opens and the bird is granted in the same frame.
        RunUntil([&] { return !game->unlocked.empty(); }, 1.0f);
        cageAt = Engine::Time::ScaledTime();
    }
    float Elapsed() const { return Engine::Time::ScaledTime() - cageAt; }
    // Ends at the tutorial call or when the popup is gone, whichever comes first. If neither
    // happens the result is about 8 or more, which none of the expected times comes near.
    float EndOfSequence() {
        RunUntil([&] { return !game->tutorials.empty() || (popup.Get() == nullptr); }, 8.0f);
        return Elapsed();
    }

    // A Ref reads as null once the popup is destroyed, and the tests take that as the sign that it
    // has closed. A plain pointer would dangle there.
    Engine::Ref<GUIBirdUnlockPopup> popup;
    std::function<void()> popupExited;
    std::shared_ptr<UI::UIOperation> press;
    float cageAt = 0.0f;
};

TEST_F(BirdUnlockSequenceTest, WithoutTapsTheBirdIsFreedAt1Point6AndTheSequenceEndsAt5Point6) {
    unlockConfiguration.ReactToTapInUnlockSequence = false;
    StartUnlock("RadirEvar");
    EXPECT_EQ(input->off, 1) << "input is off from the start of the sequence";
    EXPECT_EQ(game->unlocked, (std::vector<std::string>{"RadirEvar"})) << "granted as the cage opens";
    // Card 0 starts at 4760. During the opening the card is raised by 16 and the new cage stands
    // 32 above the start, so both are higher than the neighbouring card's cage at 4759 + 3 = 4762.
    EXPECT_EQ(game->newCage->RenderQueue(), 4760 + 32);
    EXPECT_EQ(visuals->all[0]->renderQueue, 4760 + 16);
    RunUntil([&] { return !game->freed.empty(); }, 3.0f);
    // RunUntil looks at its condition once per frame, so a step can be seen slightly late; the
    // tolerance takes that up.
    EXPECT_NEAR(Elapsed(), 1.6f, 0.03f);
    EXPECT_NEAR(EndOfSequence(), 5.6f, 0.03f);
    // Services notes every call of WaitForTap in waits, so an empty list shows that the sequence
    // did not ask for a tap at all.
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(input->off, 0) << "on again when the tutorial starts";
}

TEST_F(BirdUnlockSequenceTest, ReactingToTapsEndsAtTheTapButNotBefore3Point8NorAfter5Point6) {
    auto core = std::make_shared<UI::UICore>(coordinator, nullptr);
    // The fixture's default wait returns false at once, so the wait of a real UICore is put in its
    // place. The lambda holds its own reference to core, and Services looks at tapWait on each
    // call, so setting it before StartUnlock is enough.
    tapWait = [core](float timeout, float minimum, Runtime::CancellationToken token) {
        return core->WaitForTapAsync(timeout, minimum, std::move(token));
    };
    struct Case {
        float tapAt;  // seconds after the cage opens; below 0: no tap
        float endsAt;
    };
    // A tap at 1.0 s lies before the minimum and takes effect at 3.8 s, one at 4.5 s ends the
    // sequence there, and without a tap it runs to the timeout at 5.6 s.
    for (const Case& c : std::vector<Case>{{1.0f, 3.8f}, {4.5f, 4.5f}, {-1.0f, 5.6f}}) {
        // The cases share one fixture, so the marks of the last run have to go. An old entry in
        // unlocked would end StartUnlock's wait at once and an old tutorial would end
        // EndOfSequence. The key was spent, and VudariZizu would count as owned and no longer be
        // locked.
        game->tutorials.clear();
        game->unlocked.clear();
        game->keys = 1;
        owned->cards.clear();
        Engine::ScriptedInput scripted;
        StartUnlock("VudariZizu");
        ASSERT_FALSE(waits.empty());
        // waits also holds the entries of the earlier cases, so the last one belongs to this run.
        // Its first value is the timeout and its second the minimum.
        EXPECT_FLOAT_EQ(waits.back().first, 5.6f);
        EXPECT_FLOAT_EQ(waits.back().second, 3.8f);
        if (c.tapAt >= 0.0f) {
            const int frames = static_cast<int>(std::lround(c.tapAt / kFrame));
            // The tap time is counted in whole frames from cageAt. NextFrame() is already one
            // frame past that moment, hence the - 1.
            scripted.Tap(Engine::ScriptedInput::NextFrame() + frames - 1, {10.0f, 10.0f});
        }
        EXPECT_NEAR(EndOfSequence(), c.endsAt, 0.05f) << c.tapAt;
        ASSERT_EQ(game->tutorials.size(), 1u);
        // Gives the old popup time to close before the next case opens another on the same stack.
        Frames(40);
    }
}

TEST_F(BirdUnlockSequenceTest, OnlyTheFourOfferBirdsStartTheirOfferOnce) {
    unlockConfiguration.ReactToTapInUnlockSequence = false;
    StartUnlock("RadirEvar");
    // The unlock itself started this offer. Two templates stand before dunmor in the fixture's
    // list, so it was picked by its condition and not by its place.
    ASSERT_EQ(offers->ActiveOffers().size(), 1u);
    EXPECT_EQ(offers->ActiveOffers()[0].Id, "dunmor");
    sequence->TriggerUnlockBirdOfferIfValid("RadirEvar");
    sequence->TriggerUnlockBirdOfferIfValid("VudariZizu");
    EXPECT_EQ(offers->ActiveOffers().size(), 1u) << "the active one is returned; VudariZizu has no offer";
    sequence->TriggerUnlockBirdOfferIfValid("DazizOvev");
    ASSERT_EQ(offers->ActiveOffers().size(), 2u);
    EXPECT_EQ(offers->ActiveOffers()[1].Id, "wrenna");
}

TEST_F(BirdUnlockSequenceTest, TheExitFollowsTheSavedCardCountAndTheSagaMapRules) {
    struct Case {
        bool fromStartScreen;
        int32_t saved;
        std::string bird;
        BirdTutorialExit exit;
    };
    guestBirds.PrioritizedGuestBirds = {"LyssaBird"};
    // With the start screen tweak on, 2 and 3 saved cards return to the start screen as coming
    // from the tutorial, and 4 goes to the plain StartScreen, so the limit lies between 3 and 4.
    // With it off, RadirEvar goes to the saga map, but the prioritized guest LyssaBird still goes
    // to the start screen.
    const std::vector<Case> cases = {
        {false, 2, "RadirEvar", BirdTutorialExit::SagaMap},
        {true, 2, "RadirEvar", BirdTutorialExit::StartScreenReturningFromBirdTutorial},
        {true, 3, "RadirEvar", BirdTutorialExit::StartScreenReturningFromBirdTutorial},
        {true, 4, "RadirEvar", BirdTutorialExit::StartScreen},
        {false, 9, "LyssaBird", BirdTutorialExit::StartScreen},
    };
    for (const Case& c : cases) {
        tweaks->ShouldPlaySagaLevelsFromStartScreen = c.fromStartScreen;
        savedCards = c.saved;
        game->tutorials.clear();
        SetCards({c.bird});
        GUIBirdUnlockPopup* opened = Open();
        game->tutorials.clear();
        // OnExit is called directly, without an unlock before it, so each case tests only the
        // choice of the exit. Open has just pointed sequence at the component of this popup.
        sequence->OnExit(opened->CardButtons()[0].Get(), opened->ShouldBackToSagaAfterTutorial(c.bird));
        ASSERT_EQ(game->tutorials.size(), 1u);
        EXPECT_EQ(game->tutorials[0], std::make_pair(c.bird, c.exit)) << c.saved << " " << c.bird;
    }
}

TEST_F(BirdUnlockSequenceTest, WithoutAKeyNothingIsFreedNoTutorialRunsThePopupClosesAndInputComesBack) {
    unlockConfiguration.ReactToTapInUnlockSequence = false;
    // Without a key UnlockGame still records the request but adds no card to the owned ones.
    game->keys = 0;
    bool cageKept = false;
    // The visual exists only once Open has made it, so the exit hook is set from here. The first
    // visual belongs to the only tapped bird, RadirEvar, and its cage is looked at while the popup
    // exits, because afterwards it may be gone with the popup.
    visuals->onMade = [&](RecordingVisual& made) {
        if (visuals->all.size() != 1) return;
        popupExited = [&cageKept, &made] {
            cageKept = made.cage.Get() != nullptr && made.cage->GameObject()->ActiveSelf();
        };
    };
    {
        TestSupport::ExpectLoggedErrors expected("granted nothing");
        StartUnlock("RadirEvar");
    }
    // The list holds what was asked for and not what was granted, which is why the wait in
    // StartUnlock ends here too.
    EXPECT_EQ(game->unlocked, (std::vector<std::string>{"RadirEvar"}));
    EXPECT_EQ(game->newCage.Get(), nullptr) << "the opening cage is taken away";
    EXPECT_TRUE(cageKept) << "the bird keeps its cage";
    RunUntil([&] { return popup.Get() == nullptr; }, 8.0f);
    EXPECT_EQ(popup.Get(), nullptr) << "closed";
    EXPECT_TRUE(game->freed.empty());
    EXPECT_TRUE(game->tutorials.empty());
    EXPECT_TRUE(offers->ActiveOffers().empty());
    EXPECT_EQ(input->off, 0);
    EXPECT_TRUE(press->HasFinished());
}

TEST_F(BirdUnlockSequenceTest, AFailureMidSequenceStillGivesInputBackAndFinishesThePress) {
    unlockConfiguration.ReactToTapInUnlockSequence = false;
    // ShowUnlocked calls this hook when the bird is freed, about 1.6 s after the cage opens, so
    // the 3 s wait below covers it. StartUnlock returns earlier, at the grant, with input still
    // off.
    game->onFreed = [] { throw Runtime::InvalidOperationException("the card visual broke"); };
    {
        TestSupport::ExpectLoggedErrors expected("the card visual broke");
        StartUnlock("RadirEvar");
        EXPECT_EQ(input->off, 1);
        RunUntil([&] { return press->HasFinished(); }, 3.0f);
    }
    EXPECT_TRUE(press->HasFinished());
    EXPECT_EQ(input->off, 0);
    EXPECT_TRUE(game->tutorials.empty());
}

// A tutorial run that cannot start (its level is missing) leaves the freed bird with the player and
// the popup still closes, input back and the press finished.
TEST_F(BirdUnlockSequenceTest, ATutorialRunThatCannotStartStillClosesThePopupWithTheBirdKept) {
    unlockConfiguration.ReactToTapInUnlockSequence = false;
    // PlayBirdTutorial calls the hook before it records anything, so tutorials stays empty and the
    // test waits for the popup to close instead.
    game->onTutorial = [] { throw Runtime::InvalidOperationException("The bird RadirEvar has no tutorial level."); };
    {
        TestSupport::ExpectLoggedErrors expected("has no tutorial level");
        StartUnlock("RadirEvar");
        // A closed popup may live on for some frames, so either state counts. The null check has
        // to come first, because IsOpen needs a living popup.
        RunUntil([&] { return popup.Get() == nullptr || !popup->IsOpen(); }, 10.0f);
    }
    EXPECT_TRUE(popup.Get() == nullptr || !popup->IsOpen()) << "closed";
    // The card is kept and the key stays spent: the failed start of the tutorial undoes neither.
    EXPECT_NE(game->owned->GetCard("RadirEvar"), nullptr);
    EXPECT_EQ(game->keys, 0);
    EXPECT_EQ(input->off, 0);
    EXPECT_TRUE(press->HasFinished());
}

}  // namespace
}  // namespace Brask::Tezra::Flock::Testing
