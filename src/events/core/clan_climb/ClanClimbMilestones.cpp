/*
 * Drives a row of milestone slots and the bar beside them. The widget's Initialize hands each slot
 * its index and the claim callback; SetMilestones then fills the slots and stores the thresholds.
 * SetFloorsClimbed turns a floor count into a bar fraction from those stored thresholds, so it
 * must run after SetMilestones, which does not redraw the bar itself. A click travels from the
 * slot's button to the callback with the slot's index, and the new state comes back through
 * SetMilestoneState.
 */
#include "events/core/clan_climb/ClanClimbMilestones.h"

#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/Exception.h"
#include "ui/components/AnimatedProgressBar.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup {

namespace {

constexpr const char* ClanClimbMilestonesLogTag = "[ClanClimbMilestones] ";

}  // namespace

// Null entries are skipped, so an empty reference in the asset's list does not stop the rest from
// switching.
void MilestoneRewardStateComponent::SetComponentsActive(bool isActive) const {
    for (const auto& component : components) {
        if (component) component->SetActive(isActive);
    }
}

void ClanClimbMilestoneReward::Initialize(std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer, int32_t index,
                                          MilestoneClaimClicked claimClicked) {
    // Index and callback are stored before the button check, so OnClaimClicked also works for a
    // slot without a button.
    m_index = index;
    m_claimClicked = std::move(claimClicked);
    if (!claimButton) return;
    Engine::Ref<ClanClimbMilestoneReward> self(this);
    // The delegate tests the reference before it calls the slot. It returns a finished operation
    // at once, so the button does not wait for work the callback starts.
    claimButton->SetClickDelegate(std::move(layer), [self]() -> std::shared_ptr<Brask::Tezra::UI::UIOperation> {
        if (self) self->OnClaimClicked();
        return std::make_shared<Brask::Tezra::UI::FinishedOperation>();
    });
}

void ClanClimbMilestoneReward::OnClaimClicked() {
    if (m_claimClicked) m_claimClicked(m_index);
}

void ClanClimbMilestoneReward::Set(const ClanClimbMilestoneRewardRecord& milestoneReward,
                                   MilestoneState milestoneState) {
    if (amountText) amountText->SetText(std::to_string(milestoneReward.Threshold));
    SetState(milestoneState);
}

// Everything is hidden before the state's own objects are shown. An object listed under two states
// therefore ends up visible; in the reverse order it would be hidden again. If the state has no
// entry, the throw comes after the hiding and recolouring are done.
void ClanClimbMilestoneReward::SetState(MilestoneState milestoneState) {
    DisableAll();
    SetRewardState(milestoneState == MilestoneState::Claimed);
    GetStateComponents(milestoneState).SetComponentsActive(true);
}

// Only the look of the reward changes here: claimed gives claimedColor and no glow, both other
// states give regularColor with the glow.
void ClanClimbMilestoneReward::SetRewardState(bool hasClaimed) {
    if (rewardContainer) {
        for (auto* sprite : rewardContainer->GetComponentsInChildren<Engine::Widgets::Sprite>(true)) {
            sprite->SetColor(hasClaimed ? claimedColor : regularColor);
        }
    }
    if (glowContainer) glowContainer->SetActive(!hasClaimed);
}

// The first entry for the state wins, so later duplicates are never shown. The result refers into
// stateContainers and is valid as long as that list is unchanged.
const MilestoneRewardStateComponent& ClanClimbMilestoneReward::GetStateComponents(MilestoneState state) const {
    for (const auto& container : stateContainers) {
        if (container.milestoneState == state) return container;
    }
    throw Runtime::InvalidOperationException("[RewardWidget] Could not find components for the " +
                                             Runtime::EnumToString(state) + ", have you registered it on inspector?");
}

void ClanClimbMilestoneReward::DisableAll() {
    for (const auto& container : stateContainers) container.SetComponentsActive(false);
}

// Dropping the callback also releases whatever it captured.
void ClanClimbMilestoneReward::OnDestroy() {
    if (claimButton) claimButton->ClearClickDelegates();
    m_claimClicked = nullptr;
}

}  // namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup

namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup::Leaderboard {

void ClanClimbLeaderboardProgressBar::SetLabel(int32_t amount) {
    if (!amountLabel) return;
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    // Without a locale service the plain digits are shown.
    amountLabel->SetText(locale ? locale->ConvertNumberToString(amount) : std::to_string(amount));
}

void ClanClimbLeaderboardProgressBar::SetProgress(float amount) {
    if (animatedProgressBar) animatedProgressBar->SetAmount(amount, false, 0.0f);
}

}  // namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup::Leaderboard

namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup {

void ClanClimbMilestoneWidget::Initialize(std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer,
                                          MilestoneClaimClicked claimClicked) {
    for (size_t i = 0; i < milestoneRewards.size(); ++i) {
        // Layer and callback are copied for each slot, not moved, because the next slot needs them
        // too. The index is the same position SetMilestones uses, so a click names the matching
        // milestone.
        if (milestoneRewards[i]) milestoneRewards[i]->Initialize(layer, static_cast<int32_t>(i), claimClicked);
    }
}

void ClanClimbMilestoneWidget::SetMilestones(const std::vector<MilestoneInfo>& milestoneInfos) {
    // Starting from an empty list keeps a second call from appending to the old thresholds, which
    // would shrink every share.
    m_thresholds = {};
    for (size_t i = 0; i < milestoneInfos.size(); ++i) {
        // Thresholds without a slot are stored as well, so they still take their share of the bar.
        m_thresholds.push_back(milestoneInfos[i].Reward.Threshold);
        if (i < milestoneRewards.size() && milestoneRewards[i]) {
            milestoneRewards[i]->Set(milestoneInfos[i].Reward, milestoneInfos[i].State);
        }
    }
    if (milestoneInfos.size() > milestoneRewards.size()) {
        Engine::Debug::LogError(std::string(ClanClimbMilestonesLogTag) + std::to_string(milestoneInfos.size()) +
                                " milestones but " + std::to_string(milestoneRewards.size()) +
                                " slots: the last are not shown");
    }
}

void ClanClimbMilestoneWidget::SetFloorsClimbed(int32_t floorsClimbed) {
    if (!progressBar) return;
    progressBar->SetLabel(floorsClimbed);
    progressBar->SetProgress(ConvertToAmount(floorsClimbed));
}

void ClanClimbMilestoneWidget::SetMilestoneState(int32_t index, MilestoneState state) {
    // Indexes without a slot are ignored: with 4 slots, index 4 of a fifth milestone returns here.
    if (index < 0 || index >= static_cast<int32_t>(milestoneRewards.size())) return;
    if (auto& slot = milestoneRewards[static_cast<size_t>(index)]) slot->SetState(state);
}

// Thresholds must be in ascending order, since the sum stops at the first one not reached. With
// 10, 30, 50 and 20 floors, the first adds 1/3, the second adds half of its 1/3, and the result is
// 0.5. An empty list gives 0, as the loop never runs.
float ClanClimbMilestoneWidget::ConvertToAmount(const std::vector<int32_t>& thresholds, int32_t floorsClimbed) {
    if (floorsClimbed == 0) return 0.0f;
    float amount = 0.0f;
    for (size_t i = 0; i < thresholds.size(); ++i) {
        if (!TryAddMilestoneProgress(thresholds, floorsClimbed, i, amount)) break;
    }
    return amount;
}

bool ClanClimbMilestoneWidget::TryAddMilestoneProgress(const std::vector<int32_t>& thresholds, int32_t floorsClimbed,
                                                       size_t i, float& amount) {
    const float share = 1.0f / static_cast<float>(thresholds.size());
    if (floorsClimbed >= thresholds[i]) {
        amount += share;
        return true;
    }
    const int32_t previous = i == 0 ? 0 : thresholds[i - 1];
    // Equal neighbouring thresholds leave no span to fill (and f lies below both).
    if (thresholds[i] > previous) {
        // All earlier thresholds were reached, so the floors lie between previous and this
        // threshold and the added part stays below one share. The casts keep the division from
        // truncating to 0.
        amount += share * static_cast<float>(floorsClimbed - previous) / static_cast<float>(thresholds[i] - previous);
    }
    return false;
}

// The strings are the registry keys and do not follow the class names, so renaming a class leaves
// its key as it is.
void RegisterClanClimbMilestoneSceneComponents() {
    Engine::ComponentRegistry::Register<ClanClimbMilestoneReward>("Events.ClanClimbMilestoneReward");
    Engine::ComponentRegistry::Register<ClanClimbMilestoneWidget>("Events.ClanClimbMilestoneWidget");
    Engine::ComponentRegistry::Register<Leaderboard::ClanClimbLeaderboardProgressBar>(
        "Events.ClanClimbLeaderboardProgressBar");
}

}  // namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup
