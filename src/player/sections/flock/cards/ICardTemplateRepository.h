#pragma once
// The card template catalogue as the run deck uses it. The flock subsystem owns the catalogue.

#include <memory>
#include <string>
#include <vector>

#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Cards {

class IReadOnlyCardTemplateRepository {
public:
    virtual ~IReadOnlyCardTemplateRepository() = default;
    // Every template, in catalogue order.
    virtual std::vector<std::shared_ptr<const CardTemplate>> GetAll() const = 0;
    // Null when no template has that identifier.
    virtual std::shared_ptr<const CardTemplate> Get(const std::string& identifier) const = 0;
};

class ICardTemplateRepository : public IReadOnlyCardTemplateRepository {
public:
    // False, changing nothing, when the identifier is present already.
    virtual bool Insert(const std::string& identifier, std::shared_ptr<const CardTemplate> cardTemplate) = 0;
};

}  // namespace Brask::Tezra::Cards
