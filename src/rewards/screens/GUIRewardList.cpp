/*
 * Keeps a growing list of rewards on screen. Hard currency never gets a container: its amounts are
 * summed into one label, while other rewards get a container from the art service, placed in the
 * grid. The remaining methods scan m_rewardContainers, whose Refs turn empty when a container is
 * destroyed elsewhere, so each scan skips empty entries. ReplaceExistingReward matches by type,
 * whereas RemoveReward and GetRewardPosition look for the very same reward object.
 */
#include "rewards/screens/GUIRewardList.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/SpringPanel.h"
#include "engine/ui/widgets/WidgetMath.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardContainer.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards::Screens {

using RewardModels::RewardType;

namespace {

// Gives an empty string for a reward without an identifier, so two such rewards compare equal.
std::string SpellOf(const IReward& reward) {
    const auto* identified = dynamic_cast<const IRewardWithIdentifier*>(&reward);
    return identified ? identified->Identifier() : std::string();
}

}  // namespace

void GUIRewardList::Start() { RefreshHardCurrency(); }

void GUIRewardList::RefreshHardCurrency() {
    if (auto* label = m_hardCurrencyLabel.Get()) label->SetText(std::to_string(m_hardCurrencyValue));
    // The icon is darkened at zero and below.
    if (auto* darken = m_hardCurrencyDarkenIconObject.Get()) darken->SetActive(m_hardCurrencyValue < 1);
}

std::shared_ptr<IRewardArt> GUIRewardList::RewardArtService() const {
    // An art service set on the list takes precedence over the registered one.
    return m_rewardArt ? m_rewardArt : ServiceLocator<IRewardArt>::Service();
}

void GUIRewardList::AddReward(const RewardPtr& reward, Rewards::Size size, RewardContainerType containerType) {
    if (!reward) return;
    if (reward->RewardType() == RewardType::HardCurrency) {
        m_hardCurrencyValue += reward->Amount();
        RefreshHardCurrency();
        return;
    }
    std::shared_ptr<IRewardArt> art = RewardArtService();
    if (!art)
        throw Runtime::InvalidOperationException("No reward art is registered to show the reward list's rewards.");
    const RewardDisplayContext context(std::nullopt, false, true, "", RewardModels::RewardSource::Empty);
    Engine::GameObject* made =
        art->CreateContainerWithAmountLabel(reward, size, containerType, false, 0, "", context, "", std::nullopt, "");
    auto* container = made ? made->GetComponent<RewardContainer>() : nullptr;
    if (container == nullptr) {
        // Destroyed before throwing, so that the unusable object does not stay in the scene.
        if (made) Engine::Object::Destroy(made);
        throw Runtime::InvalidOperationException("The reward art made no reward container.");
    }
    m_rewardContainers.emplace_back(container);
    if (auto* grid = m_grid.Get()) {
        // Parented before Reposition, which lays out the grid's children. Passing false keeps the
        // local transform rather than the world one.
        made->Transform()->SetParent(grid->GameObject()->Transform(), false);
        made->Transform()->SetLocalScale(Engine::Vector3::One());
        grid->Reposition();
    } else {
        made->Transform()->SetLocalScale(Engine::Vector3::One());
    }
    // From the third container on, springs the panel to the end of the content. The target is the
    // content height less the clip height: 700 of content in a 500 clip gives y = 200.
    if (m_rewardContainers.size() >= 3) {
        Engine::Widgets::ScrollView* scrollView = m_scrollView.Get();
        Engine::Widgets::Grid* grid = m_grid.Get();
        Engine::Widgets::Panel* panel = scrollView ? scrollView->GetPanel() : nullptr;
        if (panel != nullptr && grid != nullptr) {
            const Engine::Transform* content = grid->GameObject()->Transform();
            const float height = Engine::Widgets::WidgetMath::CalculateRelativeWidgetBounds(content, content).Size().y;
            Engine::Widgets::SpringPanel::Begin(panel->GameObject(),
                                                Engine::Vector3(0.0f, height - panel->BaseClipRegion().w, 0.0f), 8.0f);
        }
    }
}

// For hard currency the amount replaces the total: with 30 held, a reward of 50 leaves 50, where
// AddReward would make it 80. Otherwise the first matching container takes the new reward, and
// without a match nothing changes.
void GUIRewardList::ReplaceExistingReward(const RewardPtr& reward) {
    if (!reward) return;
    if (reward->RewardType() == RewardType::HardCurrency) {
        m_hardCurrencyValue = reward->Amount();
        RefreshHardCurrency();
        return;
    }
    const bool spell = reward->RewardType() == RewardType::Spell;
    const std::string identifier = spell ? SpellOf(*reward) : std::string();
    for (const auto& entry : m_rewardContainers) {
        RewardContainer* container = entry.Get();
        if (container == nullptr || !container->Reward()) continue;
        const IReward& held = *container->Reward();
        if (held.RewardType() != reward->RewardType()) continue;
        // Spells share one reward type, so the identifier must match too, or another spell's
        // container would be overwritten.
        if (spell && SpellOf(held) != identifier) continue;
        container->SetReward(reward);
        return;
    }
}

void GUIRewardList::RemoveReward(const RewardPtr& reward) {
    if (!reward) return;
    if (reward->RewardType() == RewardType::HardCurrency) {
        m_hardCurrencyValue -= reward->Amount();
        RefreshHardCurrency();
        return;
    }
    // Compares pointers: an equal reward in a different object is not found. After a replacement,
    // only the new reward object matches.
    auto found = std::find_if(m_rewardContainers.begin(), m_rewardContainers.end(),
                              [&](const auto& entry) { return entry.Get() != nullptr && entry->Reward() == reward; });
    if (found == m_rewardContainers.end()) return;
    // Taken before the erase, which invalidates the iterator.
    RewardContainer* container = found->Get();
    m_rewardContainers.erase(found);
    Engine::Object::Destroy(container->GameObject());
}

void GUIRewardList::RefreshAmountLabels() {
    for (const auto& entry : m_rewardContainers)
        if (auto* container = entry.Get()) container->RefreshLabels();
}

// The currency drops to zero at once, then the containers go one by one, 0.1 s apart, so five take
// about half a second.
Engine::Routine GUIRewardList::Clear() {
    m_hardCurrencyValue = 0;
    RefreshHardCurrency();
    // A snapshot: the list is emptied once every container is gone.
    const std::vector<Engine::Ref<RewardContainer>> containers = m_rewardContainers;
    for (const auto& entry : containers) {
        if (auto* container = entry.Get()) Engine::Object::Destroy(container->GameObject());
        co_yield Engine::WaitForSeconds(0.1f);
    }
    m_rewardContainers.clear();
}

Engine::Vector3 GUIRewardList::GetRewardPosition(const RewardPtr& reward) const {
    for (const auto& entry : m_rewardContainers)
        if (auto* container = entry.Get(); container != nullptr && container->Reward() == reward)
            return container->GameObject()->Transform()->Position();
    // Also the answer when the reward has no container, as with hard currency, so callers cannot
    // tell that from a container at the origin.
    return Engine::Vector3::Zero();
}

}  // namespace Brask::Tezra::Rewards::Screens
