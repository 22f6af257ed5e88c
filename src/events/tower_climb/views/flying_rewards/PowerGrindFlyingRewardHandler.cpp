/*
 * Runs a reward's flight as one coroutine that works on its own copy of the settings. It checks
 * its arguments, shows the spawn effect, starts either the feather stream or a picture tween,
 * waits for the duration and then shows the arrival effect. The two flying helpers only start
 * things and return, so the wait in the coroutine is what times the flight. The particle stream is
 * shared between flights, which is why its position, target and look are set again before each
 * emission.
 */
#include "events/tower_climb/views/flying_rewards/PowerGrindFlyingRewardHandler.h"

#include <string>
#include <utility>

#include "bootstrap/commons/async/Awaitable.h"
#include "engine/Debug.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "events/tower_climb/data/PowerGrindVisualsConfig.h"
#include "events/tower_climb/views/flying_rewards/PowerGrindFlyingReward.h"
#include "events/tower_climb/views/level_list/PowerGrindRewardArt.h"
#include "rewards/classes/RewardClasses.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::PowerGrind::UI::FlyingRewards {

namespace {

using FlightSettings = PowerGrindFlyingRewardHandler::Settings;

// A copy of `effect` under the flying parent at `position`, gone after the effect lifetime.
void CreateFlightEffect(const FlightSettings& settings, const Engine::Ref<Engine::GameObject>& effect,
                        Engine::Vector3 position) {
    // An effect that is not set is skipped, so callers pass the handle without testing it first.
    if (!effect) return;
    Engine::GameObject* made = Engine::Object::Instantiate(effect.Get(), settings.flyingRewardParent.Get(), false);
    made->SetActive(true);
    made->Transform()->SetPosition(position);
    Engine::Object::Destroy(made, PowerGrindFlyingRewardHandler::EffectLifetime);
}

// The flight's duration does not reach this function; only the wait in PowerGrindFlight follows
// it. Without a stream this returns early, yet the flight still waits and shows its arrival
// effect.
void FlyFeathers(const FlightSettings& settings, const Rewards::Classes::FeatherReward& feathers,
                 Engine::Vector3 fromPos, Engine::Transform* toTransform) {
    ::Brask::Tezra::UI::ParticleSystemLerper* stream = settings.particleSystem.Get();
    if (stream == nullptr) {
        Engine::Debug::LogWarning("The tower climb's flying feathers have no particle stream; nothing flies.");
        return;
    }
    const std::string bird = feathers.Identifier();
    const ::Brask::Tezra::PowerGrind::PowerGrindVisualConfig* visual = nullptr;
    if (settings.visualsConfig) {
        // The first entry with the bird's id wins. The pointer kept here goes into the config,
        // which `settings` holds alive for the whole call.
        for (const auto& entry : settings.visualsConfig->Overrides) {
            if (entry.BirdId == bird) {
                visual = &entry;
                break;
            }
        }
    }
    if (visual == nullptr) {
        Engine::Debug::LogWarning("The tower climb has no visuals for the bird \"" + bird +
                                  "\"; its feathers fly in white with the stream's own material.");
    }
    stream->Transform()->SetPosition(fromPos);
    stream->SetTarget(toTransform);
    if (auto* particles = stream->GameObject()->GetComponentInChildren<Engine::ParticleSystem>(true)) {
        particles->SetStartColor(settings.visualsConfig ? settings.visualsConfig->GetColor(bird)
                                                        : Engine::Color::White());
    }
    if (auto* renderer = stream->GameObject()->GetComponentInChildren<Engine::ParticleSystemRenderer>(true)) {
        // A bird without its own material gets the template's; with neither, the renderer keeps
        // the material it has.
        std::shared_ptr<Engine::Material> material = visual != nullptr && visual->ParticleMaterial
                                                         ? visual->ParticleMaterial
                                                         : settings.templateParticleMaterial;
        if (material) renderer->SetSharedMaterial(std::move(material));
    }
    // Emitting comes last, so that the target, colour and material are in place before this
    // flight's particles appear.
    stream->Emit(fromPos, feathers.Amount());
}

void FlyPicture(const FlightSettings& settings, Rewards::RewardPtr reward, Engine::Vector3 fromPos,
                Engine::Transform* toTransform, float duration) {
    std::shared_ptr<IPowerGrindRewardArt> art =
        settings.rewardArt ? settings.rewardArt : PowerGrindRewardArt::FromServiceLocator();
    Engine::GameObject* picture = art->CreateRewardArt(std::move(reward), Rewards::Size::Medium, 0);
    // Without a picture the flight goes on with its effects alone.
    if (picture == nullptr) return;
    picture->Transform()->SetParent(settings.flyingRewardParent.Get(), false);
    // The trail is a child of the picture: it moves with it and is destroyed with it, so it needs
    // no lifetime of its own.
    if (settings.trailVFX) {
        Engine::GameObject* trail = Engine::Object::Instantiate(settings.trailVFX.Get(), picture->Transform(), false);
        trail->SetActive(true);
        trail->Transform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    }
    picture->Transform()->SetPosition(fromPos);
    // The target's position is read once, here. A target that moves meanwhile is not followed,
    // whereas the arrival effect reads the position again at the end.
    Engine::Tweening::Tweens::Jump(picture->Transform(), toTransform->Position(),
                                   PowerGrindFlyingRewardHandler::JUMP_POWER, 1, duration)
        .SetEase(Engine::Tweening::Ease::InBack);
    Engine::Object::Destroy(picture, duration);
}

// Everything is taken by value because the coroutine goes on after its caller has returned; a
// reference to the handler's settings could dangle by then. With a duration of 1 second, the spawn
// effect goes at 3 seconds, the picture goes at 1, and the arrival effect appears at about 1 and
// goes at about 4.
Runtime::Task<void> PowerGrindFlight(FlightSettings settings, Rewards::RewardPtr reward, Engine::Vector3 fromPos,
                                     Engine::Ref<Engine::Transform> toTransform, float duration) {
    if (!reward) throw Runtime::ArgumentNullException("reward");
    if (!toTransform) throw Runtime::ArgumentNullException("toTransform");
    CreateFlightEffect(settings, settings.spawnVFX, fromPos);
    if (const auto* feathers = dynamic_cast<const Rewards::Classes::FeatherReward*>(reward.get())) {
        FlyFeathers(settings, *feathers, fromPos, toTransform.Get());
    } else {
        FlyPicture(settings, reward, fromPos, toTransform.Get(), duration);
    }
    co_await Commons::Async::Awaitable::WaitForSecondsAsync(duration);
    // The target may have been destroyed during the wait, so the handle is tested again instead of
    // keeping a raw pointer across it.
    if (toTransform) CreateFlightEffect(settings, settings.arrivalVFX, toTransform->Position());
}

}  // namespace

PowerGrindFlyingRewardHandler::PowerGrindFlyingRewardHandler(const PowerGrindFlyingReward& settings,
                                                             std::shared_ptr<IPowerGrindRewardArt> rewardArt) {
    m_settings.spawnVFX = settings.flyingRewardSpawnVFX;
    m_settings.arrivalVFX = settings.flyingRewardArrivalVFX;
    m_settings.trailVFX = settings.flyingRewardTrailVFX;
    m_settings.flyingRewardParent = settings.flyingRewardParent;
    m_settings.particleSystem = settings.flyingRewardParticleSystem;
    m_settings.templateParticleMaterial = settings.TemplateParticleMaterial();
    m_settings.visualsConfig = settings.visualsConfig;
    m_settings.rewardArt = std::move(rewardArt);
}

Runtime::Task<void> PowerGrindFlyingRewardHandler::AnimateFlyingRewards(Rewards::RewardPtr reward,
                                                                        Engine::Vector3 fromPos,
                                                                        Engine::Ref<Engine::Transform> toTransform,
                                                                        float duration) {
    return PowerGrindFlight(m_settings, std::move(reward), fromPos, std::move(toTransform), duration);
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI::FlyingRewards
