/*
 * Turns claimed tournament and season results into rewards, captions, popups and coin events, and
 * runs the message popup that speaks its texts one by one. Both claim methods first fill the empty
 * service slots, then return a static routine that works on a copy of the services and a Ref to
 * the overlay, so it can go on or stop cleanly if the overlay is destroyed between yields. The
 * message popup goes from Init to Setup, which starts Speak, and ends through Leave followed by
 * Close. Coin events go through one helper, which reports the change and does not grant the coins
 * itself.
 */
#include "competitive/bootcamp/DailyScoreChallengeRewardOverlay.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "competitive/bootcamp/GUIDailyScoreChallengeFrameConvertPopup.h"
#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "player/controller/PlayerController.h"
#include "player/account/BackendPlayerController.h"
#include "player/controller/InventoryChange.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardServiceProviders.h"
#include "ui/widgets/Helpers.h"

namespace Brask::Tezra::ScoreTournament {

namespace {

using RewardSource = GameServer::Common::Models::Rewards::RewardSource;
using RewardType = GameServer::Common::Models::Rewards::RewardType;

// Replaces just the first "{0}", whose three characters are the length passed to replace. "Rank
// {0}" with position 4 becomes "Rank 4", and a text without the placeholder comes back unchanged.
std::string FormatPosition(std::string format, int32_t position) {
    const size_t at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, std::to_string(position));
    return format;
}

// Announces a coin gain to the event listeners, with the source telling a tournament gain
// ("Daily") from a season one ("Global"). Without an event manager the report is dropped silently.
void SendCoins(const std::shared_ptr<GameStates::IEventManager>& events, int32_t coins, const char* source) {
    if (!events) return;
    Player::InventoryChangeEventArgs change;
    change.HardCurrencyDelta = coins;
    change.Type = Player::InventoryChangeType::DailyScoreChallenge;
    change.CurrencyType = Player::InventoryChangeCurrencyType::AquilorCoins;
    change.OriginalSource = source;
    events->Send(change);
}

}  // namespace

// ---- reward overlay ----

GUIDailyScoreChallengeRewardOverlay::Services GUIDailyScoreChallengeRewardOverlay::Services::FromServiceLocator() {
    Services services;
    // The provider's factory is preferred. The directly registered one is used when there is no
    // provider or when the provider returns null.
    if (auto factories = ::ServiceLocator<Rewards::IRewardFactoryProvider>::Service())
        services.RewardFactory = factories->Get();
    if (!services.RewardFactory) services.RewardFactory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
    services.RewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    // The adapter is looked up on each call, and without one the key itself is returned, so a
    // caption shows the raw key rather than nothing.
    services.Localize = [](const std::string& key) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        return localization ? localization->Get(key) : key;
    };
    services.LocalPlayerId = [] { return LocalGameServerPlayerId(); };
    services.ShowFrameConvert = &GUIDailyScoreChallengeFrameConvertPopup::Open;
    // Gives 0 when the backend or its player is not there yet, so the frame-convert request can be
    // built in either case.
    services.LastSeason = []() -> int32_t {
        auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
        return backend && backend->Player() ? backend->Player()->LastSeason : 0;
    };
    return services;
}

// Moves a located service only into an empty slot, so anything given through SetServices stays. It
// runs on every claim, which lets a service that was missing at an earlier claim be found later.
void GUIDailyScoreChallengeRewardOverlay::ResolveServices() {
    Services located = Services::FromServiceLocator();
    auto fill = [](auto& mine, auto& theirs) {
        if (!mine) mine = std::move(theirs);
    };
    fill(m_services.RewardFactory, located.RewardFactory);
    fill(m_services.RewardSystem, located.RewardSystem);
    fill(m_services.Events, located.Events);
    fill(m_services.Localize, located.Localize);
    fill(m_services.LocalPlayerId, located.LocalPlayerId);
    fill(m_services.LastSeason, located.LastSeason);
    fill(m_services.ShowFrameConvert, located.ShowFrameConvert);
}

