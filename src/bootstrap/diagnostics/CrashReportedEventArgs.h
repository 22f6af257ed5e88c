#pragma once
// The crash event of the analytics: one per application run at most.

#include <string>
#include <vector>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/ports/analytics/GameStateMetadataCollector.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Analytics {

struct CrashReportedEventArgs {
    std::string Message;
    std::string StackTrace;
    bool IsInRun = false;
    ::Code::System::GameState CurrentGameState{};
    Tezra::Analytics::ApplicationStateData CurrentApplicationState;
    std::vector<std::string> PopupStack;
    std::vector<std::string> EventQueue;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Analytics
