#pragma once
// The label of a reward container: a chain of handlers in a fixed priority
// order; the container writes its label with the first that can handle the
// reward. The last handler handles everything.
//
// Main thread only (widgets).

#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/widgets/RewardIcons.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/tasks/Generator.h"

namespace Brask::Tezra::Rewards::UI {

using Frameworks::Localization::ILocale;
using Frameworks::Localization::ILocalizationAdapter;
using TitleLabel = Engine::Ref<Engine::Widgets::Label>;
using PowerSprite = Engine::Ref<Engine::Widgets::Sprite>;

class IRewardContainerLabelHandler {
public:
    virtual ~IRewardContainerLabelHandler() = default;
    virtual bool CanHandle(const RewardContainerLabelContext& context) = 0;
    virtual void RefreshLabels(const RewardContainerLabelContext& context) = 0;
};

// Up to 9999 the locale's number; from 10000 thousands and from 1000000
// millions, rounded down to one decimal, with the localised abbreviation.
std::string ShortCount(int32_t number, ILocale& locale, ILocalizationAdapter& localization);

class ContainerLabelHandlerFactory final {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<ILocalizationAdapter>, std::shared_ptr<Costumes::ICostumeController>,
                   std::shared_ptr<ILocale>, std::shared_ptr<Costumes::ICostumeControllerScoreMultiplier>,
                   std::shared_ptr<Tezra::UI::IBirdPowerIconSpriteProvider>>;

    ContainerLabelHandlerFactory(std::shared_ptr<ILocalizationAdapter> localizationAdapter,
                                 std::shared_ptr<Costumes::ICostumeController> costumeController,
                                 std::shared_ptr<ILocale> locale,
                                 std::shared_ptr<Costumes::ICostumeControllerScoreMultiplier> scoreMultiplier = nullptr,
                                 std::shared_ptr<Tezra::UI::IBirdPowerIconSpriteProvider> powerIcons = nullptr)
        : m_localizationAdapter(std::move(localizationAdapter)),
          m_costumeController(std::move(costumeController)),
          m_locale(std::move(locale)),
          m_scoreMultiplier(std::move(scoreMultiplier)),
          m_powerIcons(std::move(powerIcons)) {}

    // The eight handlers, new on each enumeration: extra life, frames, art
    // with lower text, medium costume, time amount, offer item, days amount,
    // default. The costume handler shows the hat's power in `powerLabel` and
    // `powerSprite` when both are given and the sprite has an atlas.
    Runtime::Generator<std::shared_ptr<IRewardContainerLabelHandler>> CreateHandlersInPriorityOrder(
        TitleLabel titleLabel, TitleLabel powerLabel, PowerSprite powerSprite, bool usePrefixForAmount);

private:
    std::shared_ptr<ILocalizationAdapter> m_localizationAdapter;
    std::shared_ptr<Costumes::ICostumeController> m_costumeController;
    std::shared_ptr<ILocale> m_locale;
    std::shared_ptr<Costumes::ICostumeControllerScoreMultiplier> m_scoreMultiplier;
    std::shared_ptr<Tezra::UI::IBirdPowerIconSpriteProvider> m_powerIcons;
};

}  // namespace Brask::Tezra::Rewards::UI
