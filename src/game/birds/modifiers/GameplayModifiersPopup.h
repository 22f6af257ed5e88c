#pragma once
// The run-start popup that tells the player which gameplay modifiers are on, and its analytics.
//
// The presenter fills the view from the enabled list (title, bottom message, the layout for the
// number of modifiers, a description and an image per modifier) and its task ends when the popup
// closes. The view calls the presenter's PopupClosed exactly once: at its teardown, or when it is
// destroyed any other way, so the run-start flow never waits for good. A list longer than the
// layouts (a modifier repeated by the server) uses the last layout and fills the slots it has,
// with an error log.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "game/birds/modifiers/GameplayModifiers.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::GameplayModifiers::Analytics {

// The type names joined by "," in list order ("BiggerBirds,LowGravity").
class ModifiersStringParser {
public:
    std::string Parse(const std::vector<GameplayModifierType>& modifiers) const;
};

class IGameplayModifiersAnalytics {
public:
    virtual ~IGameplayModifiersAnalytics() = default;
    virtual void PopupShown(const std::vector<GameplayModifierType>& modifiers) = 0;
    // Adds "level_modifiers" when modifiers are enabled.
    virtual void AddToPlayerState(std::unordered_map<std::string, std::string>& playerState) = 0;
    virtual void PopupClosed(const std::vector<GameplayModifierType>& modifiers) = 0;
};

class GameplayModifiersAnalytics final : public IGameplayModifiersAnalytics {
public:
    static constexpr const char* kPopupId = "gameplay_modifier";
    static constexpr const char* kPlayerStateKey = "level_modifiers";

    GameplayModifiersAnalytics(std::shared_ptr<GameStates::IEventManager> eventManager,
                               std::shared_ptr<Repositories::IGameplayModifiersRepository> repository);

    void PopupShown(const std::vector<GameplayModifierType>& modifiers) override;
    void AddToPlayerState(std::unordered_map<std::string, std::string>& playerState) override;
    void PopupClosed(const std::vector<GameplayModifierType>& modifiers) override;

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Repositories::IGameplayModifiersRepository> m_repository;
    ModifiersStringParser m_stringParser;
};

}  // namespace Brask::Tezra::GameplayModifiers::Analytics

namespace Brask::Tezra::GameplayModifiers::UI {

class GameplayModifiersPresenter;

class IGameplayModifiersView {
public:
    virtual ~IGameplayModifiersView() = default;
    virtual void SetPresenter(std::shared_ptr<GameplayModifiersPresenter> presenter) = 0;
    virtual void SetTitle(const std::string& text) = 0;
    virtual void SetBottomMessage(const std::string& text) = 0;
    virtual void Show() = 0;
    // Shows the layout for `count` modifiers and hides the others.
    virtual void SetModifiersVisibility(int32_t count) = 0;
    virtual void SetModifierDescription(int32_t count, int32_t index, const std::string& text) = 0;
    // Replaces the children of image container `index` by the template at the content path.
    virtual void SetModifierImage(int32_t count, int32_t index, const std::string& templatePath) = 0;
};

class GameplayModifiersPresenter {
public:
    static constexpr const char* GAMEPLAY_MODIFIERS = "GameplayModifiers";
    static constexpr const char* TITLE = "Title";
    static constexpr const char* DESC = "Desc";
    static constexpr const char* LOCAKEY_DOUBLE_TROUBLE = "GameplayModifiers-Double-Trouble";
    static constexpr const char* LOCAKEY_BOTTOM_MESSAGE = "GameplayModifiers-Bottom-Message";
    static constexpr const char* RESOURCES_PATH = "Run/GameplayModifiers/";

    GameplayModifiersPresenter(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                               IGameplayModifiersView* view,
                               std::shared_ptr<Analytics::IGameplayModifiersAnalytics> analytics,
                               std::shared_ptr<Repositories::IGameplayModifiersRepository> repository);

    // Completed at once without modifiers (no popup); else true once the popup has closed.
    Runtime::Task<bool> TryShowPopup();
    // The view's teardown (or its destruction): reports the close and ends the task. Once only.
    void PopupClosed();

private:
    std::string Key(GameplayModifierType type, const char* part) const;

    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    IGameplayModifiersView* m_view;
    std::shared_ptr<Analytics::IGameplayModifiersAnalytics> m_analytics;
    std::shared_ptr<Repositories::IGameplayModifiersRepository> m_repository;
    std::optional<Runtime::TaskCompletionSource<bool>> m_taskCompletion;
    std::vector<GameplayModifierType> m_enabledModifiers;
    bool m_closed = false;
};

// Makes the view on the full-screen popup stack without showing it, and its presenter.
class GameplayModifiersViewFactory {
public:
    // Null when there is no UI core or popup stack, or the view destroyed itself while waking; the
    // popup stack's KeyNotFoundException when the UI configuration maps no template to the view.
    std::shared_ptr<GameplayModifiersPresenter> Create();
};

}  // namespace Brask::Tezra::GameplayModifiers::UI

namespace Brask::Tezra::GameplayModifiers::UI::Views {

// The layout for one number of modifiers: a label and an image container per slot.
class ModifiersView : public KXBehaviour {
public:
    std::vector<Engine::Ref<Engine::Widgets::Label>> m_texts;
    std::vector<Engine::Ref<Engine::Transform>> m_imageContainers;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_texts", s.m_texts);
        v("m_imageContainers", s.m_imageContainers);
    }
};

class GameplayModifiersView final : public Tezra::UI::GUIFullscreenPopup, public IGameplayModifiersView {
public:
    Engine::Ref<Engine::Widgets::Label> m_title;
    Engine::Ref<Engine::Widgets::Label> m_bottomMessage;
    // Entry n - 1 is the layout for n modifiers.
    std::vector<Engine::Ref<ModifiersView>> m_modifiersView;

    void SetPresenter(std::shared_ptr<GameplayModifiersPresenter> presenter) override;
    void SetTitle(const std::string& text) override;
    void SetBottomMessage(const std::string& text) override;
    // The view's Show opens the popup; the popup's own Show stays reachable with its callback.
    void Show() override;
    void Show(std::function<void()> onDone) override { GUIFullscreenPopup::Show(std::move(onDone)); }
    void SetModifiersVisibility(int32_t count) override;
    void SetModifierDescription(int32_t count, int32_t index, const std::string& text) override;
    void SetModifierImage(int32_t count, int32_t index, const std::string& templatePath) override;
    void TearDown() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tezra::UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_title", s.m_title);
        v("m_bottomMessage", s.m_bottomMessage);
        v("m_modifiersView", s.m_modifiersView);
    }

protected:
    void OnDestroy() override;

private:
    // The layout for `count` modifiers (the last one for more than there are), or none.
    ModifiersView* Layout(int32_t count) const;
    void NotifyClosed();

    std::shared_ptr<GameplayModifiersPresenter> m_presenter;
};

}  // namespace Brask::Tezra::GameplayModifiers::UI::Views
