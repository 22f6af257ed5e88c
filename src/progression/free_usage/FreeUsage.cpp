/*
 * Decides whether a feature's free use is available and shows that on a label and a badge. The
 * controller stores no deadline: it adds the cooldown from the tuning to the last use kept in the
 * player document whenever it is asked, so a changed tuning also moves a cooldown already running.
 * The label presenter and the badge resolver hold no rules of their own and ask a controller. The
 * factory builds each controller from freshly fetched services; controllers made over one document
 * share their state only through it. A use shows on a label only after the next
 * UpdateFreeUsageStatus.
 */
#include "progression/free_usage/FreeUsage.h"

#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::FreeUsage {

namespace {

constexpr const char* kPresenterName = "FreeUsageLabelPresenter";
constexpr const char* kBadgeFactoryName = "FreeUsageBadgeResolverFactory";

// Besides filling messages, this text is the key into the tuning dictionary: renaming an
// enumerator would leave its entry unfound and switch the feature to its built-in default.
std::string NameOf(FreeUsageFeature feature) { return Runtime::EnumToString(feature); }

}  // namespace

// The first value turns free use on, the second is the cooldown in hours. Only AQBMatch is on by
// default; the others stay off until the tuning has an entry for them. The switch has no default
// branch, so a value outside the enumeration falls through to the empty result, which
// ConfigurationOf turns into an exception.
std::optional<Configuration::FreeUsageConfiguration> DefaultFreeUsageConfiguration(FreeUsageFeature feature) {
    switch (feature) {
        case FreeUsageFeature::ShuffleDeck:
            return Configuration::FreeUsageConfiguration{false, 1.0};
        case FreeUsageFeature::ReloadRoom:
        case FreeUsageFeature::RestartArenaMatch:
            return Configuration::FreeUsageConfiguration{false, 2.0};
        case FreeUsageFeature::AQBMatch:
            return Configuration::FreeUsageConfiguration{true, 8.0};
    }
    return std::nullopt;
}

// Only the clock and the tuning are required here. Storage, data provider and logger may be null
// and are tested where they are used.
FreeUsageController::FreeUsageController(FreeUsageServices services) : m_services(std::move(services)) {
    if (!m_services.ServerTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_services.Tuning) throw Runtime::ArgumentNullException("tweakDataConfiguration");
}

Configuration::FreeUsageConfiguration FreeUsageController::ConfigurationOf(FreeUsageFeature feature) {
    const std::string name = NameOf(feature);
    // Asked on each call rather than kept, so new tuning data takes effect at once. A null result
    // counts as a missing entry.
    auto tuning = m_services.Tuning();
    if (tuning) {
        auto found = tuning->FreeUsageConfigurations.find(name);
        // An entry replaces the built-in default as a whole; the two are never mixed field by
        // field.
        if (found != tuning->FreeUsageConfigurations.end()) return found->second;
    }
    auto fallback = DefaultFreeUsageConfiguration(feature);
    if (!fallback)
        throw Runtime::ArgumentException("Can't find free usage config in tweak data for " + name + ", " +
                                         "please add it to TweakDataConfiguration.FreeUsageConfigurations");
    // The insert comes first in the test, so the feature is marked as warned even when there is no
    // logger. The set belongs to this controller: another controller warns again.
    if (m_warned.insert(feature).second && m_services.Logger)
        m_services.Logger->LogWarning("[FreeUsage] The tuning data has no free usage configuration for " + name +
                                          ": the built-in default is used.",
                                      {});
    return *fallback;
}

// Null both without a provider and while no document is held. Readers take that as "never used",
// while ConsumeFreeUsage refuses to go on.
std::shared_ptr<Progression::FreeUsagePersistentData> FreeUsageController::Section() const {
    if (!m_services.Data) return nullptr;
    try {
        return m_services.Data->Value();
    } catch (const Runtime::InvalidOperationException&) {
        // No player document is held yet.
        return nullptr;
    }
}

// The pointer owns nothing: use it at once and don't keep it across a change of the document.
const Progression::FreeUsageStatus* FreeUsageController::StatusOf(FreeUsageFeature feature) const {
    auto section = Section();
    return section ? section->Find(feature) : nullptr;
}

bool FreeUsageController::IsFreeUsageConsumable(FreeUsageFeature feature) {
    // Read before the clock test, so a feature without any configuration raises even while the
    // server time is unsynced.
    const Configuration::FreeUsageConfiguration config = ConfigurationOf(feature);
    if (!config.Enabled || !m_services.ServerTime->IsSyncedWithServer()) return false;
    const Progression::FreeUsageStatus* status = StatusOf(feature);
    if (!status) return true;
    // With the built-in 8 hours of AQBMatch, a last use at 10:00 gives 18:00. The comparison
    // includes the end, so at exactly 18:00 the use is available again.
    const Runtime::DateTime next =
        Runtime::DateTime::FromBinary(status->LastTimestamp).AddHours(config.CooldownInHours);
    return m_services.ServerTime->Now() >= next;
}

