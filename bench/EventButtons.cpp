// One start-screen frame with twelve event buttons against the same frame without them: each button
// counts down against the server clock (its label changes every second) and asks its badge
// presenter for the badge's state every frame. Reports both frame times and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/content/event_button/GUIEventButton.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "runtime/Guid.h"
#include "runtime/time/TimeSpan.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/Event.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UICoordinator.h"

namespace {

namespace Tezra = Brask::Tezra;
namespace Models = Tezra::GameServer::Common::Models::Events;
using Runtime::TimeSpan;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kButtons = 12;

// Moves by one frame on each frame of the loop.
class BenchClock final : public Tezra::Commons::ServerTime::IServerTime {
public:
    Runtime::DateTime Now() const override { return now; }
    Runtime::DateTime LocalNow() const override { return now; }
    Runtime::DateTime UtcToLocal(Runtime::DateTime time) const override { return time; }
    Runtime::DateTime LocalToUtc(Runtime::DateTime time) const override { return time; }
    bool IsSyncedWithServer() const override { return true; }
    // Both forms of sync finish at once with success, so code that waits for the server never
    // holds up a frame.
    void SyncWithServer(std::function<void(bool)> callback) override {
        if (callback) callback(true);
    }
    Runtime::Task<bool> SyncWithServer() override { return Runtime::FromResult(true); }
    std::string NowAsString() const override { return {}; }

    // A fixed start date gives every run the same countdowns. StartScreenFrame moves this field
    // directly, once per frame.
    Runtime::DateTime now = Runtime::DateTime(2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc);
};

// Real badge presenters over a lit resolver, as the start screen's event badges are.
class BenchBadges final : public Tezra::StartScreen::INotificationBadgePresenterFactory {
public:
    // Every presenter gets its own resolver, fixed to true, but they all share the one tracker,
    // which is also handed to the buttons as their VisibilityTracker. The last argument is
    // ignored.
    std::shared_ptr<Tezra::UI::INotificationBadgePresenter> CreatePresenter(Tezra::UI::NotificationBadgeType type,
                                                                            Tezra::UI::INotificationBadgeView* view,
                                                                            std::any) override {
        return Tezra::UI::NotificationBadgePresenter::Create(
            type, view, std::make_shared<Tezra::UI::StaticStateBadgeResolver>(true), tracker, nullptr);
    }
    std::shared_ptr<Tezra::UI::NotificationBadgeVisibilityTracker> tracker =
        std::make_shared<Tezra::UI::NotificationBadgeVisibilityTracker>();
};

class BenchAction final : public Tezra::StartScreen::IEventButtonAction {
public:
    Runtime::Task<void> OnButtonClickedAsync(Tezra::StartScreen::StartupActionContext*) override {
        return Runtime::CompletedTask();
    }
};

class BenchIcons final : public Tezra::Events::StartScreenPorts::IIconNameProvider {
public:
    // This name has to equal the IconName in the settings that StartScreenFrame builds, as that
    // entry ties it to the sprite name "icon".
    std::string GetIconNameByEvent(const Models::Event&) override { return "Icon"; }
    std::vector<std::string> GetAllIconNames() override { return {"Icon"}; }
};

// A whole screen with the given number of buttons, ready to be stepped. It registers its clock in
// the static ServiceLocator and clears it on destruction, so two instances must not live at the
// same time: the first to go would take the clock away from the other.
struct StartScreenFrame {
    // The order matters: the clock, the texts and the layer are in place before any button is
    // initialised, and the buttons are complete before the first step.
    explicit StartScreenFrame(int buttons) {
        ::ServiceLocator<Tezra::Commons::ServerTime::IServerTime>::SetService(clock);
        // The day-and-hour countdown text, so that frames measure the buttons and not missing-key logs.
        Engine::Widgets::Localization::SetDictionary(
            {{"KEY", {"English"}}, {"Time-Counter-Days-Hours", {"{0}d {1}h"}}});
        Engine::Widgets::Localization::SetLanguage("English");
        coordinator->PushLayer(layer);
        root = Engine::GameObject::Create("StartScreen");
        Tezra::Events::EventIconSettingCollection icons;
        icons.Settings.push_back({});
        icons.Settings.back().IconName = "Icon";
        icons.Settings.back().SpriteName = "icon";
        for (int i = 0; i < buttons; ++i) {
            Models::Event event;
            event.SetId(Runtime::Guid::NewGuid());
            event.Type = Models::EventType::SuperStreakEvent;
            // Every event is already running and far from its end. Button 0 ends 48 hours after
            // the start, which is roughly 10 million frames of 1/60 s, and each further button
            // ends one minute later, so button 11 ends at 2 days and 11 minutes.
            event.StartDate = clock->now - TimeSpan::FromHours(1);
            event.EndDate = clock->now + TimeSpan::FromDays(2) + TimeSpan::FromMinutes(i);
            event.GracePeriod = TimeSpan::FromHours(1);
            event.Data = "{}";
            // The event is moved into the controller's shared const copy, so `event` must not be
            // read after this.
            auto controller = std::make_shared<Tezra::UI::EventButtonControllerBase>(
                std::make_shared<const Models::Event>(std::move(event)));

            auto* button = Child("EventButton", root)->AddComponent<Tezra::Events::Content::GUIEventButton>();
            // The label, icon and badge hang below the button, and the button below `root`, so
            // destroying `root` removes them all.
            Engine::Transform* at = button->Transform();
            auto* label = Child("Countdown", at)->AddComponent<Engine::Widgets::Label>();
            auto* icon = Child("Icon", at)->AddComponent<Engine::Widgets::Sprite>();
            auto* badge = Child("Badge", at)->AddComponent<Tezra::UI::NotificationBadgeView>();
            // The qualified name is needed because GUIEventButton declares a Configure of its own,
            // which hides the base's. This call passes the countdown label; the next one passes
            // the icon and the badge.
            button->GUITimedButton::Configure(label, nullptr, nullptr);
            button->Configure(nullptr, icon, nullptr, nullptr, badge, nullptr, icons);
            Tezra::Events::Content::GUIEventButton::Services services;
            services.ServerTime = clock;
            services.Badges = badges;
            services.VisibilityTracker = badges->tracker;
            services.Coordinator = coordinator;
            // The services go in before Init, so that the button already has its clock, badges and
            // coordinator when it is given its layer and controller.
            button->SetServices(services);
            button->Init(layer, controller, action, iconNames);
        }
        // One step outside the timing takes the work that components do only on their first frame,
        // so that the measured frames show the steady cost.
        loop.Step(kFrame);
    }
    ~StartScreenFrame() {
        // The objects go first, while the clock is still registered and the shared members are
        // still alive, so teardown code in a button can use them. Only then is the service
        // cleared.
        Engine::Object::DestroyImmediate(root);
        ::ServiceLocator<Tezra::Commons::ServerTime::IServerTime>::SetService(nullptr);
    }

