/*
 * Fills a quest row from a QuestElement, and keeps rows for reuse in a pool. The owner gives a row
 * its services through Initialize and then its data through SetQuest, which waits for the sprite
 * map before it paints the row. The state drives two things: the activators under the row, each
 * testing it against its own mask, and the choice of action button. Click handlers read m_quest
 * when pressed, so they act on the quest the row holds at that moment.
 */
#include "season_pass/screens/QuestElementWidget.h"

#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Slider.h"
#include "season_pass/assets/SpriteMaps.h"
#include "season_pass/badges/NotificationBadges.h"
#include "season_pass/ui/RewardWidgets.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::SeasonPass::Screens {

using Blueprints::SeasonPassQuestKind;
using Quests::QuestState;

void QuestElementWidgetActivatorBase::SetState(QuestState state) {
    // A bit test, so one activator can serve several states: with a mask of 6, state 4 gives 4 and
    // enables, while state 1 gives 0 and resets.
    if ((static_cast<int32_t>(state) & m_enableStates) != 0) {
        EnableState();
    } else {
        ResetState();
    }
}

void EnableAnimatorQuestElementWidgetActivator::EnableState() {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetEnabled(true);
}
void EnableAnimatorQuestElementWidgetActivator::ResetState() {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetEnabled(false);
}

void EnableSceneObjectQuestElementWidgetActivator::EnableState() {
    if (Engine::GameObject* object = m_sceneObject.Get()) object->SetActive(true);
}
void EnableSceneObjectQuestElementWidgetActivator::ResetState() {
    if (Engine::GameObject* object = m_sceneObject.Get()) object->SetActive(false);
}

// Takes the scene's color as the base for both states. They call this themselves if they run
// first, since m_color would still be the default white.
void TintRendererQuestElementWidgetActivator::Initialize() {
    m_color = color;
    m_hasInitialized = true;
}

void TintRendererQuestElementWidgetActivator::EnableState() {
    if (!m_hasInitialized) Initialize();
    if (Engine::UI::Graphic* target = graphic.Get()) {
        // Multiplies from m_color, not from the colour on show, so enabling twice does not darken
        // twice: base red 0.8 with multiplier 0.5 gives 0.4 each time.
        target->SetColor({m_color.r * tintMultiplier.r, m_color.g * tintMultiplier.g, m_color.b * tintMultiplier.b,
                          m_color.a * tintMultiplier.a});
    }
}

void TintRendererQuestElementWidgetActivator::ResetState() {
    if (!m_hasInitialized) Initialize();
    if (Engine::UI::Graphic* target = graphic.Get()) target->SetColor(m_color);
}

void QuestElementWidget::Initialize(
    std::shared_ptr<UI::Components::TimeLabelPresenterFactory> timeLabelPresenterFactory,
    std::shared_ptr<Frameworks::Localization::ILocale> locale) {
    m_timeLabelPresenterFactory = std::move(timeLabelPresenterFactory);
    m_locale = std::move(locale);
}

// Takes the quest by value because this is a coroutine: a reference could dangle during the wait.
// Until the sprite map arrives the row keeps its earlier content.
Runtime::Task<void> QuestElementWidget::SetQuest(QuestElement quest) {
    // Taken before the wait, as the row may be destroyed during it. The check afterwards uses this
    // local and returns before any member is touched.
    Runtime::CancellationToken destroyed = DestroyCancellationToken();
    Assets::SpriteMapper* spriteMap = nullptr;
    if (auto provider = ::ServiceLocator<Assets::SpriteMapProvider>::Service()) {
        spriteMap = co_await provider->GetQuestsSpriteMapAsync();
    }
    if (destroyed.IsCancellationRequested()) co_return;

    SetBackground(quest.Kind);
    std::string icon;
    if (Engine::UI::Image* image = m_questIcon.Get();
        image && spriteMap && spriteMap->TryGetSprite(quest.GameActionId, icon))
        image->SetSprite(icon);
    SetProgress(quest);
    // From here only m_quest may be read, as quest has been moved from. SetState must come after
    // this line: it takes the action id and the openable flag from m_quest.
    m_quest = std::move(quest);
    SetState(m_quest.State);
    if (Badges::NotificationBadgeWidget* badge = m_badgeWidget.Get()) {
        Badges::BadgeResolvers resolvers;
        if (m_quest.NotificationBadgeStateResolver) resolvers.push_back(m_quest.NotificationBadgeStateResolver);
        badge->Initialize(std::move(resolvers));
    }
    if (Engine::UI::Text* description = m_description.Get()) description->SetText(m_quest.Description);
    SetTime(m_quest);
    SetRewards(m_quest);
}

