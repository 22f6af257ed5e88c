#pragma once
// The give-hat stage of the hat shop tutorial: the advisor announces a present and the player is
// handed exactly the black pearls that the focused hat's set costs (its price read when the step
// plays, for the set the costume configuration names then). Interaction is open while the handout
// screen plays and locked again after it. Buying the hat is the hat shop's own flow; the buy-hat
// steps add nothing to it.
//
// Nothing writes "hasSeenHatEquipTutorial", which decides whether the tutorial is offered, so a run
// of these steps would hand the pearls out on every run until the hat is owned: whoever wires a run
// sets that flag (the tutorial repository's SetSeenTrue) before the give step plays.
//
// A failing reward creation or handout fails the step. Main thread only.

#include <cstdint>
#include <memory>

#include "costumes/ftue/FtueStepExecutor.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Flock {
struct CostumeConfiguration;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Costumes {
class CostumeController;
}

namespace Brask::Tezra::HatShop::Ftue {

// What handing out the focused hat's price takes.
struct BlackPearlGiftServices {
    std::shared_ptr<::Brask::Tezra::Costumes::CostumeController> Costumes;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<::Brask::Tezra::Flock::CostumeConfiguration>>
        CostumeConfiguration;
    std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
    std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
};

// The handout screen's place in the drawing order.
inline constexpr int32_t BLACK_PEARLS_RENDER_QUEUE = 5000;

// Gives the focused hat set's price in black pearls (source HatShop, registered with the reward
// system so a handout cut short is handed out later); completes when the handout has ended.
Runtime::Task<void> GiveFocusedHatPrice(BlackPearlGiftServices services);

class GiveBlackPearlsStep final : public ::Brask::Tezra::Costumes::Ftue::IFtueStep {
public:
    GiveBlackPearlsStep(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                        BlackPearlGiftServices services);
    Runtime::Task<void> Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) override;

private:
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    BlackPearlGiftServices m_services;
};

// The announcement passes by itself after four seconds.
class GiveBlackPearlsStepImproved final : public ::Brask::Tezra::Costumes::Ftue::IFtueStep {
public:
    static constexpr int32_t LINE_MILLISECONDS = 4000;

    GiveBlackPearlsStepImproved(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                BlackPearlGiftServices services);
    Runtime::Task<void> Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) override;

private:
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    BlackPearlGiftServices m_services;
};

// Both end at once.
class BuyHatStep final : public ::Brask::Tezra::Costumes::Ftue::IFtueStep {
public:
    Runtime::Task<void> Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) override;
};

class BuyHatStepImproved final : public ::Brask::Tezra::Costumes::Ftue::IFtueStep {
public:
    Runtime::Task<void> Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) override;
};

}  // namespace Brask::Tezra::HatShop::Ftue
