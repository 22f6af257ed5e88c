#pragma once
// The answer to a blueprint update request (also its JSON body): the records
// created or modified after the requested date, and the ids of every record
// the server has, in the server's order. Either may be absent; absent item
// infos mean "keep what you hold".

#include <memory>
#include <optional>
#include <vector>

namespace Brask::Commons::Blueprints::Updates {

template <class TId>
struct BlueprintItemInfo {
    TId Id{};

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
    }
};

template <class TItem, class TId>
struct BlueprintUpdates {
    std::optional<std::vector<BlueprintItemInfo<TId>>> AllItemInfos;
    std::optional<std::vector<std::shared_ptr<TItem>>> UpdatedItems;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AllItemInfos", s.AllItemInfos);
        v("UpdatedItems", s.UpdatedItems);
    }
};

}  // namespace Brask::Commons::Blueprints::Updates
