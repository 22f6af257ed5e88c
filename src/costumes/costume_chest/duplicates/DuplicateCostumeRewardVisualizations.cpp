/*
 * Plays two reward presentations: one for coins, which may have replaced a hat the player already
 * had, and one for a duplicate hat that raises a score multiplier. In both, Initialize must run
 * first: it casts the reward, fills labels and builds the card, and Visualize then runs as a
 * routine that yields nested routines one after another. Both hold their end state until
 * m_fastForward becomes true, and Visualize ends at once if that flag is already set or the cast
 * gave null. Services are resolved afresh wherever they are needed. The coin version also starts a
 * task that counts up an inventory bar beside the animation.
 */
#include "costumes/costume_chest/duplicates/DuplicateCostumeRewardVisualizations.h"

#include <exception>
#include <sstream>
#include <utility>

#include "bootstrap/commons/logging/KXDebug.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/GivenOrLocated.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/CostumeController.h"
#include "costumes/texts/CostumeLocalisationHelper.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "flock/birds/BirdLocalizationHelper.h"
#include "game/orchestration/events/EventManager.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardData.h"
#include "rewards/ports/audio/RewardAudio.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/costumes/DuplicateCostumeCoins.h"
#include "rewards/ports/flock/CostumePartId.h"
#include "rewards/ports/tower_of_fortune/DuplicateCostumeBonus.h"
#include "rewards/ports/tower_of_fortune/GUIMadnessCard.h"
#include "ui/widgets/RewardIcons.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/Enum.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "ui/components/ResourceInventoryBarProvider.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::CostumeChest {

namespace {

using DuplicateVisualizationsRewardType = Rewards::RewardModels::RewardType;
using DuplicateVisualizationsRewardSource = Rewards::RewardModels::RewardSource;
using DuplicateVisualizationsTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;
using Frameworks::Localization::LocalizationStore;

// Applied to x and y only; the depth scale stays 1.
constexpr float kDuplicateVisualizationsCardScale = 1.8f;

// An event manager that was handed in wins over the global instance, so a caller can substitute
// its own.
std::shared_ptr<GameStates::IEventManager> DuplicateVisualizationsEvents(
    const std::shared_ptr<GameStates::IEventManager>& given) {
    if (given) return given;
    return GameStates::EventManager::Instance();
}

// The display context of a hat shown on the big card: not on a card, stars kept, the next
// evolution shown, the given tier forced, source Empty.
Rewards::RewardDisplayContext DuplicateVisualizationsCardContext(const std::string& forcedTier) {
    return Rewards::RewardDisplayContext(false, false, true, forcedTier, DuplicateVisualizationsRewardSource::Empty);
}

// Default stream formatting drops trailing zeros: 12.0f gives "12" and 2.5f gives "2.5", where
// std::to_string would give "12.000000" and "2.500000".
std::string DuplicateVisualizationsNumber(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The hat-coin bar's count-up of one reward: from the balance without this and the later
// rewards' coins to the balance without the later ones.
Runtime::Task<void> DuplicateVisualizationsUpdateBar(
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> bar,
    std::shared_ptr<Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository> resources,
    std::shared_ptr<Rewards::IRewardSystem> rewardSystem, std::shared_ptr<GameStates::IEventManager> events,
    Rewards::RewardPtr reward, std::string resourceId, Engine::Vector3 coinsStart) {
    // The parameters are taken by value because the coroutine outlives the call that starts it;
    // its frame owns them across each co_await. Since ChangeSequence does not await this task,
    // exceptions are caught and logged here.
    try {
        // Stays 0 when there is no repository or it returns nothing for this resource.
        int64_t current = 0;
        if (resources) {
            Resources::Commons::HttpRepositories::PlayerResourcePtr held = co_await resources->GetAsync(resourceId);
            if (held) current = held->Amount();
        }
        // Walks the queue from its back until it meets this very reward, compared by pointer. With
        // a balance of 100 and queued rewards of 10, 20 and 30, the first finds 30 + 20 = 50 still
        // to come and counts from 40 to 50, the second from 50 to 70, the third from 70 to 100.
        // The balance is thus taken to include all of them already. A reward that is not in the
        // list has the whole list subtracted.
        int64_t stillToCome = 0;
        if (rewardSystem) {
            Rewards::RewardList queued = rewardSystem->GetQueuedRewards(reward->RewardType());
            for (auto it = queued.rbegin(); it != queued.rend() && *it != reward; ++it) stillToCome += (*it)->Amount();
        }
        // Sent before the check for a bar, so the audio event goes out even when there is nothing
        // to count up.
        if (events) events->Send(Audio::PopupRewardAudioEventArgs{false, reward, 0.0f});
        if (!bar) co_return;
        const int64_t end = current - stillToCome;
        co_await bar->UpdateWithAnimationAsync(static_cast<int32_t>(end - reward->Amount()), static_cast<int32_t>(end),
                                               coinsStart);
    } catch (const std::exception& error) {
        Commons::Logging::KXDebug::LogError(std::string("The hat-coin bar could not count up: ") + error.what());
    }
}

// The sound name is a by-value copy kept in the coroutine frame, so it stays valid through the
// delay after the caller has moved on.
Runtime::Task<void> DuplicateVisualizationsPostLater(std::string sound, int32_t milliseconds) {
    co_await Runtime::Delay(milliseconds);
    Audio::AudioManagerPort::PostEvent(sound);
}

}  // namespace

// Destroys the object of the earlier card before anything else, so repeated initialisation does
// not pile up cards. The old one goes even when no new one can be made; callers store the result
// over their old pointer and must therefore cope with null.
std::shared_ptr<RezidEdUrereru::GUIMadnessCard> CreateDuplicateCostumeCard(
    RezidEdUrereru::IGUIMadnessCardFactory* cards, Engine::GameObject* cardParent,
    const std::shared_ptr<RezidEdUrereru::GUIMadnessCard>& earlier) {
    if (earlier) {
        if (Engine::GameObject* old = earlier->GameObject()) Engine::Object::Destroy(old);
    }
    if (cards == nullptr || cardParent == nullptr) return nullptr;
    std::shared_ptr<RezidEdUrereru::GUIMadnessCard> card = cards->Create(cardParent->Transform());
    if (!card) return nullptr;
    card->Init(DuplicateCostumeCoinsRewardVisualization::CardRenderQueue, std::nullopt);
    if (Engine::GameObject* object = card->GameObject()) {
        object->Transform()->SetLocalScale(
            Engine::Vector3(kDuplicateVisualizationsCardScale, kDuplicateVisualizationsCardScale, 1.0f));
        // Has to follow SetLocalScale, so that the scale being captured is the enlarged one.
        card->CaptureScale();
        object->SetActive(true);
    }
    // The card starts on its back with no front spawned; ShowHatCard or CardSequence adds the
    // front later and turns it over.
    card->ResetAndShowBack();
    return card;
}

// ---- hat coins ----

DuplicateCostumeCoinsRewardVisualization::Services DuplicateCostumeCoinsRewardVisualization::Resolved() const {
    // Works on a copy, so m_services keeps just what was given and looked-up services are not
    // cached. Each call resolves again.
    Services s = m_services;
    s.Events = DuplicateVisualizationsEvents(s.Events);
    s.Bars = ::GivenOrLocated(s.Bars);
    s.Cards = ::GivenOrLocated(s.Cards);
    s.RewardFactory = ::GivenOrLocated(s.RewardFactory);
    s.RewardSystem = ::GivenOrLocated(s.RewardSystem);
    s.PlayerResources = ::GivenOrLocated(s.PlayerResources);
    s.RewardArt = ::GivenOrLocated(s.RewardArt);
    return s;
}

void DuplicateCostumeCoinsRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, Rewards::RewardPtr reward,
                                                          int32_t renderQueue) {
    // State from an earlier run is cleared first, since the same component can be initialised
    // again for another reward.
    m_fastForward = false;
    m_barUpdate.reset();
    if (m_container) Engine::Object::Destroy(m_container.Get());
    m_container = Engine::Ref<Engine::GameObject>();
    // A reward of another type gives null here. Initialize then stops, and Visualize ends
    // immediately on the same null.
    m_reward = std::dynamic_pointer_cast<Costumes::DuplicateCostumeCoins>(reward);
    if (!m_reward) return;
    // The enum's name serves as the key for both the inventory bar and the balance lookup, so the
    // two refer to the same resource.
    m_resourceId = Runtime::EnumToString(m_reward->RewardType());

    const Services services = Resolved();
    m_bar = services.Bars ? services.Bars->Get(m_resourceId) : nullptr;
    if (titleText) {
        titleText->SetText(
            LocalizationStore::Format("Shop-Bonus-System-Earned", {m_reward->Amount(), m_reward->RewardName()}));
    }
    // Only coins that carry a costume part id get a card. ChangeSequence makes the same test
    // before it plays the hat part, and the two must stay in step.
    if (m_reward->CostumePartId()) {
        m_card = CreateDuplicateCostumeCard(services.Cards.get(), cardParent.Get(), m_card);
    }
    if (services.RewardArt) {
        m_container = Engine::Ref<Engine::GameObject>(services.RewardArt->CreateContainerWithAmountLabel(
            m_reward, Rewards::Size::Large, Rewards::RewardContainerType::WithArt, renderQueue + 50, ""));
    }
    if (Engine::GameObject* container = m_container.Get()) {
        Engine::Transform* transform = container->Transform();
        transform->SetParent(rewardContentParent.Get(), false);
        transform->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
        transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
        // Kept hidden until ChangeSequence activates it, after the card and the smoke if there are
        // any.
        container->SetActive(false);
    }
}

