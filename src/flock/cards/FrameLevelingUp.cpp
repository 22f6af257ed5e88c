/*
 * Counts newly won frame XP into a progress bar and stops at each level reached to celebrate it in
 * a popup. Setup comes first, as it loads the configuration and the starting XP; AddPoints then
 * starts a coroutine that alternates between filling the bar and running a level-up. During a
 * level-up the popup borrows the frame object and its panel's render queue, plays its animation,
 * and gives both back in TearDown, while the count-up waits for it to close. Both classes register
 * an operation with the UI coordinator for the time they are busy, and each path out has to finish
 * it. Shutdown ends a running count from outside.
 */
#include "flock/cards/FrameLevelingUp.h"

#include <algorithm>
#include <cmath>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Widget.h"
#include "flock/cards/CardLevellingUp.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Flock {

namespace {

// The source is looked up when the function is called, so it may be registered after this function
// was made. The result is a plain pointer and keeps nothing alive.
std::function<const Social::IFramesConfig*()> FramesOfTheAssets() {
    return []() -> const Social::IFramesConfig* {
        auto source = ::ServiceLocator<Social::IFramesConfigSource>::Service();
        return source ? source->FramesConfig() : nullptr;
    };
}

}  // namespace

// --- the frame upgrade popup ---

void GUIFrameUpgradePopup::Resolve() {
    // Only empty slots are filled, so services set beforehand win. There is no run-once guard, so
    // a service missing now is looked up again at the next Init.
    if (!m_services.Localization)
        m_services.Localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (!m_services.Events) m_services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_services.Advisor) {
        // Stored as a function because the advisor is needed only at closing time and is looked up
        // then.
        m_services.Advisor = []() -> UI::GUIAdvisorCharacter* {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            return core ? core->Advisor() : nullptr;
        };
    }
    if (!m_services.Frames) m_services.Frames = FramesOfTheAssets();
}

void GUIFrameUpgradePopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    Resolve();
    // A context of another type gives a null cast, and the frame, level and panel members then
    // keep the values they had.
    if (auto* values = dynamic_cast<InitContext*>(context.get())) {
        m_frame = values->FrameContainer;
        m_newDisplayedLevel = values->NewDisplayedLevel;
        m_originalRenderQueue = values->OriginalRenderqueue;
        m_framePanel = values->FramePanel;
    }
    // Puts the frame's panel in the popup's drawing order. The queue to restore comes from the
    // context, where LevelUpFrame saved it before this change.
    if (auto* panel = m_framePanel.Get()) panel->SetStartingRenderQueue(kFrameRenderQueue);
    // One of two ways the wait in WaitForLevelUpAnimation ends; the other is the tween no longer
    // playing.
    if (Engine::PlayTween* animation = m_levelUpAnimation.Get())
        animation->AddOnFinished([this] { m_levelUpAnimationPlaying = false; });
    if (auto* ok = m_okButton.Get())
        ok->SetClickDelegate(
            GetInteractionLayer(), [this]() { return GiveBackFrame(); }, GetUICoordinator());
    // Without a configuration, level 7 uses the key "Player-Frame-7". Without localization, the
    // key itself is shown, so the label is never left with old text.
    if (auto* label = m_frameLevelLabel.Get()) {
        const Social::IFramesConfig* frames = m_services.Frames ? m_services.Frames() : nullptr;
        const std::string key = frames != nullptr ? frames->GetLocaKeyForFrameLevel(m_newDisplayedLevel)
                                                  : Runtime::Format("Player-Frame-{0}", m_newDisplayedLevel);
        label->SetText(m_services.Localization ? m_services.Localization->Get(key) : key);
    }
    // Has to come before the coroutine starts, because it sets the tween's starting place from the
    // frame's old parent.
    ReparentFrame(true);

    // Tracked before the coroutine starts, so there is no gap in which the animation runs without
    // its operation.
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (std::shared_ptr<UI::UICoordinator> coordinator = GetUICoordinator(); coordinator && GetInteractionLayer())
        coordinator->TrackOperation(*GetInteractionLayer(), operation);
    StartCoroutine(LevelUpAnimation(operation));
}

