#include "player/sections/game/deck/CardSpecificationCollection.h"

#include <algorithm>

namespace Brask::Tezra::Cards {

bool CardSpecificationCollection::Add(const std::shared_ptr<CardSpecification>& specification) {
    // A null entry could not be saved.
    if (!specification) return false;
    if (std::find(m_cardSpecifications.begin(), m_cardSpecifications.end(), specification) != m_cardSpecifications.end()) {
        return false;
    }
    m_cardSpecifications.push_back(specification);
    return true;
}

bool CardSpecificationCollection::Remove(const std::shared_ptr<CardSpecification>& specification) {
    auto found = std::find(m_cardSpecifications.begin(), m_cardSpecifications.end(), specification);
    if (found == m_cardSpecifications.end()) return false;
    m_cardSpecifications.erase(found);
    return true;
}

std::shared_ptr<CardSpecification> CardSpecificationCollection::Find(const std::string& cardTemplateName) const {
    for (const auto& specification : m_cardSpecifications) {
        if (specification && specification->CardTemplateName() == cardTemplateName) return specification;
    }
    return nullptr;
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> CardSpecificationCollection::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    return KeepLocal(otherObject);
}

}  // namespace Brask::Tezra::Cards
