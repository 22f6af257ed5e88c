/*
 * Shows handed-out rewards, one component per kind. Initialize fills the scene pieces and lowers
 * m_fastForward; Visualize is a coroutine that announces or animates the reward, waits until
 * m_fastForward is raised and, where there is something to remove, cleans up. Initialize therefore
 * has to come first, since it stores the reward or presenter that Visualize works from.
 * ReceivedRewardVisualization holds the shared container, text, fade and sound steps. Where a
 * component has an override in m_services it is preferred to the service locator, and a missing
 * service skips its step.
 */
#include "rewards/ui/handout/CommonRewardVisualizations.h"

#include <algorithm>
#include <charconv>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "bootstrap/localization/MultiplierLocalization.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/account/Wallets.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/Card.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/ports/audio/RewardAudio.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/ui/handout/EventRewardVisualizations.h"
#include "rewards/ui/handout/LocalEventVisualizations.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::Rewards::UI {

using Frameworks::Localization::LocalizationStore;
using RewardModels::RewardType;
namespace CommonVisualizationsEventModels = GameServer::Common::Models::Events;

namespace {

// Looked up at each use and possibly null, so every caller tests the result before sending.
std::shared_ptr<GameStates::IEventManager> CommonVisualizationsBus() {
    return ServiceLocator<GameStates::IEventManager>::Service();
}

void CommonVisualizationsSetShown(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Always throws. Callers go on to dereference the reward after their null check and rely on this
// not returning.
void ThrowWrongRewardClass(const RewardPtr& reward, const char* visualization) {
    throw Runtime::InvalidCastException(std::string(visualization) + " cannot show a reward of type " +
                                        (reward ? Runtime::EnumToString(reward->RewardType()) : "none") + ".");
}

std::shared_ptr<Tezra::UI::UIInteractionLayer> BorrowLayer(Tezra::UI::UIInteractionLayer* layer) {
    if (!layer) return nullptr;
    // The aliasing constructor with an empty owner gives a pointer that is not null yet owns
    // nothing. Dropping it never deletes the layer, and holding it does not keep the layer alive,
    // so the layer must outlive its use here.
    return std::shared_ptr<Tezra::UI::UIInteractionLayer>(std::shared_ptr<void>(), layer);
}

// ---- shared pieces ----

void ReceivedRewardVisualization::CreateContainer(const RewardPtr& reward, int32_t renderQueue) {
    // Clears the container of an earlier showing, so a repeated Initialize does not stack two of
    // them.
    DestroyContainer();
    std::shared_ptr<Screens::IRewardArt> art = ServiceLocator<Screens::IRewardArt>::Service();
    if (!art) return;
    m_rewardContainer = art->CreateContainerWithAmountLabel(reward, Rewards::Size::Large, RewardContainerType::WithArt,
                                                            renderQueue + 50, "");
    // Without a parent in the scene the container is kept, and later destroyed, but stays where
    // the art service put it.
    if (!m_rewardContainer || !m_rewardContentParent) return;
    Engine::Transform* transform = m_rewardContainer->Transform();
    // Parenting comes first because the position and scale set next are relative to the parent.
    transform->SetParent(m_rewardContentParent.Get(), false);
    transform->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
}

void ReceivedRewardVisualization::DestroyContainer() {
    if (m_rewardContainer) Engine::Object::Destroy(m_rewardContainer.Get());
    // Clearing the reference makes a second call harmless and lets Container() users see at once
    // that there is none.
    m_rewardContainer = Engine::Ref<Engine::GameObject>();
}

void ReceivedRewardVisualization::PlayTextIn() {
    if (m_textTweenIn) m_textTweenIn->PlayForward();
}

void ReceivedRewardVisualization::SetReceivedText(const std::string& text) {
    if (m_receivedText) m_receivedText->SetText(text);
}

std::string ReceivedRewardVisualization::EarnedText(const IReward& reward) {
    return LocalizationStore::Format("Shop-Bonus-System-Earned", {reward.Amount(), reward.RewardName()});
}

// Plays the out tween backwards over 0.1 seconds and waits just as long, so a caller can remove
// the visuals once the text has gone. The wait also happens when no tween is wired.
Engine::Routine ReceivedRewardVisualization::HideText() {
    if (m_textTweenOut) {
        m_textTweenOut->SetDelay(0.0f);
        m_textTweenOut->SetDuration(0.1f);
        m_textTweenOut->PlayReverse();
    }
    const Engine::WaitForSecondsRealtime fade(0.1f);
    co_yield fade;
}

// Checks the flag once per resume. Initialize lowers it, so a wait begun after Initialize lasts
// until the flag is raised again.
Engine::Routine ReceivedRewardVisualization::WaitForFastForward() {
    while (!m_fastForward) co_yield nullptr;
}

void ReceivedRewardVisualization::SendRewardSound(const RewardPtr& reward) {
    if (auto events = CommonVisualizationsBus()) events->Send(Audio::PopupRewardAudioEventArgs{false, reward, 0.0f});
}

// ---- avatar ----

int32_t GUIAvatarRewardVisualization::AvatarIdOf(const std::string& identifier) {
    int32_t value = 0;
    const char* end = identifier.data() + identifier.size();
    auto [stop, error] = std::from_chars(identifier.data(), end, value);
    // The whole text must be a number that fits: "42" gives 42, while "42a", "+42", an empty text
    // and an overflowing number all give 0.
    return error == std::errc() && stop == end ? value : 0;
}

void GUIAvatarRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, RewardPtr reward, int32_t) {
    // The reference stays valid after the move below, because moving the pointer leaves the reward
    // itself in place, now held by m_reward.
    auto& avatar = RequireReward<Classes::AvatarReward>(reward, "GUIAvatarRewardVisualization");
    m_reward = std::move(reward);
    m_fastForward = false;
    if (m_textTweenIn) m_textTweenIn->PlayForward();
    if (m_receivedText) {
        m_receivedText->SetText(LocalizationStore::Format("Spell-Gained-Popup-Message",
                                                          {LocalizationStore::Get("Unique-Avatar-Generic", true)}));
    }
    if (!m_avatar) return;
    m_avatar->SetPicture("", AvatarIdOf(avatar.Identifier()), 1);
    // Stays at its defaults when there is neither a frame override nor a registered player.
    PlayerFrame frame;
    if (m_services.Frame) {
        frame = m_services.Frame();
    } else if (auto player = ServiceLocator<Player::PlayerController>::Service()) {
        frame = {player->PlayerId(), player->FrameXp(), player->LastSeason()};
    }
    m_avatar->SetFrame(frame.PlayerId, frame.FrameXp, frame.LastSeason, false);
}

Engine::Routine GUIAvatarRewardVisualization::Visualize() {
    while (!m_fastForward) co_yield nullptr;
}

// ---- black pearls ----

void GUIBlackPearlRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, RewardPtr reward,
                                                  int32_t renderQueue) {
    auto& pearls = RequireReward<Classes::BlackPearlReward>(reward, "GUIBlackPearlRewardVisualization");
    m_reward = std::move(reward);
    // Party art from an earlier showing goes first; otherwise it would remain even if no party
    // event runs now.
    DestroyPartyArt();
    CreateContainer(m_reward, renderQueue);
    m_fastForward = false;
    PlayTextIn();
    SetReceivedText(EarnedText(pearls));
    // Party art needs a reward whose amount may follow events, a wired template and, checked
    // below, at least one running party event.
    if (!pearls.MutableAmountEnabled() || !m_pearlEventArtTemplate) return;
    std::shared_ptr<Events::IEventController> events =
        m_services.EventController ? m_services.EventController : ServiceLocator<Events::IEventController>::Service();
    if (!events ||
        events->GetRunningEvents<CommonVisualizationsEventModels::BlackPearlPartyEventConfiguration>().empty())
        return;
    // The art hangs under this component, not under the reward container, so DestroyContainer does
    // not remove it and DestroyPartyArt has to.
    m_pearlEventArt = Engine::Object::Instantiate(m_pearlEventArtTemplate.Get(), Transform(), false);
    Engine::Transform* art = m_pearlEventArt->Transform();
    art->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    art->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    art->SetLocalRotation(Engine::Quaternion::Identity());
    m_pearlEventArt->SetActive(true);
}