void QuestElementWidget::SetBackground(SeasonPassQuestKind kind) {
    m_kind = kind;
    const std::vector<Engine::Color>& colors =
        kind == SeasonPassQuestKind::Epic ? m_questEpicColors : m_questDailyColors;
    Engine::UI::Image* background = m_questBackground.Get();
    if (!background || colors.empty()) return;
    background->SetColor(colors.front());
    // The activator paints from its own base colour, so it needs the new one too. SetQuest calls
    // SetState after this, which would otherwise repaint the background in the old colour.
    if (auto* tint = background->GetComponent<TintRendererQuestElementWidgetActivator>())
        tint->SetColor(colors.front());
}

std::string QuestElementWidget::NumberText(int32_t number) const {
    return m_locale ? m_locale->ConvertNumberToString(number) : std::to_string(number);
}

void QuestElementWidget::SetProgress(const QuestElement& quest) {
    if (Engine::UI::Text* text = m_progression.Get())
        text->SetText(NumberText(quest.ProgressCount) + "/" + NumberText(quest.MaxProgress));
    // With 3 of 10 the bar gets 0.3. Without the casts, integer division would give 0 until the
    // target is reached.
    if (Engine::UI::Slider* slider = m_progressBar.Get()) {
        // A quest without a target counts as done rather than dividing by zero.
        float share = quest.MaxProgress > 0
                          ? static_cast<float>(quest.ProgressCount) / static_cast<float>(quest.MaxProgress)
                          : 1.0f;
        slider->SetValue(share);
    }
}

void QuestElementWidget::SetState(QuestState state) {
    for (auto* activator : GetComponentsInChildren<QuestElementWidgetActivatorBase>(true)) activator->SetState(state);
    // The old button goes whatever the new state is, so a state without a button leaves
    // ButtonInstance() null.
    m_buttonClicked.Disconnect();
    if (Engine::GameObject* previous = m_buttonInstance.Get()) Engine::Object::Destroy(previous);
    m_buttonInstance = nullptr;

    if (state == QuestState::Claimable) {
        // Claimable is tested before the openable flag, so a quest that cannot be opened still
        // gets its claim button. The claim receives the row's destroy token, which ties it to the
        // row's lifetime.
        SpawnButton(m_claimButtonTemplate.Get(), [this] {
            if (m_quest.ClaimAction) m_quest.ClaimAction(DestroyCancellationToken());
        });
        return;
    }
    bool watchAd = m_quest.GameActionId == WATCH_AD_ACTION;
    Engine::GameObject* buttonTemplate = nullptr;
    // An openable "WatchAd" quest gets the disabled watch-ad template when Locked and the enabled
    // one when New; other action ids choose between the go pair. In the remaining cases the
    // template stays null and no button is made.
    if (m_quest.IsOpenableFeature && state == QuestState::Locked) {
        buttonTemplate = watchAd ? m_watchAdDisabledButtonTemplate.Get() : m_goDisabledButtonTemplate.Get();
    } else if (m_quest.IsOpenableFeature && (state == QuestState::New || state == QuestState::NotReached)) {
        buttonTemplate = watchAd ? m_watchAdButtonTemplate.Get() : m_goButtonTemplate.Get();
    }
    if (buttonTemplate) {
        SpawnButton(buttonTemplate, [this] {
            if (m_quest.OpenFeatureAction) m_quest.OpenFeatureAction();
        });
    }
}

// The row owns the copy, which SetState destroys on its next call. A copy without a Button
// component is shown but has no click handler.
void QuestElementWidget::SpawnButton(Engine::GameObject* buttonTemplate, std::function<void()> onClick) {
    if (!buttonTemplate) return;
    Engine::GameObject* instance = Engine::Object::Instantiate(buttonTemplate, m_buttonParent.Get(), false);
    instance->SetActive(true);
    m_buttonInstance = instance;
    if (auto* button = instance->GetComponentInChildren<Engine::UI::Button>(true))
        m_buttonClicked = button->OnClick().Subscribe(std::move(onClick));
}