Engine::Routine DuplicateCostumeCoinsRewardVisualization::Visualize() {
    if (m_fastForward || !m_reward) co_return;
    // The component may be destroyed while the routine is suspended. This reference is a local in
    // the coroutine frame, so it can be tested after each yield before a member is touched; a new
    // yield needs the same test.
    Engine::Ref<DuplicateCostumeCoinsRewardVisualization> self(this);
    const bool conversion = m_reward->CostumePartId().has_value();
    if (conversion && cardTween) cardTween->ResetToBeginning();
    if (titleTween) {
        titleTween->ResetToBeginning();
        titleTween->GameObject()->SetActive(false);
    }
    co_yield Engine::WaitForEndOfFrame{};
    if (!self) co_return;

    auto change = std::make_shared<Engine::Routine>(ChangeSequence());
    co_yield change;
    if (!self) co_return;
    // ChangeSequence ends by starting the card tween in reverse without waiting for it; this gives
    // the tween its full duration.
    co_yield Engine::WaitForSecondsRealtime{cardTween ? cardTween->Duration() : 0.0f};
    if (!self) co_return;
    // Holds the finished picture until m_fastForward is set, and only then removes the coin
    // container.
    while (!m_fastForward) {
        co_yield nullptr;
        if (!self) co_return;
    }
    if (m_container) Engine::Object::Destroy(m_container.Get());
    m_container = Engine::Ref<Engine::GameObject>();
}

Engine::Routine DuplicateCostumeCoinsRewardVisualization::ChangeSequence() {
    Engine::Ref<DuplicateCostumeCoinsRewardVisualization> self(this);
    if (m_reward->CostumePartId()) {
        auto card = std::make_shared<Engine::Routine>(ShowHatCard());
        co_yield card;
        if (!self) co_return;
        // Together with the 0.45 seconds inside ShowHatCard, the card's front is visible for about
        // 1.25 seconds before it is hidden and the smoke starts.
        co_yield Engine::WaitForSecondsRealtime{0.8f};
        if (!self) co_return;
        if (m_card) {
            if (Engine::GameObject* object = m_card->GameObject()) object->SetActive(false);
        }
        auto dust = std::make_shared<Engine::Routine>(Dust());
        co_yield dust;
        if (!self) co_return;
    }
    if (Engine::GameObject* container = m_container.Get()) container->SetActive(true);
    if (titleTween) {
        titleTween->GameObject()->SetActive(true);
        titleTween->PlayForward();
    }
    const Services services = Resolved();
    // The coins start from the container's position; without a container the start stays at the
    // default vector.
    Engine::Vector3 coinsStart{};
    if (Engine::GameObject* container = m_container.Get()) coinsStart = container->Transform()->Position();
    // The task is kept in m_barUpdate rather than awaited, so the bar counts while the sequence
    // goes on. Everything it needs is passed as an argument, which spares it from reading this
    // component's members later.
    m_barUpdate = DuplicateVisualizationsUpdateBar(m_bar, services.PlayerResources, services.RewardSystem,
                                                   services.Events, m_reward, m_resourceId, coinsStart);
    co_yield Engine::WaitForSecondsRealtime{0.8f};
    if (!self) co_return;
    if (cardTween) cardTween->PlayReverse();
}

