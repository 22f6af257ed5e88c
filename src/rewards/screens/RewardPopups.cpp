/*
 * Runs the reward popups: a bonus offer that waits for a video or a close, a chest that hands out
 * feathers, a daily gift that presents gems, and the card slots of a gacha bundle. Waiting is done
 * in coroutines, several of which end on flags that other methods or callbacks set. A popup can be
 * destroyed while its coroutine is suspended, so WaitForUser, ShowHint, OpenChest and GiveGems
 * hold a Ref to it and test that after resuming. Services come from the service locator and are
 * tested for null before use.
 */
#include "rewards/screens/RewardPopups.h"

#include <utility>

#include "bootstrap/localization/LocalizationStore.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "player/account/Wallets.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardData.h"
#include "rewards/ports/audio/RewardAudio.h"
#include "rewards/ports/player/RewardPlayerServices.h"
#include "rewards/ports/profile/CurrencyBarParticles.h"
#include "rewards/ports/saga/ChestEvents.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Rewards::Screens {

namespace {

using Frameworks::Localization::LocalizationStore;
using RewardModels::RewardSource;

constexpr float kPopupHintRotation = 15.0f;
// Counted from the same moment as kPopupRewardDelay, because OpenChest starts both waits together:
// the reward step begins at 0.35 seconds and the back button goes at 0.85, half a second later.
constexpr float kPopupBackButtonHideDelay = 0.85f;
constexpr float kPopupRewardDelay = 0.35f;
constexpr const char* kPopupChestPopupTemplate = "UI/Rewards/GUIOpenChestPopup";

// Looked up anew on each call and possibly null, so callers test the result.
std::shared_ptr<GameStates::IEventManager> PopupEvents() {
    return ::ServiceLocator<GameStates::IEventManager>::Service();
}

}  // namespace

// ---- bonus reward ----

void GUIBonusRewardPopup::Init(std::shared_ptr<Tezra::UI::GUIPopup::InitContextBase> context,
                               Tezra::UI::FullScreenPopupStack& stack,
                               std::shared_ptr<Tezra::UI::UICoordinator> coordinator) {
    // The cast shares ownership with `context`, so the typed context can still be read after
    // `context` is moved into the base Init. A null or foreign context throws before the popup is
    // changed.
    auto bonus = std::dynamic_pointer_cast<InitContext>(context);
    if (!bonus) throw Runtime::InvalidCastException("The context of GUIBonusRewardPopup must be its InitContext.");
    Tezra::UI::GUIPopup::Init(std::move(context), stack, std::move(coordinator));
    m_reward = bonus->Reward;
    // Both flags are cleared so that an answer from an earlier showing cannot end the next
    // WaitForUser at once.
    m_videoAdWatched = false;
    m_userCancelled = false;
    if (Engine::Widgets::Label* header = m_header.Get())
        header->SetText(LocalizationStore::Format(
            "Bonus-Chest-Header", {Runtime::FormatArg(m_reward ? m_reward->RewardName() : std::string())}));
    if (Engine::Widgets::Label* subHeader = m_subHeader.Get())
        subHeader->SetText(LocalizationStore::Get("Bonus-Chest-Subheader", true));
    if (Engine::ParticleSystem* confetti = confettiEffect.Get()) confetti->Play();
    Audio::AudioManagerPort::PostEvent("Interface/StartScreen/BonusReward");
}

// Suspends frame by frame until the video was watched or the popup was closed, then leaves the
// answer in Action. If the popup is destroyed first, Action is not written.
Engine::Routine GUIBonusRewardPopup::WaitForUser(RewardPtr reward) {
    // The Ref is tested first in the loop condition, because the flags are members and must not be
    // read once the popup is gone.
    Engine::Ref<GUIBonusRewardPopup> self(this);
    m_reward = std::move(reward);
    while (self.Get() != nullptr && !m_videoAdWatched && !m_userCancelled) co_yield nullptr;
    // A popup destroyed while waiting was closed.
    if (self.Get() == nullptr) co_return;
    // Closing wins if both flags were set before the coroutine resumed.
    Action = m_userCancelled ? UserAction::ClosedPopup : UserAction::WatchedVideo;
}

