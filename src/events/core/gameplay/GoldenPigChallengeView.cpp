/*
 * Puts the presenter's values on the popup's widgets and passes play and back presses the other
 * way. Initialize wires the presses and keeps the popup, through which Show and Close then work.
 * Widget references come from the scene and may be unset, so the setters skip what is missing. The
 * completion trigger is stored so that enabling the view can repeat it, and destroying the view
 * disposes the presenter, which ends a Show still waiting.
 */
#include "events/core/gameplay/GoldenPigChallengeView.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Texture.h"
#include "rewards/ports/store/GUIPriceLabel.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/IPopupView.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Events::GoldenPig {

namespace {

constexpr const char* GoldenPigChallengeViewLogTag = "[GoldenPigChallengeView] ";

void GoldenPigChallengeViewSetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

GoldenPigChallengeView::~GoldenPigChallengeView() = default;

// Has to run before Show, which throws without the popup, while Close then just completes. The
// popup is kept as a plain pointer, so it must stay alive as long as the view uses it.
void GoldenPigChallengeView::Initialize(UI::IPopupView& popupView) {
    m_popupView = &popupView;
    if (Engine::GameObject* container = priceLabelContainer.Get())
        m_priceLabel = container->GetComponentInChildren<Shop::GUIPriceLabel>(true);
    Engine::Ref<GoldenPigChallengeView> self(this);
    if (m_playButton) {
        // View and presenter are looked up at each press, so SetPresenter may come after
        // Initialize. The lambda is a plain function returning the presenter's task; as a
        // coroutine it would need its closure to stay alive until the end.
        m_playButton->SetClickAsyncDelegate(
            popupView.GetInteractionLayer(),
            [self]() -> Runtime::Task<void> {
                GoldenPigChallengeView* view = self.Get();
                auto presenter = view != nullptr ? view->m_presenter.lock() : nullptr;
                if (presenter) return presenter->OnPlayButtonClick();
                return Runtime::CompletedTask();
            },
            popupView.GetUICoordinator());
    }
    popupView.SetBackClickAsyncDelegate([self]() -> Runtime::Task<void> {
        GoldenPigChallengeView* view = self.Get();
        auto presenter = view != nullptr ? view->m_presenter.lock() : nullptr;
        if (presenter) return presenter->OnCloseButtonClick();
        return Runtime::CompletedTask();
    });
}

void GoldenPigChallengeView::SetPresenter(std::shared_ptr<IGoldenPigChallengePresenter> presenter) {
    m_presenter = std::move(presenter);
}

UI::ITimeLabelView* GoldenPigChallengeView::GetTimeLabelView() { return m_timeLabelView.Get(); }

UI::NotificationBadgeView* GoldenPigChallengeView::GetNotificationBadgeView() { return m_notificationBadgeView.Get(); }

Runtime::Task<void> GoldenPigChallengeView::Show() {
    if (m_popupView == nullptr) throw Runtime::InvalidOperationException("The golden pig challenge view has no popup");
    auto shown = m_popupView->ShowAsync();
    co_await shown;
}

Runtime::Task<void> GoldenPigChallengeView::Close() {
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return m_popupView->BackAfterTweenAsync();
}

void GoldenPigChallengeView::SetRewards(const GoldenPigRewardWidgets& rewards) {
    if (rewards.size() > m_rewardsContainers.size()) {
        Engine::Debug::LogError(std::string(GoldenPigChallengeViewLogTag) + std::to_string(rewards.size()) +
                                " rewards but " + std::to_string(m_rewardsContainers.size()) +
                                " slots: the rewards beyond the slots are not shown");
    }
    // With five widgets and three slots, 0 to 2 are placed and 3 and 4 are hidden, since they have
    // already been made. An unset slot reference hides its widget too, without a log.
    for (size_t i = 0; i < rewards.size(); ++i) {
        Engine::Transform* widget = rewards[i] ? rewards[i]->Transform() : nullptr;
        if (widget == nullptr) continue;
        Engine::Transform* slot = i < m_rewardsContainers.size() ? m_rewardsContainers[i].Get() : nullptr;
        if (slot == nullptr) {
            widget->GameObject()->SetActive(false);
            continue;
        }
        widget->SetParent(slot, false);
        widget->SetLocalPosition(Engine::Vector3{});
        widget->SetLocalRotation(Engine::Quaternion::Identity());
        widget->SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
    }
}

void GoldenPigChallengeView::SetPlayButton(bool isFree, int32_t entryTickets, int32_t maxEntryTickets, int32_t gemCost,
                                           bool isButtonEnabled, std::shared_ptr<Player::IWallet> wallet) {
    (void)wallet;  // the price label measures against the player's wallet itself
    // A free entry shows only the free label. Otherwise 2 of 3 entries left shows 2/3 without a
    // gem cost, and 0 of 3 shows 0/3 with the cost beside it.
    GoldenPigChallengeViewSetActive(m_freeLabelContainer.Get(), isFree);
    GoldenPigChallengeViewSetActive(m_ticketsLabelContainer.Get(), !isFree);
    GoldenPigChallengeViewSetActive(m_gemCostContainer.Get(), !isFree && entryTickets < 1);
    if (!isFree && m_ticketsLabel)
        m_ticketsLabel->SetText(Runtime::Format(TicketsFormat, entryTickets, maxEntryTickets));
    // Only the look changes; the click delegate stays. A press on the disabled look still reaches
    // the presenter, so the entry chain can answer it, for example with the hint about a locked
    // bird.
    GoldenPigChallengeViewSetActive(m_playButtonEnabledLook.Get(), isButtonEnabled);
    GoldenPigChallengeViewSetActive(m_playButtonDisabledLook.Get(), !isButtonEnabled);
    if (Shop::GUIPriceLabel* label = m_priceLabel.Get()) label->SetGemPrice(gemCost, true, true);
}

// Stored as well as fired, since for a done challenge the presenter calls this before it opens the
// view, and OnEnable then repeats the trigger.
void GoldenPigChallengeView::SetCompletedEvent(bool animated) {
    m_completedAnimation =
        animated ? IGoldenPigChallengeView::JustCompletedTrigger : IGoldenPigChallengeView::CompletedTrigger;
    FireCompletedAnimation();
}

void GoldenPigChallengeView::FireCompletedAnimation() {
    if (m_completedAnimation.empty()) return;
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger(m_completedAnimation);
}

void GoldenPigChallengeView::SetBirdSprite(const std::string& birdId, bool isBirdUnlocked) {
    Engine::Widgets::Texture* picture = m_birdTexture.Get();
    if (picture == nullptr) return;
    const BirdTexture* found = nullptr;
    for (const BirdTexture& sprite : m_birdSprites) {
        if (sprite.BirdId == birdId) {
            found = &sprite;
            break;
        }
    }
    if (found == nullptr) {
        Engine::Debug::LogError(std::string(GoldenPigChallengeViewLogTag) + "No picture of the bird \"" + birdId +
                                "\": the picture stays as it is");
    } else {
        picture->SetMainTexture(std::make_shared<Engine::Texture2D>(1, 1, found->Texture));
    }
    // Applied whether or not a picture was found; an owned bird leaves the widget's colour as it
    // is.
    if (!isBirdUnlocked) picture->SetColor(m_cagedColor);
}

void GoldenPigChallengeView::OnEnable() { FireCompletedAnimation(); }

// The back delegate stays set on the popup, but it finds no presenter after this and returns a
// completed task.
void GoldenPigChallengeView::OnDestroy() {
    if (m_playButton) m_playButton->ClearClickDelegates();
    if (auto presenter = m_presenter.lock()) presenter->Dispose();
    m_presenter.reset();
}

void RegisterGoldenPigChallengeSceneComponents() {
    Engine::ComponentRegistry::Register<GoldenPigChallengeView>("Events.GoldenPigChallengeView");
    (void)UI::TypeRef::Of<GoldenPigChallengeView>();
}

}  // namespace Brask::Tezra::Events::GoldenPig
