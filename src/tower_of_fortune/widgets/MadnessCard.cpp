/*
 * Decides how a tower card flips, which front it shows and which reveal effects run, leaving the
 * drawing to a view. Move stores one pending move; Update advances it, turns the card through
 * FlipCardFront at half the duration and finishes it at the full duration. FlipCardFront picks the
 * front by the content's dynamic type, and a front that is drawn ends in SpawnRevealEffect, which
 * lists the tier effects for Update to count down. The owner must keep calling Update, or neither
 * moves nor tier effects run out.
 */
#include "tower_of_fortune/widgets/MadnessCard.h"

#include <algorithm>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "rewards/ports/tower_of_fortune/RezidEdUrereruAudioActions.h"
#include "runtime/Exception.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"
#include "tower_of_fortune/model/cards/Card.h"

namespace Brask::Tezra::RezidEdUrereru::UI::Card {

using RewardType = GameServer::Common::Models::Rewards::RewardType;

std::optional<TierReveal> RevealForTier(int32_t tier) {
    switch (tier) {
        case 1:
            return TierReveal{"Rare", RevealEffect::Common, 2.0f, true};
        case 2:
            return TierReveal{"Rare", RevealEffect::Uncommon, 2.0f, true};
        case 3:
            return TierReveal{"Rare", RevealEffect::Rare, 2.0f, true};
        case 4:
            return TierReveal{"Magical", RevealEffect::Magic, 2.5f, true};
        case 5:
            return TierReveal{"Epic", RevealEffect::Epic, 3.0f, false};
        default:
            break;
    }
    // Higher tiers share the top effect, so tier 9 gets Legendary for 4 seconds, while 0 and
    // negative tiers reach the empty result.
    if (tier >= 6) return TierReveal{"Legendary", RevealEffect::Legendary, 4.0f, false};
    return std::nullopt;
}

MadnessCardPresenter::MadnessCardPresenter(std::shared_ptr<IMadnessCardView> view, MadnessCardServices services)
    : m_view(std::move(view)), m_services(std::move(services)) {}

// Only one move is kept: a new call replaces a pending one, whose callbacks then no longer run.
// The content is held by shared pointer until the turn reads it.
void MadnessCardPresenter::Move(Engine::Transform* target, float duration, CardFlipAction flipAction, bool inFocus,
                                std::shared_ptr<const Cards::ICardContent> content, int32_t rewardRarity,
                                std::function<void()> onDone, std::function<void()> onTurn) {
    if (m_services.Events) m_services.Events->Send(RezidEdUrereruAudioActionsEventArgs{"CardFlip", false, 0.0f});
    m_view->SetColliderEnabled(false);
    m_view->StartMove(target, duration);
    m_move = PendingMove{0.0f,         duration,          false,
                         flipAction,   inFocus,           std::move(content),
                         rewardRarity, std::move(onDone), std::move(onTurn)};
    // Runs the checks at once: a duration of 0 turns the card and finishes the move, callbacks
    // included, before Move returns. With 0.6 nothing turns yet, as 0 is below 0.3.
    Update(0.0f);
}

void MadnessCardPresenter::Update(float realSeconds) {
    for (RunningEffect& effect : m_effects) effect.Left -= realSeconds;
    for (const RunningEffect& effect : m_effects)
        if (effect.Left <= 0.0f) m_view->SetRevealEffectShown(effect.Effect, false);
    std::erase_if(m_effects, [](const RunningEffect& e) { return e.Left <= 0.0f; });

    if (!m_move) return;
    m_move->Elapsed += realSeconds;
    if (!m_move->Turned && m_move->Elapsed >= m_move->Duration / 2) {
        // Set before the flip, so a flip that throws for missing art is not tried again by the
        // next Update.
        m_move->Turned = true;
        FlipCardFront(m_move->FlipAction, m_move->InFocus, m_move->Content.get(), m_move->RewardRarity);
        if (m_move && m_move->OnTurn) {
            // The callback may call Move, which overwrites m_move. Running a copy keeps the
            // function alive meanwhile, and m_move is tested again below for the same reason.
            auto onTurn = m_move->OnTurn;
            onTurn();
        }
    }
    if (m_move && m_move->Turned && m_move->Elapsed >= m_move->Duration) {
        // Taken out before the reset, so the callback runs with IsMoving already false and can
        // start the next move without it being cleared here.
        auto onDone = std::move(m_move->OnDone);
        m_move.reset();
        m_view->CaptureScale();
        m_view->SetColliderEnabled(true);
        if (onDone) onDone();
    }
}

void MadnessCardPresenter::FlipCardFront(CardFlipAction flipAction, bool inFocus, const Cards::ICardContent* content,
                                         int32_t rewardRarity) {
    if (flipAction == CardFlipAction::ShowBack) {
        m_view->ShowFrontSide(false);
        m_view->RemoveArt();
        return;
    }
    if (flipAction != CardFlipAction::ShowFront) return;
    m_view->ShowFrontSide(true);
    // Tower cards are tested first because a reward card among them can supply its own tier. Null
    // content matches neither cast and leaves a front without new art.
    if (const auto* card = dynamic_cast<const Cards::Card*>(content)) {
        SpawnCardFrontForRezidEdUrereru(inFocus, *card, rewardRarity);
    } else if (const auto* rewardContent = dynamic_cast<const Cards::IRewardCardContent*>(content)) {
        SpawnCardFrontForReward(inFocus, rewardContent->Reward(), rewardRarity);
    }
}

void MadnessCardPresenter::SpawnCardFrontForRezidEdUrereru(bool inFocus, const Cards::ICardContent& card,
                                                           int32_t rewardRarity) {
    if (dynamic_cast<const Cards::PigCard*>(&card)) {
        m_view->SetPigBackground();
        // The art has to be in place before SetPigAnimated, which switches parts looked up while
        // placing it.
        PlaceArt(PIG_ART, true);
        m_view->SetPigAnimated(inFocus);
        SpawnRevealEffect(inFocus, 0);
    } else if (const auto* reward = dynamic_cast<const Cards::RewardCard*>(&card)) {
        // The caller's rarity wins; without one the card's own tier is shown.
        if (rewardRarity <= 0 && reward->Tier() >= 1) rewardRarity = reward->Tier();
        SpawnCardFrontForReward(inFocus, reward->Reward(), rewardRarity);
    } else if (const auto* detector = dynamic_cast<const PigDetectorCard*>(&card)) {
        const int32_t rarity = static_cast<int32_t>(detector->Detector().Rarity);
        m_view->SetRarityBackground(rarity);
        PlaceArt(PIG_DETECTOR_ART, false);
        m_view->SetPigDetectorQuantity(detector->Detector().Charges);
        SpawnRevealEffect(inFocus, rarity);
    }
}

void MadnessCardPresenter::SpawnCardFrontForReward(bool inFocus, const Rewards::RewardPtr& reward,
                                                   int32_t rewardRarity) {
    if (!reward) return;
    const RewardType type = reward->RewardType();
    if (type == RewardType::Costume || type == RewardType::DuplicateCostume) {
        // The hat set's rarity, when there is one, replaces the caller's for both the background
        // and the tier effect: a caller's 2 with a set rarity of 5 ends in the Epic reveal.
        if (m_services.CostumeRarity)
            if (std::optional<int32_t> rarity = m_services.CostumeRarity(*reward)) rewardRarity = *rarity;
        m_view->SetRarityBackground(rewardRarity);
        m_view->SetEventHighlight(m_services.IsRunningEventHat && m_services.IsRunningEventHat(*reward));
    } else if (type == RewardType::Jackpot) {
        m_view->SetRarityBackground(rewardRarity);
    } else {
        m_view->SetEventHighlight(false);
        m_view->SetRarityBackground(rewardRarity);
    }
    // The reward's art comes with the plain reveal.
    SpawnRevealEffect(inFocus, 0);
    m_view->PlaceRewardArt(reward);
    if (ExtraFoodReward) {
        // Not kept as the card's art, so the reward container placed above stays the art that
        // RemoveArt takes away.
        PlaceArt(APPLE_ART, false);
        m_view->SetAppleQuantity(ExtraFoodReward->Amount());
    }
    SpawnRevealEffect(inFocus, rewardRarity);
}

void MadnessCardPresenter::SpawnRevealEffect(bool inFocus, int32_t tier) {
    if (!inFocus) return;
    if (std::optional<TierReveal> reveal = RevealForTier(tier)) {
        if (m_services.Events) m_services.Events->Send(TowerOfFortune::CardRewardTiersAudioEventArgs{reveal->Sound});
        m_view->SetRevealEffectShown(reveal->Effect, true);
        m_effects.push_back({reveal->Effect, reveal->Seconds});
        if (reveal->KeptAsActive) m_activeRevealEffect = reveal->Effect;
    }
    m_view->PlayPlainRevealEffect();
}

void MadnessCardPresenter::HideRevealEffect() {
    if (!m_activeRevealEffect) return;
    const RevealEffect effect = *m_activeRevealEffect;
    m_view->SetRevealEffectShown(effect, false);
    // Dropping the entries matters as much as hiding: a leftover countdown would later cut short a
    // new run of the same effect.
    std::erase_if(m_effects, [effect](const RunningEffect& e) { return e.Effect == effect; });
}

void MadnessCardPresenter::PlaceArt(const std::string& name, bool keepAsArt) {
    const std::string path = std::string(RESOURCE_BASE_FOLDER) + name;
    if (!m_view->PlaceArt(path, keepAsArt))
        throw Runtime::InvalidOperationException("Unable to load resource at " + path);
}

}  // namespace Brask::Tezra::RezidEdUrereru::UI::Card
