#pragma once
// The quest progress widget of the map's pig fight event bar: the active quest's icon, "current/
// target" label and bar, its reward, the animation of the progress and the resource particles
// that fly into the quest icon.
//
// Main thread only. The animation runs on unscaled time; the tween is linked to the widget, so it
// ends with it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Camera.h"
#include "ui/widgets/ParticleHelpers.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/tasks/Task.h"
#include "saga/map_events/pig_fight/PigFightQuests.h"

namespace Engine {
class Camera;
class GameObject;
class Material;
class ParticleSystem;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Rewards::Screens {
class IRewardArt;
}
namespace Brask::Tezra::UI {
class ParticleSystemLerper;
}

namespace Brask::Tezra::Saga::PigFight {

class IPigFightAudioAdapter;

// Resource particles that fly from a point of the map to a target in the UI.
class QuestResourceParticles : public KXBehaviour {
public:
    static constexpr const char* MaterialFolder = "PigFight/Materials/";
    // The material of a path; null when there is none (the particles keep theirs).
    using MaterialLoader = std::function<std::shared_ptr<Engine::Material>(const std::string& path)>;

    // Sets the target, takes the icon's material, maps the world point through the main camera's
    // viewport into the UI camera's world space, emits `amount` particles there and waits
    // m_endingDelay seconds.
    Runtime::Task<void> SendResourceParticles(std::string iconName, Engine::Vector3 emitPosition,
                                              Engine::Transform* target, int32_t amount);
    void SetMaterialLoader(MaterialLoader loader) { m_materialLoader = std::move(loader); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_particleSystem", s.m_particleSystem);
        v("m_particleLerper", s.m_particleLerper);
        v("m_endingDelay", s.m_endingDelay);
        v("m_uiCamera", s.m_uiCamera);
    }

    // The camera of the UI the particles fly in; without one the viewport point is used as is.
    Engine::Ref<Engine::Camera> m_uiCamera;
    Engine::Ref<Engine::ParticleSystem> m_particleSystem;
    Engine::Ref<UI::ParticleSystemLerper> m_particleLerper;
    float m_endingDelay = 0.5f;

private:
    MaterialLoader m_materialLoader;
};

class IPigFightQuestProgressWidget {
public:
    virtual ~IPigFightQuestProgressWidget() = default;
    virtual void SetQuest(const Quest& quest, const std::optional<std::string>& icon) = 0;
    virtual void SetReward(const Rewards::RewardPtr& reward) = 0;
    virtual void RemoveReward() = 0;
    // The animation's length in seconds; 0 when nothing moves.
    virtual float AnimateQuestProgress(bool isCompleted) = 0;
    // `delay` is not applied: the particles start at once.
    virtual Runtime::Task<void> SendResourceParticles(int32_t particleCount, Engine::Vector3 sourcePosition,
                                                      float delay) = 0;
    virtual void SetAudioAdapter(std::shared_ptr<IPigFightAudioAdapter> adapter) = 0;
};

class PigFightQuestProgressWidget : public KXBehaviour, public IPigFightQuestProgressWidget {
public:
    void SetQuest(const Quest& quest, const std::optional<std::string>& icon) override;
    void SetReward(const Rewards::RewardPtr& reward) override;
    void RemoveReward() override;
    float AnimateQuestProgress(bool isCompleted) override;
    Runtime::Task<void> SendResourceParticles(int32_t particleCount, Engine::Vector3 sourcePosition,
                                              float delay) override;
    void SetAudioAdapter(std::shared_ptr<IPigFightAudioAdapter> adapter) override {
        m_audioAdapter = std::move(adapter);
    }
    // What makes reward containers; the service locator's when none is set.
    void SetRewardArt(std::shared_ptr<Rewards::Screens::IRewardArt> art) { m_rewardArt = std::move(art); }
    Engine::GameObject* RewardContainer() const { return m_rewardContainer.Get(); }

    int32_t DisplayedValue() const noexcept { return m_currentValue; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_questIcon", s.m_questIcon);
        v("m_progressLabel", s.m_progressLabel);
        v("m_progressBar", s.m_progressBar);
        v("m_rewardParent", s.m_rewardParent);
        v("m_progressAnimationDuration", s.m_progressAnimationDuration);
        v("m_rewardAnimationDuration", s.m_rewardAnimationDuration);
        v("m_resourceParticles", s.m_resourceParticles);
        v("m_reward_render_queue", s.m_reward_render_queue);
    }

    Engine::Ref<Engine::Widgets::Sprite> m_questIcon;
    Engine::Ref<Engine::Widgets::Label> m_progressLabel;
    Engine::Ref<Engine::Widgets::ProgressBar> m_progressBar;
    Engine::Ref<Engine::Transform> m_rewardParent;
    float m_progressAnimationDuration = 1.0f;
    float m_rewardAnimationDuration = 1.0f;
    Engine::Ref<QuestResourceParticles> m_resourceParticles;
    int32_t m_reward_render_queue = 100;

private:
    // The label shows the value truncated; the bar moves smoothly with it.
    void ShowProgress(float value, int32_t target);

    std::optional<Quest> m_quest;
    Engine::Ref<Engine::GameObject> m_rewardContainer;
    int32_t m_currentValue = 0;
    std::shared_ptr<IPigFightAudioAdapter> m_audioAdapter;
    std::shared_ptr<Rewards::Screens::IRewardArt> m_rewardArt;
};

}  // namespace Brask::Tezra::Saga::PigFight
