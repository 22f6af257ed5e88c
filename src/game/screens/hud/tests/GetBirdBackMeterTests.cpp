// The get-bird-back meter's shown progress and bird-back sequence, and the card's flight.
#include <gtest/gtest.h>

#include <memory>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/deck/DeckSceneComponents.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "game/run/DestructibleEvents.h"
#include "game/screens/hud/GUIGetBirdBackMeter.h"
#include "game/deck/views/CardVisual.h"
#include "ui/components/AnimatedProgressBar.h"

namespace Brask::Tezra::Run {
namespace {

using UI::Components::AnimatedProgressBar;

// Records the arguments of every Initialize call in parallel vectors, so the same index in each of
// them belongs to the same call.
class RecordingInitializer final : public IGameplayCardInitializer {
public:
    void Initialize(CardVisual& view, const std::shared_ptr<Cards::Card>& card, const std::string& hatSet, bool locked,
                    int32_t renderQueue) override {
        if (makeFront) {
            // As a filled view has it: a front of its own, not yet placed, far off-screen.
            Engine::GameObject* made = Engine::GameObject::Create("Front");
            view.SetCardFront(made);
            // Detaches the front from whatever SetCardFront may have attached it to, so a front
            // found under the view later was put there by the card's own code.
            made->Transform()->SetParent(nullptr, false);
            made->Transform()->SetPosition({0.0f, 1000.0f, 0.0f});
            front = made;
        }
        cards.push_back(card);
        hatSets.push_back(hatSet);
        lockedFlags.push_back(locked);
        renderQueues.push_back(renderQueue);
    }
    std::vector<std::shared_ptr<Cards::Card>> cards;
    std::vector<std::string> hatSets;
    std::vector<bool> lockedFlags;
    std::vector<int32_t> renderQueues;
    bool makeFront = false;
    // A Ref reads as null once its object is destroyed, which lets a test check that the front
    // went away with the view.
    Engine::Ref<Engine::GameObject> front;
};

// Gives each test a meter and a card already joined by Init, with the bus and the recording
// initializer reachable through the service locator. The card starts without movement steps, so a
// test that needs a flight must call OneStep before starting one.
class GetBirdBackMeterTests : public ::testing::Test {
protected:
    GetBirdBackMeterTests() {
        Engine::RegisterUiComponents();
        Gameplay::RegisterDeckSceneComponents();  // the card template's components
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<IGameplayCardInitializer>::SetService(initializer);
        Engine::GameObject* object = Engine::GameObject::Create("Meter");
        // Bar and meter share one object, which is the only link the fixture makes between them.
        bar = object->AddComponent<AnimatedProgressBar>();
        meter = object->AddComponent<GUIGetBirdBackMeter>();
        // At 0.05 s a frame, the move delay lasts about two frames and the bird-back delay about
        // ten; the frame counts in the tests build on this.
        meter->m_moveDelay = 0.1f;
        meter->m_birdBackDelay = 0.5f;
        card = Engine::GameObject::Create("Card")->AddComponent<GUIGetBirdBackCard>();
        meter->Init(card, "");
    }
    // The locator's services outlast a single test, so both are cleared to keep the next one from
    // inheriting them.
    ~GetBirdBackMeterTests() override {
        ::ServiceLocator<IGameplayCardInitializer>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    void Frames(int32_t count) { loop.RunFrames(count, 0.05); }
    // A flight of one step of `seconds` between two points.
    void OneStep(float seconds) {
        auto* from = Engine::GameObject::Create("From")->Transform();
        auto* to = Engine::GameObject::Create("To")->Transform();
        to->SetLocalPosition({10.0f, 0.0f, 0.0f});
        card->m_cardMovementSteps.push_back(
            {from, to, Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), seconds});
    }

