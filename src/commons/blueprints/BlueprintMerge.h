#pragma once
// The merge of a blueprint update answer into the records a repository holds,
// shared by every caching blueprint repository.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"

namespace Brask::Commons::Blueprints::Updates {

// Without infos the records as they are; otherwise a new list of the records
// the infos name, in the order of each one's first info.
template <class Item, class Infos>
std::shared_ptr<std::vector<Item>> SyncWithItemInfos(const std::shared_ptr<std::vector<Item>>& entities,
                                                     const std::optional<Infos>& infos) {
    if (!infos) return entities;
    std::vector<std::pair<size_t, Item>> ranked;
    for (const Item& entity : *entities) {
        const auto info = std::find_if(infos->begin(), infos->end(),
                                       [&entity](const auto& candidate) { return candidate.Id == entity->Id(); });
        if (info != infos->end()) ranked.emplace_back(static_cast<size_t>(info - infos->begin()), entity);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    auto synced = std::make_shared<std::vector<Item>>();
    synced->reserve(ranked.size());
    for (auto& entry : ranked) synced->push_back(std::move(entry.second));
    return synced;
}

// Edits `entities` in place: a stored record with the id of an updated one is
// dropped and every updated record appended (null ones are left out with an
// error line naming `repositoryName`); then gives the list synchronised with
// `infos`. `recordsCame` tells whether any record came, i.e. whether the
// result must be saved.
template <class Item, class Infos>
std::shared_ptr<std::vector<Item>> MergeUpdates(const std::shared_ptr<std::vector<Item>>& entities,
                                                const std::vector<Item>* updatedItems,
                                                const std::optional<Infos>& infos, const std::string& repositoryName,
                                                bool& recordsCame) {
    std::vector<Item> updated;
    if (updatedItems != nullptr) {
        for (const Item& item : *updatedItems) {
            if (item) {
                updated.push_back(item);
            } else {
                Engine::Debug::LogError("[" + repositoryName +
                                        "] an updated blueprint record was null; it is left out");
            }
        }
    }
    recordsCame = !updated.empty();
    if (!recordsCame) return SyncWithItemInfos(entities, infos);
    for (const Item& item : updated) {
        const auto stored = std::find_if(entities->begin(), entities->end(),
                                         [&item](const Item& entity) { return entity->Id() == item->Id(); });
        if (stored != entities->end()) entities->erase(stored);
    }
    entities->insert(entities->end(), updated.begin(), updated.end());
    return SyncWithItemInfos(entities, infos);
}

}  // namespace Brask::Commons::Blueprints::Updates
