// The splash that carries the view down to the map (the shipped sequence plays to its end and
// removes itself) and the chapter signs' texts that wait for it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/assets/ResourcesAssetLoader.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Widget.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/states/GameStateBase.h"
#include "saga/SagaSceneComponents.h"
#include "saga/chapters/ChapterNameOverrides.h"
#include "saga/map/ChapterCameraController.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/SplashSequence.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapChapter.h"
#include "saga/map/WorldMapChapterSign.h"
#include "saga/map/WorldMapPlayerAvatarController.h"
#include "tezra/BuildPaths.h"

namespace Brask::Tezra::Saga {
namespace {

using GameStates::SplashToWorlMapAnimationEvent;
using GameStates::SplashToWorlMapAnimationEventType;

// Collects the splash events in the order they are sent. The handler captures this fixture, and
// the event manager is a member of it, created before the constructor body registers the handler.
class SplashTest : public EngineTests::EngineTest {
protected:
    SplashTest() {
        events->RegisterHandler<SplashToWorlMapAnimationEvent>(
            [this](const SplashToWorlMapAnimationEvent& e) { heard.push_back(e.Type); });
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::vector<SplashToWorlMapAnimationEventType> heard;
};

TEST_F(SplashTest, TheShippedSequencePlaysToItsEndOnceAndTheMapMakesItOnlyWhileItLasts) {
    // A local object, so its destructor runs when the test body is left, also when a failing
    // ASSERT returns early. The root has to be in place before the sequence is requested below,
    // since that request loads from it.
    struct ShippedAssets {
        ShippedAssets() { Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets"); }
        ~ShippedAssets() { Engine::Resources::SetRoot(""); }
    } shipped;
    // The component types are registered by name before anything is loaded, because a loaded
    // object's components are looked up by their type names.
    Engine::RegisterUiComponents();
    RegisterSagaSceneComponents();
    Engine::ComponentRegistry::Register<Engine::Animator>("Animator");

    auto* chapterCamera = MakeWith<ChapterCameraController>("MapCamera");
    chapterCamera->m_mainCamera = chapterCamera->GameObject()->AddComponent<Engine::Camera>();
    // The overlay is a camera on an object of its own, so the test covers two separate cameras
    // that must both go off during the splash and come back after it.
    chapterCamera->m_worldMapOverlayCamera = MakeWith<Engine::Camera>("Overlay");
    auto* map = MakeWith<WorldMap>("WorldMap");
    WorldMapServices services;
    services.Events = events;
    services.Assets = std::make_shared<::Brask::Frameworks::Assets::ResourcesAssetLoader>();
    map->SetServices(services);
    // Set before the first GetSplashSequence call, because the sequence takes its parent and its
    // list of cameras to disable from the chapter camera.
    map->SetCameraController(std::make_shared<ChapterCameraControllerHandle>(chapterCamera));

    SplashSequence* sequence = map->GetSplashSequence();
    ASSERT_NE(sequence, nullptr);
    // A second request while the sequence lives returns the same object. The camera list checked
    // next would hold duplicates if that request had added the cameras again.
    EXPECT_EQ(map->GetSplashSequence(), sequence);
    EXPECT_EQ(sequence->CamerasToDisable(), chapterCamera->GetCameras()) << "listed once, on the first request";
    EXPECT_EQ(sequence->Transform()->Parent(), chapterCamera->Transform());
    EXPECT_FALSE(sequence->GameObject()->ActiveSelf()) << "hidden until its camera is turned on";

    sequence->TurnOnCamera();
    sequence->PlayAnimation();
    EXPECT_EQ(heard, std::vector<SplashToWorlMapAnimationEventType>{SplashToWorlMapAnimationEventType::Started});
    EXPECT_FALSE(chapterCamera->m_mainCamera->Enabled());
    EXPECT_FALSE(chapterCamera->m_worldMapOverlayCamera->Enabled());

    // A Ref compares equal to null once its object is destroyed. The raw pointer would dangle by
    // then, so the check after the frames uses this one.
    Engine::Ref<SplashSequence> kept = sequence;
    // At 0.02 s a frame this is 3 s, enough for the sequence to reach its end. The exact list
    // below also fails if Completed is sent twice.
    loop.RunFrames(150, kFrame);
    EXPECT_EQ(heard, (std::vector<SplashToWorlMapAnimationEventType>{SplashToWorlMapAnimationEventType::Started,
                                                                     SplashToWorlMapAnimationEventType::Completed}));
    EXPECT_TRUE(chapterCamera->m_mainCamera->Enabled());
    EXPECT_TRUE(chapterCamera->m_worldMapOverlayCamera->Enabled());
    EXPECT_EQ(kept, nullptr) << "the sequence removed itself";

    SplashSequence* again = map->GetSplashSequence();
    ASSERT_NE(again, nullptr) << "a new request after the end makes a new sequence";
    // The new sequence again lists the main and the overlay camera, so the list is built afresh
    // and not carried over or doubled.
    EXPECT_EQ(again->CamerasToDisable().size(), 2u);
}

class Overrides final : public IChapterNameOverridesProvider {
public:
    // Knows one chapter id. For other ids it returns false and leaves name untouched, so the
    // caller has to fall back to the chapter's own name.
    bool TryGetChapterNameOverride(const std::string& chapterId, std::string& name) const override {
        if (chapterId != "chapter-2") return false;
        name = "Chapter-Name-Override";
        return true;
    }
};

class ChapterSignTest : public SplashTest {
protected:
    ChapterSignTest() {
        uiRoot = Make("UIRoot")->Transform();
        textTemplate = MakeWith<GUIWorldMapChapterSignText>("SignTextTemplate");
        // Each label hangs under the template, so a copy of the template brings its own labels
        // along.
        auto label = [this](const std::string& name) {
            auto* made = MakeWith<Engine::Widgets::Label>(name);
            made->Transform()->SetParent(textTemplate->Transform(), false);
            return made;
        };
        textTemplate->m_chapterName = label("Name");
        textTemplate->m_chapterType = label("Type");
        textTemplate->m_locator = textTemplate->GameObject()->AddComponent<Engine::Widgets::Widget>();
    }

    WorldMapChapterSign* MakeSign(int32_t chapterNumber, std::optional<std::string> id = std::nullopt) {
        auto* sign = MakeWith<WorldMapChapterSign>("Sign");
        sign->m_chapterSignTextTemplate = textTemplate;
        // The root is handed over as a function that reads the uiRoot field when called. The
        // services must be set before Init, which creates the text under that root.
        sign->SetServices({events, [this] { return uiRoot; }});
        auto definition = std::make_shared<ChapterDefinition>();
        definition->ChapterNumber = chapterNumber;
        definition->ChapterName = "Chapter" + std::to_string(chapterNumber) + "-Name";
        // Without an id the definition carries nullopt, which also covers chapters that no
        // override can be looked up for.
        definition->ID = std::move(id);
        sign->Init(definition, overrides);
        return sign;
    }

    Engine::Transform* uiRoot = nullptr;
    GUIWorldMapChapterSignText* textTemplate = nullptr;
    std::shared_ptr<Overrides> overrides = std::make_shared<Overrides>();
};

TEST_F(ChapterSignTest, TheTextFadesInOverThreeQuartersOfARealSecondAfterACompletedSplashAndShowsAtOnceWhenSkipped) {
    // A quarter of normal speed separates real from game time: a fade that followed the game clock
    // would be four times too slow and miss the values below.
    Engine::Time::SetTimeScale(0.25f);
    struct Case {
        SplashToWorlMapAnimationEventType type;
        bool fades;
    };
    for (Case c : {Case{SplashToWorlMapAnimationEventType::Completed, true},
                   Case{SplashToWorlMapAnimationEventType::Skipped, false}}) {
        WorldMapChapterSign* sign = MakeSign(1);
        GUIWorldMapChapterSignText* text = sign->SignText();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Transform()->Parent(), uiRoot);
        EXPECT_FALSE(text->GameObject()->ActiveSelf()) << "hidden until the splash is over";
        // Started alone must not show the text; the reveal waits for Completed or Skipped.
        events->Send(SplashToWorlMapAnimationEvent(SplashToWorlMapAnimationEventType::Started));
        EXPECT_FALSE(text->GameObject()->ActiveSelf());

        events->Send(SplashToWorlMapAnimationEvent(c.type));
        EXPECT_TRUE(text->GameObject()->ActiveSelf());
        Engine::Widgets::Widget* locator = text->m_locator.Get();
        if (!c.fades) {
            EXPECT_FLOAT_EQ(locator->Alpha(), 1.0f) << "no fade after a skipped splash";
        } else {
            // 15 frames of 0.02 s are 0.3 s, and 0.3 / 0.75 gives an alpha of 0.4. On the slowed
            // clock it would be 0.1, well outside the tolerance of 0.03, which leaves room for one
            // frame's step of about 0.027.
            loop.RunFrames(15, kFrame);
            EXPECT_NEAR(locator->Alpha(), 15.0f * 0.02f / 0.75f, 0.03f) << "real time, not the game's";
            // Together 40 frames, or 0.8 s, just past the 0.75 s fade, so alpha must have stopped
            // at exactly 1.
            loop.RunFrames(25, kFrame);
            EXPECT_FLOAT_EQ(locator->Alpha(), 1.0f);
        }
        // The sign's text goes with the sign.
        Engine::Ref<GUIWorldMapChapterSignText> textLeft;
        textLeft = text;
        Engine::Object::Destroy(sign->GameObject());
        // Destroy takes effect with the frame, so one step has to pass before the text can be seen
        // to be gone. It also clears this case's sign away before the next case creates its own.
        loop.Step(kFrame);
        EXPECT_EQ(textLeft.Get(), nullptr);
    }
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(ChapterSignTest, ANameOverrideWinsAndChapterFiveCarriesASecondVisibleText) {
    WorldMapChapterSign* overridden = MakeSign(2, "chapter-2");
    EXPECT_EQ(overridden->SignText()->m_chapterName->Text(), "Chapter-Name-Override");
    WorldMapChapterSign* plain = MakeSign(3, "chapter-3");
    EXPECT_EQ(plain->SignText()->m_chapterName->Text(), "Chapter3-Name");
    EXPECT_EQ(plain->SignText2(), nullptr);

    // Chapter 5 is the special case: its second text is visible straight away, while the first
    // still waits for the splash like any other sign's.
    WorldMapChapterSign* fifth = MakeSign(5);
    ASSERT_NE(fifth->SignText2(), nullptr);
    EXPECT_TRUE(fifth->SignText2()->GameObject()->ActiveSelf());
    EXPECT_FALSE(fifth->SignText()->GameObject()->ActiveSelf());

    auto* empty = MakeWith<WorldMapChapterSign>("EmptySign");
    // Init with a null definition must cope without services or a text template, as this sign was
    // given neither.
    empty->Init(nullptr, overrides);
    EXPECT_FALSE(empty->GameObject()->ActiveSelf()) << "a sign without a chapter hides itself";
}

}  // namespace
}  // namespace Brask::Tezra::Saga