Engine::Routine GUIFrameUpgradePopup::WaitForLevelUpAnimation() {
    // Checking the tween as well as the flag keeps this from waiting forever if the tween is
    // destroyed or stops without its callback.
    while (m_levelUpAnimationPlaying && m_levelUpAnimation.Get() != nullptr && m_levelUpAnimation->IsPlaying())
        co_yield nullptr;
    m_levelUpAnimationPlaying = false;
}

Engine::Routine GUIFrameUpgradePopup::LevelUpAnimation(std::shared_ptr<UI::AsyncOperation> operation) {
    // Its destructor runs when the coroutine's frame is destroyed, also when that happens during a
    // wait, so the tracked operation can't stay open. The check avoids marking it a second time
    // after the normal path did so.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> operation;
        ~Finish() {
            if (!operation->HasFinished()) operation->MarkAsFinished();
        }
    } finish{operation};

    if (Engine::PlayTween* animation = m_levelUpAnimation.Get()) animation->Play(true);
    if (Engine::Animator* animator = m_animator.Get()) animator->SetBool(kAnimatorBool, true);
    m_levelUpAnimationPlaying = true;
    if (m_services.Events) m_services.Events->Send(CardTokenPopUpEvent(false, true, false, true, false, false));
    co_yield WaitForLevelUpAnimation();
    // The number shown to the player is one above the configuration's level, so a displayed level
    // of 5 becomes frame level 4 here. It is set after the animation, so the old frame is seen
    // until then.
    if (auto* frame = m_frame.Get()) frame->SetFrameLevel(m_newDisplayedLevel - 1);
    co_yield Engine::WaitForSeconds(1.5f);
    co_yield Engine::WaitForSeconds(0.5f);
    // The operation ends 2 seconds after the frame changes (1.5 + 0.5). Only then does the
    // time-out for closing without a click start.
    operation->MarkAsFinished();
    co_yield Engine::WaitForSeconds(m_timeOutDuration);
    // GiveBackFrame sets this flag, so a player who already pressed OK does not get a second click
    // from the timer.
    if (!m_disableTimeOut) ClickOk();
}

// Goes through the button, so the time-out and the back key take the same path as a real click and
// end in GiveBackFrame.
void GUIFrameUpgradePopup::ClickOk() {
    if (auto* ok = m_okButton.Get()) ok->PerformClick();
}

std::shared_ptr<UI::UIOperation> GUIFrameUpgradePopup::GiveBackFrame() {
    // m_disableTimeOut also serves as the "already closing" mark: a second call starts no second
    // GiveBack. Both returns hand over a finished operation, so the click itself does not wait for
    // the closing animation.
    if (m_disableTimeOut) return std::make_shared<UI::FinishedOperation>();
    m_disableTimeOut = true;
    if (auto* ok = m_okButton.Get()) ok->SetEnabled(false);
    StartCoroutine(GiveBack());
    return std::make_shared<UI::FinishedOperation>();
}

Engine::Routine GUIFrameUpgradePopup::GiveBack() {
    if (m_services.Events) m_services.Events->Send(CardTokenPopUpEvent(false, false, false, false, true, false));
    if (UI::GUIAdvisorCharacter* advisor = m_services.Advisor ? m_services.Advisor() : nullptr)
        advisor->ManualHide(true);
    if (Engine::Animator* animator = m_animator.Get()) animator->SetBool(kAnimatorBool, false);
    // The opening run left this flag false, and WaitForLevelUpAnimation returns at once in that
    // state, so it must be raised again for the backward run.
    m_levelUpAnimationPlaying = true;
    if (Engine::PlayTween* animation = m_levelUpAnimation.Get()) animation->Play(false);
    co_yield WaitForLevelUpAnimation();
    // The frame is not moved here; it goes back to its old parent in TearDown.
    BackAfterTween();
}

void GUIFrameUpgradePopup::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {
    if (!BlockAndroidBackButton() && m_okButton.Get() != nullptr) ClickOk();
}

