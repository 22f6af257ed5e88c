/*
 * Runs the shows for extra cards and infinite hearts, sets the star display of costume rewards,
 * and holds the default type check for visualizations. For cards and hearts, Initialize validates
 * the reward and prepares the visuals, and Visualize plays them over several frames. The card
 * routine polls a flag for continue. The hearts routine nests further routines and can also have
 * its current wait cancelled, so its flag stays set until the next Initialize.
 */
#include "rewards/ui/handout/RewardHandoutVisualizations.h"

#include <algorithm>

#include "bootstrap/localization/LocalizationStore.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::Rewards::UI {

using Frameworks::Localization::LocalizationStore;
using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;

bool GUIRewardVisualization::CanResolve(const IReward& reward) {
    // Matches by reward type only; subclasses that depend on the reward's content override this.
    return std::find(m_supportedRewards.begin(), m_supportedRewards.end(), reward.RewardType()) !=
           m_supportedRewards.end();
}

// ---- extra card ----

void GUIExtraCardRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, RewardPtr reward,
                                                 int32_t renderQueue) {
    // A null reward fails this cast too and throws the same exception, before anything has been
    // changed.
    if (!dynamic_cast<const Screens::IExtraCardReward*>(reward.get())) {
        throw Runtime::ArgumentException("The extra card visualization shows extra card rewards only.");
    }
    m_reward = std::move(reward);
    std::shared_ptr<Screens::IRewardArt> art = ServiceLocator<Screens::IRewardArt>::Service();
    // The container is made here and destroyed at the end of Visualize. Its queue is 50 above the
    // given one, so 3000 becomes 3050. Without the art service the reference is empty and the text
    // is shown alone.
    m_container = art ? Engine::Ref<Engine::GameObject>(art->CreateContainerWithAmountLabel(
                            m_reward, Rewards::Size::Large, RewardContainerType::WithArt, renderQueue + 50, ""))
                      : Engine::Ref<Engine::GameObject>();
    m_fastForward = false;
    if (m_textTweenIn) m_textTweenIn->PlayForward();
    if (m_receivedText) {
        m_receivedText->SetText(LocalizationStore::Format("Extra-Card-DC-GRX-Reward", {m_reward->RewardName()}));
    }
    if (m_container && m_rewardContentParent) {
        Engine::Transform* transform = m_container->Transform();
        transform->SetParent(m_rewardContentParent.Get(), false);
        // Set after parenting, because local position and scale are relative to the new parent.
        transform->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
        transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    }
}

Engine::Routine GUIExtraCardRewardVisualization::Visualize() {
    while (!m_fastForward) co_yield nullptr;
    if (m_textTweenOut) {
        // The delay is cleared so that the fade starts at once. Its 0.1 s must match the wait
        // below, or the container would go before or after the text.
        m_textTweenOut->SetDelay(0.0f);
        m_textTweenOut->SetDuration(0.1f);
        m_textTweenOut->PlayReverse();
    }
    const Engine::WaitForSecondsRealtime fade(0.1f);
    co_yield fade;
    m_fastForward = false;
    if (m_container) Engine::Object::Destroy(m_container.Get());
    // Emptied so that no later code reaches the destroyed object.
    m_container = Engine::Ref<Engine::GameObject>();
    const auto* card = dynamic_cast<const Screens::IExtraCardReward*>(m_reward.get());
    // Sent last, once the visuals are gone. A card named "Comet" gives "extra_card_gained_Comet".
    if (auto events = ServiceLocator<GameStates::IEventManager>::Service(); events && card) {
        events->Send(Tezra::UI::PopupClosedEvent("extra_card_gained_" + card->CardName(), card->ExtraCardSource(), ""));
    }
}

// ---- infinite hearts ----

void GUIInfiniteHeartRewardVisualization::SetFastForward(bool value) {
    // A skip can't be taken back: false is ignored and Initialize alone clears the flag.
    if (!value) return;
    m_fastForwarded = true;
    // Cancelling ends the wait in progress; the flag set before it covers the steps that have not
    // started yet.
    if (m_currentWait) m_currentWait->Cancel();
}

void GUIInfiniteHeartRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, RewardPtr reward, int32_t) {
    auto* hearts = dynamic_cast<Classes::InfiniteHeartReward*>(reward.get());
    if (!hearts) throw Runtime::ArgumentException("The infinite hearts visualization shows infinite hearts only.");
    m_fastForwarded = false;
    // A finished wait of the last reward is let go, so that an early continue doesn't cancel it
    // again.
    m_currentWait.reset();
    m_reward = std::move(reward);
    std::shared_ptr<Profile::IEnergyBarProvider> bars = ServiceLocator<Profile::IEnergyBarProvider>::Service();
    m_energyBar = bars ? bars->EnergyBar() : nullptr;
    if (m_textLabel) m_textLabel->SetText(LocalizationStore::Format("Infinite-Lives-Text", {hearts->Amount()}));
    if (m_energyBar) m_energyBar->PrepareInfiniteEnergyAnimation(hearts->HeartsBeforeConsuming());
}

