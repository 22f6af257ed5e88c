/*
 * Runs the popup's individual screens: choosing a name, waiting for hatching, caring for the
 * hatched pet, its death, and the guided first-time tour. A state is set up first, which fills
 * labels and binds buttons to the interaction layer, and its show and hide routines then play the
 * panel and button animations in sequence. Button handlers return an operation that stays open
 * until the popup's callback, a shop or the handler itself finishes it. The hatched state works
 * out the pet's condition from its record and the clock, and asks the popup for another state once
 * that condition differs from the one it was set up with. The tutorial builds on the hatched state
 * but drives the meter, depths and glows from its own routine.
 */
#include "pet/hatchling/ui/GUIHatchlingStates.h"

#include <algorithm>
#include <utility>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WidgetTweens.h"
#include "pet/hatchling/HatchlingController.h"
#include "pet/hatchling/ui/GUIHatchlingPopupAnimator.h"
#include "pet/hatchling/ui/HatchlingPopupFlows.h"
#include "runtime/text/Format.h"
#include "server/model/hatchlings/HatchlingStateHelper.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Hatchling {

namespace {

using Helper = GameServer::Common::Models::Hatchlings::HatchlingStateHelper;

// Runs its action when the routine holding it ends, however it ends.
struct OnExit {
    std::function<void()> action;
    // A copy of this object would run the action a second time, so it is built in place and not
    // passed around.
    ~OnExit() {
        if (action) action();
    }
};

// For handlers whose work is done by the time they return, so the button has nothing to wait for.
std::shared_ptr<UI::UIOperation> Finished() { return std::make_shared<UI::FinishedOperation>(); }

void SetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}
// Switches the component's whole game object, not just the component. An unset or destroyed
// reference is skipped, so callers need no null check.
template <class C>
void SetActive(const Engine::Ref<C>& component, bool active) {
    if (auto* c = component.Get()) c->GameObject()->SetActive(active);
}
template <class L>
void SetText(const Engine::Ref<L>& label, std::string text) {
    if (auto* l = label.Get()) l->SetText(std::move(text));
}

// Without a localizer the key itself becomes the text.
std::string Localized(const HatchlingStateServices& s, const std::string& key) {
    return s.Localize ? s.Localize(key) : key;
}
// The fallback drops fractions: 90.7 seconds left reads "90".
std::string Countdown(const HatchlingStateServices& s, Runtime::TimeSpan left) {
    return s.FormatCountdown ? s.FormatCountdown(left) : std::to_string(static_cast<int64_t>(left.TotalSeconds()));
}
// Without a clock every reading is the same default time, so countdowns stand still.
Runtime::DateTime Now(const HatchlingStateServices& s) { return s.Now ? s.Now() : Runtime::DateTime(); }
void Sound(const HatchlingStateServices& s, const char* name) {
    if (s.PostSound) s.PostSound(name);
}

}  // namespace

// ---- naming

void GUIHatchlingNamingVisuals::UpdateInputState(bool enabled) {
    if (auto* control = m_playerNameInputControl.Get()) control->UpdateInputState(enabled);
    if (auto* input = m_nameInputField.Get()) input->SetInteractable(enabled);
}

// Submitting the text only gives up the field's focus. The name is sent by the select button.
void GUIHatchlingNamingVisuals::OnNameSubmit() {
    if (auto* input = m_nameInputField.Get()) input->Deselect();
}

GUIHatchlingNaming::GUIHatchlingNaming(std::shared_ptr<UI::UIInteractionLayer> layer,
                                       GUIHatchlingNamingVisuals* visuals, TryComplete tryCompleteAction,
                                       HatchlingStateServicesPtr services)
    : GUIHatchlingPopupState(std::move(layer), visuals),
      m_visuals(visuals),
      m_tryCompleteState(std::move(tryCompleteAction)),
      m_services(std::move(services)) {}

