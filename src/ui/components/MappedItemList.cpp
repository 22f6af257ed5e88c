/*
 * Turns a list of id and object pairs into a presenter that shows or hides every object under an
 * id in one call. The factory wraps each object in its own view, and the presenter sees only those
 * views.
 */
#include "ui/components/MappedItemList.h"

#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::UI::Components {

void MappedItemView::SetActive(bool visible) { m_mappedItem->SetActive(visible); }

void MappedItemListPresenter::SetVisibility(const std::string& id, bool isVisible) {
    // The loop runs on after a match because ids may repeat: with ids a, b, a, a call for a
    // switches the first and third entries.
    bool found = false;
    for (const ItemViewData& entry : m_mappedItems) {
        if (entry.Id != id) continue;
        found = true;
        entry.ItemView->SetActive(isVisible);
    }
    if (!found) throw Runtime::ArgumentException("No entries associated with ID " + id);
}

std::shared_ptr<IMappedItemListPresenter> MappedItemListFactory::Create(const std::vector<MappedItem>& items) const {
    return std::make_shared<MappedItemListPresenter>(MapToViews(items));
}

std::vector<ItemViewData> MappedItemListFactory::MapToViews(const std::vector<MappedItem>& items) const {
    std::vector<ItemViewData> views;
    views.reserve(items.size());
    for (const MappedItem& item : items) views.push_back({item.Id, std::make_shared<MappedItemView>(item.Item)});
    return views;
}

}  // namespace Brask::Tezra::UI::Components
