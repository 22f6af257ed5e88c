#pragma once
// Hands the loading tip controller the tips of the cached cloud asset
// "LoadingTips.txt", in the content-delivery group. A missing asset is logged
// and leaves the controller without tips; malformed JSON fails the unit.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::LoadingTips {

class LoadingTipController;

class LoadingTipsInitializer final : public Bootstrap::IAsyncInitializable {
public:
    static constexpr const char* LoadingTipsAsset = "LoadingTips.txt";

    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies =
        std::tuple<std::shared_ptr<LoadingTipController>, std::shared_ptr<Commons::Logging::IDebugLogger>>;

    // ArgumentNullException for a null argument.
    LoadingTipsInitializer(std::shared_ptr<LoadingTipController> controller,
                           std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    static void DescribeType(Runtime::TypeDescription<LoadingTipsInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<LoadingTipController> m_controller;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::LoadingTips
