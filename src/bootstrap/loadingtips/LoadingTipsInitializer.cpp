#include "bootstrap/loadingtips/LoadingTipsInitializer.h"

#include <string>
#include <utility>

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/loadingtips/LoadingTipController.h"
#include "engine/Resources.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::LoadingTips {

namespace {

// The text of a cached cloud asset. In this build the cloud asset cache is
// served from the built-in resources: the file's name without its extension.
std::string LoadTextFromCachedAsset(const std::string& fileName, Commons::Logging::IDebugLogger& logger) {
    const auto dot = fileName.rfind('.');
    auto text = Engine::Resources::LoadText(dot == std::string::npos ? fileName : fileName.substr(0, dot));
    if (!text) {
        logger.LogError("LTFCA Can not load :" + fileName);
        return {};
    }
    return std::move(*text);
}

}  // namespace

LoadingTipsInitializer::LoadingTipsInitializer(std::shared_ptr<LoadingTipController> controller,
                                               std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_controller(std::move(controller)), m_logger(std::move(logger)) {
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
    if (!m_logger) throw Runtime::ArgumentNullException("logger");
}

void LoadingTipsInitializer::DescribeType(Runtime::TypeDescription<LoadingTipsInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::ContentDelivery));
}

Runtime::Task<void> LoadingTipsInitializer::InitializeAsync() {
    // Empty text reads as an empty list.
    m_controller->Init(
        Runtime::Json::Deserialize<LoadingTipList>(LoadTextFromCachedAsset(LoadingTipsAsset, *m_logger)));
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::LoadingTips
