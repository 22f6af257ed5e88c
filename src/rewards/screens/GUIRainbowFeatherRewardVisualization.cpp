/*
 * Runs one rainbow feather handout from the deal to the outro. Initialize clears the previous
 * reward's state, lays out the cards and wires their clicks; it has to run before Visualize, which
 * plays the intro and then polls m_hasSelected. A tap goes through OnCardClicked, which claims
 * m_selectedCard at once and starts FeedSelected; that routine sets m_hasSelected only when
 * feeding is over, and this releases Visualize into its outro. Both routines hold a Ref to the
 * visualization and recheck it after waiting, because the object can be destroyed while they are
 * suspended.
 */
#include "rewards/screens/GUIRainbowFeatherRewardVisualization.h"

#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/IMultiplierLocalization.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/ports/flock/RainbowFeatherFlock.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "server/model/events/EventConfigurations.h"
#include "ui/core/IUICore.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Rewards::Screens {

namespace {

using Events::IEventController;
using GameServer::Common::Models::Events::FeatherFrenzyEventConfiguration;
using GameServer::Common::Models::Events::FeatherSwapEventConfiguration;
using RewardModels::RewardSource;

// Groups played on the one m_eventPlayTween: Intro starts the first two, Visualize the third.
constexpr int32_t kIntroGroup = 24;
constexpr int32_t kIntroArtGroup = 66;
constexpr int32_t kOutroGroup = 34;
// 200 above the default m_cardsRenderQueue of 4760, so the picked card draws over its neighbours
// until Visualize puts its old queue back.
constexpr int32_t kSelectedRenderQueue = 4960;
// The comparison is strict: 8 obtainable cards keep the normal layout, 9 shrink it.
constexpr size_t kCardsBeforeShrinking = 8;

// The built-in tuning values: the frenzy line needs only the running events' multipliers.
class RainbowFeatherBuiltInTuning final : public Classes::IRewardTuning {
public:
    std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData() override { return nullptr; }
};

void RainbowFeatherSetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* found = object.Get()) found->SetActive(active);
}

// Copies the world position once and does not reparent, so the moved object won't follow the
// target afterwards.
void RainbowFeatherMoveOnto(const Engine::Ref<Engine::Transform>& moved, Engine::Transform* target) {
    if (Engine::Transform* transform = moved.Get(); transform != nullptr && target != nullptr)
        transform->SetPosition(target->Position());
}

}  // namespace

// The gems bar's owners set aside for as long as it lives.
class GUIRainbowFeatherRewardVisualization::GemsBarAside {
public:
    // The bar must not be null; Initialize checks that before making one.
    explicit GemsBarAside(Profile::IGemsBarView* bar) : m_bar(bar) { bar->ToggleAllDependencies(false); }
    // The bar may be destroyed first; the Ref is then empty and there is nothing to turn back on.
    ~GemsBarAside() {
        if (Profile::IGemsBarView* bar = m_bar.Get()) bar->ToggleAllDependencies(true);
    }
    // With a copy, the first of the two to die would bring the owners back while the other still
    // wants them aside.
    GemsBarAside(const GemsBarAside&) = delete;
    GemsBarAside& operator=(const GemsBarAside&) = delete;

private:
    Engine::Ref<Profile::IGemsBarView> m_bar;
};

// Constructor and destructor are defined here because the header only forward-declares
// GemsBarAside, and the unique_ptr needs the complete type to delete it.
GUIRainbowFeatherRewardVisualization::GUIRainbowFeatherRewardVisualization() = default;

GUIRainbowFeatherRewardVisualization::~GUIRainbowFeatherRewardVisualization() = default;

void GUIRainbowFeatherRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward,
                                                      int32_t /*renderQueue*/) {
    // Checked before any member changes, so a wrong reward leaves the current state as it was. A
    // null reward casts to null and throws as well.
    auto rainbow = std::dynamic_pointer_cast<Classes::RainbowFeatherReward>(reward);
    if (!rainbow) throw Runtime::InvalidCastException();
    // Has to be released before a new one is made further down. Assigning over a live one would
    // set the bar aside first and then run the old destructor, which turns it back on.
    m_gemsBarAside.reset();
    if (m_feeder) m_feeder->ShutDown();
    m_reward = std::move(rainbow);
    m_flockCards = ::ServiceLocator<Flock::IRainbowFeatherFlock>::Service();
    m_birdCardTransforms.clear();
    if (m_flockCards) {
        for (Engine::Transform* parent : m_flockCards->BirdCardParents(GameObject()))
            m_birdCardTransforms.emplace_back(parent);
    }
    // Removes cards left under the parents by an earlier layout. Counting down keeps the remaining
    // indices valid even if a destroyed child leaves the list at once.
    for (const auto& parent : m_birdCardTransforms) {
        Engine::Transform* transform = parent.Get();
        if (transform == nullptr) continue;
        for (int32_t i = transform->ChildCount() - 1; i >= 0; --i)
            Engine::Object::Destroy(transform->GetChild(i)->GameObject());
    }
    m_layer = layer;
    m_fastForward = false;
    m_hasSelected = false;
    m_selectedCard.reset();
    m_cards.clear();
    if (Engine::PlayTween* events = m_eventPlayTween.Get()) events->Transform()->SetLocalScale(Engine::Vector3::One());
    if (Engine::Widgets::Label* amount = m_amountLabel.Get()) {
        auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
        amount->SetText(locale ? locale->ConvertNumberToString(m_reward->Amount())
                               : std::to_string(m_reward->Amount()));
    }
    // Needs m_reward set, and must precede the layout below, which reads the two event flags it
    // computes.
    ShowEventPanels();

    if (!m_flockCards) {
        Engine::Debug::LogError("The rainbow feather pick has no flock to lay out.");
    } else {
        std::vector<Engine::Transform*> positions;
        // An empty slot is passed on as null instead of being skipped, so positions keep the same
        // indices as m_tweenScaleSelected, which is later indexed by card ID.
        for (const auto& slot : m_tweenScaleSelected)
            positions.push_back(slot.Get() != nullptr ? slot->Transform() : nullptr);
        std::vector<Engine::Transform*> parents;
        for (const auto& parent : m_birdCardTransforms) parents.push_back(parent.Get());
        const auto cards = m_flockCards->ObtainableBirdCards();
        m_cards = m_flockCards->LayOut(GameObject(), cards, positions, parents, layer, m_cardsRenderQueue);
        m_feeder = m_flockCards->Feeder(m_cardFeeder.Get());
        // The handler is stored in the card, so it holds the card weakly; a shared_ptr there would
        // make the card own itself. The Ref covers a click arriving after the visualization is
        // gone.
        Engine::Ref<GUIRainbowFeatherRewardVisualization> self(this);
        for (const auto& card : m_cards) {
            std::weak_ptr<Flock::IRainbowCardButton> clicked = card;
            card->SetClickHandler([self, clicked] {
                auto button = clicked.lock();
                if (GUIRainbowFeatherRewardVisualization* visualization = self.Get(); visualization && button)
                    visualization->OnCardClicked(*button);
            });
        }
        // Counts the obtainable cards, not the buttons that were laid out. With 9 cards and both
        // events running the flock moves to y = 35 and its scale tween ends at 0.88; with one
        // event or none, y is 45.
        if (cards.size() > kCardsBeforeShrinking) {
            // Both events make the title longer.
            const bool bothEvents = m_rainbowSwapRunning && m_frenzyRunning;
            if (Engine::GameObject* flock = m_flock.Get()) {
                Engine::Vector3 position = flock->Transform()->LocalPosition();
                position.y = bothEvents ? 35.0f : 45.0f;
                flock->Transform()->SetLocalPosition(position);
            }
            if (Engine::ScaleTween* scale = m_flockScaleTween.Get()) scale->SetTo(Engine::Vector3(0.88f, 0.88f, 1.0f));
        }
    }

    if (auto core = ::ServiceLocator<Tezra::UI::IUICore>::Service()) {
        if (Profile::IGUIPlayerInfo* info = core->PlayerInfo(); info != nullptr && info->GemsBar() != nullptr)
            m_gemsBarAside = std::make_unique<GemsBarAside>(info->GemsBar());
    }
    // An inactive object skips the deal sound, as a coroutine needs an active object to run on.
    if (GameObject()->ActiveInHierarchy()) StartCoroutine(PostDealSound());
}