// The generated name goes into the label and the input field is emptied. That split is what
// GetDefaultOrCustomName relies on: an empty field means the player typed nothing and the label's
// name counts.
void GUIHatchlingNaming::Setup(bool) {
    auto* visuals = m_visuals.Get();
    if (visuals == nullptr) return;
    if (auto* label = visuals->NameInputLabel())
        label->SetText(m_services->GenerateName ? m_services->GenerateName() : "");
    if (auto* input = visuals->NameInputField()) {
        input->SetValue("");
        // The handler captures this state, so the subscription is kept in a member and must not
        // outlive it.
        m_submitted = input->OnSubmit().Subscribe([this](const std::string&) {
            if (auto* v = m_visuals.Get()) v->OnNameSubmit();
        });
    }
    if (auto* button = visuals->SelectNameButton())
        button->SetClickDelegate(
            m_layer, [this] { return OnPressSelectNameButton(); }, m_services->Coordinator);
    if (auto* button = visuals->RandomNameButton())
        button->SetClickDelegate(
            m_layer, [this] { return OnRandomNameButton(); }, m_services->Coordinator);
    // A missing access check counts as no access. Players with access get the input field, the
    // others get the random button, so exactly one of the two ways to change the name is open.
    const bool access = m_services->HasCustomNameAccess && m_services->HasCustomNameAccess();
    visuals->UpdateInputState(access);
    if (auto* button = visuals->RandomNameButton()) button->GameObject()->SetActive(!access);
    auto* badge = visuals->m_notificationBadge.Get();
    if (!access) {
        SetActive(badge ? badge->GameObject() : nullptr, false);
    } else if (badge != nullptr && m_services->CreateBadge) {
        // The badge points out the name field and goes away as soon as the player selects that
        // field.
        m_nameBadge = m_services->CreateBadge(UI::NotificationBadgeType::NameHatchling, badge);
        if (m_nameBadge) {
            m_nameBadge->UpdateVisibility();
            if (auto* input = visuals->NameInputField())
                m_selected = input->OnSelect().Subscribe([this] {
                    if (m_nameBadge) m_nameBadge->HideNotification();
                });
        }
    }
}

Engine::Routine GUIHatchlingNaming::Show(PopupState) {
    // Scheduled before the panel animation, because the yield below holds the routine until the
    // panel has arrived and the sound belongs to the slide.
    PostSoundLater(PanelSlideIn, PanelSlideInDelay);
    co_yield PlayPanelAnimation(true);
    co_yield PlayButtonAnimation(true);
}

Engine::Routine GUIHatchlingNaming::Hide(PopupState incomingState) {
    co_yield PlayButtonAnimation(false);
    // The hatching state uses the panel already on screen: its Show skips the slide-in when it
    // comes from naming. The two conditions must change together, or the panel would slide in
    // twice or stay away.
    if (incomingState != PopupState::Hatching) co_yield PlayPanelAnimation(false);
}

// Typed text wins over the generated name in the label. The result is empty when the visuals are
// gone.
std::string GUIHatchlingNaming::GetDefaultOrCustomName() const {
    auto* visuals = m_visuals.Get();
    if (visuals == nullptr) return {};
    if (auto* input = visuals->NameInputField(); input != nullptr && !input->Value().empty()) return input->Value();
    auto* label = visuals->NameInputLabel();
    return label ? label->Text() : std::string();
}

std::shared_ptr<UI::UIOperation> GUIHatchlingNaming::OnPressSelectNameButton() {
    // The operation is shared with TrySelectName, which either finishes it on a bad name or hands
    // it on to the popup's naming flow.
    auto operation = std::make_shared<UI::AsyncOperation>();
    TrySelectName(GetDefaultOrCustomName(), operation);
    return operation;
}

std::shared_ptr<UI::UIOperation> GUIHatchlingNaming::OnRandomNameButton() {
    if (auto* visuals = m_visuals.Get(); visuals != nullptr && visuals->NameInputLabel() != nullptr)
        visuals->NameInputLabel()->SetText(m_services->GenerateName ? m_services->GenerateName() : "");
    return Finished();
}

void GUIHatchlingNaming::TrySelectName(const std::string& name, std::shared_ptr<UI::AsyncOperation> operation) {
    // Cleaned before it is checked, so the name that passes the check is exactly the one that is
    // sent.
    std::string cleaned = NormalizeHatchlingName(name);
    if (IsNameValid(cleaned) && m_tryCompleteState) {
        // From here the callback owns the operation and has to finish it; this path must not do so
        // as well.
        m_tryCompleteState(std::move(cleaned), std::move(operation));
        return;
    }
    if (m_services->ShowAdvisorMessage) m_services->ShowAdvisorMessage(kInvalidNameKey, kAdvisorSeconds);
    operation->MarkAsFinished();
}

// ---- hatching

GUIHatchlingHatching::GUIHatchlingHatching(std::shared_ptr<UI::UIInteractionLayer> layer,
                                           GUIHatchlingHatchingVisuals* visuals, int32_t costPerHour,
                                           Runtime::DateTime dazozEndTime, std::string hatchlingName, TryDazoz tryDazoz,
                                           HatchlingStateServicesPtr services)
    : GUIHatchlingPopupState(std::move(layer), visuals),
      m_visuals(visuals),
      m_costPerHour(costPerHour),
      m_dazozEndTime(dazozEndTime),
      m_hatchlingName(std::move(hatchlingName)),
      m_tryDazoz(std::move(tryDazoz)),
      m_services(std::move(services)) {}

