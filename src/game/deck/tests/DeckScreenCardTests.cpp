/*
 * Checks how deck cards are built and shown, from choosing the card and its cage to the unlock
 * animation and the tutorial that follows it. Recording fakes replace the card visual, the
 * repositories, the animators and the timers, and the tests compare what these recorded with what
 * was asked for. A shared fixture registers a visual factory in the service locator, so buttons
 * made during a test get a recording visual, and takes it out again at the end. Time-based tests
 * step an engine loop by a fixed frame, while the last test uses tasks it completes itself and one
 * shared log to prove the order of steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Panel.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/system/ServiceLocator.h"
#include "bootstrap/commons/tick/ITimeAwaiter.h"
#include "game/deck/birds/BirdHelpers.h"
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/deck/screens/CardButtonVisuals.h"
#include "game/deck/screens/DeckScreenCards.h"
#include "game/deck/tests/BirdDeckTestSupport.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/deck/unlock/BirdUnlockFlow.h"
#include "game/objects/visuals/VisualTemplateLoader.h"
#include "player/controller/PlayerController.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::GameCard::Testing {
namespace {

using Cardgame::Testing::Kind;
using Cardgame::Testing::MakeTemplate;
using Engine::GameObject;
using Tezra::Run::CardVisual;

// Fronts made by Init stand in for the card-front factory: each has a model with a "bodyJoint".
class DeckScreenCardTestsRecordingCardVisual final : public CardVisual {
public:
    // The context is stored before the front is named, so the first front is "Front1" although it
    // sits at index 0 of fronts. Each call builds a new front and does not remove the old one;
    // that is left to the code under test.
    void Init(const Context& context, bool isLevelVisible) override {
        contexts.push_back(context);
        levelVisible.push_back(isLevelVisible);
        Card = context.Card;
        Engine::GameObject* front = Engine::GameObject::Create("Front" + std::to_string(contexts.size()));
        auto* loader = front->AddComponent<Tezra::Run::VisualTemplateLoader>();
        Engine::GameObject* joint = Engine::GameObject::Create("bodyJoint");
        joint->Transform()->SetParent(front->Transform(), false);
        joint->Transform()->SetPosition({3.0f, 4.0f, 0.0f});
        VisualTemplateLoader = loader;
        SetCardFront(front);
        fronts.emplace_back(front);
    }
    // These three lists grow together: index n in each belongs to the same Init call, so
    // contexts[1], levelVisible[1] and fronts[1] all describe the second card shown.
    std::vector<Context> contexts;
    std::vector<bool> levelVisible;
    // Held as engine references rather than raw pointers, so a test can ask whether a front was
    // destroyed: Get() then gives null.
    std::vector<Engine::Ref<Engine::GameObject>> fronts;
};

// Keeps the full history of queues. The tests read the last one and expect it 100 above the card's
// own queue, for example 3200 for a card at 3100.
class RecordingTimer final : public Tezra::Run::RuleBreakingCardVisualTimer {
public:
    void SetRenderQueue(int32_t renderQueue) override { queues.push_back(renderQueue); }
    std::vector<int32_t> queues;
};

struct Animator final : Flock::ICardContentAnimator {
    Runtime::Task<void> PlayJoyAnimation() override {
        ++joys;
        return Runtime::CompletedTask();
    }
    // Nothing completes pending, so this task stays open for the whole test. A caller that awaited
    // it would never get further, which is how the tests tell starting the animation from waiting
    // for it.
    Runtime::Task<void> PlayRozevAnimation() override {
        ++scowls;
        return pending.Task();
    }
    int joys = 0, scowls = 0;
    Runtime::TaskCompletionSource<void> pending;
};

// Keeps a typed pointer to every animator handed out, so the counters stay readable after the code
// under test lets go of its own. made.back() is the newest one.
struct Animators final : Flock::ICardContentAnimatorFactory {
    std::shared_ptr<Flock::ICardContentAnimator> Create(Engine::Animator*) override {
        made.push_back(std::make_shared<Animator>());
        return made.back();
    }
    std::vector<std::shared_ptr<Animator>> made;
};

// Flat zeros satisfy the adapter's constructor; no expectation here depends on flock power.
struct Powers final : Flock::ITotalFlockPowerCalculator {
    int32_t Calculate() override { return 0; }
    int32_t Calculate(const std::vector<std::string>&) override { return 0; }
    int32_t Calculate(const std::string&) override { return 0; }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }
};

// The multiplier is whatever the test sets; each ask is recorded with the game time it came at.
struct DeckScreenCardTestsMultipliers final : Cards::ICardBonusMultipliers {
    int32_t LowestBirdPowerMultiplier() override { return 0; }
    int32_t TotalBonusScoreMultiplier(const std::shared_ptr<Cards::Card>&) override {
        askedAt.push_back(Engine::Time::ScaledTime());
        return value;
    }
    // Returns the same value but leaves askedAt alone, so the unlock test's count covers only the
    // overload without a costume.
    int32_t TotalBonusScoreMultiplierWithCostume(const std::shared_ptr<Cards::Card>&) override { return value; }
    int32_t value = 0;
    std::vector<float> askedAt;
};

// Records the id and maximum level of each request and hands out a card at level 1, whatever the
// maximum. A higher level seen in a test was therefore set by the code under test, as with level 6
// in the bird card factory test.
struct Templates final : Cards::ICardProvider {
    std::shared_ptr<Cards::Card> CreateCard(const std::string& id, int32_t maximumLevel, int32_t tokens) override {
        requests.push_back({id, maximumLevel});
        auto card = std::make_shared<Cards::Card>(MakeTemplate(id, Kind::Bird), maximumLevel, tokens,
                                                  &Cardgame::Testing::Configuration());
        card->ForceSetLevel(1);
        return card;
    }
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t) override { return {}; }
    std::vector<std::pair<std::string, int32_t>> requests;
};

// Starts empty, so a bird counts as not owned until a test adds its card. GetCard returns null for
// an unknown id, and GetCards ignores the requested type.
struct DeckScreenCardTestsOwnedCards final : Cards::IGameCardRepository {
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes) override { return cards; }
    std::shared_ptr<Cards::Card> GetCard(const std::string& id) override {
        for (auto& card : cards) {
            if (card->CardTemplateIdentifier() == id) return card;
        }
        return nullptr;
    }
    std::vector<std::shared_ptr<Cards::Card>> cards;
};

// Card buttons get the visual the test prepared, or a new recording one.
class PreparedVisualFactory final : public Flock::ICardButtonVisualFactory {
public:
    // A prepared view is used once and then cleared, so a second button cannot end up sharing it.
    // Without one, make must be set, since calling an empty std::function throws; the fixture's
    // constructor sees to that.
    std::shared_ptr<Flock::ICardButtonVisual> Create(Engine::Transform*) override {
        CardVisual* view = next != nullptr ? next : make();
        next = nullptr;
        return std::make_shared<CardButtonVisual>(view);
    }
    std::function<CardVisual*()> make;
    CardVisual* next = nullptr;
};

// Common ground for the card tests: the doubles, a context provider built on them, and helpers
// that assemble views, adapters, cages and buttons.
class DeckScreenCardTest : public ::testing::Test {
protected:
    // Seconds per step, so 50 steps make one second. Timing checks need a tolerance of at least
    // about one frame, because things can only happen on a step.
    static constexpr double kFrame = 0.02;

    DeckScreenCardTest() {
        // The lambda captures this, so the factory must not be called once the fixture is gone.
        // The destructor takes it out of the locator while the members are still alive.
        visuals->make = [this]() { return MakeView(); };
        ::ServiceLocator<Flock::ICardButtonVisualFactory>::SetService(visuals);
    }
    ~DeckScreenCardTest() override { ::ServiceLocator<Flock::ICardButtonVisualFactory>::SetService(nullptr); }

    // A card button over the view, showing the card.
    Flock::CardButton* MakeButton(CardVisual* view, std::shared_ptr<Cards::Card> card) {
        // Has to be set before the factory is asked for a visual. Otherwise the button would get a
        // fresh view from make, and the caller's view would record nothing.
        visuals->next = view;
        auto* button = GameObject::Create("CardButton")->AddComponent<Flock::CardButton>();
        CardVisualContext context;
        context.Card = std::move(card);
        button->Init("unlock", context, std::make_shared<UI::UIInteractionLayer>("Unlock"), false);
        return button;
    }

    std::shared_ptr<PreparedVisualFactory> visuals = std::make_shared<PreparedVisualFactory>();

    // Builds a view with the parts the card code reaches into: background panel, configurations
    // and timer. The object is inactive while these are filled in and switched on last, so the
    // view never becomes active half set up.
    DeckScreenCardTestsRecordingCardVisual* MakeView() {
        GameObject* holder = GameObject::Create("Holder");
        GameObject* object = GameObject::Create("CardVisual");
        object->Transform()->SetParent(holder->Transform(), false);
        object->SetActive(false);
        auto* view = object->AddComponent<DeckScreenCardTestsRecordingCardVisual>();
        GameObject* panel = GameObject::Create("Background");
        panel->Transform()->SetParent(object->Transform(), false);
        view->m_cardBackgroundController.m_panel = panel->AddComponent<Engine::Widgets::Panel>();
        auto configurations = std::make_shared<Tezra::Run::CardVisualConfigurationData>();
        // The unlock test expects a level 4 card to pick index 3, so the list needs at least four
        // entries.
        configurations->Data.resize(5);
        view->m_cardBackgroundController.m_cardVisualConfigurations = configurations;
        GameObject* timer = GameObject::Create("Timer");
        timer->Transform()->SetParent(object->Transform(), false);
        // The local object hides the member of the same name, hence this->. The member follows the
        // newest view, so after a second MakeView the earlier timer can no longer be reached
        // through it.
        this->timer = timer->AddComponent<RecordingTimer>();
        view->m_ruleBreakingTimer = this->timer;
        object->SetActive(true);
        return view;
    }

    // Each adapter gets its own cage factory but shares the fixture's provider and animators, so
    // their records cover all adapters made in a test.
    std::shared_ptr<CardVisualAdapter> MakeAdapter(CardVisual* view) {
        return std::make_shared<CardVisualAdapter>(view, provider, std::make_shared<BirdCageFactory>(CageMaker()),
                                                   animators, std::make_shared<Powers>());
    }

    // Returns a creator that captures the fixture, so it is valid only during the test. Each cage
    // it makes is also noted in cages, which lets tests count cages and see when one is destroyed.
    UICreator<Flock::GUIBirdCage> CageMaker() {
        return [this](Engine::Transform* parent) {
            GameObject* object = GameObject::Create("Cage");
            object->Transform()->SetParent(parent, false);
            auto* cage = object->AddComponent<Flock::GUIBirdCage>();
            // Cage data exists for these two birds only; a test that cages another bird needs an
            // entry here.
            for (const char* bird : {"PurpleBird", "PinkBird"})
                cage->m_configuration.birdData.push_back(Flock::BirdCageData{bird, nullptr, {}});
            cages.emplace_back(cage);
            return cage;
        };
    }

    // Runs whole frames: Frames(6) moves the game on by 0.12 seconds.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.Step(kFrame);
    }

    Engine::EngineLoop loop;
    // Shared with the provider below, so cards a test adds later are seen without building the
    // provider again. The multiplier and the unlock configuration are changed in the same way.
    std::shared_ptr<DeckScreenCardTestsOwnedCards> owned = std::make_shared<DeckScreenCardTestsOwnedCards>();
    std::shared_ptr<Templates> templates = std::make_shared<Templates>();
    std::shared_ptr<DeckScreenCardTestsMultipliers> multipliers = std::make_shared<DeckScreenCardTestsMultipliers>();
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::BirdUnlockConfiguration>>
        unlockConfiguration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::BirdUnlockConfiguration>>();
    // Ids of the cards that went through the provider's override, in order. It is not cleared
    // between the cases of a loop, so tests look at the last entry.
    std::vector<std::string> overridden;
    // Must stay below the four members it is built from, because members are initialised in the
    // order they are declared; moved above them, it would copy pointers that do not exist yet. The
    // override returns the same card, so tests can still compare card pointers.
    std::shared_ptr<CardVisualContextProvider> provider = std::make_shared<CardVisualContextProvider>(
        owned, templates, multipliers, unlockConfiguration, [this](const std::shared_ptr<Cards::Card>& card) {
            overridden.push_back(card->CardTemplateIdentifier());
            return card;
        });
    std::shared_ptr<Animators> animators = std::make_shared<Animators>();
    std::vector<Engine::Ref<Flock::GUIBirdCage>> cages;
    RecordingTimer* timer = nullptr;
};

TEST_F(DeckScreenCardTest, ALockedBirdGetsALevelOneCardACagedBodyJointAndAScowl) {
    struct Case {
        bool infoButtonOnLockedCards;
        bool levelVisible;
    };
    // The level and the info button exclude each other on a locked card: with the setting off the
    // level is visible, with it on the level is hidden.
    for (Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.infoButtonOnLockedCards);
        unlockConfiguration->value.ShouldShowInfoButtonOnLockedBirds = c.infoButtonOnLockedCards;
        // Both cases run in one fixture, so the records of the first must go before the second, or
        // the checks for exactly one request and one cage would fail. The view needs no reset, as
        // each case makes a new one.
        templates->requests.clear();
        cages.clear();
        DeckScreenCardTestsRecordingCardVisual* view = MakeView();
        auto adapter = MakeAdapter(view);
        adapter->SetCard({"PurpleBird", BuildYourDeck::CardType::Bird}, 3100, false, true);

        ASSERT_EQ(view->contexts.size(), 1u);
        const auto& context = view->contexts[0];
        EXPECT_TRUE(context.Locked);
        EXPECT_EQ(context.Card->Level(), 1);
        // A bird the player does not own is requested with a maximum level of 1.
        EXPECT_EQ(templates->requests, (std::vector<std::pair<std::string, int32_t>>{{"PurpleBird", 1}}));
        EXPECT_EQ(context.ShouldShowInfoButtonOnLockedCards, c.infoButtonOnLockedCards);
        EXPECT_EQ(view->levelVisible[0], c.levelVisible);
        EXPECT_EQ(overridden.back(), "PurpleBird") << "the rule-breaking override sees every card";

        ASSERT_EQ(cages.size(), 1u);
        Flock::GUIBirdCage* cage = cages[0].Get();
        // The cage is drawn one step above its card, so a card at 3100 has its cage at 3101, still
        // well below the timer at 3200.
        EXPECT_EQ(cage->RenderQueue(), 3101);
        EXPECT_EQ(cage->BirdIdentifier(), "PurpleBird");
        EXPECT_EQ(cage->Transform()->Parent()->GameObject()->Name(), "bodyJoint");
        EXPECT_EQ(adapter->CurrentBirdCage(), cage);
        EXPECT_EQ(animators->made.back()->scowls, 1) << "started, not awaited";
        EXPECT_EQ(timer->queues.back(), 3200);
    }
}

TEST_F(DeckScreenCardTest, AnotherCardRemovesThePreviousCageAndFrontAndAnOwnedBirdHasNoCage) {
    auto owl =
        std::make_shared<Cards::Card>(MakeTemplate("DarEzid", Kind::Bird), 10, 0, &Cardgame::Testing::Configuration());
    owl->ForceSetLevel(7);
    // With its card in the repository this bird counts as owned; PurpleBird, shown first, does not
    // and so gets the cage that must later disappear.
    owned->cards.push_back(owl);
    multipliers->value = 12;
    DeckScreenCardTestsRecordingCardVisual* view = MakeView();
    auto adapter = MakeAdapter(view);
    adapter->SetCard({"PurpleBird", BuildYourDeck::CardType::Bird}, 3100, false, false);
    ASSERT_EQ(cages.size(), 1u);

    adapter->SetCard({"DarEzid", BuildYourDeck::CardType::Bird}, 3120, true, false);
    // A frame is run before the references are checked, so that a destruction deferred to the end
    // of the frame has taken place.
    Frames(1);
    EXPECT_EQ(cages[0].Get(), nullptr) << "the previous cage is destroyed";
    EXPECT_EQ(view->fronts[0].Get(), nullptr) << "the previous front is destroyed";
    EXPECT_NE(view->fronts[1].Get(), nullptr);
    EXPECT_EQ(cages.size(), 1u) << "an owned bird gets no cage";
    EXPECT_EQ(adapter->CurrentBirdCage(), nullptr);
    // The second SetCard reuses the same view, so its context is at index 1 and the caged bird's
    // is still at 0.
    const auto& context = view->contexts[1];
    EXPECT_FALSE(context.Locked);
    EXPECT_EQ(context.Card, owl) << "the player's own card";
    EXPECT_EQ(context.BonusScoreMultiplier, 12);
    EXPECT_FALSE(view->levelVisible[1]) << "forced hidden";
    EXPECT_EQ(animators->made.back()->scowls, 0);

    // No cage exists at this point, so this also covers a queue change without one: the card takes
    // 4000 and the timer 4100.
    adapter->SetRenderQueue(4000);
    EXPECT_EQ(view->RenderQueue, 4000);
    EXPECT_EQ(timer->queues.back(), 4100);
}

TEST_F(DeckScreenCardTest, RenderQueueAndDarkeningReachTheCage) {
    DeckScreenCardTestsRecordingCardVisual* view = MakeView();
    auto adapter = MakeAdapter(view);
    adapter->SetCard({"PurpleBird", BuildYourDeck::CardType::Bird}, 3100, false, false);
    // A later queue change keeps the same spacing as SetCard: 3300 for the card, 3301 for the cage
    // and 3400 for the timer.
    adapter->SetRenderQueue(3300);
    adapter->ApplyDarkenedColor(0.4f);
    Flock::GUIBirdCage* cage = cages.at(0).Get();
    EXPECT_EQ(view->RenderQueue, 3300);
    EXPECT_EQ(cage->RenderQueue(), 3301);
    EXPECT_EQ(timer->queues.back(), 3400);
    EXPECT_FLOAT_EQ(cage->Darkening(), 0.4f);
    Runtime::Task<void> joy = adapter->PlayJoyAnimation();
    // The fake's joy task is already complete, so the adapter's task must be too, without a single
    // frame being run.
    EXPECT_TRUE(joy.IsCompletedSuccessfully());
    EXPECT_EQ(animators->made.back()->joys, 1);
}

TEST_F(DeckScreenCardTest, ACageWithoutABodyJointStaysUnderItsParentWithAWarning) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* model = GameObject::Create("Model");
    BirdCageFactory factory(CageMaker());
    // The model has no child named "bodyJoint", so the cage falls back to the parent object. The
    // queue of 10 is used as given, unlike the adapter's cages, which sit one above the card.
    Flock::GUIBirdCage* cage = factory.CreateCage(parent, "PinkBird", model->Transform(), 10, false, true);
    ASSERT_NE(cage, nullptr);
    EXPECT_EQ(cage->Transform()->Parent(), parent->Transform());
    EXPECT_EQ(cage->BirdIdentifier(), "PinkBird");
    EXPECT_EQ(cage->RenderQueue(), 10);
}

// Bird cards with a button.
struct DeckScreenCardTestsCostumes final : Tezra::Costumes::ICostumeCustomizationLoader {
    Gameplay::Birds::CustomizationInfo LoadCustomizations(
        const Tezra::Costumes::CostumePartId& part,
        GameServer::Common::Models::Costumes::CostumeEvolutionTier tier) override {
        asked.push_back(part.SetId + "/" + std::to_string(static_cast<int>(tier)));
        return {{Gameplay::Birds::BirdCustomization{}}, {}, {}, 0.0f};
    }
    std::vector<std::string> asked;
};

// Differs from the bird levels used in the tests, so a request carrying 20 shows that the maximum
// came from here and not from the bird's own level.
struct MaxLevel final : Player::IMaxCardLevelProvider {
    int32_t GetMaxCardLevel() override { return 20; }
};

// Adds a coordinator with one layer and a button that can really be pressed. The base constructor
// has already registered the visual factory; on the way out the coordinator is withdrawn first and
// the visual factory after it.
class BirdCardFactoryTest : public DeckScreenCardTest {
protected:
    BirdCardFactoryTest() {
        coordinator->PushLayer(layer);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    }
    ~BirdCardFactoryTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }
    // Works on a copy of the context and puts the fixture's layer into it, so tests need not set
    // Layer. The creator runs inside CreateBirdCard and sets pressable, which then refers to the
    // latest button.
    Flock::CardButton* Create(const CreateBirdCardContext& context) {
        CreateBirdCardContext onLayer = context;
        onLayer.Layer = layer;
        BirdCardFactory factory(costumes, std::make_shared<MaxLevel>(), templates, [this](Engine::Transform* parent) {
            GameObject* object = GameObject::Create("CardButton");
            object->Transform()->SetParent(parent, false);
            auto* button = object->AddComponent<Flock::CardButton>();
            pressable = object->AddComponent<UI::GUI::AnimatedButton>();
            button->m_button = pressable;
            // Subscribed before the factory gets the button back, so a count of 0 means that the
            // press was not passed on, not that nobody was listening.
            connections.push_back(button->Click().Subscribe([this](Flock::CardButton*, auto&) { ++clicks; }));
            return button;
        });
        return factory.CreateBirdCard(onLayer);
    }
    std::shared_ptr<DeckScreenCardTestsCostumes> costumes = std::make_shared<DeckScreenCardTestsCostumes>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Deck");
    UI::GUI::AnimatedButton* pressable = nullptr;
    std::vector<Runtime::Connection> connections;
    int clicks = 0;
};

TEST_F(BirdCardFactoryTest, TheCardCarriesItsLevelCostumeAndFlagsAndAnUnpressableCardIgnoresPresses) {
    GameObject* parent = GameObject::Create("Slot");
    CreateBirdCardContext context;
    context.Parent = parent;
    context.BirdId = "PinkBird";
    context.BirdLevel = 6;
    context.CostumePartId = {"PirateSet", "PinkBird"};
    context.OwnedEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier::Final;
    context.BonusMultiplier = 3;
    context.RenderQueue = 3025;
    context.IsBirdLocked = true;
    context.IsRuleBreaking = true;
    context.IsPressEnabled = false;
    Flock::CardButton* button = Create(context);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Transform()->Parent(), parent->Transform());
    // The id is "button" followed by the name of the parent object, here "Slot".
    EXPECT_EQ(button->Id(), "buttonSlot");
    EXPECT_EQ(templates->requests, (std::vector<std::pair<std::string, int32_t>>{{"PinkBird", 20}}));
    // The downcast holds because no view was prepared, so the visual came from make, which builds
    // the recording type.
    auto* view = static_cast<DeckScreenCardTestsRecordingCardVisual*>(CardVisualOf(*button));
    const auto& shown = view->contexts.at(0);
    EXPECT_EQ(shown.Card->Level(), 6);
    EXPECT_TRUE(shown.Card->HasRuleBreaking());
    EXPECT_EQ(shown.BonusScoreMultiplier, 3);
    EXPECT_TRUE(shown.Locked);
    EXPECT_EQ(shown.RenderQueue, 3025);
    EXPECT_EQ(shown.CostumeData.size(), 1u);
    // The tier is logged as its number, so Final appears as 2.
    EXPECT_EQ(costumes->asked, (std::vector<std::string>{"PirateSet/2"}));
    EXPECT_FLOAT_EQ(button->ButtonScale().x, 0.9f);
    pressable->PerformClick();
    EXPECT_EQ(clicks, 0);
}

TEST_F(BirdCardFactoryTest, AnInvalidCostumePartShowsTheBirdWithoutPartsAndAPressableCardKeepsItsHandler) {
    CreateBirdCardContext context;
    context.Parent = GameObject::Create("Slot");
    context.BirdId = "PinkBird";
    context.CostumePartId = {"", "PinkBird"};
    Flock::CardButton* button = Create(context);
    auto* view = static_cast<DeckScreenCardTestsRecordingCardVisual*>(CardVisualOf(*button));
    EXPECT_TRUE(view->contexts.at(0).CostumeData.empty());
    // The fake would have returned one customization, so the empty costume data comes from
    // skipping the loader, not from an empty answer.
    EXPECT_TRUE(costumes->asked.empty());
    EXPECT_FALSE(view->contexts.at(0).Card->HasRuleBreaking());
    // The context leaves IsPressEnabled untouched, so this also shows that cards accept presses by
    // default.
    pressable->PerformClick();
    EXPECT_EQ(clicks, 1);
}

// The unlock animation.
TEST_F(DeckScreenCardTest, TheUnlockLastsThreePointSixSecondsAndShowsTheMultiplierOfItsSecondStep) {
    DeckScreenCardTestsRecordingCardVisual* view = MakeView();
    auto card = std::make_shared<Cards::Card>(MakeTemplate("PinkBird", Kind::Guest), 10, 0,
                                              &Cardgame::Testing::Configuration());
    card->ForceSetLevel(4);
    auto* button = MakeButton(view, card);
    GameObject* oldCageObject = GameObject::Create("OldCage");
    auto* oldCage = oldCageObject->AddComponent<Flock::GUIBirdCage>();
    auto animator = std::make_shared<Cards::Unlock::BirdUnlockAnimator>(oldCage, button, multipliers, CageMaker());

    // The value is 5 at the start and 9 soon after. The background score of 9 checked below can
    // therefore only come from a read made during the animation, not from one made when it began.
    multipliers->value = 5;
    // Later times are measured from here, so the test does not rely on game time starting at zero.
    const float start = Engine::Time::ScaledTime();
    Runtime::Task<void> unlock = animator->PlayUnlockAsync(3000);
    EXPECT_FALSE(oldCageObject->ActiveSelf());
    // Checked before any frame runs: hiding the old cage, making the new one and setting the
    // queues all happen inside the call. From 3000 the card gets 3016 and the new cage 3032.
    EXPECT_EQ(view->RenderQueue, 3016);
    ASSERT_EQ(cages.size(), 1u);
    EXPECT_EQ(cages[0]->RenderQueue(), 3032);
    multipliers->value = 9;  // a fever started while the cage breaks
    while (Engine::Time::ScaledTime() - start < 3.5f) loop.Step(kFrame);
    EXPECT_FALSE(unlock.IsCompleted());
    ASSERT_EQ(multipliers->askedAt.size(), 1u);
    // The multiplier is read about 1.6 seconds in; 0.03 allows for one and a half frames of delay.
    EXPECT_NEAR(multipliers->askedAt[0] - start, 1.6f, 0.03f);
    EXPECT_EQ(view->m_cardBackgroundController.CurrentConfigurationIndex(), 3) << "level 4";
    EXPECT_EQ(view->m_cardBackgroundController.CurrentBackgroundScore(), 9);
    // Six frames add 0.12 seconds to the 3.5 already passed, giving about 3.62, just beyond the
    // expected 3.6.
    Frames(6);
    EXPECT_TRUE(unlock.IsCompletedSuccessfully());
}

TEST_F(DeckScreenCardTest, AStoppedUnlockRoutineStillEndsItsTask) {
    DeckScreenCardTestsRecordingCardVisual* view = MakeView();
    auto* button = MakeButton(view, std::make_shared<Cards::Card>(MakeTemplate("PinkBird", Kind::Guest), 10, 0,
                                                                  &Cardgame::Testing::Configuration()));
    // A null old cage is accepted: there is simply nothing to hide.
    auto animator = std::make_shared<Cards::Unlock::BirdUnlockAnimator>(nullptr, button, multipliers, CageMaker());
    Runtime::Task<void> unlock = animator->PlayUnlockAsync(3000);
    // Only 0.1 seconds, far short of the multiplier read at 1.6, which is why askedAt must still
    // be empty at the end.
    Frames(5);
    ASSERT_FALSE(unlock.IsCompleted());
    Engine::Object::Destroy(RoutineHelper::Instance()->GameObject());  // stops every routine it hosts
    Frames(1);
    EXPECT_TRUE(unlock.IsCanceled()) << "an awaiting flow does not hang";
    EXPECT_TRUE(multipliers->askedAt.empty());
}

// Gives the test control over when the animation ends: the task stays open until done is set.
struct HeldAnimation final : Cards::Unlock::IBirdUnlockAnimator {
    Runtime::Task<void> PlayUnlockAsync(int32_t renderQueue) override {
        queues.push_back(renderQueue);
        return done.Task();
    }
    std::vector<int32_t> queues;
    Runtime::TaskCompletionSource<void> done;
};

// Only Show is logged; the other calls do nothing. The log has to be assigned before Show is
// called, because the pointer starts out null.
struct DeckScreenCardTestsAdvisor final : StartScreen::IAdvisoryBirdPresenter {
    void Hide() override {}
    void ShowLocalized(const std::string&, float, StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    void Show(const std::string& key, float seconds, StartScreen::AdvisorSide side, const std::string& character,
              std::optional<Engine::Vector3>) override {
        log->push_back("advisor " + key + "/" + character + "/" + std::to_string(seconds) + "/" +
                       std::to_string(static_cast<int>(side)));
    }
    std::shared_ptr<std::vector<std::string>> log;
};

struct DeckScreenCardTestsGuestBirds final : Saga::IGuestBirdController {
    void SetSelectedGuestBird(const std::string& id) override { log->push_back("select " + id); }
    void StartGuestBirdTutorial(const std::string& id, Code::System::GameState after) override {
        log->push_back("tutorial " + id + " then " + std::to_string(static_cast<int>(after)));
    }
    std::shared_ptr<std::vector<std::string>> log;
};

// Waits finish at once and only leave an entry in the log, so the flow runs through without real
// or game time passing.
struct DeckScreenCardTestsWaits final : Commons::Tick::ITimeAwaiter {
    Runtime::Task<> WaitForSecondsAsync(float seconds) override {
        log->push_back("wait " + std::to_string(seconds));
        return Runtime::CompletedTask();
    }
    Runtime::Task<> WaitForMillisecondsAsync(int32_t) override { return Runtime::CompletedTask(); }
    std::shared_ptr<std::vector<std::string>> log;
};

TEST(BirdUnlockFlowTests, TheGuestTutorialStartsAfterTheAnimationAndTwoSecondsOfTheAdvisorOnTheLeft) {
    auto log = std::make_shared<std::vector<std::string>>();
    auto advisor = std::make_shared<DeckScreenCardTestsAdvisor>();
    auto guests = std::make_shared<DeckScreenCardTestsGuestBirds>();
    auto waits = std::make_shared<DeckScreenCardTestsWaits>();
    // One list for all three fakes, so the order of calls across different objects can be checked,
    // not just the calls made to each.
    advisor->log = guests->log = waits->log = log;
    Birds::BirdTutorialLauncherFactory tutorials(std::make_shared<UI::UICoordinator>(), advisor, guests, waits,
                                                 Cardgame::Testing::DefaultBirdIds());
    auto animation = std::make_shared<HeldAnimation>();
    Cards::Unlock::BirdUnlockFlowController flow(tutorials.CreateLauncher("PinkBird"), animation,
                                                 Code::System::GameState::Menu);
    Runtime::Task<void> running = flow.StartUnlockFlow("PinkBird", 3010);
    EXPECT_EQ(animation->queues, (std::vector<int32_t>{3010}));
    EXPECT_TRUE(log->empty()) << "nothing before the animation ends";
    // Completing the animation runs the rest of the flow before this call returns, as the waits
    // are already complete; the next line can therefore expect a finished task without stepping
    // anything.
    animation->done.SetResult();
    EXPECT_TRUE(running.IsCompletedSuccessfully());
    // std::to_string prints a float with six decimals, hence 2.000000. The closing 1 is the
    // advisor's side as a number, and the 2 after "then" is the Menu state given to the controller
    // above.
    EXPECT_EQ(*log, (std::vector<std::string>{"advisor Extra-Bird-FTUE14/DarEzid/2.000000/1", "wait 2.000000",
                                              "select PinkBird", "tutorial PinkBird then 2"}));
}

}  // namespace
}  // namespace Brask::Tezra::GameCard::Testing
