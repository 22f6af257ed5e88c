#pragma once
// The widgets of a live event's leaderboard: the panel with its recycled list of rows, opened
// centred on the local player's row; one row (rank, score, name, avatar with season frame, the
// tracked metric's icon, the place's reward, the local player's colours; tapping opens that
// player's profile); and the two overlays that tell the final place when the event is over,
// blocking their layer for their hide delay, then fading out.
//
// A recycled row keeps its reward container while the reward stays of the same type and
// identifier, and builds a new one when either changes, so it never shows another reward's art.
//
// The local player's id comes from the service locator's local player identity (else the
// player controller); the reward art, the locale and the profile popup launcher from the service
// locator at each use. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "events/core/leaderboards/EventLeaderboardElementData.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardContainerType.h"
#include "ui/widgets/InfiniteListPopulator.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Font;
class Label;
class Sprite;
}  // namespace Engine::Widgets
namespace Brask::Tezra::UI {
class AsyncOperation;
class UICoordinator;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::UI::GUI {
class Button;
}

namespace Brask::Tezra::Events::Content::Leaderboards {

using EventLeaderboardRows =
    std::vector<std::shared_ptr<::Brask::Tezra::Events::Leaderboards::EventLeaderboardElementData>>;

// The local player's id, or empty when no player service is there.
std::string EventLeaderboardLocalPlayerId();

class IGUILeaderboardPanel {
public:
    virtual ~IGUILeaderboardPanel() = default;
    virtual void ClearLeaderboard() = 0;
    virtual void SetActive(bool active) = 0;
    virtual void ShowLeaderboard(bool enable) = 0;
    virtual bool IsPopulated() const = 0;
    virtual void SetIsPopulated(bool populated) = 0;
};

class GUIEventLeaderboard final : public KXBehaviour, public IGUILeaderboardPanel {
public:
    // Gives every row the layer and opens the list centred on the local player's row (at its
    // start when there is none).
    void Init(const EventLeaderboardRows& elementDatas, std::shared_ptr<UI::UIInteractionLayer> layer);
    void PopulateLeaderboard(const EventLeaderboardRows& elementDatas, int32_t displayStartIndex);

    void ClearLeaderboard() override;
    void SetActive(bool active) override;
    void ShowLeaderboard(bool enable) override;
    bool IsPopulated() const override { return m_isPopulated; }
    void SetIsPopulated(bool populated) override { m_isPopulated = populated; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("_listPopulator", s._listPopulator);
        v("_elementsContainer", s._elementsContainer);
    }

private:
    Engine::Ref<UI::Widgets::InfiniteListPopulator> _listPopulator;
    Engine::Ref<Engine::GameObject> _elementsContainer;
    bool m_isPopulated = false;
};

class GUIEventLeaderboardEntry final : public UI::Widgets::InfiniteItemBehavior {
public:
    void Refresh(const std::shared_ptr<UI::Widgets::BaseInfiniteElementData>& data) override;
    // Opens the row's player's profile; a row without a player answers a finished operation.
    std::shared_ptr<UI::UIOperation> OnUserClicked();

    Engine::GameObject* RewardContainer() const { return m_rewardContainer.Get(); }
    const std::shared_ptr<::Brask::Tezra::Events::Leaderboards::EventLeaderboardElementData>& Data() const {
        return m_data;
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        InfiniteItemBehavior::SceneFields(v, s);
        v("m_playerRankLabel", s.m_playerRankLabel);
        v("m_playerScoreLabel", s.m_playerScoreLabel);
        v("m_playerNameLabel", s.m_playerNameLabel);
        v("m_goalObjects", s.m_goalObjects);
        v("m_leftBackground", s.m_leftBackground);
        v("m_rightBackground", s.m_rightBackground);
        v("m_localPlayerLeftBackgroundColor", s.m_localPlayerLeftBackgroundColor);
        v("m_localPlayerRightBackgroundColor", s.m_localPlayerRightBackgroundColor);
        v("m_localPlayerTextColor", s.m_localPlayerTextColor);
        v("m_localPlayerFont", s.m_localPlayerFont);
        v("m_opponentPlayerLeftBackgroundColor", s.m_opponentPlayerLeftBackgroundColor);
        v("m_opponentPlayerRightBackgroundColor", s.m_opponentPlayerRightBackgroundColor);
        v("m_opponentPlayerTextColor", s.m_opponentPlayerTextColor);
        v("m_opponentPlayerFont", s.m_opponentPlayerFont);
        v("m_rewardContainerParent", s.m_rewardContainerParent);
        v("m_rewardAmount", s.m_rewardAmount);
        v("m_rewardDisplay", s.m_rewardDisplay);
        v("m_playerImage", s.m_playerImage);
    }

private:
    void ShowReward(const Rewards::RewardPtr& reward);

