/*
 * Shows pickup totals on the run's info bar and supplies the icons for it. The bar is looked up
 * afresh on each use, whereas the icons are cached per reward type and toggled between hidden and
 * shown. UpdateBarValue sets the old amount, swaps the icon and queues the count-up, in that
 * order. CreateIconArt serves both the preloading and the swap, so an icon made early is found
 * again at the first pickup.
 */
#include "events/tower_climb/runs/PowerGrindRunPickupInfoBarPresenter.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "events/tower_climb/views/level_list/PowerGrindRewardArt.h"
#include "game/run/hud/ScoreWidgets.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"
#include "ui/core/IUICore.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::PowerGrind {

PowerGrindRunPickupInfoBarPresenter::PowerGrindRunPickupInfoBarPresenter(
    std::shared_ptr<::Brask::Tezra::UI::IUICore> uiCore, std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
    std::shared_ptr<Events::PowerGrind::UI::IPowerGrindRewardArt> rewardArt)
    : m_uiCore(std::move(uiCore)), m_rewardMapper(std::move(rewardMapper)), m_rewardArt(std::move(rewardArt)) {
    if (!m_rewardMapper) throw Runtime::ArgumentNullException("rewardMapper");
}

Run::GenericRunInfoBarView* PowerGrindRunPickupInfoBarPresenter::InfoBar() const {
    // The injected UI core takes precedence over the service locator's. Each link from here to the
    // view may be null, and the result is then null instead of an exception.
    std::shared_ptr<::Brask::Tezra::UI::IUICore> uiCore =
        m_uiCore ? m_uiCore : ::ServiceLocator<::Brask::Tezra::UI::IUICore>::Service();
    Profile::IGUIPlayerInfo* playerInfo = uiCore ? uiCore->PlayerInfo() : nullptr;
    Engine::GameObject* info = playerInfo ? playerInfo->InfoObject() : nullptr;
    return info ? info->GetComponentInChildren<Run::GenericRunInfoBarView>(true) : nullptr;
}

void PowerGrindRunPickupInfoBarPresenter::UpdateBarValue(
    int32_t previousValue, int32_t newValue,
    const GameServer::Common::Models::Rewards::RewardQuantity& rewardQuantity) {
    Run::GenericRunInfoBarView* bar = InfoBar();
    // The missed total is not lost: the caller keeps the sums and passes both old and new values
    // at the next pickup.
    if (bar == nullptr) {
        Engine::Debug::LogWarning("The run shows no info bar: the tower climb's pickup total " +
                                  std::to_string(newValue) + " is not shown.");
        return;
    }
    // Sets the starting amount before the count-up is queued. For a total going from 5 to 8 the
    // bar is put at 5 and then receives the update {5, 8}.
    bar->SetAmount(previousValue);
    UpdateIcon(*bar, rewardQuantity);
    bar->QueueUpdate(Run::BarAmountUpdate{previousValue, newValue});
}

void PowerGrindRunPickupInfoBarPresenter::UpdateIcon(
    Run::GenericRunInfoBarView& bar, const GameServer::Common::Models::Rewards::RewardQuantity& rewardQuantity) {
    // Hidden before the new icon is fetched. If the kind is unchanged, the same object is switched
    // on again below; if no icon can be made, the bar's previous icon stays hidden, so it does not
    // stand beside another reward's amount.
    if (m_currentIconArt) m_currentIconArt->SetActive(false);
    Engine::GameObject* icon = CreateIconArt(rewardQuantity);
    if (icon == nullptr) return;
    bar.SetIconArt(icon);
    icon->SetActive(true);
    m_currentIconArt = Engine::Ref<Engine::GameObject>(icon);
}

Engine::GameObject* PowerGrindRunPickupInfoBarPresenter::CreateIconArt(
    const GameServer::Common::Models::Rewards::RewardQuantity& rewardQuantity) {
    Rewards::RewardPtr reward =
        m_rewardMapper->Map(rewardQuantity, GameServer::Common::Models::Rewards::RewardSource::PowerGrind);
    if (!reward) {
        Engine::Debug::LogWarning("A tower-climb pickup pays a reward the client does not know: " +
                                  rewardQuantity.Id.ToString());
        return nullptr;
    }
    // Read before `reward` is moved into the art factory, because the kind is still needed as the
    // cache key afterwards.
    const auto kind = reward->RewardType();
    const auto cached = m_infoBarArt.find(kind);
    // An entry whose object has been destroyed tests false and falls through, so the icon is made
    // again and the entry overwritten.
    if (cached != m_infoBarArt.end() && cached->second) return cached->second.Get();
    // Resolved at the first icon that has to be made, then kept for later ones.
    if (!m_rewardArt) m_rewardArt = Events::PowerGrind::UI::PowerGrindRewardArt::FromServiceLocator();
    Engine::GameObject* icon = m_rewardArt->CreateRewardArt(std::move(reward), Rewards::Size::Medium, 0);
    // A failed creation is not cached, so the next request for this kind tries again.
    if (icon == nullptr) return nullptr;
    m_infoBarArt[kind] = Engine::Ref<Engine::GameObject>(icon);
    // New icons start hidden because InitRoom makes them before they are needed; UpdateIcon
    // switches on the one to show.
    icon->SetActive(false);
    return icon;
}

Engine::Transform* PowerGrindRunPickupInfoBarPresenter::CounterLabelTransform() const {
    // Null without a bar, so callers have to expect a missing label.
    Run::GenericRunInfoBarView* bar = InfoBar();
    return bar ? bar->CounterLabelTransform() : nullptr;
}

}  // namespace Brask::Tezra::PowerGrind
