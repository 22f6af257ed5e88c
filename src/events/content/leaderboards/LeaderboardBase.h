#pragma once
// The base of the jetpack-run leaderboard lists: keeps the popup's layer, makes one element per
// row (row, layer, scroll view), remembers the local player's row and hands the layer to the
// scroll view so that dragging obeys it. It builds no row objects itself.
//
// The local player's server record comes from the service locator's backend player provider
// (else the backend player controller). Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "rewards/core/IReward.h"
#include "ui/core/Button.h"

namespace Engine {
class GameObject;
}
namespace Engine::Widgets {
class Label;
class ScrollView;
}  // namespace Engine::Widgets
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Events::Content::Leaderboards {

// One row of a jetpack-run board; a filler row has the empty player id and position 0.
struct LeaderboardElementData {
    std::string PlayerId;
    // The pet bird's name.
    std::string Name;
    // From 1.
    int32_t Position = 0;
    int32_t Score = 0;
    int32_t HatchlingLevel = 0;
    Rewards::RewardPtr Reward;
};

struct LeaderboardElement {
    LeaderboardElementData Data;
    std::shared_ptr<UI::UIInteractionLayer> Layer;
    Engine::Ref<Engine::Widgets::ScrollView> ScrollView;
};

class LeaderboardBase : public KXBehaviour {
public:
    static constexpr float SpringStrength = 8.0f;

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, const std::vector<LeaderboardElementData>& data);
    void ScrollToElement(int32_t elementIndex, bool instant);

    bool IsInitialized() const noexcept { return m_isInitialized; }
    std::optional<int32_t> PlayerPosition() const noexcept { return m_playerPosition; }
    Engine::Vector2 OldTargetPosition() const noexcept { return m_oldTargetPosition; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_scrollView", s.m_scrollView);
        v("m_elementTemplate", s.m_elementTemplate);
        v("m_scrollOffset", s.m_scrollOffset);
    }

protected:
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    // Not used here: the row art belongs to whoever draws the rows.
    Engine::Ref<Engine::GameObject> m_elementTemplate;
    float m_scrollOffset = 0.0f;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::optional<int32_t> m_playerPosition;
    Engine::Vector2 m_oldTargetPosition = Engine::Vector2::Zero();

private:
    bool m_isInitialized = false;
};

class LeaderboardItem {
public:
    LeaderboardItem(Engine::Widgets::Label* name, UI::GUI::Button* avatarButton, LeaderboardElement element)
        : m_name(name), m_avatarButton(avatarButton), m_element(std::move(element)), m_data(m_element.Data) {}

protected:
    Engine::Ref<Engine::Widgets::Label> m_name;
    Engine::Ref<UI::GUI::Button> m_avatarButton;
    LeaderboardElement m_element;
    LeaderboardElementData m_data;
};

}  // namespace Brask::Tezra::Events::Content::Leaderboards