// Moves the frame into this popup, or back to the parent remembered on the way in. With no frame,
// or with the old parent destroyed, it does nothing.
void GUIFrameUpgradePopup::ReparentFrame(bool toThisScreen) {
    Engine::Transform* frameTransform = m_frame.Get() != nullptr ? m_frame->Transform() : nullptr;
    if (frameTransform == nullptr) return;
    if (toThisScreen) {
        Engine::Transform* parent = frameTransform->Parent();
        m_previousParent = parent;
        if (parent != nullptr) {
            // The tween's start and the animated object both take the old parent's pose before the
            // frame changes parent, so the flight begins where the frame was last seen.
            if (auto* from = m_fromTweenTransform.Get())
                from->SetPositionAndRotation(parent->Position(), parent->Rotation());
            if (auto* animation = m_levelUpAnimation.Get())
                animation->Transform()->SetPositionAndRotation(parent->Position(), parent->Rotation());
        }
        if (auto* target = m_frameParent.Get()) frameTransform->SetParent(target);
    } else {
        Engine::Transform* parent = m_previousParent.Get();
        if (parent == nullptr) return;
        frameTransform->SetParent(parent);
        frameTransform->SetPositionAndRotation(parent->Position(), parent->Rotation());
    }
    // Reached after a move in either direction, so the widget hears of its new parent each time.
    if (auto* widget = frameTransform->GameObject()->GetComponent<Engine::Widgets::Widget>())
        widget->ParentHasChanged();
}

void GUIFrameUpgradePopup::TearDown() {
    // The frame leaves before the base class tears the popup down, so it is no longer a child of
    // this screen by then. Clearing m_previousParent makes a repeated TearDown skip the move.
    if (m_previousParent.Get() != nullptr) ReparentFrame(false);
    m_previousParent = nullptr;
    if (auto* panel = m_framePanel.Get()) panel->SetStartingRenderQueue(m_originalRenderQueue);
    GUIFullscreenPopup::TearDown();
}

// --- the count-up ---

void GUIFrameLevelingUp::Resolve() {
    // Unlike the popup's Resolve, this runs once: a service not found the first time is not looked
    // up again, and one set by hand has to be in place before Setup or AddPoints.
    if (m_resolved) return;
    m_resolved = true;
    if (!m_services.Frames) m_services.Frames = FramesOfTheAssets();
    if (!m_services.Analytics) m_services.Analytics = ::ServiceLocator<Competitive::IAqbFrameAnalytics>::Service();
    if (!m_services.Events) m_services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_services.ShowUpgradePopup) {
        m_services.ShowUpgradePopup =
            [](std::shared_ptr<GUIFrameUpgradePopup::InitContext> context) -> GUIFrameUpgradePopup* {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
            if (stack == nullptr) return nullptr;
            // A popup that can't be made becomes a null result, so LevelUpFrame logs it and the XP
            // count goes on without the celebration.
            try {
                return stack->Show<GUIFrameUpgradePopup>(std::move(context));
            } catch (const Runtime::Exception& error) {
                Engine::Debug::LogError("The GUIFrameUpgradePopup could not be made: " + error.Message());
                return nullptr;
            }
        };
    }
}

// Covers only the three count-up flags. The last three stay false here, as the popup sends its own
// events for opening and closing.
void GUIFrameLevelingUp::Send(bool counter, bool hasLeveled, bool counterDone) {
    if (m_services.Events)
        m_services.Events->Send(CardTokenPopUpEvent(counter, hasLeveled, counterDone, false, false, false));
}

void GUIFrameLevelingUp::Setup(int32_t frameXpBeforeEvent) {
    Resolve();
    m_frames = m_services.Frames ? m_services.Frames() : nullptr;
    // The configuration's level is turned into the displayed one by adding 1, so level 3 is
    // reported as 4; -1 stands for no configuration.
    const int32_t analyticsLevel = m_frames != nullptr ? m_frames->GetFrameLevel(frameXpBeforeEvent) + 1 : -1;
    if (m_services.Analytics) m_services.Analytics->FrameUpgraded(analyticsLevel);
    // Stored before the early return below, so later points still add to the right total when
    // nothing can be shown.
    m_currentAmountOfXp = frameXpBeforeEvent;
    if (m_frames == nullptr) {
        Engine::Debug::LogWarning("No frame configuration is loaded: the frame XP is not shown");
        return;
    }
    m_displayedFrameLevel = m_frames->GetFrameLevel(frameXpBeforeEvent) + 1;
    ShowXp(frameXpBeforeEvent);
    if (auto* frame = m_frameContainer.Get()) {
        const std::string playerId = m_services.Analytics ? m_services.Analytics->PlayerId() : std::string();
        const int32_t season = m_services.Analytics ? m_services.Analytics->CurrentSeasonNumber() : 0;
        frame->SetFrame(playerId, frameXpBeforeEvent, season, false);
    }
}

