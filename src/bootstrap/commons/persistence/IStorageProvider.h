#pragma once
// Synchronous access to the local storage, implemented by the device store of
// the player save.

#include <string>

namespace Brask::Tezra::Commons::Persistence {

class IStorageProvider {
public:
    virtual ~IStorageProvider() = default;
    // True with the stored text in `value`; false, `value` untouched, when
    // nothing is stored under `key`. `encrypted` tells how the entry is kept.
    virtual bool LoadSync(const std::string& key, std::string& value, bool encrypted) = 0;
    virtual void DeleteSync(const std::string& key) = 0;
};

}  // namespace Brask::Tezra::Commons::Persistence