    static Engine::GameObject* Child(const char* name, Engine::GameObject* parent) {
        return Child(name, parent->Transform());
    }
    static Engine::GameObject* Child(const char* name, Engine::Transform* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetParent(parent, false);
        return object;
    }

    void Frame() {
        // The clock moves before the step, so the buttons see the new time within the same frame.
        clock->now = clock->now + TimeSpan::FromMilliseconds(1000.0 * kFrame);
        loop.Step(kFrame);
    }

    // Declared first, so it exists before the other members and is destroyed after them. The
    // destructor's body has removed `root` by then.
    Engine::EngineLoop loop;
    std::shared_ptr<BenchClock> clock = std::make_shared<BenchClock>();
    std::shared_ptr<BenchBadges> badges = std::make_shared<BenchBadges>();
    std::shared_ptr<BenchAction> action = std::make_shared<BenchAction>();
    std::shared_ptr<BenchIcons> iconNames = std::make_shared<BenchIcons>();
    std::shared_ptr<Tezra::UI::UICoordinator> coordinator = std::make_shared<Tezra::UI::UICoordinator>();
    std::shared_ptr<Tezra::UI::UIInteractionLayer> layer = std::make_shared<Tezra::UI::UIInteractionLayer>("Bench");
    Engine::GameObject* root = nullptr;
};

// With 0 buttons the constructor still builds the clock, texts, layer and root, so the difference
// from the twelve-button frame is the buttons alone.
void EmptyFrame(benchmark::State& state) {
    StartScreenFrame screen(0);
    for (auto _ : state) screen.Frame();
}
BENCHMARK(EmptyFrame);

void TwelveEventButtonsFrame(benchmark::State& state) {
    StartScreenFrame screen(kButtons);
    for (auto _ : state) screen.Frame();
}
BENCHMARK(TwelveEventButtonsFrame);

// Each iteration times both screens one after the other, so a change in machine load tends to
// touch both sums. Three iterations of 3,000 frames give 9,000 frames a side, and one run of 3,000
// moves the clock by about 50 seconds.
void ButtonsOverEmpty(benchmark::State& state) {
    constexpr int kFrames = 3000;
    std::chrono::steady_clock::duration empty{};
    std::chrono::steady_clock::duration buttons{};
    for (auto _ : state) {
        {
            // The inner block destroys this screen before the next one is built, as the shared
            // clock registration requires. Construction comes before `start` and destruction after
            // the sum is taken, so neither is timed.
            StartScreenFrame screen(0);
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kFrames; ++i) screen.Frame();
            empty += std::chrono::steady_clock::now() - start;
        }
        {
            StartScreenFrame screen(kButtons);
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kFrames; ++i) screen.Frame();
            buttons += std::chrono::steady_clock::now() - start;
        }
    }
    // Sums of 9 ms for the empty screen and 45 ms for the buttons would give 5.0.
    state.counters["buttons_over_empty"] =
        empty.count() > 0 ? static_cast<double>(buttons.count()) / static_cast<double>(empty.count()) : 0.0;
}
BENCHMARK(ButtonsOverEmpty)->Iterations(3);

}  // namespace
