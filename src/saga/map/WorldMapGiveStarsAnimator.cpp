/*
 * Plays the last run's stars out of the pod and into the star bar. Init has to run first: it reads
 * the count and takes it off the bar, so that the routine can add the same count back as an
 * animation. GiveStarsFromPod then waits in turn for a short delay, the pod and the bar, using
 * flags that their callbacks set, and saves locally at the end.
 */
#include "saga/map/WorldMapGiveStarsAnimator.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/root/Game.h"
#include "game/run/setup/EnergyRules.h"
#include "player/controller/RootPlayerServices.h"
#include "saga/map/MapPointViews.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Saga {

void WorldMapGiveStarsAnimator::ResolveServices() {
    if (!m_services.starLevelBar) {
        m_services.starLevelBar = []() -> Profile::IStarLevelBarView* {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            Profile::IGUIPlayerInfo* info = core ? core->PlayerInfo() : nullptr;
            return info != nullptr ? info->StarLevelBar() : nullptr;
        };
    }
    if (!m_services.starsGained) {
        m_services.starsGained = [] { return Code::System::LocallySavedStarsGainedRepository().Get(); };
    }
    if (!m_services.coordinator) {
        if (auto core = ::ServiceLocator<UI::IUICore>::Service()) m_services.coordinator = core->Coordinator();
    }
    if (!m_services.saveLocally) {
        m_services.saveLocally = [] {
            if (auto data = ::ServiceLocator<Player::IPlayerDataController>::Service()) data->SaveToLocalStorage();
        };
    }
}

void WorldMapGiveStarsAnimator::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                                     const GameStates::MenuStateInfo* menuStateInfo, IMapLevelPoint* playerStartPoint) {
    ResolveServices();
    m_layer = std::move(layer);
    m_playerStartPoint = playerStartPoint;
    m_starLevelBar = m_services.starLevelBar();
    m_starsGainedInLastRun = m_services.starsGained();
    // The count is stored before this exit, so GiveStarsFromPod sees the zero and ends as well.
    if (m_starsGainedInLastRun <= 0) return;
    // With 3 stars gained, a bar at 120 drops to 117 here, and AddStars later brings it back to
    // 120.
    if (Profile::IStarLevelBarView* bar = m_starLevelBar.Get()) bar->RemoveStars(m_starsGainedInLastRun);
    // Without menu state info the entry counts as one from an ordinary run, so the pod holds its
    // stars back.
    const bool fromBonusRun = menuStateInfo != nullptr &&
                              menuStateInfo->EntryAction == GameStates::ChapterScreenEntryAction::ReturnFromBonusRun;
    if (!fromBonusRun && playerStartPoint != nullptr) playerStartPoint->SetStarsToGain(m_starsGainedInLastRun);
}

Engine::Routine WorldMapGiveStarsAnimator::GiveStarsFromPod() {
    if (m_starsGainedInLastRun < 1) co_return;
    const int32_t stars = m_starsGainedInLastRun;
    Engine::Ref<Profile::IStarLevelBarView> bar = m_starLevelBar;
    auto operation = std::make_shared<UI::AsyncOperation>();
    // Gives the layer and the bar back however the routine ends, stopped included.
    struct Release {
        std::shared_ptr<UI::AsyncOperation> operation;
        Engine::Ref<Profile::IStarLevelBarView> bar;
        // Destroying a suspended coroutine runs this too. The bar is fetched again through the Ref
        // because it may be gone by then.
        ~Release() {
            operation->MarkAsFinished();
            if (Profile::IStarLevelBarView* held = bar.Get()) held->RemoveDependency(held->BarObject(), true);
        }
    } release{operation, bar};

    if (Profile::IStarLevelBarView* held = bar.Get()) {
        held->AddDependency(held->BarObject(), true);
        held->PlayStarGainParticleSystems(stars, StarBarDelaySeconds);
    }
    if (m_services.coordinator && m_layer) m_services.coordinator->TrackOperation(*m_layer, operation);
    co_yield Engine::WaitForSeconds{StarBarDelaySeconds};

    // Shared with the callback, so one that fires after the routine was stopped still writes to
    // live memory, not to a destroyed frame.
    auto podDone = std::make_shared<bool>(false);
    if (m_playerStartPoint != nullptr) {
        m_playerStartPoint->PlayUnlockStarsAnimation([podDone] { *podDone = true; });
    } else {
        *podDone = true;
    }
    while (!*podDone) co_yield nullptr;

    // Starts as true without a bar, which lets the wait below end at once.
    auto barDone = std::make_shared<bool>(bar.Get() == nullptr);
    if (Profile::IStarLevelBarView* held = bar.Get()) held->AddStars(stars, [barDone](int32_t) { *barDone = true; });
    while (!*barDone) co_yield nullptr;

    // Reached when both animations are done; a routine stopped earlier does not save here.
    if (m_services.saveLocally) m_services.saveLocally();
}

}  // namespace Brask::Tezra::Saga
