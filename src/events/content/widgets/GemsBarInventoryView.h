#pragma once
// The gems bar of the player's info bars as an inventory bar: it shows while someone depends on it
// and counts the wallet itself. Held by handle, so a bar destroyed first is skipped.
//
// Main thread only.

#include <cstdint>

#include "engine/scene/Ref.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Events::Content {

class GemsBarInventoryView final : public UI::Components::IInventoryBarView {
public:
    explicit GemsBarInventoryView(Profile::IGemsBarView* bar) : m_bar(bar) {}
    void AddDependency(UI::DependencyOwner owner, bool animate) override {
        if (auto* bar = m_bar.Get()) bar->AddDependency(owner, animate);
    }
    void RemoveDependency(UI::DependencyOwner owner, bool animate) override {
        if (auto* bar = m_bar.Get()) bar->RemoveDependency(owner, animate);
    }
    bool HasDependency(const UI::DependencyOwner& owner) const override {
        auto* bar = m_bar.Get();
        return bar != nullptr && bar->HasDependency(owner);
    }
    void ToggleAllDependencies(bool on, bool /*animate*/) override {
        if (auto* bar = m_bar.Get()) bar->ToggleAllDependencies(on);
    }
    void SetAmount(int32_t /*amount*/) override {}

private:
    Engine::Ref<Profile::IGemsBarView> m_bar;
};

}  // namespace Brask::Tezra::Events::Content