Runtime::DateTime FreeUsageController::GetTimeForNextFreeUsage(FreeUsageFeature feature) {
    const Progression::FreeUsageStatus* status = StatusOf(feature);
    // Returns before the configuration is read, so a feature never used gets an answer here even
    // if it has no configuration.
    if (!status) return m_services.ServerTime->Now();
    return Runtime::DateTime::FromBinary(status->LastTimestamp).AddHours(ConfigurationOf(feature).CooldownInHours);
}

void FreeUsageController::ConsumeFreeUsage(FreeUsageFeature feature) {
    auto section = Section();
    if (!section || !m_services.Storage)
        throw Runtime::InvalidOperationException("No player document to record the free usage of " + NameOf(feature) +
                                                 " in.");
    // Must stay the binary form that FromBinary reads back in the two cooldown calculations.
    const int64_t now = m_services.ServerTime->Now().ToBinary();
    // An existing entry is overwritten in place, so repeated uses don't add further entries for
    // the same feature.
    if (Progression::FreeUsageStatus* status = section->Find(feature)) {
        status->LastTimestamp = now;
    } else {
        Progression::FreeUsageStatus added;
        added.Feature = feature;
        added.LastTimestamp = now;
        section->FreeUsages.push_back(std::move(added));
    }
    // Saved last, once the section holds the new time.
    m_services.Storage->SaveToLocalStorage();
}

bool FreeUsageController::IsFreeUsageEnabled(FreeUsageFeature feature) { return ConfigurationOf(feature).Enabled; }

FreeUsageLabelPresenter::FreeUsageLabelPresenter(
    std::shared_ptr<IFreeUsageController> controller, std::shared_ptr<UI::Components::ITimeLabelPresenter> countdown,
    UI::ITimeLabelView* view, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_controller(std::move(controller)),
      m_countdown(std::move(countdown)),
      m_view(view),
      m_localization(std::move(localization)) {
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
    // Updates stop the countdown before showing the caption, and an expired countdown stops too.
    // The label must stay visible through both, since its visibility is set here through
    // SetEnabled.
    if (m_countdown) m_countdown->SetDisableLabelOnStop(false);
}

std::string FreeUsageLabelPresenter::ConsumableKey(FreeUsageFeature feature) {
    switch (feature) {
        case FreeUsageFeature::ShuffleDeck:
            return "Free-Shuffle-Name";
        case FreeUsageFeature::ReloadRoom:
        case FreeUsageFeature::RestartArenaMatch:
            return "Free-Restart-Name";
        // An empty key means no caption: UpdateFreeUsageStatus then sets an empty text without
        // asking the localization.
        case FreeUsageFeature::AQBMatch:
            return "";
    }
    throw Runtime::InvalidOperationException("Loca key for consumable " + NameOf(feature) +
                                             " isn't defined, add it in " + kPresenterName);
}

std::string FreeUsageLabelPresenter::TimerKey(FreeUsageFeature feature) {
    switch (feature) {
        case FreeUsageFeature::ShuffleDeck:
            return "Free-Shufffle-Timer";
        case FreeUsageFeature::ReloadRoom:
        case FreeUsageFeature::RestartArenaMatch:
            return "Free-Restart-Timer";
        case FreeUsageFeature::AQBMatch:
            return "Arena-Screen-Ticket-Missing-Message";
    }
    throw Runtime::InvalidOperationException("Loca key for timer " + NameOf(feature) + " isn't defined, add it in " +
                                             kPresenterName);
}

void FreeUsageLabelPresenter::UpdateFreeUsageStatus(FreeUsageFeature feature, std::function<void()> onTimerExpired) {
    // Numbers this update so that the countdown started below can tell whether its callback began
    // a later one. The counter is shared because the countdown's function holds it too.
    const int64_t update = ++*m_updates;
    // Stopped before any branch, so a countdown from an earlier update doesn't go on over the
    // caption or a hidden label.
    if (m_countdown) m_countdown->StopUpdate();
    const bool enabled = m_controller->IsFreeUsageEnabled(feature);
    if (m_view) m_view->SetEnabled(enabled);
    if (!enabled) {
        m_consumable = false;
        return;
    }
    if (m_controller->IsFreeUsageConsumable(feature)) {
        if (m_view) {
            const std::string key = ConsumableKey(feature);
            // Without a localization adapter the raw key is shown.
            m_view->SetText(key.empty() || !m_localization ? key : m_localization->Get(key));
        }
        m_consumable = true;
        return;
    }
    if (m_countdown) {
        m_countdown->SetTimerLocalizationKey(TimerKey(feature));
        // The countdown ticks once at its start. To a time already past (the server clock not
        // synced yet) that tick would run the callback, which updates again, inside this update,
        // without end: such a tick keeps the countdown going, and the next one, a second later,
        // runs the callback. After the callback the countdown stops unless the callback updated.
        auto starting = std::make_shared<bool>(true);
        // For a feature never used, reached here while the clock is unsynced, the target is server
        // now, so the countdown begins already at its end.
        m_countdown->StartUpdateUntil(
            m_controller->GetTimeForNextFreeUsage(feature),
            [starting, updates = m_updates, update, onTimerExpired = std::move(onTimerExpired)] {
                if (*starting) return false;
                // Held here: the callback's update replaces this function.
                const std::shared_ptr<int64_t> counter = updates;
                const std::function<void()> callback = onTimerExpired;
                if (callback) callback();
                return *counter == update;
            });
        *starting = false;
    }
    // May come after the start only because the first tick can't run the callback: an update
    // nested in it could set true, and this line would overwrite it.
    m_consumable = false;
}

// Hides the view only. The countdown and the consumable flag stay as they are, and the next update
// shows the label again if free use is on.
void FreeUsageLabelPresenter::ForceHideLabel() {
    if (m_view) m_view->SetEnabled(false);
}

FreeUsageBadgeResolver::FreeUsageBadgeResolver(std::shared_ptr<IFreeUsageController> controller,
                                               std::function<bool(FreeUsageFeature)> tutorialWantsFeature,
                                               FreeUsageFeature feature)
    : m_controller(std::move(controller)), m_tutorialWantsFeature(std::move(tutorialWantsFeature)), m_feature(feature) {
    if (!m_controller) throw Runtime::ArgumentNullException("freeUsageController");
}

// Computed at once and returned as a finished task. The tutorial function may be empty and is
// asked only when no free use is available.
Runtime::Task<bool> FreeUsageBadgeResolver::GetNotificationState() {
    const bool state =
        m_controller->IsFreeUsageConsumable(m_feature) || (m_tutorialWantsFeature && m_tutorialWantsFeature(m_feature));
    return Runtime::FromResult(state);
}

FreeUsageBadgeResolverFactory::FreeUsageBadgeResolverFactory(
    UI::NotificationBadgeType supportedType, std::function<std::shared_ptr<IFreeUsageController>()> controllers,
    std::function<bool(FreeUsageFeature)> tutorialWantsFeature)
    : m_type(supportedType),
      m_controllers(std::move(controllers)),
      m_tutorialWantsFeature(std::move(tutorialWantsFeature)) {}

std::shared_ptr<UI::INotificationBadgeResolver> FreeUsageBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider&) {
    FreeUsageFeature feature;
    // Settled before a controller is made, so an unsupported type raises without calling the
    // controller function.
    switch (m_type) {
        case UI::NotificationBadgeType::FreeShuffleDeck:
            feature = FreeUsageFeature::ShuffleDeck;
            break;
        case UI::NotificationBadgeType::FreeReloadRoom:
            feature = FreeUsageFeature::ReloadRoom;
            break;
        default:
            throw Runtime::ArgumentException(
                Runtime::EnumToString(m_type) + " isn't compatible with " + kBadgeFactoryName, "supportedType");
    }
    // An empty function and a null result both end in the exception below.
    auto controller = m_controllers ? m_controllers() : nullptr;
    if (!controller) throw Runtime::InvalidOperationException("No free usage controller can be made.");
    return std::make_shared<FreeUsageBadgeResolver>(std::move(controller), m_tutorialWantsFeature, feature);
}