void GUIBlackPearlRewardVisualization::DestroyPartyArt() {
    if (m_pearlEventArt) Engine::Object::Destroy(m_pearlEventArt.Get());
    m_pearlEventArt = Engine::Ref<Engine::GameObject>();
}

Engine::Routine GUIBlackPearlRewardVisualization::Visualize() {
    // The local copy keeps the reward alive for this routine even if Initialize replaces m_reward
    // while it is suspended.
    RewardPtr reward = m_reward;
    if (!reward) co_return;
    if (auto events = CommonVisualizationsBus()) {
        ::Core::Player::Wallets::UpdatePearlsVisually update;
        // Relative mode goes with the amount gained, not with a new total.
        update.Mode = ::Core::Player::Wallets::UpdateVisuallyMode::Relative;
        update.Amount = reward->Amount();
        events->Send(update);
    }
    SendRewardSound(reward);
    // The nested routine is yielded so that this one continues only after it has finished; the
    // same holds for the text fade below.
    auto wait = std::make_shared<Engine::Routine>(WaitForFastForward());
    co_yield wait;
    auto hide = std::make_shared<Engine::Routine>(HideText());
    co_yield hide;
    // Container and party art are removed only after the text has faded, so all of them stay up
    // during the fade.
    DestroyContainer();
    DestroyPartyArt();
}