Engine::Routine GUIInfiniteHeartRewardVisualization::WaitOrSkip(float seconds) {
    // The flag is passed in so that a wait created after continue was pressed knows of the skip,
    // since no later Cancel call will come for it.
    m_currentWait = std::make_shared<Commons::YieldInstruction::CancelableWaitForSeconds>(seconds, m_fastForwarded);
    // The local pointer keeps the wait alive while the routine is suspended, even if Initialize
    // resets the member meanwhile.
    std::shared_ptr<Commons::YieldInstruction::CancelableWaitForSeconds> wait = m_currentWait;
    co_yield wait;
}

Engine::Routine GUIInfiniteHeartRewardVisualization::EnergyBarSequence() {
    auto beforeEntrance = std::make_shared<Engine::Routine>(WaitOrSkip(m_energyBarBeforeEntranceDelay));
    co_yield beforeEntrance;
    // Checked after the first delay, so that pause is kept even when there is no bar to show.
    if (!m_energyBar) co_return;
    // Skipped before the entrance: the bar goes straight to its final look, and no dependency has
    // been added that would need removing.
    if (m_fastForwarded) {
        m_energyBar->ShowInfiniteEnergyLook();
        co_return;
    }
    // Paired with RemoveDependency below. No return lies between the two; an early exit added
    // there would have to remove the dependency first.
    m_energyBar->AddDependency(this, true);
    const Engine::WaitForSecondsRealtime afterEntrance(m_energyBarAfterEntranceDelay);
    co_yield afterEntrance;
    // The animation gets a callback instead of a wait to cancel, so it can ask for itself whether
    // to go on.
    std::function<bool()> keepGoing = [this] { return !m_fastForwarded; };
    auto animation = std::make_shared<Engine::Routine>(m_energyBar->PlayInfiniteEnergyAnimation(keepGoing));
    co_yield animation;
    // If continue was pressed during the animation, the flag is already set when this wait is
    // created.
    auto beforeExit = std::make_shared<Engine::Routine>(WaitOrSkip(m_energyBarBeforeExitDelay));
    co_yield beforeExit;
    m_energyBar->RemoveDependency(this, true);
    // Like the pause after the entrance, this one is a plain wait that continue doesn't cut.
    const Engine::WaitForSecondsRealtime afterExit(m_energyBarAfterExitDelay);
    co_yield afterExit;
}

Engine::Routine GUIInfiniteHeartRewardVisualization::Visualize() {
    if (m_textTween) m_textTween->PlayForward();
    const Engine::WaitForSecondsRealtime show(m_showTextTweenDuration);
    co_yield show;
    auto sequence = std::make_shared<Engine::Routine>(EnergyBarSequence());
    // The text stays up until the whole bar sequence has ended; only then is it tweened out.
    co_yield sequence;
    if (m_textTween) {
        m_textTween->SetDelay(0.0f);
        m_textTween->SetDuration(m_hideTextTweenDuration);
        m_textTween->PlayReverse();
    }
    // Uses the same duration as the reversed tween, so the routine ends when the text is out.
    const Engine::WaitForSecondsRealtime hide(m_hideTextTweenDuration);
    co_yield hide;
}

// ---- costume stars ----

void CostumeRewardContainerDisplaySetter::Show(RewardPtr reward) {
    if (!reward || !m_costumeStars) return;
    // Tier values start from zero while at least one star is filled: a value of 0 gives 1 star, a
    // value of 2 gives 3.
    auto starsOf = [](CostumeEvolutionTier tier) { return static_cast<int32_t>(tier) + 1; };
    if (const auto* costume = dynamic_cast<const Classes::CostumeReward*>(reward.get())) {
        std::shared_ptr<Costumes::IEvolutionController> evolution =
            ServiceLocator<Costumes::IEvolutionController>::Service();
        // A part that can't go beyond Basic has no evolution to show, so the stars are left as
        // they are.
        if (!evolution || evolution->GetMaxEvolutionTier(costume->CostumePartId()) == CostumeEvolutionTier::Basic)
            return;
        CostumeEvolutionTier owned = CostumeEvolutionTier::Basic;
        // Set again because a failed lookup may have written to the output; a part that isn't
        // owned counts as Basic.
        if (!evolution->TryGetOwnedEvolution(costume->CostumePartId(), owned)) owned = CostumeEvolutionTier::Basic;
        m_costumeStars->GameObject()->SetActive(true);
        m_costumeStars->FillStars(starsOf(owned));
        return;
    }
    // An evolution reward carries its own target tier, so this branch needs no controller and
    // shows the tier being reached, not the owned one.
    if (const auto* evolution = dynamic_cast<const Classes::CostumeEvolutionReward*>(reward.get())) {
        m_costumeStars->GameObject()->SetActive(true);
        m_costumeStars->FillStars(starsOf(evolution->TargetEvolutionTier()));
    }
}

}  // namespace Brask::Tezra::Rewards::UI
