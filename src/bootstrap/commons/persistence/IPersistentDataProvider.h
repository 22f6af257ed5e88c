#pragma once
// One feature's section of the player document. The player document's owner
// implements it; features read the section through it.

#include <memory>

namespace Brask::Tezra::Commons::Persistence {

template <class T>
class IPersistentDataProvider {
public:
    virtual ~IPersistentDataProvider() = default;
    virtual std::shared_ptr<T> Value() const = 0;
};

}  // namespace Brask::Tezra::Commons::Persistence
