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

// The JSON and BSON forms of the records above, byte for byte.
class RunValidationJson {
public:
    static std::vector<uint8_t> ToBson(const ValidationData& data);
    static std::string ToJson(const RunValidationEntries& entries);
};

class RunValidationDataEncoder {
public:
    static GameServer::Common::Models::Shared::RunValidationEncodedData Encode(const RunValidationEntries& entries);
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
    int32_t m_version;
    std::vector<std::shared_ptr<RunValidatorLogicWrapperBase>> m_logs;
};

}  // namespace Brask::Tezra::RunValidation::Common
