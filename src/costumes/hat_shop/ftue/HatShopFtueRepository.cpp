/*
 * Puts two tutorial questions and one write onto boolean keys of a flag store. Nothing is cached,
 * so an answer reflects the store at the moment of the call. The set-browser key is only read
 * here; the hat-equip key is read and can be set to true, but no method clears it.
 */
#include "costumes/hat_shop/ftue/HatShopFtueRepository.h"

#include <utility>

#include "commons/persistence/IRepository.h"
#include "commons/system/ServiceLocator.h"
#include "game/orchestration/directors/Director.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::HatShop::Ftue {

HatShopFtueRepository::HatShopFtueRepository(
    std::shared_ptr<::Brask::Tezra::Commons::Repositories::IRepository<bool>> flags)
    : m_flags(std::move(flags)) {
    if (!m_flags) throw Runtime::ArgumentNullException("flags");
}

bool HatShopFtueRepository::HasSeenOld() { return m_flags->GetValue(HasSeenSetBrowserTutorialKey); }

bool HatShopFtueRepository::HasSeenNew() { return m_flags->GetValue(HasSeenHatEquipTutorialKey); }

void HatShopFtueRepository::SetSeenTrue() { m_flags->SetValue(HasSeenHatEquipTutorialKey, true); }

std::shared_ptr<IHatShopFtueRepository> HatShopFtueRepositoryFactory::Create() {
    std::shared_ptr<::Brask::Tezra::GameStates::Director> director =
        ::ServiceLocator<::Brask::Tezra::GameStates::Director>::Service();
    if (!director)
        throw Runtime::InvalidOperationException(
            "The hat-shop tutorial's flags need the Director, which is not registered.");
    // The Director itself serves as the flag store, and the repository shares ownership of it.
    return std::make_shared<HatShopFtueRepository>(std::move(director));
}

}  // namespace Brask::Tezra::HatShop::Ftue
