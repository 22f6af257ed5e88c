/*
 * Tests the guest bird selection card and the cage that covers a locked bird. The card fixture
 * replaces the selection, the player's cards, the card provider and the visual factory with fakes,
 * and tests change those fakes and then let the card notice, through a bus event or its periodic
 * refresh. Small animator controllers make the results measurable: one counts entries into a
 * state, the other gives each unlock state a known length. The cage fixture needs none of the
 * card's services and builds the cage, its padlock and one bird's shape by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SortingGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "flock/birds/GUIBirdCage.h"
#include "flock/birds/GuestBirdCards.h"
#include "flock/tests/CardVisualFakes.h"
#include "flock/tests/FlockTestSupport.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Flock {
namespace {

using Engine::Vector3;
using Saga::GuestBirdSelectionCardState;

// Gives each card a template of its own with just the identifier set, so cards in a test share no
// template.
std::shared_ptr<Cards::Card> GuestBirdCardTestsMakeCard(const std::string& id, int32_t maximumLevel = 50) {
    auto cardTemplate = std::make_shared<Cards::CardTemplate>();
    cardTemplate->Identifier = id;
    return std::make_shared<Cards::Card>(cardTemplate, maximumLevel, 0, std::make_shared<const CardsConfiguration>());
}

// Counts the entries into the state it sits on.
struct EntryCounter final : Engine::StateMachineBehaviour {
    // Static because the animator holds the behaviour and the test has no handle on it. The count
    // therefore carries over between tests, and a test sets it to 0 before counting.
    static inline int entries = 0;
    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int32_t) override { ++entries; }
};

// Selected falls back to Idle at exit time 0, so a second CardSelected trigger would enter it
// again and be counted. If it stayed in Selected, a repeated trigger would go unseen.
std::shared_ptr<const Engine::RuntimeAnimatorController> CardFrontController() {
    // Registered ahead of the parse, because the JSON below refers to the behaviour by this name.
    Engine::StateMachineBehaviour::Register<EntryCounter>("GuestCardEntryCounter");
    return Engine::RuntimeAnimatorController::Parse(R"({
        "parameters": [{"name": "Locked", "type": "Bool"}, {"name": "Awake", "type": "Bool"},
                       {"name": "CardSelected", "type": "Trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle",
                    "states": [{"name": "Idle"},
                               {"name": "Selected", "behaviours": [{"type": "GuestCardEntryCounter"}]}],
                    "transitions": [{"from": "Idle", "to": "Selected",
                                     "conditions": [{"parameter": "CardSelected", "mode": "If"}]},
                                    {"from": "Selected", "to": "Idle", "hasExitTime": true, "exitTime": 0}]}]
    })",
                                                    "CardFront");
}

// Unlock and UnlockFast lead to states whose clips last the given seconds.
std::shared_ptr<const Engine::RuntimeAnimatorController> BreakingController(float normal, float fast) {
    // Both transitions start at Closed and none leads back, so the first trigger decides the
    // state. Giving the two clips different lengths lets a test tell from the waiting time which
    // one was played.
    return Engine::RuntimeAnimatorController::Parse(
        R"({"parameters": [{"name": "Unlock", "type": "Trigger"}, {"name": "UnlockFast", "type": "Trigger"}],
            "clips": [{"name": "Open", "length": )" +
            std::to_string(normal) + R"(}, {"name": "OpenFast", "length": )" + std::to_string(fast) + R"(}],
            "layers": [{"name": "Base Layer", "defaultState": "Closed",
                        "states": [{"name": "Closed"}, {"name": "Open", "clip": "Open"},
                                   {"name": "OpenFast", "clip": "OpenFast"}],
                        "transitions": [{"from": "Closed", "to": "Open",
                                         "conditions": [{"parameter": "Unlock", "mode": "If"}]},
                                        {"from": "Closed", "to": "OpenFast",
                                         "conditions": [{"parameter": "UnlockFast", "mode": "If"}]}]}]})",
        "Breaking");
}

// Derives a bird's state from two plain members that the tests set. Changing them sends no event,
// so the card learns of it through the bus or its own refresh.
class GuestBirds final : public Saga::IGuestBirdSelection {
public:
    std::string GetSelectedGuestBird() const override { return selected; }
    GuestBirdSelectionCardState GetGuestBirdSelectionState(const std::string& birdId) override {
        // Being locked wins over being selected: with selected set to PinkBird and nothing
        // unlocked, PinkBird is still Locked. A test that wants Active has to set both members.
        if (!unlocked.contains(birdId)) return GuestBirdSelectionCardState::Locked;
        return birdId == selected ? GuestBirdSelectionCardState::Active : GuestBirdSelectionCardState::Idle;
    }
    bool IsGuestBirdUnlocked(const std::string& birdId) override { return unlocked.contains(birdId); }

    std::set<std::string> unlocked;
    std::string selected = "EmptyCard";
};

class PlayerCards final : public Cards::IGameCardRepository {
public:
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes) override { return {}; }
    // Null stands for a card that the player does not own, which is the case where the card asks
    // the provider for a new one.
    std::shared_ptr<Cards::Card> GetCard(const std::string& id) override {
        auto found = cards.find(id);
        return found != cards.end() ? found->second : nullptr;
    }
    std::map<std::string, std::shared_ptr<Cards::Card>> cards;
};

class NewCards final : public Cards::ICardProvider {
public:
    // Logs the request as identifier, maximum level and tokens, so PinkBird 1 0 means level 1 at
    // most and no tokens. The tokens are only logged and do not reach the card.
    std::shared_ptr<Cards::Card> CreateCard(const std::string& id, int32_t maximumLevel, int32_t tokens) override {
        made.push_back(id + " " + std::to_string(maximumLevel) + " " + std::to_string(tokens));
        return GuestBirdCardTestsMakeCard(id, maximumLevel);
    }
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t) override { return {}; }
    std::vector<std::string> made;
};

class GuestBirdCardTest : public EngineTests::EngineTest {
protected:
    // Puts the services in place that the cards look up, including the shared empty card. This
    // state is global, so the destructor undoes it.
    GuestBirdCardTest() {
        ::ServiceLocator<ICardButtonVisualFactory>::SetService(visuals);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        coordinator->PushLayer(layer);
        Cards::Card::InitializeEmptyCard(std::make_shared<const CardsConfiguration>());
        // Runs for each visual that the factory makes. It reads cageBird at that moment, so the
        // member has to be set before the card is initialised.
        visuals->onMade = [this](Testing::RecordingVisual& visual) {
            visual.cageBird = cageBird;
            visual.front = Make("Front");
            // Three different values, so that a test can see that one coordinate was moved and the
            // other two were left alone.
            visual.front->Transform()->SetLocalPosition({4.0f, 5.0f, 6.0f});
            visual.frontAnimator = visual.front->AddComponent<Engine::Animator>();
        };
    }
    // Also restores the time scale, because one test stops time and would otherwise leave it
    // stopped for those that follow, even when it fails halfway.
    ~GuestBirdCardTest() override {
        ::ServiceLocator<ICardButtonVisualFactory>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        Cards::Card::ResetEmptyCardForTests();
        Engine::Time::SetTimeScale(1.0f);
    }

    GuestBirdCard::Services Services() {
        GuestBirdCard::Services services;
        services.GuestBirds = guestBirds;
        services.PlayerCards = playerCards;
        services.CardProvider = newCards;
        // Reads the member at each call, so a changed bonus would show at the next refresh.
        services.BonusScoreMultiplier = [this](const std::shared_ptr<Cards::Card>&) { return bonus; };
        // Puts the button, its animated part and the card's parent on one object. The false in
        // SetParent keeps the local transform instead of the world position.
        services.CreateButton = [](Engine::Transform* parent) {
            Engine::GameObject* object = Engine::GameObject::Create("CardButton");
            object->Transform()->SetParent(parent, false);
            auto* button = object->AddComponent<CardButton>();
            button->m_button = object->AddComponent<UI::GUI::AnimatedButton>();
            button->m_cardParent = object;
            return button;
        };
        services.Events = bus;
        return services;
    }

    // Builds a guest card of type T and initialises it at render queue 3000. The container and the
    // services must be there before Init, which creates the button and the visual.
    template <class T>
    T* MakeCardOf(const std::string& birdId, bool showXpAmount = true) {
        // Set ahead of Init because the visual made during it copies this name.
        cageBird = birdId;
        auto* card = MakeWith<T>("GuestCard");
        card->m_cardContainer = Make("Container");
        card->SetServices(Services());
        // The override controller and the glow are set just for the selection card. For another T
        // the compiler drops this block, so that type need not have these members.
        if constexpr (std::is_same_v<T, GuestBirdSelectionCard>) {
            card->m_overrideController = CardFrontController();
            card->m_glowTweener = Make("Glow")->AddComponent<Engine::ScaleTween>();
        }
        card->Init(layer, birdId, showXpAmount, 3000);
        return card;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.Step(kFrame);
    }

    std::shared_ptr<Testing::Visuals> visuals = std::make_shared<Testing::Visuals>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Guests");
    std::shared_ptr<GuestBirds> guestBirds = std::make_shared<GuestBirds>();
    std::shared_ptr<PlayerCards> playerCards = std::make_shared<PlayerCards>();
    std::shared_ptr<NewCards> newCards = std::make_shared<NewCards>();
    std::shared_ptr<Testing::TestBus> bus = std::make_shared<Testing::TestBus>();
    int32_t bonus = 7;
    std::string cageBird;
};

TEST_F(GuestBirdCardTest, ALockedGuestBirdIsCagedAboveItsCardAndShowsLockedAsleep) {
    auto* card = MakeCardOf<GuestBirdSelectionCard>("PinkBird");
    Testing::RecordingVisual& visual = *visuals->made;

    ASSERT_NE(card->Cage(), nullptr);
    // The cage is drawn two above the card's queue: 3000 + 2 here, and 3100 + 2 after the change
    // below.
    EXPECT_EQ(card->Cage()->RenderQueue(), 3002);
    EXPECT_EQ(card->LastSeenState(), GuestBirdSelectionCardState::Locked);
    EXPECT_TRUE(visual.frontAnimator->GetBool("Locked"));
    EXPECT_FALSE(visual.frontAnimator->GetBool("Awake"));
    // The card the player does not own is a new one at maximum level 1 without tokens, shown
    // locked on the empty background, without a token meter.
    EXPECT_EQ(newCards->made, (std::vector<std::string>{"PinkBird 1 0"}));
    EXPECT_TRUE(visual.locked);
    EXPECT_TRUE(visual.emptyBackground);
    EXPECT_EQ(visual.calls.at(1), "Init");
    // The bonus comes from the fixture's multiplier service.
    EXPECT_EQ(visual.bonus, 7);
    EXPECT_EQ(card->GetCardButton()->ID(), "guest");
    EXPECT_EQ(card->GetCardButton()->ButtonScale(), (Vector3{0.9f, 0.9f, 0.9f}));

    card->SetRenderQueue(3100);
    EXPECT_EQ(visual.renderQueue, 3100);
    EXPECT_EQ(card->Cage()->RenderQueue(), 3102);
    EXPECT_EQ(visual.front->Transform()->LocalPosition(), (Vector3{4.0f, 5.0f, 6.0f})) << "only GreenBird moves";
}

TEST_F(GuestBirdCardTest, ALockedGreenBirdSitsAtMinus15Point9AndAnUnlockedOneIsNotCaged) {
    // The selection fake starts with nothing unlocked, so this bird is locked without further
    // setup.
    auto* green = MakeCardOf<GuestBirdSelectionCard>("GreenBird");
    EXPECT_EQ(visuals->made->front->Transform()->LocalPosition(), (Vector3{-15.9f, 5.0f, 6.0f}));
    EXPECT_NE(green->Cage(), nullptr);

    // PinkBird is unlocked but not selected, which makes it Idle: awake, not locked and without a
    // cage. From here on visuals->made is the visual of this second card.
    guestBirds->unlocked = {"PinkBird"};
    playerCards->cards["PinkBird"] = GuestBirdCardTestsMakeCard("PinkBird");
    auto* pink = MakeCardOf<GuestBirdSelectionCard>("PinkBird", false);
    EXPECT_EQ(pink->Cage(), nullptr);
    EXPECT_FALSE(visuals->made->locked);
    EXPECT_EQ(visuals->made->calls.at(1), "Init meter");
    EXPECT_FALSE(visuals->made->tokenAmountVisible);
    EXPECT_FALSE(visuals->made->frontAnimator->GetBool("Locked"));
    EXPECT_TRUE(visuals->made->frontAnimator->GetBool("Awake"));
    // The one entry was made for GreenBird. Asking the provider for PinkBird as well would make it
    // two.
    EXPECT_EQ(newCards->made.size(), 1u) << "the player's own card is shown";
}

// Watches one card go from Idle to Active and back. The entry counter shows how often the trigger
// fired, and the recorded calls show the refreshes of the background.
TEST_F(GuestBirdCardTest, BecomingActiveTriggersCardSelectedOnceAndTheGlowFollowsTheSelection) {
    guestBirds->unlocked = {"PinkBird", "OrangeBird"};
    auto* pink = MakeCardOf<GuestBirdSelectionCard>("PinkBird");
    Testing::RecordingVisual& visual = *visuals->made;
    // Cleared after the card is built, so that only entries from here on count.
    EntryCounter::entries = 0;
    Frames(2);
    EXPECT_FALSE(pink->m_glowTweener->GameObject()->ActiveSelf());

    guestBirds->selected = "PinkBird";
    // The card has to react during the send itself, as no frame runs before the checks below.
    bus->Send(GuestBirdSelectedEventArgs{"PinkBird"});
    EXPECT_TRUE(pink->m_glowTweener->GameObject()->ActiveSelf());
    EXPECT_EQ(pink->LastSeenState(), GuestBirdSelectionCardState::Active);
    EXPECT_EQ(visual.calls.back(), "UpdateBackgroundLevelNumber 1 7");
    // The once-a-second refreshes and a repeated event see no further change.
    bus->Send(GuestBirdSelectedEventArgs{"PinkBird"});
    // More than two seconds of frames, so the periodic refresh comes round at least twice while
    // the state stays Active.
    Frames(120);
    EXPECT_EQ(EntryCounter::entries, 1);

    guestBirds->selected = "OrangeBird";
    // Emptied so that the comparison below shows exactly what losing the selection causes, namely
    // a single background update.
    visual.calls.clear();
    bus->Send(GuestBirdSelectedEventArgs{"OrangeBird"});
    EXPECT_FALSE(pink->m_glowTweener->GameObject()->ActiveSelf());
    EXPECT_EQ(pink->LastSeenState(), GuestBirdSelectionCardState::Idle);
    EXPECT_EQ(visual.calls, (std::vector<std::string>{"UpdateBackgroundLevelNumber 1 7"}));
    Frames(5);
    EXPECT_EQ(EntryCounter::entries, 1) << "back to Idle triggers nothing";
}

TEST_F(GuestBirdCardTest, TheRefreshRunsOnRealTime) {
    auto* pink = MakeCardOf<GuestBirdSelectionCard>("PinkBird");
    // Scaled time stands still from here on, so a refresh timed by it would not come round.
    Engine::Time::SetTimeScale(0.0f);
    Frames(2);
    guestBirds->unlocked = {"PinkBird"};
    // No event is sent for this change, so the periodic refresh is the only way for the card to
    // see it.
    guestBirds->selected = "PinkBird";
    Frames(51);  // just over a second of frames
    EXPECT_EQ(pink->LastSeenState(), GuestBirdSelectionCardState::Active) << "seen within a second, time stopped";
}

TEST_F(GuestBirdCardTest, APressRaisesOnCardSelectedWithTheCard) {
    auto* card = MakeCardOf<GuestBirdSelectionCard>("PinkBird");
    std::vector<GuestBirdSelectionCard*> selected;
    Runtime::Connection connection =
        card->OnCardSelected().Subscribe([&](GuestBirdSelectionCard* c) { selected.push_back(c); });
    // The click handler is called directly, without pointer input. It must return a finished
    // operation, as a press has nothing to wait for.
    EXPECT_TRUE(card->GetCardButton()->OnClicked()->HasFinished());
    EXPECT_EQ(selected, (std::vector<GuestBirdSelectionCard*>{card}));
}

TEST_F(GuestBirdCardTest, TheEmptyCardWithoutAPlayerCardShowsTheSharedEmptyCard) {
    auto* card = MakeCardOf<GuestBirdSelectionCard>("EmptyCard");
    ASSERT_NE(card->GetCardButton(), nullptr);
    // The player has no such card, yet the provider is not asked. The card falls back to the
    // instance that the fixture's constructor initialised.
    EXPECT_EQ(card->GetCardButton()->CardData(), Cards::Card::EmptyCard());
    EXPECT_EQ(card->Cage(), nullptr);
    EXPECT_TRUE(newCards->made.empty());
    EXPECT_EQ(visuals->made->calls.at(1), "Init") << "no meter";
    guestBirds->selected = "EmptyCard";
    // Called directly, so the result does not depend on the refresh timer. The empty card gets no
    // glow even while it is the selected one.
    card->RefreshVisualsLogic();
    EXPECT_FALSE(card->m_glowTweener->GameObject()->ActiveSelf());
}

// The cage.
class BirdCageTest : public EngineTests::EngineTest {
protected:
    // Builds a cage under a parent scaled by 2, so that local and world scale differ and a mix-up
    // of the two would show. PinkBird is the only bird with a shape and a transform entry, and the
    // animators have no controller until a test sets one.
    GUIBirdCage* MakeCage() {
        Engine::GameObject* parent = Make("Card");
        parent->Transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
        auto* cage = MakeWith<GUIBirdCage>("Cage");
        cage->Transform()->SetParent(parent->Transform(), false);
        cage->m_meshFilter = cage->GameObject()->AddComponent<Engine::MeshFilter>();
        auto* renderer = cage->GameObject()->AddComponent<Engine::MeshRenderer>();
        // Each cage gets a material of its own, so a tint set in one test cannot show up in
        // another.
        renderer->SetMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find("Sprites/Default")));
        cage->m_meshRenderer = renderer;
        Engine::GameObject* padlock = Make("Padlock");
        padlock->Transform()->SetParent(cage->Transform(), false);
        cage->m_padLock = padlock->Transform();
        cage->m_cageAnimator = cage->GameObject()->AddComponent<Engine::Animator>();
        cage->m_padlockAnimator = padlock->AddComponent<Engine::Animator>();
        // Name, mesh and the padlock's local position in the cage.
        cage->m_configuration.birdData = {{"PinkBird", pinkMesh, {1.0f, 2.0f, 3.0f}}};
        // Name, local position and local scale of the cage.
        cage->m_configuration.birdTransformData = {{"PinkBird", {0.0f, 10.0f, 0.0f}, {3.0f, 3.0f, 3.0f}}};
        return cage;
    }

    std::shared_ptr<Engine::Mesh> pinkMesh = std::make_shared<Engine::Mesh>("PinkCage");
};

TEST_F(BirdCageTest, InitShapesTheCageForTheBirdAndTintsIt) {
    GUIBirdCage* cage = MakeCage();
    Engine::Transform* padlock = cage->m_padLock.Get();
    cage->Init(3040, "PinkBird", false);
    EXPECT_EQ(cage->m_meshFilter->SharedMesh(), pinkMesh);
    EXPECT_EQ(cage->m_meshRenderer->Material()->GetColor("_Color"), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    cage->SetDarkenedCageColor(0.6f);
    // The value goes into red, green and blue alike, while alpha stays at 1.
    EXPECT_EQ(cage->m_meshRenderer->Material()->GetColor("_Color"), Engine::Color(0.6f, 0.6f, 0.6f, 1.0f));

    // Without scaling with the cage the padlock keeps its world scale.
    cage->SetCageTransformData(false);
    EXPECT_EQ(cage->Transform()->LocalScale(), (Vector3{3.0f, 3.0f, 3.0f}));
    EXPECT_EQ(cage->Transform()->LocalPosition(), (Vector3{0.0f, 10.0f, 0.0f}));
    EXPECT_EQ(padlock->Parent(), cage->Transform());
    // The cage's world scale is now 2 * 3 = 6, so the padlock needs a local scale of 2 / 6 to stay
    // at 2. It remains a child of the cage all the same.
    EXPECT_NEAR(padlock->LossyScale().x, 2.0f, 1e-4f);
    EXPECT_EQ(padlock->LocalPosition(), (Vector3{1.0f, 2.0f, 3.0f}));

    cage->SetSortingOrder(12);
    // The second call has to reuse the sorting group that the first one added, hence the count of
    // one below.
    cage->SetSortingOrder(13);
    ASSERT_EQ(cage->GameObject()->GetComponents<Engine::SortingGroup>().size(), 1u);
    EXPECT_EQ(cage->GameObject()->GetComponent<Engine::SortingGroup>()->SortingOrder(), 13);
}

TEST_F(BirdCageTest, ABirdWithoutShapeGetsNoMeshAndAnErrorButTheCageWorks) {
    GUIBirdCage* cage = MakeCage();
    {
        // The block limits the expected error to Init, so the calls after it are not covered by
        // this expectation.
        TestSupport::ExpectLoggedErrors missing("no shape for GreenBird");
        cage->Init(3040, "GreenBird", false);
        EXPECT_EQ(missing.Count(), 1);
    }
    EXPECT_EQ(cage->m_meshFilter->SharedMesh(), nullptr);
    cage->SetCageTransformData(true);
    EXPECT_EQ(cage->Transform()->LocalPosition(), Vector3::Zero()) << "no transform entry either";
    cage->SetDarkenedCageColor(0.5f);
    EXPECT_EQ(cage->m_meshRenderer->Material()->GetColor("_Color"), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Neither animator has a controller here, so there is no state to wait for and the task must
    // end within a few frames instead of hanging.
    Runtime::Task<void> unlock = cage->PlayUnlockAnimationAsync(false);
    for (int i = 0; i < 3; ++i) loop.Step(kFrame);
    EXPECT_TRUE(unlock.IsCompletedSuccessfully());
}

TEST_F(BirdCageTest, AFastUnlockOnRealTimeBreaksTheCageAndLeavesTheExplosionBehind) {
    GUIBirdCage* cage = MakeCage();
    Engine::GameObject* explosion = Make("Explosion");
    explosion->Transform()->SetParent(cage->Transform(), false);
    explosion->Transform()->SetLocalPosition({5.0f, 0.0f, 0.0f});
    auto* particles = explosion->AddComponent<Engine::ParticleSystem>();
    explosion->SetActive(false);
    cage->m_cageExplosionEffect = explosion;
    // The lengths are chosen so that a wrong state stands out: the cage should play its fast clip
    // of 0.4 s and the padlock its normal one of 0.3 s. The other two clips would take 2 s and 5
    // s.
    cage->m_cageAnimator->SetController(BreakingController(2.0f, 0.4f));
    cage->m_padlockAnimator->SetController(BreakingController(0.3f, 5.0f));
    cage->Init(3040, "PinkBird", true);
    EXPECT_EQ(cage->m_cageAnimator->UpdateMode(), Engine::AnimatorUpdateMode::UnscaledTime);
    EXPECT_EQ(cage->m_padlockAnimator->UpdateMode(), Engine::AnimatorUpdateMode::UnscaledTime);
    EXPECT_TRUE(particles->UseUnscaledTime());
    // The parent and the world position are noted before the unlock, because the explosion is
    // moved from the cage to the cage's parent on the way.
    Engine::Transform* card = cage->Transform()->Parent();
    const Vector3 explosionAt = explosion->Transform()->Position();

    Runtime::Task<void> unlock = cage->PlayUnlockAnimationAsync(true);
    loop.Step(kFrame);
    EXPECT_EQ(cage->m_cageAnimator->GetCurrentStateName(0), "OpenFast");
    EXPECT_EQ(cage->m_padlockAnimator->GetCurrentStateName(0), "Open");
    loop.Step(kFrame);
    // Read after a second step, once both animators are in their unlock states: the longer of 0.4
    // and 0.3 is 0.4.
    EXPECT_FLOAT_EQ(cage->GetUnlockAnimationWaitingTime(), 0.4f) << "the longer of the two states";
    // Makes 17 steps in all, still short of 0.4 s. The ten steps after the check go past it.
    for (int i = 0; i < 15; ++i) loop.Step(kFrame);
    EXPECT_FALSE(unlock.IsCompleted()) << "waits the cage's 0.4 s";
    for (int i = 0; i < 10; ++i) loop.Step(kFrame);
    EXPECT_TRUE(unlock.IsCompletedSuccessfully());
    EXPECT_TRUE(explosion->ActiveSelf());
    EXPECT_EQ(explosion->Transform()->Parent(), card);
    // Changing the parent must not move the explosion in the world. The tolerance allows for
    // rounding when its local position is worked out anew.
    EXPECT_NEAR((explosion->Transform()->Position() - explosionAt).Magnitude(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace Brask::Tezra::Flock
