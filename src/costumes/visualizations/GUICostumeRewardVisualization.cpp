/*
 * Presents a newly won costume part as a timed sequence. Initialize turns the reward into a part
 * id and source, works out two flags (basic set complete, best owned hat) and blanks the widgets,
 * so it has to run before Visualize. Visualize then chains the chest card, the intro, UnlockPart,
 * a pause, the wait for a tap and the outro. The best-hat flag decides whether the tier panel
 * appears inside UnlockPart or only after the pause. Services are looked up at each use, and steps
 * whose service is missing are skipped.
 */
#include "costumes/visualizations/GUICostumeRewardVisualization.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/GivenOrLocated.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/CostumeController.h"
#include "costumes/RewardCostumeCardVisualProvider.h"
#include "costumes/texts/CostumeLocalisationHelper.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "flock/birds/BirdLocalizationHelper.h"
#include "flock/power/PowerChangeAnimators.h"
#include "game/orchestration/events/EventManager.h"
#include "rewards/classes/CostumeRewards.h"
#include "ui/widgets/RewardIcons.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberFormatting.h"
#include "social/clans/ClanController.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/ports/costumes/CostumeController.h"
#include "ui/widgets/GUIFlairBanner.h"

namespace Brask::Tezra::Costumes::Visualizations {

namespace {

using CostumeVisualizationSource = ::Brask::Tezra::Rewards::RewardModels::RewardSource;
using CostumeVisualizationTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;
using ::Brask::Tezra::Frameworks::Localization::LocalizationStore;

// The clan's answer to the hub message, as a task that faults when the server refused it.
Runtime::Task<void> CostumeVisualizationHubAnswer(Social::ClanAnswer<std::string> answer) {
    Online::HttpResponse<std::string> response = co_await BraskTaskExtensions::ToTask(answer);
    if (!response.IsSuccessful()) {
        throw Runtime::InvalidOperationException("The clan hub message of a legendary hat failed: " +
                                                 response.Error->message);
    }
}

}  // namespace

// Fills the gaps in a copy, so m_services keeps just what SetServices gave it and empty entries
// are looked up again on each call. An entry can still be null afterwards, which is why callers
// test the ones they use.
GUICostumeRewardVisualization::Services GUICostumeRewardVisualization::Resolved() const {
    Services s = m_services;
    if (!s.Events) s.Events = GameStates::EventManager::Instance();
    s.CostumeController = ::GivenOrLocated(s.CostumeController);
    s.EvolutionController = ::GivenOrLocated(s.EvolutionController);
    s.Localization = ::GivenOrLocated(s.Localization);
    s.BirdNames = ::GivenOrLocated(s.BirdNames);
    s.PowerIcons = ::GivenOrLocated(s.PowerIcons);
    s.Clans = ::GivenOrLocated(s.Clans);
    return s;
}

// Falls back to the raw bird id when the name helper or the localization adapter is missing, so
// texts built from it still name the bird.
std::string GUICostumeRewardVisualization::BirdName() const {
    const Services services = Resolved();
    if (services.BirdNames && services.Localization)
        return services.BirdNames->GetLocalizedBirdNameFromCardName(m_partId.BirdId, *services.Localization);
    return m_partId.BirdId;
}

void GUICostumeRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*,
                                               ::Brask::Tezra::Rewards::RewardPtr reward, int32_t renderQueue) {
    // The cast is checked before any member changes, so a reward of the wrong class throws and
    // leaves the previous state intact.
    auto costume = std::dynamic_pointer_cast<::Brask::Tezra::Rewards::Classes::CostumeReward>(reward);
    if (!costume) throw Runtime::ArgumentException("Reward is not a CostumeReward", "reward");
    m_costumeReward = std::move(costume);
    m_rewardSource = m_costumeReward->RewardSource();
    m_partId = m_costumeReward->CostumePartId();
    m_renderQueue = renderQueue;
    // Drops a tap left over from an earlier reward; otherwise WaitForInput would return at once.
    m_fastForward = false;
    if (Run::GUIFlairBanner* banner = m_flairBanner.Get()) banner->Hide();

    const Services services = Resolved();
    CostumeController* costumes = services.CostumeController.get();
    // Without a costume controller both flags are false: no slingshot sequence plays and the tier
    // panel is not delayed.
    m_upgradedSlingshot = costumes != nullptr && costumes->IsEntireBasicSetOwned(m_partId.SetId);
    // Asks with events counted, while UnlockPart asks with false before equipping. The two answers
    // may differ, so a part can get the delayed panel and still not be equipped.
    m_showingBetterHatTierAnimation = costumes != nullptr && costumes->IsBestOwnedHat(m_partId, true);
    if (m_showingBetterHatTierAnimation) {
        if (Engine::Widgets::Label* label = m_currentHatTierLabel.Get()) label->SetText("");
    }

    if (Engine::Widgets::Label* received = m_receivedText.Get()) {
        received->SetText(LocalizationStore::Format(
            "Bird-Set-Title", {costumes != nullptr ? costumes->GetLocalizedSetName(m_partId) : m_partId.SetId}));
    }
    // Blanked first because the branches further down may set no text at all, and the label would
    // then keep the words of the previous reward.
    if (Engine::Widgets::Label* collect = m_collectLabel.Get()) collect->SetText("");
    if (Engine::AlphaTween* vignette = m_slingshotVignetteTweener.Get()) vignette->SetValue(0.0f);
    for (Engine::Widgets::Label* label : {m_currentHatTierLabel.Get(), m_hatTier.Get()}) {
        if (label != nullptr) label->SetText("");
    }
    // The panel stays hidden until ShowHatTierPanel switches it on.
    if (Engine::GameObject* root = m_hatTierRoot.Get()) root->SetActive(false);
    if (Engine::GameObject* birds = m_birdsContainer.Get())
        birds->Transform()->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));

    if (Engine::Widgets::Label* collect = m_collectLabel.Get(); collect != nullptr && costumes != nullptr) {
        // An evolution event hat gets a subheader naming its bird, and this test comes before the
        // exclusion test. Other sets get the general header, unless they are excluded from
        // rewards; then the label stays empty.
        if (costumes->IsEvolutionEventHat(m_partId.SetId)) {
            collect->SetText(LocalizationStore::Format("EvolutionLevel_Subheader", {BirdName()}));
        } else if (!costumes->IsSetExcludedFromRewards(m_partId.SetId)) {
            collect->SetText(LocalizationStore::Get("Bird-Set-Header", true));
        }
    }

    // Held as a handle to a component that may be absent; UnlockPart then skips the upgrade
    // sequence.
    m_slingshotLevelupAnimator = Engine::Ref<BuildYourDeck::GUISlingshotLevelupAnimator>(
        GetComponent<BuildYourDeck::GUISlingshotLevelupAnimator>());
    // For other sources m_card keeps whatever it held before, so Visualize checks the source as
    // well as the card.
    if (m_rewardSource == CostumeVisualizationSource::CostumeChest) {
        Engine::GameObject* parent = cardParent.Get();
        m_card = RewardCostumeCardVisualProvider::CreateMadnessCard(
            m_renderQueue, m_card, parent != nullptr ? parent->Transform() : nullptr, CardScale());
    }
}

