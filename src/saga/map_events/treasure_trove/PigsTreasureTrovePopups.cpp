/*
 * Builds, fills, shows and closes the event's intro, matchmaking, first-time, win and lose popups.
 * Each factory asks the popup stack for a view and wraps it in a presenter, or returns null when
 * no view can be made. A presenter's ShowAsync calls BeginShowing, which opens a completion that
 * WaitUntilCloseAsync awaits; a button's CloseAsync, the end of the matchmaking animation or the
 * view's destruction settles it. ShowAsync must therefore be called before waiting. Presenters
 * refer to their views through references that are checked before use, and buttons hold their
 * presenters weakly.
 */
#include "saga/map_events/treasure_trove/PigsTreasureTrovePopups.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PunchTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveAnalytics.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveCompetitors.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveController.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveRewardProvider.h"
#include "saga/map_events/treasure_trove/TreasureTroveRewardBlock.h"
#include "ui/core/IPopupView.h"

namespace Brask::Tezra::Saga::TreasureTrove {
namespace {

constexpr const char* kTreasureTrovePopupsLogTag = "[PigsTreasureTrove] ";

// Turns both a missing stack and a Runtime::Exception from the view's creation into a logged null,
// so factories have one failure to check. Exceptions of other types pass through. `what` is used
// only in the log text.
template <class T>
T* CreatePopup(UI::IPopupStack* stack, const char* what) {
    if (stack == nullptr) {
        Engine::Debug::LogError(std::string(kTreasureTrovePopupsLogTag) + "There is no popup stack to open the " +
                                what + " on.");
        return nullptr;
    }
    try {
        return stack->CreateAndInit<T>();
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string(kTreasureTrovePopupsLogTag) + "The " + what +
                                " cannot be made: " + error.Message());
        return nullptr;
    }
}

Engine::Vector3 OnEllipse(float radius, float degrees, float xStretch) {
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {radius * std::cos(radians) * xStretch, radius * std::sin(radians), 0.0f};
}

// A widget competitor from the assets' template under `parent`, or null (logged).
PigsTreasureTroveCompetitorGUI* CreateWidgetCompetitor(const PigsTreasureTroveCompetitorsAssets* assets,
                                                       Engine::Transform* parent) {
    Engine::GameObject* prefab = assets != nullptr ? assets->competitorGUIPrefab.Get() : nullptr;
    if (prefab == nullptr) {
        Engine::Debug::LogError(std::string(kTreasureTrovePopupsLogTag) + "There is no widget competitor template.");
        return nullptr;
    }
    Engine::GameObject* made = Engine::Object::Instantiate(prefab, parent);
    // The copy is activated explicitly, so an inactive template still yields a visible competitor.
    made->SetActive(true);
    auto* competitor = made->GetComponent<PigsTreasureTroveCompetitorGUI>();
    // A template without the component is of no use here; its copy is destroyed so that no stray
    // object stays under `parent`.
    if (competitor == nullptr) Engine::Object::Destroy(made);
    return competitor;
}

}  // namespace

// Yields false at once when there is no popup view to show.
Runtime::Task<bool> TreasureTrovePopupView::ShowAsync() {
    if (m_popupView == nullptr) return Runtime::FromResult(false);
    return m_popupView->ShowAsync();
}

// Finishes at once without a popup view, so CloseAsync still goes on to complete the showing.
Runtime::Task<void> TreasureTrovePopupView::BackAfterTweenAsync() {
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return m_popupView->BackAfterTweenAsync();
}

// A missing button is skipped, so a layout may leave one out. Without a popup view the click is
// bound with no interaction layer and no coordinator.
void TreasureTrovePopupView::BindButton(UI::GUI::Button* button, std::function<Runtime::Task<void>()> onClick) {
    if (button == nullptr) return;
    button->SetClickAsyncDelegate(m_popupView != nullptr ? m_popupView->GetInteractionLayer() : nullptr,
                                  std::move(onClick),
                                  m_popupView != nullptr ? m_popupView->GetUICoordinator() : nullptr);
}

TreasureTrovePopupPresenter::TreasureTrovePopupPresenter(TreasureTrovePopupView& view) : m_viewBase(&view) {}

