/*
 * Shows tutorial highlight screens during a run, at most one at a time, in answer to highlight
 * events. Each request hides the HUD through an event, creates a screen and hands it a close
 * action that brings the HUD back and tells the requester. The presenter keeps a copy of that
 * action, so a newer request can finish the older one properly. InitInGameTutorialHighlight starts
 * the listening and DisposeInGameTutorialHighlight ends it and removes the open screen.
 */
#include "game/run/hud/RunStateTutorialPresenter.h"

#include "commons/system/ServiceLocator.h"
#include "game/ports/shell/TutorialScreen.h"
#include "game/screens/RunScreenContracts.h"

namespace Code::State::Tutorial {

namespace StartScreen = Brask::Tezra::StartScreen;

RunStateTutorialPresenter::RunStateTutorialPresenter(
    std::shared_ptr<Brask::Tezra::GameStates::IEventManager> eventManagerAdapter,
    std::shared_ptr<StartScreen::ITutorialScreenProvider> uiObjectCreator)
    : m_eventManagerAdapter(std::move(eventManagerAdapter)), m_uiObjectCreator(std::move(uiObjectCreator)) {}

RunStateTutorialPresenter::~RunStateTutorialPresenter() {
    *m_alive = false;
    DisposeInGameTutorialHighlight();
}

void RunStateTutorialPresenter::InitInGameTutorialHighlight() {
    if (m_listening || m_eventManagerAdapter == nullptr) return;
    m_listening = true;
    m_requestKey = m_eventManagerAdapter->RegisterHandler<StartScreen::TutorialScreenHighlightEventArgs>(
        [this](const StartScreen::TutorialScreenHighlightEventArgs& e) { HandleTutorialHighlight(e); });
}

// The screen is dropped before the listening check, so it goes even when no handler is registered.
// Calling this twice is harmless, which the destructor relies on.
void RunStateTutorialPresenter::DisposeInGameTutorialHighlight() {
    if (m_tutorialHighlightPopup != nullptr) {
        m_tutorialHighlightPopup->Destroy();
        m_tutorialHighlightPopup.reset();
    }
    m_closeOpenScreen = nullptr;
    if (!m_listening) return;
    m_listening = false;
    m_eventManagerAdapter->RemoveHandler<StartScreen::TutorialScreenHighlightEventArgs>(m_requestKey);
}

// A screen can be destroyed while this pointer still holds it, so a dead one is released first and
// does not count as open.
bool RunStateTutorialPresenter::CanShowPopup() {
    if (m_tutorialHighlightPopup != nullptr && m_tutorialHighlightPopup->IsDestroyed()) {
        m_tutorialHighlightPopup.reset();
    }
    return m_tutorialHighlightPopup == nullptr;
}

// The injected provider wins; otherwise the service is looked up on each request, so one
// registered later is still found.
std::shared_ptr<StartScreen::ITutorialScreenProvider> RunStateTutorialPresenter::Provider() const {
    return m_uiObjectCreator != nullptr ? m_uiObjectCreator
                                        : ::ServiceLocator<StartScreen::ITutorialScreenProvider>::Service();
}

void RunStateTutorialPresenter::SendHide(bool hide, StartScreen::TutorialHighlightType except) {
    if (m_eventManagerAdapter != nullptr) {
        m_eventManagerAdapter->Send(Brask::Tezra::Run::TutorialHighlightEventArgs{hide, except});
    }
}

void RunStateTutorialPresenter::HandleTutorialHighlight(const StartScreen::TutorialScreenHighlightEventArgs& e) {
    if (!e.ShowTutorialScreen) {
        if (m_tutorialHighlightPopup == nullptr) return;
        // Moving the screen into a local clears the member before the closing tween starts, so
        // CanShowPopup is true from here on.
        std::shared_ptr<StartScreen::GUITutorialScreen> screen = std::move(m_tutorialHighlightPopup);
        m_tutorialHighlightPopup.reset();
        m_closeOpenScreen = nullptr;
        screen->CloseAfterTween();
        SendHide(false, StartScreen::TutorialHighlightType::None);
        return;
    }
    // Bird-power requests are ignored before anything is touched, so an open screen stays as it
    // is.
    if (e.HighlightType == StartScreen::TutorialHighlightType::BirdPower) return;
    // One screen at a time: an open one would otherwise stay, block input and hold the out-of-birds offer back.
    // It is closed first, so that its request hears that its screen is gone.
    if (m_tutorialHighlightPopup != nullptr) {
        std::function<void()> closeOpenScreen = std::move(m_closeOpenScreen);
        m_closeOpenScreen = nullptr;
        m_tutorialHighlightPopup->Destroy();
        m_tutorialHighlightPopup.reset();
        if (closeOpenScreen) closeOpenScreen();
    }
    // Has to follow the replacement above: the old screen's close action sends hide false, and
    // sent after this it would bring the HUD back under the new screen.
    SendHide(true, e.HighlightType);
    std::shared_ptr<StartScreen::ITutorialScreenProvider> provider = Provider();
    std::shared_ptr<StartScreen::GUITutorialScreen> screen =
        provider != nullptr ? provider->CreateUnderUIRoot() : nullptr;
    if (screen == nullptr) {
        // Nothing to show: give the HUD back at once.
        SendHide(false, StartScreen::TutorialHighlightType::None);
        return;
    }
    m_tutorialHighlightPopup = screen;
    screen->Init(e.BlockInteraction, true, 0.0f, false);
    screen->HighlightElement(e.HighlightType, e.ScoreObject, e.HighlightClipRadius, e.TargetObject);
    // With the game UI disabled, a tap by the player is allowed to close the tutorial.
    if (e.DisableGameUI) screen->AllowCloseTutorialAfterUserTap(true);
    std::weak_ptr<bool> alive = m_alive;
    // The weak pointer makes this a no-op once the presenter is gone, since the screen may outlive
    // it.
    screen->SetExited([this, alive] {
        if (!alive.lock()) return;
        if (m_tutorialFinishedAction) m_tutorialFinishedAction();
    });
    // Runs once, whether the screen closes itself or a newer request replaces it.
    auto done = std::make_shared<bool>(false);
    // The screen and m_closeOpenScreen hold separate copies of this action, so the done flag is
    // shared between them; a plain bool would be copied and let both run. Closed is copied because
    // the event is only borrowed for this call, and it is called even when the presenter no longer
    // exists.
    m_closeOpenScreen = [this, alive, done, closed = e.Closed] {
        if (*done) return;
        *done = true;
        if (alive.lock()) SendHide(false, StartScreen::TutorialHighlightType::None);
        if (closed) closed();
    };
    screen->SetClose(m_closeOpenScreen);
}

}  // namespace Code::State::Tutorial