// Ends at once if Initialize has not stored a reward. The component can be destroyed while the
// routine is suspended, so the self handle is tested after a yield before any member is touched
// again.
Engine::Routine GUICostumeRewardVisualization::Visualize() {
    if (!m_costumeReward) co_return;
    Engine::Ref<GUICostumeRewardVisualization> self(this);
    if (m_rewardSource == CostumeVisualizationSource::CostumeChest && m_card) {
        co_yield RewardCostumeCardVisualProvider::ShowCostumeCardForDuration(
            m_partId, m_card, cardTween, m_birdsContainer, kCardSeconds, CostumeVisualizationTier::Basic);
        if (!self) co_return;
    }

    if (Engine::ScaleTween* intro = m_introTween.Get()) intro->PlayForward();
    co_yield UnlockPart();
    if (!self) co_return;

    // Leaves the unlocked bird on view for a moment, half a second by default, before a better
    // tier is announced.
    co_yield Engine::WaitForSecondsRealtime{m_showFlockBeforeNewTier};
    if (!self) co_return;

    // UnlockPart has kept the panel hidden in this case. When the flag is false it has already
    // filled and shown it, so nothing is left to do here.
    if (m_showingBetterHatTierAnimation) {
        co_yield nullptr;
        if (!self) co_return;
        FillHatTierPanel();
        ShowHatTierPanel();
    }

    co_yield WaitForInput();
    if (!self) co_return;

    if (Engine::PlayTween* titles = m_titleTextsTween.Get()) titles->Play(false);
    // Fetched again after the wait, since the tween may have been destroyed in the meantime. The
    // routine then lasts as long as the reverse tween, so whoever runs it does not move on in the
    // middle of the outro.
    Engine::ScaleTween* intro = m_introTween.Get();
    if (intro != nullptr) {
        intro->PlayReverse();
        co_yield Engine::WaitForSecondsRealtime{intro->Duration()};
    }
}

Engine::Routine GUICostumeRewardVisualization::WaitForInput() {
    Engine::Ref<GUICostumeRewardVisualization> self(this);
    // The flag is cleared only here and in Initialize, so a tap made during the card or the unlock
    // still counts and the loop then ends without yielding a frame. Several taps before this point
    // count as one.
    while (!m_fastForward) {
        co_yield nullptr;
        if (!self) co_return;
    }
    m_fastForward = false;
    Audio::AudioManagerPort::PostEventAction("Interface/WinScreen/Counter", Audio::AudioEventAction::Stop);
}