void GUIBonusRewardPopup::TearDown() {
    // Releases a pending WaitForUser, which then reports ClosedPopup. Once WaitForUser has
    // returned, this no longer alters Action.
    m_userCancelled = true;
    Tezra::UI::GUIPopup::TearDown();
}

// ---- chest ----

GUIOpenChestPopup::~GUIOpenChestPopup() = default;

// Drops the chest and starts listening for input; opening waits for BackAfterTween. The context is
// checked before the base Init, so a wrong one throws with nothing set up.
void GUIOpenChestPopup::Init(std::shared_ptr<Tezra::UI::GUIFullscreenPopup::InitContextBase> context,
                             Tezra::UI::FullScreenPopupStack& popupStack) {
    auto chest = std::dynamic_pointer_cast<InitContext>(context);
    if (!chest) throw Runtime::InvalidCastException("The context of GUIOpenChestPopup must be its InitContext.");
    Tezra::UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    m_pickup = chest->Pickup;
    m_levelProxy = chest->LevelProxy;
    m_chestOpened = false;
    m_outTweenDone = false;
    if (Engine::Animator* animator = m_chestAnimator.Get()) animator->SetTrigger("ChestDrop");
    // The handler captures `this`, so it has to be removed before the popup dies;
    // StopListeningToGamepad does that. A handler that is still registered is kept, so one input
    // does not arrive twice.
    if (auto events = PopupEvents(); events && !m_inputHandler) {
        m_inputHandler = events->RegisterHandler<StartScreen::OnOutInputEvent>(
            [this](const StartScreen::OnOutInputEvent& input) { OnInputEvent(input); });
    }
    // OnInputEvent asks GetIsPop about this entry, and StopListeningToGamepad takes it off again.
    StartScreen::OutInput::PopUpStack.emplace_back(GameObject());
    StartCoroutine(ShowHint());
}

Engine::Routine GUIOpenChestPopup::ShowHint() {
    Engine::Ref<GUIOpenChestPopup> self(this);
    if (StartScreen::TutorialPointer* pointer = m_tutorialPointer.Get()) pointer->Initialize();
    // The hint has its own delay when the chest holds the card of the first bird; other pickups
    // use HintDelay.
    const bool firstBird = m_pickup.Type == Levels::LevelPickupType::Card && m_pickup.Value == FirstBirdId;
    co_yield Engine::WaitForSeconds{firstBird ? FirstBirdHintDelay : HintDelay};
    // The chest may have been opened during the wait. BackAfterTween has hidden the pointer by
    // then, and placing it now would bring it back.
    if (self.Get() == nullptr || m_chestOpened) co_return;
    if (StartScreen::TutorialPointer* pointer = m_tutorialPointer.Get())
        pointer->PlacePointerAtTransform(m_tutorialPointerTarget.Get(), kPopupHintRotation,
                                         StartScreen::PointerAnimationState::Tap, 1.0f, true);
}

void GUIOpenChestPopup::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    if (input.inputType == StartScreen::OutInputType::InputShortPressA && StartScreen::OutInput::GetIsPop(GameObject()))
        BackAfterTween();
}

void GUIOpenChestPopup::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {
    // Goes through the button's click rather than calling BackAfterTween directly, so a hidden or
    // missing back button also disables the hardware key. This matters once HideBackButtonLater
    // has run.
    if (BlockAndroidBackButton()) return;
    Tezra::UI::GUI::Button* back = BackButton();
    if (back != nullptr && back->GameObject()->ActiveInHierarchy()) back->PerformClick();
}

