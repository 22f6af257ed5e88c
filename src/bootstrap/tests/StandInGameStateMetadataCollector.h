#pragma once
// Stands for the analytics hub's game-state metadata collector in the containers these tests build
// without the hub (the client binds the hub's): it hears no events, so its state is that of a client that has not left
// start-up (game state Null, not in a run, focused, no popups, no events), and its report holds that state and the run
// recording of the run action recorder (read through the service locator), and the data blobs added to it.
//
// Main thread only.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/ports/analytics/GameStateMetadataCollector.h"

namespace Brask::Tezra::Analytics {

class StandInGameStateMetadataCollector final : public IGameStateMetadataCollector {
public:
    using Interfaces = std::tuple<IGameStateMetadataCollector>;

    void Init(GameStates::IEventManager& eventManager) override;
    // Pretty-printed JSON: GameState, InRun, PopupStack, EventQueue, ApplicationState, RunRecording,
    // and DataBlobs (key to text) once a blob was added.
    std::string ToString() const override;
    bool IsInRun() const override;
    ::Code::System::GameState CurrentGameState() const override;
    ApplicationStateData CurrentApplicationState() const override;
    std::vector<std::string> PopupStack() const override;
    std::vector<std::string> EventQueue() const override;
    void AddBigDataBlob(const std::string& key, const std::string& data) override;

private:
    std::map<std::string, std::string> m_dataBlobs;
};

}  // namespace Brask::Tezra::Analytics