// Expects a reward with a costume part id, which ChangeSequence checks before the call; the id is
// dereferenced below without another test.
Engine::Routine DuplicateCostumeCoinsRewardVisualization::ShowHatCard() {
    if (!m_card) co_return;
    Engine::Ref<DuplicateCostumeCoinsRewardVisualization> self(this);
    // A reward that names no tier is shown as Basic.
    const DuplicateVisualizationsTier tier =
        m_reward->CostumeEvolutionTier().value_or(DuplicateVisualizationsTier::Basic);
    Rewards::RewardData configuration;
    configuration.insert_or_assign(
        Rewards::RewardDataKeys::CostumePartId,
        Rewards::Box(Flock::CostumePartIdDictionary::ToDictionary(*m_reward->CostumePartId())));
    // The tier goes in twice: here for the reward that is created, and below as the forced tier of
    // the display context, so that both agree.
    configuration.insert_or_assign("Evolution", Rewards::Box(tier));
    const Services services = Resolved();
    Rewards::RewardPtr hat =
        services.RewardFactory
            ? services.RewardFactory->CreateReward(DuplicateVisualizationsRewardType::Costume, 1,
                                                   DuplicateVisualizationsRewardSource::CostumeChest, &configuration)
            : nullptr;
    // If no hat could be created the card is still turned over, merely without a spawned front.
    if (hat)
        m_card->SpawnCardFrontForReward(0, hat, false, DuplicateVisualizationsCardContext(Runtime::EnumToString(tier)));
    m_card->ShowFront();
    if (cardTween) cardTween->PlayForward();
    co_yield Engine::WaitForSecondsRealtime{0.45f};
    // The card is tested again as well, because Initialize can replace it or leave it null during
    // the wait.
    if (!self || !m_card) co_return;
    m_card->SetDuplicateTextActive(true, LocalizationStore::Get("Duplicate-Hat-Set-Message1", true));
}

Engine::Routine DuplicateCostumeCoinsRewardVisualization::Dust() {
    Engine::Ref<DuplicateCostumeCoinsRewardVisualization> self(this);
    // Iterates over a copy, since the loop yields and the member list could change or vanish with
    // the component in between. Each entry takes 0.1 seconds and a final 0.1 follows, so three
    // effects last about 0.4 seconds. An empty reference still plays its sound and takes its time.
    const std::vector<Engine::Ref<Engine::ParticleSystem>> effects = smokeEffects;
    for (const auto& effect : effects) {
        if (Engine::ParticleSystem* puff = effect.Get()) puff->Play();
        Audio::AudioManagerPort::PostEvent("Interface/Smoke");
        co_yield Engine::WaitForSecondsRealtime{0.1f};
        if (!self) co_return;
    }
    co_yield Engine::WaitForSecondsRealtime{0.1f};
}

// ---- duplicate hat ----

GUIDuplicateCostumeRewardVisualization::Services GUIDuplicateCostumeRewardVisualization::Resolved() const {
    Services s = m_services;
    s.Events = DuplicateVisualizationsEvents(s.Events);
    s.Cards = ::GivenOrLocated(s.Cards);
    s.CostumeController = ::GivenOrLocated(s.CostumeController);
    s.EvolutionController = ::GivenOrLocated(s.EvolutionController);
    s.Localization = ::GivenOrLocated(s.Localization);
    s.BirdNames = ::GivenOrLocated(s.BirdNames);
    s.PowerIcons = ::GivenOrLocated(s.PowerIcons);
    s.DuplicateBonus = ::GivenOrLocated(s.DuplicateBonus);
    return s;
}