// Going back from this popup means opening the chest: the returned operation finishes when
// OpenChest is through, not when the button is pressed.
std::shared_ptr<Tezra::UI::UIOperation> GUIOpenChestPopup::BackAfterTween() {
    // The flag is set before the coroutine starts, so a second press during the animation gets a
    // finished operation and the feathers are not given twice.
    if (m_chestOpened) return std::make_shared<Tezra::UI::FinishedOperation>();
    m_chestOpened = true;
    if (StartScreen::TutorialPointer* pointer = m_tutorialPointer.Get()) pointer->SetVisible(false);
    auto operation = std::make_shared<Tezra::UI::AsyncOperation>();
    StartCoroutine(OpenChest(operation));
    StopListeningToGamepad();
    return operation;
}

// Called both when the chest opens and from OnDestroy. The handler is reset after removal, so the
// second call has none left to remove.
void GUIOpenChestPopup::StopListeningToGamepad() {
    Engine::GameObject* own = GameObject();
    auto& stack = StartScreen::OutInput::PopUpStack;
    // Searched from the back to remove the latest entry of this popup, wherever it stands, as
    // other popups may have been added above it.
    for (auto entry = stack.rbegin(); entry != stack.rend(); ++entry) {
        if (entry->Get() == own) {
            // A reverse iterator's base() is one element further on, so it is advanced first. In
            // [A, own, B], entry.base() points at B and std::next(entry).base() at own.
            stack.erase(std::next(entry).base());
            break;
        }
    }
    if (m_inputHandler) {
        if (auto events = PopupEvents()) events->RemoveHandler<StartScreen::OnOutInputEvent>(*m_inputHandler);
        m_inputHandler.reset();
    }
}

Engine::Routine GUIOpenChestPopup::HideBackButtonLater() {
    co_yield Engine::WaitForSeconds{kPopupBackButtonHideDelay};
    if (Tezra::UI::GUI::Button* back = BackButton()) back->GameObject()->SetActive(false);
}

// Plays the opening, hands out the feathers, reports the pickup and closes the popup. Each
// co_return comes after MarkAsFinished, and a new early exit must do the same, or whoever waits on
// the operation would hang.
Engine::Routine GUIOpenChestPopup::OpenChest(std::shared_ptr<Tezra::UI::AsyncOperation> operation) {
    Engine::Ref<GUIOpenChestPopup> self(this);
    if (Engine::Animator* animator = m_chestAnimator.Get()) animator->SetTrigger("OpenChest");
    auto events = PopupEvents();
    if (events) events->Send(Saga::OpenChestAnimEventArgs{GameObject()});
    // Runs beside this coroutine, so hiding the button does not hold up the reward.
    StartCoroutine(HideBackButtonLater());
    co_yield Engine::WaitForSeconds{kPopupRewardDelay};
    if (self.Get() == nullptr) {
        operation->MarkAsFinished();
        co_return;
    }

    auto factory = ::ServiceLocator<IRewardFactory>::Service();
    auto system = ::ServiceLocator<IRewardSystem>::Service();
    // Stays null if there is no factory, and is then handled like a reward that could not be
    // created.
    RewardPtr feathers;
    if (factory) {
        RewardData data;
        data.insert_or_assign(RewardDataKeys::RewardType, Box("Feathers"));
        // Count becomes the amount and Value the identifier: a pickup with Count 20 gives 20
        // feathers for the bird in Value.
        data.insert_or_assign(RewardDataKeys::Amount, Box(m_pickup.Count));
        data.insert_or_assign(RewardDataKeys::Identifier, Box(m_pickup.Value));
        feathers = factory->CreateReward(data, RewardSource::LevelPickup);
    }
    if (!feathers || !system) {
        // The chest stays on the map: the pickup is stored only once its feathers were given.
        Engine::Debug::LogError("The chest of the level pickup cannot be opened: no reward " +
                                std::string(!system ? "system." : "for its feathers."));
        // Finished before Back, so the caller's wait is over even though no feathers were given.
        operation->MarkAsFinished();
        Back();
        co_return;
    }
    RewardCallbackData callbacks;
    // The callback holds the Ref instead of `this`, because the reward system may call it after
    // the popup is gone. It plays the open tween with false and sets m_outTweenDone at its end,
    // which releases the last wait below. Without a tween the flag is set at once.
    callbacks.OnHandoutFlowCompleted = [self] {
        GUIOpenChestPopup* popup = self.Get();
        if (popup == nullptr) return;
        Engine::PlayTween* open = popup->OpenTweenComponent();
        if (open == nullptr) {
            popup->m_outTweenDone = true;
            return;
        }
        open->AddOnFinished(
            [self] {
                if (GUIOpenChestPopup* closing = self.Get()) closing->m_outTweenDone = true;
            },
            true);
        open->Play(false);
    };
    Runtime::Task<void> handout =
        system->GiveRewardsAsync({feathers}, RewardSource::LevelPickup, callbacks, -1, nullptr, true);
    // The task is polled once a frame, with the popup tested after each resume, since the handout
    // can outlast it.
    while (!handout.IsCompleted()) {
        co_yield nullptr;
        if (self.Get() == nullptr) {
            operation->MarkAsFinished();
            co_return;
        }
    }
    if (handout.IsFaulted()) {
        Engine::Debug::LogError("The chest's feathers could not be handed out; the pickup is left on the map.");
        // After a failed handout the completion callback cannot be relied on, so the flag is set
        // here; otherwise the wait below might not end.
        m_outTweenDone = true;
    } else if (events) {
        // Sent after the handout succeeded, so a failed one does not report the pickup as
        // collected.
        events->Send(Player::Ports::Game::LevelPickupEventArgs{
            m_levelProxy ? m_levelProxy->LevelIdentifier() : std::string(), m_pickup});
    }
    while (self.Get() != nullptr && !m_outTweenDone) co_yield nullptr;
    operation->MarkAsFinished();
    if (self.Get() == nullptr) co_return;
    Back();
}