void QuestElementWidget::SetTime(const QuestElement& quest) {
    UI::Components::TimeLabelView* label = m_expirationTime.Get();
    if (!label) return;
    bool epic = quest.Kind == SeasonPassQuestKind::Epic;
    label->SetEnabled(epic);
    if (!epic) return;
    if (quest.State == QuestState::Expired) {
        label->GameObject()->SetActive(false);
        return;
    }
    if (!quest.EndTime) return;
    if (*quest.EndTime == Runtime::DateTime()) {
        label->GameObject()->SetActive(false);
        return;
    }
    label->GameObject()->SetActive(true);
    // One presenter serves the row across quests. It is made for the first quest that needs a
    // countdown, with its text keys set once; later quests stop it and restart it with their own
    // end time.
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
    if (!m_timeLabelPresenter && m_timeLabelPresenterFactory) {
        m_timeLabelPresenter = m_timeLabelPresenterFactory->Create(*label);
        m_timeLabelPresenter->SetTimerLocalizationKey(EXPIRE_TIMER_KEY);
        m_timeLabelPresenter->SetOnTimeExpiredKey(std::string(EXPIRED_KEY));
    }
    if (m_timeLabelPresenter) m_timeLabelPresenter->StartUpdate(*quest.EndTime);
}

void QuestElementWidget::SetRewards(const QuestElement& quest) {
    Rewards::UI::Widgets::RewardWidget* first = m_rewardArtWidget.Get();
    Engine::Transform* grid = m_rewardGrid.Get();
    if (!first || !grid) return;
    // Stops at 1 because child 0 is taken to be the row's own reward widget, the source of the
    // copies below. Three rewards therefore use that widget and two copies.
    for (int32_t i = grid->ChildCount() - 1; i >= 1; --i) Engine::Object::Destroy(grid->GetChild(i)->GameObject());
    for (size_t i = 0; i < quest.Rewards.size(); ++i) {
        Rewards::UI::Widgets::RewardWidget* widget = first;
        if (i > 0) {
            Engine::GameObject* copy = Engine::Object::Instantiate(first->GameObject(), grid, false);
            widget = copy->GetComponent<Rewards::UI::Widgets::RewardWidget>();
        }
        if (widget && quest.Rewards[i]) widget->SetQuestReward(quest.Rewards[i]);
    }
}

// The click handler captures this, so it must not stay connected once the row is gone.
void QuestElementWidget::OnDestroy() {
    m_buttonClicked.Disconnect();
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
}

// The callbacks capture this, so the pool must stay at one address while it is in use. They make,
// hand out, take back and destroy rows, but do not call Initialize on them: that is left to the
// owner.
QuestElementPool::QuestElementPool(QuestElementWidget* questElementWidgetTemplate, Engine::Transform* parent,
                                   int32_t maxPoolSize)
    : m_questElementWidgetTemplate(questElementWidgetTemplate),
      m_parent(parent),
      m_pool(
          [this]() -> QuestElementWidget* {
              QuestElementWidget* prototype = m_questElementWidgetTemplate.Get();
              if (!prototype) throw Runtime::InvalidOperationException("The quest row template is gone.");
              Engine::GameObject* copy = Engine::Object::Instantiate(prototype->GameObject(), m_parent.Get(), false);
              return copy->GetComponent<QuestElementWidget>();
          },
          [this](QuestElementWidget*& widget) {
              widget->GameObject()->SetActive(true);
              widget->Transform()->SetParent(m_parent.Get(), false);
          },
          [](QuestElementWidget*& widget) {
              // The row keeps its quest and button while inactive; the next SetQuest replaces
              // them.
              widget->GameObject()->SetActive(false);
              widget->Transform()->SetParent(nullptr, false);
          },
          [](QuestElementWidget*& widget) { Engine::Object::Destroy(widget->GameObject()); }, true, maxPoolSize,
          Engine::ObjectPool<QuestElementWidget*>::kDefaultMaxSize) {}

QuestElementWidget* QuestElementPool::Get() { return m_pool.Get(); }

void QuestElementPool::Release(QuestElementWidget* widget) { m_pool.Release(widget); }

void RegisterQuestElementSceneComponents() {
    Engine::ComponentRegistry::Register<EnableAnimatorQuestElementWidgetActivator>(
        "SeasonPass.EnableAnimatorQuestElementWidgetActivator");
    Engine::ComponentRegistry::Register<EnableSceneObjectQuestElementWidgetActivator>(
        "SeasonPass.EnableSceneObjectQuestElementWidgetActivator");
    Engine::ComponentRegistry::Register<TintRendererQuestElementWidgetActivator>(
        "SeasonPass.TintRendererQuestElementWidgetActivator");
    Engine::ComponentRegistry::Register<QuestElementWidget>("SeasonPass.QuestElementWidget");
}

}  // namespace Brask::Tezra::SeasonPass::Screens
