/*
 * Plays one reward flight per AnimateRewards call, on an instance made from a template that is
 * loaded once and then shared by the flights. The call checks its inputs, maps the reward, creates
 * the instance, converts the pickup's position for the interface camera and awaits the flight
 * handler. Whatever can be refused early is refused before the instance exists, so there is
 * nothing to clean up. From then on a failure is held back until the instance has been destroyed,
 * and is then passed to the caller.
 */
#include "events/tower_climb/runs/PowerGrindRunFlyingRewardAnimator.h"

#include <exception>
#include <utility>

#include "commons/assets/IAssetLoader.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "events/tower_climb/data/PowerGrindVisualsConfig.h"
#include "events/tower_climb/views/flying_rewards/PowerGrindFlyingReward.h"
#include "events/tower_climb/views/flying_rewards/PowerGrindFlyingRewardHandler.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ui/GameObjectTemplateAsset.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::PowerGrind {

namespace {

// The pickup's world position as the interface camera sees the same screen point, at z 0.
Engine::Vector3 PickupInInterface(Engine::Vector3 worldPosition, int32_t interfaceLayer) {
    Engine::Camera* main = Engine::Camera::Main();
    Engine::Camera* interfaceCamera = Engine::Camera::FindForLayer(interfaceLayer);
    Engine::Vector3 point = worldPosition;
    // Goes from world to screen with the main camera and back to world with the interface camera,
    // so the reward appears over the pickup although the two cameras differ. If either camera is
    // missing, the world position is used unconverted.
    if (main != nullptr && interfaceCamera != nullptr)
        point = interfaceCamera->ScreenToWorldPoint(main->WorldToScreenPoint(worldPosition));
    // Drops the depth left by the conversion, or by the fallback, so that the flight starts in the
    // plane z = 0.
    point.z = 0.0f;
    return point;
}

}  // namespace

PowerGrindRunFlyingRewardAnimator::PowerGrindRunFlyingRewardAnimator(
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader,
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
    std::shared_ptr<const PowerGrindVisualsConfig> visualsConfig,
    std::shared_ptr<Events::PowerGrind::UI::IPowerGrindRewardArt> rewardArt)
    : m_assetLoader(std::move(assetLoader)),
      m_rewardMapper(std::move(rewardMapper)),
      m_visualsConfig(std::move(visualsConfig)),
      m_rewardArt(std::move(rewardArt)) {
    // Loader and mapper are dereferenced without further checks later on. The visuals and the art
    // may be null and are passed on like that.
    if (!m_assetLoader) throw Runtime::ArgumentNullException("assetLoader");
    if (!m_rewardMapper) throw Runtime::ArgumentNullException("rewardMapper");
}

void PowerGrindRunFlyingRewardAnimator::LoadTemplate() {
    // A failed load leaves the member null, so the next call tries again; a successful one is
    // never repeated.
    if (m_flyingRewardsTemplate) return;
    m_flyingRewardsTemplate = m_assetLoader->Load<Rewards::UI::GameObjectTemplateAsset>(FLYING_REWARDS_TEMPLATE);
    if (!m_flyingRewardsTemplate)
        Engine::Debug::LogError(std::string("The tower climb's flying-reward template is missing: ") +
                                FLYING_REWARDS_TEMPLATE);
}

Runtime::Task<void> PowerGrindRunFlyingRewardAnimator::AnimateRewards(
    GameServer::Common::Models::Rewards::RewardQuantity reward, Engine::Ref<Engine::Transform> pickupTransform,
    Engine::Ref<Engine::Transform> target) {
    // The pickup may have been destroyed before the flight begins. That is an ordinary end and not
    // an error, so nothing is thrown.
    if (!pickupTransform) co_return;
    // Normally a no-op after InitRoom; it covers a pickup collected without that preloading.
    LoadTemplate();
    if (!m_flyingRewardsTemplate)
        throw Runtime::InvalidOperationException("The tower climb's flying-reward template is missing.");
    // Checked before anything is instantiated, as is the mapping below, so these exceptions leave
    // no object in the scene.
    if (!target) throw Runtime::InvalidOperationException("The run info bar has no counter to fly to.");
    Rewards::RewardPtr mapped =
        m_rewardMapper->Map(reward, GameServer::Common::Models::Rewards::RewardSource::PowerGrind);
    if (!mapped) throw Runtime::InvalidOperationException("The pickup's reward is unknown: " + reward.Id.ToString());

    Engine::Ref<Engine::GameObject> instance(m_flyingRewardsTemplate->Instantiate());
    if (!instance)
        throw Runtime::InvalidOperationException("The tower climb's flying-reward template left no instance.");
    instance->SetActive(true);
    // Keeps the exception so that the destruction below is written once and runs for success and
    // failure alike.
    std::exception_ptr failure;
    try {
        auto* settings =
            instance->GetComponentInChildren<Events::PowerGrind::UI::FlyingRewards::PowerGrindFlyingReward>(true);
        if (settings == nullptr)
            throw Runtime::InvalidOperationException("The flying-reward template has no flight settings.");
        // Visuals set on the template win; the injected ones fill the gap. The assignment touches
        // this instance's component, not the shared template.
        if (!settings->visualsConfig) settings->visualsConfig = m_visualsConfig;
        // The handler works on the instance's settings and lives in this coroutine's frame, so it
        // must remain in scope until the flight has been awaited.
        Events::PowerGrind::UI::FlyingRewards::PowerGrindFlyingRewardHandler handler(*settings, m_rewardArt);
        // The start point is taken once, before the flight, so a pickup that vanishes afterwards
        // does not affect it. The instance's layer selects the interface camera.
        const Engine::Vector3 start = PickupInInterface(pickupTransform->Position(), instance->Layer());
        Runtime::Task<void> flight =
            handler.AnimateFlyingRewards(std::move(mapped), start, target, settings->rewardFlightDuration);
        co_await flight;
    } catch (...) {
        failure = std::current_exception();
    }
    // The instance is tested again because it may have been destroyed with its scene while the
    // flight was suspended.
    if (instance) Engine::Object::Destroy(instance.Get());
    // Rethrown after the cleanup, so the caller learns of the failure and can log it.
    if (failure) std::rethrow_exception(failure);
}

}  // namespace Brask::Tezra::PowerGrind
