// The card, slingshot and spell steps over a running run's hand, with the player, the switch and
// the advisor given by the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/birds/ShootableEvents.h"
#include "game/deck/hand/HandEvents.h"
#include "game/deck/tests/HandTestSupport.h"
#include "game/level/SlingshotEvents.h"
#include "game/objects/cameras/CameraEvents.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/screens/hud/HUDActionButtons.h"
#include "game/screens/in_run/SpellSelectPopup.h"
#include "runtime/Exception.h"
#include "shell/tutorials/AutomationContext.h"
#include "shell/tutorials/AutomationPlan.h"
#include "shell/tutorials/SpellTutorialActions.h"
#include "shell/tutorials/TutorialCardActions.h"
#include "shell/tutorials/TutorialScreen.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::StartScreen {
namespace {

class CardTutorialTest : public Run::Testing::HandTest {
protected:
    // Replaces two process-wide hooks, the screen creator and the spell services. The service
    // functions capture the fixture and read its fields when they are called, so a test can change
    // a field such as `owned` at any time before the step needs it.
    CardTutorialTest() {
        TutorialScreenAction::SetScreenCreator(
            [] { return Engine::GameObject::Create("TutorialScreen")->AddComponent<Tutorials::GUITutorialScreen>(); });
        SpellTutorialServices services;
        services.UseSpellSwap = [this] { return useSpellSwap; };
        services.OwnedSpells = [this] { return owned; };
        services.IsInfinite = [this](const std::string& spell) { return spell == infinite; };
        services.GiveSpellCard = [this](const std::shared_ptr<Cards::Card>& card) {
            given.push_back(card->CardTemplateIdentifier());
        };
        services.CardNameKey = [](const std::string& spell) { return spell + "-Name"; };
        services.ShowAdvisorText = [this](const std::string& text, float period) {
            advisorTexts.emplace_back(text, period);
        };
        services.HideAdvisor = [this] { ++advisorHidden; };
        SpellTutorialServices::SetOverride(services);
    }
    // Both hooks have to be taken back here, since the service functions hold a pointer to this
    // fixture and must not be called after it is gone.
    ~CardTutorialTest() override {
        SpellTutorialServices::SetOverride(std::nullopt);
        TutorialScreenAction::SetScreenCreator(nullptr);
    }

    // A full hand of the three cards (or fewer), their snapshot taken.
    Run::Hand* FullHand(const std::vector<std::string>& cards) {
        // The frame limit in the loop below lets a deck that is too small to fill the hand go on
        // instead of hanging. The snapshot is taken last so that it contains the cards already
        // drawn; the fallback step chooses from it.
        Deal(cards);
        Run::Hand* hand = MakeHand(3);
        StartRun();
        for (int i = 0; i < 200 && !(hand->IsHandFull() && hand->GetSelectedCard()); ++i) loop.Step(kFrame);
        hand->TakePostConstructionSnapshot();
        return hand;
    }

    Run::Shootable* BirdOf(const std::string& card) {
        Run::Shootable* bird = MakeBird();
        // The steps tell birds apart by the card they carry, so the default bird only needs this
        // one replaced.
        bird->Card = Run::Testing::PlayableCard(card);
        return bird;
    }
    // T is an event type that can be default-constructed and has a Shootable member. Tests check
    // the effect right after the send without stepping the loop, so they count on the bus
    // delivering at once.
    template <class T>
    void SendWith(Run::Shootable* bird) {
        T e;
        e.Shootable = bird;
        bus->Send(e);
    }

