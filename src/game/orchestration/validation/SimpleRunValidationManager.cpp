#include "game/orchestration/validation/SimpleRunValidationManager.h"

#include <nlohmann/json.hpp>

#include <typeindex>
#include <utility>

#include "runtime/text/Base64.h"

namespace Brask::Tezra::RunValidation::Common {

namespace Shared = GameServer::Common::Models::Shared;

std::vector<uint8_t> RunValidationJson::ToBson(const ValidationData& data) {
    nlohmann::ordered_json actions = nlohmann::ordered_json::array();
    for (const ActionData& action : data.Actions) {
        nlohmann::ordered_json element = nlohmann::ordered_json::object();
        element["Type"] = static_cast<int32_t>(action.Type);
        element["Args"] = nlohmann::ordered_json::binary(action.Args, 0);
        element["Result"] =
            action.Result ? nlohmann::ordered_json::binary(*action.Result, 0) : nlohmann::ordered_json(nullptr);
        actions.push_back(std::move(element));
    }
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["Actions"] = std::move(actions);
    return nlohmann::ordered_json::to_bson(document);
}

std::string RunValidationJson::ToJson(const RunValidationEntries& entries) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const RunValidationEntry& entry : entries.Entries) {
        nlohmann::ordered_json element = nlohmann::ordered_json::object();
        element["Type"] = static_cast<int32_t>(entry.Type);
        element["EncodedData"] = entry.EncodedData;
        list.push_back(std::move(element));
    }
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["Entries"] = std::move(list);
    return document.dump();
}

Shared::RunValidationEncodedData RunValidationDataEncoder::Encode(const RunValidationEntries& entries) {
    return Shared::RunValidationEncodedData{RunValidationJson::ToJson(entries)};
}

SimpleRunValidationManager::SimpleRunValidationManager(std::shared_ptr<RunValidationClientContext> context,
                                                       int32_t version)
    : m_context(std::move(context)), m_version(version) {
    if (version == 2) m_logs.push_back(std::make_shared<RunScoreLogicWrapper>(m_context));
}

Shared::RunValidationEncodedData SimpleRunValidationManager::GetEncodedData() {
    RunValidationEntries entries;
    for (const auto& log : m_logs) {
        entries.Entries.push_back(RunValidationEntry{log->Type(), Runtime::ToBase64(RunValidationJson::ToBson(log->Data()))});
    }
    return RunValidationDataEncoder::Encode(entries);
}

std::shared_ptr<RunValidatorLogicWrapperBase> SimpleRunValidationManager::FindLogic(const std::type_info& type) {
    for (const auto& log : m_logs) {
        const RunValidatorLogicWrapperBase& logic = *log;
        if (std::type_index(typeid(logic)) == std::type_index(type)) return log;
    }
    return nullptr;
}

}  // namespace Brask::Tezra::RunValidation::Common