// Starts a new showing. Waiters of an earlier one are released first, because the completion they
// await is about to be replaced and could no longer be reached through the presenter.
void TreasureTrovePopupPresenter::BeginShowing() {
    Complete(false);
    m_completion.emplace();
    TreasureTrovePopupView* view = m_viewBase.Get();
    if (view == nullptr) {
        // With the view already gone nobody could close the popup, so the showing ends here and
        // WaitUntilCloseAsync returns instead of hanging.
        Complete(false);
        return;
    }
    // The callback captures a copy of the completion, which shares its state, and not `this`. A
    // view destroyed after its presenter therefore still releases the waiters, and only those of
    // its own showing.
    Runtime::TaskCompletionSource<bool> completion = *m_completion;
    m_destroyed = view->DestroyCancellationToken().Register([completion]() mutable { completion.TrySetResult(false); });
}

// The first result counts: a showing that has already ended keeps its value, and before the first
// showing this does nothing.
void TreasureTrovePopupPresenter::Complete(bool closed) {
    if (m_completion.has_value()) m_completion->TrySetResult(closed);
}

// Returns at once if no showing has begun. The task is taken out before the wait, so the wait
// stays with the current showing even if BeginShowing starts another. The result is dropped: a
// closed popup and a destroyed view end the wait alike.
Runtime::Task<void> TreasureTrovePopupPresenter::WaitUntilCloseAsync() {
    if (!m_completion.has_value()) co_return;
    Runtime::Task<bool> closed = m_completion->Task();
    co_await closed;
}

// The completion is copied before the closing tween, so the close ends the showing it began with
// even if another starts meanwhile, and no member is touched after the wait. Waiters are released
// only once the tween is over.
Runtime::Task<void> TreasureTrovePopupPresenter::CloseAsync() {
    std::optional<Runtime::TaskCompletionSource<bool>> completion = m_completion;
    if (TreasureTrovePopupView* view = m_viewBase.Get()) co_await view->BackAfterTweenAsync();
    if (completion.has_value()) completion->TrySetResult(true);
}

// --- intro ---

std::shared_ptr<IntroPopupPresenter> IntroPopupPresenter::Create(
    IntroPopupView& view, IntroPopupContent content,
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory,
    std::shared_ptr<PigsTreasureTroveAnalytics> analytics,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime) {
    std::shared_ptr<IntroPopupPresenter> presenter(
        new IntroPopupPresenter(view, std::move(content), std::move(rewardContainerFactory), std::move(analytics),
                                std::move(localization), std::move(serverTime)));
    // The buttons are bound here and not in the constructor, because a weak pointer needs the
    // shared owner to exist first. Holding it weakly keeps the view's buttons from prolonging the
    // presenter's life; a click after it has gone does nothing.
    std::weak_ptr<IntroPopupPresenter> weak = presenter;
    auto onClick = [weak]() -> Runtime::Task<void> {
        if (std::shared_ptr<IntroPopupPresenter> self = weak.lock()) {
            // The click's own task finishes at once while the closing runs on by itself.
            // OnButtonClicked holds the presenter until it is done.
            Utility::Async::AsyncHelper::Forget(self->OnButtonClicked());
        }
        return Runtime::CompletedTask();
    };
    view.BindButton(view.m_buttonOk.Get(), onClick);
    view.BindButton(view.m_buttonClose.Get(), onClick);
    return presenter;
}