    bool useSpellSwap = true;
    // Each card with the number of copies the player has; a count of 0 still means that the spell
    // is owned.
    std::vector<std::pair<std::shared_ptr<Cards::Card>, int32_t>> owned;
    std::string infinite;
    std::vector<std::string> given;
    std::vector<std::pair<std::string, float>> advisorTexts;
    int advisorHidden = 0;
    AutomationPlan plan;
};

// Without a second card (or without the named one) the step does nothing at all; with both, another
// bird is held back until a card is chosen, and choosing the named one ends the pointing.
TEST_F(CardTutorialTest, TheSelectStepHoldsBackOtherBirdsOnlyForAValidHand) {
    // `activated` says whether the step takes effect at all, and most checks below compare against
    // it directly.
    struct Case {
        std::vector<std::string> deck;
        std::string cardName;
        bool activated;
    };
    const Case cases[] = {
        {{"DarEzid"}, "DarEzid", false},                             // one card in hand
        {{"PinkBird", "ZoruDevu", "VudariZizu"}, "DarEzid", false},  // not in hand
        {{"DarEzid", "PinkBird", "ZoruDevu"}, "DarEzid", true},
    };
    for (const Case& c : cases) {
        Run::Hand* hand = FullHand(c.deck);
        auto step = std::make_shared<TutorialSelectCardAction>();
        step->CardName = c.cardName;
        AutomationContext context(plan);
        // Makes sure that the first case really has a single card in hand, as otherwise its "not
        // activated" would prove nothing.
        ASSERT_EQ(hand->NumberOfCardsInHand(), static_cast<int32_t>(c.deck.size()));
        step->Enter(context);
        EXPECT_EQ(step->IsActivated(), c.activated) << c.cardName << " of " << c.deck.size();
        EXPECT_EQ(step->Screen() != nullptr, c.activated);
        // Update reports Finished in all three cases, even while the step still has birds to hold
        // back. That work hangs on events and not on the update.
        EXPECT_EQ(step->Update(0.02f, context), AutomationAction::Status::Finished);

        Run::Shootable* other = BirdOf("PinkBird");
        SendWith<Run::ShootableAttachedEventArgs>(other);
        // Attaching the bird of another card disables its input only if the step was activated.
        EXPECT_EQ(other->InputDisabled(), c.activated);
        Run::Shootable* named = BirdOf("DarEzid");
        if (c.activated) {
            // Any choice frees the held bird; only the named card ends the step's pointing.
            SendWith<Run::CardSelectedEventArgs>(other);
            EXPECT_FALSE(other->InputDisabled());
            // Choosing another card frees the bird but does not count as the choice the step waits
            // for.
            EXPECT_FALSE(step->CardSelected());
            SendWith<Run::ShootableAttachedEventArgs>(named);
            EXPECT_FALSE(named->InputDisabled());
            SendWith<Run::CardSelectedEventArgs>(named);
            EXPECT_TRUE(step->CardSelected());
            // The screen is checked after one more frame, as its removal takes effect with the
            // frame.
            loop.Step(kFrame);
            EXPECT_EQ(step->Screen(), nullptr);
        }
        step->Exit(context);
        // The step listens from its construction on, so it is disposed before the next case sends
        // its own events.
        static_cast<AutomationAction&>(*step).Dispose();
        // Each case builds a new hand, so all objects of the old one go first. Immediate
        // destruction is what lets this loop end: Find would keep returning an object that is only
        // marked for removal.
        for (const char* name : {"Hand", "CardPanel"}) {
            while (Engine::GameObject* object = Engine::GameObject::Find(name))
                Engine::Object::DestroyImmediate(object);
        }
    }
}

TEST_F(CardTutorialTest, AChoiceBeforeTheSelectStepRunsHoldsNoBirdBack) {
    FullHand({"DarEzid", "PinkBird", "ZoruDevu"});
    auto step = std::make_shared<TutorialSelectCardAction>();
    step->CardName = "DarEzid";
    // Sent before Enter on purpose: the step already listens and has to remember the choice.
    SendWith<Run::CardSelectedEventArgs>(BirdOf("DarEzid"));
    EXPECT_TRUE(step->CardSelected());
    AutomationContext context(plan);
    step->Enter(context);
    Run::Shootable* other = BirdOf("PinkBird");
    SendWith<Run::ShootableAttachedEventArgs>(other);
    EXPECT_FALSE(other->InputDisabled()) << "the named card was chosen already";
    static_cast<AutomationAction&>(*step).Dispose();
}

// Without the named card, the first card of the snapshot in hand that is not excluded is chosen,
// made the only selectable one, and the camera is locked until it is chosen.
TEST_F(CardTutorialTest, TheFallbackStepNeverChoosesAnExcludedCard) {
    // DarEzid is not in the deck, so the step has to fall back, and ZoruDevu is put in so that
    // there is something to exclude.
    Run::Hand* hand = FullHand({"ZoruDevu", "PinkBird", "VudariZizu"});
    // The recorder starts before Enter, which sends the first lock event.
    auto locks = Record<Run::LockCameraEventArgs>();
    std::vector<std::string> inHand = HandIds(*hand);
    auto step = std::make_shared<TutorialSelectCardOrAnyValidAction>();
    step->CardName = "DarEzid";
    step->ExcludedCardNamesIfFallback = {"ZoruDevu"};
    std::vector<std::string> fallbacks;
    for (const std::string& card : step->GetValidFallbackCardsInHand()) fallbacks.push_back(card);
    // Three cards in hand less the excluded one leave 2; if the excluded card were not in hand,
    // nothing would be subtracted.
    EXPECT_EQ(fallbacks.size(), inHand.size() - (hand->HasCardInHand("ZoruDevu") ? 1u : 0u));
    for (const std::string& card : fallbacks) EXPECT_NE(card, "ZoruDevu");
    ASSERT_FALSE(fallbacks.empty());

    AutomationContext context(plan);
    step->Enter(context);
    // Enter overwrites CardName with the fallback it chose, so the selection event below is
    // matched against the new name.
    EXPECT_EQ(step->CardName, fallbacks.front());
    EXPECT_TRUE(step->IsActivated());
    ASSERT_EQ(locks->size(), 1u);
    EXPECT_TRUE(locks->back().IsLocked);
    SendWith<Run::CardSelectedEventArgs>(BirdOf(fallbacks.front()));
    EXPECT_TRUE(step->CardSelected());
    // One event locks the camera at Enter and one unlocks it at the choice. A count above 2 would
    // mean a repeated lock or unlock.
    ASSERT_EQ(locks->size(), 2u);
    EXPECT_FALSE(locks->back().IsLocked);
    static_cast<AutomationAction&>(*step).Dispose();
}

TEST_F(CardTutorialTest, TheSlingshotStepRunsUntilTheSlingshotIsActivated) {
    auto step = std::make_shared<TutorialSlingshotAction>();
    AutomationContext context(plan);
    step->Enter(context);
    EXPECT_EQ(step->Update(0.02f, context), AutomationAction::Status::InProgress);
    // Both arguments are null, so the arrival of the event alone ends the step.
    bus->Send(Run::ActivateSlingshotEventArgs(nullptr, nullptr));
    EXPECT_EQ(step->Update(0.02f, context), AutomationAction::Status::Finished);
    loop.Step(kFrame);
    EXPECT_EQ(step->Screen(), nullptr);
    step->Exit(context);
    static_cast<AutomationAction&>(*step).Dispose();
}

// With spell swap on the step ends when the replace popup closes, swapped or not, and explains the
// spell for the plan's time; with it off it ends at the first shot and holds back no bird.
TEST_F(CardTutorialTest, TheSwapStepEndsWhenTheReplacePopupClosesOrWithoutSwapAtTheFirstShot) {
    for (bool swap : {true, false}) {
        useSpellSwap = swap;
        // The texts collect in the fixture over both passes, so they are cleared to keep the
        // counts below per pass. The event recorders are created anew each time.
        advisorTexts.clear();
        FullHand({"DarEzid", "PinkBird", "ZoruDevu"});
        auto enabled = Record<RunScreens::SpellSwapEnabledEventArgs>();
        auto entered = Record<RunScreens::SpellSwapTutorialEnteredEventArgs>();
        auto step = std::make_shared<TutorialSpellSwapAction>();
        step->Spell = "Blizzard";
        // The time is given as text, and surrounding blanks, a plus sign and an exponent must all
        // be understood: 25 times 0.1 is 2.5 seconds.
        step->AdvisorTimeout = " +25e-1 ";
        AutomationContext context(plan);
        step->Enter(context);
        EXPECT_EQ(entered->size(), 1u);
        EXPECT_FLOAT_EQ(step->Timeout(), 2.5f);
        Run::Shootable* bird = BirdOf("DarEzid");
        SendWith<Run::ShootableAttachedEventArgs>(bird);
        EXPECT_EQ(bird->InputDisabled(), swap) << swap;

        // The popup opens and closes again with no spell swapped in between; with swap on, the
        // closing alone has to end the step.
        bus->Send(GameStates::ReplaceWithSpellToggledEventArgs{true});
        bus->Send(GameStates::ReplaceWithSpellToggledEventArgs{false});
        if (swap) {
            EXPECT_EQ(step->Update(0.02f, context), AutomationAction::Status::Finished);
            ASSERT_EQ(advisorTexts.size(), 1u);
            EXPECT_EQ(advisorTexts[0].first, TutorialSpellSwapAction::kAdvisorMessage);
            EXPECT_FLOAT_EQ(advisorTexts[0].second, 2.5f);
            ASSERT_EQ(enabled->size(), 1u);
            // With swap on, swapping is disabled when the step ends, while the other pass ends
            // with it enabled.
            EXPECT_FALSE(enabled->back().Enabled);
        } else {
            // With swap off the popup's events do not count, and the step goes on until a bird is
            // fired.
            EXPECT_EQ(step->Update(0.02f, context), AutomationAction::Status::InProgress);
            EXPECT_TRUE(advisorTexts.empty());
            SendWith<Run::ShootableFiredEventArgs>(bird);
            EXPECT_EQ(step->Update(0.02f, context), AutomationAction::Status::Finished);
            ASSERT_EQ(enabled->size(), 1u);
            EXPECT_TRUE(enabled->back().Enabled) << "swapping comes back after the shot";
        }
        step->Exit(context);
        static_cast<AutomationAction&>(*step).Dispose();
        for (const char* name : {"Hand", "CardPanel"}) {
            while (Engine::GameObject* object = Engine::GameObject::Find(name))
                Engine::Object::DestroyImmediate(object);
        }
    }
}

// Adds the smallest scene the spell step can work on: a popup with its ready button, and two bare
// objects that are there for their names alone.
class SpellSelectionTest : public CardTutorialTest {
protected:
    SpellSelectionTest() {
        Engine::GameObject* object = Engine::GameObject::Create("SpellSelectPopup");
        popup = object->AddComponent<RunScreens::GUISpellSelectPopup>();
        Engine::GameObject* ready = Engine::GameObject::Create("Ready");
        ready->Transform()->SetParent(object->Transform(), false);
        readyButton = ready->AddComponent<UI::GUI::Button>();
        popup->m_readyButton = readyButton;
        // The button starts enabled, so a step that disables it can be told from one that leaves
        // the popup alone.
        readyButton->SetEnabled(true, true);
        Engine::GameObject::Create("Tutorial_Spell1");
        Engine::GameObject::Create(SpellTutorialAction::kPlayObjectName);
    }
    RunScreens::GUISpellSelectPopup* popup = nullptr;
    UI::GUI::Button* readyButton = nullptr;
};

// An unknown spell fails before the popup is touched, so the player can still play; a known spell
// owned at a count of 0 gets one copy and the popup waits for it to be chosen.
TEST_F(SpellSelectionTest, AnUnknownSpellLeavesThePopupAsItWasAndAnOwnedSpellAtZeroGetsACopy) {
    // Frostbite is owned too, so its failure below comes from having no slot and not from missing
    // ownership.
    owned = {{Run::Testing::PlayableCard("Blizzard"), 0}, {Run::Testing::PlayableCard("Frostbite"), 0}};
    {
        auto step = std::make_shared<SpellTutorialAction>();
        step->Spell = "Frostbite";
        AutomationContext context(plan);
        // A try block is used because the text of the exception is checked along with its type.
        try {
            step->Enter(context);
            FAIL() << "Frostbite has no slot";
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "Invalid spell Frostbite");
        }
        // The spell is checked before anything is changed: the button still works, no screen was
        // made and no card was given.
        EXPECT_TRUE(readyButton->IsEnabled());
        EXPECT_EQ(step->Screen(), nullptr);
        EXPECT_TRUE(given.empty());
        static_cast<AutomationAction&>(*step).Dispose();
    }
    {
        auto step = std::make_shared<SpellTutorialAction>();
        step->Spell = "Blizzard";
        AutomationContext context(plan);
        step->Enter(context);
        // The ready button stays off until the spell is chosen, so the player cannot start without
        // it.
        EXPECT_FALSE(readyButton->IsEnabled());
        // A count of 0 leads to exactly one copy being given.
        EXPECT_EQ(given, std::vector<std::string>{"Blizzard"});
        ASSERT_NE(step->Screen(), nullptr);
        EXPECT_EQ(advisorHidden, 1);
        // The step is finished for the plan while the popup still waits; the events that follow
        // are handled outside Update.
        EXPECT_EQ(step->Update(0.02f, context), AutomationAction::Status::Finished);
        // Choosing the spell lets the player play.
        bus->Send(RunScreens::SpellCardSelectedEventArgs{"Blizzard", true});
        EXPECT_TRUE(readyButton->IsEnabled());
        // Closing the popup is what removes the screen, and the check comes a frame later.
        bus->Send(RunScreens::GUISpellSelectPopupClosed{});
        loop.Step(kFrame);
        EXPECT_EQ(step->Screen(), nullptr);
        static_cast<AutomationAction&>(*step).Dispose();
    }
}

