#pragma once
// The hat shop tutorial's launcher: it holds the stage factories and the tutorial's flags for the
// component that will play a run; it plays nothing itself. The launcher factory gives it only the
// equip-hat stage: the intro, give-hat and finish stages have no factory yet, and the new-user and
// "Improved" steps are chosen by none. Nothing registers the launcher: whoever shows the hat shop
// builds it with the screen's view-items providers.
//
// Main thread only.

#include <memory>

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Flock {
struct CostumeConfiguration;
}

namespace Brask::Tezra::HatShop::Ftue {

class IBuyHatViewItemsProvider;
class IEquipHatStepFactory;
class IEquipHatViewItemsProvider;
class IFinishStepFactory;
class IGiveHatFactory;
class IHatShopFtueRepository;
class IIntroStepFactory;
class IIntroViewItemsProvider;
class INewUserFinishViewItemsProvider;

class HatShopFtueLauncher {
public:
    using CostumeConfigurationProvider =
        ::Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<::Brask::Tezra::Flock::CostumeConfiguration>;

    // Any of the factories may be null: that stage has none.
    HatShopFtueLauncher(std::shared_ptr<CostumeConfigurationProvider> costumeConfiguration,
                        std::shared_ptr<IIntroStepFactory> introStepFactory,
                        std::shared_ptr<IGiveHatFactory> giveHatFactory,
                        std::shared_ptr<IEquipHatStepFactory> equipHatStepFactory,
                        std::shared_ptr<IFinishStepFactory> finishStepFactory,
                        std::shared_ptr<IHatShopFtueRepository> repository);

    const std::shared_ptr<CostumeConfigurationProvider>& CostumeConfiguration() const { return m_costumeConfiguration; }
    const std::shared_ptr<IIntroStepFactory>& IntroStepFactory() const { return m_introStepFactory; }
    const std::shared_ptr<IGiveHatFactory>& GiveHatFactory() const { return m_giveHatFactory; }
    const std::shared_ptr<IEquipHatStepFactory>& EquipHatStepFactory() const { return m_equipHatStepFactory; }
    const std::shared_ptr<IFinishStepFactory>& FinishStepFactory() const { return m_finishStepFactory; }
    const std::shared_ptr<IHatShopFtueRepository>& Repository() const { return m_repository; }

private:
    std::shared_ptr<CostumeConfigurationProvider> m_costumeConfiguration;
    std::shared_ptr<IIntroStepFactory> m_introStepFactory;
    std::shared_ptr<IGiveHatFactory> m_giveHatFactory;
    std::shared_ptr<IEquipHatStepFactory> m_equipHatStepFactory;
    std::shared_ptr<IFinishStepFactory> m_finishStepFactory;
    std::shared_ptr<IHatShopFtueRepository> m_repository;
};

// The stages the launcher factory has no factory for: each Create gives none.
class IntroFactoryFactory {
public:
    IntroFactoryFactory() = delete;
    static std::shared_ptr<IIntroStepFactory> Create() { return nullptr; }
};

class GiveHatFactoryFactory {
public:
    GiveHatFactoryFactory() = delete;
    static std::shared_ptr<IGiveHatFactory> Create() { return nullptr; }
};

class FinishFactoryFactory {
public:
    FinishFactoryFactory() = delete;
    static std::shared_ptr<IFinishStepFactory> Create() { return nullptr; }
};

class EquipHatStepFactoryFactory {
public:
    EquipHatStepFactoryFactory() = delete;
    // Over the Director's flags, the application's localisation and the UI core's full-screen popup
    // stack (none without a UI core). InvalidOperationException without a registered Director;
    // ArgumentNullException without view items.
    static std::shared_ptr<IEquipHatStepFactory> Create(std::shared_ptr<IEquipHatViewItemsProvider> viewItems);
};

class HatShopFtueLauncherFactory {
public:
    HatShopFtueLauncherFactory() = delete;
    // The intro, buy-hat and finish view items go to no stage yet. InvalidOperationException without a
    // registered Director; ArgumentNullException without a configuration provider or equip view items.
    static std::shared_ptr<HatShopFtueLauncher> Create(
        std::shared_ptr<HatShopFtueLauncher::CostumeConfigurationProvider> costumeConfiguration,
        std::shared_ptr<IIntroViewItemsProvider> introViewItems,
        std::shared_ptr<IBuyHatViewItemsProvider> buyHatViewItems,
        std::shared_ptr<IEquipHatViewItemsProvider> equipHatViewItems,
        std::shared_ptr<INewUserFinishViewItemsProvider> newUserFinishViewItems);
};

}  // namespace Brask::Tezra::HatShop::Ftue
