#pragma once
// The sounds of the interface's screens heard on the bus: the bootcamp's cloud transition, its
// top-players ceremony and its eagle shop.
//
// Main thread only.

#include "audio/handlers/AudioHandlerBase.h"

namespace Brask::Tezra::Audio::Handlers {

class GuiAudio final : public QuietAudioHandler {
public:
    static constexpr const char* CloudZoom = "Menu/CloudZoom";
    static constexpr const char* TopPlayersPrefix = "Interface/DsC/ShowTopPlayers/";
    static constexpr const char* ShopPrefix = "Interface/DsC/Shop/";

    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;

private:
    BusRegistrations m_registrations;
};

}  // namespace Brask::Tezra::Audio::Handlers