// Without a bonus service the result is 0: the labels read "+0" and both forms of
// PartMultiplierText come out the same.
int32_t GUIDuplicateCostumeRewardVisualization::DuplicateBonus() const {
    const Services services = Resolved();
    return services.DuplicateBonus ? services.DuplicateBonus->GetBonusMultiplierForDuplicateCostume() : 0;
}

// The controller's multiplier is treated as already containing the duplicate bonus, so the earlier
// value is found by subtraction. With a multiplier of 12 and a bonus of 2, the text is "10"
// without the bonus and "12" with it. Without a controller it is empty.
std::string GUIDuplicateCostumeRewardVisualization::PartMultiplierText(bool withoutBonus) const {
    const Services services = Resolved();
    if (!services.CostumeController) return "";
    float multiplier = services.CostumeController->GetScoreMultiplierForCostumePart(m_partId, true);
    if (withoutBonus) multiplier -= static_cast<float>(DuplicateBonus());
    return DuplicateVisualizationsNumber(multiplier);
}

void GUIDuplicateCostumeRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, Rewards::RewardPtr reward,
                                                        int32_t) {
    m_reward = std::dynamic_pointer_cast<Rewards::Classes::CostumeReward>(reward);
    m_fastForward = false;
    // Both halves of the clock used by Wait must restart together; a leftover in either would
    // shorten or lengthen the first waits of the next run.
    m_accumulatedDelta = 0.0f;
    m_waitingDelta = 0.0f;
    if (!m_reward) return;
    m_partId = m_reward->CostumePartId();
    const Services services = Resolved();

    if (m_receivedText && services.CostumeController) {
        m_receivedText->SetText(
            LocalizationStore::Format("Bird-Set-Title", {services.CostumeController->GetLocalizedSetName(m_partId)}));
    }
    if (m_currentHatTierLabel) {
        // The raw bird id is the fallback when the name cannot be localised.
        std::string birdName = m_partId.BirdId;
        if (services.BirdNames && services.Localization) {
            birdName = services.BirdNames->GetLocalizedBirdNameFromCardName(m_partId.BirdId, *services.Localization);
        }
        m_currentHatTierLabel->SetText(LocalizationStore::Format("Transmogrification-Weaker", {birdName}));
    }
    if (services.CostumeController) {
        if (m_hatTier && services.Localization && services.EvolutionController) {
            m_hatTier->SetText(Costumes::CostumeLocalisationHelper::GetLocalisedBestHatTier(
                m_partId.BirdId, true, *services.CostumeController, *services.Localization,
                *services.EvolutionController));
        }
        if (m_flockPower) {
            m_flockPower->SetText(
                DuplicateVisualizationsNumber(services.CostumeController->GetBestOwnedHatMultiplier(m_partId.BirdId)));
        }
    }
    if (m_flockpowerSprite && services.PowerIcons) {
        m_flockpowerSprite->SetSpriteName(services.PowerIcons->GetSpriteNameForCostume(m_partId.SetId));
    }
    if (m_collectLabel) m_collectLabel->SetText(LocalizationStore::Get("Duplicate-Hat-Reward-Footer", true));
    // Alpha and scale are put back here and below because an earlier run's animations may have
    // left other values on the same widgets.
    for (Engine::Widgets::Label* label :
         {m_receivedText.Get(), m_collectLabel.Get(), m_hatPower.Get(), m_bonusHatPowerFlock.Get()}) {
        if (label != nullptr) label->SetAlpha(0.0f);
    }

    const Engine::Vector3 one(1.0f, 1.0f, 1.0f);
    for (Engine::GameObject* object : {m_birdsContainer.Get(), m_cardParent.Get(), m_flockParent.Get()}) {
        if (object != nullptr) object->Transform()->SetLocalScale(one);
    }
    for (Engine::Widgets::Label* label : {m_hatPower.Get(), m_bonusHatPowerFlock.Get(), m_bonusHatPowerCard.Get()}) {
        if (label != nullptr) label->Transform()->SetLocalScale(one);
    }
    if (m_hatTierRoot) m_hatTierRoot->SetValue(0.0f);

    m_card = CreateDuplicateCostumeCard(services.Cards.get(), m_cardParent.Get(), m_card);
    if (m_bonusHatPowerCard) m_bonusHatPowerCard->SetText("+" + std::to_string(DuplicateBonus()));
}