// Does the actual unlocking between intro and pause: the tier panel, equipping or announcing the
// part, the clan message, and last the slingshot sequence.
Engine::Routine GUICostumeRewardVisualization::UnlockPart() {
    Engine::Ref<GUICostumeRewardVisualization> self(this);
    co_yield nullptr;
    if (!self) co_return;

    if (m_showingBetterHatTierAnimation) {
        if (Engine::GameObject* root = m_hatTierRoot.Get()) root->SetActive(false);
    } else {
        FillHatTierPanel();
        ShowHatTierPanel();
    }

    const Services services = Resolved();
    if (CostumeController* costumes = services.CostumeController.get()) {
        // Only a part that is best without event bonuses is equipped. Any other leaves the current
        // hat on and is announced by event, provided there is an event manager.
        if (costumes->IsBestOwnedHat(m_partId, false)) {
            costumes->Equip(m_partId);
        } else if (services.Events) {
            services.Events->Send(CostumeChangedEventArgs{m_partId});
        }
        // Checked whether or not the part was equipped. The set id serves as the costume name in
        // this lookup.
        if (costumes->GetTierIdByCostumeName(m_partId.SetId) ==
            GameServer::Common::Models::Costumes::CostumeTierId::Legendary) {
            SendLegendaryHubMessage();
        }
    }

    if (m_upgradedSlingshot) {
        co_yield Engine::WaitForSeconds{kSlingshotDelaySeconds};
        if (!self) co_return;
        // A local copy of the handle, so nothing after this line depends on a member while the
        // sequence plays.
        Engine::Ref<BuildYourDeck::GUISlingshotLevelupAnimator> animator = m_slingshotLevelupAnimator;
        if (BuildYourDeck::GUISlingshotLevelupAnimator* slingshot = animator.Get()) {
            co_yield slingshot->PlayUpgradeSequence(BuildYourDeck::SlingshotUpgradeType::SetCompleted);
        }
    }
}

// Sends without waiting, so a slow or refused message does not hold up the hand-out.
void GUICostumeRewardVisualization::SendLegendaryHubMessage() {
    std::shared_ptr<Social::ClanController> clans = Resolved().Clans;
    if (!clans) return;
    try {
        Utility::Async::AsyncHelper::Forget(CostumeVisualizationHubAnswer(
            clans->SendHubMessage(GameServer::Common::Models::Clans::HubMessageType::ObtainLegendaryHat, {})));
    } catch (...) {
        // A throw while the message is being sent becomes a faulted task and goes through the same
        // Forget as a refused answer. Neither kind of failure breaks off UnlockPart.
        Utility::Async::AsyncHelper::Forget(Runtime::FromException<void>(std::current_exception()));
    }
}

// Each widget is filled on its own, so a missing label or service leaves out just that piece.
// Without a costume controller the texts stay as Initialize left them.
void GUICostumeRewardVisualization::FillHatTierPanel() {
    const Services services = Resolved();
    CostumeController* costumes = services.CostumeController.get();
    if (costumes == nullptr) return;
    if (Engine::Widgets::Label* tier = m_hatTier.Get();
        tier != nullptr && services.Localization && services.EvolutionController) {
        tier->SetText(CostumeLocalisationHelper::GetLocalisedBestHatTier(
            m_partId.BirdId, true, *costumes, *services.Localization, *services.EvolutionController));
    }
    if (Engine::Widgets::Label* current = m_currentHatTierLabel.Get())
        current->SetText(LocalizationStore::Format("Transmogrification-Weaker", {BirdName()}));
    // This is the multiplier of the bird's best owned hat, which need not be the new part, while
    // the sprite below follows the new part's set.
    if (Engine::Widgets::Label* power = m_flockPower.Get())
        power->SetText(Runtime::ToString(costumes->GetBestOwnedHatMultiplier(m_partId.BirdId)));
    if (Engine::Widgets::Sprite* sprite = m_flockpowerSprite.Get(); sprite != nullptr && services.PowerIcons)
        sprite->SetSpriteName(services.PowerIcons->GetSpriteNameForCostume(m_partId.SetId));
}

// Reached once per run: from UnlockPart when the new part is not the best hat, otherwise from
// Visualize after the pause.
void GUICostumeRewardVisualization::ShowHatTierPanel() {
    if (Engine::GameObject* root = m_hatTierRoot.Get()) root->SetActive(true);
    if (Engine::PlayTween* titles = m_titleTextsTween.Get()) titles->Play(true);
}

}  // namespace Brask::Tezra::Costumes::Visualizations