Rewards::RewardData GUIDailyScoreChallengeRewardOverlay::CreateRewardData(int32_t earnedCoins,
                                                                          std::optional<int32_t> coinRushMultiplier) {
    Rewards::RewardData data;
    data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Rewards::Box("EagleCoin"));
    data.insert_or_assign(Rewards::RewardDataKeys::Amount, Rewards::Box(earnedCoins));
    if (coinRushMultiplier) data.insert_or_assign("CoinRushMultiplier", Rewards::Box(*coinRushMultiplier));
    return data;
}

// Has the same shape as the coin data but carries no multiplier entry. The amount is the gain in
// xp, not the new total.
Rewards::RewardData GUIDailyScoreChallengeRewardOverlay::CreatePointsRewardData(int32_t xpEarned) {
    Rewards::RewardData data;
    data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Rewards::Box("EaglePoint"));
    data.insert_or_assign(Rewards::RewardDataKeys::Amount, Rewards::Box(xpEarned));
    return data;
}

void GUIDailyScoreChallengeRewardOverlay::ShowLabels(bool shown) {
    if (Engine::Widgets::Label* label = m_headerLabel.Get()) label->GameObject()->SetActive(shown);
    if (Engine::Widgets::Label* label = m_topMessageLabel.Get()) label->GameObject()->SetActive(shown);
}

void GUIDailyScoreChallengeRewardOverlay::Caption(const std::string& text) {
    if (Engine::Widgets::Label* label = m_headerLabel.Get()) label->SetText(text);
    if (Engine::Widgets::Label* label = m_topMessageLabel.Get()) label->SetText(text);
}

// Services are resolved here, before the routine is made, because the static routine copies them
// from the overlay. It gets a Ref instead of this so that it can notice a destroyed overlay.
Engine::Routine GUIDailyScoreChallengeRewardOverlay::ClaimTournamentRewards(RewardResponse rewardResponse,
                                                                            std::optional<int32_t> localPosition,
                                                                            int32_t globalPosition) {
    ResolveServices();
    return Tournament(Engine::Ref<GUIDailyScoreChallengeRewardOverlay>(this), std::move(rewardResponse), localPosition,
                      globalPosition);
}