// Shows at most one of the three panels. The running flags are set before the early returns, so
// the card layout takes the events into account even when no panel is shown for this reward.
void GUIRainbowFeatherRewardVisualization::ShowEventPanels() {
    HideEventPanels();
    bool& rainbowSwap = m_rainbowSwapRunning;
    bool& frenzy = m_frenzyRunning;
    rainbowSwap = false;
    frenzy = false;
    auto events = ::ServiceLocator<IEventController>::Service();
    if (events) {
        for (const auto& event : events->GetRunningEvents<FeatherSwapEventConfiguration>()) {
            std::shared_ptr<FeatherSwapEventConfiguration> configuration;
            // The first event whose configuration can be read decides, whatever its value; later
            // swap events are not looked at.
            if (event->TryGetConfiguration(*event, configuration)) {
                rainbowSwap = configuration->IsRainbowFeather;
                break;
            }
        }
        frenzy = !events->GetRunningEvents<FeatherFrenzyEventConfiguration>().empty();
    }
    if (!m_reward->MutableAmountEnabled()) return;
    // Rewards from these three sources show no panel. A reward without source info carries on to
    // the choice below.
    if (const auto& info = m_reward->RewardSourceInfo()) {
        const RewardSource source = info->Source();
        if (source == RewardSource::JetpackRunLocal || source == RewardSource::JetpackRunGlobal ||
            source == RewardSource::SeasonPass)
            return;
    }
    if (rainbowSwap && frenzy) {
        RainbowFeatherSetActive(m_rainbowFeatherEventPanelWithFeatherFrenzy, true);
    } else if (rainbowSwap) {
        RainbowFeatherSetActive(m_rainbowFeatherEventPanel, true);
    } else if (frenzy) {
        RainbowFeatherSetActive(m_featherFrenzyEventPanel, true);
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        auto multipliers = ::ServiceLocator<Frameworks::Localization::IMultiplierLocalization>::Service();
        if (Engine::Widgets::Label* label = m_featherFrenzyEventLabel.Get(); label && localization && multipliers) {
            RainbowFeatherBuiltInTuning tuning;
            // Dereferencing events is fine here: frenzy can only be true when the controller was
            // found.
            const int32_t multiplier = Classes::FeatherFrenzyMultiplier(*events, tuning);
            const std::string multiplierText = multipliers->GetMultiplierString(multiplier);
            std::vector<Runtime::FormatArg> arguments;
            arguments.emplace_back(multiplierText);
            label->SetText(localization->Format("Feather-Frenzy-Reward-Description2", arguments));
        }
    }
}

void GUIRainbowFeatherRewardVisualization::HideEventPanels() {
    RainbowFeatherSetActive(m_rainbowFeatherEventPanel, false);
    RainbowFeatherSetActive(m_rainbowFeatherEventPanelWithFeatherFrenzy, false);
    RainbowFeatherSetActive(m_featherFrenzyEventPanel, false);
}

Engine::Routine GUIRainbowFeatherRewardVisualization::PostDealSound() {
    co_yield Engine::WaitForSeconds{0.5f};
    Audio::AudioManagerPort::PostEvent("Interface/CardsDeal");
}

// The group has to be chosen before Play, since one tween component serves several groups in turn.
void GUIRainbowFeatherRewardVisualization::PlayEventGroup(int32_t group, bool forward) {
    if (Engine::PlayTween* tween = m_eventPlayTween.Get()) {
        tween->SetTweenGroup(group);
        tween->Play(forward);
    }
}

Engine::Routine GUIRainbowFeatherRewardVisualization::Intro() {
    PlayEventGroup(kIntroGroup, true);
    PlayEventGroup(kIntroArtGroup, true);
    if (Engine::Animator* art = m_rewardAnimator.Get()) {
        if (Engine::Transform* parent = art->Transform()->Parent(); parent && parent->Parent())
            parent->Parent()->SetPosition(Engine::Vector3::Zero());
    }
    // Hidden while the reward art starts its flight, and shown again after the short wait below.
    RainbowFeatherSetActive(m_flock, false);
    if (Engine::ScaleTween* scale = m_fromRewardTweenScale.Get()) scale->ResetToBeginning();
    if (Engine::PositionTween* flight = m_fromRewardTween.Get()) {
        flight->ResetToBeginning();
        Engine::Transform* moved = flight->Transform();
        // Expresses the world origin in the parent's local space for the tween's start. For an
        // unrotated, unscaled parent at (0, 100, 0) this gives (0, -100, 0).
        const Engine::Vector3 origin =
            moved->Parent() ? moved->Parent()->InverseTransformPoint(Engine::Vector3::Zero()) : Engine::Vector3::Zero();
        flight->SetFrom(origin);
        flight->PlayForward();
    }
    if (Engine::Animator* art = m_rewardAnimator.Get()) art->Play("Unfocus");
    co_yield Engine::WaitForSecondsRealtime{0.1f};
    RainbowFeatherSetActive(m_flock, true);
    // Locks the cards of birds not owned, once the flock is active again.
    if (m_flockCards) {
        for (const auto& card : m_cards) {
            if (!m_flockCards->HasCard(card->CardTemplateIdentifier())) card->PlayLocked();
        }
    }
}

