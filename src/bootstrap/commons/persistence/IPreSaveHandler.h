#pragma once
// A section of the player document that brings itself up to date before
// each save; the document calls it with the save date.

#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::Persistence {

class IPreSaveHandler {
public:
    virtual ~IPreSaveHandler() = default;
    virtual void OnPreSave(const Runtime::DateTime& saveDate) = 0;
};

}  // namespace Brask::Tezra::Commons::Persistence
