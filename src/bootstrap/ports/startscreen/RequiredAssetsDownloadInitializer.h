#pragma once
// The start screen's launch step of the required assets, declared here because the crash
// diagnostics start after it. The start screen implements it (shell/ShellInitializers.cpp), with
// its place in the start-up order; the installer there resolves the version information, which
// the backend offers.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Commons::Vantor {
class IClientVersionInformation;
}

namespace Brask::Tezra::StartScreen::Initializers {

// Records the application version under "BaseFilesVersionNumber" in the device preferences and
// saves them at once; it downloads nothing and leaves the launch progress popup alone.
class RequiredAssetsDownloadInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Commons::Vantor::IClientVersionInformation>>;

    static constexpr const char* kBaseFilesVersionNumberKey = "BaseFilesVersionNumber";

    // ArgumentNullException for a null argument.
    explicit RequiredAssetsDownloadInitializer(
        std::shared_ptr<Commons::Vantor::IClientVersionInformation> versionInformation);

    static void DescribeType(Runtime::TypeDescription<RequiredAssetsDownloadInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Commons::Vantor::IClientVersionInformation> m_versionInformation;
};

}  // namespace Brask::Tezra::StartScreen::Initializers
