#pragma once
// The validation log an event run carries: its logs, the identity of the run
// and the encoded form that score submissions send,
//
//     {"Entries":[{"Type":2,"EncodedData":"<Base64 of the log's BSON>"}]}
//
// compact, members in this order, the type as its number. A log's BSON
// document is {"Actions":[{"Type":int32,"Args":binary,"Result":binary or
// null}, ...]}, binaries of subtype 0.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "game/orchestration/validation/RunValidationTypes.h"
#include "game/orchestration/validation/RunValidatorLogicWrappers.h"
#include "server/model/runs/ServerLocalNotification.h"

namespace Brask::Tezra::RunValidation::Common {

class IRunValidationManager {
public:
    virtual ~IRunValidationManager() = default;

    // May be called at any time and any number of times; it neither ends nor
    // empties a log.
    virtual GameServer::Common::Models::Shared::RunValidationEncodedData GetEncodedData() = 0;
    virtual std::shared_ptr<RunValidationClientContext> GetContext() = 0;
    virtual int32_t Version() const = 0;

    // The first log whose class is exactly T (a subclass does not match), or null.
    template <class T>
    std::shared_ptr<T> GetLogic() {
        return std::static_pointer_cast<T>(FindLogic(typeid(T)));
    }

protected:
    virtual std::shared_ptr<RunValidatorLogicWrapperBase> FindLogic(const std::type_info& type) = 0;
};

// The JSON and BSON forms of the log records, byte for byte as above.
class IJsonSerializer {
public:
    virtual ~IJsonSerializer() = default;
    virtual std::string ToJson(const RunValidationEntries& entries) = 0;
    virtual std::vector<uint8_t> ToBson(const ValidationData& data) = 0;
    // The readers take what the writers write; anything else raises
    // FormatException.
    virtual RunValidationEntries FromJson(std::string_view text) = 0;
    virtual ValidationData FromBson(std::span<const uint8_t> bytes) = 0;
};

// Over the JSON library with its BSON writer and reader.
class JsonLibrarySerializer final : public IJsonSerializer {
public:
    std::string ToJson(const RunValidationEntries& entries) override;
    std::vector<uint8_t> ToBson(const ValidationData& data) override;
    RunValidationEntries FromJson(std::string_view text) override;
    ValidationData FromBson(std::span<const uint8_t> bytes) override;
};

class IRunValidationDataEncoder {
public:
    virtual ~IRunValidationDataEncoder() = default;
    virtual GameServer::Common::Models::Shared::RunValidationEncodedData Encode(
        const RunValidationEntries& entries) = 0;
};

// Data = the serializer's JSON of the entries.
class RunValidationDataEncoder final : public IRunValidationDataEncoder {
public:
    explicit RunValidationDataEncoder(std::shared_ptr<IJsonSerializer> serializer)
        : m_serializer(std::move(serializer)) {}
    GameServer::Common::Models::Shared::RunValidationEncodedData Encode(const RunValidationEntries& entries) override;

private:
    std::shared_ptr<IJsonSerializer> m_serializer;
};

class SimpleRunValidationManager final : public IRunValidationManager {
public:
    // Version 2 keeps a run-score log; every other version keeps none.
    SimpleRunValidationManager(std::shared_ptr<RunValidationClientContext> context, int32_t version);

    GameServer::Common::Models::Shared::RunValidationEncodedData GetEncodedData() override;
    std::shared_ptr<RunValidationClientContext> GetContext() override { return m_context; }
    int32_t Version() const override { return m_version; }

protected:
    std::shared_ptr<RunValidatorLogicWrapperBase> FindLogic(const std::type_info& type) override;

private:
    std::shared_ptr<RunValidationClientContext> m_context;
    std::shared_ptr<IJsonSerializer> m_serializer;
    std::shared_ptr<IRunValidationDataEncoder> m_encoder;
    int32_t m_version;
    std::vector<std::shared_ptr<RunValidatorLogicWrapperBase>> m_logs;
};

}  // namespace Brask::Tezra::RunValidation::Common
