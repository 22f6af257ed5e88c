/*
 * Checks the card view: its background, front, render queues, selection, bird and end of life.
 * MakeView wires a view, Init gives it a card through a Context, and SetCardFront then adds the
 * front. Small recorder classes note the calls they get, so the order and number of calls can be
 * checked. MakeView and MakeFront store parts in the fixture's pointers, which therefore refer to
 * the last view or front made. The costume provider and the asset loader are global services, and
 * whoever registers one removes it again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/deck/hand/HandEvents.h"
#include "game/deck/shootables/ShootableFactory.h"
#include "game/deck/shootables/ShootableVisualFactory.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/deck/tests/TextAssets.h"
#include "engine/content/ComponentRegistry.h"
#include "game/birds/BirdsSceneComponents.h"
#include "game/deck/views/CardVisual.h"
#include "game/objects/visuals/VisualTemplateLoader.h"
#include "ui/ports/costumes/CostumeController.h"
#include "ui/widgets/GUICustomRenderQueue.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Engine::GameObject;

// The id MagicDuck gives a spell, any other id a bird. With an empty path the view has no bird to
// spawn for the card.
std::shared_ptr<Cards::Card> CardVisualTestsMakeCard(const std::string& id,
                                                     const std::string& path = "Shootables/Any") {
    using Cardgame::Testing::Kind;
    auto cardTemplate = Cardgame::Testing::MakeTemplate(id, id == "MagicDuck" ? Kind::Spell : Kind::Bird);
    cardTemplate->ShootableTemplatePath = path;
    // 100 tokens: level 2 of the default table.
    return std::make_shared<Cards::Card>(cardTemplate, 2, 100, &Cardgame::Testing::Configuration());
}

class CountingFactory final : public IShootableFactory {
public:
    // Ignores its arguments and makes a bare bird, since the test asks just how often it is
    // called.
    Shootable* InstantiateShootable(const std::shared_ptr<Cards::Card>&, IRoom&, Engine::Vector3,
                                    Engine::Quaternion) override {
        ++made;
        return GameObject::Create("Bird")->AddComponent<Shootable>();
    }
    int32_t made = 0;
};

class FactoryRun final : public FakeRun {
public:
    IRoom* room = nullptr;
    IShootableFactory* factory = nullptr;
    IRoom* CurrentRoom() const override { return room; }
    IShootableFactory* ShootableFactory() const override { return factory; }
};

class Wardrobe final : public Costumes::IEquippedCostumeProvider {
public:
    Costumes::CostumePartId GetEquippedPartForBird(const std::string& birdId) override {
        // The count shows whether a view has fetched its costume anew. As no customizations are
        // returned below, a reload leaves the front without parts.
        ++asked;
        return {"Set", birdId};
    }
    Costumes::CustomizationInfo LoadPlayerOwnedCustomizationsFor(const Costumes::CostumePartId&) override { return {}; }
    int32_t asked = 0;
};

// Render-queue components that remember what they were given.
class QueueRecorder final : public UI::GUICustomRenderQueue {
public:
    void SetRenderQueue(int32_t renderQueue, int32_t spriteRenderQueue) override {
        // Noted before the base class runs, which still does its usual work, so the recorder can
        // serve as a real component of the view.
        queues.push_back(renderQueue);
        GUICustomRenderQueue::SetRenderQueue(renderQueue, spriteRenderQueue);
    }
    std::vector<int32_t> queues;
};

class VisualsRecorder final : public UI::ShootableVisuals {
public:
    void SetRenderQueue(int32_t renderQueue, int32_t spriteRenderQueue) override {
        queues.push_back(renderQueue);
        ShootableVisuals::SetRenderQueue(renderQueue, spriteRenderQueue);
    }
    std::vector<int32_t> queues;
};

class CardVisualTest : public BirdTest {
protected:
    // The member initialisers have run before this body, so wardrobe exists and can be registered.
    // The destructor takes it out again, so the next test does not meet this one's wardrobe.
    CardVisualTest() {
        ::ServiceLocator<Costumes::IEquippedCostumeProvider>::SetService(wardrobe);
        factoryRun.room = &room;
        factoryRun.factory = &factory;
    }
    ~CardVisualTest() override { ::ServiceLocator<Costumes::IEquippedCostumeProvider>::SetService(nullptr); }

    CardVisual* MakeView() {
        GameObject* object = GameObject::Create("CardVisual");
        // The object stays inactive while it is put together and is switched on after the panel,
        // looks and anchor are set, so activation finds a complete view.
        object->SetActive(false);
        auto* view = object->AddComponent<CardVisual>();
        GameObject* panel = GameObject::Create("Background");
        panel->Transform()->SetParent(object->Transform(), false);
        view->m_cardBackgroundController.m_panel = panel->AddComponent<Engine::Widgets::Panel>();
        view->m_cardBackgroundController.m_cardVisualConfigurations = configurations;
        auto lockedLook = std::make_shared<CardVisualConfiguration>();
        lockedLook->FrameName = "LockedFrame";
        auto emptyLook = std::make_shared<CardVisualConfiguration>();
        emptyLook->FrameName = "EmptyFrame";
        view->m_cardBackgroundController.m_lockedCardVisualConfiguration = lockedLook;
        view->m_cardBackgroundController.m_emptyCardVisualConfiguration = emptyLook;
        GameObject* empty = GameObject::Create("EmptyAnchor");
        empty->Transform()->SetPosition({5.0f, 6.0f, 0.0f});
        view->m_emptyCardPosition = empty->Transform();
        view->m_emptyCardFrontLockedColor = {0.2f, 0.2f, 0.2f, 1.0f};
        own = object->AddComponent<QueueRecorder>();
        object->SetActive(true);
        return view;
    }

    // A front with a sprite under its render-queue layers and, when asked, an animator.
    GameObject* MakeFront(bool animator) {
        GameObject* front = GameObject::Create("Front");
        frontVisuals = front->AddComponent<VisualsRecorder>();
        GameObject* sprite = GameObject::Create("Body");
        sprite->Transform()->SetParent(front->Transform(), false);
        spriteRenderer = sprite->AddComponent<Engine::SpriteRenderer>();
        // The material starts with the normal shader and queue 3125, a value that no test passes
        // to a view, so a queue lost in a shader swap is noticed.
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(CardVisual::kNormalShader));
        material->SetRenderQueue(3125);
        spriteRenderer->SetSharedMaterial(material);
        if (animator) front->AddComponent<Engine::Animator>();
        return front;
    }

    std::string BackgroundFrame(CardVisual& view) {
        Engine::Transform* frame = view.m_cardBackgroundController.CardBackground()->Transform()->Find("Frame");
        return frame->GameObject()->GetComponent<Engine::Widgets::Sprite>()->SpriteName();
    }

    std::shared_ptr<CardVisualConfigurationData> configurations = [] {
        auto data = std::make_shared<CardVisualConfigurationData>();
        // CardVisualTestsMakeCard gives level 2, which uses entry 1, the named one, so seeing
        // LevelTwoFrame shows that the card's level chose the look.
        data->Data.resize(3);
        data->Data[1].FrameName = "LevelTwoFrame";
        return data;
    }();
    std::shared_ptr<Wardrobe> wardrobe = std::make_shared<Wardrobe>();
    CountingFactory factory;
    FactoryRun factoryRun;
    QueueRecorder* own = nullptr;
    VisualsRecorder* frontVisuals = nullptr;
    Engine::SpriteRenderer* spriteRenderer = nullptr;
};

TEST_F(CardVisualTest, ALockedEmptyCardShowsTheEmptyLockedLookWithATintedFrontAtItsAnchor) {
    CardVisual* view = MakeView();
    CardVisual::Context context;
    context.Card = CardVisualTestsMakeCard(CardVisual::kEmptyCard);
    // The card is both empty and locked, and the locked look wins: LockedFrame is expected, not
    // EmptyFrame.
    context.Locked = true;
    context.RenderQueue = 3020;
    view->Init(context, false);
    EXPECT_EQ(BackgroundFrame(*view), "LockedFrame");
    view->SetCardFront(MakeFront(false));
    EXPECT_EQ(view->CardFront()->Transform()->Position(), Engine::Vector3(5.0f, 6.0f, 0.0f));
    EXPECT_EQ(spriteRenderer->Color(), view->m_emptyCardFrontLockedColor);
    // Painting the sprite white first makes it visible that changing the queue applies the locked
    // tint again.
    spriteRenderer->SetColor(Engine::Color::White());
    view->SetRenderQueue(3010);
    EXPECT_EQ(spriteRenderer->Color(), view->m_emptyCardFrontLockedColor);
}

TEST_F(CardVisualTest, TheRenderQueuesSpreadFromTheBaseValue) {
    CardVisual* view = MakeView();
    // Offsets from the base of 3020: background panel 0, info button 2, check mark 3, the view's
    // own component 6, and the front CARD_DEPTH_BOOST_VALUE. A higher queue is drawn later, so
    // changing one offset can change which part covers which.
    GameObject* info = GameObject::Create("Info");
    info->Transform()->SetParent(view->Transform(), false);
    auto* button = info->AddComponent<CardVisualInfoButton>();
    button->_panel = info->AddComponent<Engine::Widgets::Panel>();
    view->m_infoButton = button;
    GameObject* check = GameObject::Create("Check");
    check->Transform()->SetParent(view->Transform(), false);
    auto* mark = check->AddComponent<CardVisualCheckMark>();
    mark->panel = check->AddComponent<Engine::Widgets::Panel>();
    view->m_checkmarkPanel = mark;
    CardVisual::Context context;
    context.Card = CardVisualTestsMakeCard("DarEzid");
    view->Init(context, false);
    view->SetCardFront(MakeFront(false));
    view->SetRenderQueue(3020);
    EXPECT_EQ(view->m_cardBackgroundController.m_panel->StartingRenderQueue(), 3020);
    EXPECT_EQ(button->_panel->StartingRenderQueue(), 3022);
    EXPECT_EQ(mark->panel->StartingRenderQueue(), 3023);
    EXPECT_EQ(frontVisuals->queues.back(), 3020 + CardVisual::CARD_DEPTH_BOOST_VALUE);
    EXPECT_EQ(own->queues.back(), 3026);
    EXPECT_EQ(BackgroundFrame(*view), "LevelTwoFrame");
}

// Notes its calls as text in one list, so the order between setting the queue and starting the
// timer can be checked too.
class TimerRecorder final : public RuleBreakingCardVisualTimer {
public:
    void Activate(const std::string& birdId) override { calls.push_back("activate " + birdId); }
    void Deactivate() override { calls.push_back("deactivate"); }
    void SetRenderQueue(int32_t renderQueue) override { calls.push_back("queue " + std::to_string(renderQueue)); }
    std::vector<std::string> calls;
};

TEST_F(CardVisualTest, ARuleBreakingCardShowsItsEffectOnTheBackgroundAndRunsItsTimerAboveThePanel) {
    CardVisual* view = MakeView();
    GameObject* effect = GameObject::Create("RuleBreakGlow");
    // The inactive object is a model: the view hangs a copy of it below the background, and the
    // copy's name ends in (Clone).
    effect->SetActive(false);
    effect->AddComponent<UI::SetRenderQueue>();
    auto* fx = view->GameObject()->AddComponent<CardRuleBreakFX>();
    fx->inLevelFx = effect;
    view->m_ruleBreakFx = fx;
    GameObject* timerObject = GameObject::Create("Timer");
    timerObject->Transform()->SetParent(view->Transform(), false);
    auto* timer = timerObject->AddComponent<TimerRecorder>();
    view->m_ruleBreakingTimer = timer;

    auto card = CardVisualTestsMakeCard("DarEzid");
    // The first card just supplies a template to copy; the flags are set on the copy before the
    // card under test is made from it.
    auto ruleBreaking = std::make_shared<Cards::CardTemplate>(card->CardTemplate());
    ruleBreaking->HasRuleBreaking = true;
    ruleBreaking->HasRuleBreakingTimer = true;
    card = std::make_shared<Cards::Card>(ruleBreaking, 2, 0, &Cardgame::Testing::Configuration());
    CardVisual::Context context;
    context.Card = card;
    context.RenderQueue = 3020;
    view->Init(context, false);

    Engine::Transform* shown =
        view->m_cardBackgroundController.CardBackground()->Transform()->Find("RuleBreakGlow(Clone)");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GameObject()->GetComponent<UI::SetRenderQueue>()->renderQueue, 3024);
    // Init alone starts the timer, before there is a front, and sets its queue first: 3020 + 4,
    // the same as the effect. A later base of 3010 gives 3014.
    EXPECT_EQ(timer->calls, (std::vector<std::string>{"queue 3024", "activate DarEzid"}));
    view->SetCardFront(MakeFront(false));
    view->SetRenderQueue(3010);
    EXPECT_EQ(timer->calls.back(), "queue 3014");
    // Removing the front stops the timer, although the view itself and its card are still there.
    view->DestroyCardFront();
    EXPECT_EQ(timer->calls.back(), "deactivate");
}

TEST_F(CardVisualTest, OnlyTheChangeToSelectedSendsTheSelectionEvenWithoutAnAnimator) {
    auto selections = Record<CardSelectedEventArgs>();
    CardVisual* view = MakeView();
    CardVisual::Context context;
    context.Card = CardVisualTestsMakeCard("DarEzid");
    view->Init(context, false);
    view->SetCardFront(MakeFront(false));
    ASSERT_EQ(view->CardfrontAnimator(), nullptr);
    // The first argument is the new state, the second whether a click caused it. The four calls
    // hold two changes from false to true, so two events are sent: the repeated true and the false
    // send none.
    view->SetSelected(true, true);
    view->SetSelected(true, false);
    ASSERT_EQ(selections->size(), 1u);
    EXPECT_EQ((*selections)[0].CardVisual, view);
    EXPECT_TRUE((*selections)[0].WasClicked);
    view->SetSelected(false, false);
    view->SetSelected(true, false);
    EXPECT_EQ(selections->size(), 2u);
}

TEST_F(CardVisualTest, DeactivatingSwapsTheShaderOnceKeepingTheQueueAndSpellsKeepTheirColours) {
    CardVisual* view = MakeView();
    CardVisual::Context context;
    context.Card = CardVisualTestsMakeCard("DarEzid");
    view->Init(context, false);
    view->SetCardFront(MakeFront(true));
    auto material = spriteRenderer->SharedMaterial();
    const int32_t queue = material->RenderQueue();
    view->SetDeactivated(true);
    EXPECT_EQ(material->GetShader()->Name(), CardVisual::kGreyShader);
    EXPECT_EQ(material->RenderQueue(), queue);
    // A different shader marks the material: if the repeated call swapped again, Marker would be
    // gone.
    material->SetShader(Engine::Shader::Find("Marker"));
    view->SetDeactivated(true);  // no change of state: nothing swapped
    EXPECT_EQ(material->GetShader()->Name(), "Marker");
    view->SetDeactivated(false);
    EXPECT_EQ(material->GetShader()->Name(), CardVisual::kNormalShader);

    CardVisual* spell = MakeView();
    context.Card = CardVisualTestsMakeCard("MagicDuck");
    spell->Init(context, false);
    spell->SetCardFront(MakeFront(false));
    // MakeFront has moved spriteRenderer on to the spell's front, so the checks below concern the
    // spell. Neither the bird colour switch nor a tint may reach it.
    auto spellMaterial = spriteRenderer->SharedMaterial();
    spell->SetBirdColor(false);
    spell->SetColorTint({1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(spellMaterial->GetShader()->Name(), CardVisual::kNormalShader);
    EXPECT_EQ(spriteRenderer->SharedMaterial(), spellMaterial);  // no per-renderer copy was made to tint
}

TEST_F(CardVisualTest, TheBirdIsSpawnedOnceAndNotForACardWithoutATemplatePath) {
    // The view reaches the factory through the current run, so the run that holds the counting
    // factory is made current.
    runInfo->SetCurrentRun(&factoryRun);
    CardVisual* view = MakeView();
    CardVisual::Context context;
    context.Card = CardVisualTestsMakeCard("DarEzid", "");
    view->Init(context, false);
    view->SpawnShootable();
    EXPECT_EQ(view->Shootable.Get(), nullptr);
    // The same view now gets a card with a path. Of the three SpawnShootable calls the first has
    // no path, the second makes the bird and the third finds it present, so made is 1.
    context.Card = CardVisualTestsMakeCard("DarEzid");
    view->Init(context, false);
    view->SpawnShootable();
    view->SpawnShootable();
    EXPECT_NE(view->Shootable.Get(), nullptr);
    EXPECT_EQ(factory.made, 1);
    // factoryRun is a member of the derived fixture and is destroyed before the members of the
    // base class, so runInfo must not go on pointing to it.
    runInfo->SetCurrentRun(&run);
}

TEST_F(CardVisualTest, ACostumeChangeReloadsTheFrontAFrameLaterAndNotForAViewThatIsGone) {
    CardVisual* view = MakeView();
    CardVisual::Context context;
    context.Card = CardVisualTestsMakeCard("DarEzid");
    view->Init(context, false);
    GameObject* front = MakeFront(false);
    auto* loader = front->AddComponent<VisualTemplateLoader>();
    GameObject* oldPart = GameObject::Create("OldHat");
    oldPart->SetActive(false);
    BirdCustomization part;
    part.m_propPrefab = oldPart;
    // Gives the front one old part, so that a reload can be seen by its disappearance.
    loader->LoadCustomizations({part});
    view->SetCardFront(front);
    // The reload is put off, not done inside the event: right after Send nothing has been asked
    // and the old part is still there. Two frames are enough for it to run.
    bus->Send(Costumes::CostumeChangedEventArgs{});
    EXPECT_EQ(wardrobe->asked, 0);
    EXPECT_EQ(loader->SpawnedCustomizations().size(), 1u);
    Frames(2);
    EXPECT_EQ(wardrobe->asked, 1);
    EXPECT_TRUE(loader->SpawnedCustomizations().empty());

    // Here the view is destroyed between the event and the postponed reload. The waiting work must
    // not run for it, so the count stays at 1.
    bus->Send(Costumes::CostumeChangedEventArgs{});
    Engine::Object::DestroyImmediate(view->GameObject());
    Frames(2);
    EXPECT_EQ(wardrobe->asked, 1);
}

TEST_F(CardVisualTest, DiscardingRaisesItsEventAndDestroysTheView) {
    CardVisual* view = MakeView();
    view->IsSelected = true;
    std::vector<CardVisual*> discarded;
    Runtime::Connection connection =
        view->CardVisualDiscarded().Subscribe([&](CardVisual* v) { discarded.push_back(v); });
    Engine::Ref<CardVisual> kept = view;
    // The event is raised within the call, while the view still exists and handlers can use it;
    // the object goes when the frame ends.
    view->Discard();
    EXPECT_FALSE(view->IsSelected);
    EXPECT_EQ(discarded, std::vector<CardVisual*>{view});
    Frames(1);
    EXPECT_FALSE(kept);
}

TEST_F(CardVisualTest, TheFrontFactoryKeepsOneKinematicBlueprintPerCardOffScreen) {
    auto assets = std::make_shared<TextAssets>();
    ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::SetService(assets);
    // The component types named in the text below have to be registered before a visual is built
    // from it.
    Gameplay::RegisterBirdsSceneComponents();
    Engine::ComponentRegistry::Register<Engine::Rigidbody2D>("Rigidbody2D");
    Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
    // The text is found under the card's identifier with _DefaultVisuals added. The body sits at
    // the root and the animator in a child, so the factory has to look for animators below the
    // root.
    assets->texts["DarEzid_DefaultVisuals"] =
        R"({"name": "DarEzid", "components": [{"type": "Rigidbody2D"}], "children": [{"name": "Body", "components": [{"type": "Animator"}]}]})";
    CardFrontFactory fronts;
    // Two cards with one identifier share a blueprint, so the holder has a single child.
    fronts.InitCardFrontsFromDeck({CardVisualTestsMakeCard("DarEzid"), CardVisualTestsMakeCard("DarEzid")});
    GameObject* blueprint = fronts.Blueprint("DarEzid");
    ASSERT_NE(blueprint, nullptr);
    EXPECT_EQ(fronts.Holder()->Name(), CardFrontFactory::kHolderName);
    EXPECT_EQ(fronts.Holder()->Transform()->ChildCount(), 1);
    EXPECT_EQ(blueprint->Transform()->Position(), Engine::Vector3(0.0f, 10000.0f, 0.0f));
    // Being kinematic, the blueprint is not pulled down by gravity from its place at y = 10000,
    // and its animator is switched off.
    EXPECT_TRUE(blueprint->GetComponent<Engine::Rigidbody2D>()->IsKinematic());
    EXPECT_FALSE(blueprint->GetComponentInChildren<Engine::Animator>(true)->Enabled());
    // Both factories are reset and the asset loader is withdrawn, so that the next test does not
    // start with these blueprints and texts.
    fronts.ResetForTests();
    EXPECT_EQ(fronts.Blueprint("DarEzid"), nullptr);
    Cardgame::ShootableVisualFactory::ResetForTests();
    ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
