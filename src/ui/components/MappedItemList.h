#pragma once
// Switches groups of scene objects on and off by a string identifier; several
// entries may share one identifier.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::UI::Components {

struct MappedItem {
    std::string Id;
    Engine::Ref<Engine::GameObject> Item;
};

class IMappedItemView {
public:
    virtual ~IMappedItemView() = default;
    virtual void SetActive(bool visible) = 0;
};

class MappedItemView final : public IMappedItemView {
public:
    explicit MappedItemView(Engine::Ref<Engine::GameObject> mappedItem) : m_mappedItem(std::move(mappedItem)) {}
    // Throws NullReferenceException once the object is destroyed.
    void SetActive(bool visible) override;

private:
    Engine::Ref<Engine::GameObject> m_mappedItem;
};

struct ItemViewData {
    std::string Id;
    std::shared_ptr<IMappedItemView> ItemView;
};

class IMappedItemListPresenter {
public:
    virtual ~IMappedItemListPresenter() = default;
    virtual void SetVisibility(const std::string& id, bool isVisible) = 0;
};

class MappedItemListPresenter final : public IMappedItemListPresenter {
public:
    explicit MappedItemListPresenter(std::vector<ItemViewData> mappedItems) : m_mappedItems(std::move(mappedItems)) {}
    // Every entry with the id; ArgumentException "No entries associated with
    // ID " + id when none has it.
    void SetVisibility(const std::string& id, bool isVisible) override;

private:
    std::vector<ItemViewData> m_mappedItems;
};

class MappedItemListFactory {
public:
    std::shared_ptr<IMappedItemListPresenter> Create(const std::vector<MappedItem>& items) const;
    std::vector<ItemViewData> MapToViews(const std::vector<MappedItem>& items) const;
};

}  // namespace Brask::Tezra::UI::Components