// ---- currencies ----

std::optional<Profile::CurrencyBar> GUICurrencyRewardVisualization::BarOf(RewardType type) {
    // Reward types without a bar give no value, and Visualize then sends no particles for them.
    switch (type) {
        case RewardType::HardCurrency:
            return Profile::CurrencyBar::Gems;
        case RewardType::Food:
            return Profile::CurrencyBar::Food;
        case RewardType::FreeBirdToken:
            return Profile::CurrencyBar::FreeBirdTokens;
        case RewardType::TOFExpressTicket:
            return Profile::CurrencyBar::TOFExpressTickets;
        case RewardType::TOFEntryTicket:
            return Profile::CurrencyBar::TOFEntryTickets;
        case RewardType::EventCurrency:
            return Profile::CurrencyBar::EventCurrency;
        case RewardType::SagaEnergy:
            return Profile::CurrencyBar::SagaEnergy;
        default:
            return std::nullopt;
    }
}

void GUICurrencyRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, RewardPtr, int32_t) {
    // Currencies are set up from a presenter, so a caller has to use the other overload; this one
    // exists for the interface only.
    throw Runtime::NotSupportedException("Not used, this method will be removed from the interface!");
}

void GUICurrencyRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*,
                                                std::shared_ptr<CurrencyRewardVisualizationPresenter> presenter,
                                                int32_t renderQueue) {
    // Checked before anything is stored or built, so a failed call leaves the previous showing as
    // it was.
    if (!presenter) throw Runtime::ArgumentNullException("presenter");
    m_presenter = std::move(presenter);
    CreateContainer(m_presenter->CurrencyReward(), renderQueue);
    m_fastForward = false;
    PlayTextIn();
    SetReceivedText(m_presenter->ReceivedText());
}

Engine::Routine GUICurrencyRewardVisualization::Visualize() {
    // Holds the presenter for the whole routine, whatever Initialize does to m_presenter in the
    // meantime.
    std::shared_ptr<CurrencyRewardVisualizationPresenter> presenter = m_presenter;
    if (!presenter) co_return;
    presenter->SendUpdateCurrencyEvent();
    const int32_t amount = presenter->Amount();
    const std::optional<Profile::CurrencyBar> bar = BarOf(presenter->CurrencyReward()->RewardType());
    std::shared_ptr<Profile::ICurrencyBarParticles> particles =
        m_services.Particles ? m_services.Particles : ServiceLocator<Profile::ICurrencyBarParticles>::Service();
    // A single unit sends no particles: an amount of 1 food has a bar but stays below the limit,
    // while 2 food sends them.
    if (amount > 1 && bar && particles) {
        // Without a container, for instance when no art service is registered, the particles start
        // from this component instead.
        const Engine::Vector3 from = Container() ? Container()->Transform()->Position() : Transform()->Position();
        particles->SendParticles(*bar, from, amount, 0.25f);
    }
    presenter->SendAudioEvent();
    auto wait = std::make_shared<Engine::Routine>(WaitForFastForward());
    co_yield wait;
    // Unlike black pearls, currencies leave as soon as the wait ends, with no text fade before it.
    DestroyContainer();
}

