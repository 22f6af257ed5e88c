/*
 * Checks props and pigs that react to taps, along with the path a tap takes to reach them. Some
 * tests script a pointer tap at the screen centre and let a TapInteractionDetector find what lies
 * under it; others call Tap on an interactor directly when just the prop's reaction matters.
 * Results are read from recorded events, from a recording audio service and from the state of the
 * objects. The popup and audio services and the lantern root outlive a single test, so the fixture
 * sets them up and clears them again.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Object.h"
#include "engine/ui/Collider.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/widgets/EventSystem.h"
#include "engine/ui/widgets/Root.h"
#include "engine/ui/widgets/Widget.h"
#include "game/birds/TapInteractor.h"
#include "game/objects/ports/LevelObjectPorts.h"
#include "game/objects/props/AmbientProps.h"
#include "game/objects/props/TapInteraction.h"
#include "game/objects/tests/LevelVisualsTestSupport.h"
#include "game/run/Destructible.h"
#include "ui/core/FullScreenPopupStack.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Engine::Vector3;

// Its count is set by the tests, because a popup count above zero is enough to stop taps from
// reaching props. The other members are inert and satisfy the interface.
class CountedPopupStack final : public UI::IFullScreenPopupStack {
public:
    int32_t count = 0;
    int32_t Count() const override { return count; }
    void RemoveHandlers() override {}
    UI::GUIFullscreenPopup* Peek() const override { return nullptr; }
    bool IsOnTop(const UI::GUIFullscreenPopup*) const override { return false; }

protected:
    Engine::Transform* PopupParent() const override { return nullptr; }
    void Initialise(Engine::Component*, InitContext, bool, std::function<void()>) override {}
    std::vector<UI::GUIFullscreenPopup*> Popups() const override { return {}; }
};

struct Posted {
    std::string name;
    Audio::AudioAction action;
};

// Keeps posted events in order and plays nothing, so a sound can be checked by name and action.
class RecordingLevelAudio final : public Audio::ILevelAudio {
public:
    void PostEvent(const std::string& name, Engine::GameObject*, Audio::AudioAction action) override {
        posted.push_back({name, action});
    }
    void StopMusic() override {}
    int32_t CountOf(const std::string& name, Audio::AudioAction action) const {
        int32_t n = 0;
        // The conditional binds more loosely than == and &&, so name and action must both match
        // for an entry to add 1.
        for (const Posted& p : posted) n += p.name == name && p.action == action ? 1 : 0;
        return n;
    }
    std::vector<Posted> posted;
};

class TapPropsTest : public LevelVisualsTest {
protected:
    // The member initialisers have already run here, so popups and audio exist before they are
    // registered.
    TapPropsTest() {
        main = MakeMainCamera({0.0f, 0.0f, -10.0f});
        ::ServiceLocator<UI::IFullScreenPopupStack>::SetService(popups);
        ::ServiceLocator<Audio::ILevelAudio>::SetService(audio);
        Lantern::ResetForTests();
    }
    // The locator holds the services beyond this fixture's life, so they are taken out again;
    // otherwise the next test would start with this one's popup count and recorded sounds.
    ~TapPropsTest() override {
        ::ServiceLocator<UI::IFullScreenPopupStack>::SetService(nullptr);
        ::ServiceLocator<Audio::ILevelAudio>::SetService(nullptr);
        Lantern::ResetForTests();
    }
    // A tap at the middle of the screen: the main camera's ray runs along +z through (0, 0).
    void TapCentre() {
        // The tap is scripted for a frame that has not run yet, and time is then stepped to the
        // frame after it. Callers can therefore check the outcome straight away.
        const int32_t frame = Engine::ScriptedInput::NextFrame();
        input.Tap(frame, {960.0f, 540.0f});
        StepTo(frame + 1);
    }
    Engine::GameObject* Clickable(const char* name, float z) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetPosition({0.0f, 0.0f, z});
        // A 3D box, unlike the 2D colliders used for physics elsewhere, so the camera's ray can
        // hit it. It reaches 1 either side of z: with the camera at z = -10, a box at z = 0 is met
        // after 9 units and one at z = 5 after 14.
        object->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
        return object;
    }

    Engine::ScriptedInput input;
    Engine::Camera* main = nullptr;
    std::shared_ptr<CountedPopupStack> popups = std::make_shared<CountedPopupStack>();
    std::shared_ptr<RecordingLevelAudio> audio = std::make_shared<RecordingLevelAudio>();
};

// Three taps with changing conditions: both interactors respond, then the front one is blocked by
// a tag, then an open popup holds back the tap altogether. The counters add up across the taps, so
// an unchanged number means that the tap did not arrive.
TEST_F(TapPropsTest, ATapReachesEveryInteractorUnderThePointerWithTheWholeHitList) {
    Engine::GameObject::Create("Detector")->AddComponent<TapInteractionDetector>();
    Engine::GameObject* front = Clickable("Front", 0.0f);
    Engine::GameObject* back = Clickable("Back", 5.0f);
    back->SetTag("Blocker");
    int32_t frontTaps = 0;
    int32_t backTaps = 0;
    auto* frontTap = front->AddComponent<TapInteractor>();
    auto frontConnection = frontTap->Interact().Subscribe([&] { ++frontTaps; });
    auto backConnection = back->AddComponent<TapInteractor>()->Interact().Subscribe([&] { ++backTaps; });
    TapCentre();
    EXPECT_EQ(frontTaps, 1);
    EXPECT_EQ(backTaps, 1);
    // The front interactor sees the back object among the hits and is blocked by its tag.
    frontTap->m_blockTapsOverTag = "Blocker";
    TapCentre();
    EXPECT_EQ(frontTaps, 1);
    // The back object carries the tag itself but has no blocking tag set, so it still takes the
    // tap.
    EXPECT_EQ(backTaps, 2);

    popups->count = 1;
    TapCentre();
    EXPECT_EQ(backTaps, 2);
}

// The widget covers the screen centre, 400 units across, with the prop behind it. The hover
// assertion proves that the toolkit claimed the pointer, so zero taps on the prop are not due to a
// missed hit.
TEST_F(TapPropsTest, ATapOnAToolkitWidgetWithAColliderReachesNoProp) {
    Engine::GameObject::Create("Detector")->AddComponent<TapInteractionDetector>();
    int32_t taps = 0;
    auto connection = Clickable("Prop", 5.0f)->AddComponent<TapInteractor>()->Interact().Subscribe([&] { ++taps; });
    Engine::Widgets::Root* root = Engine::Widgets::Root::CreateRoot();
    Engine::GameObject* button = Engine::GameObject::Create("Button");
    button->SetLayer(Engine::LayerMask::NameToLayer("GUI"));
    button->Transform()->SetParent(root->Transform(), false);
    button->AddComponent<Engine::Widgets::Widget>()->SetDimensions(400, 400);
    button->AddComponent<Engine::BoxCollider>()->SetSize({400.0f, 400.0f, 0.0f});
    TapCentre();
    ASSERT_EQ(Engine::Widgets::EventSystem::HoveredObject(), button);
    EXPECT_EQ(taps, 0);
    // Removed at once, so the button is gone before the next tap. That tap reaching the same prop
    // shows that the button had been what kept the first one away.
    Engine::Object::DestroyImmediate(button);
    TapCentre();
    EXPECT_EQ(taps, 1);
}

TEST_F(TapPropsTest, ATappedBlockWithoutInteractorIsReportedOnce) {
    Engine::GameObject::Create("Detector")->AddComponent<TapInteractionDetector>();
    Engine::GameObject* block = Clickable("Block", 0.0f);
    auto* destructible = block->AddComponent<Destructible>();
    auto tapped = Record<DestructibleTappedEventArgs>();
    TapCentre();
    ASSERT_EQ(tapped->size(), 1u);
    EXPECT_EQ(tapped->at(0).Sender, destructible);
}

// Taps arrive at 0, 0.5 and 1.1 seconds. The middle one is refused and does not restart the wait:
// the last comes just 0.6 seconds after it, yet still bounces, because 1.1 seconds have passed
// since the first bounce.
TEST_F(TapPropsTest, ABouncingMatBouncesAtMostOncePerSecond) {
    auto* mat = Engine::GameObject::Create("Mat")->AddComponent<BouncingMat>();
    auto bounces = Record<BounceMatEventArgs>();
    Frames(1);
    // The test added no interactor, so the mat has provided its own by the end of the first frame.
    auto* tap = mat->GetComponent<TapInteractor>();
    ASSERT_NE(tap, nullptr);
    tap->Tap({});
    Seconds(0.5);
    tap->Tap({});
    EXPECT_EQ(bounces->size(), 1u);
    Seconds(0.6);
    tap->Tap({});
    EXPECT_EQ(bounces->size(), 2u);
}

TEST_F(TapPropsTest, AnArrowBoardReusesItsOldestArrow) {
    auto* board = Engine::GameObject::Create("Board")->AddComponent<ArrowBoard>();
    std::vector<Engine::GameObject*> arrows;
    for (int32_t i = 0; i < 3; ++i) {
        arrows.push_back(Engine::GameObject::Create("Arrow"));
        board->m_arrows.emplace_back(arrows.back());
    }
    auto fired = Record<FireArrowEventArgs>();
    Frames(1);
    // The board hides its arrows when it starts, so an active arrow later on must have been fired.
    for (Engine::GameObject* arrow : arrows) EXPECT_FALSE(arrow->ActiveSelf());
    // Four taps on three arrows without a frame between them: shots 0, 1 and 2 use the arrows in
    // list order, and shot 3 returns to arrow 0. No cooldown applies here.
    for (int32_t i = 0; i < 4; ++i) board->GetComponent<TapInteractor>()->Tap({});
    ASSERT_EQ(fired->size(), 4u);
    EXPECT_EQ(fired->at(0).SceneObject(), arrows[0]);
    EXPECT_EQ(fired->at(2).SceneObject(), arrows[2]);
    EXPECT_EQ(fired->at(3).SceneObject(), arrows[0]);
    EXPECT_TRUE(arrows[1]->ActiveSelf());
}

TEST_F(TapPropsTest, ALanternStartsLitAndATapPutsItOut) {
    Engine::GameObject::Create("Detector")->AddComponent<TapInteractionDetector>();
    Engine::GameObject* object = Engine::GameObject::Create("Lantern");
    object->Transform()->SetPosition({0.0f, 2.0f, 0.0f});  // its tap area reaches 4 below it
    Engine::GameObject* glow = Engine::GameObject::Create("Glow");
    glow->Transform()->SetParent(object->Transform(), false);
    auto* lantern = object->AddComponent<Lantern>();
    auto toggles = Record<LanternToggleEventArgs>();
    Frames(1);
    EXPECT_TRUE(lantern->IsLit());
    ASSERT_NE(Lantern::LanternRoot(), nullptr);
    // The tap target is a separate object under a root that lanterns share, not a child of the
    // lantern. The event must nevertheless name the lantern's own object.
    EXPECT_EQ(lantern->TapTarget()->Transform()->Parent(), Lantern::LanternRoot());
    TapCentre();
    ASSERT_EQ(toggles->size(), 1u);
    EXPECT_FALSE(toggles->at(0).Lit);
    EXPECT_EQ(toggles->at(0).SceneObject, object);
    EXPECT_FALSE(glow->ActiveSelf());

    // The shared root went with its scene: the next lantern makes a new one.
    Engine::Object::Destroy(Lantern::LanternRoot()->GameObject());
    Frames(1);
    EXPECT_EQ(Lantern::LanternRoot(), nullptr);
    Engine::GameObject::Create("Lantern 2")->AddComponent<Lantern>();
    Frames(1);
    EXPECT_NE(Lantern::LanternRoot(), nullptr);
}

TEST_F(TapPropsTest, AnIceSkatingPigJumpsOncePerTapCooldownAndStopsSkatingOffScreen) {
    Engine::GameObject* object = Engine::GameObject::Create("Skater");
    auto* tap = object->AddComponent<TapInteractor>();
    auto* pig = object->AddComponent<IceSkatingPig>();
    // Equal limits fix the random jump at 100 seconds, far beyond this test, so the jumps counted
    // below come from taps.
    pig->m_minTimeToRandomJump = 100.0f;
    pig->m_maxTimeToRandomJump = 100.0f;
    Frames(2);
    EXPECT_TRUE(pig->IsOnScreen());
    EXPECT_EQ(audio->CountOf("Chapter/IceSkatePig/Skate", Audio::AudioAction::Play), 1);
    tap->Tap({});
    Seconds(0.5);
    tap->Tap({});
    EXPECT_EQ(audio->CountOf("Chapter/IceSkatePig/Jump", Audio::AudioAction::Play), 1);
    // This brings the third tap to 1.2 seconds after the first jump. The cooldown therefore ends
    // somewhere between 0.5 and 1.2 seconds.
    Seconds(0.7);
    tap->Tap({});
    EXPECT_EQ(audio->CountOf("Chapter/IceSkatePig/Jump", Audio::AudioAction::Play), 2);

    object->Transform()->SetPosition({1000.0f, 0.0f, 0.0f});
    // Jumps may have stopped the skating sound before, so the check below counts from here.
    const int32_t stopsBefore = audio->CountOf("Chapter/IceSkatePig/Skate", Audio::AudioAction::Stop);
    Frames(1);
    EXPECT_FALSE(pig->IsOnScreen());
    // The jump from the last tap had just begun, so leaving the screen also ends a jump in
    // progress.
    EXPECT_FALSE(pig->IsInAir());
    EXPECT_EQ(audio->CountOf("Chapter/IceSkatePig/Skate", Audio::AudioAction::Stop), stopsBefore + 1);
    tap->Tap({});  // the tap timer was reset
    EXPECT_EQ(audio->CountOf("Chapter/IceSkatePig/Jump", Audio::AudioAction::Play), 3);
}

TEST_F(TapPropsTest, AFishJumpsOnlyInThePartOfItsPoolThatIsInView) {
    struct Case {
        float poolX;
        bool splashes;
    };
    // The first pool lies far outside the view, the second at its centre. The fish is a child of
    // the pool and is destroyed with it, and the recorded sounds are cleared, so the rounds do not
    // mix.
    for (const Case& c : {Case{500.0f, false}, Case{0.0f, true}}) {
        audio->posted.clear();
        Engine::GameObject* pool = Engine::GameObject::Create("Pool");
        pool->Transform()->SetPosition({c.poolX, 0.0f, 0.0f});
        pool->AddComponent<Engine::BoxCollider2D>()->SetSize({10.0f, 4.0f});
        Engine::GameObject* fishObject = Engine::GameObject::Create("Fish");
        fishObject->Transform()->SetParent(pool->Transform(), false);
        auto* fish = fishObject->AddComponent<JumpingFish>();
        Engine::GameObject* splash = Engine::GameObject::Create("Splash");
        fish->m_splashObject = splash;
        Seconds(3.0);
        EXPECT_EQ(audio->CountOf("Chapter/PoolSplash", Audio::AudioAction::Play) > 0, c.splashes) << c.poolX;
        if (c.splashes) {
            // The pool is 10 wide and centred on 0, so a splash inside it has an x between -5 and
            // 5.
            EXPECT_LE(std::abs(splash->Transform()->Position().x), 5.0f);
        } else {
            EXPECT_FALSE(fish->IsAttemptingJump());
        }
        Engine::Object::Destroy(pool);
        Frames(1);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
