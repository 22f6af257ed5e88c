/*
 * Shows a quest's progress and reward and animates changes to them. SetQuest stores the quest and
 * draws its state at once; AnimateQuestProgress later tweens from the last settled value,
 * m_currentValue, to the new one and calls the audio adapter at the start and the end. The reward
 * container is owned by the widget from SetReward until RemoveReward or the next SetReward.
 * Resource particles use the quest icon twice, its sprite name to choose the material and its
 * transform as the target, so SetQuest should come before them. Scene references are checked
 * before use, and a missing label, bar or icon is skipped.
 */
#include "saga/quests/PigFightQuestProgressWidget.h"

#include <cmath>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/rendering/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/tasks/Delay.h"
#include "server/model/rewards/RewardSource.h"
#include "runtime/text/Format.h"
#include "runtime/time/TimeSpan.h"
#include "saga/quests/PigFightQuestAssets.h"
#include "ui/widgets/ParticleHelpers.h"

namespace Brask::Tezra::Saga::PigFight {

Runtime::Task<void> QuestResourceParticles::SendResourceParticles(std::string iconName, Engine::Vector3 emitPosition,
                                                                  Engine::Transform* target, int32_t amount) {
    UI::ParticleSystemLerper* lerper = m_particleLerper.Get();
    // The target is set before Emit, so the new particles already have somewhere to fly.
    if (lerper != nullptr) lerper->SetTarget(target);
    if (m_materialLoader) {
        // The icon name is appended to the folder, so an icon "apple" asks for
        // "PigFight/Materials/apple". Without a loader, a material or a renderer the particles are
        // emitted with the look they have.
        if (std::shared_ptr<Engine::Material> material = m_materialLoader(MaterialFolder + iconName)) {
            if (Engine::ParticleSystem* system = m_particleSystem.Get()) {
                if (auto* renderer = system->GameObject()->GetComponent<Engine::ParticleSystemRenderer>())
                    renderer->SetMaterial(material);
            }
        }
    }
    // The map and the UI are seen by different cameras, so the point goes through viewport
    // coordinates, which both share. Each step is skipped when its camera is missing. Only x and y
    // are passed on; z is set to 0 at the emission.
    Engine::Vector3 point = emitPosition;
    if (Engine::Camera* main = Engine::Camera::Main()) point = main->WorldToViewportPoint(point);
    if (Engine::Camera* ui = m_uiCamera.Get()) point = ui->ViewportToWorldPoint(point);
    if (lerper != nullptr) lerper->Emit(Engine::Vector3(point.x, point.y, 0.0f), amount);
    // The wait takes place even when nothing was emitted, so a caller awaiting this sees the same
    // timing either way.
    co_await Runtime::Delay(Runtime::TimeSpan::FromSeconds(m_endingDelay));
}

void PigFightQuestProgressWidget::ShowProgress(float value, int32_t target) {
    if (Engine::Widgets::Label* label = m_progressLabel.Get())
        label->SetText(Runtime::Format("{0}/{1}", static_cast<int32_t>(value), target));
    // A target of 0 shows an empty bar instead of dividing by zero. For 6.9 of 10 the label reads
    // "6/10" while the bar stands at 0.69.
    if (Engine::Widgets::ProgressBar* bar = m_progressBar.Get())
        bar->SetValue(target != 0 ? value / static_cast<float>(target) : 0.0f);
}

void PigFightQuestProgressWidget::SetQuest(const Quest& quest, const std::optional<std::string>& icon) {
    m_quest = quest;
    ShowProgress(static_cast<float>(quest.CurrentValue()), quest.TargetValue());
    // A missing icon sets an empty sprite name, so the previous quest's icon name does not stay
    // behind.
    if (Engine::Widgets::Sprite* sprite = m_questIcon.Get()) sprite->SetSpriteName(icon.value_or(std::string()));
    m_currentValue = quest.CurrentValue();
}

void PigFightQuestProgressWidget::SetReward(const Rewards::RewardPtr& reward) {
    // The old container goes first, before the early return, so a null reward clears the display
    // and repeated calls do not stack containers.
    RemoveReward();
    auto art = m_rewardArt ? m_rewardArt : ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    if (!art || !reward) return;
    Rewards::RewardDisplayContext display(std::nullopt, false, false, "",
                                          Rewards::RewardModels::RewardSource::PigFight);
    Engine::GameObject* container = art->CreateContainerWithAmountLabel(
        reward, Rewards::Size::Medium, Rewards::RewardContainerType::WithArtAndLowerHeaderNumber, false, 0, "", display,
        "", std::nullopt, "");
    if (container == nullptr) return;
    // Parenting comes before the local values, which are relative to the parent. The container
    // then sits at the parent's origin, unrotated and at scale 1.
    container->Transform()->SetParent(m_rewardParent.Get(), false);
    container->Transform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    container->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    container->Transform()->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    m_rewardContainer = container;
}

void PigFightQuestProgressWidget::RemoveReward() {
    if (Engine::GameObject* container = m_rewardContainer.Get()) Engine::Object::Destroy(container);
    m_rewardContainer = nullptr;
}

float PigFightQuestProgressWidget::AnimateQuestProgress(bool isCompleted) {
    if (!m_quest) return 0.0f;
    const int32_t targetValue = m_quest->TargetValue();
    int32_t target = targetValue;
    // A completed quest runs to its full target, because the controller has already reset the
    // persisted current value to 0 by then. Otherwise the bar runs to the current value: shown 3,
    // current 7 and target 10 move it from 0.3 to 0.7. The early return for an unchanged value
    // applies only here, so a completion plays its animation and sounds even from a full bar.
    if (!isCompleted) {
        if (m_currentValue == m_quest->CurrentValue()) return 0.0f;
        target = m_quest->CurrentValue();
    }
    if (m_audioAdapter) m_audioAdapter->OnQuestProgressStarted();
    // The tween's getter and setter run after this method has returned, so the running value lives
    // on the heap and both share it.
    auto shown = std::make_shared<float>(static_cast<float>(m_currentValue));
    // The callbacks hold a Ref and look the widget up on each call instead of capturing a raw
    // pointer.
    Engine::Ref<PigFightQuestProgressWidget> self(this);
    Engine::Tweening::Tweens::To([shown] { return *shown; },
                                 [shown, self, targetValue](float value) {
                                     *shown = value;
                                     if (PigFightQuestProgressWidget* widget = self.Get())
                                         widget->ShowProgress(value, targetValue);
                                 },
                                 static_cast<float>(target), m_progressAnimationDuration)
        .SetUpdate(true)
        .SetLink(GameObject())
        .OnComplete([self, target, isCompleted] {
            PigFightQuestProgressWidget* widget = self.Get();
            if (widget == nullptr) return;
            // The settled value changes only when the tween completes; until then DisplayedValue()
            // gives the old one.
            widget->m_currentValue = target;
            if (widget->m_audioAdapter) {
                widget->m_audioAdapter->OnQuestProgressFinished();
                if (isCompleted) widget->m_audioAdapter->OnQuestCompleted();
            }
        });
    return m_progressAnimationDuration;
}

Runtime::Task<void> PigFightQuestProgressWidget::SendResourceParticles(int32_t particleCount,
                                                                       Engine::Vector3 sourcePosition, float) {
    // The checks return before the first wait, so a count of 0 or less, or no particle object,
    // ends the task without the ending delay.
    if (particleCount <= 0) co_return;
    QuestResourceParticles* particles = m_resourceParticles.Get();
    Engine::Widgets::Sprite* icon = m_questIcon.Get();
    if (particles == nullptr) co_return;
    const std::string iconName = icon != nullptr ? icon->SpriteName() : std::string();
    co_await particles->SendResourceParticles(iconName, sourcePosition, icon != nullptr ? icon->Transform() : nullptr,
                                              particleCount);
}

}  // namespace Brask::Tezra::Saga::PigFight
