/*
 * Edits, searches and merges an ordered list of shared card records. Add and Remove compare
 * pointers while Find and Resolve compare template names, so two records of one name can both be
 * listed. Merging two collections fills a new list and leaves both source lists alone, but the
 * records in it are the same objects the sources hold.
 */
#include "player/sections/game/deck/CardSpecificationCollection.h"

#include <algorithm>

namespace Brask::Tezra::Cards {

bool CardSpecificationCollection::Add(const std::shared_ptr<CardSpecification>& cardRecord) {
    // A null entry could not be saved.
    if (!cardRecord) return false;
    if (std::find(m_cardSpecifications.begin(), m_cardSpecifications.end(), cardRecord) != m_cardSpecifications.end()) {
        return false;
    }
    m_cardSpecifications.push_back(cardRecord);
    return true;
}

bool CardSpecificationCollection::Remove(const std::shared_ptr<CardSpecification>& cardRecord) {
    auto found = std::find(m_cardSpecifications.begin(), m_cardSpecifications.end(), cardRecord);
    if (found == m_cardSpecifications.end()) return false;
    m_cardSpecifications.erase(found);
    return true;
}

std::shared_ptr<CardSpecification> CardSpecificationCollection::Find(const std::string& cardTemplateName) const {
    for (const auto& cardRecord : m_cardSpecifications) {
        if (cardRecord && cardRecord->CardTemplateName() == cardTemplateName) return cardRecord;
    }
    return nullptr;
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> CardSpecificationCollection::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto remote = std::dynamic_pointer_cast<CardSpecificationCollection>(otherObject);
    if (!remote) return KeepLocal(otherObject);

    auto result = std::make_shared<CardSpecificationCollection>();
    result->m_unknownData = m_unknownData;
    KeepUnknownMembersOf(result->m_unknownData, remote->m_unknownData);

    // Remote records not yet paired with a local one. Nulls are dropped here, so the name
    // comparison below can dereference each candidate.
    std::vector<std::shared_ptr<CardSpecification>> remaining;
    for (const auto& cardRecord : remote->m_cardSpecifications) {
        if (cardRecord) remaining.push_back(cardRecord);
    }
    for (const auto& local : m_cardSpecifications) {
        if (!local) continue;
        auto match = std::find_if(remaining.begin(), remaining.end(), [&](const auto& candidate) {
            return candidate->CardTemplateName() == local->CardTemplateName();
        });
        if (match == remaining.end()) {
            result->m_cardSpecifications.push_back(local);
            continue;
        }
        // The local record wins only with strictly more tokens: 12 against a remote 10 keeps the
        // local one, 10 against 10 takes the remote.
        result->m_cardSpecifications.push_back((*match)->Tokens < local->Tokens ? local : *match);
        // Each remote record is paired once, so a second local record of the same name meets the
        // next remote one or none. The erase invalidates match, so it has to follow the push.
        remaining.erase(match);
    }
    result->m_cardSpecifications.insert(result->m_cardSpecifications.end(), remaining.begin(), remaining.end());
    return result;
}

}  // namespace Brask::Tezra::Cards
