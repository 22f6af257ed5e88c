#pragma once
// Validation of one live-event record before the system takes it on. Three
// stages write into one ValidationResult and never stop at the first finding:
// the record checks every kind shares (BasicEventValidator), the checks of
// the kind's configuration (a BaseEventConfigValidator<T> that the factory
// builds for the kind) and the kind's minimum grace period. A failure raised
// while the configuration is read or checked is one error under the tag, a
// dot and the configuration validator's full class name; the later stages
// still run.
//
// Shared with the game server: property names and messages are a contract.
// Synchronous, on the caller's thread; validators keep no state between
// calls.

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "runtime/OrderedDictionary.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/common/TypeNames.h"
#include "server/model/common/ValidationResult.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventType.h"
#include "server/model/events/IEventConfiguration.h"

namespace Brask::Tezra::GameServer::Events::Commons {

using Common::Validation::IValidationContext;
using Common::Validation::ValidationResult;
namespace Models = Common::Models;

class IEventValidator {
public:
    virtual ~IEventValidator() = default;
    // `tag` prefixes every property name (the device's scheduler passes "").
    // A null result is an argument error; a null event one finding.
    virtual ValidationResult& Validate(const Models::Events::Event* event, ValidationResult* result,
                                       const std::string& tag) = 0;
};

class IBasicEventValidator {
public:
    virtual ~IBasicEventValidator() = default;
    virtual ValidationResult& Validate(ValidationResult& result, const Models::Events::Event* event,
                                       const std::string& tag) = 0;
};

class IEventConfigValidator {
public:
    virtual ~IEventConfigValidator() = default;
    // The event's configuration read from its data as the validator's class;
    // raises when the kind does not belong to that class or the data is
    // unreadable or holds nothing.
    virtual std::shared_ptr<Models::Events::IEventConfiguration> GetTypedEvent(
        const Models::Events::Event& event) const = 0;
    virtual ValidationResult& Validate(const Models::Events::Event& event,
                                       const Models::Events::IEventConfiguration& configuration,
                                       ValidationResult& result) = 0;
    virtual Runtime::TimeSpan MinimumGracePeriod() const = 0;
    virtual std::vector<std::string> AssetUrls() const = 0;
    virtual std::vector<std::string> RequiredCloudAssets() const = 0;
    // The dotted full name of the concrete class, under which a failure of
    // the configuration stage is reported.
    virtual std::string FullName() const = 0;
};

class IEventConfigValidatorFactory {
public:
    virtual ~IEventConfigValidatorFactory() = default;
    // A new validator; InvalidOperationException for a kind without one.
    virtual std::unique_ptr<IEventConfigValidator> Create(Models::Events::EventType type) = 0;
};

}  // namespace Brask::Tezra::GameServer::Events::Commons

namespace Brask::Tezra::GameServer::Events::Commons::ValidationHelpers {

using CloudAssetMap = Models::Events::CloudAssetMap;

class IEventCloudAssetValidator {
public:
    virtual ~IEventCloudAssetValidator() = default;
    // `result` must outlive the task.
    virtual Runtime::Task<ValidationResult*> ValidateAsync(CloudAssetMap cloudAssets,
                                                           std::vector<std::string> assetUrls,
                                                           std::vector<std::string> requiredAssetKeys,
                                                           ValidationResult* result) = 0;
    // Blocks until ValidateAsync completes.
    virtual ValidationResult& Validate(const CloudAssetMap& cloudAssets, const std::vector<std::string>& assetUrls,
                                       const std::vector<std::string>& requiredAssetKeys, ValidationResult& result) = 0;
};

// The asset drive behind the URL patterns; a host that checks cloud assets
// supplies it (the device accepts every asset and has none).
class IEventCloudAssetGateway {
public:
    virtual ~IEventCloudAssetGateway() = default;
    // Cloud file name -> size-like count; above 0 means present and not empty.
    virtual Runtime::Task<Runtime::OrderedDictionary<std::string, int32_t>> GetAssetDetailsAsync(
        std::vector<std::string> assetUrls) = 0;
};

class IEventHatchlingConfigValidator {
public:
    virtual ~IEventHatchlingConfigValidator() = default;
    // True when the name names a valid daily food configuration.
    virtual Runtime::Task<bool> IsValidFoodConfigAsync(std::string foodConfigName) = 0;
};

class IAqbCoinRushEventDateValidator {
public:
    virtual ~IAqbCoinRushEventDateValidator() = default;
    struct Answer {
        bool IsValid = false;
        Runtime::DateTime Closest;
    };
    virtual Answer IsValidStartTime(Runtime::DateTime date) = 0;
    virtual Answer IsValidEndTime(Runtime::DateTime date) = 0;
};

// Checks the cloud assets against the gateway's answer.
class EventCloudAssetValidator final : public IEventCloudAssetValidator {
public:
    using Interfaces = std::tuple<IEventCloudAssetValidator>;

