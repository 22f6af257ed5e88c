/*
 * Dresses the back of an extra card by looking up the bird in the shared configuration, then
 * setting colours, picture and frame. A reward is first cast to the kind the setter handles, and
 * its card name goes to the overload taking an identifier, which runs the base step before
 * choosing the frame. Scene references may be unset, and each is tested before use.
 */
#include "game/deck/extracards/ExtraCardDisplaySetters.h"

#include <algorithm>
#include <optional>

#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/deck/extracards/RuleBreakingExtraCards.h"
#include "rewards/screens/HandoutServices.h"

namespace Brask::Tezra::Cardgame {

void BaseExtraCardDisplaySetter::Init(const std::string& birdIdentifier) {
    const ExtraCardDisplayEntry* entry = nullptr;
    if (displayConfig) {
        const auto& entries = displayConfig->DisplayEntries;
        auto found = std::find_if(entries.begin(), entries.end(), [&](const ExtraCardDisplayEntry& candidate) {
            // Exact comparison, so letter case matters.
            return candidate.BirdIdentifier == birdIdentifier;
        });
        if (found != entries.end()) entry = &*found;
    }
    // A missing configuration and a missing entry both end here, before any widget is touched.
    if (entry == nullptr) {
        Engine::Debug::LogError("No extra-card display entry for the bird " + birdIdentifier + " in " + Name() +
                                "; its card back is left as it is.");
        return;
    }
    // Each reference is tested on its own, so an absent widget does not stop the others from being
    // set.
    if (Engine::Widgets::Sprite* sprite = background.Get()) sprite->SetColor(entry->BackgroundColor);
    if (Engine::Widgets::Sprite* sprite = backgroundRay.Get()) sprite->SetColor(entry->BackgroundRayColor);
    if (Engine::SpriteRenderer* renderer = birdSprite.Get()) renderer->SetSprite(entry->Sprite);
}

void BaseExtraCardDisplaySetter::ShowFrame(const std::string& spriteName) {
    if (Engine::Widgets::Sprite* sprite = frame.Get()) sprite->SetSpriteName(spriteName);
}

void ExtraCardDisplaySetter::Init(const std::string& birdIdentifier) {
    BaseExtraCardDisplaySetter::Init(birdIdentifier);
    // Runs even if the bird had no entry, since the base step reports failure only in the log.
    ShowFrame(regularFrameSpriteName);
}

void ExtraCardDisplaySetter::Init(const Rewards::IReward& reward, int32_t, const Rewards::RewardDisplayContext&) {
    // The pointer form of dynamic_cast gives null for another kind of reward instead of throwing.
    const auto* extraCard = dynamic_cast<const Rewards::Screens::IExtraCardReward*>(&reward);
    if (extraCard != nullptr) Init(extraCard->CardName());
}

void RuleBreakingExtraCardDisplaySetter::Init(const std::string& birdIdentifier) {
    BaseExtraCardDisplaySetter::Init(birdIdentifier);
    SetRuleBreaking();
}

void RuleBreakingExtraCardDisplaySetter::Init(const Rewards::IReward& reward, int32_t,
                                              const Rewards::RewardDisplayContext&) {
    // Narrower than the cast in ExtraCardDisplaySetter: other extra-card rewards are ignored here.
    const auto* extraCard = dynamic_cast<const Tezra::Cards::ExtraCards::RuleBreakingExtraCard*>(&reward);
    if (extraCard != nullptr) Init(extraCard->CardName());
}

void RuleBreakingExtraCardDisplaySetter::SetRuleBreaking() {
    // Does not depend on the bird, so it can be called alone to change the frame and keep the
    // picture.
    ShowFrame(ruleBreakingFrameSpriteName);
    if (Run::CardRuleBreakFX* effect = ruleBreakingFX.Get()) effect->Init(anchor.Get(), std::nullopt);
}

}  // namespace Brask::Tezra::Cardgame
