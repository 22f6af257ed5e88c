/*
 * Reads and writes one boolean under a fixed key in a shared flag store and keeps no copy of it,
 * so each read asks the store again.
 */
#include "costumes/hat_shop/ftue/more_hats/FtueMoreHatsRepository.h"

#include <utility>

#include "commons/persistence/IRepository.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::HatShop::Ftue {

FtueMoreHatsRepository::FtueMoreHatsRepository(
    std::shared_ptr<::Brask::Tezra::Commons::Repositories::IRepository<bool>> flags)
    : m_flags(std::move(flags)) {
    // Tests the member, as the parameter is already moved from.
    if (!m_flags) throw Runtime::ArgumentNullException("flags");
}

void FtueMoreHatsRepository::SetEnabled(bool enabled) { m_flags->SetValue(IsMoreHatsEnabledKey, enabled); }

bool FtueMoreHatsRepository::GetEnabled() { return m_flags->GetValue(IsMoreHatsEnabledKey); }

}  // namespace Brask::Tezra::HatShop::Ftue
