/*
 * Tints a pet sprite by level and fills one leaderboard row with its colours, fonts and reward
 * art. A row is built from widgets, a look and an element. After that, SetData swaps the data,
 * SetBackgroundColor paints it and RefreshReward shows or hides the reward, building the art when
 * none is held. SetData itself neither repaints nor rebuilds, so a reused row needs the other two
 * calls after it. The held container and its key change together on creation, and that key decides
 * whether the next reward can reuse the art.
 */
#include "events/content/jetpack_run/JetpackRunLeaderboardElements.h"

#include <string>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/core/IReward.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardArt.h"

namespace Brask::Tezra::Events::JetpackRun {

namespace {

// Two rewards with equal keys can share one piece of art. The amount is left out on purpose: 5 and
// 20 of the same reward give the same key, and only the label's text differs. A reward without an
// identifier gets an empty one, so its type alone decides.
std::pair<int32_t, std::string> JetpackRunLeaderboardElementRewardKey(const Rewards::IReward& reward) {
    std::string identifier;
    if (const auto* withIdentifier = dynamic_cast<const Rewards::IRewardWithIdentifier*>(&reward)) {
        identifier = withIdentifier->Identifier();
    }
    return {static_cast<int32_t>(reward.RewardType()), std::move(identifier)};
}

// Falls back to plain digits when no locale service is registered, so the label still gets a
// number.
std::string JetpackRunLeaderboardElementAmount(int32_t amount) {
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    return locale ? locale->ConvertNumberToString(amount) : std::to_string(amount);
}

}  // namespace

void GUIJetpackRunHatchlingSpriteController::Init(int32_t hatchlingLevel) {
    if (!m_hatchlingSprite || m_hatchlingColors.empty()) return;
    const int32_t count = static_cast<int32_t>(m_hatchlingColors.size());
    // With five colours, level 5 gives index 4, while levels 0 and 6 both give index 0. The empty
    // list has already returned above, so index 0 exists.
    const int32_t index = hatchlingLevel >= 1 && hatchlingLevel <= count ? hatchlingLevel - 1 : 0;
    m_hatchlingSprite->SetColor(m_hatchlingColors[static_cast<size_t>(index)]);
}

// The order of the member declarations matters here: m_data is copied from m_element, and m_reward
// from m_data, so m_element has to be declared before both. No widget is touched until one of the
// methods is called.
GUIJetpackRunLeaderboardElement::GUIJetpackRunLeaderboardElement(Widgets widgets, Look look,
                                                                 Content::Leaderboards::LeaderboardElement element,
                                                                 bool isPlayer)
    : m_name(widgets.Name),
      m_position(widgets.Position),
      m_score(widgets.Score),
      m_rewardAmount(widgets.RewardAmount),
      m_rewardHolder(widgets.RewardHolder),
      m_backgroundLeft(widgets.BackgroundLeft),
      m_backgroundRight(widgets.BackgroundRight),
      m_look(std::move(look)),
      m_element(std::move(element)),
      m_data(m_element.Data),
      m_reward(m_data.Reward),
      m_isPlayer(isPlayer) {}

void GUIJetpackRunLeaderboardElement::SetData(Content::Leaderboards::LeaderboardElementData data, bool isPlayer) {
    m_data = std::move(data);
    m_reward = m_data.Reward;
    m_isPlayer = isPlayer;
    // With no reward, the old container and its key stay, and RefreshReward hides the holder. If a
    // reward of the same kind comes later, that art is used again.
    if (!m_reward || !m_rewardContainer) return;
    if (JetpackRunLeaderboardElementRewardKey(*m_reward) != m_rewardContainerKey) {
        // The old art would show another reward.
        Engine::Object::Destroy(m_rewardContainer.Get());
        // RefreshReward builds art only while this reference is empty.
        m_rewardContainer = {};
    } else if (m_rewardAmount) {
        m_rewardAmount->SetText(JetpackRunLeaderboardElementAmount(m_reward->Amount()));
    }
}

void GUIJetpackRunLeaderboardElement::SetBackgroundColor() {
    const bool odd = m_data.Position % 2 != 0;
    Engine::Color left = odd ? m_look.OddPositionLeftColour : m_look.EvenPositionLeftColour;
    Engine::Color right = odd ? m_look.OddPositionRightColour : m_look.EvenPositionRightColour;
    Engine::Color text = m_look.IsNotPlayerTextColour;
    std::shared_ptr<Engine::Widgets::Font> nameFont = m_look.IsDynamicNotPlayerFont;
    // Position 3 is odd and gets no position font here, position 4 gets IsNotPlayerFont. The
    // player's row replaces both choices below, whatever its position.
    std::shared_ptr<Engine::Widgets::Font> positionFont = odd ? nullptr : m_look.IsNotPlayerFont;
    if (m_isPlayer) {
        left = m_look.IsPlayerLeftColour;
        right = m_look.IsPlayerRightColour;
        text = m_look.IsPlayerTextColour;
        nameFont = m_look.IsDynamicPlayerFont;
        positionFont = m_look.IsPlayerFont;
    }
    if (m_backgroundLeft) m_backgroundLeft->SetColor(left);
    if (m_backgroundRight) m_backgroundRight->SetColor(right);
    for (auto* label : {m_position.Get(), m_name.Get(), m_score.Get()}) {
        if (label) label->SetColor(text);
    }
    if (m_name && nameFont) m_name->SetFont(nameFont);
    // An odd row leaves the position's font as it was.
    if (m_position && positionFont) m_position->SetFont(positionFont);
}

void GUIJetpackRunLeaderboardElement::RefreshReward() {
    const bool hasReward = m_reward != nullptr;
    if (m_rewardAmount) m_rewardAmount->GameObject()->SetActive(hasReward);
    if (m_rewardHolder) m_rewardHolder->SetActive(hasReward);
    // Existing art is kept, so repeated calls do not build it twice.
    if (hasReward && !m_rewardContainer) CreateRewardContainer();
}

// Expects that no container is held, which RefreshReward checks first. On an early return the
// reference stays empty, so the next RefreshReward with a reward tries again.
void GUIJetpackRunLeaderboardElement::CreateRewardContainer() {
    if (!m_reward) return;
    auto art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    if (!art) {
        Engine::Debug::LogError("[GUIJetpackRunLeaderboardElement] No reward art: the row's reward is not shown");
        return;
    }
    Engine::GameObject* container = art->CreateContainerWithAmountLabel(
        m_reward, Rewards::Size::Medium, Rewards::RewardContainerType::WithArt, false, 0,
        locale ? locale->CurrentLocale() : std::string(), Rewards::Screens::RewardArt::DefaultDisplayContext(),
        std::string(), std::nullopt, std::string());
    if (!container) return;
    container->Transform()->SetParent(m_rewardHolder ? m_rewardHolder->Transform() : nullptr, false);
    // Set after the parent, so that the position and scale are relative to the holder.
    container->Transform()->SetLocalPosition(Engine::Vector3::Zero());
    container->Transform()->SetLocalScale(Engine::Vector3::One());
    if (m_rewardAmount) m_rewardAmount->SetText(JetpackRunLeaderboardElementAmount(m_reward->Amount()));
    m_rewardContainer = Engine::Ref<Engine::GameObject>(container);
    // Recorded only once a container exists; SetData compares the next reward with it.
    m_rewardContainerKey = JetpackRunLeaderboardElementRewardKey(*m_reward);
}

}  // namespace Brask::Tezra::Events::JetpackRun
