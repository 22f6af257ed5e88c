#pragma once
// What the out-of-birds popup hands the give-up confirmation flow: the offer it may still sell,
// the countdown's state, and the two callbacks by which the flow reports back. Exactly one of the
// callbacks is called per confirmation that ends normally.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/run/entry/SpellUseRules.h"
#include "game/screens/OutOfBirdsOfferProviders.h"
#include "game/screens/out_of_birds/OutOfBirdsContinueButton.h"
#include "rewards/core/IReward.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::RunScreens {

using GameStates::PopupVisualDifficulty;

// Which feature's dressing the confirmation wears.
enum class ConfirmPopupVariant : int32_t { None = 0, Arena = 1, DC = 2, GRX = 3, Saga = 4 };
TEZRA_ENUM(ConfirmPopupVariant, None, Arena, DC, GRX, Saga)

struct OutOfBirdsConfirmationData {
    // The player gave up; the flag is false for a give-up confirmed in the popup.
    std::function<void(bool)> OnClose;
    // (cards, additional Chili, the chosen cards of select birds or none, currency paid)
    std::function<void(int32_t, bool, std::vector<std::shared_ptr<Cards::Card>>, OutOfBirdsCurrencyType)>
        OnMoreCardsBought;
    bool ShowVideoAd = false;
    bool IncludeAdditionalChili = false;
    PopupVisualDifficulty VisualDifficulty = PopupVisualDifficulty::Normal;
    Rewards::RewardList RewardsToLose;
    ConfirmPopupVariant PopupVariant = ConfirmPopupVariant::None;
    int32_t AmountOfCardsToReceive = 0;
    // The out-of-birds countdown's state when the popup was left, in whole seconds.
    bool UseCountdown = false;
    int32_t CountdownTotalSeconds = 0;
    int32_t CountdownRedFromSecond = 0;
    int32_t CountdownCurrentSecond = 0;
    std::string Subtitle;
    std::shared_ptr<IContinueCostProvider> ContinueCostProvider;
    // None: no select-birds alternative.
    std::shared_ptr<IContinueCostProvider> SelectBirdsContinueCostProvider;
    std::shared_ptr<IOutOfBirdsCardAmountProvider> CardAmountProvider;
    std::shared_ptr<IOutOfBirdsBirdIdProvider> BirdIdProvider;
    std::shared_ptr<IOutOfBirdsCustomContentProvider> CustomContentProvider;
};

}  // namespace Brask::Tezra::RunScreens
