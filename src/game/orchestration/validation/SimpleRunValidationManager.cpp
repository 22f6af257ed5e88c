/*
 * Turns validation logs into the text a score submission carries, and reads that form back. The
 * manager owns the logs; for each one the serializer writes the recorded actions as BSON, which is
 * Base64-encoded into an entry, and the encoder writes all entries as one JSON text. The readers
 * check the presence and kind of each member before using it and raise FormatException on a
 * mismatch. Encoding only reads the logs, so it can be repeated as a run goes on.
 */
#include "game/orchestration/validation/SimpleRunValidationManager.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <typeindex>
#include <utility>

#include "runtime/Exception.h"
#include "runtime/text/Base64.h"

namespace Brask::Tezra::RunValidation::Common {

namespace Shared = GameServer::Common::Models::Shared;

std::vector<uint8_t> JsonLibrarySerializer::ToBson(const ValidationData& data) {
    // The ordered variant keeps members in insertion order. The library's default object sorts its
    // keys and would write Args, Result, Type instead of Type, Args, Result.
    nlohmann::ordered_json actions = nlohmann::ordered_json::array();
    for (const ActionData& action : data.Actions) {
        nlohmann::ordered_json element = nlohmann::ordered_json::object();
        element["Type"] = static_cast<int32_t>(action.Type);
        element["Args"] = nlohmann::ordered_json::binary(action.Args, 0);
        // Null means the logic did not know the action, while an empty binary means it ran and
        // answered no bytes. The two must stay distinct to survive a round trip.
        element["Result"] =
            action.Result ? nlohmann::ordered_json::binary(*action.Result, 0) : nlohmann::ordered_json(nullptr);
        actions.push_back(std::move(element));
    }
    // A BSON document has an object at its top level, so the list cannot be written bare.
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["Actions"] = std::move(actions);
    return nlohmann::ordered_json::to_bson(document);
}

std::string JsonLibrarySerializer::ToJson(const RunValidationEntries& entries) {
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

namespace {

[[noreturn]] void Unreadable(const std::string& what) {
    throw Runtime::FormatException("The run-validation data does not read: " + what + ".");
}

const nlohmann::ordered_json& Member(const nlohmann::ordered_json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) Unreadable(std::string("\"") + name + "\" is missing");
    return *found;
}

int32_t Int32Member(const nlohmann::ordered_json& object, const char* name) {
    const auto& value = Member(object, name);
    if (!value.is_number_integer()) Unreadable(std::string("\"") + name + "\" is not an integer");
    // Read at 64 bits first, so that 2147483648 is refused here instead of wrapping to -2147483648
    // in the cast.
    const auto number = value.get<int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) Unreadable(std::string("\"") + name + "\" is out of range");
    return static_cast<int32_t>(number);
}

std::vector<uint8_t> BinaryMember(const nlohmann::ordered_json& object, const char* name) {
    const auto& value = Member(object, name);
    if (!value.is_binary()) Unreadable(std::string("\"") + name + "\" is not binary");
    return std::vector<uint8_t>(value.get_binary().begin(), value.get_binary().end());
}

}  // namespace

ValidationData JsonLibrarySerializer::FromBson(std::span<const uint8_t> bytes) {
    // The two flags make the parser refuse trailing bytes and report failure as a discarded value
    // instead of its own exception, so callers see only FormatException for malformed bytes.
    const auto document = nlohmann::ordered_json::from_bson(bytes.begin(), bytes.end(), true, false);
    if (document.is_discarded()) Unreadable("it is not a BSON document");
    const auto& actions = Member(document, "Actions");
    if (!actions.is_array()) Unreadable("\"Actions\" is not a list");
    ValidationData data;
    for (const auto& element : actions) {
        if (!element.is_object()) Unreadable("an action is not a document");
        const int32_t type = Int32Member(element, "Type");
        if (type < 0 || type > 255) Unreadable("an action type is not a byte");
        ActionData action{static_cast<uint8_t>(type), BinaryMember(element, "Args"), std::nullopt};
        // A null result reads back as no result, but the member itself must be present: Member
        // raises when it is missing.
        if (!Member(element, "Result").is_null()) action.Result = BinaryMember(element, "Result");
        data.Actions.push_back(std::move(action));
    }
    return data;
}

RunValidationEntries JsonLibrarySerializer::FromJson(std::string_view text) {
    // No callback and no parser exceptions; malformed text comes back as a discarded value and is
    // turned into FormatException below.
    const auto document = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) Unreadable("it is not a JSON object");
    const auto& list = Member(document, "Entries");
    if (!list.is_array()) Unreadable("\"Entries\" is not a list");
    RunValidationEntries entries;
    for (const auto& element : list) {
        if (!element.is_object()) Unreadable("an entry is not an object");
        const auto& encoded = Member(element, "EncodedData");
        if (!encoded.is_string()) Unreadable("\"EncodedData\" is not a text");
        entries.Entries.push_back(
            RunValidationEntry{static_cast<ValidationType>(Int32Member(element, "Type")), encoded.get<std::string>()});
    }
    return entries;
}

Shared::RunValidationEncodedData RunValidationDataEncoder::Encode(const RunValidationEntries& entries) {
    return Shared::RunValidationEncodedData{m_serializer->ToJson(entries)};
}

// Members are initialised in the order the class declares them, so the serializer has to stay
// declared before the encoder that receives it.
SimpleRunValidationManager::SimpleRunValidationManager(std::shared_ptr<RunValidationClientContext> context,
                                                       int32_t version)
    : m_context(std::move(context)),
      m_serializer(std::make_shared<JsonLibrarySerializer>()),
      m_encoder(std::make_shared<RunValidationDataEncoder>(m_serializer)),
      m_version(version) {
    // Uses the member because the parameter has already been moved from and is null by now.
    if (version == 2) m_logs.push_back(std::make_shared<RunScoreLogicWrapper>(m_context));
}

// Destruction scores still pending in a log are not part of its data and so not of this text. A
// manager without logs encodes an empty Entries list; a log without actions still gets its entry.
Shared::RunValidationEncodedData SimpleRunValidationManager::GetEncodedData() {
    RunValidationEntries entries;
    for (const auto& log : m_logs) {
        entries.Entries.push_back(
            RunValidationEntry{log->Type(), Runtime::ToBase64(m_serializer->ToBson(log->Data()))});
    }
    return m_encoder->Encode(entries);
}

std::shared_ptr<RunValidatorLogicWrapperBase> SimpleRunValidationManager::FindLogic(const std::type_info& type) {
    for (const auto& log : m_logs) {
        // Applied to a reference to a polymorphic object, typeid gives the class of the object
        // itself, not the base. This exact match is what makes the static cast in GetLogic valid.
        const RunValidatorLogicWrapperBase& logic = *log;
        if (std::type_index(typeid(logic)) == std::type_index(type)) return log;
    }
    return nullptr;
}

}  // namespace Brask::Tezra::RunValidation::Common
