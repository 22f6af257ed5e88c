#pragma once
// One quest row of the quest screens (QuestElementWidget), its state activators and the row pool.
//
// The row shows the quest's description, progress (a target of 0 or less shows a full bar),
// rewards, an expiry countdown for epic quests, the quest's badge and one action button made from
// a template for the state: claim for a claimable quest; for an openable quest that is locked, new
// or not reached, a go button (the watch-ad kinds for "WatchAd", the disabled kinds when locked);
// no button otherwise. State activators on the row's children switch objects, animators and tints
// by a state mask.
//
// QuestElementPool keeps released rows inactive and unparented for reuse (at most 10000; a row
// released twice is an InvalidOperationException).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Slider.h"
#include "runtime/Event.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "season_pass/badges/NotificationBadges.h"
#include "season_pass/screens/QuestElements.h"
#include "season_pass/ui/RewardWidgets.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}

namespace Brask::Tezra::SeasonPass::Screens {

class QuestElementWidgetActivatorBase : public Engine::Behaviour {
public:
    // EnableState when the state shares a flag with the mask, else ResetState.
    void SetState(Quests::QuestState state);
    virtual void EnableState() = 0;
    virtual void ResetState() = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_enableStates", s.m_enableStates);
    }

    // A mask of QuestState flags.
    int32_t m_enableStates = 0;
};

class EnableAnimatorQuestElementWidgetActivator final : public QuestElementWidgetActivatorBase {
public:
    void EnableState() override;
    void ResetState() override;
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        QuestElementWidgetActivatorBase::SceneFields(v, s);
        v("m_animator", s.m_animator);
    }
    Engine::Ref<Engine::Animator> m_animator;
};

class EnableSceneObjectQuestElementWidgetActivator final : public QuestElementWidgetActivatorBase {
public:
    void EnableState() override;
    void ResetState() override;
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        QuestElementWidgetActivatorBase::SceneFields(v, s);
        v("m_sceneObject", s.m_sceneObject);
    }
    Engine::Ref<Engine::GameObject> m_sceneObject;
};

class TintRendererQuestElementWidgetActivator final : public QuestElementWidgetActivatorBase {
public:
    void Initialize();
    void SetColor(Engine::Color overrideColor) noexcept { m_color = overrideColor; }
    void EnableState() override;
    void ResetState() override;
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        QuestElementWidgetActivatorBase::SceneFields(v, s);
        v("graphic", s.graphic);
        v("tintMultiplier", s.tintMultiplier);
        v("color", s.color);
    }
    Engine::Ref<Engine::UI::Graphic> graphic;
    Engine::Color tintMultiplier = Engine::Color::White();
    Engine::Color color = Engine::Color::White();

protected:
    void Awake() override { Initialize(); }

private:
    Engine::Color m_color = Engine::Color::White();
    bool m_hasInitialized = false;
};

class QuestElementWidget final : public Engine::Behaviour {
public:
    static constexpr const char* WATCH_AD_ACTION = "WatchAd";
    static constexpr const char* EXPIRE_TIMER_KEY = "SeasonPass-Quest-Screen-Quest-Expire-Message";
    static constexpr const char* EXPIRED_KEY = "SeasonPass-Quest-Expired-Message";

    // Either may be empty: no countdown without a factory, plain numbers without a locale.
    void Initialize(std::shared_ptr<UI::Components::TimeLabelPresenterFactory> timeLabelPresenterFactory,
                    std::shared_ptr<Frameworks::Localization::ILocale> locale);
    // Completes once the quests sprite map has loaded (at once without one).
    Runtime::Task<void> SetQuest(QuestElement quest);