void GUIOpenChestPopup::OnDestroy() {
    // Covers a popup destroyed before its chest was opened, whose input handler would otherwise
    // keep a dangling `this`.
    StopListeningToGamepad();
    Tezra::UI::GUIFullscreenPopup::OnDestroy();
}

// The task completes when the popup closes. It also completes without an exception if there is no
// stack or no popup, so completion alone does not tell the caller that the chest was opened.
Runtime::Task<void> OpenChestPopupLauncher::ShowAndWaitUntilClosed(std::shared_ptr<Level::ILevelProxy> level,
                                                                   Levels::LevelPickup pickup) {
    auto core = ::ServiceLocator<Tezra::UI::IUICore>::Service();
    Tezra::UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("The chest popup has no popup stack to open on.");
        co_return;
    }
    auto context = std::make_shared<GUIOpenChestPopup::InitContext>(std::move(pickup), std::move(level));
    GUIOpenChestPopup* popup = stack->ShowTemplate<GUIOpenChestPopup>(kPopupChestPopupTemplate, context);
    if (popup == nullptr) co_return;
    co_await popup->WaitUntilClosedAsync();
}

// ---- daily gift ----

void GUIDailyGiftReceivedPopup::Init(std::shared_ptr<Tezra::UI::GUIFullscreenPopup::InitContextBase> context,
                                     Tezra::UI::FullScreenPopupStack& popupStack) {
    auto data = ::ServiceLocator<Player::IGameDataProvider>::Service();
    auto tweak = data ? data->TweakData() : nullptr;
    // Without tweak data the default of a freshly built configuration decides the layout.
    const bool layoutB = tweak ? tweak->UseAlternativeDailyGiftPopup
                               : Configuration::TweakDataConfiguration{}.UseAlternativeDailyGiftPopup;
    if (Engine::GameObject* a = m_layoutA.Get()) a->SetActive(!layoutB);
    if (Engine::GameObject* b = m_layoutB.Get()) b->SetActive(layoutB);
    // Has to come before ShowExtraGemsReceived, because GiveGems takes BackButton() at its start
    // and would otherwise lock and release the button of the other layout.
    if (layoutB && m_backButtonB.Get() != nullptr) SetBackButton(m_backButtonB.Get());
    auto gift = std::dynamic_pointer_cast<InitContext>(context);
    Tezra::UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    // A foreign context does not throw here, unlike in the bonus and chest popups: the popup opens
    // without the gem sequence.
    if (gift) ShowExtraGemsReceived(gift->NumGemsReceived);
}