// The badge is created before UpdateLabels runs, since a changed cost refreshes it there.
void GUIHatchlingHatching::Setup(bool) {
    auto* visuals = m_visuals.Get();
    if (visuals == nullptr) return;
    if (m_services->CreateBadge && visuals->DazozNotificationBadge.Get())
        m_dazozBadge =
            m_services->CreateBadge(UI::NotificationBadgeType::DazozHatchling, visuals->DazozNotificationBadge.Get());
    SetText(visuals->WillDazozLabel, Runtime::Format(Localized(*m_services, "Hatchling-WillDazoz"), m_hatchlingName));
    SetText(visuals->ReadyToDazozLabel,
            Runtime::Format(Localized(*m_services, "Hatchling-Ready-Dazoz"), m_hatchlingName));
    if (m_dazozBadge) m_dazozBadge->UpdateVisibility();
    if (auto* button = visuals->DazozButton.Get())
        button->SetClickDelegate(
            m_layer, [this] { return DazozButtonClicked(); }, m_services->Coordinator);
    UpdateLabels();
}

Engine::Routine GUIHatchlingHatching::Show(PopupState previousState) {
    // Coming from naming, the panel is still in place and only the buttons have to move in.
    if (previousState != PopupState::Naming) {
        PostSoundLater(PanelSlideIn, PanelSlideInDelay);
        co_yield PlayPanelAnimation(true);
    }
    co_yield PlayButtonAnimation(true);
}

Engine::Routine GUIHatchlingHatching::Hide(PopupState incomingState) {
    // Only the slide-out sound waits on the incoming state; the panel always goes.
    if (incomingState != PopupState::FTUE && incomingState != PopupState::Hungry) PostSoundLater(PanelSlideOut, 0.2f);
    co_yield PlayButtonAnimation(false);
    co_yield PlayPanelAnimation(false);
}

// Shows either the countdown pair of labels or the ready label. With an end time of 12:00:00, at
// 11:58:30 there are 90 seconds left and the countdown shows; at 12:00:00 the rest is 0, which
// already counts as over.
void GUIHatchlingHatching::UpdateLabels() {
    const Runtime::DateTime now = Now(*m_services);
    const Runtime::TimeSpan left = m_dazozEndTime.Subtract(now);
    auto* visuals = m_visuals.Get();
    if (visuals != nullptr) SetText(visuals->TimerLabel, Countdown(*m_services, left));
    // Comes before the check for missing visuals, because the button's purchase reads the stored
    // cost and not the label.
    UpdateHatchingCost(now);
    if (visuals == nullptr) return;
    const bool over = left.TotalSeconds() <= 0.0;
    SetActive(visuals->TimerLabel, !over);
    SetActive(visuals->WillDazozLabel, !over);
    SetActive(visuals->ReadyToDazozLabel, over);
}

void GUIHatchlingHatching::UpdateHatchingCost(Runtime::DateTime now) {
    const int32_t cost = DazozCost(m_dazozEndTime, now, m_costPerHour);
    auto* visuals = m_visuals.Get();
    // The price label and the badge are touched only when the cost really changes, so repeated
    // updates within the same price step leave them alone.
    if (cost != m_cost) {
        m_cost = cost;
        if (visuals != nullptr)
            if (auto* label = visuals->HatchingCostLabel.Get()) label->SetGemPrice(cost, true, true);
        if (m_dazozBadge) m_dazozBadge->UpdateVisibility();
    }
    // Set on every update, not just on a change, so a cost of 0 hides the price even if the stored
    // cost was 0 to begin with.
    if (visuals != nullptr) SetActive(visuals->HatchingCostLabel, m_cost > 0);
}

std::shared_ptr<UI::UIOperation> GUIHatchlingHatching::DazozButtonClicked() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    // The purchase reads the cost when it runs, not when the button was pressed. If the price
    // falls from 3 to 2 while the player is confirming, 2 is what gets checked and sent. It also
    // uses this state, which must still exist at that moment.
    auto purchase = [this, operation] { Dazoz(operation); };
    if (m_services->ConfirmSpending)
        m_services->ConfirmSpending(operation, SpendingKind::Dazoz, m_cost, purchase, m_cost > 0);
    else purchase();
    return operation;
}

// Hands the operation to exactly one taker: the gem shop, the hatching callback, or an immediate
// finish when that taker is not there. With a cost of 5 and 3 gems the shop opens; with a cost of
// 0 the gem count is not looked at and the callback gets false for the speedup.
void GUIHatchlingHatching::Dazoz(std::shared_ptr<UI::AsyncOperation> operation) {
    const int32_t gems = m_services->Gems ? m_services->Gems() : 0;
    if (m_cost >= 1 && gems < m_cost) {
        if (m_services->OpenGemShop) m_services->OpenGemShop(operation);
        else operation->MarkAsFinished();
        return;
    }
    if (m_tryDazoz) m_tryDazoz(m_cost, m_cost > 0, std::move(operation));
    else operation->MarkAsFinished();
}

