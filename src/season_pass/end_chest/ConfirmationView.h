#pragma once
// The end chest confirmation popup's view: the chest's points, accept and decline. The adapter keeps
// the presenter's click handlers; a view that is gone reads as closed.
//
// Main thread only.

#include <memory>
#include <string>
#include <utility>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/end_chest/EndChestPopup.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::SeasonPass::EndChest::ConfirmationPopup {

class ConfirmationView final : public KXBehaviour, public UI::IPopupViewInitializable {
public:
    void Initialize(UI::IPopupView& popupView) override;

    // Binds back and decline to `close`, accept to `collect`, opens the popup and completes once it
    // has closed.
    Runtime::Task<void> ShowAsync(UI::ClickAsyncDelegate close, UI::ClickAsyncDelegate collect);
    void SetSeasonPoints(const std::string& text);
    // The popup animates out and leaves the stack; the showing then completes.
    Runtime::Task<void> BackAfterTweenAsync();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("seasonPointsLabel", s.seasonPointsLabel);
        v("acceptButton", s.acceptButton);
        v("declineButton", s.declineButton);
    }

    Engine::Ref<Engine::Widgets::Label> seasonPointsLabel;
    Engine::Ref<UI::GUI::Button> acceptButton;
    Engine::Ref<UI::GUI::Button> declineButton;

private:
    UI::IPopupView* m_popupView = nullptr;
    Runtime::TaskCompletionSource<bool> m_waitResponseTask;
};

class ConfirmationViewAdapter final : public IConfirmationView {
public:
    explicit ConfirmationViewAdapter(Engine::Ref<ConfirmationView> view) : m_view(std::move(view)) {}

    ClickHandlerList& CloseButtonClicked() override { return m_close; }
    ClickHandlerList& CollectButtonClicked() override { return m_collect; }
    void SetSeasonPoints(const std::string& text) override;
    Runtime::Task<void> ShowAsync() override;
    Runtime::Task<void> BackAfterTweenAsync() override;

private:
    Engine::Ref<ConfirmationView> m_view;
    ClickHandlerList m_close;
    ClickHandlerList m_collect;
};

void RegisterConfirmationSceneComponents();

}  // namespace Brask::Tezra::SeasonPass::EndChest::ConfirmationPopup
