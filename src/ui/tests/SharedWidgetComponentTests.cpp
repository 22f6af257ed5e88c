/*
 * Runs four shared UI components on a real engine loop: an icon switched by a game event, a panel
 * tied to an effect, a background that loads its splash sequence on demand, and a colour driver.
 * Each test declares its EngineLoop before it creates any object. Frames are advanced by hand, so
 * work done per frame or by deferred destruction shows up after a step, while event handling and
 * GetSplashSequence are checked straight after the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/orchestration/events/EventManager.h"
#include "ui/ports/birds/VisualEffect.h"
#include "ui/ports/game/FastForwardEvent.h"
#include "ui/ports/saga/SplashSequence.h"
#include "ui/widgets/SharedWidgetComponents.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::UI;

TEST(SharedWidgetComponents, TheFastForwardIconFollowsTheRunUntilItIsDestroyed) {
    Engine::EngineLoop loop;
    // Registered before the icon is created: the icon is handed no event manager itself, yet the
    // events sent below must reach it.
    auto events = std::make_shared<GameStates::EventManager>();
    ::ServiceLocator<GameStates::IEventManager>::SetService(events);
    auto* icon = Engine::GameObject::Create("icon")->AddComponent<GUIFastForwardIcon>();
    EXPECT_FALSE(icon->GameObject()->ActiveSelf());
    events->Send(GameStates::FastForwardEventArgs{true, 3.0f});
    EXPECT_TRUE(icon->GameObject()->ActiveSelf());
    events->Send(GameStates::FastForwardEventArgs{false, 1.0f});
    EXPECT_FALSE(icon->GameObject()->ActiveSelf());
    // Read while the icon still exists, because the icon goes with its object. Neither pointer may
    // be used after DestroyImmediate.
    Engine::GameObject* object = icon->GameObject();
    Engine::Object::DestroyImmediate(object);
    events->Send(GameStates::FastForwardEventArgs{true, 3.0f});  // no handler left to reach it
    ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
}

TEST(SharedWidgetComponents, ASpellPanelLastsAsLongAsItsEffect) {
    Engine::EngineLoop loop;
    auto* empty = Engine::GameObject::Create("empty panel")->AddComponent<GUISpellEffectPanel>();
    empty->Init(nullptr);
    // A Ref compares equal to null once its object is destroyed, which a raw pointer would not do.
    const Engine::Ref<Engine::GameObject> emptyObject(empty->GameObject());
    loop.Step(0.1);
    loop.Step(0.1);
    EXPECT_EQ(emptyObject, nullptr);

    auto* panelObject = Engine::GameObject::Create("panel");
    // The effect is given no position of its own, so finding it at (4, 5, 0) below shows that Init
    // moved it to the panel.
    panelObject->Transform()->SetPosition(Engine::Vector3(4.0f, 5.0f, 0.0f));
    auto* panel = panelObject->AddComponent<GUISpellEffectPanel>();
    auto* effect = Engine::GameObject::Create("effect")->AddComponent<Birds::VisualEffect>();
    panel->Init(effect);
    EXPECT_EQ(effect->Transform()->Parent(), panelObject->Transform());
    EXPECT_EQ(effect->Transform()->Position(), Engine::Vector3(4.0f, 5.0f, 0.0f));
    const Engine::Ref<Engine::GameObject> kept(panelObject);
    // Three frames are one more than the empty panel was given to disappear, so a panel that
    // ignored its live effect would be gone by now.
    loop.RunFrames(3, 0.1);
    EXPECT_NE(kept, nullptr);
    effect->Transform()->SetParent(nullptr);
    Engine::Object::DestroyImmediate(effect->GameObject());
    loop.Step(0.1);
    loop.Step(0.1);
    EXPECT_EQ(kept, nullptr);
}

// A splash sequence that only records the cameras it is given.
class RecordingSplashSequence final : public Engine::Behaviour, public Saga::SplashSequenceBase {
public:
    // Keeps every call in order, duplicates included, so a camera registered twice would fail the
    // one-element comparison below.
    void AddCameraToDisableDuringSplashSequence(Engine::Camera* camera) override { cameras.push_back(camera); }
    std::vector<Engine::Camera*> cameras;
};

TEST(SharedWidgetComponents, TheSplashSequenceIsBuiltOnceUnderTheCameraUntilItRemovesItself) {
    Engine::EngineLoop loop;
    auto* camera = Engine::GameObject::Create("camera")->AddComponent<Engine::Camera>();
    auto* background = Engine::GameObject::Create("background")->AddComponent<StartScreenBackground>();
    int loads = 0;
    std::string loadedPath;
    // The loader captures locals by reference, so the background may call it only while this test
    // body runs.
    background->Configure(camera, [&](const std::string& path, Engine::Transform* parent) {
        ++loads;
        loadedPath = path;
        auto* created = Engine::GameObject::Create("splash");
        created->Transform()->SetParent(parent);
        // Deliberately not zero: the zero local position expected below then proves that the
        // background resets it after loading.
        created->Transform()->SetLocalPosition(Engine::Vector3(1.0f, 1.0f, 1.0f));
        created->AddComponent<RecordingSplashSequence>();
        return created;
    });
    auto* first = dynamic_cast<RecordingSplashSequence*>(background->GetSplashSequence());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(background->GetSplashSequence(), first);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(loadedPath, "ChapterScreen/World/SplashSequence");
    EXPECT_EQ(first->Transform()->Parent(), camera->Transform());
    EXPECT_EQ(first->Transform()->LocalPosition(), Engine::Vector3());
    EXPECT_EQ(first->cameras, std::vector<Engine::Camera*>{camera});

    // Destroy is deferred, so a step has to pass before the background can find its sequence gone
    // and load a second one.
    Engine::Object::Destroy(first->GameObject());
    loop.Step(0.1);
    ASSERT_NE(background->GetSplashSequence(), nullptr) << "a removed sequence is made anew";
    EXPECT_EQ(loads, 2);
}

TEST(SharedWidgetComponents, AWidgetTakesItsColourFieldEveryFrame) {
    Engine::EngineLoop loop;
    auto* sprite = Engine::GameObject::Create("sprite")->AddComponent<Engine::Widgets::Sprite>();
    auto* colour = sprite->GameObject()->AddComponent<UpdateWidgetColor>();
    colour->SetWidget(sprite);
    colour->m_color = Engine::Color(1.0f, 0.0f, 0.0f, 0.5f);
    loop.Step(0.1);
    EXPECT_EQ(sprite->Color(), Engine::Color(1.0f, 0.0f, 0.0f, 0.5f));
}

}  // namespace