void GUIFrameLevelingUp::ShowXp(int32_t xp) {
    if (m_frames == nullptr) return;
    // Takes the bar's limits from the XP itself, so it shows the level that this XP belongs to.
    // TransferPoints uses the longer form to hold the limits still.
    ShowXp(xp, m_frames->GetNextFrameLevelXpRequirement(xp), m_frames->GetLastFrameLevelXpRequirement(xp));
}

void GUIFrameLevelingUp::ShowXp(int32_t xp, int32_t next, int32_t last) {
    auto* bar = m_frameProgressBar.Get();
    auto* label = m_xpInfoLabel.Get();
    // -1 means there is no further level. The bar stays full and the label shows the XP beyond the
    // top requirement: 1250 XP with a top of 1000 gives "250".
    if (next == -1) {
        if (bar != nullptr) bar->SetValue(1.0f);
        const int32_t top = m_frames != nullptr ? m_frames->GetXpReqByLevel(m_frames->GetMaxFrameLevel()) : 0;
        if (label != nullptr) label->SetText(std::to_string(xp - top));
        return;
    }
    const int32_t span = next - last;
    // Progress counts from the start of the level: with last = 100, next = 300 and xp = 150, the
    // bar is at 0.25 and the label reads "50/200". The span check avoids dividing by zero.
    if (bar != nullptr) bar->SetValue(span == 0 ? 0.0f : static_cast<float>(xp - last) / static_cast<float>(span));
    if (label != nullptr) label->SetText(std::to_string(xp - last) + "/" + std::to_string(span));
}

void GUIFrameLevelingUp::AddPoints(int32_t amount, std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (amount <= 0) return;
    Resolve();
    StartCoroutine(AnimatePointsGiven(amount, std::move(layer)));
}

// Splits the points at level borders, one round per level. With 80 XP, 50 points and a border at
// 100, carry is 30: the first round fills 80 to 100 and levels up, and the next round starts at
// 100 with 30 points.
Engine::Routine GUIFrameLevelingUp::AnimatePointsGiven(int32_t pointsToGive,
                                                       std::shared_ptr<UI::UIInteractionLayer> layer) {
    m_frameIsLevellingUp = true;
    bool leveledOnce = false;
    const int32_t maxLevel = m_frames != nullptr ? m_frames->GetMaxFrameLevel() : 0;
    while (pointsToGive >= 1) {
        const int32_t start = m_currentAmountOfXp;
        // A negative carry means no border was reached, so at the top level, or with no level
        // ahead, all points go in one round. Landing exactly on the border gives 0, which still
        // counts as a level-up.
        int32_t carry = -1;
        int32_t rest = 0;
        if (m_displayedFrameLevel < maxLevel) {
            const int32_t next = m_frames->GetNextFrameLevelXpRequirement(start);
            // A configuration that shows no requirement ahead would never let the loop finish.
            if (next > start) {
                carry = pointsToGive + start - next;
                // Since next is above start, the rest is smaller than the points of this round, so
                // the loop must end.
                rest = std::max(carry, 0);
            } else {
                Engine::Debug::LogWarning("The frame configuration shows no level ahead: the XP is counted at once");
            }
        }
        co_yield TransferPoints(start, start + pointsToGive - rest, leveledOnce);
        pointsToGive = rest;
        if (carry >= 0) {
            m_displayedFrameLevel += 1;
            leveledOnce = true;
            // Waits until the popup has closed, so the next bar fill does not run behind it.
            co_yield LevelUpFrame(m_displayedFrameLevel, layer);
        }
    }
    // Reads the limits again for the final XP; after a level-up that used up all points, this
    // moves the bar on from the finished level.
    ShowXp(m_currentAmountOfXp);
    m_frameIsLevellingUp = false;
}