Engine::Routine GUIDailyScoreChallengeRewardOverlay::Tournament(Engine::Ref<GUIDailyScoreChallengeRewardOverlay> self,
                                                                RewardResponse response,
                                                                std::optional<int32_t> localPosition,
                                                                int32_t globalPosition) {
    if (!self) co_return;
    self->ShowLabels(true);
    // A copy keeps the services alive across the yield even if the overlay goes away. The
    // visualize callback takes its own copy for the same reason.
    const Services services = self->m_services;
    Rewards::RewardList rewards;
    // A missing factory yields null, and the callers below leave a null reward out of the list.
    auto create = [&services](const Rewards::RewardData& data) -> Rewards::RewardPtr {
        if (!services.RewardFactory) return nullptr;
        return services.RewardFactory->CreateReward(data, RewardSource::DailyScoreTournament);
    };
    // Going from 100 to 120 xp creates a reward of 20, while an equal or lower new value creates
    // none.
    if (HasPointsReward(response.NewXp, response.OldXp)) {
        if (Rewards::RewardPtr points = create(CreatePointsRewardData(GetXpEarned(response.NewXp, response.OldXp))))
            rewards.push_back(std::move(points));
    }
    if (HasCoinReward(response.EarnedCoins, localPosition)) {
        if (Rewards::RewardPtr coins = create(CreateRewardData(response.EarnedCoins, response.RewardMultiplier)))
            rewards.push_back(std::move(coins));
        // The event depends on the coin condition alone. It goes out whether or not the factory
        // produced a reward, and before the reward system is checked.
        SendCoins(services.Events, response.EarnedCoins, "Daily");
    }
    if (!services.RewardSystem) {
        Engine::Debug::LogError(
            "[GUIDailyScoreChallengeRewardOverlay] No reward system: the rewards cannot be handed out.");
        // The labels were switched on at the start of the routine, so this early exit has to
        // switch them off itself.
        self->ShowLabels(false);
        co_return;
    }
    Rewards::RewardCallbackData callbacks;
    // Runs once per reward as the reward system shows it, and picks the caption by type: points
    // get the global position, coins the local one. Coins enter the list only with a local
    // position, so the fallback of 0 merely satisfies the optional. Another reward type leaves the
    // caption as it was.
    callbacks.OnVisualizeReward = [self, services, localPosition, globalPosition](Rewards::RewardPtr reward) {
        if (!self || !reward) return;
        self->ShowLabels(true);
        auto text = [&services](const std::string& key) { return services.Localize ? services.Localize(key) : key; };
        if (reward->RewardType() == RewardType::EaglePoint) {
            self->Caption(FormatPosition(text(GlobalFinishKey), globalPosition));
        } else if (reward->RewardType() == RewardType::EagleCoin) {
            self->Caption(FormatPosition(text(LocalFinishKey), localPosition.value_or(0)));
        }
    };
    callbacks.OnVisualizeRewardCompleted = [self](Rewards::RewardPtr) {
        if (self) self->ShowLabels(false);
    };
    // The list may be empty here, for example with no xp gain and no local position, and it is
    // still passed on. The routine resumes once the handout has ended.
    co_yield services.RewardSystem->GiveRewards(rewards, RewardSource::DailyScoreTournament, callbacks, -1, nullptr,
                                                true);
    // With an empty list no completion callback can be counted on to hide the labels, so they are
    // hidden here too. The overlay may have been destroyed during the yield, hence the test.
    if (self) self->ShowLabels(false);
}

Engine::Routine GUIDailyScoreChallengeRewardOverlay::ClaimSeasonRewards(SeasonReward response) {
    ResolveServices();
    return Season(Engine::Ref<GUIDailyScoreChallengeRewardOverlay>(this), std::move(response));
}

Engine::Routine GUIDailyScoreChallengeRewardOverlay::Season(Engine::Ref<GUIDailyScoreChallengeRewardOverlay> self,
                                                            SeasonReward response) {
    if (!self) co_return;
    const Services services = self->m_services;
    FrameConvertRequest request;
    request.PlayerId = services.LocalPlayerId ? services.LocalPlayerId() : std::string();
    request.FrameXp = response.TotalXp;
    request.LastSeason = services.LastSeason ? services.LastSeason() : 0;
    request.Amount = response.EagleCoins;
    // Without the popup the season reward cannot be shown, but the coin event is still sent so
    // that listeners learn of the gain. The routine then ends without yielding.
    if (!services.ShowFrameConvert) {
        Engine::Debug::LogError(
            "[GUIDailyScoreChallengeRewardOverlay] No frame-convert popup: the season reward is not shown.");
        SendCoins(services.Events, response.EagleCoins, "Global");
        co_return;
    }
    // The popup opens first; the coins are reported while it shows.
    Engine::Routine closed = services.ShowFrameConvert(std::move(request));
    SendCoins(services.Events, response.EagleCoins, "Global");
    // Yielding the popup's routine makes the caller's claim last until the popup has closed.
    co_yield std::move(closed);
}

// ---- Aquilor message ----

GUIDailyScoreChallengeAquilorMessage::Services GUIDailyScoreChallengeAquilorMessage::Services::FromServiceLocator() {
    Services services;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    services.InputActivity = [] { return UI::Widgets::InputHelper::CheckInputActivity(); };
    return services;
}