    const Runtime::Guid& QuestId() const noexcept { return m_quest.Id; }
    Blueprints::SeasonPassQuestKind Kind() const noexcept { return m_kind; }
    Engine::UI::RectTransform* Rectangle() const { return m_rectangle.Get(); }
    // The action button made for the current state; null when it has none.
    Engine::GameObject* ButtonInstance() const { return m_buttonInstance.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rewardArtWidget", s.m_rewardArtWidget);
        v("m_rewardGrid", s.m_rewardGrid);
        v("m_questIcon", s.m_questIcon);
        v("m_questBackground", s.m_questBackground);
        v("m_description", s.m_description);
        v("m_expirationTime", s.m_expirationTime);
        v("m_questEpicColors", s.m_questEpicColors);
        v("m_questDailyColors", s.m_questDailyColors);
        v("m_goButtonTemplate", s.m_goButtonTemplate);
        v("m_goDisabledButtonTemplate", s.m_goDisabledButtonTemplate);
        v("m_claimButtonTemplate", s.m_claimButtonTemplate);
        v("m_watchAdButtonTemplate", s.m_watchAdButtonTemplate);
        v("m_watchAdDisabledButtonTemplate", s.m_watchAdDisabledButtonTemplate);
        v("m_buttonParent", s.m_buttonParent);
        v("m_progressBar", s.m_progressBar);
        v("m_progression", s.m_progression);
        v("m_rectangle", s.m_rectangle);
        v("m_badgeWidget", s.m_badgeWidget);
    }

    Engine::Ref<Rewards::UI::Widgets::RewardWidget> m_rewardArtWidget;
    Engine::Ref<Engine::Transform> m_rewardGrid;
    Engine::Ref<Engine::UI::Image> m_questIcon;
    Engine::Ref<Engine::UI::Image> m_questBackground;
    Engine::Ref<Engine::UI::Text> m_description;
    Engine::Ref<UI::Components::TimeLabelView> m_expirationTime;
    std::vector<Engine::Color> m_questEpicColors;
    std::vector<Engine::Color> m_questDailyColors;
    Engine::Ref<Engine::GameObject> m_goButtonTemplate;
    Engine::Ref<Engine::GameObject> m_goDisabledButtonTemplate;
    Engine::Ref<Engine::GameObject> m_claimButtonTemplate;
    Engine::Ref<Engine::GameObject> m_watchAdButtonTemplate;
    Engine::Ref<Engine::GameObject> m_watchAdDisabledButtonTemplate;
    Engine::Ref<Engine::Transform> m_buttonParent;
    Engine::Ref<Engine::UI::Slider> m_progressBar;
    Engine::Ref<Engine::UI::Text> m_progression;
    Engine::Ref<Engine::UI::RectTransform> m_rectangle;
    Engine::Ref<Badges::NotificationBadgeWidget> m_badgeWidget;

protected:
    void OnDestroy() override;

private:
    void SetBackground(Blueprints::SeasonPassQuestKind kind);
    void SetProgress(const QuestElement& quest);
    void SetState(Quests::QuestState state);
    void SpawnButton(Engine::GameObject* buttonTemplate, std::function<void()> onClick);
    void SetTime(const QuestElement& quest);
    void SetRewards(const QuestElement& quest);
    std::string NumberText(int32_t number) const;

    std::shared_ptr<UI::Components::TimeLabelPresenterFactory> m_timeLabelPresenterFactory;
    std::shared_ptr<UI::Components::ITimeLabelPresenter> m_timeLabelPresenter;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    QuestElement m_quest;
    Blueprints::SeasonPassQuestKind m_kind = Blueprints::SeasonPassQuestKind::Daily;
    Engine::Ref<Engine::GameObject> m_buttonInstance;
    Runtime::Connection m_buttonClicked;
};

class QuestElementPool {
public:
    // The row template and the rows' parent; the pool makes new rows as copies of the template.
    QuestElementPool(QuestElementWidget* questElementWidgetTemplate, Engine::Transform* parent, int32_t maxPoolSize);

    QuestElementWidget* Get();
    void Release(QuestElementWidget* widget);
    int32_t CountInactive() const noexcept { return m_pool.CountInactive(); }

private:
    Engine::Ref<QuestElementWidget> m_questElementWidgetTemplate;
    Engine::Ref<Engine::Transform> m_parent;
    Engine::ObjectPool<QuestElementWidget*> m_pool;
};

void RegisterQuestElementSceneComponents();

}  // namespace Brask::Tezra::SeasonPass::Screens