namespace {

// The countdown view over the button's label; it lives on the label's scene object.
UI::Components::TimeLabelView* ViewOn(Engine::Widgets::Label* label) {
    if (!label) return nullptr;
    Engine::GameObject* object = label->GameObject();
    if (!object) return nullptr;
    auto* view = object->GetComponent<UI::Components::TimeLabelView>();
    // Added only when the object has none, so a second presenter for the same label reuses the
    // first one's view.
    if (!view) view = object->AddComponent<UI::Components::TimeLabelView>();
    view->SetLabel(label);
    return view;
}

}  // namespace

FreeUsageFactory::FreeUsageFactory(std::function<FreeUsageServices()> services,
                                   std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_services(std::move(services)), m_localization(std::move(localization)) {
    if (!m_services) throw Runtime::ArgumentNullException("services");
}

// The services are fetched on each call, so the controller works with those current at that
// moment.
std::shared_ptr<IFreeUsageController> FreeUsageFactory::Controller() {
    return std::make_shared<FreeUsageController>(m_services());
}

std::shared_ptr<IFreeUsageLabelPresenter> FreeUsageFactory::CreateLabelPresenter(Engine::Widgets::Label* label) {
    FreeUsageServices services = m_services();
    // Copied before the services are moved into the controller, as the countdown needs the same
    // clock.
    auto serverTime = services.ServerTime;
    // Made before the countdown, so a missing clock raises here first.
    auto controller = std::make_shared<FreeUsageController>(std::move(services));
    UI::Components::TimeLabelView* view = ViewOn(label);
    std::shared_ptr<UI::Components::ITimeLabelPresenter> countdown;
    // Without a label or its scene object there is no view and so no countdown; the presenter then
    // still reports whether a free use is available.
    if (view) countdown = UI::Components::TimeLabelPresenterFactory(serverTime, m_localization).Create(*view);
    return std::make_shared<FreeUsageLabelPresenter>(std::move(controller), std::move(countdown), view, m_localization);
}

}  // namespace Brask::Tezra::FreeUsage
