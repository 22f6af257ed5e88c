#pragma once
// The one-off popup that announces the pet once the feature has become available: a pointing
// hand, the advisor bird saying that the pet lives on the main screen, an OK button that closes
// the popup and asks every scene component that can open the pet to do so, and a close button
// that only closes. The start-up action starts ShowAsync without waiting and polls IsClosed.
//
// A presenter is made for one showing. Main thread only.

#include <functional>
#include <memory>
#include <tuple>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenter;
}
namespace Brask::Tezra::UI {
class IPopupView;
}

namespace Brask::Tezra::Hatchling::Announcement {

class IHatchlingAnnouncementPopupView {
public:
    virtual ~IHatchlingAnnouncementPopupView() = default;
    virtual void SetButtonOkListener(std::function<Runtime::Task<void>()> onClick) = 0;
    virtual void SetButtonCloseListener(std::function<Runtime::Task<void>()> onClick) = 0;
    virtual Runtime::Task<bool> ShowAsync() = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
};

class HatchlingAnnouncementPopupPresenter final
    : public std::enable_shared_from_this<HatchlingAnnouncementPopupPresenter> {
public:
    static constexpr const char* AdvisorTextKey = "Hatchling-MainScreenInteraction";
    static constexpr const char* AdvisorCharacter = "DarEzid";

    // Binds the view's buttons; the view must outlive the showing. Without the advisor there is
    // no line.
    static std::shared_ptr<HatchlingAnnouncementPopupPresenter> Create(
        IHatchlingAnnouncementPopupView& view, std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor);
    HatchlingAnnouncementPopupPresenter(IHatchlingAnnouncementPopupView& view,
                                        std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor);

    // Shows the popup, then the advisor's line until hidden. A popup taken off the stack before it
    // finished opening counts as closed.
    Runtime::Task<void> ShowAsync();
    // True once a button closed the popup and its back-out animation has ended.
    bool IsClosed() const noexcept { return m_isClosed; }

private:
    // Hides the advisor and backs the popup out; false when the popup is already closing.
    Runtime::Task<bool> CloseAsync();
    Runtime::Task<void> OnViewButtonOkClick();
    Runtime::Task<void> OnViewButtonCloseClick();

    IHatchlingAnnouncementPopupView* m_view;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisoryBirdPresenter;
    bool m_closing = false;
    bool m_isClosed = false;
};

// Calls HandleHatchlingAnnouncementClick on every scene component implementing it, inactive ones
// too, in the order found.
void CallHatchlingAnnouncementClickHandlers();

class HatchlingAnnouncementPopupFactory final {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<UI::IPopupStack>, std::shared_ptr<StartScreen::IAdvisoryBirdPresenter>>;

    HatchlingAnnouncementPopupFactory(std::shared_ptr<UI::IPopupStack> popupStack,
                                      std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBirdPresenter);

    // Creates and initialises the view on the popup stack, not yet shown; null (logged) when the
    // popup cannot be made.
    std::shared_ptr<HatchlingAnnouncementPopupPresenter> Create();

private:
    std::shared_ptr<UI::IPopupStack> m_popupStack;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisoryBirdPresenter;
};

class HatchlingAnnouncementPopupView : public KXBehaviour,
                                       public IHatchlingAnnouncementPopupView,
                                       public UI::IPopupViewInitializableOf<> {
public:
    static constexpr const char* POINTER_TAP_ANIMATION_STATE = "HandTest";

    void Initialize(UI::IPopupView& popupView) override { m_popupView = &popupView; }

    void SetButtonOkListener(std::function<Runtime::Task<void>()> onClick) override;
    void SetButtonCloseListener(std::function<Runtime::Task<void>()> onClick) override;
    Runtime::Task<bool> ShowAsync() override;
    Runtime::Task<void> BackAfterTweenAsync() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_buttonOk", s.m_buttonOk);
        v("m_buttonClose", s.m_buttonClose);
        v("m_pointerAnimator", s.m_pointerAnimator);
    }

    Engine::Ref<UI::GUI::Button> m_buttonOk;
    Engine::Ref<UI::GUI::Button> m_buttonClose;
    Engine::Ref<Engine::Animator> m_pointerAnimator;

protected:
    // Plays the pointing hand from its start.
    void Start() override;

private:
    void Bind(UI::GUI::Button* button, std::function<Runtime::Task<void>()> onClick);

    UI::IPopupView* m_popupView = nullptr;
};

}  // namespace Brask::Tezra::Hatchling::Announcement
