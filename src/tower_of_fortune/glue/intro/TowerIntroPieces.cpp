/*
 * Small independent parts of the tower's intro screen: showing the popup and its info content,
 * filling a floor number into the tutorial text, toggling a floor decoration, laying out
 * jackpot-egg rewards and checking mannequin positions. The layout widget is the largest: the
 * reward count selects one prepared layout, the same index decides on the texts, and reward art is
 * then created at that layout's positions. Scene references are mostly tested before use, so an
 * unassigned one skips its step.
 */
#include "tower_of_fortune/glue/intro/TowerIntroPieces.h"

#include <algorithm>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruTutorialConfiguration.h"
#include "rewards/screens/RewardContainer.h"
#include "rewards/ui/RewardArtFactories.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::RezidEdUrereru {

void RezidEdUrereruIntroPopup::SetActive(bool active) { GameObject()->SetActive(active); }

// Without an assigned content object the call does nothing.
void RezidEdUrereruIntroPopup::SetInfoContent(bool active) {
    if (auto* content = infoContent.Get()) content->SetActive(active);
}

// Only the first listed floor counts: a list of 3 and 5 gives 3. An empty list falls back to the
// default, which also avoids calling front on an empty container.
int32_t TofTutorialIntroText::TutorialFloor(const RezidEdUrereruTutorialConfiguration& configuration) {
    if (configuration.GiveBestRewardOnFloors.empty()) return DEFAULT_FLOOR;
    return configuration.GiveBestRewardOnFloors.front();
}

// The floor is argument 0, so with floor 3 the text "Reach floor {0}" becomes "Reach floor 3".
std::string TofTutorialIntroText::Format(const std::string& text,
                                         const RezidEdUrereruTutorialConfiguration& configuration) {
    return Runtime::Format(text, TutorialFloor(configuration));
}

void TofIntroFloorDecoration::UpdateDecorationActivation(int32_t dropInfoCount) {
    if (auto* decoration = m_infoEventDecoration.Get()) {
        // The limit is inclusive: with a maximum of 3, a count of 3 shows the decoration and 4
        // hides it.
        decoration->SetActive(m_maxActiveFloorsForInfoEventDecoration >= dropInfoCount);
    }
}

// Whatever is null here is looked up in the service locator when the first reward art is created.
void JackpotEggRewardsLayoutWidget::SetArtServices(std::shared_ptr<Rewards::UI::IRewardArtFactory> artFactory,
                                                   std::shared_ptr<Frameworks::Localization::ILocale> locale) {
    m_artFactory = std::move(artFactory);
    m_locale = std::move(locale);
}

void JackpotEggRewardsLayoutWidget::SetJackpotEggContent(const std::vector<Rewards::RewardPtr>& rewards) {
    const int32_t layouts = static_cast<int32_t>(jackpotRewardLayouts.size());
    const int32_t count = static_cast<int32_t>(rewards.size());
    // Layout 0 serves one reward, layout 1 two, and so on, with the last one serving any larger
    // number. With three layouts, two rewards give min(2, 1) = 1 and five give min(2, 4) = 2. The
    // sizes are signed so that an empty list gives -1 instead of wrapping round.
    const int32_t index = std::min(layouts - 1, count - 1);
    if (index < 0) {
        // Nothing to lay out: no layout is chosen and the texts stay out of sight.
        SetJackpotEggRewardTexts(MIN_AMOUNT_OF_REWARDS_ON_JACKPOT_TO_SHOW_TEXTS);
        return;
    }
    SetJackpotEggRewardTexts(index);
    const Layout& layout = jackpotRewardLayouts[static_cast<size_t>(index)];
    const int32_t positions = static_cast<int32_t>(layout.positions.size());
    // Stops at the shorter of the two lists, so rewards beyond the layout's positions are not
    // shown.
    for (int32_t i = 0; i < count && i < positions; ++i) CreateRewardArt(rewards, i, layout);
}

