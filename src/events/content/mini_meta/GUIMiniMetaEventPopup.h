#pragma once
// The mini-meta event's popup: the tracked metric as title and objective, its icon, the time left
// until the contest ends, the board, and at the end an overlay with the player's final place (with
// the place's reward, or without one). Its view model drives it through three observed values;
// the popup only shows them.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "events/content/mini_meta/GUIMiniMetaEventViewModel.h"
#include "server/model/events/leaderboards/LocalLeaderboardConfiguration.h"
#include "ui/core/GUIPopup.h"

namespace Engine {
class GameObject;
}
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::UI::GUI {
class Button;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Events::Content::Leaderboards {
class GUIEventLeaderboard;
class GUIEventLeaderboardFinishedOverlay;
class GUIEventLeaderboardRewardOverlay;
}  // namespace Brask::Tezra::Events::Content::Leaderboards

namespace Brask::Tezra::Events::MiniMeta {

struct GUIMiniMetaEventPopupInitContext : UI::GUIPopup::InitContextBase {
    MiniMetaEvent EventConfiguration;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
};

class GUIMiniMetaEventPopup : public UI::GUIPopup {
public:
    static constexpr const char* TemplatePath = "UI/Events/GUIMiniMetaEventPopup";

    using LeaderboardField = GameServer::Common::Models::Events::LeaderboardField;

    static constexpr const char* TITLE_FORMATTER = "Mini-Meta-{0}-Title";
    static constexpr const char* DESCRIPTION_FORMATTER = "Mini-Meta-{0}-Description";
    static constexpr const char* FLUNG_TITLE_FORMATTER = "Mini-Meta-{0}Flung-Title";
    static constexpr const char* FLUNG_DESCRIPTION_FORMATTER = "Mini-Meta-{0}Flung-Description";
    static constexpr const char* FEATHER_TITLE_FORMATTER = "Mini-Meta-{0}Feathers-Title";
    // A blank, not a dash, after "Mini": the texts are stored under this key.
    static constexpr const char* FEATHER_DESCRIPTION_FORMATTER = "Mini Meta-{0}Feathers-Description";

    // Left empty: the service locator's.
    void SetLocalization(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization) {
        m_localization = std::move(localization);
    }

    // InvalidCastException for another context; ArgumentNullException "EventConfiguration" or
    // "ServerTime" without one.
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    using UI::GUIPopup::Init;

    void OnTimeTick(Runtime::TimeSpan remainingTime);
    // The text keys of the title and the objective. A per-bird metric with a bird outside the
    // name table falls back to the metric's plain key (logged).
    static std::string GetTitleKey(LeaderboardField trackedField, const std::string& fieldId);
    static std::string GetDescriptionKey(LeaderboardField trackedField, const std::string& fieldId);
    std::string GetTitle(LeaderboardField trackedField, const std::string& fieldId) const;
    std::string GetDescription(LeaderboardField trackedField, const std::string& fieldId) const;

    // Closes the first mini-meta popup of the stack after its close tween.
    std::shared_ptr<UI::UIOperation> OnBackButtonClicked();
    // Sorts the rows by rank and shows them.
    void OnLeaderboardEntriesChanged(MiniMetaRows entries);
    // Shows the overlay of the final place: with its reward, or without.
    void OnEventFinished(const MiniMetaRow& position);
    void BindOverlayShown(std::function<void()> action) { m_onOverlayShown = std::move(action); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_eventName", s.m_eventName);
        v("m_eventObjective", s.m_eventObjective);
        v("m_timeLeftLabel", s.m_timeLeftLabel);
        v("m_rewardIcons", s.m_rewardIcons);
        v("m_leaderboardPanel", s.m_leaderboardPanel);
        v("m_returnButton", s.m_returnButton);
        v("m_rewardOverlayTemplate", s.m_rewardOverlayTemplate);
        v("m_finishedOverlayTemplate", s.m_finishedOverlayTemplate);
    }

private:
    static std::string KeyFor(LeaderboardField trackedField, const std::string& fieldId, bool title);
    std::string Localize(const std::string& key) const;

    Engine::Ref<Engine::Widgets::Label> m_eventName;
    Engine::Ref<Engine::Widgets::Label> m_eventObjective;
    Engine::Ref<Engine::Widgets::Label> m_timeLeftLabel;
    // One per metric, in the order of the metric's values.
    std::vector<Engine::Ref<Engine::GameObject>> m_rewardIcons;
    Engine::Ref<Content::Leaderboards::GUIEventLeaderboard> m_leaderboardPanel;
    Engine::Ref<UI::GUI::Button> m_returnButton;
    Engine::Ref<Content::Leaderboards::GUIEventLeaderboardRewardOverlay> m_rewardOverlayTemplate;
    Engine::Ref<Content::Leaderboards::GUIEventLeaderboardFinishedOverlay> m_finishedOverlayTemplate;
    std::function<void()> m_onOverlayShown;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

// The popup and the board widgets its template uses, by name.
void RegisterMiniMetaSceneComponents();

}  // namespace Brask::Tezra::Events::MiniMeta
