/*
 * Holds the widgets that show shard progress and the jackpot egg, and the code that fills the
 * tower's intro with them. The progress bar runs two things side by side: the bar's own animation
 * and a number label that Animate counts up frame by frame. Both follow the state in m_textTween,
 * which SetContent and ForceComplete use to stop a running count. The egg widget only starts and
 * resets its tweens. For the intro, the initializer finds the tower widget and hands it the egg's
 * rewards and the current shards. Unset scene references are skipped, so a template may leave
 * parts out.
 */
#include "tower_of_fortune/live_events/jackpot_egg_shards/ui/JackpotEggShardsWidgets.h"

#include <cmath>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/jackpot/IJackpotEggController.h"
#include "runtime/Exception.h"
#include "tower_of_fortune/glue/intro/TowerIntroPieces.h"

namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards::UI {

// Without a locale the number is written as plain digits.
std::string FormatShardNumber(Frameworks::Localization::ILocale* locale, int32_t number) {
    return locale != nullptr ? locale->ConvertNumberToString(number) : std::to_string(number);
}

// --- progress bar ---

void JackpotEggShardsProgressBar::Awake() {
    if (Tezra::UI::Components::AnimatedProgressBar* bar = animatedProgressBar.Get())
        bar->SetStopAnimationOnSetAmount(true);
}

Frameworks::Localization::ILocale* JackpotEggShardsProgressBar::Locale() {
    // Looked up on first use and then kept; while the locator has none, each call asks again.
    if (!m_locale) m_locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    return m_locale.get();
}

void JackpotEggShardsProgressBar::WriteLabel(int32_t amount, int32_t threshold) {
    // For 30 of 100 the label reads "30/100", each number formatted by the locale.
    if (Engine::Widgets::Label* text = amountLabel.Get())
        text->SetText(FormatShardNumber(Locale(), amount) + "/" + FormatShardNumber(Locale(), threshold));
}

void JackpotEggShardsProgressBar::SetBarAt(float value, bool animate) {
    Tezra::UI::Components::AnimatedProgressBar* bar = animatedProgressBar.Get();
    if (bar == nullptr) return;
    // An animation still under way would otherwise go on moving the bar away from the value set
    // here.
    if (!animate) bar->StopOngoingAnimation();
    bar->SetAmount(value, animate, 0.0f);
}

namespace {
// A threshold of 0 shows an empty bar instead of dividing by zero.
float Fraction(float amount, int32_t threshold) {
    // 30 of 100 gives 0.3. The result is not capped, so an amount above the threshold gives more
    // than 1.
    return threshold > 0 ? amount / static_cast<float>(threshold) : 0.0f;
}
}  // namespace

void JackpotEggShardsProgressBar::SetContent(int32_t amount, int32_t shardThreshold) {
    // Ends a count in progress: its routine sees the flag when next resumed and leaves without
    // writing over the label set here.
    m_textTween.Running = false;
    SetBarAt(Fraction(static_cast<float>(amount), shardThreshold), false);
    WriteLabel(amount, shardThreshold);
}

Engine::Routine JackpotEggShardsProgressBar::Animate(int32_t startAmount, int32_t endAmount, int32_t shardThreshold,
                                                     float animationTime) {
    // Each call takes a new id, read before the whole struct is replaced. An older routine then
    // finds an id that is not its own and ends, so two counts never write the label in turn.
    const int32_t id = ++m_textTween.Id;
    m_textTween = TextTween{startAmount, endAmount, shardThreshold, animationTime, 0.0f, true, id};
    if (Tezra::UI::Components::AnimatedProgressBar* bar = animatedProgressBar.Get())
        bar->SetAmountOverDuration(Fraction(static_cast<float>(endAmount), shardThreshold), animationTime);
    WriteLabel(startAmount, shardThreshold);
    while (m_textTween.Running && m_textTween.Id == id) {
        co_yield nullptr;
        // Checked again because SetContent, ForceComplete or a newer Animate may have run during
        // the yield; a stale number would otherwise overwrite theirs.
        if (!m_textTween.Running || m_textTween.Id != id) break;
        m_textTween.Elapsed += Engine::Time::UnscaledDeltaTime();
        // From 80 to 100 over 1 second, 0.25 seconds give t = 0.25 and the label 85. The cap at 1
        // keeps a long frame from counting past the end, and a duration of 0 goes to the end in
        // the first step after the yield.
        const float t = m_textTween.Duration > 0.0f ? std::min(1.0f, m_textTween.Elapsed / m_textTween.Duration) : 1.0f;
        const auto current = static_cast<int32_t>(std::lround(
            static_cast<float>(m_textTween.Start) + (static_cast<float>(m_textTween.End - m_textTween.Start) * t)));
        WriteLabel(current, m_textTween.Threshold);
        if (t >= 1.0f) m_textTween.Running = false;
    }
}

void JackpotEggShardsProgressBar::ForceComplete(float endAmount) {
    m_textTween.Running = false;
    // The threshold is the one given to the last Animate, as SetContent does not store its own.
    // Call this only for a bar that has been animated.
    const int32_t threshold = m_textTween.Threshold;
    // The label shows the rounded amount, while the bar takes the exact one.
    WriteLabel(static_cast<int32_t>(std::lround(endAmount)), threshold);
    SetBarAt(Fraction(endAmount, threshold), false);
}

// Reads 0 when the bar or its inner widget is absent, the same as for an empty bar.
float JackpotEggShardsProgressBar::BarValue() const {
    Tezra::UI::Components::AnimatedProgressBar* bar = animatedProgressBar.Get();
    Engine::Widgets::ProgressBar* widget = bar != nullptr ? bar->ProgressBar() : nullptr;
    return widget != nullptr ? widget->Value() : 0.0f;
}

const std::string& JackpotEggShardsProgressBar::AmountText() const {
    // Static because a reference is returned: it has to outlive the call when there is no label.
    static const std::string none;
    Engine::Widgets::Label* text = amountLabel.Get();
    return text != nullptr ? text->Text() : none;
}

// --- egg widget ---

void JackpotEggShardsEggWidget::OnEnable() {
    // The tweens are put back first, so that a widget enabled again starts from the same state as
    // the first time; only the entry tween is then played. The shake tweens stay disabled until
    // PlayShakeEggTween.
    if (Engine::Tweener* tween = entryTween.Get()) tween->ResetToBeginning();
    if (Engine::Tweener* tween = increaseAmountTween.Get()) tween->ResetToBeginning();
    if (Engine::RotationTween* tween = jackpotEggRotationTween.Get()) tween->SetEnabled(false);
    if (Engine::ScaleTween* tween = jackpotEggScaleTween.Get()) tween->SetEnabled(false);
    if (Engine::Tweener* tween = entryTween.Get()) tween->PlayForward();
}

void JackpotEggShardsEggWidget::PlayBadgeTween(int32_t numEggs) {
    // The first egg has no earlier count to rise from, so the increase is played from the second
    // on.
    if (numEggs == 1) return;
    if (Engine::Tweener* tween = increaseAmountTween.Get()) tween->PlayForward();
}

void JackpotEggShardsEggWidget::PlayShakeEggTween() {
    if (Engine::RotationTween* tween = jackpotEggRotationTween.Get()) tween->PlayForward();
    if (Engine::ScaleTween* tween = jackpotEggScaleTween.Get()) tween->PlayForward();
}

void JackpotEggShardsEggWidget::SetBadge(bool on) {
    if (Engine::GameObject* badge = badgeParent.Get()) badge->SetActive(on);
}

void JackpotEggShardsEggWidget::SetAmountLabel(const std::string& text) {
    if (Engine::Widgets::Label* badgeLabel = label.Get()) badgeLabel->SetText(text);
}

// --- tower widget ---

void JackpotEggShardsToFWidget::ShowIntro(const std::vector<Rewards::RewardPtr>& rewards) {
    // Switched on here, so the widget may lie inactive in the scene until an intro needs it.
    GameObject()->SetActive(true);
    if (JackpotEggRewardsLayoutWidget* layout = jackpotEggRewardsWidget.Get()) layout->SetJackpotEggContent(rewards);
}

void JackpotEggShardsToFWidget::SetProgressBars(int32_t amount, int32_t shardsThreshold) {
    // Every bar in the list shows the same progress; empty entries are passed over.
    for (auto& held : progressBars) {
        JackpotEggShardsProgressBar* bar = held.Get();
        if (bar == nullptr) continue;
        bar->GameObject()->SetActive(true);
        bar->SetContent(amount, shardsThreshold);
    }
}

JackpotEggShardsToFWidget* JackpotEggShardsToFWidgetProvider::Get() {
    // Searched anew on each call and not kept, so no pointer to a destroyed widget is held. The
    // result can be null, which callers have to check.
    return Engine::Object::FindObjectOfType<JackpotEggShardsToFWidget>(true);
}

JackpotEggShardsToFWidgetInitializer::JackpotEggShardsToFWidgetInitializer(
    std::shared_ptr<JackpotEggShardsToFWidgetProvider> widgetProvider,
    std::shared_ptr<Rewards::JackpotEggProvider> jackpotEggProvider,
    std::shared_ptr<JackpotEggShardsInventoryHandler> inventoryHandler)
    : m_widgetProvider(std::move(widgetProvider)),
      m_jackpotEggProvider(std::move(jackpotEggProvider)),
      m_inventoryHandler(std::move(inventoryHandler)) {
    // The members are checked, not the parameters, which have been moved from and are empty by
    // now.
    if (!m_widgetProvider) throw Runtime::ArgumentNullException("widgetProvider");
    if (!m_jackpotEggProvider) throw Runtime::ArgumentNullException("jackpotEggProvider");
    if (!m_inventoryHandler) throw Runtime::ArgumentNullException("inventoryHandler");
}

void JackpotEggShardsToFWidgetInitializer::Initialize(Engine::GameObject& introPopup, const std::string& eggId) {
    JackpotEggShardsToFWidget* widget = m_widgetProvider->Get();
    std::shared_ptr<Rewards::JackpotEgg::IJackpotEggController> eggs = m_jackpotEggProvider->Get();
    // Both are checked before anything is changed, so on failure the intro keeps its own content
    // whole.
    if (widget == nullptr || !eggs) {
        Engine::Debug::LogError(
            "[JackpotEggShardsToFWidgetInitializer] The tower has no shards widget or no jackpot egg controller; "
            "the intro shows its own content.");
        return;
    }
    // An intro without this component has no info content to hide; the shards are shown all the
    // same.
    if (auto* intro = introPopup.GetComponent<RezidEdUrereruIntroPopup>()) intro->SetInfoContent(false);
    widget->ShowIntro(eggs->GetJackpotRewards(eggId, false));
    // The bars show the shards held at this moment; later changes need another call.
    widget->SetProgressBars(m_inventoryHandler->GetCurrentShards(), m_inventoryHandler->GetShardsThreshold());
}

void RegisterJackpotEggShardsWidgetComponents() {
    using Engine::ComponentRegistry;
    // Only the scene components are registered by name; the initializer gets its parts through its
    // constructor.
    ComponentRegistry::Register<JackpotEggShardsProgressBar>(
        "RezidEdUrereru.JackpotEggShards.JackpotEggShardsProgressBar");
    ComponentRegistry::Register<JackpotEggShardsEggWidget>("RezidEdUrereru.JackpotEggShards.JackpotEggShardsEggWidget");
    ComponentRegistry::Register<JackpotEggShardsToFWidget>("RezidEdUrereru.JackpotEggShards.JackpotEggShardsToFWidget");
}

}  // namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards::UI
