#pragma once
// The clan climb widget: the clan's progress towards its next milestone, the player's place on
// the clan leaderboard and the time left, with a button that opens the event popup. The tower's
// intro popup binds it with its interaction layer; the floors reward step binds it without the
// button and the countdown and plays the arrival of the floors just climbed.
//
// The widget shows the provider's state at the moment it is bound; only the countdown keeps
// running. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "server/model/clans/Clan.h"
#include "ui/core/UICoordinator.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
class ProgressBar;
class Sprite;
}  // namespace Engine::Widgets
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}
namespace Brask::Tezra::UI::GUI {
class Button;
}
namespace Brask::Tezra::UI::Components {
class TimeLabelView;
class TimeLabelPresenter;
class TimeLabelPresenterFactory;
}  // namespace Brask::Tezra::UI::Components
namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup {
class ClanClimbEventPopupFactory;
}
namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup::Leaderboard {
class ClanClimbLeaderboardEntryView;
}

namespace Brask::Tezra::Events::ClanClimb {

class ClanClimbProvider;

// The milestone bar of the widget with its "current/threshold" label, or the complete label once
// every milestone is reached.
class WidgetProgressionView final : public Engine::Behaviour {
public:
    static constexpr const char* PROGRESSION_FORMAT = "{0}/{1}";

    // True shows the progression label and hides the complete label; false the reverse.
    void SetLabelActive(bool active);
    void SetProgression(float value);
    void SetProgressionLabel(const std::string& text);
    Engine::Transform* RewardSlot() const { return rewardSlot.Get(); }
    // Counts from `from` to `to` one floor a step over `durationSeconds`; equal ends show the
    // value once without waiting; a threshold of 0 shows the complete state instead.
    Engine::Routine Animate(int32_t from, int32_t to, int32_t threshold, float durationSeconds);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("progressionLabel", s.progressionLabel);
        v("completeLabel", s.completeLabel);
        v("progressionBar", s.progressionBar);
        v("rewardSlot", s.rewardSlot);
    }

private:
    void ShowProgress(int32_t current, int32_t threshold);

    Engine::Ref<Engine::Widgets::Label> progressionLabel;
    Engine::Ref<Engine::Widgets::Label> completeLabel;
    Engine::Ref<Engine::Widgets::ProgressBar> progressionBar;
    Engine::Ref<Engine::Transform> rewardSlot;
};

class ClanClimbWidgetView final : public Engine::Behaviour {
public:
    void SetJoinClanContentActive(bool active) { SetObjectActive(joinClanContent, active); }
    void SetLeaderboardContentActive(bool active) { SetObjectActive(leaderboardContent, active); }
    void SetArrowActive(bool active) { SetObjectActive(arrow, active); }
    void SetActiveButtonSpriteActive(bool active);
    void SetInactiveButtonSpriteActive(bool active);
    void SetJoinClanLabelActive(bool active);
    void SetLeaderboardsLabelActive(bool active);
    void SetTimeLabelActive(bool active);
    void SetGracePeriodLabelActive(bool active);
    void SetPositionLabel(const std::string& text);
    void SetAvatar(const GameServer::Common::Models::Clans::ClanPlayer& player);
    void SetBadge(int32_t index);
    // Shows the button and binds the click handler on the layer.
    void SetButton(Brask::Tezra::UI::ClickAsyncDelegate clickHandler,
                   std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer);
    Brask::Tezra::UI::Components::TimeLabelView* TimeLabelView() const { return timeLabel.Get(); }
    WidgetProgressionView* ProgressionView() const { return progressionView.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("joinClanContent", s.joinClanContent);
        v("leaderboardContent", s.leaderboardContent);
        v("button", s.button);
        v("progressionView", s.progressionView);
        v("arrow", s.arrow);
        v("entry", s.entry);
        v("activeButton", s.activeButton);
        v("inactiveButton", s.inactiveButton);
        v("joinClanLabel", s.joinClanLabel);
        v("leaderboardsLabel", s.leaderboardsLabel);
        v("timeLabel", s.timeLabel);
        v("gracePeriodLabel", s.gracePeriodLabel);
    }

protected:
    void OnDestroy() override;

private:
    static void SetObjectActive(const Engine::Ref<Engine::GameObject>& object, bool active);

