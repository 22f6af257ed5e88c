#pragma once
// The label of a personal-event access reward: the countdown to the event's end, refreshed every
// second, zero once the end has passed. Any other reward is refused with an error line.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "events/core/gameplay/PersonalEvents.h"
#include "rewards/ui/RewardDisplay.h"

namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::UI::Components {
class TimeLabelTextProvider;
}

namespace Brask::Tezra::Events {

class PersonalEventRewardLabelSetter final : public KXBehaviour, public Rewards::UI::IRewardDisplaySetter {
public:
    static constexpr float RefreshIntervalSeconds = 1.0f;

    ~PersonalEventRewardLabelSetter() override;

    void Init(const Rewards::IReward& reward, int32_t renderQueue,
              const Rewards::RewardDisplayContext& context) override;
    // The label, for a setter built in code rather than loaded with its scene fields.
    void SetLabel(Engine::Widgets::Label* label);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_label", s.m_label);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void Refresh();

    Engine::Ref<Engine::Widgets::Label> m_label;
    std::shared_ptr<UI::Components::TimeLabelTextProvider> m_timeLabelTextProvider;
    std::optional<PersonalEventReward> m_reward;
    float m_untilRefresh = RefreshIntervalSeconds;
};

// Registers the setter with the component registry and the UI configuration's type table.
void RegisterPersonalEventSceneComponents();

}  // namespace Brask::Tezra::Events
