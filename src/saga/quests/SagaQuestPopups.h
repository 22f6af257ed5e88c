#pragma once
// The saga quests' popups: the quest popup that the map opens in place of the screen before a
// level while a chapter's quest is open (go to the target, unlock once reached, close), and the
// quest-completed popup that stays while the reward is handed out.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/tasks/Task.h"
#include "saga/quests/SagaQuests.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
class UIOperation;
}

namespace Brask::Tezra::Saga::Quests::UI {

namespace TezraUI = ::Brask::Tezra::UI;

// Completes once `operation` has finished (at once for none), looking once a frame.
Runtime::Task<void> WaitUntilFinishedAsync(std::shared_ptr<TezraUI::UIOperation> operation);

class SagaQuestPopupProgressView final : public KXBehaviour {
public:
    // Reads "current/target"; the check mark shows once the target is reached.
    void SetProgress(int32_t current, int32_t target);
    void Bind(Engine::Widgets::Label* label, Engine::GameObject* checkMark) {
        m_label = label;
        m_checkMark = checkMark;
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_label", s.m_label);
        v("m_checkMark", s.m_checkMark);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_label;
    Engine::Ref<Engine::GameObject> m_checkMark;
};

class SagaQuestPopupIcon final : public KXBehaviour {
public:
    const std::string& QuestType() const noexcept { return m_questType; }
    void SetQuestType(std::string type) { m_questType = std::move(type); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_questType", s.m_questType);
    }

private:
    std::string m_questType;
};

class SagaQuestPopupIcons final : public KXBehaviour {
public:
    // Exactly the icons of the type are active.
    void SetQuestType(const std::string& type);
    void Bind(std::vector<SagaQuestPopupIcon*> icons);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_icons", s.m_icons);
    }

private:
    std::vector<Engine::Ref<SagaQuestPopupIcon>> m_icons;
};

// The quest popup's view as its presenter uses it.
class ISagaQuestPopupView {
public:
    virtual ~ISagaQuestPopupView() = default;
    virtual void SetButtonGoToTargetListener(TezraUI::ClickAsyncDelegate handler) = 0;
    virtual void SetButtonUnlockListener(TezraUI::ClickAsyncDelegate handler) = 0;
    virtual void SetButtonCloseListener(TezraUI::ClickAsyncDelegate handler) = 0;
    virtual void SetQuestType(const std::string& type) = 0;
    virtual void SetDescription(const std::string& text) = 0;
    // The label and check mark, and which buttons show: go-to-target and close below the target,
    // unlock alone once it is reached.
    virtual void SetProgress(int32_t current, int32_t target) = 0;
    virtual void ShowView() = 0;
    // The hide tween, waited for a frame at a time until it has finished.
    virtual Runtime::Task<void> HideAfterTweenAsync() = 0;
};

class SagaQuestPopupView final : public TezraUI::GUIPopup, public ISagaQuestPopupView {
public:
    void SetButtonGoToTargetListener(TezraUI::ClickAsyncDelegate handler) override;
    void SetButtonUnlockListener(TezraUI::ClickAsyncDelegate handler) override;
    void SetButtonCloseListener(TezraUI::ClickAsyncDelegate handler) override;
    void SetQuestType(const std::string& type) override;
    void SetDescription(const std::string& text) override;
    void SetProgress(int32_t current, int32_t target) override;
    void ShowView() override { Show(); }
    Runtime::Task<void> HideAfterTweenAsync() override;
    // The presenter lives as long as the view's object, whose buttons call it.
    void KeepPresenter(std::shared_ptr<void> presenter) { m_presenter = std::move(presenter); }

    TezraUI::GUI::Button* GoToTargetButton() const { return m_buttonGoToTarget.Get(); }
    TezraUI::GUI::Button* UnlockButton() const { return m_buttonUnlock.Get(); }
    TezraUI::GUI::Button* CloseButton() const { return m_buttonClose.Get(); }
    // For an owner that builds the view in code (a template sets the fields).
    void Bind(TezraUI::GUI::Button* goToTarget, TezraUI::GUI::Button* unlock, TezraUI::GUI::Button* close,
              SagaQuestPopupIcons* icons, Engine::Widgets::Label* description, SagaQuestPopupProgressView* progress);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        TezraUI::GUIPopup::SceneFields(v, s);
        v("m_buttonGoToTarget", s.m_buttonGoToTarget);
        v("m_buttonUnlock", s.m_buttonUnlock);
        v("m_buttonClose", s.m_buttonClose);
        v("m_icons", s.m_icons);
        v("m_description", s.m_description);
        v("m_progress", s.m_progress);
    }

private:
    void SetListener(TezraUI::GUI::Button* button, TezraUI::ClickAsyncDelegate handler);

    Engine::Ref<TezraUI::GUI::Button> m_buttonGoToTarget;
    Engine::Ref<TezraUI::GUI::Button> m_buttonUnlock;
    Engine::Ref<TezraUI::GUI::Button> m_buttonClose;
    Engine::Ref<SagaQuestPopupIcons> m_icons;
    Engine::Ref<Engine::Widgets::Label> m_description;
    Engine::Ref<SagaQuestPopupProgressView> m_progress;
    std::shared_ptr<void> m_presenter;
};

class SagaQuestPopupPresenter {
public:
    // Binds the three buttons. `view` must outlive the presenter's clicks; the controller and the
    // analytics must be given.
    SagaQuestPopupPresenter(ISagaQuestPopupView* view, std::shared_ptr<SagaQuestsController> controller,
                            std::shared_ptr<SagaQuestsAnalytics> analytics);

    void SetQuest(std::shared_ptr<ISagaQuest> quest);
    void Show();

    Runtime::Task<void> OnViewButtonGoToTargetClickAsync();
    Runtime::Task<void> OnViewButtonUnlockClickAsync();
    Runtime::Task<void> OnViewButtonCloseClickAsync();

private:
    Runtime::Task<void> CloseAsync(bool isTransitionPerformed);
    bool IsQuestAtTarget() const;

    ISagaQuestPopupView* m_view;
    std::shared_ptr<SagaQuestsController> m_controller;
    std::shared_ptr<SagaQuestsAnalytics> m_analytics;
    std::shared_ptr<ISagaQuest> m_quest;
};

// Views made on the UI core's full-screen popup stack, hidden until shown.
class SagaQuestPopupPresenterFactory {
public:
    // The controller and the UI core of the service locator.
    static std::shared_ptr<SagaQuestPopupPresenter> Create();
};

class SagaQuestCompletedPopupView final : public TezraUI::GUIPopup {};

class SagaQuestCompletedPopupPresenter final : public ISagaQuestCompletedPopup {
public:
    explicit SagaQuestCompletedPopupPresenter(SagaQuestCompletedPopupView* view) : m_view(view) {}
    void Show() override;
    void Hide() override;

private:
    Engine::Ref<SagaQuestCompletedPopupView> m_view;
};

class SagaQuestCompletedPopupPresenterFactory final : public ISagaQuestCompletedPopupFactory {
public:
    // Null (logged) when no view can be made.
    std::shared_ptr<ISagaQuestCompletedPopup> Create() override;
};

}  // namespace Brask::Tezra::Saga::Quests::UI
