#pragma once
// The factories that choose which variant of each stage of the hat shop tutorial a player gets, from
// the tutorial's flags and the ownership of the focused hat. The sequences are lazy: each condition
// is read when the executor asks for the stage's first step, after the previous step has ended, not
// when the sequence is made. Each Create makes a new sequence.
//
// Main thread only.

#include <memory>

#include "costumes/ftue/FtueStepExecutor.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
}

namespace Brask::Tezra::HatShop::Ftue {

class IEquipHatViewItemsProvider;
class IFtueHatSetOwnershipProvider;
class IHatShopFtueRepository;
class IIntroViewItemsProvider;

// Null: the stage has no intro.
class IIntroStepFactory {
public:
    virtual ~IIntroStepFactory() = default;
    virtual std::shared_ptr<::Brask::Tezra::Costumes::Ftue::IFtueStep> Create() = 0;
};

// The old-user intro for a player who went through the set-browser tutorial; none otherwise.
class IntroStepFactory final : public IIntroStepFactory {
public:
    // ArgumentNullException for either missing.
    IntroStepFactory(std::shared_ptr<IHatShopFtueRepository> repository,
                     std::shared_ptr<IIntroViewItemsProvider> viewItems);
    std::shared_ptr<::Brask::Tezra::Costumes::Ftue::IFtueStep> Create() override;

private:
    std::shared_ptr<IHatShopFtueRepository> m_repository;
    std::shared_ptr<IIntroViewItemsProvider> m_viewItems;
};

class IGiveBlackPearlsStepFactory {
public:
    virtual ~IGiveBlackPearlsStepFactory() = default;
    virtual std::shared_ptr<::Brask::Tezra::Costumes::Ftue::IFtueStep> Create() = 0;
};

class IBuyHatStepFactory {
public:
    virtual ~IBuyHatStepFactory() = default;
    virtual std::shared_ptr<::Brask::Tezra::Costumes::Ftue::IFtueStep> Create() = 0;
};

class IGiveHatFactory {
public:
    virtual ~IGiveHatFactory() = default;
    virtual ::Brask::Tezra::Costumes::Ftue::FtueSteps Create() = 0;
};

// Nothing for a player who owns the focused hat when the first step is asked for; else the step of
// the give-black-pearls factory, then the step of the buy-hat factory (each made when asked for).
class GiveHatFactory final : public IGiveHatFactory {
public:
    // ArgumentNullException for any missing.
    GiveHatFactory(std::shared_ptr<IFtueHatSetOwnershipProvider> ownership,
                   std::shared_ptr<IGiveBlackPearlsStepFactory> giveBlackPearls,
                   std::shared_ptr<IBuyHatStepFactory> buyHat);
    ::Brask::Tezra::Costumes::Ftue::FtueSteps Create() override;

private:
    std::shared_ptr<IFtueHatSetOwnershipProvider> m_ownership;
    std::shared_ptr<IGiveBlackPearlsStepFactory> m_giveBlackPearls;
    std::shared_ptr<IBuyHatStepFactory> m_buyHat;
};

class IEquipHatStepFactory {
public:
    virtual ~IEquipHatStepFactory() = default;
    virtual ::Brask::Tezra::Costumes::Ftue::FtueSteps Create() = 0;
};

// The equip-hat step for a player who went through the set-browser tutorial, then, for everyone, the
// step that waits for the costume popup to close.
class EquipHatStepFactory final : public IEquipHatStepFactory {
public:
    // ArgumentNullException for a missing repository, localisation or view-items provider; the popup
    // stack may be null.
    EquipHatStepFactory(std::shared_ptr<IHatShopFtueRepository> repository,
                        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                        std::shared_ptr<UI::IFullScreenPopupStack> popupStack,
                        std::shared_ptr<IEquipHatViewItemsProvider> viewItems);
    ::Brask::Tezra::Costumes::Ftue::FtueSteps Create() override;

private:
    std::shared_ptr<IHatShopFtueRepository> m_repository;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<UI::IFullScreenPopupStack> m_popupStack;
    std::shared_ptr<IEquipHatViewItemsProvider> m_viewItems;
};

class IFinishStepFactory {
public:
    virtual ~IFinishStepFactory() = default;
    virtual std::shared_ptr<::Brask::Tezra::Costumes::Ftue::IFtueStep> Create() = 0;
};

class OldUserFinishStepFactory {
public:
    OldUserFinishStepFactory() = delete;
    // Over the application's localisation.
    static std::shared_ptr<::Brask::Tezra::Costumes::Ftue::IFtueStep> Create();
};

}  // namespace Brask::Tezra::HatShop::Ftue
