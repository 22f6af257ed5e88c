#pragma once
// The player's costume section as a test sets it.

#include <memory>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/sections/costumes/PersistentCostumeData.h"

namespace Brask::Tezra::Costumes::Testing {

class CostumeSection final : public Commons::Persistence::IPersistentDataProvider<PersistentCostumeData> {
public:
    std::shared_ptr<PersistentCostumeData> Value() const override { return data; }
    std::shared_ptr<PersistentCostumeData> data;
};

}  // namespace Brask::Tezra::Costumes::Testing
