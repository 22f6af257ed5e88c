#pragma once
// The one-time popup that tells players they can now wear hats from the hat shop: the texts and
// art are the template's, its one button closes it. The presenter's Show completes with true once
// the popup has closed, and also when the view is destroyed without a press (a quit, a state
// change that clears the popup stack), so a start-up flow waiting on it always goes on.
//
// The view keeps its presenter; the presenter reaches the view until the view is destroyed.
// Main thread only.

#include <memory>

#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::HatShop::Announcement::Popup {

class IHatShopEquipAnnouncementPopupPresenter {
public:
    virtual ~IHatShopEquipAnnouncementPopupPresenter() = default;
    // Shows the popup; the task completes with true when it has closed.
    virtual Runtime::Task<bool> Show() = 0;
    virtual Runtime::Task<void> OnButtonClick() = 0;
    // The view is going: it is dropped, and a pending Show completes.
    virtual void TearDown() = 0;
};

class IHatShopEquipAnnouncementPopupView {
public:
    virtual ~IHatShopEquipAnnouncementPopupView() = default;
    virtual void Show() = 0;
    virtual void SetPresenter(std::shared_ptr<IHatShopEquipAnnouncementPopupPresenter> presenter) = 0;
    // The popup's back-out tween; the popup is destroyed at its end.
    virtual Runtime::Task<void> ClosePopup() = 0;
};

class HatShopEquipAnnouncementPopupPresenter final
    : public IHatShopEquipAnnouncementPopupPresenter,
      public std::enable_shared_from_this<HatShopEquipAnnouncementPopupPresenter> {
public:
    // Raises ArgumentNullException without a view.
    explicit HatShopEquipAnnouncementPopupPresenter(IHatShopEquipAnnouncementPopupView* view);

    Runtime::Task<bool> Show() override;
    Runtime::Task<void> OnButtonClick() override;
    void TearDown() override;

private:
    IHatShopEquipAnnouncementPopupView* m_view;
    Runtime::TaskCompletionSource<bool> m_closed;
};

class HatShopEquipAnnouncementPopupView : public UI::GUIPopup, public IHatShopEquipAnnouncementPopupView {
public:
    using UI::GUIPopup::Init;
    // The popup's own Init, then the button's click, on the popup's layer and coordinator, asks the
    // presenter to close.
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;

    // The popup's own Show (with its completion callback) stays callable beside the view's.
    using UI::GUIPopup::Show;
    void Show() override { UI::GUIPopup::Show(); }
    void SetPresenter(std::shared_ptr<IHatShopEquipAnnouncementPopupPresenter> presenter) override {
        m_presenter = std::move(presenter);
    }
    Runtime::Task<void> ClosePopup() override { return BackAfterTweenAsync(); }

    UI::GUI::Button* Button() const { return m_button.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_button", s.m_button);
    }

    Engine::Ref<UI::GUI::Button> m_button;

protected:
    void OnDestroy() override;

private:
    Runtime::Task<void> OnButtonClicked();

    std::shared_ptr<IHatShopEquipAnnouncementPopupPresenter> m_presenter;
};

class HatShopEquipAnnouncementPopupFactory {
public:
    // Raises ArgumentNullException without a UI core.
    explicit HatShopEquipAnnouncementPopupFactory(std::shared_ptr<UI::IUICore> uiCore);

    // The view made and initialised on the UI core's full-screen popup stack, not shown, and its
    // presenter. InvalidOperationException when there is no stack or the view cannot be made.
    std::shared_ptr<IHatShopEquipAnnouncementPopupPresenter> Create();

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
};

// Registers the view by name for its template.
void RegisterHatShopEquipAnnouncementComponents();

}  // namespace Brask::Tezra::HatShop::Announcement::Popup