Engine::Routine GUIRainbowFeatherRewardVisualization::Visualize() {
    Engine::Ref<GUIRainbowFeatherRewardVisualization> self(this);
    co_yield Intro();
    while (self.Get() != nullptr && !m_hasSelected) co_yield nullptr;
    if (self.Get() == nullptr) co_return;
    if (m_selectedCard) {
        // Undoes what OnCardClicked did to the card, its render queue and its slot's enlargement,
        // before the outro plays.
        m_selectedCard->SetRenderQueue(m_selectedOldRenderQueue);
        const int32_t slot = m_selectedCard->ID();
        if (slot >= 0 && static_cast<size_t>(slot) < m_tweenScaleSelected.size()) {
            if (Engine::ScaleTween* tween = m_tweenScaleSelected[static_cast<size_t>(slot)].Get()) tween->PlayReverse();
        }
    }
    PlayEventGroup(kOutroGroup, true);
    co_yield Engine::WaitForSecondsRealtime{0.25f};
    if (self.Get() == nullptr) co_return;
    // The same cleanup as in OnDestroy, for a normal end. Doing both is harmless for the gems bar,
    // as resetting an empty pointer does nothing.
    if (m_feeder) m_feeder->ShutDown();
    HideEventPanels();
    m_gemsBarAside.reset();
}

// The order of the checks matters: feeding blocks every tap, then a locked card shows its
// information even if a pick was already made, and only then is a second pick refused.
void GUIRainbowFeatherRewardVisualization::OnCardClicked(Flock::IRainbowCardButton& card) {
    if (m_feeder && m_feeder->IsLevellingUp()) return;
    if (m_flockCards && !m_flockCards->HasCard(card.CardTemplateIdentifier())) {
        m_flockCards->ShowUnlockInformation(card);
        return;
    }
    // m_selectedCard is set on the tap itself, while m_hasSelected waits for the feeding, so this
    // also refuses a tap that falls between the two.
    if (m_selectedCard || !m_reward) return;
    // Finds the shared owner of the card by address, so that it stays alive through the feeding. A
    // card that is not in m_cards leaves m_selectedCard empty and the tap has no effect.
    for (const auto& laidOut : m_cards) {
        if (laidOut.get() == &card) m_selectedCard = laidOut;
    }
    if (!m_selectedCard) return;
    if (Engine::PlayTween* select = m_selectTween.Get()) select->Play(true);
    if (Engine::PlayTween* highlight = m_highlightTween.Get()) highlight->Play(true);
    // Read before the queue is overwritten; Visualize restores this value.
    m_selectedOldRenderQueue = card.RenderQueue();
    card.SetRenderQueue(kSelectedRenderQueue);
    RainbowFeatherMoveOnto(m_cardHighlighterContainer, card.CardTransform());
    const int32_t slot = card.ID();
    // The sign is tested first because a negative ID cast to size_t would become a huge index.
    if (slot >= 0 && static_cast<size_t>(slot) < m_tweenScaleSelected.size()) {
        if (Engine::ScaleTween* tween = m_tweenScaleSelected[static_cast<size_t>(slot)].Get()) tween->PlayForward();
    }
    RainbowFeatherMoveOnto(m_cardFeedingParent, card.CardTransform());
    // Set up before FeedSelected starts, as that routine polls the feeder's IsLevellingUp.
    if (m_feeder) m_feeder->Setup(card, m_reward->Amount(), m_layer);
    StartCoroutine(FeedSelected(Engine::Ref<GUIRainbowFeatherRewardVisualization>(this)));
    if (Engine::PlayTween* highlight = m_highlightTween.Get()) highlight->Play(false);
}

Engine::Routine GUIRainbowFeatherRewardVisualization::FeedSelected(
    Engine::Ref<GUIRainbowFeatherRewardVisualization> self) {
    // Drops a continue pressed before the pick, which would otherwise cut this transfer short.
    m_fastForward = false;
    if (Engine::Animator* art = m_rewardAnimator.Get()) art->SetTrigger("TransferTokens");
    // One frame passes before the first poll. Without a feeder the loop below ends at once and the
    // pick still completes.
    co_yield nullptr;
    while (self.Get() != nullptr && m_feeder && m_feeder->IsLevellingUp() && !m_fastForward) co_yield nullptr;
    if (self.Get() == nullptr || !m_selectedCard || !m_reward) co_return;
    // The reward learns the bird before m_hasSelected is set, so the outro cannot begin ahead of
    // it.
    m_reward->OnUserSelectedBirdToFeed(m_selectedCard->CardTemplateIdentifier());
    m_hasSelected = true;
}

// Covers a visualization destroyed before Visualize reached its own cleanup; the base class goes
// last.
void GUIRainbowFeatherRewardVisualization::OnDestroy() {
    m_gemsBarAside.reset();
    if (m_feeder) m_feeder->ShutDown();
    UI::GUIRewardVisualization::OnDestroy();
}

}  // namespace Brask::Tezra::Rewards::Screens
