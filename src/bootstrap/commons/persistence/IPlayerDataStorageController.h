#pragma once
// Writes the player document to the local save. Implemented by the owner of
// the player document.

namespace Brask::Tezra::Commons::Persistence {

class IPlayerDataStorageController {
public:
    virtual ~IPlayerDataStorageController() = default;
    virtual void SaveToLocalStorage() = 0;
};

}  // namespace Brask::Tezra::Commons::Persistence
