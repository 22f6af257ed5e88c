/*
 * Checks an event in stages and gathers the findings in a ValidationResult that the caller owns.
 * EventValidator has the factory build the validator for the event's kind, then runs the shared
 * date checks, the configuration checks and the minimum grace period check, in that order. The
 * cloud asset check is a step of the configuration stage: a blocking call wraps a coroutine that
 * asks the gateway and compares its answer with the configured files. The result travels by
 * reference or pointer, so it must stay alive until the last stage returns.
 */
#include "events/core/validation/EventValidation.h"

#include <exception>

#include "commons/tasks/TaskHelper.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::GameServer::Events::Commons {

using Models::Events::Event;
using Runtime::DateTimeKind;

// Only a null event ends the checks early. The others are independent, so one event can collect
// several findings: equal dates with no grace period give two, one for the date order and one for
// the grace period.
ValidationResult& BasicEventValidator::Validate(ValidationResult& result, const Event* event, const std::string& tag) {
    if (event == nullptr) {
        result.AddNullReferenceError("event");
        return result;
    }
    if (event->StartDate.Kind() != DateTimeKind::Unspecified) {
        result.AddError(tag + ".StartDate", "StartDate must be in Unspecified DateTime format (not Local or UTC).");
    }
    if (event->EndDate.Kind() != DateTimeKind::Unspecified) {
        result.AddError(tag + ".EndDate", "EndDate must be in Unspecified DateTime format (not Local or UTC).");
    }
    if (event->StartDate >= event->EndDate) {
        result.AddError(tag + ".EndDate", "EndDate must be later than StartDate");
    }
    // Compared in 128-bit ticks: a grace period that reaches past either end
    // of the calendar is a finding like any other, not an overflow.
    using Wide = __int128;
    // Equality is a finding too. With the start on day 0 and the end on day 7, a grace period of 6
    // days gives 0 >= 1 and passes, while 7 days gives 0 >= 0 and is reported.
    if (Wide{event->StartDate.Ticks()} >= Wide{event->EndDate.Ticks()} - Wide{event->GracePeriod.Ticks()}) {
        result.AddError(tag + ".GracePeriod", "GracePeriod can not be longer than the event duration.");
    }
    return result;
}

ValidationResult& EventValidator::Validate(const Event* event, ValidationResult* result, const std::string& tag) {
    if (result == nullptr) throw Runtime::ArgumentException("ValidationResult can not be null.");
    if (event == nullptr) {
        result->AddNullReferenceError("Event");
        return *result;
    }
    // A kind without a validator, or a service the context lacks while it is
    // built, reaches the caller.
    std::unique_ptr<IEventConfigValidator> validator = _eventConfigValidatorFactory->Create(event->Type);
    // Runs after Create, so when Create raises, this call has not yet added a finding.
    _basicEventValidator->Validate(*result, event, tag);
    // Findings written before a raise stay in the result, and the error is added behind them.
    try {
        std::shared_ptr<Models::Events::IEventConfiguration> configuration = validator->GetTypedEvent(*event);
        validator->Validate(*event, *configuration, *result);
    } catch (const std::exception& error) {
        result->AddError(tag + "." + validator->FullName(), Runtime::MessageOf(error));
    }
    // The minimum comes from the validator, not the configuration, so it is known even when the
    // configuration could not be read. A zero minimum, the base class's default, switches the
    // check off.
    const Runtime::TimeSpan minimum = validator->MinimumGracePeriod();
    if (minimum > Runtime::TimeSpan() && event->GracePeriod < minimum) {
        result->AddError(tag, "GracePeriod is shorter than minimum: " + minimum.ToString("c") + ".");
    }
    return *result;
}

}  // namespace Brask::Tezra::GameServer::Events::Commons

namespace Brask::Tezra::GameServer::Events::Commons::ValidationHelpers {

// The containers are taken by value so that the coroutine frame owns them across the co_await.
// Only the result is shared with the caller.
Runtime::Task<ValidationResult*> EventCloudAssetValidator::ValidateAsync(CloudAssetMap cloudAssets,
                                                                         std::vector<std::string> assetUrls,
                                                                         std::vector<std::string> requiredAssetKeys,
                                                                         ValidationResult* result) {
    // Required entries are matched by key and need no gateway answer. Whether the file behind a
    // key exists is checked further down.
    for (const std::string& key : requiredAssetKeys) {
        if (!cloudAssets.contains(key)) result->AddError("CloudAssets", key + " is missing.");
    }
    Runtime::OrderedDictionary<std::string, int32_t> details =
        co_await _cloudAssetGateway->GetAssetDetailsAsync(assetUrls);
    const std::string urls = Runtime::Json::Serialize(assetUrls);
    // The lookup goes by file name, not by key. For an entry icon -> a.png, no a.png in the answer
    // is reported as missing, a count of 0 as empty, and 5 passes. Two keys naming the same absent
    // file give two findings.
    for (const auto& [key, fileName] : cloudAssets) {
        auto found = details.find(fileName);
        if (found == details.end()) {
            result->AddError("CloudAssets", fileName + " is missing in AssetBundle(s) : " + urls + ".");
        } else if (found->second <= 0) {
            result->AddError("CloudAssets", fileName + " is empty in AssetBundle(s) : " + urls + ".");
        }
    }
    co_return result;
}

ValidationResult& EventCloudAssetValidator::Validate(const CloudAssetMap& cloudAssets,
                                                     const std::vector<std::string>& assetUrls,
                                                     const std::vector<std::string>& requiredAssetKeys,
                                                     ValidationResult& result) {
    // The check runs on the worker pool, so a gateway that continues on the
    // pool never needs the thread that waits here.
    return *Brask::Commons::System::Threading::Tasks::TaskHelper::Sync(
        [this, cloudAssets, assetUrls, requiredAssetKeys, &result] {
            // The captured reference to the result stays valid because the enclosing call does not
            // return before the task completes.
            return ValidateAsync(cloudAssets, assetUrls, requiredAssetKeys, &result);
        });
}

}  // namespace Brask::Tezra::GameServer::Events::Commons::ValidationHelpers