// ---- spells ----

void GUISpellRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, RewardPtr reward, int32_t renderQueue) {
    auto& spell = RequireReward<Classes::SpellReward>(reward, "GUISpellRewardVisualization");
    m_reward = std::move(reward);
    CreateContainer(m_reward, renderQueue);
    m_fastForward = false;
    PlayTextIn();
    SetReceivedText(EarnedText(spell));
}

Engine::Routine GUISpellRewardVisualization::Visualize() {
    // m_reward is held as a general reward, so the class is tested again. Before Initialize the
    // pointer is null, the cast gives null as well and the routine ends.
    const auto* spell = dynamic_cast<const Classes::SpellReward*>(m_reward.get());
    if (!spell) co_return;
    if (auto events = CommonVisualizationsBus())
        events->Send(::Core::Player::Wallets::UpdateSpellsVisually{spell->Identifier()});
    auto wait = std::make_shared<Engine::Routine>(WaitForFastForward());
    co_yield wait;
    DestroyContainer();
}

// ---- time-limited rewards ----

void TimedRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, RewardPtr reward, int32_t renderQueue) {
    // Any class of reward is accepted here; only a null one is refused.
    if (!reward) ThrowWrongRewardClass(reward, "TimedRewardVisualization");
    m_reward = std::move(reward);
    CreateContainer(m_reward, renderQueue);
    m_fastForward = false;
    PlayTextIn();
    const RewardType type = m_reward->RewardType();
    // The first text authored for the type wins and receives the amount. A type without one falls
    // back to the reward's name, used as a localisation key.
    auto entry = std::find_if(m_rewardReceivedTexts.begin(), m_rewardReceivedTexts.end(),
                              [type](const RewardReceivedText& text) { return text.RewardType == type; });
    SetReceivedText(entry != m_rewardReceivedTexts.end()
                        ? LocalizationStore::Format(entry->LocalizationKey, {m_reward->Amount()})
                        : LocalizationStore::Get(m_reward->RewardName(), false));
}

Engine::Routine TimedRewardVisualization::Visualize() {
    auto wait = std::make_shared<Engine::Routine>(WaitForFastForward());
    co_yield wait;
    DestroyContainer();
}

// ---- eagle points ----

void GUIEaglePointRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t) {
    // Only the amount is used, so any class of reward will do and the reward itself is not kept.
    if (!reward) ThrowWrongRewardClass(reward, "GUIEaglePointRewardVisualization");
    // An animation left from an earlier showing would otherwise run on and add the new m_gainedXp
    // to the newly set up frame.
    if (m_animation) StopCoroutine(m_animation);
    m_animation = Engine::Coroutine();
    m_layer = BorrowLayer(layer);
    m_fastForward = false;
    m_gainedXp = reward->Amount();
    if (m_amountLabel) m_amountLabel->SetText(std::to_string(m_gainedXp));

    std::shared_ptr<Player::PlayerController> player = ServiceLocator<Player::PlayerController>::Service();
    // The override wins over the player; with neither, the experience counts as 0.
    int32_t frameXp = 0;
    if (m_services.FrameXp) {
        frameXp = m_services.FrameXp();
    } else if (player) {
        frameXp = player->FrameXp();
    }
    // The frame's experience is taken to include the reward already, so the display starts below
    // it. With 500 now and 120 gained it is set up at 380, and AnimateContent later adds the 120.
    if (m_frameLevellingUp) m_frameLevellingUp->Setup(frameXp - m_gainedXp);
    PlayerPicture picture;
    if (m_services.Picture) {
        picture = m_services.Picture();
    } else if (player) {
        picture = {"", player->AvatarId(), player->FallbackAvatarId()};
    }
    if (m_photoOrAvatar) m_photoOrAvatar->SetPicture(picture.FacebookId, picture.AvatarId, picture.FallbackAvatarId);
    if (m_animator) {
        // A trigger still set from an earlier showing could reveal the content at once, so it is
        // cleared before the hidden state plays. AnimateContent sets it again.
        m_animator->ResetTrigger("ShowContent");
        m_animator->Play("EaglePointsRewardContentHidden");
    }
    if (auto events = CommonVisualizationsBus()) {
        Player::InventoryChangeEventArgs change;
        // The points travel in the hard-currency field; CurrencyType is what tells receivers that
        // they are not gems. The event goes out at each Initialize, not when the animation runs.
        change.HardCurrencyDelta = m_gainedXp;
        change.Type = Player::InventoryChangeType::DailyScoreChallenge;
        change.CurrencyType = Player::InventoryChangeCurrencyType::AquilorPoints;
        events->Send(change);
    }
}