    Engine::Ref<Engine::GameObject> joinClanContent;
    Engine::Ref<Engine::GameObject> leaderboardContent;
    Engine::Ref<Brask::Tezra::UI::GUI::Button> button;
    Engine::Ref<WidgetProgressionView> progressionView;
    Engine::Ref<Engine::GameObject> arrow;
    Engine::Ref<UI::LeaderboardPopup::Leaderboard::ClanClimbLeaderboardEntryView> entry;
    Engine::Ref<Engine::Widgets::Sprite> activeButton;
    Engine::Ref<Engine::Widgets::Sprite> inactiveButton;
    Engine::Ref<Engine::Widgets::Label> joinClanLabel;
    Engine::Ref<Engine::Widgets::Label> leaderboardsLabel;
    Engine::Ref<Brask::Tezra::UI::Components::TimeLabelView> timeLabel;
    Engine::Ref<Engine::Widgets::Label> gracePeriodLabel;
};

class ClanClimbWidgetPresenter {
public:
    static constexpr int32_t NO_THRESHOLD = 0;
    static constexpr float COMPLETE_PROGRESSION = 1.0f;
    static constexpr float PROGRESSION_ANIMATION_DURATION = 0.8f;

    ClanClimbWidgetPresenter(std::shared_ptr<Brask::Tezra::UI::Components::TimeLabelPresenterFactory> timeLabels,
                             std::shared_ptr<ClanClimbProvider> provider,
                             std::shared_ptr<UI::LeaderboardPopup::ClanClimbEventPopupFactory> popupFactory,
                             ClanClimbWidgetView* view);

    // With the button on the layer and the countdown.
    void Initialize(std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer);
    // Content, bar and badge only.
    void Initialize();
    Engine::Routine Animate(int32_t amountReceived);

    int32_t GetCurrentThreshold() const;
    bool HasCurrentMilestone(int32_t& currentThreshold) const;
    bool IsInGracePeriod() const;
    int32_t GetIndex() const;
    bool HasClan() const { return true; }
    bool IsFeatureAvailable() const { return true; }
    GameServer::Common::Models::Clans::ClanPlayer GetClanPlayer() const;
    Brask::Tezra::UI::ClickAsyncDelegate GetButtonPressedDelegate();
    // The running countdown, none without one.
    std::shared_ptr<Brask::Tezra::UI::Components::TimeLabelPresenter> Countdown() const { return m_countdown; }

private:
    void InitializeBaseContent();
    void InitializeProgressBar();

    std::shared_ptr<Brask::Tezra::UI::Components::TimeLabelPresenterFactory> m_timeLabels;
    std::shared_ptr<ClanClimbProvider> m_provider;
    std::shared_ptr<UI::LeaderboardPopup::ClanClimbEventPopupFactory> m_popupFactory;
    Engine::Ref<ClanClimbWidgetView> m_view;
    std::shared_ptr<Brask::Tezra::UI::Components::TimeLabelPresenter> m_countdown;
};

// Made anew for each consumer.
class ClanClimbWidgetFactory {
public:
    ClanClimbWidgetFactory(std::shared_ptr<ClanClimbProvider> provider,
                           std::shared_ptr<UI::LeaderboardPopup::ClanClimbEventPopupFactory> popupFactory,
                           std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                           std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);
    std::shared_ptr<ClanClimbWidgetPresenter> Create(ClanClimbWidgetView* view);

private:
    std::shared_ptr<ClanClimbProvider> m_provider;
    std::shared_ptr<UI::LeaderboardPopup::ClanClimbEventPopupFactory> m_popupFactory;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

void RegisterClanClimbWidgetSceneComponents();

}  // namespace Brask::Tezra::Events::ClanClimb
