#pragma once
// Pieces a jetpack-run board can draw its rows with (no flow uses them yet): the sprite tint of a
// pet bird by its level, and one row's colours, fonts and reward.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "events/content/leaderboards/LeaderboardBase.h"

namespace Engine {
class GameObject;
}
namespace Engine::Widgets {
class Font;
class Label;
class Sprite;
}  // namespace Engine::Widgets

namespace Brask::Tezra::Events::JetpackRun {

class GUIJetpackRunHatchlingSpriteController final : public KXBehaviour {
public:
    // One colour per level from level 1; a level outside the list takes the first colour.
    void Init(int32_t hatchlingLevel);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_hatchlingSprite", s.m_hatchlingSprite);
        v("m_hatchlingColors", s.m_hatchlingColors);
    }

private:
    Engine::Ref<Engine::Widgets::Sprite> m_hatchlingSprite;
    std::vector<Engine::Color> m_hatchlingColors;
};

// One row of a jetpack-run board; its owner hands it the row's scene objects.
class GUIJetpackRunLeaderboardElement {
public:
    struct Widgets {
        Engine::Widgets::Label* Name = nullptr;
        Engine::Widgets::Label* Position = nullptr;
        Engine::Widgets::Label* Score = nullptr;
        Engine::Widgets::Label* RewardAmount = nullptr;
        Engine::GameObject* RewardHolder = nullptr;
        Engine::Widgets::Sprite* BackgroundLeft = nullptr;
        Engine::Widgets::Sprite* BackgroundRight = nullptr;
    };
    struct Look {
        Engine::Color OddPositionLeftColour = Engine::Color::White();
        Engine::Color EvenPositionLeftColour = Engine::Color::White();
        Engine::Color OddPositionRightColour = Engine::Color::White();
        Engine::Color EvenPositionRightColour = Engine::Color::White();
        Engine::Color IsPlayerLeftColour = Engine::Color::White();
        Engine::Color IsPlayerRightColour = Engine::Color::White();
        Engine::Color IsPlayerTextColour = Engine::Color::White();
        Engine::Color IsNotPlayerTextColour = Engine::Color::White();
        // Bitmap fonts of the position label.
        std::shared_ptr<Engine::Widgets::Font> IsPlayerFont;
        std::shared_ptr<Engine::Widgets::Font> IsNotPlayerFont;
        // Dynamic fonts of the name label.
        std::shared_ptr<Engine::Widgets::Font> IsDynamicPlayerFont;
        std::shared_ptr<Engine::Widgets::Font> IsDynamicNotPlayerFont;
    };

    GUIJetpackRunLeaderboardElement(Widgets widgets, Look look, Content::Leaderboards::LeaderboardElement element,
                                    bool isPlayer);

    // The row's data and player flag (a board that reuses the row sets them anew). A reward of
    // another type or identifier than the one the row's art shows drops that art, so that the next
    // RefreshReward makes it anew; one of the same kind keeps the art and shows its own amount.
    void SetData(Content::Leaderboards::LeaderboardElementData data, bool isPlayer);
    void SetBackgroundColor();
    void RefreshReward();
    void CreateRewardContainer();
    void PositionAnimation() {}

    Engine::GameObject* RewardContainer() const { return m_rewardContainer.Get(); }

private:
    Engine::Ref<Engine::Widgets::Label> m_name;
    Engine::Ref<Engine::Widgets::Label> m_position;
    Engine::Ref<Engine::Widgets::Label> m_score;
    Engine::Ref<Engine::Widgets::Label> m_rewardAmount;
    Engine::Ref<Engine::GameObject> m_rewardHolder;
    Engine::Ref<Engine::Widgets::Sprite> m_backgroundLeft;
    Engine::Ref<Engine::Widgets::Sprite> m_backgroundRight;
    Look m_look;
    Content::Leaderboards::LeaderboardElement m_element;
    Content::Leaderboards::LeaderboardElementData m_data;
    Rewards::RewardPtr m_reward;
    Engine::Ref<Engine::GameObject> m_rewardContainer;
    // The type and identifier of the reward the container shows.
    std::pair<int32_t, std::string> m_rewardContainerKey;
    bool m_isPlayer = false;
};

}  // namespace Brask::Tezra::Events::JetpackRun