// The content appears first; one second later the levelling state begins, and the points follow
// after m_giveTokensDelay. The card-flip sound is sent at the start and carries that same delay.
Engine::Routine GUIEaglePointRewardVisualization::AnimateContent() {
    if (m_animator) m_animator->SetTrigger("ShowContent");
    if (auto events = CommonVisualizationsBus()) events->Send(Audio::TokenCardFlipEventArgs{m_giveTokensDelay});
    const Engine::WaitForSeconds beforeTransfer(1.0f);
    co_yield beforeTransfer;
    SetLevellingState(true);
    const Engine::WaitForSeconds giveDelay(m_giveTokensDelay);
    co_yield giveDelay;
    if (m_frameLevellingUp) {
        m_frameLevellingUp->AddPoints(m_gainedXp, m_layer);
        while (m_frameLevellingUp && m_frameLevellingUp->FrameIsLevellingUp()) co_yield nullptr;
    }
    SetLevellingState(false);
}

Engine::Routine GUIEaglePointRewardVisualization::Visualize() {
    // Runs beside this routine instead of being awaited, so raising m_fastForward can cut it short
    // at any point.
    m_animation = StartCoroutine(AnimateContent());
    while (!m_fastForward) co_yield nullptr;
    // Only the animation: the screen may run this routine on the component too.
    if (m_animation) StopCoroutine(m_animation);
    m_animation = Engine::Coroutine();
    if (m_frameLevellingUp) m_frameLevellingUp->Shutdown();
}

// ---- feathers ----

void GUIFeatherRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t) {
    auto& feathers = RequireReward<Classes::FeatherReward>(reward, "GUIFeatherRewardVisualization");
    m_reward = std::move(reward);
    m_layer = BorrowLayer(layer);
    m_fastForward = false;
    // Hides the event note of an earlier showing. ShowFrenzyNote is the only step that brings it
    // back.
    CommonVisualizationsSetShown(m_eventContainer.Get(), false);
    const int32_t amount = feathers.Amount();
    int32_t tokens = 0;
    if (m_services.CardTokens) {
        tokens = m_services.CardTokens(feathers.Identifier());
    } else if (auto player = ServiceLocator<Player::PlayerController>::Service()) {
        if (auto card = player->GetCard(feathers.Identifier())) tokens = card->Tokens();
    }
    // The card's tokens are taken to include the reward already: with 30 tokens and 10 gained, the
    // card starts at 20 and Visualize adds the 10.
    if (m_cardLevellingUp) m_cardLevellingUp->SetupCard(feathers.Identifier(), tokens - amount, amount);
    if (m_textTweenIn) m_textTweenIn->PlayForward();
    if (m_receivedText) {
        m_receivedText->SetText(LocalizationStore::Format("Shop-Bonus-System-Earned", {amount, feathers.RewardName()}));
    }
    if (feathers.MutableAmountEnabled()) ShowFrenzyNote();
}

