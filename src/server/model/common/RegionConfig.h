/*
 * Defines a region as a plain record and again as a repository item that adds creation and
 * modification times. RegionConfig stores no second identifier: its accessors read and write the
 * one in Region. Its JSON is the region's fields followed by the two times, in one flat object.
 */
#pragma once
// Regions the players belong to, and their repository form.

#include <cstdint>
#include <optional>
#include <string>

#include "commons/data_access/IRepositoryItem.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::GameServer::Common::Models::Configs {

struct Region {
    // Bounds of UtcOffset.
    static constexpr int32_t MIN_UTC_UFFSET = -12;
    static constexpr int32_t MAX_UTC_UFFSET = 14;

    std::string Id;
    // Display name.
    std::string Name;
    // Hours from UTC.
    int32_t UtcOffset = 0;
    // Starts at 7, not zero, so a region created without a sort key ranks after those with keys
    // below 7 in ascending order.
    int32_t SortKey = 7;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // The qualification is needed because Self may be RegionConfig, where plain Id names the
        // accessor function and not the string.
        v("Id", s.Region::Id);
        v("Name", s.Name);
        v("UtcOffset", s.UtcOffset);
        v("SortKey", s.SortKey);
    }
};
TEZRA_JSON_RECORD(Region);

// A region as a repository item. Id() is Region::Id, which the accessor
// hides.
class RegionConfig : public Region, public virtual Brask::Commons::System::DataAccess::IRepositoryItem<std::string> {
public:
    std::string Id() const override { return Region::Id; }
    void SetId(std::string value) override { Region::Id = std::move(value); }
    Runtime::DateTime CreatedAt() const override { return m_createdAt; }
    void SetCreatedAt(Runtime::DateTime value) override { m_createdAt = value; }
    std::optional<Runtime::DateTime> ModifiedAt() const override { return m_modifiedAt; }
    void SetModifiedAt(std::optional<Runtime::DateTime> value) override { m_modifiedAt = value; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // Already maps Id, so unlike ClanRankLevelConfig this record needs no Id entry of its own.
        Region::JsonFields(v, s);
        v("CreatedAt", s.m_createdAt);
        v("ModifiedAt", s.m_modifiedAt);
    }

private:
    Runtime::DateTime m_createdAt;
    // Empty until a modification time is set.
    std::optional<Runtime::DateTime> m_modifiedAt;
};
TEZRA_JSON_RECORD(RegionConfig);

}  // namespace Brask::Tezra::GameServer::Common::Models::Configs
