/*
 * Gives the game-state tests in-memory fakes for the UI screens and the player document. The
 * screen fake logs requests and holds on to loading screen callbacks, so a test decides when a
 * transition ends. The document fake returns the same objects on each request, so what a test
 * changes is what the tested code reads.
 */
#pragma once
// Fakes the game-state tests share: the screens of the UI core and the
// player document.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/level/ChapterDefinition.h"
#include "engine/routines/Routine.h"
#include "game/orchestration/states/StateScreens.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerData.h"
#include "player/document/PlayerProgress.h"
#include "player/document/TutorialSections.h"

namespace Brask::Tezra::GameStates::Testing {

// The co_return makes this a coroutine; it ends without yielding, for places that need a routine
// but no work.
inline Engine::Routine EmptyRoutine() { co_return; }

// Notes the calls; the loading screen's callbacks wait for Finish*.
struct FakeScreens final : IStateScreens {
    // Runs the loading screen callbacks at once.
    bool finishAtOnce = false;
    std::vector<std::string> calls;
    std::vector<const UI::UIInteractionLayer*> poppedLayers;
    bool showing = false;
    std::function<void()> pendingShow;
    std::function<void()> pendingHide;

    void ShowLoadingScreen(std::function<void()> onShown) override {
        calls.push_back("show loading");
        showing = true;
        // Stored before the finishAtOnce check, because FinishShow takes it from here. A second
        // request before the finish replaces the first callback, which then does not run.
        pendingShow = std::move(onShown);
        if (finishAtOnce) FinishShow();
    }
    // The run's loading screen: notes the chapter's name and the arena variant, then as above.
    std::vector<std::string> runLoadingScreens;
    void ShowRunLoadingScreen(std::shared_ptr<const Saga::ChapterDefinition> chapter, bool isArena,
                              std::function<void()> onShown) override {
        // An arena run of chapter "A" is noted as "A arena", and a null chapter as "no chapter".
        // The shared path below adds "show loading" to calls as well.
        runLoadingScreens.push_back((chapter ? chapter->ChapterName : std::string("no chapter")) +
                                    (isArena ? " arena" : ""));
        ShowLoadingScreen(std::move(onShown));
    }
    void HideLoadingScreen(std::function<void()> onHidden) override {
        calls.push_back("hide loading");
        showing = false;
        pendingHide = std::move(onHidden);
        if (finishAtOnce) FinishHide();
    }
    bool IsLoadingScreenShowing() const override { return showing; }
    void DestroyPlayerInfo() override { calls.push_back("destroy player info"); }
    void DestroyPreLevelPopup() override { calls.push_back("destroy pre-level popup"); }
    void PopLayer(const UI::UIInteractionLayer* layer) override { poppedLayers.push_back(layer); }
    void GarbageCollectLowEndDevice() override { calls.push_back("collect"); }

    void FinishShow() {
        // The slot is emptied before the callback runs, so the callback may request another
        // loading screen without its new callback being wiped. A repeated finish finds nothing and
        // does nothing.
        if (auto done = std::exchange(pendingShow, {})) done();
    }
    void FinishHide() {
        if (auto done = std::exchange(pendingHide, {})) done();
    }
};

struct FakeDocument final : Player::IPlayerDocumentProvider {
    // Members are initialized before this body runs, so data already exists although it is
    // declared further down. Clearing the list starts each test with no completed tutorial
    // actions, whatever the section's defaults are.
    FakeDocument() {
        data->FTUEData = std::make_shared<Player::FTUEData>();
        data->FTUEData->CompletedActions.clear();
    }
    std::shared_ptr<::PlayerData> data = std::make_shared<::PlayerData>();
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    std::shared_ptr<::PlayerData> GetDocument() override { return data; }
    std::shared_ptr<Player::PlayerProgress> GetProgress() override { return progress; }
};

}  // namespace Brask::Tezra::GameStates::Testing