    explicit EventCloudAssetValidator(std::shared_ptr<IEventCloudAssetGateway> cloudAssetGateway)
        : _cloudAssetGateway(std::move(cloudAssetGateway)) {}

    Runtime::Task<ValidationResult*> ValidateAsync(CloudAssetMap cloudAssets, std::vector<std::string> assetUrls,
                                                   std::vector<std::string> requiredAssetKeys,
                                                   ValidationResult* result) override;
    ValidationResult& Validate(const CloudAssetMap& cloudAssets, const std::vector<std::string>& assetUrls,
                               const std::vector<std::string>& requiredAssetKeys, ValidationResult& result) override;

private:
    std::shared_ptr<IEventCloudAssetGateway> _cloudAssetGateway;
};

}  // namespace Brask::Tezra::GameServer::Events::Commons::ValidationHelpers

namespace Brask::Tezra::GameServer::Events::Commons {

class BasicEventValidator final : public IBasicEventValidator {
public:
    ValidationResult& Validate(ValidationResult& result, const Models::Events::Event* event,
                               const std::string& tag) override;
};

class EventValidator final : public IEventValidator {
public:
    EventValidator(std::shared_ptr<IEventConfigValidatorFactory> eventConfigValidatorFactory,
                   std::shared_ptr<IBasicEventValidator> basicEventValidator)
        : _eventConfigValidatorFactory(std::move(eventConfigValidatorFactory)),
          _basicEventValidator(std::move(basicEventValidator)) {}

    ValidationResult& Validate(const Models::Events::Event* event, ValidationResult* result,
                               const std::string& tag) override;

private:
    std::shared_ptr<IEventConfigValidatorFactory> _eventConfigValidatorFactory;
    std::shared_ptr<IBasicEventValidator> _basicEventValidator;
};

}  // namespace Brask::Tezra::GameServer::Events::Commons

namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators {

inline constexpr std::string_view EventsAssetUrlPattern = "orvelle/1/apps/{0}/tags/events_assets";

// The base of every per-type validator over configuration class T: the cloud
// assets first, then the typed checks of the derived class.
template <class T>
class BaseEventConfigValidator : public IEventConfigValidator {
public:
    explicit BaseEventConfigValidator(std::shared_ptr<ValidationHelpers::IEventCloudAssetValidator> cloudAssetValidator)
        : _cloudAssetValidator(std::move(cloudAssetValidator)) {}

    std::shared_ptr<Models::Events::IEventConfiguration> GetTypedEvent(
        const Models::Events::Event& event) const override {
        std::shared_ptr<T> configuration = event.ToEvent<T>().Configuration();
        if (!configuration) throw Runtime::NullReferenceException("Configuration can not be null.");
        return configuration;
    }

    ValidationResult& Validate(const Models::Events::Event& event,
                               const Models::Events::IEventConfiguration& configuration,
                               ValidationResult& result) override {
        const auto& typed = dynamic_cast<const T&>(configuration);
        ValidationResult& checked =
            _cloudAssetValidator->Validate(configuration.CloudAssets(), AssetUrls(), RequiredCloudAssets(), result);
        return Validate(event, typed, checked);
    }

    Runtime::TimeSpan MinimumGracePeriod() const override { return Runtime::TimeSpan(); }
    std::vector<std::string> AssetUrls() const override { return {std::string(EventsAssetUrlPattern)}; }
    std::vector<std::string> RequiredCloudAssets() const override { return {}; }
    std::string FullName() const override { return Common::TypeNames::FullName(typeid(*this)); }

protected:
    virtual ValidationResult& Validate(const Models::Events::Event& /*event*/, const T& /*configuration*/,
                                       ValidationResult& result) {
        return result;
    }

    std::shared_ptr<ValidationHelpers::IEventCloudAssetValidator> _cloudAssetValidator;
};

}  // namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators
