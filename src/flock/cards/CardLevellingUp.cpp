/*
 * Plays a token gain as nested coroutines: AddTokens starts AnimateTokensGiven, which runs
 * TransferTokens to move the meter over several frames and, at a level end, LevelUpBird to open
 * the popup and wait until it has closed. The popup borrows the same card visual: Init moves it
 * under the popup's parent and changes its render queue, and TearDown undoes both. Displayed
 * levels are zero-based here, one below the card's Level(). A Setup call has to come before
 * AddTokens, since it provides the card, the meter and the starting count.
 */
#include "flock/cards/CardLevellingUp.h"

#include <algorithm>
#include <cmath>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PunchTweens.h"
#include "engine/ui/widgets/Widget.h"
#include "flock/ports/game/CardMeterVisual.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/widgets/CardWidgets.h"

namespace Brask::Tezra::Flock {

namespace {

// The player is looked up at each call instead of being captured, so the function holds no
// reference to a controller. Without a player or a card the multiplier is 0.
std::function<int32_t(const std::shared_ptr<Cards::Card>&)> LocalBonusScoreMultiplier() {
    return [](const std::shared_ptr<Cards::Card>& card) {
        auto player = ::ServiceLocator<Player::PlayerController>::Service();
        return player && card ? player->GetTotalBonusScoreMultiplier(card, nullptr, std::nullopt) : 0;
    };
}

void TellWidgetsParentChanged(Engine::GameObject* object) {
    if (object == nullptr) return;
    if (auto* widget = object->GetComponent<Engine::Widgets::Widget>()) widget->ParentHasChanged();
}

}  // namespace

// --- the card upgrade popup ---

void GUICardUpgradePopup::Resolve() {
    // Only empty slots are filled, so whatever SetServices supplied before Init is kept.
    if (!m_services.Localization)
        m_services.Localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (!m_services.Events) m_services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_services.Advisor) {
        // A function and not a stored pointer, so that each use asks for the advisor of that
        // moment and copes with null.
        m_services.Advisor = []() -> UI::GUIAdvisorCharacter* {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            return core ? core->Advisor() : nullptr;
        };
    }
    if (!m_services.BonusScoreMultiplier) m_services.BonusScoreMultiplier = LocalBonusScoreMultiplier();
}

// Expects an InitContext; the order below matters, since the card must be known before the title
// is written, and must be moved before the level-up animation starts.
void GUICardUpgradePopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    Resolve();
    // A context of another type leaves m_card empty. The popup then still opens and can be closed,
    // as the later steps test for the card.
    if (auto* values = dynamic_cast<InitContext*>(context.get())) {
        m_card = values->CardVisualWithMeter;
        m_newDisplayedLevel = values->NewDisplayedLevel;
    }
    if (m_card) {
        // The old render queue is read before it is overwritten, because TearDown puts this value
        // back.
        m_previousRenderQueue = m_card->GetRenderQueue();
        m_card->SetRenderQueue(m_cardRenderQueue);
    }
    // Clears the flag that WaitForLevelUpAnimation polls, so the wait ends when the tween reports
    // its finish.
    if (Engine::PlayTween* animation = m_levelUpAnimation.Get())
        animation->AddOnFinished([this] { m_cardLevellingUpAnimationPlaying = false; });
    if (auto* ok = m_okButton.Get())
        ok->SetClickDelegate(
            GetInteractionLayer(), [this]() { return GiveBackCard(); }, GetUICoordinator());

    std::shared_ptr<Cards::Card> card = m_card ? m_card->Card() : nullptr;
    if (auto* label = m_levelLabel.Get(); label != nullptr && card) {
        auto text = [this](const std::string& key) {
            // With no localization service the key itself is shown.
            return m_services.Localization ? m_services.Localization->Get(key) : key;
        };
        // The passed level wins over the card's own, which can lag behind: a card made by
        // CardLevellingUp::Setup was created with the starting tokens, not with the tokens counted
        // so far.
        const std::string levelName =
            m_newDisplayedLevel ? card->GetLocalizedLevelName(*m_newDisplayedLevel) : card->LocalizedLevelName();
        label->SetText(Runtime::Format(text(kTitleKey), text(card->NameKey()), levelName));
    }
    ReparentCard(true);

    if (m_services.Events) {
        // The handler captures this, so the key is kept and OnDestroy unregisters it.
        m_inputHandler = m_services.Events->RegisterHandler<StartScreen::OnOutInputEvent>(
            [this](const StartScreen::OnOutInputEvent& input) { OnInputEvent(input); });
    }
    // OnInputEvent asks GetIsPop about this object before it reacts. OnDestroy takes the entry off
    // the stack again.
    StartScreen::OutInput::PopUpStack.emplace_back(GameObject());

    // Tracked on the popup's interaction layer before the coroutine starts, so the layer is
    // already held when the animation begins. With no coordinator or layer the animation runs
    // untracked.
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (std::shared_ptr<UI::UICoordinator> coordinator = GetUICoordinator(); coordinator && GetInteractionLayer())
        coordinator->TrackOperation(*GetInteractionLayer(), operation);
    StartCoroutine(LevelUpAnimation(operation));
}

// Ends on the first of three conditions: the finish callback cleared the flag, the tween is gone,
// or it no longer plays. The last two keep a missing or stopped tween from blocking the popup for
// good.
Engine::Routine GUICardUpgradePopup::WaitForLevelUpAnimation() {
    while (m_cardLevellingUpAnimationPlaying && m_levelUpAnimation.Get() != nullptr && m_levelUpAnimation->IsPlaying())
        co_yield nullptr;
    m_cardLevellingUpAnimationPlaying = false;
}

Engine::Routine GUICardUpgradePopup::LevelUpAnimation(std::shared_ptr<UI::AsyncOperation> operation) {
    // The operation holds the OK button until the presentation has reached its end.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> operation;
        // Runs when the coroutine's frame is destroyed, so an early end also releases the layer.
        // The normal path has already marked the operation further down, hence the test.
        ~Finish() {
            if (!operation->HasFinished()) operation->MarkAsFinished();
        }
    } finish{operation};

    if (Engine::PlayTween* animation = m_levelUpAnimation.Get()) animation->Play(true);
    if (Engine::Animator* animator = m_animator.Get()) animator->SetBool(kAnimatorBool, true);
    m_cardLevellingUpAnimationPlaying = true;
    if (m_services.Events) {
        // Sets HasLeveled and LevelUp; the arguments follow the order counter, leveled, counter
        // done, level up, clicked, skip.
        m_services.Events->Send(CardTokenPopUpEvent(false, true, false, true, false, false));
        std::shared_ptr<Cards::Card> card = m_card ? m_card->Card() : nullptr;
        m_services.Events->Send(CardLevelUpAudioEventArgs{card ? card->CardTemplateIdentifier() : std::string()});
    }
    co_yield WaitForLevelUpAnimation();

    if (m_card) {
        // The meter's level rises here, after the opening tween, while CardLevellingUp raised its
        // own m_displayedLevel before it opened the popup. The bonus is asked for again because
        // the bar takes it together with the level.
        if (UI::GUICardProgressBar* bar = m_card->ProgressBar()) {
            const int32_t bonus = m_services.BonusScoreMultiplier ? m_services.BonusScoreMultiplier(m_card->Card()) : 0;
            bar->SetDisplayedLevel(bar->DisplayedLevel + 1, bonus);
        }
        m_card->PlayLevelUpAnimation();
    }
    co_yield Engine::WaitForSeconds(1.0f);
    // The punch is relative to the label's current scale: a local scale of 2 gives a punch of 2.8,
    // over half a second.
    if (Engine::Transform* levelNumber = m_card ? m_card->LevelNumberLabel() : nullptr)
        Engine::Tweening::PunchScale(levelNumber, levelNumber->LocalScale() * 1.4f, 0.5f, 0, 0.5f);
    co_yield Engine::WaitForSeconds(0.5f);
    if (UI::GUIAdvisorCharacter* advisor = m_services.Advisor ? m_services.Advisor() : nullptr) {
        const std::string tip = m_services.Localization ? m_services.Localization->Get(kTipsKey) : kTipsKey;
        advisor->SetText(tip, 5.0f, UI::GUIAdvisorCharacter::Side::Right, "DarEzid");
    }
    co_yield Engine::WaitForSeconds(0.5f);
    // The OK button becomes usable here, 1 + 0.5 + 0.5 = 2 seconds after the opening tween. The
    // time-out starts counting only now.
    operation->MarkAsFinished();
    co_yield Engine::WaitForSeconds(m_timeOutDuration);
    // Skipped when the card is already on its way back, since GiveBackCard sets m_disableTimeOut.
    if (!m_disableTimeOut) ClickOk();
}

