#pragma once
// The start screen's download of the files the launch needs, declared here
// because the crash diagnostics start after it. The start screen implements
// it (shell/ShellInitializers.cpp), with its place in the start-up order.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::StartScreen::Initializers {

// Downloads the files the launch needs.
class RequiredAssetsDownloadInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<RequiredAssetsDownloadInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::StartScreen::Initializers
