#pragma once
// Sections of the player document the run deck owns. Members a section does not declare are kept as
// read and written back; a merge keeps them from both copies.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Cards {

// The rule-breaking birds the player owns for a time: the template each flies with and when the
// ownership ends. Both are written together for a bird, and expired entries stay.
class RuleBreakingBirdsPersistentData final : public Commons::Persistence::PersistedRecord {
public:
    // Bird id to the owned shootable template name.
    Runtime::OrderedDictionary<std::string, std::string> BirdTemplates;
    // Bird id to the expiry as ticks of server time.
    Runtime::OrderedDictionary<std::string, int64_t> BirdExpirations;

    // The other copy's birds, whole; the members either copy kept stay.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override {
        if (auto other = std::dynamic_pointer_cast<RuleBreakingBirdsPersistentData>(otherObject)) {
            BirdTemplates = other->BirdTemplates;
            BirdExpirations = other->BirdExpirations;
        }
        return KeepLocal(otherObject);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BirdTemplates", s.BirdTemplates);
        v("BirdExpirations", s.BirdExpirations);
        v.ExtensionData(s.m_unknownData);
    }
};

// The birds whose announcement the start screen has shown, so each is shown once per player.
class BirdAnnouncementPersistentData final : public Commons::Persistence::PersistedRecord {
public:
    std::vector<std::string> ShownAnnouncements;

    bool HasShownAnnouncement(const std::string& birdId) const {
        return std::find(ShownAnnouncements.begin(), ShownAnnouncements.end(), birdId) != ShownAnnouncements.end();
    }
    void AddShownAnnouncement(const std::string& birdId) {
        if (!HasShownAnnouncement(birdId)) ShownAnnouncements.push_back(birdId);
    }

    // Adds the other copy's birds this one lacks, in the other's order: a shown announcement is never
    // lost in a merge. The members either copy kept stay.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override {
        if (auto other = std::dynamic_pointer_cast<BirdAnnouncementPersistentData>(otherObject)) {
            for (const std::string& birdId : other->ShownAnnouncements) AddShownAnnouncement(birdId);
        }
        return KeepLocal(otherObject);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ShownAnnouncements", s.ShownAnnouncements);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Cards