void GUIDailyGiftReceivedPopup::ShowExtraGemsReceived(int32_t amount) { StartCoroutine(GiveGems(amount)); }

// Presents gems and leaves the wallet's amount alone. The back button is locked until the counter
// has been updated.
Engine::Routine GUIDailyGiftReceivedPopup::GiveGems(int32_t amount) {
    Engine::Ref<GUIDailyGiftReceivedPopup> self(this);
    // Kept as a Ref because the button is used again after the wait. The raw label pointer below
    // is used only before it.
    Engine::Ref<Tezra::UI::GUI::Button> back(BackButton());
    if (Tezra::UI::GUI::Button* button = back.Get()) button->SetEnabled(false);
    Engine::Widgets::Label* label = m_numGemsReceivedLabel.Get();
    if (label != nullptr) label->SetText(Runtime::Format("x {0}", amount));
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger("GiftRecievedFromBox");
    if (auto particles = ::ServiceLocator<Profile::ICurrencyBarParticles>::Service()) {
        const Engine::Vector3 from = label != nullptr ? label->Transform()->Position() : Transform()->Position();
        // The particles get 85 % of the wait: with m_gemsGiveDelay at 2.0 the value is 1.7,
        // shorter than the 2.0 seconds before the counter is updated.
        particles->SendParticles(Profile::CurrencyBar::Gems, from, amount, m_gemsGiveDelay * 0.85f);
    }
    co_yield Engine::WaitForSeconds{m_gemsGiveDelay};
    if (self.Get() == nullptr) co_return;
    if (Engine::Animator* animator = m_animator.Get(); animator != nullptr && m_gemsParentAfterAnimation.Get())
        animator->Transform()->SetParent(m_gemsParentAfterAnimation.Get(), true);
    auto player = ::ServiceLocator<Player::IRewardPlayerController>::Service();
    auto wallet = player ? player->GetWallet() : nullptr;
    if (auto events = PopupEvents(); events && wallet)
        events->Send(::Core::Player::Wallets::UpdateGemsVisually{
            wallet->GetGems(), wallet->GetGems(), ::Core::Player::Wallets::UpdateVisuallyMode::Absolute});
    if (Tezra::UI::GUI::Button* button = back.Get()) button->SetEnabled(true);
}

void GUIDailyGiftReceivedPopup::OnWatchedDailyGiftVideoAd(bool rewardResult) {
    // An advert that earned no reward is dropped silently, as is one that ends while no callback
    // is set.
    if (rewardResult && WatchedDailyGiftVideoAd) WatchedDailyGiftVideoAd();
}

// ---- gacha bundle card slot ----

void GUIGachaBundleCardSlot::Init(Engine::GameObject* slotParent, Engine::Transform* originTransform, int32_t index) {
    m_slotContainer = Engine::Ref<Engine::GameObject>(slotParent);
    m_index = index;
    if (Engine::TransformTween* tween = m_transformTween.Get()) {
        tween->SetFrom(originTransform);
        // An index without a curve leaves the tween's own curve: with 3 curves, indexes 0 to 2 get
        // one, while 3 or -1 do not.
        if (index >= 0 && static_cast<size_t>(index) < m_cardAnimationCurves.size())
            tween->SetCurve(m_cardAnimationCurves[static_cast<size_t>(index)]);
    }
}

// Both slot events share one play component, so the group has to be chosen before each Play;
// otherwise the group of the previous event would run.
void GUIGachaBundleCardSlot::PlayGroup(int32_t group) {
    if (Engine::PlayTween* tween = m_levelUpPlayTween.Get()) {
        tween->SetTweenGroup(group);
        tween->Play(true);
    }
}

void GUIGachaBundleCardSlot::LevelUpEvent() { PlayGroup(m_levelUpEventGroup); }

void GUIGachaBundleCardSlot::RecievedEvent() { PlayGroup(m_recievedEventGroup); }

}  // namespace Brask::Tezra::Rewards::Screens