// ---- hatched

void GUIHatchlingHatchedVisuals::SetMeterArrowPosition(int32_t index, float normalizedValue, bool animated,
                                                       float duration) {
    auto* arrow = HatchlingMeterIndicator.Get();
    if (arrow == nullptr) return;
    const float y = MeterArrowY(m_checkpointRanges, index, normalizedValue);
    // The direct placement also sets x and z to 0, while the tween further down changes y alone.
    if (!animated) {
        arrow->SetLocalPosition({0.0f, y, 0.0f});
        return;
    }
    // Sent before the tween starts, while the arrow still stands at its old height, so the
    // listener gets both ends of the move. Placements without animation are not reported.
    if (ArrowMoved) ArrowMoved(Pet::HatchlingSliderAudioEventArgs{arrow->LocalPosition().y, y});
    // A new move replaces one still running, so two tweens never pull the arrow apart.
    Engine::Tweening::Tweens::Kill(arrow);
    // The tween holds a checked reference instead of the raw pointer, so a step that runs after
    // the arrow is gone does nothing.
    Engine::Ref<Engine::Transform> target(arrow);
    Engine::Tweening::Tweens::To([target] { return target.Get() ? target->LocalPosition().y : 0.0f; },
                                 [target](float value) {
                                     if (Engine::Transform* t = target.Get()) {
                                         // The position is read afresh at each step so that only y
                                         // is overwritten. The OutBack easing runs a little past
                                         // the target before settling on it.
                                         Engine::Vector3 position = t->LocalPosition();
                                         position.y = value;
                                         t->SetLocalPosition(position);
                                     }
                                 },
                                 y, duration)
        .SetEase(Engine::Tweening::Ease::OutBack)
        .SetLink(arrow);
}

// One number serves as both the panel's depth and its first render queue. Panels raised above that
// number stay bright while the rest is dimmed.
void GUIHatchlingHatchedVisuals::ShowVignetteAtDepth(int32_t depth) {
    auto* vignette = m_vignette.Get();
    if (vignette == nullptr) return;
    if (auto* tween = vignette->GetComponent<Engine::AlphaTween>()) tween->PlayForward();
    vignette->SetDepth(depth);
    vignette->SetStartingRenderQueue(depth);
}

// Fades out by running the same tween backwards; the depth stays as it was last set.
void GUIHatchlingHatchedVisuals::HideVignette() {
    if (auto* vignette = m_vignette.Get())
        if (auto* tween = vignette->GetComponent<Engine::AlphaTween>()) tween->PlayReverse();
}

GUIHatchlingHatched::GUIHatchlingHatched(std::shared_ptr<UI::UIInteractionLayer> layer,
                                         GUIHatchlingHatchedVisuals* visuals, PetRecord response,
                                         SwitchState onSwitchState, UiAction onUiAction,
                                         HatchlingStateServicesPtr services)
    : GUIHatchlingPopupState(std::move(layer), visuals),
      m_visuals(visuals),
      m_response(std::move(response)),
      m_onSwitchState(std::move(onSwitchState)),
      m_onUiActionPerformed(std::move(onUiAction)),
      m_services(std::move(services)) {}

// Derived from the record and the clock at each call, so the answer can change between two calls
// although the record has not.
PetState GUIHatchlingHatched::StateNow() const { return Helper::GetHatchlingState(&m_response, Now(*m_services)); }

void GUIHatchlingHatched::Setup(bool animated) {
    // Must come first: the feed button's timer text and the check for a state change both compare
    // against this value.
    m_initialState = StateNow();
    if (auto* visuals = m_visuals.Get()) {
        // Hooked up before UpdateTimer below, or the first animated arrow move would go
        // unreported.
        visuals->ArrowMoved = m_services->SendSliderAudio;
        if (m_services->CreateBadge && visuals->FeedNotificationBadge.Get())
            m_feedBadge =
                m_services->CreateBadge(UI::NotificationBadgeType::FeedHatchling, visuals->FeedNotificationBadge.Get());
        SetText(visuals->NameHeader, m_response.Name);
        if (m_feedBadge) m_feedBadge->UpdateVisibility();
    }
    SetupButtons();
    UpdateFoodBar(animated);
    UpdateTimer(animated);
    if (auto* visuals = m_visuals.Get(); visuals != nullptr && m_services->UpdateAge)
        if (auto* label = visuals->HatchlingAgeLabel.Get()) m_services->UpdateAge(label, m_response);
}

void GUIHatchlingHatched::Tick() {
    // While paused, the clock neither moves the meter nor switches the state, so an action under
    // way or the tutorial keeps the screen to itself.
    if (!m_tickerPaused) UpdateTimer(false);
}