// All waits share one timeline: m_accumulatedDelta is the time asked for so far, m_waitingDelta
// the time passed. Overshoot is carried over: if a wait of 1.5 ends at 1.52, a following wait of
// 0.05 aims at 1.55 and needs only 0.03 more. Once m_fastForward is set, each wait ends at once.
// Waits must run one after another, because two at the same time would both add the frame's delta
// and make the clock run double.
Engine::Routine GUIDuplicateCostumeRewardVisualization::Wait(float seconds) {
    m_accumulatedDelta += seconds;
    Engine::Ref<GUIDuplicateCostumeRewardVisualization> self(this);
    while (!m_fastForward && m_waitingDelta < m_accumulatedDelta) {
        co_yield nullptr;
        if (!self) co_return;
        // Unscaled time keeps the presentation running at normal speed whatever the game's time
        // scale.
        m_waitingDelta += Engine::Time::UnscaledDeltaTime();
    }
}

Engine::Routine GUIDuplicateCostumeRewardVisualization::CardSequence() {
    Engine::Ref<GUIDuplicateCostumeRewardVisualization> self(this);
    if (m_card) {
        m_card->SpawnCardFrontForReward(
            0, m_reward, false,
            Rewards::RewardDisplayContext(std::nullopt, false, false, "", DuplicateVisualizationsRewardSource::Empty));
        m_card->ShowFront();
    }
    if (m_cardTween) m_cardTween->PlayForward();
    if (m_titleTween) m_titleTween->PlayForward();
    if (m_hatTierRoot) m_hatTierRoot->PlayForward();
    auto first = std::make_shared<Engine::Routine>(Wait(1.5f));
    co_yield first;
    if (!self) co_return;
    if (m_card) {
        // Only hidden; the object is destroyed by CreateDuplicateCostumeCard at the next
        // Initialize.
        if (Engine::GameObject* object = m_card->GameObject()) object->SetActive(false);
    }
    if (m_bonustHatPowerCardTween) m_bonustHatPowerCardTween->PlayForward();
    const std::vector<Engine::Ref<Engine::ParticleSystem>> effects = m_smokeEffects;
    for (const auto& effect : effects) {
        if (Engine::ParticleSystem* puff = effect.Get()) puff->Play();
        Audio::AudioManagerPort::PostEvent("Interface/Smoke");
        auto step = std::make_shared<Engine::Routine>(Wait(0.05f));
        co_yield step;
        if (!self) co_return;
    }
    auto afterDust = std::make_shared<Engine::Routine>(Wait(0.05f));
    co_yield afterDust;
    if (!self) co_return;
    auto second = std::make_shared<Engine::Routine>(Wait(1.5f));
    co_yield second;
    if (!self) co_return;
    if (m_cardTween) m_cardTween->PlayReverse();
    if (m_titleTween) m_titleTween->PlayReverse();
    if (m_hatTierRoot) m_hatTierRoot->PlayReverse();
}

Engine::Routine GUIDuplicateCostumeRewardVisualization::BonusLabels() {
    Engine::Ref<GUIDuplicateCostumeRewardVisualization> self(this);
    co_yield nullptr;
    if (!self) co_return;
    // The bonus animation starts after 1.5 seconds in total, and the number changes a further
    // second later.
    for (float seconds : {0.5f, 1.0f}) {
        auto wait = std::make_shared<Engine::Routine>(Wait(seconds));
        co_yield wait;
        if (!self) co_return;
    }
    if (m_bonusAnimator) m_bonusAnimator->Play("DuplicateHat_Add");
    auto wait = std::make_shared<Engine::Routine>(Wait(1.0f));
    co_yield wait;
    if (!self) co_return;
    // Fired without waiting, so the 100 millisecond delay holds up neither the text change nor the
    // end of the routine, and a fast-forward does not shorten it.
    Runtime::Forget(DuplicateVisualizationsPostLater("Interface/RezidEdUrereru/HatBonus", 100));
    // Replaces the value without the bonus that UnlockPart wrote, which makes the number jump, for
    // example from "10" to "12".
    if (m_hatPower) m_hatPower->SetText(PartMultiplierText(false));
}

