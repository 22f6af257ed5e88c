#pragma once
// A section of the player document holding bird cards (or the spells of the
// old form) as card records, in the order they were added.

#include <memory>
#include <utility>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "player/sections/flock/cards/CardSpecification.h"

namespace Brask::Tezra::Cards {

class ICardSpecificationCollection {
public:
    virtual ~ICardSpecificationCollection() = default;
    virtual const std::vector<std::shared_ptr<CardSpecification>>& CardSpecifications() const = 0;
};

class CardSpecificationCollection final : public Commons::Persistence::PersistedRecord,
                                          public ICardSpecificationCollection {
public:
    CardSpecificationCollection() = default;
    // Copies the list: the collection never shares its list with the caller.
    explicit CardSpecificationCollection(std::vector<std::shared_ptr<CardSpecification>> cardRecords)
        : m_cardSpecifications(std::move(cardRecords)) {}

    const std::vector<std::shared_ptr<CardSpecification>>& CardSpecifications() const override {
        return m_cardSpecifications;
    }

    // Appends the card record unless that very object is already there (no
    // comparison by name); answers whether it appended.
    bool Add(const std::shared_ptr<CardSpecification>& cardRecord);
    // Removes that very object; answers whether it was there.
    bool Remove(const std::shared_ptr<CardSpecification>& cardRecord);
    void Clear() { m_cardSpecifications.clear(); }
    // The first card record of that template name, or null.
    std::shared_ptr<CardSpecification> Find(const std::string& cardTemplateName) const;

    // A new collection: for each local card record in order, the first remote one of exactly
    // that template name with more tokens replaces it (on equal tokens the remote one), then the
    // remote card records no local one matched, in their order. The local copy's unknown members
    // stay and the remote's missing keys are added. A remote of another type leaves this one.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CardSpecifications", s.m_cardSpecifications);
        v.ExtensionData(s.m_unknownData);
    }

private:
    std::vector<std::shared_ptr<CardSpecification>> m_cardSpecifications;
};

}  // namespace Brask::Tezra::Cards
