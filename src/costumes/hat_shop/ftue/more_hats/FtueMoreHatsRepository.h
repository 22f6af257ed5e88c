#pragma once
// The more-hats tutorial's switch in the Director's flag store ("IsMoreHatsEnabled"; false when never
// written). It persists as the Director persists its flags.
//
// Main thread only.

#include <memory>

namespace Brask::Tezra::Commons::Repositories {
template <class T>
class IRepository;
}

namespace Brask::Tezra::HatShop::Ftue {

constexpr const char* IsMoreHatsEnabledKey = "IsMoreHatsEnabled";

class FtueMoreHatsRepository {
public:
    // ArgumentNullException for no store.
    explicit FtueMoreHatsRepository(std::shared_ptr<::Brask::Tezra::Commons::Repositories::IRepository<bool>> flags);

    void SetEnabled(bool enabled);
    bool GetEnabled();

private:
    std::shared_ptr<::Brask::Tezra::Commons::Repositories::IRepository<bool>> m_flags;
};

}  // namespace Brask::Tezra::HatShop::Ftue
