#pragma once
// What one playing card of the tower does when it moves and turns: the flip sound and a collider
// that is off during a move, the turn half-way, the front for a pig, a reward or a pig detector,
// and the reveal effect of the reward's tier. The presenter decides; the card's scene component
// (tweens, sprites, effects, art templates) draws. Moves and effect times run in real time: the
// component calls Update with unscaled seconds.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rewards/core/IReward.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::RezidEdUrereru {

namespace Cards {
class ICardContent;
}

namespace UI::Card {

enum class CardFlipAction : int32_t { None = 0, ShowFront = 1, ShowBack = 2 };

// The six tier effects of a reveal.
enum class RevealEffect : int32_t { Common, Uncommon, Rare, Magic, Epic, Legendary };

struct TierReveal {
    std::string Sound;
    RevealEffect Effect = RevealEffect::Common;
    float Seconds = 0.0f;
    // The common to magical effects can be hidden early; epic and legendary always run out.
    bool KeptAsActive = false;
};

// 1 to 3 "Rare", 4 "Magical", 5 "Epic", 6 and up "Legendary"; none for 0 or below.
std::optional<TierReveal> RevealForTier(int32_t tier);

inline constexpr const char* RESOURCE_BASE_FOLDER = "RezidEdUrereru/";
inline constexpr const char* PIG_ART = "PigOnCard";
inline constexpr const char* PIG_DETECTOR_ART = "PigDetectorOnCard";
inline constexpr const char* APPLE_ART = "AppleOnCard";

class IMadnessCardView {
public:
    virtual ~IMadnessCardView() = default;
    virtual void SetColliderEnabled(bool enabled) = 0;
    // Restarts the position and rotation tweens towards `target`, ignoring the time scale.
    virtual void StartMove(Engine::Transform* target, float duration) = 0;
    virtual void CaptureScale() = 0;
    // Front shown and back hidden, or the other way round.
    virtual void ShowFrontSide(bool front) = 0;
    virtual void RemoveArt() = 0;
    // Instantiates the template at `path` under the art parent; false when there is none.
    virtual bool PlaceArt(const std::string& path, bool keepAsArt) = 0;
    virtual void SetPigAnimated(bool animated) = 0;
    virtual void SetPigDetectorQuantity(int32_t charges) = 0;
    virtual void SetAppleQuantity(int32_t amount) = 0;
    // The reward's container with its amount, as the card's art.
    virtual void PlaceRewardArt(const Rewards::RewardPtr& reward) = 0;
    virtual void SetPigBackground() = 0;
    // Background (and glow) in the card colours of a rarity level.
    virtual void SetRarityBackground(int32_t rarityLevel) = 0;
    // The rotation that highlights a running tower costume event's hat.
    virtual void SetEventHighlight(bool playing) = 0;
    virtual void PlayPlainRevealEffect() = 0;
    virtual void SetRevealEffectShown(RevealEffect effect, bool shown) = 0;
};

struct MadnessCardServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    // The display rarity of a costume reward's hat set; none for other rewards.
    std::function<std::optional<int32_t>(const Rewards::IReward&)> CostumeRarity;
    // Whether a costume reward's hat set is the hat of a running tower costume event.
    std::function<bool(const Rewards::IReward&)> IsRunningEventHat;
};

class MadnessCardPresenter {
public:
    MadnessCardPresenter(std::shared_ptr<IMadnessCardView> view, MadnessCardServices services);

    // Sends "CardFlip", moves with the collider off, turns half-way, and re-enables the collider
    // once the whole duration has passed. `onDone` runs then; `onTurn` right after the turn.
    void Move(Engine::Transform* target, float duration, CardFlipAction flipAction, bool inFocus,
              std::shared_ptr<const Cards::ICardContent> content, int32_t rewardRarity,
              std::function<void()> onDone = nullptr, std::function<void()> onTurn = nullptr);
    bool IsMoving() const noexcept { return m_move.has_value(); }
    // A missing art template raises InvalidOperationException "Unable to load resource at {path}".
    void FlipCardFront(CardFlipAction flipAction, bool inFocus, const Cards::ICardContent* content,
                       int32_t rewardRarity);
    void SpawnCardFrontForReward(bool inFocus, const Rewards::RewardPtr& reward, int32_t rewardRarity);
    void HideRevealEffect();
    void Update(float realSeconds);

    // A food reward shown beside the main one.
    Rewards::RewardPtr ExtraFoodReward;

private:
    void SpawnCardFrontForRezidEdUrereru(bool inFocus, const Cards::ICardContent& card, int32_t rewardRarity);
    void SpawnRevealEffect(bool inFocus, int32_t tier);
    void PlaceArt(const std::string& name, bool keepAsArt);

    struct RunningEffect {
        RevealEffect Effect;
        float Left;
    };
    struct PendingMove {
        float Elapsed = 0.0f;
        float Duration = 0.0f;
        bool Turned = false;
        CardFlipAction FlipAction = CardFlipAction::None;
        bool InFocus = false;
        std::shared_ptr<const Cards::ICardContent> Content;
        int32_t RewardRarity = 0;
        std::function<void()> OnDone;
        std::function<void()> OnTurn;
    };

    std::shared_ptr<IMadnessCardView> m_view;
    MadnessCardServices m_services;
    std::vector<RunningEffect> m_effects;
    std::optional<RevealEffect> m_activeRevealEffect;
    std::optional<PendingMove> m_move;
};

}  // namespace UI::Card
}  // namespace Brask::Tezra::RezidEdUrereru