// Goes through the button instead of calling GiveBackCard, so the time-out and the Android back
// button take the same path as a real click.
void GUICardUpgradePopup::ClickOk() {
    if (auto* ok = m_okButton.Get()) ok->PerformClick();
}

std::shared_ptr<UI::UIOperation> GUICardUpgradePopup::GiveBackCard() {
    // The flag is both the time-out switch and the run-once guard. The OK button, the A press and
    // the time-out can all arrive here, and only the first starts GiveBack.
    if (m_disableTimeOut) return std::make_shared<UI::FinishedOperation>();
    m_disableTimeOut = true;
    if (auto* ok = m_okButton.Get()) ok->SetEnabled(false);
    StartCoroutine(GiveBack());
    // The operation is finished at once: the click does not wait for the give-back animation,
    // which runs in its own coroutine.
    return std::make_shared<UI::FinishedOperation>();
}

// Plays the opening backwards, waits for it and then closes the popup. The card itself returns to
// its old parent later, in TearDown.
Engine::Routine GUICardUpgradePopup::GiveBack() {
    if (m_services.Events) m_services.Events->Send(CardTokenPopUpEvent(false, false, false, false, true, true));
    UI::GUIAdvisorCharacter* advisor = m_services.Advisor ? m_services.Advisor() : nullptr;
    if (advisor != nullptr) advisor->ManualHide(true);
    if (Engine::Animator* animator = m_animator.Get()) animator->SetBool(kAnimatorBool, false);
    // The opening wait left the flag false, so it has to be raised again or the wait below would
    // end immediately.
    m_cardLevellingUpAnimationPlaying = true;
    if (Engine::PlayTween* animation = m_levelUpAnimation.Get()) animation->Play(false);
    co_yield WaitForLevelUpAnimation();
    // Fetched again because frames have passed since the first lookup and the earlier raw pointer
    // may no longer be valid.
    advisor = m_services.Advisor ? m_services.Advisor() : nullptr;
    if (advisor != nullptr) advisor->ForceHide();
    BackAfterTween();
}

void GUICardUpgradePopup::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {
    if (!BlockAndroidBackButton() && m_okButton.Get() != nullptr) ClickOk();
}

void GUICardUpgradePopup::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    // The A press is not held by the level-up operation: it gives the card back at once.
    if (!StartScreen::OutInput::GetIsPop(GameObject())) return;
    if (input.inputType == StartScreen::OutInputType::InputShortPressA) GiveBackCard();
}

// With true, remembers the card's parent and moves the card under m_cardParent; with false, moves
// it back. A card without a visual object is left alone.
void GUICardUpgradePopup::ReparentCard(bool toThisScreen) {
    Engine::GameObject* object = m_card ? m_card->VisualObject() : nullptr;
    if (object == nullptr) return;
    Engine::Transform* cardTransform = object->Transform();
    if (toThisScreen) {
        Engine::Transform* parent = cardTransform->Parent();
        m_previousParent = parent;
        if (parent != nullptr) {
            // Both the tween's start point and the animated transform are placed where the card
            // was, so the movement begins at the card's old position.
            if (auto* from = m_fromTweenTransform.Get())
                from->SetPositionAndRotation(parent->Position(), parent->Rotation());
            if (auto* animation = m_levelUpAnimation.Get())
                animation->Transform()->SetPositionAndRotation(parent->Position(), parent->Rotation());
        }
        if (auto* target = m_cardParent.Get()) cardTransform->SetParent(target);
    } else {
        Engine::Transform* parent = m_previousParent.Get();
        // If the old parent is gone, the card stays where it is.
        if (parent == nullptr) return;
        cardTransform->SetParent(parent);
        // The card lands exactly on the parent's position and rotation; an offset it had before is
        // not restored.
        cardTransform->SetPositionAndRotation(parent->Position(), parent->Rotation());
    }
    TellWidgetsParentChanged(object);
}

void GUICardUpgradePopup::TearDown() {
    // The card leaves before the base class tears the popup down. Clearing m_previousParent
    // afterwards keeps a second call from moving the card again.
    if (m_previousParent.Get() != nullptr) ReparentCard(false);
    m_previousParent = nullptr;
    if (m_card) m_card->SetRenderQueue(m_previousRenderQueue);
    GUIFullscreenPopup::TearDown();
}

void GUICardUpgradePopup::OnDestroy() {
    Engine::GameObject* object = GameObject();
    // Drops this popup's entry together with entries whose object no longer exists.
    std::erase_if(StartScreen::OutInput::PopUpStack, [object](const Engine::Ref<Engine::GameObject>& entry) {
        return entry.Get() == nullptr || entry.Get() == object;
    });
    if (m_inputHandler && m_services.Events)
        m_services.Events->RemoveHandler<StartScreen::OnOutInputEvent>(*m_inputHandler);
    m_inputHandler.reset();
    GUIFullscreenPopup::OnDestroy();
}

// --- the count-up ---

void CardLevellingUp::Resolve() {
    // Runs once, so SetServices has to come before the first Setup or AddTokens: slots left empty
    // by a later call are not filled.
    if (m_resolved) return;
    m_resolved = true;
    if (!m_services.CardProvider) m_services.CardProvider = ::ServiceLocator<Cards::ICardProvider>::Service();
    if (!m_services.MaxCardLevel) {
        m_services.MaxCardLevel = []() {
            auto player = ::ServiceLocator<Player::PlayerController>::Service();
            // Without a player the maximum is 1, which AnimateTokensGiven turns into 0, so no
            // level-up is shown.
            return player ? player->GetMaxCardLevel() : 1;
        };
    }
    if (!m_services.BonusScoreMultiplier) m_services.BonusScoreMultiplier = LocalBonusScoreMultiplier();
    if (!m_services.Visuals) m_services.Visuals = ::ServiceLocator<ICardMeterVisualFactory>::Service();
    if (!m_services.Events) m_services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_services.ShowUpgradePopup) {
        m_services.ShowUpgradePopup =
            [](std::shared_ptr<GUICardUpgradePopup::InitContext> context) -> GUICardUpgradePopup* {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
            if (stack == nullptr) return nullptr;
            // A popup that cannot be made becomes a null result, which LevelUpBird accepts, so the
            // count goes on without it.
            try {
                return stack->Show<GUICardUpgradePopup>(std::move(context));
            } catch (const Runtime::Exception& error) {
                Engine::Debug::LogError("The GUICardUpgradePopup could not be made: " + error.Message());
                return nullptr;
            }
        };
    }
}

void CardLevellingUp::Send(const CardTokenPopUpEvent& event) {
    if (m_services.Events) m_services.Events->Send(event);
}

void CardLevellingUp::Setup(const CardInfoContext& context) {
    Resolve();
    const int32_t maxLevel = m_services.MaxCardLevel();
    m_card = m_services.CardProvider
                 ? m_services.CardProvider->CreateCard(context.BirdIdentifier, maxLevel, context.StartingTokens)
                 : nullptr;
    if (!m_card) {
        Engine::Debug::LogError("No card template for the bird " + context.BirdIdentifier +
                                ": its tokens are not shown");
        return;
    }
    // The card is tested first because the multiplier and the visual are both made from it.
    const int32_t bonus = m_services.BonusScoreMultiplier(m_card);
    m_cardVisualWithMeter =
        m_services.Visuals ? m_services.Visuals->Create(m_cardParent.Get(), m_card, bonus, m_cardRenderQueue) : nullptr;
    // Only logged: the tokens are still counted without a meter, but no level-up popup opens.
    if (!m_cardVisualWithMeter)
        Engine::Debug::LogError("The card of " + context.BirdIdentifier + " could not be drawn");
    m_currentAmountOfTokens = m_card->Tokens();
    // Card levels start at 1 and displayed levels at 0, so a level 5 card is displayed as 4.
    m_displayedLevel = m_card->Level() - 1;
}

