#pragma once
// What the handout visualizations use of the reward presentation: the extra
// card reward's face, reward containers made by the reward art, and the
// components inside a container that show extra details of its reward; and
// what the handout screen asks of two visualizations beyond their contract.
// All belong to the reward presentation and are implemented with it.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/core/RewardRecords.h"

namespace Engine {
class CallbackList;
class GameObject;
}  // namespace Engine
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}
namespace Brask::Tezra::Rewards::UI {
class CurrencyRewardVisualizationPresenter;
}

namespace Brask::Tezra::Rewards::Screens {

// An extra card granted in a run.
class IExtraCardReward {
public:
    virtual ~IExtraCardReward() = default;
    virtual std::string CardName() const = 0;
    // The name of the card's source, for analytics.
    virtual std::string ExtraCardSource() const = 0;
};

// Makes reward containers (art with an amount label); the container calls
// Show on every IRewardContainerDisplaySetter inside it.
class IRewardArt {
public:
    virtual ~IRewardArt() = default;
    virtual Engine::GameObject* CreateContainerWithAmountLabel(RewardPtr reward, Rewards::Size size,
                                                               RewardContainerType containerType, int32_t renderQueue,
                                                               const std::string& locale) = 0;
    // The same with the label settings: the "x" prefix on the amount, the
    // display context, the text and amount that replace the reward's own,
    // and the suffix of the count.
    virtual Engine::GameObject* CreateContainerWithAmountLabel(
        RewardPtr reward, Rewards::Size size, RewardContainerType containerType, bool usePrefixForAmount,
        int32_t renderQueue, const std::string& locale, const RewardDisplayContext& displayContext,
        const std::string& overrideLabelText, std::optional<int32_t> overrideAmount,
        const std::string& labelSuffix) = 0;
};

class IRewardContainerDisplaySetter {
public:
    virtual ~IRewardContainerDisplaySetter() = default;
    virtual void Show(RewardPtr reward) = 0;
};

// The currency visualization's own initialisation: the screen shows every
// currency kind through it, with the presenter it builds for the reward,
// instead of the visualization contract's Initialize.
class ICurrencyRewardVisualization {
public:
    virtual ~ICurrencyRewardVisualization() = default;
    virtual void Initialize(Tezra::UI::UIInteractionLayer* layer,
                            std::shared_ptr<UI::CurrencyRewardVisualizationPresenter> presenter,
                            int32_t renderQueue) = 0;
};

// A visualization that deals cards the player picks from (the gacha's): the
// screen moves its gamepad cursor over them.
class IGamepadCardTable {
public:
    virtual ~IGamepadCardTable() = default;
    // True once the player has picked a card.
    virtual bool IsCardSelected() const = 0;
    virtual int32_t CardCount() const = 0;
    virtual void OnCardSelect(int32_t index) = 0;
    virtual void OnInputShortPressA(int32_t index) = 0;
    // Raised when the table is dealt anew.
    virtual Engine::CallbackList& OnReset() = 0;
};

}  // namespace Brask::Tezra::Rewards::Screens