// Shows the event note only when a frenzy event runs and its multiplier is above 1. Each early
// return leaves the note hidden, as Initialize set it.
void GUIFeatherRewardVisualization::ShowFrenzyNote() {
    std::shared_ptr<Events::IEventController> events =
        m_services.EventController ? m_services.EventController : ServiceLocator<Events::IEventController>::Service();
    if (!events || events->GetRunningEvents<CommonVisualizationsEventModels::FeatherFrenzyEventConfiguration>().empty())
        return;
    std::shared_ptr<Classes::IRewardTuning> tuning = m_services.Tuning;
    // Without an override the tuning is read from the registered game data.
    if (!tuning) {
        tuning = std::make_shared<Classes::GameDataRewardTuning>(ServiceLocator<Player::IGameDataProvider>::Service());
    }
    const int32_t multiplier = Classes::FeatherFrenzyMultiplier(*events, *tuning);
    if (multiplier <= 1) return;  // no multiplier text below doubling
    Frameworks::Localization::MultiplierLocalization texts(
        std::make_shared<Frameworks::Localization::LocalizationAdapter>());
    if (m_featherFrenzyLabel) {
        m_featherFrenzyLabel->SetText(
            LocalizationStore::Format("Feather-Frenzy-Reward-Description2", {texts.GetMultiplierString(multiplier)}));
    }
    // Comes last, so the note appears with its text already set.
    CommonVisualizationsSetShown(m_eventContainer.Get(), true);
}

Engine::Routine GUIFeatherRewardVisualization::Visualize() {
    RewardPtr reward = m_reward;
    if (!reward) co_return;
    // The levelling widget gets the borrowed layer, which therefore has to live at least as long
    // as the widget uses it.
    if (m_cardLevellingUp) m_cardLevellingUp->AddTokens(reward->Amount(), m_layer);
    while (!m_fastForward) co_yield nullptr;
    // The same 0.1-second fade as HideText, written out here on this component's own tween.
    if (m_textTweenOut) {
        m_textTweenOut->SetDelay(0.0f);
        m_textTweenOut->SetDuration(0.1f);
        m_textTweenOut->PlayReverse();
    }
    const Engine::WaitForSecondsRealtime fade(0.1f);
    co_yield fade;
    // Lowered again once used, so another run of this routine waits anew even without a fresh
    // Initialize.
    m_fastForward = false;
    CommonVisualizationsSetShown(m_eventContainer.Get(), false);
    // The card is shut down and its visuals destroyed only after the fade, so it stays in view
    // while the text leaves.
    if (m_cardLevellingUp) {
        m_cardLevellingUp->Shutdown();
        m_cardLevellingUp->DestroyVisuals();
    }
}

// ---- registration ----

void RegisterHandoutVisualizationComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<GUIAvatarRewardVisualization>("GUIAvatarRewardVisualization");
    ComponentRegistry::Register<GUIBlackPearlRewardVisualization>("GUIBlackPearlRewardVisualization");
    ComponentRegistry::Register<GUICurrencyRewardVisualization>("GUICurrencyRewardVisualization");
    ComponentRegistry::Register<GUISpellRewardVisualization>("GUISpellRewardVisualization");
    ComponentRegistry::Register<TimedRewardVisualization>("TimedRewardVisualization");
    ComponentRegistry::Register<GUIEaglePointRewardVisualization>("GUIEaglePointRewardVisualization");
    ComponentRegistry::Register<GUIFeatherRewardVisualization>("GUIFeatherRewardVisualization");
    // From here on the classes come from the event and local-event headers, so this one call
    // covers those handout components too.
    ComponentRegistry::Register<GUILocalEventVisualization>("GUILocalEventVisualization");
    ComponentRegistry::Register<GUIBlackPearlEventRewardVisualization>("GUIBlackPearlEventRewardVisualization");
    ComponentRegistry::Register<GUIFeatherFrenzyEventRewardVisualization>("GUIFeatherFrenzyEventRewardVisualization");
    ComponentRegistry::Register<GUIJackpotEggRewardVisualization>("GUIJackpotEggRewardVisualization");
    ComponentRegistry::Register<SeasonPassTicketHandoutVisualization>("SeasonPassTicketHandoutVisualization");
}

}  // namespace Brask::Tezra::Rewards::UI