Engine::Routine GUIHatchlingHatched::Show(PopupState previousState) {
    // Between two hatched states the panel and buttons stay where they are. Hide makes the same
    // test on the incoming state, so one side never removes what the other expects to find.
    if (IsHatchedState(previousState)) co_return;
    Sound(*m_services, Pillar);
    co_yield PlayPanelAnimation(true);
    co_yield PlayButtonAnimation(true);
}

Engine::Routine GUIHatchlingHatched::Hide(PopupState incomingState) {
    if (IsHatchedState(incomingState)) co_return;
    co_yield PlayButtonAnimation(false);
    co_yield PlayPanelAnimation(false);
}

void GUIHatchlingHatched::UpdateFoodBar(bool) {
    auto* visuals = m_visuals.Get();
    if (visuals == nullptr) return;
    SetText(visuals->LevelLabel, Localized(*m_services, "Level-Number-Label") + " " + std::to_string(m_response.Level));
    SetText(visuals->FoodProgressLabel,
            FoodProgressText(m_response.TimesFedForLevel, m_response.TotalFeedCountForLevel));
    if (auto* bar = visuals->FoodProgressBar.Get())
        bar->SetValue(FoodProgressShare(m_response.TimesFedForLevel, m_response.TotalFeedCountForLevel));
}

// Either switches the state or refreshes the meter. If the state was set up as happy and the clock
// now says hungry, the bell rings, the popup is told "hungry", and the meter is left for the next
// state to draw.
void GUIHatchlingHatched::UpdateTimer(bool animated) {
    const PetState now = StateNow();
    if (now != m_initialState && m_onSwitchState) {
        // The callback is taken out and cleared before it is called, so later ticks cannot ask for
        // a second switch. The explicit null is needed because a moved-from std::function has no
        // guaranteed value.
        auto onSwitch = std::move(m_onSwitchState);
        m_onSwitchState = nullptr;
        if (auto* visuals = m_visuals.Get())
            if (auto* bell = visuals->m_bellAnimator.Get()) bell->SetTrigger("Ring");
        Sound(*m_services, BellRing);
        // The popup may replace this object in response, so the call runs from a local copy and no
        // member is touched after it.
        onSwitch(now);
        return;
    }
    const MeterReading reading = ReadMeter(m_response, now, Now(*m_services));
    if (auto* visuals = m_visuals.Get()) {
        SetText(visuals->HatchlingStatusLabel, Localized(*m_services, reading.StatusKey));
        visuals->SetMeterArrowPosition(reading.Range, reading.Share, animated, 0.3f);
    }
    UpdateFeedButtonStatus();
}

// Feeding is possible when no next feeding time is set or when it has been reached. With the next
// feeding at 10:30, at 10:00 the button is disabled and counts down 30 minutes; at 10:30 it opens
// and the timer below it appears.
void GUIHatchlingHatched::UpdateFeedButtonStatus() {
    auto* visuals = m_visuals.Get();
    if (visuals == nullptr) return;
    const Runtime::DateTime now = Now(*m_services);
    const Runtime::TimeSpan wait =
        m_response.FeedAgainTime ? m_response.FeedAgainTime->Subtract(now) : Runtime::TimeSpan();
    const bool canFeed = wait.TotalSeconds() <= 0.0;
    if (auto* button = visuals->FoodButton.Get()) button->SetEnabled(canFeed, true);
    // Compared before the new value is stored, so the badge is refreshed only when feeding opens
    // or closes and not on every tick.
    if (m_canFeed != canFeed && m_feedBadge) m_feedBadge->UpdateVisibility();
    m_canFeed = canFeed;
    if (auto* label = visuals->FoodButtonLabel.Get()) {
        label->SetText(
            canFeed ? Localized(*m_services, "Hatchling-Feed")
                    : Runtime::Format(Localized(*m_services, "Hatchling-Feed-Again"), Countdown(*m_services, wait)));
        // The plain feed text sits at y 15, the text with the countdown at y 3.
        label->Transform()->SetLocalPosition({0.0f, canFeed ? 15.0f : 3.0f, 0.0f});
    }
    SetActive(visuals->FoodTimerLabel, canFeed);
    SetActive(visuals->FoodButtonGlow.Get(), canFeed);
    if (!canFeed) return;
    // A dying pet whose death time lies ahead counts down to leaving. Every other case, including
    // a death time already reached, counts down to the start of the grace period; without such a
    // time the current one stands in and the countdown reads zero.
    if (m_initialState == PetState::Dying && m_response.DeathTime && *m_response.DeathTime > now) {
        SetText(visuals->FoodTimerLabel, Runtime::Format(Localized(*m_services, "Hatchling-Hatchling-Leaves"),
                                                         Countdown(*m_services, m_response.DeathTime->Subtract(now))));
    } else {
        const Runtime::DateTime grace = m_response.GracePeriodStartTime.value_or(now);
        SetText(visuals->FoodTimerLabel, Runtime::Format(Localized(*m_services, "Hatchling-Time-Left"),
                                                         Countdown(*m_services, grace.Subtract(now))));
    }
}