// Takes the count and level from the visual's own card. With no card they stay as they were.
void CardLevellingUp::Setup(std::shared_ptr<ICardMeterVisual> cardVisualWithMeter) {
    Resolve();
    m_cardVisualWithMeter = std::move(cardVisualWithMeter);
    m_card = m_cardVisualWithMeter ? m_cardVisualWithMeter->Card() : nullptr;
    if (!m_card) return;
    m_currentAmountOfTokens = m_card->Tokens();
    m_displayedLevel = m_card->Level() - 1;
}

void CardLevellingUp::AddTokens(int32_t amount, std::shared_ptr<UI::UIInteractionLayer> layer) {
    // Zero or negative amounts start no coroutine and send no events. For others the call returns
    // at once, and CardIsLevellingUp tells when the count has ended.
    if (amount <= 0) return;
    Resolve();
    StartCoroutine(AnimateTokensGiven(amount, std::move(layer)));
}

Engine::Routine CardLevellingUp::AnimateTokensGiven(int32_t tokensToGive,
                                                    std::shared_ptr<UI::UIInteractionLayer> layer) {
    m_cardIsLevellingUp = true;
    bool leveledOnce = false;
    // Made zero-based to match m_displayedLevel: a maximum of 10 becomes 9, and a card displayed
    // at 9 gets its remaining tokens in a single pass.
    const int32_t maxLevel = m_services.MaxCardLevel() - 1;
    while (tokensToGive >= 1) {
        const int32_t start = m_currentAmountOfTokens;
        // A negative carry means that this pass ends without a level-up; 0 means the level end is
        // met exactly, which still counts as one.
        int32_t carry = -1;
        int32_t rest = 0;
        UI::GUICardProgressBar* bar = m_cardVisualWithMeter ? m_cardVisualWithMeter->ProgressBar() : nullptr;
        if (m_displayedLevel < maxLevel && bar != nullptr) {
            const int32_t end = bar->TokensAtEndOfDisplayedLevel;
            // A meter that shows no level end ahead would never let the loop finish: count the rest.
            if (end > start) {
                // With 80 tokens shown, a level end at 100 and 50 to give, carry is 50 + 80 - 100
                // = 30: this pass counts to 100 and 30 remain. With 20 to give, carry is 0 and the
                // popup opens with nothing left over. With 10, carry is -10 and the count stops at
                // 90.
                carry = tokensToGive + start - end;
                rest = std::max(carry, 0);
            } else {
                Engine::Debug::LogWarning("The card meter shows no level end ahead: the tokens are counted at once");
            }
        }
        co_yield TransferTokens(start, start + tokensToGive - rest, leveledOnce);
        tokensToGive = rest;
        if (carry >= 0) {
            m_displayedLevel += 1;
            leveledOnce = true;
            // Waits until the popup has closed, so the next pass starts with the card back in
            // place.
            co_yield LevelUpBird(m_displayedLevel, layer);
        }
    }
    m_cardIsLevellingUp = false;
}

