#pragma once
// The hat-shop tutorial's flags in the Director's flag store: whether the player has been through the
// older set-browser tutorial and through the hat-equip tutorial. A key never written reads false; the
// flags persist as the Director persists its flags.
//
// Nothing writes "hasSeenHatEquipTutorial" yet: SetSeenTrue is offered for the component that ends
// the hat-equip tutorial, and no component calls it. So a wired run would hand out the focused hat's
// black pearls on every run until the hat is owned; whoever wires a run sets the flag before the
// give step.
//
// Main thread only.

#include <memory>

namespace Brask::Tezra::Commons::Repositories {
template <class T>
class IRepository;
}

namespace Brask::Tezra::HatShop::Ftue {

constexpr const char* HasSeenSetBrowserTutorialKey = "hasSeenSetBrowserTutorial";
constexpr const char* HasSeenHatEquipTutorialKey = "hasSeenHatEquipTutorial";

class IHatShopFtueRepository {
public:
    virtual ~IHatShopFtueRepository() = default;
    // "hasSeenSetBrowserTutorial".
    virtual bool HasSeenOld() = 0;
    // "hasSeenHatEquipTutorial".
    virtual bool HasSeenNew() = 0;
    // Writes "hasSeenHatEquipTutorial" = true.
    virtual void SetSeenTrue() = 0;
};

class HatShopFtueRepository final : public IHatShopFtueRepository {
public:
    // ArgumentNullException for no store.
    explicit HatShopFtueRepository(std::shared_ptr<::Brask::Tezra::Commons::Repositories::IRepository<bool>> flags);

    bool HasSeenOld() override;
    bool HasSeenNew() override;
    void SetSeenTrue() override;

private:
    std::shared_ptr<::Brask::Tezra::Commons::Repositories::IRepository<bool>> m_flags;
};

class HatShopFtueRepositoryFactory {
public:
    // Over the service locator's Director; InvalidOperationException when none is registered.
    static std::shared_ptr<IHatShopFtueRepository> Create();
};

}  // namespace Brask::Tezra::HatShop::Ftue
