/*
 * Shows the time left until a personal event ends on a label. Init copies the accepted reward and
 * writes the first text, then Update counts frame time down and has Refresh rewrite the text.
 * Before a reward is accepted, Update returns at once and the label is kept blank.
 */
#include "events/core/gameplay/PersonalEventRewardLabelSetter.h"

#include <string>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/Enum.h"
#include "runtime/text/Format.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Events {

PersonalEventRewardLabelSetter::~PersonalEventRewardLabelSetter() = default;

void PersonalEventRewardLabelSetter::Awake() {
    if (Engine::Widgets::Label* label = m_label.Get()) label->SetText("");
}

// The new label is blanked only while no reward is held; with one, it keeps its own text until the
// next Refresh, normally within a second.
void PersonalEventRewardLabelSetter::SetLabel(Engine::Widgets::Label* label) {
    m_label = Engine::Ref<Engine::Widgets::Label>(label);
    if (label != nullptr && !m_reward) label->SetText("");
}

void PersonalEventRewardLabelSetter::Init(const Rewards::IReward& reward, int32_t,
                                          const Rewards::RewardDisplayContext&) {
    const auto* access = dynamic_cast<const PersonalEventReward*>(&reward);
    if (access == nullptr) {
        // A refused reward changes no state, so a reward accepted earlier goes on counting down.
        Engine::Debug::LogError(Runtime::Format("Expected reward to be of type PersonalEventReward. But was {0}",
                                                Runtime::EnumToString(reward.RewardType())));
        return;
    }
    m_reward = *access;
    if (!m_timeLabelTextProvider) {
        m_timeLabelTextProvider = std::make_shared<::Brask::Tezra::UI::Components::TimeLabelTextProvider>(
            std::make_shared<::Brask::Tezra::Frameworks::Localization::LocalizationAdapter>());
    }
    m_untilRefresh = RefreshIntervalSeconds;
    Refresh();
}

void PersonalEventRewardLabelSetter::Update() {
    if (!m_reward) return;
    m_untilRefresh -= Engine::Time::DeltaTime();
    if (m_untilRefresh > 0.0f) return;
    // Adding the interval instead of resetting it carries the overshoot along: at -0.02 the next
    // wait is 0.98 s. After a 3.5 s frame the value is still negative, so the following frames
    // refresh too until it is positive again.
    m_untilRefresh += RefreshIntervalSeconds;
    Refresh();
}

// The text comes from the reward's own clock, not from m_untilRefresh, so a late refresh still
// shows the right time.
void PersonalEventRewardLabelSetter::Refresh() {
    Engine::Widgets::Label* label = m_label.Get();
    if (label == nullptr || !m_reward || !m_timeLabelTextProvider) return;
    label->SetText(m_timeLabelTextProvider->Get(PersonalEventRewardCountdown(*m_reward)));
}

void RegisterPersonalEventSceneComponents() {
    Engine::ComponentRegistry::Register<PersonalEventRewardLabelSetter>("Events.PersonalEventRewardLabelSetter");
    (void)::Brask::Tezra::UI::TypeRef::Of<PersonalEventRewardLabelSetter>();
}

}  // namespace Brask::Tezra::Events