Engine::Routine CardLevellingUp::TransferTokens(int32_t tokensAtStart, int32_t tokensAtEnd,
                                                bool cardHasLeveledAtLeastOnce) {
    if (Engine::PlayTween* tween = m_tokensTransferTween.Get()) tween->Play(true);
    Send(CardTokenPopUpEvent(true, cardHasLeveledAtLeastOnce, false, false, false, false));
    float t = 0.0f;
    while (t < 1.0f) {
        // A duration of 0 or less jumps straight to the end in one step. Since t starts at 0, the
        // meter is set at least once.
        t = m_tokenTransferDuration > 0.0f
                ? std::min(t + Engine::Time::UnscaledDeltaTime() / m_tokenTransferDuration, 1.0f)
                : 1.0f;
        // The curve's output is clamped, so it cannot push the count outside the range. To land on
        // tokensAtEnd, the curve has to reach 1 at time 1.
        const float p = std::clamp(m_animationCurve.Evaluate(t), 0.0f, 1.0f);
        // Rounds up, so a small gain shows early: from 10 to 13 at p = 0.4 the value 11.2 is shown
        // as 12.
        const int32_t tokens = static_cast<int32_t>(
            std::ceil(static_cast<float>(tokensAtStart) + static_cast<float>(tokensAtEnd - tokensAtStart) * p));
        // Stored even when there is no meter, because the next pass of AnimateTokensGiven starts
        // from this value.
        m_currentAmountOfTokens = tokens;
        if (UI::GUICardProgressBar* bar = m_cardVisualWithMeter ? m_cardVisualWithMeter->ProgressBar() : nullptr)
            bar->SetDisplayAmount(tokens);
        co_yield nullptr;
    }
    Send(CardTokenPopUpEvent(false, cardHasLeveledAtLeastOnce, true, false, false, false));
}

Engine::Routine CardLevellingUp::LevelUpBird(int32_t displayedLevel, std::shared_ptr<UI::UIInteractionLayer> layer) {
    auto operation = std::make_shared<UI::AsyncOperation>();
    // Also kept as a member so that Shutdown can finish it when this coroutine is stopped halfway.
    m_levelUpOperation = operation;
    if (auto coordinator = ::ServiceLocator<UI::UICoordinator>::Service(); coordinator && layer)
        coordinator->TrackOperation(*layer, operation);
    auto context = std::make_shared<GUICardUpgradePopup::InitContext>();
    context->CardVisualWithMeter = m_cardVisualWithMeter;
    // The level just reached is passed along, as the card's own level may still be the starting
    // one.
    context->NewDisplayedLevel = displayedLevel;
    GUICardUpgradePopup* popup = m_services.ShowUpgradePopup ? m_services.ShowUpgradePopup(context) : nullptr;
    m_cardUpgradePopup = popup;
    if (popup == nullptr) Engine::Debug::LogError("The card upgrade popup could not be opened");
    else co_yield popup->WaitUntilClosed();
    m_cardUpgradePopup = nullptr;
    operation->MarkAsFinished();
    // Cleared only if it is still this call's operation, so a newer one is not dropped.
    if (m_levelUpOperation == operation) m_levelUpOperation = nullptr;
}

void CardLevellingUp::Shutdown() {
    // Coroutines go first. The end of LevelUpBird then no longer runs, which is why its cleanup of
    // the popup and the operation is repeated below.
    StopAllCoroutines();
    // Reports the count as done, so listeners get an ending even when it was cut short.
    Send(CardTokenPopUpEvent(false, true, true, false, false, false));
    if (GUICardUpgradePopup* popup = m_cardUpgradePopup.Get()) popup->Back();
    m_cardUpgradePopup = nullptr;
    if (m_levelUpOperation) {
        if (!m_levelUpOperation->HasFinished()) m_levelUpOperation->MarkAsFinished();
        m_levelUpOperation = nullptr;
    }
    m_cardIsLevellingUp = false;
}

// Destroys the visual's scene object whether this component created it or adopted it.
void CardLevellingUp::DestroyVisuals() {
    if (Engine::GameObject* object = m_cardVisualWithMeter ? m_cardVisualWithMeter->VisualObject() : nullptr)
        Engine::Object::Destroy(object);
}

void CardLevellingUp::OnDestroy() {
    // Sent only if an event manager was supplied or resolved; a component that was never used may
    // have none.
    if (m_services.Events) m_services.Events->Send(CardTokenPopUpDestroyedEventArgs{});
    KXBehaviour::OnDestroy();
}

// The names are literal strings, so renaming a class does not change the name it is registered
// under.
void RegisterCardLevellingSceneComponents() {
    Engine::ComponentRegistry::Register<CardLevellingUp>("CardLevellingUp");
    Engine::ComponentRegistry::Register<GUICardUpgradePopup>("GUICardUpgradePopup");
    (void)UI::TypeRef::Of<GUICardUpgradePopup>();
}

}  // namespace Brask::Tezra::Flock