void JackpotEggRewardsLayoutWidget::SetJackpotEggRewardTexts(int32_t jackpotRewardIndex) {
    // Takes the layout index, not the reward count, so it is one lower than the number of rewards
    // while there are enough layouts. Passing the constant itself hides the texts, as the empty
    // case above does.
    const bool shown = jackpotRewardIndex < MIN_AMOUNT_OF_REWARDS_ON_JACKPOT_TO_SHOW_TEXTS;
    for (const auto& ref : jackpotRewardLayoutTexts) {
        if (auto* label = ref.Get()) label->GameObject()->SetActive(shown);
    }
}

void JackpotEggRewardsLayoutWidget::CreateRewardArt(const std::vector<Rewards::RewardPtr>& rewards, int32_t i,
                                                    const Layout& layout) {
    // Looked up on first need and then kept; services set beforehand are not replaced.
    if (!m_artFactory) m_artFactory = ::ServiceLocator<Rewards::UI::IRewardArtFactory>::Service();
    if (!m_locale) m_locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    const Rewards::RewardPtr& reward = rewards[static_cast<size_t>(i)];
    // Skips this one reward; the caller's loop goes on with the next, and its position stays
    // empty.
    if (!m_artFactory || !m_locale || !reward) {
        Engine::Debug::LogError("No reward art, locale or reward: a jackpot egg reward is not shown");
        return;
    }
    auto container = m_artFactory->Create(reward, Rewards::Size::Medium,
                                          Rewards::RewardContainerType::WithArtAndSideNumber, *m_locale);
    Engine::Transform* position = layout.positions[static_cast<size_t>(i)].Get();
    Engine::Transform* art = container ? container->Transform() : nullptr;
    if (!art) return;
    // With false the art does not keep its world placement, and the three resets below then put it
    // exactly on the layout position, at its own unit scale and without rotation.
    art->SetParent(position, false);
    art->SetLocalPosition(Engine::Vector3::Zero());
    art->SetLocalScale(Engine::Vector3::One());
    art->SetLocalRotation(Engine::Quaternion::Identity());
    // The factory hands back a wrapper around the art object; the container is a component on it.
    auto* visual = art->GameObject()->GetComponent<Rewards::Screens::RewardContainer>();
    // Falls back to the returned object itself when the art has no such component. If neither is a
    // container, the art stays with its default text.
    if (!visual) visual = dynamic_cast<Rewards::Screens::RewardContainer*>(container.get());
    if (visual) {
        visual->SetTextColor(jackpotRewardTextColor);
        // A single item needs no number beside it; other amounts keep theirs.
        if (reward->Amount() == 1) visual->HideText();
    }
}

TofIntroMannequinInitializer::TofIntroMannequinInitializer(std::vector<RezidEdUrereruIntroMannequinData> mannequins,
                                                           LineUpPositions lineUpPositions)
    : m_introMannequinData(std::move(mannequins)), m_lineUpPositions(std::move(lineUpPositions)) {
    // Checked here because calling an empty function later would throw in the middle of the event
    // set-up.
    if (!m_lineUpPositions) throw Runtime::ArgumentNullException("lineUpPositions");
}

// Only compares and logs; the mannequins themselves are not changed. With configured positions 0,
// 1 and 2, a mannequin at position 3 is reported and the loop goes on, so each mismatch gets its
// own message.
void TofIntroMannequinInitializer::InitializeMannequinsForHatEvent(const std::string& hatSetId) {
    const std::vector<int32_t> positions = m_lineUpPositions(hatSetId);
    for (const RezidEdUrereruIntroMannequinData& mannequin : m_introMannequinData) {
        if (std::find(positions.begin(), positions.end(), mannequin.lineUpPosition) != positions.end()) continue;
        Engine::Debug::LogError("Can't find line up configuration for mannequin at position " +
                                Runtime::Format("{0} in ToF for hat-set {1}.", mannequin.lineUpPosition, hatSetId));
    }
}

}  // namespace Brask::Tezra::RezidEdUrereru