    Engine::Ref<Engine::Widgets::Label> m_playerRankLabel;
    Engine::Ref<Engine::Widgets::Label> m_playerScoreLabel;
    Engine::Ref<Engine::Widgets::Label> m_playerNameLabel;
    std::vector<Engine::Ref<Engine::GameObject>> m_goalObjects;
    Engine::Ref<Engine::Widgets::Sprite> m_leftBackground;
    Engine::Ref<Engine::Widgets::Sprite> m_rightBackground;
    Engine::Color m_localPlayerLeftBackgroundColor = Engine::Color::White();
    Engine::Color m_localPlayerRightBackgroundColor = Engine::Color::White();
    Engine::Color m_localPlayerTextColor = Engine::Color::White();
    std::shared_ptr<Engine::Widgets::Font> m_localPlayerFont;
    Engine::Color m_opponentPlayerLeftBackgroundColor = Engine::Color::White();
    Engine::Color m_opponentPlayerRightBackgroundColor = Engine::Color::White();
    Engine::Color m_opponentPlayerTextColor = Engine::Color::White();
    std::shared_ptr<Engine::Widgets::Font> m_opponentPlayerFont;
    Engine::Ref<Engine::Transform> m_rewardContainerParent;
    Engine::Ref<Engine::Widgets::Label> m_rewardAmount;
    Engine::Ref<Engine::GameObject> m_rewardDisplay;
    // The object carrying the photo-or-avatar widget.
    Engine::Ref<Engine::GameObject> m_playerImage;

    Engine::Ref<Engine::GameObject> m_rewardContainer;
    // The type and identifier of the reward the container shows.
    std::optional<std::pair<int32_t, std::string>> m_rewardContainerKey;
    Engine::Ref<UI::GUI::Button> m_button;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<::Brask::Tezra::Events::Leaderboards::EventLeaderboardElementData> m_data;
};

// What both overlays share: block the layer, wait the hide delay, fade out over 0.25 s, then free
// the layer, deactivate and report.
class GUIEventLeaderboardOverlayBase : public KXBehaviour {
public:
    static constexpr float FadeDuration = 0.25f;
    float OverlayHideDelay() const noexcept { return m_overlayHideDelay; }

protected:
    void BlockAndHide(UI::UIInteractionLayer& layer, UI::UICoordinator& coordinator, std::function<void()> onShown);
    static std::string PositionText(int32_t position);

    float m_overlayHideDelay = 4.0f;

private:
    Engine::Routine HideAfterDelay(Engine::Ref<GUIEventLeaderboardOverlayBase> self,
                                   std::shared_ptr<UI::AsyncOperation> operation);
    std::function<void()> m_onShown;
};

class GUIEventLeaderboardRewardOverlay final : public GUIEventLeaderboardOverlayBase {
public:
    void Init(const Rewards::RewardPtr& reward, int32_t position, UI::UIInteractionLayer& layer,
              UI::UICoordinator& coordinator, std::function<void()> onShown);
    // Medium for rainbow feathers and the gachas, Large for everything else.
    static Rewards::Size SizeFor(Rewards::RewardModels::RewardType type);
    Engine::GameObject* RewardContainer() const { return m_rewardContainer.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_header", s.m_header);
        v("m_rewardTitle", s.m_rewardTitle);
        v("m_rewardAmount", s.m_rewardAmount);
        v("m_rewardContainerParent", s.m_rewardContainerParent);
        v("m_overlayHideDelay", s.m_overlayHideDelay);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_header;
    Engine::Ref<Engine::Widgets::Label> m_rewardTitle;
    Engine::Ref<Engine::Widgets::Label> m_rewardAmount;
    Engine::Ref<Engine::Transform> m_rewardContainerParent;
    Engine::Ref<Engine::GameObject> m_rewardContainer;
};

class GUIEventLeaderboardFinishedOverlay final : public GUIEventLeaderboardOverlayBase {
public:
    void Init(int32_t position, UI::UIInteractionLayer& layer, UI::UICoordinator& coordinator,
              std::function<void()> onShown);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_header", s.m_header);
        v("m_rewardTitle", s.m_rewardTitle);
        v("m_leaderboardPosition", s.m_leaderboardPosition);
        v("m_overlayHideDelay", s.m_overlayHideDelay);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_header;
    Engine::Ref<Engine::Widgets::Label> m_rewardTitle;
    Engine::Ref<Engine::Widgets::Label> m_leaderboardPosition;
};

}  // namespace Brask::Tezra::Events::Content::Leaderboards
