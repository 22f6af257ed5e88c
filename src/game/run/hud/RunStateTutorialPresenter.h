#pragma once
// The in-level tutorial screen that points at one element of the run's
// interface when a tutorial step asks for it, and whether such a screen is
// open (the out-of-birds offer waits for it). The saga and first-time run
// states own one each; a screen lives from a show request to the matching hide
// request, its own closing, or the presenter's disposal. At most one screen is
// open: a second show request closes and destroys the first before making the
// next.
//
// Main thread only.

#include <functional>
#include <memory>
#include <tuple>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/ports/shell/TutorialHighlight.h"

namespace Brask::Tezra::StartScreen {
class GUITutorialScreen;
class ITutorialScreenProvider;
}  // namespace Brask::Tezra::StartScreen

namespace Code::State::Tutorial {

class IRunStateTutorialPresenter {
public:
    virtual ~IRunStateTutorialPresenter() = default;
    virtual const std::function<void()>& TutorialFinishedAction() const = 0;
    virtual void SetTutorialFinishedAction(std::function<void()> action) = 0;
    virtual void InitInGameTutorialHighlight() = 0;
    virtual void DisposeInGameTutorialHighlight() = 0;
    virtual bool CanShowPopup() = 0;
};

class RunStateTutorialPresenter final : public IRunStateTutorialPresenter {
public:
    using Interfaces = std::tuple<IRunStateTutorialPresenter>;

    // Without a screen provider it takes the service locator's when a screen is due.
    RunStateTutorialPresenter(std::shared_ptr<Brask::Tezra::GameStates::IEventManager> eventManagerAdapter,
                              std::shared_ptr<Brask::Tezra::StartScreen::ITutorialScreenProvider> uiObjectCreator);
    ~RunStateTutorialPresenter() override;
    RunStateTutorialPresenter(const RunStateTutorialPresenter&) = delete;
    RunStateTutorialPresenter& operator=(const RunStateTutorialPresenter&) = delete;

    const std::function<void()>& TutorialFinishedAction() const override { return m_tutorialFinishedAction; }
    void SetTutorialFinishedAction(std::function<void()> action) override {
        m_tutorialFinishedAction = std::move(action);
    }
    // Listens to highlight requests (once; a second call keeps the one registration).
    void InitInGameTutorialHighlight() override;
    // Destroys an open screen and stops listening.
    void DisposeInGameTutorialHighlight() override;
    bool CanShowPopup() override;

private:
    void HandleTutorialHighlight(const Brask::Tezra::StartScreen::TutorialScreenHighlightEventArgs& e);
    void SendHide(bool hide, Brask::Tezra::StartScreen::TutorialHighlightType except);
    std::shared_ptr<Brask::Tezra::StartScreen::ITutorialScreenProvider> Provider() const;

    std::shared_ptr<Brask::Tezra::StartScreen::GUITutorialScreen> m_tutorialHighlightPopup;
    std::shared_ptr<Brask::Tezra::GameStates::IEventManager> m_eventManagerAdapter;
    std::shared_ptr<Brask::Tezra::StartScreen::ITutorialScreenProvider> m_uiObjectCreator;
    std::function<void()> m_tutorialFinishedAction;
    // The open screen's close action (tells the HUD and the screen's request that it closed).
    std::function<void()> m_closeOpenScreen;
    Brask::Tezra::GameStates::EventHandlerKey m_requestKey = 0;
    bool m_listening = false;
    // Cleared when the presenter goes, so a screen's late callbacks do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Code::State::Tutorial
