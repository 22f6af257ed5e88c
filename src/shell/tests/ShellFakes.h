#pragma once
// Small fakes the shell's tests share: a UI core over a real coordinator, a settable server clock,
// a section provider that serves a held record and a feature-unlock tutorial queue.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "runtime/tasks/Task.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::ShellTests {

class FakeUICore final : public UI::IUICore {
public:
    UI::GUIAdvisorCharacter* Advisor() const override { return nullptr; }
    Profile::IGUIPlayerInfo* PlayerInfo() const override { return nullptr; }
    UI::IFullScreenPopupStack* GetFullScreenPopupStack() const override { return nullptr; }
    const std::shared_ptr<UI::UICoordinator>& Coordinator() const override { return coordinator; }
    Rewards::IGUIRewardVisualizationScreen* GetOrSpawnRewardVisualizationScreen() override { return nullptr; }
    void CreatePlayerInfo(Profile::GUIPlayerInfoState, std::shared_ptr<UI::UIInteractionLayer>) override {}
    void ShowLoadingScreen(std::shared_ptr<const Saga::ChapterDefinition>, std::function<void()>, bool, bool) override {
    }
    Runtime::Task<void> ShowLoadingScreenAsync(std::shared_ptr<const Saga::ChapterDefinition>, bool) override {
        return Runtime::CompletedTask();
    }
    bool IsLoadingScreenShowing() const override { return loadingScreenShowing; }
    void DestroyPlayerInfo() override {}

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    bool loadingScreenShowing = false;
};

class FakeServerTime final : public Commons::ServerTime::IServerTime {
public:
    Runtime::DateTime Now() const override { return now; }
    Runtime::DateTime LocalNow() const override { return now; }
    Runtime::DateTime UtcToLocal(Runtime::DateTime time) const override { return time; }
    Runtime::DateTime LocalToUtc(Runtime::DateTime time) const override { return time; }
    bool IsSyncedWithServer() const override { return true; }
    void SyncWithServer(std::function<void(bool)> callback) override {
        if (callback) callback(true);
    }
    Runtime::Task<bool> SyncWithServer() override { return Runtime::FromResult(true); }
    std::string NowAsString() const override { return {}; }

    Runtime::DateTime now;
};

template <class T>
class HeldSection final : public Commons::Persistence::IPersistentDataProvider<T> {
public:
    std::shared_ptr<T> Value() const override { return value; }
    std::shared_ptr<T> value = std::make_shared<T>();
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// The queued and seen feature-unlock tutorials, held in memory.
class QueuedTutorials final : public Saga::IFeatureUnlockTutorialController {
public:
    using Feature = FeatureUnlock::FeatureUnlock;
    std::optional<Feature> TryGetQueuedTutorial() override {
        if (queue.empty()) return std::nullopt;
        return queue.front();
    }
    bool QueueTutorialForFeature(Feature feature) override {
        queue.push_back(feature);
        return true;
    }
    bool SetTutorialSeen(Feature feature) override {
        std::erase(queue, feature);
        seen.push_back(feature);
        return true;
    }
    bool IsTutorialQueuedForFeature(Feature feature) override {
        return std::find(queue.begin(), queue.end(), feature) != queue.end();
    }
    std::vector<Feature> queue, seen;
};

}  // namespace Brask::Tezra::ShellTests