TEST_F(SpellSelectionTest, AnUnownedOrInfiniteSpellEndsTheStepWithoutAScreen) {
    // Covers two ways to end early: Blizzard is not in the list at all, and Chili is owned twice
    // but counts as infinite.
    owned = {{Run::Testing::PlayableCard("Chili"), 2}};
    infinite = "Chili";
    for (const char* spell : {"Blizzard", "Chili"}) {
        auto step = std::make_shared<SpellTutorialAction>();
        step->Spell = spell;
        AutomationContext context(plan);
        step->Enter(context);
        EXPECT_EQ(step->Screen(), nullptr) << spell;
        EXPECT_TRUE(readyButton->IsEnabled()) << spell;
        static_cast<AutomationAction&>(*step).Dispose();
    }
}

TEST_F(CardTutorialTest, TheSwapContextTellsThePlanWhetherSpellSwapIsOn) {
    for (bool swap : {true, false}) {
        useSpellSwap = swap;
        AutomationContext context(plan);
        SpellSwapContextAction().Enter(context);
        // Both flags are set on each pass, one the opposite of the other, so a plan can name
        // either one as a Condition. The assertion comes first because the next lines read through
        // the pointer.
        ASSERT_NE(ValueAs<bool>(context.Get("UseSpellSwap")), nullptr);
        EXPECT_EQ(*ValueAs<bool>(context.Get("UseSpellSwap")), swap);
        EXPECT_EQ(*ValueAs<bool>(context.Get("NotUseSpellSwap")), !swap);
    }
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
