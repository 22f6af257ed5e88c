/*
 * Announces the scene on the event bus and runs a one-time hint for the first level. Awake
 * subscribes to run starts only while the stored preference says the hint has not been shown; a
 * start of "Level001" then swaps that subscription for one on the slingshot and sets up the
 * tutorial screen. Activating the slingshot closes the screen after a delay, and closing stores
 * the preference. Two flags record which subscriptions are live, so that each can be dropped early
 * or on destruction.
 */
#include "game/orchestration/scene/SceneRoot.h"

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/Transform.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/SlingshotEvents.h"
#include "game/ports/shell/TutorialScreen.h"
#include "game/run/RunEvents.h"
#include "game/screens/CardPanel.h"

namespace Brask::Tezra::GameStates {

namespace {

// Built anew for registering and for removing, so removal relies on the bus matching method and
// object rather than one kept handler.
auto RunStartedHandler(SceneRoot* root) { return MakeHandler<&SceneRoot::OnRunStarted>(root); }
auto SlingshotHandler(SceneRoot* root) { return MakeHandler<&SceneRoot::OnActivateSlingshot>(root); }

constexpr float kCardPanelShift = 120.0f;

}  // namespace

// The name must stay identical to the string passed to Invoke in OnActivateSlingshot.
SceneRoot::SceneRoot() { RegisterInvokable("CloseGUITutorialScreen", &SceneRoot::CloseGUITutorialScreen); }

void SceneRoot::Awake() {
    m_eventManager = ServiceLocator<IEventManager>::Service();
    if (!m_eventManager) {
        Engine::Debug::LogError("[SceneRoot] No event bus: the scene cannot announce itself.");
        return;
    }
    m_eventManager->Send(SceneRootLoadedEventArgs{this});
    if (Engine::PlayerPrefs::GetInt(kHintShownKey, 0) == 0) {
        m_eventManager->RegisterHandler(RunStartedHandler(this));
        m_listensToRunStarts = true;
    }
}

// The handlers were made from a raw pointer to this object, so none may stay registered after it
// is gone.
void SceneRoot::OnDestroy() {
    StopListeningToRunStarts();
    StopListeningToSlingshot();
}

void SceneRoot::OnRunStarted(const Run::RunStartedEventArgs& eventArgs) {
    // Other levels leave the subscription in place, so a later "Level001" run in the same scene
    // still brings the hint.
    if (!eventArgs.RunInfo || !eventArgs.RunInfo->LevelDefinition ||
        eventArgs.RunInfo->LevelDefinition->Name != "Level001") {
        return;
    }
    StopListeningToRunStarts();
    ShowHint();
}

void SceneRoot::ShowHint() {
    m_eventManager->RegisterHandler(SlingshotHandler(this));
    m_listensToSlingshot = true;

    auto provider = ServiceLocator<StartScreen::ITutorialScreenProvider>::Service();
    if (!m_guiTutorialScreen && provider) m_guiTutorialScreen = provider->FindInScene();
    // Only a screen created here gets Init; one found in the scene is used as it stands.
    if (!m_guiTutorialScreen && provider) {
        m_guiTutorialScreen = provider->CreateUnderUIRoot();
        if (m_guiTutorialScreen) m_guiTutorialScreen->Init(false, true, 0.0f, false);
    }
    if (!m_guiTutorialScreen) {
        Engine::Debug::LogError("[SceneRoot] No tutorial screen for the first-level hint.");
        return;
    }
    auto& screen = *m_guiTutorialScreen;
    screen.SetCloseInputType(StartScreen::OutInputType::InputShortPressStart);
    screen.SetExtraAreaState(true);
    auto localization = ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    // Without a localization adapter this is false, and the second set of positions applies.
    const bool english = localization && localization->Language() == "English";
    const Engine::Vector3 spritePositions =
        english ? Engine::Vector3(330.0f, 450.0f, 590.0f) : Engine::Vector3(220.0f, 350.0f, 480.0f);
    screen.PlaceZivAtTransformState(nullptr, 0.0f, StartScreen::PointerAnimationState::ZIV_A, "Tutorial-ZIV-S8",
                                    spritePositions, 256);
    screen.SetWidgetAnchor(1200.0f, 230.0f);
    screen.SetTopLabelState(false, std::string());
    screen.SetLabelState(true);
    if (auto* panel = Engine::Object::FindObjectOfType<Run::CardPanel>()) {
        auto position = panel->Transform()->LocalPosition();
        // Moves the panel left in its parent's space: a local x of 300 becomes 180.
        position.x -= kCardPanelShift;
        panel->Transform()->SetLocalPosition(position);
    }
    Engine::Ref<SceneRoot> self(this);
    screen.SetClose([self] {
        SceneRoot* root = self.Get();
        // Stored before the null check, so the hint counts as shown even when the screen closes
        // after this root was destroyed.
        Engine::PlayerPrefs::SetInt(kHintShownKey, 1);
        if (root == nullptr) return;
        root->StopListeningToSlingshot();
        if (root->m_guiTutorialScreen) root->m_guiTutorialScreen->SetExtraAreaState(false);
    });
}

void SceneRoot::OnActivateSlingshot(const Run::ActivateSlingshotEventArgs&) {
    // Unsubscribing first means a second activation within the one-second delay schedules no
    // second close.
    StopListeningToSlingshot();
    Invoke("CloseGUITutorialScreen", 1.0f);
}

void SceneRoot::CloseGUITutorialScreen() {
    Engine::PlayerPrefs::SetInt(kHintShownKey, 1);
    if (m_guiTutorialScreen) m_guiTutorialScreen->CloseButton_Click();
}

void SceneRoot::StopListeningToRunStarts() {
    if (!m_listensToRunStarts) return;
    m_listensToRunStarts = false;
    if (m_eventManager) m_eventManager->RemoveHandler(RunStartedHandler(this));
}

void SceneRoot::StopListeningToSlingshot() {
    if (!m_listensToSlingshot) return;
    m_listensToSlingshot = false;
    if (m_eventManager) m_eventManager->RemoveHandler(SlingshotHandler(this));
}

}  // namespace Brask::Tezra::GameStates
