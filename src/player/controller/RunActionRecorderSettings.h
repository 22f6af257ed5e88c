#pragma once
// Serves the crash diagnostics' run-action-recorder switch from the tuning section of the master
// configuration, read anew at every call.

#include <memory>
#include <tuple>

#include "bootstrap/diagnostics/IRunActionRecorderSettings.h"

namespace Brask::Tezra::Player {

class IGameMasterDataProvider;

class RunActionRecorderSettings final : public Frameworks::Diagnostics::Crashes::IRunActionRecorderSettings {
public:
    using Interfaces = std::tuple<Frameworks::Diagnostics::Crashes::IRunActionRecorderSettings>;
    using Dependencies = std::tuple<std::shared_ptr<IGameMasterDataProvider>>;

    explicit RunActionRecorderSettings(std::shared_ptr<IGameMasterDataProvider> gameMasterDataProvider);
    bool UseRunActionRecorder() override;

private:
    std::shared_ptr<IGameMasterDataProvider> m_gameMasterDataProvider;
};

}  // namespace Brask::Tezra::Player
