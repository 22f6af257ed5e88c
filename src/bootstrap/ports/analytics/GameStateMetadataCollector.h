#pragma once
// What the crash diagnostics read of the analytics game-state collector: its
// report as text and the state a crash event carries; and the named data blobs
// that loaders add to the report.
//
// Main thread only.

#include <string>
#include <vector>

#include "bootstrap/commons/system/GameState.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Analytics {

struct ApplicationStateData {
    bool HasFocus = true;
    bool IsPaused = false;
    bool IsQuitting = false;
};

class IGameStateMetadataCollector {
public:
    virtual ~IGameStateMetadataCollector() = default;
    virtual void Init(GameStates::IEventManager& eventManager) = 0;
    // The pretty-printed JSON report, run recording included.
    virtual std::string ToString() const = 0;
    virtual bool IsInRun() const = 0;
    virtual ::Code::System::GameState CurrentGameState() const = 0;
    virtual ApplicationStateData CurrentApplicationState() const = 0;
    virtual std::vector<std::string> PopupStack() const = 0;
    virtual std::vector<std::string> EventQueue() const = 0;
    // Keeps `data` under `key` for the later reports, replacing an earlier value.
    virtual void AddBigDataBlob(const std::string& key, const std::string& data) = 0;
};

}  // namespace Brask::Tezra::Analytics