Engine::Routine GUIFrameLevelingUp::TransferPoints(int32_t start, int32_t end, bool leveledOnce) {
    if (Engine::PlayTween* tween = m_pointsTransferTween.Get()) tween->Play(true);
    Send(true, leveledOnce, false);
    // The limits are read once, before counting. At the border the bar then shows the finished
    // level as full, such as "200/200", and does not jump to the next level's range during the
    // fill.
    const int32_t next = m_frames != nullptr ? m_frames->GetNextFrameLevelXpRequirement(m_currentAmountOfXp) : -1;
    const int32_t last = m_frames != nullptr ? m_frames->GetLastFrameLevelXpRequirement(m_currentAmountOfXp) : -1;
    float t = 0.0f;
    while (t < 1.0f) {
        // Runs on unscaled time. A duration of zero or less completes in a single pass.
        t = m_tokenTransferDuration > 0.0f
                ? std::min(t + Engine::Time::UnscaledDeltaTime() / m_tokenTransferDuration, 1.0f)
                : 1.0f;
        // A curve that overshoots is cut to 0..1, so the count never passes the end value and
        // spills over the border.
        const float p = std::clamp(m_animationCurve.Evaluate(t), 0.0f, 1.0f);
        // Rounding up shows the first gained point early: from 100 to 110 at p = 0.25, the value
        // 102.5 becomes 103.
        m_currentAmountOfXp =
            static_cast<int32_t>(std::ceil(static_cast<float>(start) + static_cast<float>(end - start) * p));
        ShowXp(m_currentAmountOfXp, next, last);
        co_yield nullptr;
    }
    Send(false, leveledOnce, true);
}

Engine::Routine GUIFrameLevelingUp::LevelUpFrame(int32_t displayedLevel,
                                                 std::shared_ptr<UI::UIInteractionLayer> layer) {
    auto operation = std::make_shared<UI::AsyncOperation>();
    // Also kept as a member, because Shutdown may stop this coroutine during its wait and then has
    // to finish the operation itself.
    m_levelUpOperation = operation;
    if (auto coordinator = ::ServiceLocator<UI::UICoordinator>::Service(); coordinator && layer)
        coordinator->TrackOperation(*layer, operation);
    auto context = std::make_shared<GUIFrameUpgradePopup::InitContext>();
    context->FrameContainer = m_frameContainer;
    context->NewDisplayedLevel = displayedLevel;
    context->FramePanel = m_framePanel;
    // Must be read before the popup opens, since its Init changes this very queue.
    context->OriginalRenderqueue = m_framePanel.Get() != nullptr ? m_framePanel->StartingRenderQueue() : 0;
    GUIFrameUpgradePopup* popup = m_services.ShowUpgradePopup ? m_services.ShowUpgradePopup(context) : nullptr;
    m_popup = popup;
    if (popup == nullptr) Engine::Debug::LogError("The frame upgrade popup could not be opened");
    else co_yield popup->WaitUntilClosed();
    m_popup = nullptr;
    operation->MarkAsFinished();
    // Clears the member only if it still holds this operation, so a newer one is not lost.
    if (m_levelUpOperation == operation) m_levelUpOperation = nullptr;
}

void GUIFrameLevelingUp::Shutdown() {
    // Coroutines stop first; otherwise closing the popup would let the waiting count go on to the
    // next level.
    StopAllCoroutines();
    if (GUIFrameUpgradePopup* popup = m_popup.Get()) popup->Back();
    m_popup = nullptr;
    if (m_levelUpOperation) {
        // LevelUpFrame no longer runs to its end after the stop above, so its operation is
        // finished here.
        if (!m_levelUpOperation->HasFinished()) m_levelUpOperation->MarkAsFinished();
        m_levelUpOperation = nullptr;
    }
    // A reward screen waits on this flag: it must not outlive the presentation.
    m_frameIsLevellingUp = false;
}

void GUIFrameLevelingUp::OnDestroy() {
    // Sent before the base class cleans up, while this component is still whole.
    if (m_services.Events) m_services.Events->Send(CardTokenPopUpDestroyedEventArgs{});
    KXBehaviour::OnDestroy();
}

void RegisterFrameLevelingSceneComponents() {
    // These names are the keys the components are registered under, so renaming a class must not
    // change them without the scene data.
    Engine::ComponentRegistry::Register<GUIFrameLevelingUp>("GUIFrameLevelingUp");
    Engine::ComponentRegistry::Register<GUIFrameUpgradePopup>("GUIFrameUpgradePopup");
    (void)UI::TypeRef::Of<GUIFrameUpgradePopup>();
}

}  // namespace Brask::Tezra::Flock
