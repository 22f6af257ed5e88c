// The spell-unlock popup: it records the pickup when it opens, shows the spell and its message,
// fades the tap hint in (sooner for the duck) and closes on the first tap or A after one second.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/ui/UiComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/LayerMask.h"
#include "game/level/LevelCatalogue.h"
#include "game/orchestration/events/EventManager.h"
#include "game/screens/in_run/GUIUnlockSpellPopup.h"
#include "game/screens/in_run/InRunSceneComponents.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "tezra/BuildPaths.h"
#include "ui/UISceneComponents.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::RunScreens {
namespace {

using Levels::LevelPickup;
using Levels::LevelPickupType;

// Apart from the template test, the tests here build a popup through Show and drive it from three
// sides: the pressed flag, input events and the frames of loop. What the popup sends comes back as
// text in log, so one vector comparison checks content and order together.
class GUIUnlockSpellPopupTest : public ::testing::Test {
protected:
    GUIUnlockSpellPopupTest() {
        // PopUpStack is static, so it outlives a single test. It is reset here and again in the
        // destructor, because an entry left by another test would change who owns the keys.
        StartScreen::OutInput::ResetForTests();
        events->RegisterHandler<Player::Ports::Game::LevelPickupEventArgs>(
            [this](const Player::Ports::Game::LevelPickupEventArgs& e) {
                // An event without a pickup is written as "none" and -1, which keeps it apart from
                // a pickup whose count is 0, as in "pickup Level7 Chili 0".
                log.push_back("pickup " + e.LevelID + " " + (e.Pickup ? e.Pickup->Value : "none") + " " +
                              std::to_string(e.Pickup ? e.Pickup->Count : -1));
            });
        events->RegisterHandler<SpellUnlockedAudioEventArgs>([this](const SpellUnlockedAudioEventArgs& e) {
            // One event type serves both opening and closing. With a LevelPickup it is logged as
            // the opening sound; without one PopupCloseAudio is dereferenced, so the sender must
            // have set it.
            log.push_back(e.LevelPickup ? "audio " + e.LevelPickup->Value : "audio close " + *e.PopupCloseAudio);
        });
        events->RegisterHandler<UI::GUI::ButtonClickedEventArgs>([this](const UI::GUI::ButtonClickedEventArgs& e) {
            log.push_back("click " + std::to_string(static_cast<int>(e.buttonSound)));
        });
        spellTemplate = Engine::GameObject::Create("ChiliVisual");
        // The template is inactive, so the opening test's check that the view is active shows that
        // the popup switched it on.
        spellTemplate->SetActive(false);
    }
    ~GUIUnlockSpellPopupTest() override { StartScreen::OutInput::ResetForTests(); }

    UnlockSpellPopupServices Services() {
        UnlockSpellPopupServices services;
        services.Events = events;
        // A key without a text comes back unchanged. For Chili the name key "Spell-Chili-Name"
        // gives "Chili", which fills {0} to make "You found Chili!"; MagicDuck has no entry, so
        // its name is the key itself.
        services.Localize = [](const std::string& key) {
            static const std::map<std::string, std::string> texts = {{"Chest-Spell-Message", "You found {0}!"},
                                                                     {"Spell-Chili-Name", "Chili"}};
            auto found = texts.find(key);
            return found != texts.end() ? found->second : key;
        };
        services.SpellNameKey = [](const std::string& id) { return "Spell-" + id + "-Name"; };
        services.SpellVisualTemplate = [this](const std::string&) -> const Engine::GameObject* {
            return spellTemplate;
        };
        // The flag is read through the fixture on each call, so a test can press and release
        // between frames while the popup is open.
        services.InputActivity = [this] { return pressed; };
        return services;
    }

