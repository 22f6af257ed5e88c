#pragma once
// The full-screen tutorial that points at the start screen's bootcamp button: it shows a copy of
// the button over the real one (which shrinks out of the way and takes no hit meanwhile), has the
// advisor ("DarEzid") name the bootcamp and, once its intro has played, points at the copy. A press
// on the copy closes the tutorial and then opens the bootcamp through the real button; the press's
// operation ends when the bootcamp's opening has. The device back key is ignored for the
// tutorial's whole life. Destroyed without a press, it gives the real button its normal look back.
//
// Nothing opens it yet: its opener hands it the real button in its InitContext. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/ports/shell/TutorialPointer.h"

namespace Brask::Tezra::UI {
class UIOperation;
class AsyncOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::StartScreen {

class GUIDailyScoreChallengeButton;

class GUIDailyScoreChallengeButtonTutorial final : public UI::GUIFullscreenPopup {
public:
    static constexpr float IntroSeconds = 0.45f;
    static constexpr float PointerRotation = 38.0f;
    static constexpr const char* AdvisorCharacter = "DarEzid";
    static constexpr const char* MessageKey = "Chest-Bird-Message";
    static constexpr const char* HeaderKey = "Score-Challenge-Header";

    struct Services {
        // The advisor says the text (no time limit, on the left, as AdvisorCharacter); AdvisorHide
        // hides it.
        std::function<void(const std::string& text)> AdvisorSay;
        std::function<void()> AdvisorHide;
        // MessageKey formatted with the text of HeaderKey.
        std::function<std::string()> Message;
        static Services FromServiceLocator();
    };
    struct InitContext final : UI::GUIFullscreenPopup::InitContextBase {
        using InitContextBase::InitContextBase;
        Engine::Ref<GUIDailyScoreChallengeButton> DailyScoreChallengeButton;
        // Members left empty are the service locator's.
        Services Given;
    };

    void Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
              UI::FullScreenPopupStack& popupStack) override;
    std::shared_ptr<UI::UIOperation> OnFakeButtonPressed();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_fakeDailyScoreEventButton", s.m_fakeDailyScoreEventButton);
        v("m_tutorialPointer", s.m_tutorialPointer);
        v("m_buttonPointerPosition", s.m_buttonPointerPosition);
        v("m_buttonParent", s.m_buttonParent);
    }
    Engine::Ref<UI::GUI::Button> m_fakeDailyScoreEventButton;
    Engine::Ref<TutorialPointer> m_tutorialPointer;
    Engine::Ref<Engine::Transform> m_buttonPointerPosition;
    Engine::Ref<Engine::Transform> m_buttonParent;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static Engine::Routine Intro(Engine::Ref<GUIDailyScoreChallengeButtonTutorial> self);
    static Runtime::Task<void> CloseThenOpen(Engine::Ref<GUIDailyScoreChallengeButtonTutorial> self,
                                             Engine::Ref<GUIDailyScoreChallengeButton> realButton,
                                             std::shared_ptr<UI::AsyncOperation> operation);
    void LeaveTutorialMode();

    Services m_services;
    Engine::Ref<GUIDailyScoreChallengeButton> m_realDailyScoreEventButton;
    bool m_pressed = false;
};

}  // namespace Brask::Tezra::StartScreen