void GUIHatchlingHatched::UpdateLevelButtonStatus() {
    auto* visuals = m_visuals.Get();
    if (visuals == nullptr) return;
    const LevelButtonStatus status = GetLevelButtonStatus(m_response);
    SetActive(visuals->LevelUpButton, status.Visible);
    // A hidden button needs neither a price nor a glow, so both keep their last values until it
    // shows again.
    if (!status.Visible) return;
    SetActive(visuals->LevelUpPriceLabel, status.PriceShown);
    if (status.PriceShown)
        if (auto* label = visuals->LevelUpPriceLabel.Get()) label->SetGemPrice(status.Cost, true, true);
    if (auto* button = visuals->LevelUpButton.Get()) button->SetEnabled(status.Enabled, true);
    SetActive(visuals->LevelUpButtonGlow.Get(), status.Glow);
}

void GUIHatchlingHatched::SetupButtons() {
    if (auto* visuals = m_visuals.Get()) {
        if (auto* button = visuals->FoodButton.Get()) {
            button->SetClickDelegate(
                m_layer, [this] { return OnFeedButtonPressed(); }, m_services->Coordinator);
            // A disabled button still answers a press: the advisor explains why it is not
            // available.
            button->SetDisabledClickDelegate(
                m_layer, [this] { return OnFeedDisabledPressed(); }, m_services->Coordinator);
        }
        if (auto* label = visuals->FoodPriceLabel.Get()) label->SetFoodPrice(m_response.FoodNeeded, true, true);
        if (auto* button = visuals->LevelUpButton.Get()) {
            button->SetClickDelegate(
                m_layer, [this] { return OnLevelUpButtonPressed(); }, m_services->Coordinator);
            button->SetDisabledClickDelegate(
                m_layer, [this] { return OnLevelUpDisabledPressed(); }, m_services->Coordinator);
        }
    }
    // Run after the delegates are bound, since these two decide which of each button's delegates
    // applies at first.
    UpdateFeedButtonStatus();
    UpdateLevelButtonStatus();
}

void GUIHatchlingHatched::ToggleInteraction(bool enabled) {
    if (auto* visuals = m_visuals.Get()) {
        if (auto* button = visuals->FoodButton.Get()) button->SetEnabled(enabled, true);
        if (auto* button = visuals->LevelUpButton.Get()) button->SetEnabled(enabled, true);
    }
    // Switching on is only the first half. The two updates below then apply the real conditions,
    // so a pet that cannot eat for another 30 minutes ends up with its feed button disabled again.
    if (!enabled) return;
    UpdateFeedButtonStatus();
    UpdateLevelButtonStatus();
}

std::shared_ptr<UI::UIOperation> GUIHatchlingHatched::OnFeedButtonPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    const int32_t food = m_services->Food ? m_services->Food() : 0;
    // Having exactly the amount needed is enough: with 10 needed, 10 feeds the pet and 9 opens the
    // shop. The shop path does not pause, as nothing has been asked of the popup yet.
    if (food < m_response.FoodNeeded) {
        if (m_services->OpenFoodShop) m_services->OpenFoodShop(operation);
        else operation->MarkAsFinished();
        return operation;
    }
    // Paused before the action is handed over, so a tick cannot switch the state while the feeding
    // is being handled.
    Pause();
    if (m_onUiActionPerformed) m_onUiActionPerformed(HatchlingUiAction::Feed, operation);
    else operation->MarkAsFinished();
    return operation;
}

std::shared_ptr<UI::UIOperation> GUIHatchlingHatched::OnLevelUpButtonPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    // The cost is fixed at the press and passed along by value, so the amount the player confirms
    // is the amount checked against the gems.
    const int32_t cost = HatchlingExtensions::GetLevelUpCost(m_response);
    auto purchase = [this, operation, cost] { LevelUpHatchling(operation, cost); };
    if (m_services->ConfirmSpending)
        m_services->ConfirmSpending(operation, SpendingKind::LevelUp, cost, purchase, cost > 0);
    else purchase();
    return operation;
}