    // Builds by hand the parts the shipped template would wire, then runs Init and Show. The
    // fields are filled before Init, so the popup finds them in place. The returned pointer is
    // plain; a test that closes the popup wraps it in a Ref, since the object does not survive
    // closing.
    GUIUnlockSpellPopup* Show(LevelPickup pickup) {
        Engine::GameObject* object = Engine::GameObject::Create("GUIUnlockSpellPopup");
        auto* popup = object->AddComponent<GUIUnlockSpellPopup>();
        // This extra level between the popup and the spell's parent is what the opening test
        // inspects: the popup places it at x 0.3, while the spell's view hangs one level lower.
        Engine::GameObject* content = Engine::GameObject::Create("Content");
        content->Transform()->SetParent(object->Transform(), false);
        Engine::GameObject* spell = Engine::GameObject::Create("Spell");
        spell->Transform()->SetParent(content->Transform(), false);
        popup->m_contentParent = spell->Transform();
        popup->m_visualsScale = {2.0f, 2.0f, 2.0f};
        popup->m_topMessage = Engine::GameObject::Create("Top")->AddComponent<Engine::Widgets::Label>();
        Engine::GameObject* hint = Engine::GameObject::Create("Hint");
        hint->AddComponent<Engine::Widgets::Label>();
        auto* tween = hint->AddComponent<Engine::AlphaTween>();
        // The hint starts disabled, so finding it enabled later proves that the popup's own wait
        // ran out.
        tween->SetEnabled(false);
        popup->m_tapLabelTween = tween;
        popup->SetUICoordinator(coordinator);
        auto context = std::make_shared<GUIUnlockSpellPopup::InitContext>();
        context->Pickup = pickup;
        Level::LevelDefinitionMetadata metadata;
        metadata.ID = "Level7";
        context->LevelProxy = std::make_shared<Level::LevelProxy>(metadata, nullptr);
        context->Services = Services();
        popup->Init(context, *stack);
        popup->Show(std::function<void()>());
        return popup;
    }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // The initialiser reads coordinator, so coordinator has to be declared above this member.
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    Engine::GameObject* spellTemplate = nullptr;
    std::vector<std::string> log;
    bool pressed = false;
};

TEST_F(GUIUnlockSpellPopupTest, OpeningRecordsThePickupAndShowsTheSpell) {
    GUIUnlockSpellPopup* popup = Show(LevelPickup{LevelPickupType::Spell, "Chili", 0});
    // The order matters as well as the content: the pickup is recorded before the sound is asked
    // for.
    EXPECT_EQ(log, (std::vector<std::string>{"pickup Level7 Chili 0", "audio Chili"}));
    EXPECT_EQ(popup->m_topMessage->Text(), "You found Chili!");
    Engine::GameObject* view = popup->SpellView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->ActiveSelf());
    EXPECT_EQ(view->Transform()->Parent(), popup->m_contentParent.Get());
    EXPECT_EQ(view->Transform()->LocalScale(), (Engine::Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(view->Layer(), Engine::LayerMask::NameToLayer("GUI"));
    EXPECT_EQ(popup->m_contentParent->Parent()->Position(), (Engine::Vector3{0.3f, 0.0f, 0.0f}));
}

TEST_F(GUIUnlockSpellPopupTest, TapsInTheFirstSecondAreIgnoredAndTheNextOneCloses) {
    // Held as a Ref because closing destroys the popup; the checks after the tap must be able to
    // see that it has gone.
    Engine::Ref<GUIUnlockSpellPopup> popup(Show(LevelPickup{LevelPickupType::Spell, "Chili", 1}));
    // Taken now, while the popup exists. The hint's object is not a child of the popup here, so it
    // can still be inspected after the popup is gone.
    Engine::Ref<Engine::AlphaTween> hint = popup->m_tapLabelTween;
    // Drops the two entries logged on opening, so the list shows just what the taps cause.
    log.clear();
    pressed = true;
    // Input is held for nine frames, 0.9 seconds, which stays inside the first second. The release
    // and two more frames bring the time to 1.1 seconds, so the next press is a new one that
    // counts.
    loop.RunFrames(9, 0.1);
    pressed = false;
    loop.RunFrames(2, 0.1);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(log.empty());
    pressed = true;
    loop.Step(0.1);
    EXPECT_TRUE(!popup || !popup->IsOpen());
    EXPECT_EQ(log, (std::vector<std::string>{"click 2", "audio close Misc/WhooshLow"}));
    // Four more seconds pass the moment, four seconds after opening, at which Chili's hint would
    // have appeared. A wait that outlived the popup would enable the tween here.
    loop.RunFrames(40, 0.1);
    EXPECT_FALSE(hint->Enabled());  // the hint's wait ended with the popup
}

TEST_F(GUIUnlockSpellPopupTest, TheDuckShowsItsHintAfterOneSecondTheOthersAfterFour) {
    for (const auto& [spell, seconds] :
         std::vector<std::pair<std::string, float>>{{"MagicDuck", 1.0f}, {"Chili", 4.0f}}) {
        SCOPED_TRACE(spell);
        GUIUnlockSpellPopup* popup = Show(LevelPickup{LevelPickupType::Spell, spell, 1});
        // Adding 0.5 rounds to the nearest frame, so a quotient slightly under the whole number is
        // not cut down by one. It gives 10 frames for the duck and 40 for Chili.
        const int frames = static_cast<int>(seconds / 0.1f + 0.5f);
        // Stops one frame short, at 0.9 or 3.9 seconds. The two frames after it end one frame past
        // the limit, so the test does not depend on which frame hits it exactly.
        loop.RunFrames(frames - 1, 0.1);
        EXPECT_FALSE(popup->m_tapLabelTween->Enabled());
        loop.RunFrames(2, 0.1);
        EXPECT_TRUE(popup->m_tapLabelTween->Enabled());
        EXPECT_TRUE(popup->IsOpen());
    }
}

TEST_F(GUIUnlockSpellPopupTest, TheGamepadAClosesOnlyWhileThePopupOwnsTheKeys) {
    Engine::Ref<GUIUnlockSpellPopup> popup(Show(LevelPickup{LevelPickupType::Spell, "Chili", 1}));
    Engine::GameObject* other = Engine::GameObject::Create("Other");
    // Placed above the popup's own entry, so the popup is no longer on top and must leave the A
    // press alone.
    StartScreen::OutInput::PopUpStack.emplace_back(other);
    // Runs past the first second, so a press ignored from here on is ignored because of who owns
    // the keys or which button it is, not because it came too early.
    loop.RunFrames(11, 0.1);
    events->Send(StartScreen::OnOutInputEvent::CreatePressEvent(StartScreen::OutInputType::InputShortPressA));
    loop.Step(0.1);
    EXPECT_TRUE(popup->IsOpen());
    StartScreen::OutInput::PopUpStack.pop_back();
    events->Send(StartScreen::OnOutInputEvent::CreatePressEvent(StartScreen::OutInputType::InputShortPressB));
    loop.Step(0.1);
    EXPECT_TRUE(popup->IsOpen());
    events->Send(StartScreen::OnOutInputEvent::CreatePressEvent(StartScreen::OutInputType::InputShortPressA));
    loop.Step(0.1);
    EXPECT_TRUE(!popup || !popup->IsOpen());
    // The popup may still exist, closed, after the step that handled the press; one more frame
    // lets its destruction finish.
    loop.Step(0.1);
    EXPECT_FALSE(popup);  // closing ends the popup's life, and its hold on the keys
    EXPECT_TRUE(StartScreen::OutInput::PopUpStack.empty());
}

TEST_F(GUIUnlockSpellPopupTest, TheShippedTemplateWiresItsParts) {
    Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
    // A destructor puts the resource root back even when an ASSERT leaves the test early, so the
    // assets path does not carry over into other tests.
    struct Restore {
        ~Restore() { Engine::Resources::SetRoot(""); }
    } restore;
    Engine::RegisterUiComponents();
    UI::RegisterUISceneComponents();
    RegisterInRunSceneComponents();
    auto* popup = Engine::Templates::InstantiateComponent<GUIUnlockSpellPopup>("UI/InRun/GUIUnlockSpellPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->m_contentParent.Get(), nullptr);
    // The popup moves the parent of m_contentParent when it opens. Were that parent the popup's
    // root, the whole popup would shift instead of its content.
    EXPECT_NE(popup->m_contentParent->Parent(), popup->Transform());
    EXPECT_NE(popup->m_topMessage.Get(), nullptr);
    ASSERT_NE(popup->m_tapLabelTween.Get(), nullptr);
    EXPECT_FALSE(popup->m_tapLabelTween->Enabled());
    // The frame counts in the tap and gamepad tests above rest on this one second.
    EXPECT_EQ(popup->m_durationBeforeAcceptingInput, 1.0f);
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