Engine::Routine GUIDuplicateCostumeRewardVisualization::UnlockPart() {
    Engine::Ref<GUIDuplicateCostumeRewardVisualization> self(this);
    co_yield nullptr;
    if (!self) co_return;
    // Has to be written before BonusLabels runs, as that routine overwrites it with the raised
    // value.
    if (m_hatPower) m_hatPower->SetText(PartMultiplierText(true));
    if (m_bonusHatPowerFlock) m_bonusHatPowerFlock->SetText("+" + std::to_string(DuplicateBonus()));
    auto wait = std::make_shared<Engine::Routine>(Wait(1.0f));
    co_yield wait;
    if (!self) co_return;
    if (m_textTweenIn) m_textTweenIn->PlayForward();
    if (m_collectTweenIn) m_collectTweenIn->PlayForward();
    if (m_currentHatTierLabelTweenIn) m_currentHatTierLabelTweenIn->PlayForward();
    auto bonus = std::make_shared<Engine::Routine>(BonusLabels());
    co_yield bonus;
    if (!self) co_return;
    // Announces the changed costume only after the new multiplier is on screen. Fast-forwarding
    // shortens the waits but skips no step, so the event is still sent then.
    if (std::shared_ptr<GameStates::IEventManager> events = Resolved().Events) {
        events->Send(Costumes::CostumeChangedEventArgs{m_partId});
    }
}

Engine::Routine GUIDuplicateCostumeRewardVisualization::Visualize() {
    if (m_fastForward || !m_reward) co_return;
    Engine::Ref<GUIDuplicateCostumeRewardVisualization> self(this);
    // Rewinding happens before the first yield, so no frame passes with the tweens at the end
    // state of an earlier run.
    if (m_cardTween) m_cardTween->ResetToBeginning();
    if (m_titleTween) m_titleTween->ResetToBeginning();
    if (m_hatTierRoot) m_hatTierRoot->ResetToBeginning();
    co_yield nullptr;
    if (!self) co_return;

    auto card = std::make_shared<Engine::Routine>(CardSequence());
    co_yield card;
    if (!self) co_return;
    if (m_birdFlockTween) m_birdFlockTween->PlayForward();
    auto unlock = std::make_shared<Engine::Routine>(UnlockPart());
    co_yield unlock;
    if (!self) co_return;

    // If m_fastForward was set during the sequences, there is no further wait for input and no
    // stop action is posted for the counter sound.
    if (!m_fastForward) {
        while (!m_fastForward) {
            co_yield nullptr;
            if (!self) co_return;
        }
        Audio::AudioManagerPort::PostEventAction("Interface/WinScreen/Counter", Audio::AudioEventAction::Stop);
    }
    if (m_birdFlockTween) m_birdFlockTween->PlayReverse();
    if (m_bonusAnimator) m_bonusAnimator->Play("DuplicateHat_AlphaZero");
    // On the timeline too: after the tap that ended the wait for input it ends at once.
    auto closing = std::make_shared<Engine::Routine>(Wait(m_cardTween ? m_cardTween->Duration() : 0.0f));
    co_yield closing;
}

// The keys are plain strings that repeat the class names, so renaming a class does not change its
// key by itself.
void RegisterDuplicateCostumeRewardVisualizationComponents() {
    Engine::ComponentRegistry::Register<DuplicateCostumeCoinsRewardVisualization>(
        "DuplicateCostumeCoinsRewardVisualization");
    Engine::ComponentRegistry::Register<GUIDuplicateCostumeRewardVisualization>(
        "GUIDuplicateCostumeRewardVisualization");
}

}  // namespace Brask::Tezra::CostumeChest
