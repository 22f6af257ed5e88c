#pragma once
// The one-time announcement that deck building has opened, and the deck access button, which in
// this game has no effect (the deck popup is opened from the start screen's flock and its other
// openers).
//
// The announcement's flag is written as soon as it is shown, so an announcement the player
// leaves (or the app stops) while it is open is not shown again.
//
// Main thread only.

#include <memory>
#include <string>

#include "commons/persistence/IRepository.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::UI {
class GUIPopup;
class UICoordinator;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Flock {

constexpr const char* kHasSeenBuildYourDeckAnnouncement = "hasSeenBuildYourDeckAnnouncement";

class IAnnouncementPresenter {
public:
    virtual ~IAnnouncementPresenter() = default;
    // Ends with true when the popup has closed.
    virtual Runtime::Task<bool> Show() = 0;
    virtual Runtime::Task<void> Close() = 0;
};

class IAnnouncementView {
public:
    virtual ~IAnnouncementView() = default;
    virtual void Initialize(UI::GUIPopup* popupView) = 0;
    // Binds the popup's back action to the presenter's Close.
    virtual void SetPresenter(std::weak_ptr<IAnnouncementPresenter> presenter) = 0;
    virtual Runtime::Task<void> Show() = 0;
    virtual Runtime::Task<void> BackAfterTween() = 0;
};

class AnnouncementPresenter final : public IAnnouncementPresenter {
public:
    using Flags = Commons::Repositories::IRepository<bool>;
    AnnouncementPresenter(std::shared_ptr<IAnnouncementView> view, std::shared_ptr<Flags> flags);
    Runtime::Task<bool> Show() override;
    Runtime::Task<void> Close() override;

private:
    std::shared_ptr<IAnnouncementView> m_view;
    std::shared_ptr<Flags> m_flags;
    Runtime::TaskCompletionSource<bool> m_closed;
};

// The scene component: it works through the full-screen popup it sits on.
class AnnouncementView final : public Engine::Behaviour, public IAnnouncementView {
public:
    void Initialize(UI::GUIPopup* popupView) override;
    void SetPresenter(std::weak_ptr<IAnnouncementPresenter> presenter) override;
    Runtime::Task<void> Show() override;
    Runtime::Task<void> BackAfterTween() override;

    template <class V, class Self>
    static void SceneFields(V&, Self&) {}

protected:
    void OnDestroy() override { m_presenter.reset(); }

private:
    Engine::Ref<UI::GUIPopup> m_popup;
    std::weak_ptr<IAnnouncementPresenter> m_presenter;
};

class AnnouncementFactory final {
public:
    // `view` is the announcement on its popup; `flags` the director's.
    AnnouncementFactory(std::shared_ptr<IAnnouncementView> view, UI::GUIPopup* popupView,
                        std::shared_ptr<AnnouncementPresenter::Flags> flags);
    std::shared_ptr<IAnnouncementPresenter> CreatePresenter();

private:
    std::shared_ptr<IAnnouncementView> m_view;
    Engine::Ref<UI::GUIPopup> m_popup;
    std::shared_ptr<AnnouncementPresenter::Flags> m_flags;
};

class IBuildYourDeckButtonView {
public:
    virtual ~IBuildYourDeckButtonView() = default;
    virtual void SetActive(bool active) = 0;
};

// Keeps none of what it is given: the button is never shown and never pressed.
class BuildYourDeckButtonPresenter final {
public:
    template <class... Unused>
    explicit BuildYourDeckButtonPresenter(const Unused&...) {}
    void Init() {}
    void UpdateVisibility() {}
    Runtime::Task<void> OnButtonPressed();
};

class BuildYourDeckButtonView final : public Engine::Behaviour, public IBuildYourDeckButtonView {
public:
    void Init(std::shared_ptr<UI::UIInteractionLayer>, std::shared_ptr<UI::UICoordinator>) {}
    void SetPresenter(std::shared_ptr<BuildYourDeckButtonPresenter> presenter) { (void)presenter; }
    void SetActive(bool) override {}
    void SetEnabled(bool) {}

    template <class V, class Self>
    static void SceneFields(V&, Self&) {}
};

void RegisterDeckAnnouncementSceneComponents();

}  // namespace Brask::Tezra::Flock