// The gems are counted here, after the confirmation, because the balance may have changed while
// the player was deciding. Short of gems, the operation goes to the shop and the ticker keeps
// running.
void GUIHatchlingHatched::LevelUpHatchling(std::shared_ptr<UI::AsyncOperation> operation, int32_t cost) {
    const int32_t gems = m_services->Gems ? m_services->Gems() : 0;
    if (gems < cost) {
        if (m_services->OpenGemShop) m_services->OpenGemShop(operation);
        else operation->MarkAsFinished();
        return;
    }
    Pause();
    if (m_onUiActionPerformed) m_onUiActionPerformed(HatchlingUiAction::LevelUp, std::move(operation));
    else operation->MarkAsFinished();
}

std::shared_ptr<UI::UIOperation> GUIHatchlingHatched::OnFeedDisabledPressed() {
    if (m_services->ShowAdvisorMessage) m_services->ShowAdvisorMessage("Hatchling-Hungry-Advisor", kAdvisorSeconds);
    return Finished();
}

std::shared_ptr<UI::UIOperation> GUIHatchlingHatched::OnLevelUpDisabledPressed() {
    if (m_services->ShowAdvisorMessage) m_services->ShowAdvisorMessage("Hatchling-Cannot-Level", kAdvisorSeconds);
    return Finished();
}

// Plays no sound and no panel animation, whatever state came before.
Engine::Routine GUIHatchlingDead::Show(PopupState) { co_return; }

// ---- tutorial

GUIHatchlingFTUE::GUIHatchlingFTUE(std::shared_ptr<UI::UIInteractionLayer> layer, GUIHatchlingHatchedVisuals* visuals,
                                   PetRecord response, GUIHatchlingPopupAnimator* animator, SwitchState onSwitchState,
                                   UiAction onUiAction, HatchlingStateServicesPtr services,
                                   std::function<void(Engine::Routine)> runFreely)
    : GUIHatchlingHatched(std::move(layer), visuals, std::move(response), std::move(onSwitchState),
                          std::move(onUiAction), std::move(services)),
      m_animator(animator),
      m_runFreely(std::move(runFreely)) {}

// The base setup binds the buttons first, then the ticker is paused so the clock cannot disturb
// the staged meter. The tutorial is marked as seen before it runs, so leaving halfway still
// counts. The depths are recorded before the flow starts, because the flow copies them and then
// begins to move the panels.
void GUIHatchlingFTUE::Setup(bool animated) {
    GUIHatchlingHatched::Setup(animated);
    Pause();
    if (m_services->MarkTutorialSeen) m_services->MarkTutorialSeen();
    if (auto* visuals = m_visuals.Get()) {
        for (auto* panel : {visuals->m_hatchlingBoostPanel.Get(), visuals->m_hatchlingNestPanel.Get(),
                            visuals->m_levelLabelPanel.Get(), visuals->m_foodBarPanel.Get(),
                            visuals->m_meterPanel.Get(), visuals->m_feedButtonPanel.Get()})
            if (panel != nullptr)
                m_originalDepths.push_back(
                    {Engine::Ref<Engine::Widgets::Panel>(panel), {panel->Depth(), panel->StartingRenderQueue()}});
    }
    if (auto* animator = m_animator.Get()) m_hatchlingCharacterOriginalDepth = animator->RenderQueue();
    if (m_runFreely) m_runFreely(FTUEFlow());
    if (auto* visuals = m_visuals.Get()) {
        SetText(visuals->HatchlingStatusLabel, Localized(*m_services, "Hatchling-Happy"));
        // A staged picture of a happy pet: the arrow goes to the full share of range 0 whatever
        // the record says, and the feed button stays hidden until the flow reaches its last step.
        visuals->SetMeterArrowPosition(0, 1.0f, false, 0.0f);
        if (auto* panel = visuals->m_feedButtonPanel.Get()) panel->GameObject()->SetActive(false);
    }
}