IntroPopupPresenter::IntroPopupPresenter(IntroPopupView& view, IntroPopupContent content,
                                         std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory,
                                         std::shared_ptr<PigsTreasureTroveAnalytics> analytics,
                                         std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                         std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : TreasureTrovePopupPresenter(view),
      m_view(&view),
      m_content(std::move(content)),
      m_rewardContainerFactory(std::move(rewardContainerFactory)),
      m_analytics(std::move(analytics)) {
    if (UI::Components::TimeLabelView* label = view.m_timeLabelView.Get()) {
        // The label component sits on the same game object as the time label view and is attached
        // before the presenter that writes to it is made.
        label->SetLabel(label->GameObject()->GetComponent<Engine::Widgets::Label>());
        m_timeLabelPresenter = std::make_shared<UI::Components::TimeLabelPresenter>(std::move(localization),
                                                                                    std::move(serverTime), *label);
    }
}

// Covers a showing that ended with an exception before its own StopUpdate was reached.
IntroPopupPresenter::~IntroPopupPresenter() {
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
}

// Fills the view before opening it, so the popup never appears with the template's contents.
// `self` keeps the presenter, and with it the members used after the wait, alive until the showing
// call ends.
Runtime::Task<void> IntroPopupPresenter::ShowAsync(Layout layout) {
    std::shared_ptr<IntroPopupPresenter> self = shared_from_this();
    BeginShowing();
    IntroPopupView* view = m_view.Get();
    if (view == nullptr) co_return;
    if (m_timeLabelPresenter) m_timeLabelPresenter->StartUpdate(m_content.EventEndTime);
    if (Engine::Widgets::Label* description = view->m_descriptionLabel.Get()) {
        description->SetText(
            Engine::Widgets::Localization::Format(DESCRIPTION_LOCALIZATION_KEY, m_content.NumberOfLevel));
    }
    // Without a reward the block is left as the view has it. The block's presenter is needed only
    // for this one call.
    if (m_content.Reward) {
        if (BlockRewardView* block = view->m_reward.Get()) {
            BlockRewardPresenter(*block, m_rewardContainerFactory).SetReward(m_content.Reward);
        }
    }
    // The layout decides which button is active, and at most one of the two is. Both run the same
    // closing handler.
    if (UI::GUI::Button* ok = view->m_buttonOk.Get()) ok->GameObject()->SetActive(layout == Layout::WithOkButton);
    if (UI::GUI::Button* close = view->m_buttonClose.Get()) {
        close->GameObject()->SetActive(layout == Layout::WithCloseButton);
    }
    co_await view->ShowAsync();
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
    if (m_analytics) m_analytics->LogEventStartPopupShown();
}

// Holds itself, since the click handler does not await this task and the caller may let go of the
// presenter once the closing releases it. The closing is logged after the tween.
Runtime::Task<void> IntroPopupPresenter::OnButtonClicked() {
    std::shared_ptr<IntroPopupPresenter> self = shared_from_this();
    co_await CloseAsync();
    if (m_analytics) m_analytics->LogEventStartPopupClosed();
}

IntroPopupPresenterFactory::IntroPopupPresenterFactory(
    std::shared_ptr<PigsTreasureTroveController> controller,
    std::shared_ptr<PigsTreasureTroveRewardProvider> rewardProvider, std::shared_ptr<UI::IPopupStack> popupStack,
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory,
    std::shared_ptr<PigsTreasureTroveAnalytics> analytics,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_controller(std::move(controller)),
      m_rewardProvider(std::move(rewardProvider)),
      m_popupStack(std::move(popupStack)),
      m_rewardContainerFactory(std::move(rewardContainerFactory)),
      m_analytics(std::move(analytics)),
      m_localization(std::move(localization)),
      m_serverTime(std::move(serverTime)) {}

// The view is made first, so nothing is gathered when no popup can open. The controller is held
// weakly; if it has gone, the end time and the level count keep their defaults. A reward that is
// not found is no failure, as the presenter skips an empty one.
std::shared_ptr<IntroPopupPresenter> IntroPopupPresenterFactory::Create() {
    auto* view = CreatePopup<IntroPopupView>(m_popupStack.get(), "intro popup");
    if (view == nullptr) return nullptr;
    IntroPopupContent content;
    if (std::shared_ptr<PigsTreasureTroveController> controller = m_controller.lock()) {
        content.EventEndTime = controller->EventEndTime();
        content.NumberOfLevel = controller->NumberOfLevel();
    }
    if (m_rewardProvider) m_rewardProvider->TryGetReward(content.Reward);
    return IntroPopupPresenter::Create(*view, std::move(content), m_rewardContainerFactory, m_analytics, m_localization,
                                       m_serverTime);
}

// --- matchmaking ---

void MatchmakingPopupView::SetDescription(const std::string& text) {
    if (Engine::Widgets::Label* description = m_description.Get()) description->SetText(text);
}

void MatchmakingPopupView::SetProgress(float progress, int32_t numberOfPlayers) {
    if (Engine::Widgets::ProgressBar* bar = m_progressBar.Get()) bar->SetValue(progress);
    // The label's share is clamped to 0..1 and then cut to a whole number, while the bar gets the
    // value as it is. A progress of 0.5 with 45 players gives 22.5 and shows "22/45".
    int32_t shown = static_cast<int32_t>(std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(numberOfPlayers));
    if (Engine::Widgets::Label* label = m_progressLabel.Get()) {
        label->SetText(Runtime::Format("{0}/{1}", shown, numberOfPlayers));
    }
}

void MatchmakingPopupView::SpawnCompetitors(int32_t numberOfPlayers) {
    // Fewer than one player spawns nothing, which also keeps `count`, the divisor of the angles
    // below, from being zero inside the loop.
    if (numberOfPlayers < 1) return;
    // Only the animated widgets are capped; the progress label still counts up to the full number
    // of players.
    int32_t count = std::min(numberOfPlayers, m_maxAnimatedPlayers);
    Engine::Transform* container = m_competitorsContainer ? m_competitorsContainer.Get() : Transform();
    for (int32_t i = 0; i < count; ++i) {
        PigsTreasureTroveCompetitorGUI* competitor = CreateWidgetCompetitor(m_competitorsAssets.Get(), container);
        // The template is the same for each competitor, so one failure ends the loop instead of
        // repeating the error for the rest.
        if (competitor == nullptr) return;
        float spawnRadius = Engine::Random::Range(m_spawnRadiusMin, m_spawnRadiusMax);
        // Competitors start along the upper half of a wide ellipse and then spread over a whole
        // one. With a count of 12 the starts are 15 degrees apart, up to 165, and the final places
        // 30 degrees apart, up to 330. The steps are whole-number divisions, and random radii
        // break up the outline.
        competitor->Transform()->SetLocalPosition(OnEllipse(spawnRadius, static_cast<float>(180 / count * i), 1.4f));
        // The size grows in MaxDepth equal steps and then starts again. The smallest is m_minScale
        // plus one step and the largest m_minScale + m_scaleVariation. If MaxDepth were 4, the
        // fractions would run 0.25, 0.5, 0.75, 1 and back to 0.25.
        float scale =
            m_minScale + static_cast<float>(i % MaxDepth + 1) / static_cast<float>(MaxDepth) * m_scaleVariation;
        const PigsTreasureTroveCompetitorsAssets* assets = m_competitorsAssets.Get();
        competitor->Initialize(
            PigsTreasureTroveCompetitorData(assets->GetRandomPortrait(), assets->GetRandomFrame(), i, scale));
        float finalRadius = Engine::Random::Range(m_finalRadiusMin, m_finalRadiusMax);
        competitor->PlayAppearAnimation(OnEllipse(finalRadius, static_cast<float>(360 / count * i), 1.3f));
    }
}

Runtime::Task<void> MatchmakingPopupView::ShowAsync(int32_t numberOfPlayers) {
    // The view may be destroyed during the opening, so it is checked through this reference before
    // any member is used again.
    Engine::Ref<MatchmakingPopupView> self(this);
    SetProgress(0.0f, numberOfPlayers);
    co_await TreasureTrovePopupView::ShowAsync();
    if (!self) co_return;
    SpawnCompetitors(numberOfPlayers);
    // Shared by the three steps, so each one continues from the value the last one left instead of
    // from zero. It lives on the heap because the tweens outlast this scope.
    auto progress = std::make_shared<float>(0.0f);
    auto step = [self, progress, numberOfPlayers](float end, float duration, Engine::Tweening::Ease ease) {
        return Engine::Tweening::Tweens::To([progress] { return *progress; },
                                            [self, progress, numberOfPlayers](float value) {
                                                *progress = value;
                                                if (MatchmakingPopupView* view = self.Get()) {
                                                    view->SetProgress(value, numberOfPlayers);
                                                }
                                            },
                                            end, duration)
            .SetEase(ease);
    };
    Engine::Tweening::Sequence sequence = Engine::Tweening::Tweens::NewSequence();
    // The three steps take 30, 50 and 20 percent of PlayersAppearingDuration and together fill it
    // exactly. With 50 players the label passes about 15 and 40 on its way to 50, at an uneven
    // pace set by the eases.
    sequence.Append(step(0.3f, PlayersAppearingDuration * 0.3f, Engine::Tweening::Ease::InOutCubic));
    sequence.Append(step(0.8f, PlayersAppearingDuration * 0.5f, Engine::Tweening::Ease::InQuint));
    sequence.Append(step(1.0f, PlayersAppearingDuration * 0.2f, Engine::Tweening::Ease::InQuad));
    if (Engine::Widgets::ProgressBar* bar = m_progressBar.Get()) {
        sequence.Append(
            Engine::Tweening::PunchScale(bar->Transform(), Engine::Vector3(0.2f, 0.2f, 0.2f), 0.5f, 2, 0.1f));
    }
    sequence.SetLink(GameObject());
    // The wait is for a fixed time and not for the sequence, so the two durations have to be kept
    // in step. Destroying the view cancels the wait with an exception, which the presenter's
    // ShowAsync catches.
    co_await Commons::Async::Awaitable::WaitForSecondsAsync(MatchMakingAnimationDuration, DestroyCancellationToken());
}

MatchmakingPopupPresenter::MatchmakingPopupPresenter(
    MatchmakingPopupView& view, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : TreasureTrovePopupPresenter(view), m_view(&view), m_localization(std::move(localization)) {}

// Unlike the other popups this one has no button, so the end of the animation completes the
// showing.
Runtime::Task<void> MatchmakingPopupPresenter::ShowAsync(int32_t totalLevels, int32_t numberOfPlayers) {
    std::shared_ptr<MatchmakingPopupPresenter> self = shared_from_this();
    BeginShowing();
    MatchmakingPopupView* view = m_view.Get();
    if (view == nullptr) co_return;
    if (m_localization) {
        view->SetDescription(m_localization->Format(MatchmakingDescriptionLocale, {totalLevels}));
    }
    try {
        co_await view->ShowAsync(numberOfPlayers);
    } catch (const Runtime::OperationCanceledException&) {
        // The view went during its animation; the showing ends with it.
    }
    // Releases WaitForMatchmakingAnimationAndClose. After a destroyed view the showing has
    // normally ended already, and this changes nothing.
    Complete(true);
}

// Waits for the animation and then closes the view itself. A caller that has already awaited
// ShowAsync goes straight to the closing; one that has not waits here. A view that has gone needs
// no closing.
Runtime::Task<void> MatchmakingPopupPresenter::WaitForMatchmakingAnimationAndClose() {
    std::shared_ptr<MatchmakingPopupPresenter> self = shared_from_this();
    co_await WaitUntilCloseAsync();
    if (MatchmakingPopupView* view = m_view.Get()) co_await view->BackAfterTweenAsync();
}

MatchmakingPopupPresenterFactory::MatchmakingPopupPresenterFactory(
    std::shared_ptr<UI::IPopupStack> popupStack,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_popupStack(std::move(popupStack)), m_localization(std::move(localization)) {}

std::shared_ptr<MatchmakingPopupPresenter> MatchmakingPopupPresenterFactory::Create() {
    auto* view = CreatePopup<MatchmakingPopupView>(m_popupStack.get(), "matchmaking popup");
    if (view == nullptr) return nullptr;
    // Made directly, with no Create step, since there is no button to bind to the presenter.
    return std::make_shared<MatchmakingPopupPresenter>(*view, m_localization);
}

// --- FTUE ---

std::shared_ptr<FtuePopupPresenter> FtuePopupPresenter::Create(FtuePopupView& view) {
    std::shared_ptr<FtuePopupPresenter> presenter(new FtuePopupPresenter(view));
    std::weak_ptr<FtuePopupPresenter> weak = presenter;
    // The button receives the closing task itself, so its click lasts until the closing tween has
    // ended. The weak pointer keeps the view from owning the presenter.
    view.BindButton(view.m_buttonOk.Get(), [weak]() -> Runtime::Task<void> {
        if (std::shared_ptr<FtuePopupPresenter> self = weak.lock()) return self->CloseAsync();
        return Runtime::CompletedTask();
    });
    return presenter;
}

FtuePopupPresenter::FtuePopupPresenter(FtuePopupView& view) : TreasureTrovePopupPresenter(view), m_view(&view) {}

// Returns when the view's ShowAsync does; the player's closing is awaited separately through
// WaitUntilCloseAsync.
Runtime::Task<void> FtuePopupPresenter::ShowAsync(int32_t competitorsAmount) {
    std::shared_ptr<FtuePopupPresenter> self = shared_from_this();
    BeginShowing();
    FtuePopupView* view = m_view.Get();
    if (view == nullptr) co_return;
    if (Engine::Widgets::Label* label = view->m_content1Label.Get()) {
        label->SetText(Engine::Widgets::Localization::Format(CONTENT_1_LOCALIZATION_KEY, competitorsAmount));
    }
    co_await view->ShowAsync();
}

FtuePopupFactory::FtuePopupFactory(std::shared_ptr<UI::IPopupStack> popupStack) : m_popupStack(std::move(popupStack)) {}

std::shared_ptr<FtuePopupPresenter> FtuePopupFactory::Create() {
    auto* view = CreatePopup<FtuePopupView>(m_popupStack.get(), "first-time popup");
    if (view == nullptr) return nullptr;
    return FtuePopupPresenter::Create(*view);
}

// --- win ---

void WinPopupCompetitorsView::SetCompetitorsAmount(int32_t n) {
    // A negative amount leaves the row untouched, while 0 still places the player.
    if (n < 0) return;
    // Without competitors the player stands alone; the spacing then does not matter but must be finite.
    float spacing = n == 0 ? m_maxSpacing : std::min(m_containerWidth / static_cast<float>(n), m_maxSpacing);
    // The row has n + 1 places, one of them the player's. With 4 competitors the player takes
    // index 2, the exact middle; with 3 there is no middle and index 2 is the one just right of
    // it.
    int32_t playerSlot = (n + 1) / 2;
    Engine::Transform* container = m_competitorsContainer ? m_competitorsContainer.Get() : Transform();
    int32_t depth = 0;
    for (int32_t i = 0; i <= n; ++i) {
        // Centres the row on zero. With 4 competitors and a spacing of 100 the places are -200,
        // -100, 0, 100 and 200; a lone player gets 0.
        float x = -spacing * static_cast<float>(n) / 2.0f + spacing * static_cast<float>(i);
        if (i == playerSlot) {
            // The player's photo is not spawned but moved: only x changes, and the height and
            // depth set in the view are kept.
            if (Engine::Transform* photo = m_photoOrAvatarContainer.Get()) {
                Engine::Vector3 at = photo->LocalPosition();
                photo->SetLocalPosition(Engine::Vector3(x, at.y, at.z));
            }
            continue;
        }
        PigsTreasureTroveCompetitorGUI* competitor = CreateWidgetCompetitor(m_competitorsAssets.Get(), container);
        if (competitor == nullptr) return;
        competitor->Transform()->SetLocalPosition(Engine::Vector3(x, 0.0f, 0.0f));
        const PigsTreasureTroveCompetitorsAssets* assets = m_competitorsAssets.Get();
        competitor->Initialize(
            PigsTreasureTroveCompetitorData(assets->GetRandomPortrait(), assets->GetRandomFrame(), 300 + depth, 1.0f));
        // The row is shown at once, without the appear animation the matchmaking popup plays.
        competitor->SetAlpha(1.0f);
        // The value passed on rises by 10 per competitor up to the player's place and falls after
        // it. With 4 competitors it is 300 and 310 on the left, then 320 and 310 on the right.
        depth += i < playerSlot ? 10 : -10;
    }
}

std::shared_ptr<WinPopupPresenter> WinPopupPresenter::Create(
    WinPopupView& view, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization) {
    std::shared_ptr<WinPopupPresenter> presenter(new WinPopupPresenter(view, std::move(localization)));
    std::weak_ptr<WinPopupPresenter> weak = presenter;
    // The claim button only closes the popup; no reward is granted here.
    view.BindButton(view.m_buttonClaim.Get(), [weak]() -> Runtime::Task<void> {
        if (std::shared_ptr<WinPopupPresenter> self = weak.lock()) return self->CloseAsync();
        return Runtime::CompletedTask();
    });
    return presenter;
}

WinPopupPresenter::WinPopupPresenter(WinPopupView& view,
                                     std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : TreasureTrovePopupPresenter(view), m_view(&view), m_localization(std::move(localization)) {}

// The competitors are spawned anew on each call and none are removed, so a presenter is meant for
// one showing. The row and the text are filled before the view opens.
Runtime::Task<void> WinPopupPresenter::ShowAsync(int32_t remainingPlayer) {
    std::shared_ptr<WinPopupPresenter> self = shared_from_this();
    BeginShowing();
    WinPopupView* view = m_view.Get();
    if (view == nullptr) co_return;
    if (WinPopupCompetitorsView* row = view->m_competitors.Get()) row->SetCompetitorsAmount(remainingPlayer);
    if (Engine::Widgets::Label* description = view->m_description.Get(); description && m_localization) {
        description->SetText(m_localization->Format(PRIZE_DESCRIPTION_LOCALIZATION_KEY, {remainingPlayer}));
    }
    co_await view->ShowAsync();
}

WinPopupPresenterFactory::WinPopupPresenterFactory(
    std::shared_ptr<UI::IPopupStack> popupStack,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_popupStack(std::move(popupStack)), m_localization(std::move(localization)) {}

std::shared_ptr<WinPopupPresenter> WinPopupPresenterFactory::Create() {
    auto* view = CreatePopup<WinPopupView>(m_popupStack.get(), "win popup");
    if (view == nullptr) return nullptr;
    return WinPopupPresenter::Create(*view, m_localization);
}

// --- lose ---

const char* LosePopupPresenter::DescriptionKey(LosePopupType type) {
    // Any type other than TimeHasExpired gets the text for being caught.
    return type == LosePopupType::TimeHasExpired ? DESCRIPTION_TIME_OUT_LOCALIZATION_KEY
                                                 : DESCRIPTION_CAUGHT_LOCALIZATION_KEY;
}

std::shared_ptr<LosePopupPresenter> LosePopupPresenter::Create(LosePopupView& view) {
    std::shared_ptr<LosePopupPresenter> presenter(new LosePopupPresenter(view));
    std::weak_ptr<LosePopupPresenter> weak = presenter;
    // Same binding as for the other closing buttons: a weak pointer, and the closing task handed
    // to the button.
    view.BindButton(view.m_buttonOk.Get(), [weak]() -> Runtime::Task<void> {
        if (std::shared_ptr<LosePopupPresenter> self = weak.lock()) return self->CloseAsync();
        return Runtime::CompletedTask();
    });
    return presenter;
}

LosePopupPresenter::LosePopupPresenter(LosePopupView& view) : TreasureTrovePopupPresenter(view), m_view(&view) {}

// Call this before ShowAsync, which leaves the description alone. With the view gone it does
// nothing.
void LosePopupPresenter::SetType(LosePopupType popupType) {
    LosePopupView* view = m_view.Get();
    if (view == nullptr) return;
    if (Engine::Widgets::Label* label = view->m_descriptionLabel.Get()) {
        label->SetText(Engine::Widgets::Localization::Get(DescriptionKey(popupType)));
    }
}

// Only starts the showing and opens the view. If the view has gone, BeginShowing has already ended
// the showing, so a later wait returns at once.
Runtime::Task<void> LosePopupPresenter::ShowAsync() {
    std::shared_ptr<LosePopupPresenter> self = shared_from_this();
    BeginShowing();
    LosePopupView* view = m_view.Get();
    if (view == nullptr) co_return;
    co_await view->ShowAsync();
}

LosePopupPresenterFactory::LosePopupPresenterFactory(std::shared_ptr<UI::IPopupStack> popupStack)
    : m_popupStack(std::move(popupStack)) {}

// The description is still unset on the returned presenter; the caller chooses it with SetType.
std::shared_ptr<LosePopupPresenter> LosePopupPresenterFactory::Create() {
    auto* view = CreatePopup<LosePopupView>(m_popupStack.get(), "lose popup");
    if (view == nullptr) return nullptr;
    return LosePopupPresenter::Create(*view);
}

}  // namespace Brask::Tezra::Saga::TreasureTrove
