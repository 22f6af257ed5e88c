#pragma once
// The reload-room popup: shows the price of the next reload of the current
// room, takes the gems (or a free use, or the first reload ever as the guided
// tutorial) and reports the player's decision to the HUD's reload button,
// which has the run rebuild the room. The popup never touches the room: its
// results are the decision, the run's reload count, the gem withdrawal and a
// gems-spent record.
//
// While it is open the run's game time stands (ReloadRoomToggledEventArgs is
// a pause reason), so its waits count real time. Closing without a decision
// (cancel, the back button, the back key, a tear-down) is a cancel: the
// decision false and the toggled event false, each once.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "game/ports/shell/InGameActionTutorial.h"
#include "game/screens/in_run/InGameActionPayment.h"
#include "game/screens/in_run/PaidActionPresenter.h"
#include "runtime/Event.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Engine {
class Transform;
class Animator;
}  // namespace Engine

namespace Brask::Tezra::RunScreens {

// What the presenter asks of the popup's widgets besides the price.
class IReloadRoomPopupView : public IPaidActionView {
public:
    virtual void EnableReloadButton(bool enable) = 0;
    virtual Engine::Transform* ReloadButtonTransform() = 0;
    // Closes with the closing animation.
    virtual void CloseAfterTween() = 0;
};

class ReloadRoomPopupPresenter final : public PaidActionPresenter {
public:
    static constexpr float kDelayBeforeDecision = 0.5f;
    static constexpr float kDelayBeforeClosing = 2.0f;

    ReloadRoomPopupPresenter(IReloadRoomPopupView& view, InGameActionServices services);
    ~ReloadRoomPopupPresenter() override;

    // Builds the free-use and tutorial presenters, reads the run's reload
    // count, prices the next reload, holds the gems bar and sends the toggled event.
    void Open();
    std::shared_ptr<UI::UIOperation> OnReloadPressed() { return Purchase(); }
    std::shared_ptr<UI::UIOperation> CancelReload();
    // A close without a decision: counted as a cancel.
    void OnClosingWithoutDecision();
    // Releases the gems bar, ends the tutorial; a popup torn down without a
    // decision counts as cancelled.
    void TearDown();

    // Raised once: true to reload, false cancelled.
    Runtime::EventSource<bool>& UserDecision() noexcept { return m_userDecision; }
    bool HasDecided() const noexcept { return m_decided; }
    int32_t ReloadCount() const noexcept { return m_reloadCount; }
    Run::IRun* CurrentRun() const noexcept { return m_services.CurrentRun; }

    void EnableButton(bool enable) override { m_view.EnableReloadButton(enable); }
    Engine::Transform* GetButtonTransform() override { return m_view.ReloadButtonTransform(); }

private:
    int32_t Uses() const override { return m_reloadCount; }
    std::string PurchaseDetails() const override;
    std::shared_ptr<Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase> ConfirmationStrategy()
        const override;
    void Perform(std::shared_ptr<UI::AsyncOperation> operation, int32_t gemsPaid) override;
    Engine::Routine Reload(std::shared_ptr<UI::AsyncOperation> operation);
    void Decide(bool reload);

    IReloadRoomPopupView& m_view;
    int32_t m_reloadCount = 0;
    bool m_decided = false;
    bool m_reloading = false;
    ToggledEventGuard m_toggled;
    Runtime::Event<bool> m_userDecision;
};

// The popup on the full-screen popup stack; its services come from the service locator.
class GUIReloadRoomPopup : public UI::GUIFullscreenPopup, public IReloadRoomPopupView {
public:
    // No layer of its own, the back button shown, interaction blocked.
    struct InitContext : InitContextBase {
        InitContext() : InitContextBase(nullptr, false, true) {}
        // None: the service locator's.
        std::optional<InGameActionServices> Services;
    };

    GUIReloadRoomPopup();
    ~GUIReloadRoomPopup() override;

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    using UI::GUIFullscreenPopup::Show;
    void Show(std::function<void()> onDone) override;
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;
    void TearDown() override;
    // Places the run's background (the golden-pig content in a golden-pig challenge).
    virtual void InitContent();

    // After Init; before it an invalid-operation error.
    Runtime::EventSource<bool>& UserDecision();
    ReloadRoomPopupPresenter* Presenter() const noexcept { return m_presenter.get(); }
    // A rewarded video watched to the end: the reload without any charge, its
    // operation tracked on the popup's layer.
    void OnFullVideoWatched();

    void ShowCost(bool shown, int32_t cost) override;
    void ShowZeroCostIcon(bool shown) override;
    void EnableReloadButton(bool enable) override;
    Engine::Transform* ReloadButtonTransform() override;
    Engine::Widgets::Label* FreeUsageLabel() override { return m_freeUsageStatusLabel.Get(); }
    void CloseAfterTween() override { BackAfterTween(); }
    Engine::Behaviour* RoutineHost() override { return this; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("backgroundParent", s.backgroundParent);
        v("m_reloadButton", s.m_reloadButton);
        v("m_cancelButton", s.m_cancelButton);
        v("m_costLabel", s.m_costLabel);
        v("m_zeroCostIcon", s.m_zeroCostIcon);
        v("m_freeUsageStatusLabel", s.m_freeUsageStatusLabel);
    }

    Engine::Ref<Engine::Transform> backgroundParent;
    Engine::Ref<UI::GUI::Button> m_reloadButton;
    Engine::Ref<UI::GUI::Button> m_cancelButton;
    // Stands in for the shop's price label: shows the gem price as a number.
    Engine::Ref<Engine::Widgets::Label> m_costLabel;
    Engine::Ref<Engine::GameObject> m_zeroCostIcon;
    Engine::Ref<Engine::Widgets::Label> m_freeUsageStatusLabel;

private:
    void BindButtons();

    std::unique_ptr<ReloadRoomPopupPresenter> m_presenter;
};

// The full-screen effect shown from a confirmed reload until the rebuilt room is active.
struct ReloadRoomAudioEventArgs {
    std::string AnimationStatus;
};

class GUIReloadRoomEffect : public KXBehaviour {
public:
    // Plays the end of the loop; the closing animation destroys the effect.
    void EndEffect();
    // The end of the closing animation.
    void AnimationOutCompleted();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animator", s.m_animator);
    }
    Engine::Ref<Engine::Animator> m_animator;

protected:
    void Awake() override;
};

}  // namespace Brask::Tezra::RunScreens
