#pragma once
// Makes the player info panel for the UI core: the panel's template, with the
// services the panel reaches by layer bound here.

#include <memory>
#include <tuple>
#include <utility>

#include "game/ports/ui/GameplayPlayerInfo.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::UI {
class IUICore;
class UICore;
}

namespace Brask::Tezra::Client {

// The panel reads the core's popup stack when it asks (no popups once the core is gone).
Profile::PlayerInfoFactory MakePlayerInfoFactory(std::weak_ptr<const UI::UICore> core);

// The run's panel, as the in-level HUD asks for it: made through the UI core in `InRun` on the
// HUD's layer; the gems bar's get-more button answers on the global layer with an operation that
// is already finished (nothing opens from a run). Stateless; a singleton of the composition root.
class GameplayPlayerInfoInitializer final : public UI::IGameplayPlayerInfoInitializer {
public:
    using Dependencies = std::tuple<std::shared_ptr<UI::IUICore>>;
    using Interfaces = std::tuple<UI::IGameplayPlayerInfoInitializer>;
    explicit GameplayPlayerInfoInitializer(std::shared_ptr<UI::IUICore> core) : m_core(std::move(core)) {}

    Profile::IGUIPlayerInfo* Initialize(std::shared_ptr<UI::UIInteractionLayer> layer) override;
    void Destroy() override;

private:
    std::shared_ptr<UI::IUICore> m_core;
};

}  // namespace Brask::Tezra::Client