    // Declared first, so it exists before the constructor body creates objects and is destroyed
    // after the bus and the initializer.
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<RecordingInitializer> initializer = std::make_shared<RecordingInitializer>();
    // Created through AddComponent and not owned by the fixture, which never deletes them.
    AnimatedProgressBar* bar = nullptr;
    GUIGetBirdBackMeter* meter = nullptr;
    GUIGetBirdBackCard* card = nullptr;
};

// Partial progress is scaled, 0.5 * 0.95 = 0.475, while full progress shows as 1.0 and not 0.95.
// Fraction() keeps the unscaled value throughout.
TEST_F(GetBirdBackMeterTests, TheBarShowsNinetyFivePercentOfTheProgressUntilItIsFullAfterItsDelay) {
    meter->UpdateProgress(0.5f, false);
    EXPECT_EQ(bar->GoalAmount(), 0.0f) << "the bar waits its move delay";
    // Three frames make 0.15 s, just past the 0.1 s move delay.
    Frames(3);
    EXPECT_FLOAT_EQ(bar->GoalAmount(), 0.475f);
    EXPECT_FLOAT_EQ(meter->Fraction(), 0.5f);
    meter->UpdateProgress(1.0f, false);
    Frames(3);
    EXPECT_FLOAT_EQ(bar->GoalAmount(), 1.0f);
}

// Follows one sequence by elapsed time: filling until 0.5 s, then a flight of 0.5 s, then the
// stored progress. The checks at 0.45 s and 0.55 s sit on either side of the change from filling
// to flying.
TEST_F(GetBirdBackMeterTests, ABirdGivenBackFillsTheBarFliesTheCardAndThenShowsTheTrueProgress) {
    OneStep(0.5f);
    bus->Send(GotBirdBackEventArgs{"ZoruDevu", "Pirate", Cardgame::Testing::MakeCard("DarEzid")});
    ASSERT_TRUE(meter->PlayingBirdbackAnimation());
    meter->UpdateProgress(0.4f, false);  // stored, shown at the end
    // Sent while the first sequence runs; the later check for exactly one initialized card proves
    // that it started nothing.
    bus->Send(GotBirdBackEventArgs{"ZoruDevu", "", Cardgame::Testing::MakeCard("PinkBird")});  // ignored
    Frames(9);                                                                                 // 0.45 s: filling
    EXPECT_GT(bar->GoalAmount(), 0.8f);
    EXPECT_FALSE(card->AnimationIsPlaying());
    Frames(2);  // 0.55 s: the card flies and the bar empties
    EXPECT_LT(bar->GoalAmount(), 1.0f);
    ASSERT_TRUE(card->AnimationIsPlaying());
    ASSERT_NE(card->View(), nullptr);
    ASSERT_EQ(initializer->cards.size(), 1u);
    EXPECT_EQ(initializer->cards[0]->CardTemplateIdentifier(), "DarEzid");
    EXPECT_EQ(initializer->hatSets[0], "Pirate");
    EXPECT_FALSE(initializer->lockedFlags[0]);
    EXPECT_EQ(initializer->renderQueues[0], 3040);

    // runStarting moves the bar even now.
    meter->UpdateProgress(0.2f, true);
    // Brings the time to 0.70 s, past the move delay but still inside the flight.
    Frames(3);
    EXPECT_TRUE(meter->PlayingBirdbackAnimation());

    // Runs on to 1.70 s, well beyond the end of the flight at about 1 s.
    Frames(20);
    EXPECT_FALSE(card->AnimationIsPlaying());
    EXPECT_FALSE(meter->PlayingBirdbackAnimation());
    EXPECT_EQ(card->View(), nullptr);
    Frames(1);
    // The 0.2 from the second update has replaced the stored 0.4; scaled, it would read 0.19.
    EXPECT_FLOAT_EQ(bar->GoalAmount(), 0.2f) << "the true progress, without the 0.95 share";
}

TEST_F(GetBirdBackMeterTests, TheFlyingCardCarriesItsFrontAndTakesItAlongWhenTheFlightEnds) {
    OneStep(0.2f);
    // Must be set before Activate, because the initializer reads the flag when it fills the view.
    initializer->makeFront = true;
    card->Activate(Cardgame::Testing::MakeCard("DarEzid"), "");
    ASSERT_TRUE(card->AnimationIsPlaying());
    ASSERT_NE(card->View(), nullptr);
    ASSERT_NE(initializer->front.Get(), nullptr);
    EXPECT_EQ(initializer->front->Transform()->Parent(), card->View()->Transform()) << "placed on the card";
    // Eight frames make 0.4 s, twice the length of the flight.
    Frames(8);
    EXPECT_FALSE(card->AnimationIsPlaying());
    EXPECT_EQ(initializer->front.Get(), nullptr) << "destroyed with the view, not left behind";
    // A failed EXPECT does not stop the test, so a front that survived is removed here before it
    // can reach later tests.
    if (Engine::GameObject* left = initializer->front.Get()) Engine::Object::DestroyImmediate(left);
}

// Covers the two ways to have no flight: an empty step list, which still has to clean up its view,
// and a null card, which must not start an animation.
TEST_F(GetBirdBackMeterTests, ACardWithoutStepsEndsItsFlightAtOnceAndLeavesNoView) {
    card->Activate(Cardgame::Testing::MakeCard("DarEzid"), "");
    Frames(1);
    EXPECT_FALSE(card->AnimationIsPlaying());
    EXPECT_EQ(card->View(), nullptr);
    EXPECT_EQ(card->Transform()->ChildCount(), 0);
    card->Activate(nullptr, "");
    EXPECT_FALSE(card->AnimationIsPlaying());
}

TEST_F(GetBirdBackMeterTests, AnEmptyBirdIdHidesThePicture) {
    meter->m_birdSprite = Engine::GameObject::Create("Bird")->AddComponent<Engine::Widgets::Sprite>();
    meter->m_birdSpriteShadow = Engine::GameObject::Create("Shadow")->AddComponent<Engine::Widgets::Sprite>();
    // The sprites were assigned after the fixture's own Init, so a second call is needed for the
    // empty identifier to act on them.
    meter->Init(card, "");
    EXPECT_FALSE(meter->m_birdSprite->GameObject()->ActiveSelf());
    EXPECT_FALSE(meter->m_birdSpriteShadow->GameObject()->ActiveSelf());
    meter->End();
    EXPECT_FALSE(meter->IsInitialized());
    // The same kind of event starts the sequence in the bird-back test, so the silence here comes
    // from End.
    bus->Send(GotBirdBackEventArgs{"ZoruDevu", "", Cardgame::Testing::MakeCard("DarEzid")});
    EXPECT_FALSE(meter->PlayingBirdbackAnimation()) << "ended: no longer heard";
}

}  // namespace
}  // namespace Brask::Tezra::Run