Engine::Routine GUIHatchlingFTUE::FTUEFlow() {
    // Everything the flow needs from this state is copied at its start. Later steps work on these
    // copies, so the flow does not depend on the state object after its first wait.
    auto services = m_services;
    // The visuals may go with the popup while the flow waits; every step looks them up again.
    Engine::Ref<GUIHatchlingHatchedVisuals> visualsRef = m_visuals;
    Engine::Ref<GUIHatchlingPopupAnimator> animatorRef = m_animator;
    const float characterDepth = m_hatchlingCharacterOriginalDepth;
    const auto originals = m_originalDepths;
    const int32_t level = m_response.Level;

    auto raise = [](Engine::Widgets::Panel* panel, int32_t depth) {
        if (panel == nullptr) return;
        panel->SetDepth(depth);
        panel->SetStartingRenderQueue(depth);
    };
    // Finds the panel among the recorded ones and puts back both depth and render queue. A null or
    // unrecorded panel is left as it is.
    auto restore = [originals](Engine::Widgets::Panel* panel) {
        for (const auto& [kept, depths] : originals)
            if (panel != nullptr && kept.Get() == panel) {
                panel->SetDepth(depths.first);
                panel->SetStartingRenderQueue(depths.second);
            }
    };
    auto character = [animatorRef](float queue) {
        if (auto* animator = animatorRef.Get()) animator->SetHatchlingRenderQueue(queue);
    };
    auto glow = [](const Engine::Ref<Engine::GameObject>& object, bool on) {
        if (auto* o = object.Get()) o->SetActive(on);
    };
    // A routine made from a lambda reads its captures from the lambda object, so this one has to
    // live in a local for as long as its line is being spoken. Without a Say service the step ends
    // at once.
    auto say = [services](const char* key) -> Engine::Routine {
        if (services->Say) co_yield services->Say(key);
    };

    if (services->BeginTutorial) services->BeginTutorial();
    // Declared before the first early return and the first wait, so each later exit, including the
    // popup ending the flow while it waits, closes the tutorial that was begun above.
    OnExit end{[services] {
        if (services->EndTutorial) services->EndTutorial();
    }};

    auto* v = visualsRef.Get();
    if (v == nullptr) co_return;
    v->ShowVignetteAtDepth(4840);
    character(static_cast<float>(DepthAbove));
    // One above the character, so the nest is drawn in front of it.
    raise(v->m_hatchlingNestPanel.Get(), DepthAbove + 1);
    co_yield say("Hatchling-Congratulations");
    co_yield say("Hatchling-Onboarding1");

    // A raw pointer must not be carried across a yield. If the visuals are gone there is nothing
    // left to restore, and the flow ends here.
    if ((v = visualsRef.Get()) == nullptr) co_return;
    character(characterDepth);
    restore(v->m_hatchlingNestPanel.Get());
    raise(v->m_levelLabelPanel.Get(), DepthAbove);
    raise(v->m_hatchlingBoostPanel.Get(), DepthAbove);
    glow(v->m_levelGlow, true);
    glow(v->m_hatchlingBoostGlow, true);
    co_yield say("Hatchling-Onboarding2");

    // Each step first undoes the glows and depths of the one before, so only its own subject
    // stands out.
    if ((v = visualsRef.Get()) == nullptr) co_return;
    glow(v->m_levelGlow, false);
    glow(v->m_hatchlingBoostGlow, false);
    restore(v->m_levelLabelPanel.Get());
    restore(v->m_hatchlingBoostPanel.Get());
    raise(v->m_foodBarPanel.Get(), DepthAbove);
    glow(v->m_foodBarGlow, true);
    co_yield say("Hatchling-Onboarding3");

    if ((v = visualsRef.Get()) == nullptr) co_return;
    glow(v->m_foodBarGlow, false);
    restore(v->m_foodBarPanel.Get());
    // Nothing is raised for this line; the vignette just moves down to 4000 until the next step
    // brings it back to 4840.
    v->ShowVignetteAtDepth(4000);
    co_yield say("Hatchling-Onboarding4");

    if ((v = visualsRef.Get()) == nullptr) co_return;
    // Only the look changes to hungry. The record is untouched, which is why the meter and the
    // status text are set by hand below.
    if (auto* animator = animatorRef.Get()) animator->SetHatchlingVisualState(PetState::Hungry, level, true);
    v->ShowVignetteAtDepth(4840);
    character(static_cast<float>(DepthAbove));
    raise(v->m_hatchlingNestPanel.Get(), DepthAbove + 1);
    raise(v->m_meterPanel.Get(), DepthAbove);
    v->SetMeterArrowPosition(1, 1.0f, true, 1.0f);
    if (auto* label = v->HatchlingStatusLabel.Get()) label->SetText(Localized(*services, "Hatchling-Hungry"));
    co_yield say("Hatchling-Onboarding5");

    if ((v = visualsRef.Get()) == nullptr) co_return;
    // Only the meter goes back. The character and nest stay raised until the end of the flow.
    restore(v->m_meterPanel.Get());
    co_yield say("Hatchling-Onboarding6");

    if ((v = visualsRef.Get()) == nullptr) co_return;
    if (auto* panel = v->m_feedButtonPanel.Get()) {
        // Shows the panel that Setup hid, since the next line waits for its button to be pressed.
        panel->GameObject()->SetActive(true);
        raise(panel, DepthAbove);
    }
    if (services->SayUntilPressed) co_yield services->SayUntilPressed("Hatchling-Onboarding7", v->FoodButton.Get());

    if ((v = visualsRef.Get()) == nullptr) co_return;
    // Clears what is still staged: the vignette, the character, the nest and the feed panel. The
    // other panels were restored in their own steps.
    v->HideVignette();
    character(characterDepth);
    restore(v->m_hatchlingNestPanel.Get());
    restore(v->m_feedButtonPanel.Get());
}

}  // namespace Brask::Tezra::Hatchling
