#pragma once
// The jackpot egg shards event's widgets: the shards progress bar (a bar and its "amount/threshold"
// label, set at once or counted up over a time), the egg with its "+n" badge on the reward
// hand-out, and the tower intro's widget (the egg's rewards and the bars), which its initializer
// fills when the tower opens during the event and its provider finds in the loaded scenes.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/core/IReward.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEvent.h"
#include "ui/components/AnimatedProgressBar.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::Rewards {
class JackpotEggProvider;
}
namespace Brask::Tezra::RezidEdUrereru {
class JackpotEggRewardsLayoutWidget;
}

namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards::UI {

// A number shown as the locale writes it; plain digits without a locale.
std::string FormatShardNumber(Frameworks::Localization::ILocale* locale, int32_t number);

class JackpotEggShardsProgressBar : public KXBehaviour {
public:
    // The locale of the service locator when none is set.
    void SetLocale(std::shared_ptr<Frameworks::Localization::ILocale> locale) { m_locale = std::move(locale); }

    bool IsPlaying() const { return m_textTween.Running; }
    // The bar at amount / threshold at once, the label "amount/threshold".
    void SetContent(int32_t amount, int32_t shardThreshold);
    // The bar runs to end / threshold over `animationTime` seconds while the label counts from
    // `startAmount` to `endAmount`; ends when the count has. Advanced once per resumption, by the
    // frame's unscaled time.
    Engine::Routine Animate(int32_t startAmount, int32_t endAmount, int32_t shardThreshold, float animationTime);
    // The count finished at once (the label shows `endAmount`) and the bar set to end / the
    // threshold of that count.
    void ForceComplete(float endAmount);

    float BarValue() const;
    const std::string& AmountText() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("animatedProgressBar", s.animatedProgressBar);
        v("amountLabel", s.amountLabel);
    }

    Engine::Ref<Tezra::UI::Components::AnimatedProgressBar> animatedProgressBar;
    Engine::Ref<Engine::Widgets::Label> amountLabel;

protected:
    void Awake() override;

private:
    struct TextTween {
        int32_t Start = 0;
        int32_t End = 0;
        int32_t Threshold = 0;
        float Duration = 0.0f;
        float Elapsed = 0.0f;
        bool Running = false;
        // Each count has its own id, so an old routine stops once a new count started.
        int32_t Id = 0;
    };
    void WriteLabel(int32_t amount, int32_t threshold);
    void SetBarAt(float value, bool animate);
    Frameworks::Localization::ILocale* Locale();

    TextTween m_textTween;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
};

class JackpotEggShardsEggWidget : public KXBehaviour {
public:
    // The increase tween plays unless `numEggs` is 1.
    void PlayBadgeTween(int32_t numEggs);
    void PlayShakeEggTween();
    void SetBadge(bool on);
    void SetAmountLabel(const std::string& text);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("badgeParent", s.badgeParent);
        v("label", s.label);
        v("entryTween", s.entryTween);
        v("increaseAmountTween", s.increaseAmountTween);
        v("jackpotEggRotationTween", s.jackpotEggRotationTween);
        v("jackpotEggScaleTween", s.jackpotEggScaleTween);
    }

    Engine::Ref<Engine::GameObject> badgeParent;
    Engine::Ref<Engine::Widgets::Label> label;
    Engine::Ref<Engine::Tweener> entryTween;
    Engine::Ref<Engine::Tweener> increaseAmountTween;
    Engine::Ref<Engine::RotationTween> jackpotEggRotationTween;
    Engine::Ref<Engine::ScaleTween> jackpotEggScaleTween;

protected:
    // Each time it shows: the entry and increase tweens back to their start, the shake off, the
    // entry played.
    void OnEnable() override;
};

class JackpotEggShardsToFWidget : public KXBehaviour {
public:
    // Shows the widget with the egg's rewards.
    void ShowIntro(const std::vector<Rewards::RewardPtr>& rewards);
    // Every bar shown and set with the amount and threshold.
    void SetProgressBars(int32_t amount, int32_t shardsThreshold);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("jackpotEggRewardsWidget", s.jackpotEggRewardsWidget);
        v("progressBars", s.progressBars);
    }

    Engine::Ref<JackpotEggRewardsLayoutWidget> jackpotEggRewardsWidget;
    std::vector<Engine::Ref<JackpotEggShardsProgressBar>> progressBars;
};

class JackpotEggShardsToFWidgetProvider {
public:
    virtual ~JackpotEggShardsToFWidgetProvider() = default;
    // The first widget of the loaded scenes, inactive ones included; null without one.
    virtual JackpotEggShardsToFWidget* Get();
};

class JackpotEggShardsToFWidgetInitializer final : public IJackpotEggShardsIntroWidget {
public:
    // ArgumentNullException for a missing service.
    JackpotEggShardsToFWidgetInitializer(std::shared_ptr<JackpotEggShardsToFWidgetProvider> widgetProvider,
                                         std::shared_ptr<Rewards::JackpotEggProvider> jackpotEggProvider,
                                         std::shared_ptr<JackpotEggShardsInventoryHandler> inventoryHandler);
    // The intro's own info content off, the widget with the egg's rewards and the stored shards.
    // No widget in the scenes or no egg controller: logged, the intro stays as it is.
    void Initialize(Engine::GameObject& introPopup, const std::string& eggId) override;

private:
    std::shared_ptr<JackpotEggShardsToFWidgetProvider> m_widgetProvider;
    std::shared_ptr<Rewards::JackpotEggProvider> m_jackpotEggProvider;
    std::shared_ptr<JackpotEggShardsInventoryHandler> m_inventoryHandler;
};

void RegisterJackpotEggShardsWidgetComponents();

}  // namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards::UI