void GUIDailyScoreChallengeAquilorMessage::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                                UI::FullScreenPopupStack& popupStack,
                                                std::shared_ptr<UI::UICoordinator> coordinator) {
    // The cast comes first because the next line moves the context away. A context of another type
    // gives null, which Setup treats as one without messages.
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    Setup(std::move(own));
}

void GUIDailyScoreChallengeAquilorMessage::Setup(std::shared_ptr<InitContext> context) {
    const Services located = Services::FromServiceLocator();
    if (!m_services.Events) m_services.Events = located.Events;
    if (!m_services.InputActivity) m_services.InputActivity = located.InputActivity;
    // The popup stores this function in its own services, so it captures a Ref, which can be
    // tested if the call comes after the popup is gone.
    if (!m_services.Close) {
        const Engine::Ref<GUIDailyScoreChallengeAquilorMessage> self(this);
        m_services.Close = [self] {
            if (self) self->BackAfterTween();
        };
    }
    if (Engine::GameObject* loader = m_loader.Get())
        m_characterAnimator = loader->GetComponentInChildren<Engine::Animator>(true);
    if (Engine::Animator* character = m_characterAnimator.Get()) character->SetTrigger("Smile");
    // From here on m_context is never null, and both the check for messages below and Speak read
    // it without testing.
    m_context = context ? std::move(context) : std::make_shared<InitContext>();
    // The true sent here is paired with the false in Leave, and both the empty and the normal path
    // reach Leave.
    if (m_services.Events) m_services.Events->Send(AquilorAdvisorAudioEventArgs{true});
    if (m_context->Messages.empty()) {
        // Nothing to say: leave at once rather than stay open with no way out.
        Leave();
        if (m_services.Close) m_services.Close();
        return;
    }
    if (Engine::Animator* bubble = m_bubbleAnimator.Get()) bubble->SetBool("BubbleVisible", true);
    StartCoroutine(Speak(Engine::Ref<GUIDailyScoreChallengeAquilorMessage>(this)));
}

// Undoes what Setup started: the bubble hides, the character jumps out and the advisor audio event
// is sent with false. It does not close the popup, so each caller invokes Close afterwards.
void GUIDailyScoreChallengeAquilorMessage::Leave() {
    if (Engine::Animator* bubble = m_bubbleAnimator.Get()) bubble->SetBool("BubbleVisible", false);
    if (Engine::Animator* character = m_characterAnimator.Get()) character->SetTrigger("JumpOutSmile");
    if (m_services.Events) m_services.Events->Send(AquilorAdvisorAudioEventArgs{false});
}

Engine::Routine GUIDailyScoreChallengeAquilorMessage::Speak(Engine::Ref<GUIDailyScoreChallengeAquilorMessage> self) {
    // The popup must be alive when the routine starts, as self is read here untested. The texts
    // are copied so that the loop does not walk a vector owned by a popup that may be destroyed at
    // a yield.
    const std::vector<std::string> messages = self->m_context->Messages;
    for (const std::string& message : messages) {
        if (!self) co_return;
        if (Engine::Widgets::Label* speech = self->m_speechLabel.Get()) speech->SetText(message);
        co_yield Engine::WaitForSeconds(self->m_waitBeforeInteraction);
        // Input is polled only after the wait, with a yield between checks so the engine keeps
        // running. Two messages with a wait of 1 second therefore take at least 2 seconds and two
        // taps. If the popup disappears, the loop ends and the next test of self stops the
        // routine.
        while (self) {
            const bool tapped = self->m_services.InputActivity && self->m_services.InputActivity();
            if (tapped) break;
            co_yield nullptr;
        }
    }
    if (!self) co_return;
    self->Leave();
    // Leaves time for the exit animations before the close. The popup can vanish during this wait,
    // so self is tested again before Close is read.
    co_yield Engine::WaitForSeconds(self->m_waitBeforeEnd);
    if (self && self->m_services.Close) self->m_services.Close();
}

}  // namespace Brask::Tezra::ScoreTournament
