#pragma once
// One stored Boolean, implemented by features that keep a flag.

namespace Brask::Tezra::Commons::Repositories {

class IBoolRepository {
public:
    virtual ~IBoolRepository() = default;
    virtual bool Get() = 0;
    virtual void Set(bool value) = 0;
};

}  // namespace Brask::Tezra::Commons::Repositories
