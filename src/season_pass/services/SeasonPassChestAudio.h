#pragma once
// The end chest's sound messages on the event bus, and the receiver that turns them into sound
// events on the audio manager (AudioManager::Instance, the silent one while none is installed).
// Each message carries one flag given at construction, which the receiver does not read:
// - SeasonPassEndChestAudioEventArgs: "Interface/SeasonPass/SeasonTreasureChestOpen" after 0.5 s;
// - SeasonPassEndChestCloseAudioEventArgs: "Interface/SeasonPass/SeasonTreasureChestClose" at once;
// - SeasonTreasureChestUnlockAudioEventArgs: "Interface/SeasonPass/SeasonTreasureChestUnlock" after
//   0.5 s.
// The receiver hears the bus from Start until it is destroyed.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "runtime/di/EntryPoints.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::SeasonPass::Services {

class SeasonPassEndChestAudioEventArgs {
public:
    explicit SeasonPassEndChestAudioEventArgs(bool isOpened) : m_isOpened(isOpened) {}
    bool IsOpened() const noexcept { return m_isOpened; }

private:
    bool m_isOpened;
};

class SeasonPassEndChestCloseAudioEventArgs {
public:
    explicit SeasonPassEndChestCloseAudioEventArgs(bool isClosed) : m_isClosed(isClosed) {}
    bool IsClosed() const noexcept { return m_isClosed; }

private:
    bool m_isClosed;
};

class SeasonTreasureChestUnlockAudioEventArgs {
public:
    explicit SeasonTreasureChestUnlockAudioEventArgs(bool isOpened) : m_isOpened(isOpened) {}
    bool IsOpened() const noexcept { return m_isOpened; }

private:
    bool m_isOpened;
};

class SeasonPassChestAudio final : public Runtime::DI::IStartable {
public:
    static constexpr const char* CHEST_OPEN_EVENT = "Interface/SeasonPass/SeasonTreasureChestOpen";
    static constexpr const char* CHEST_CLOSE_EVENT = "Interface/SeasonPass/SeasonTreasureChestClose";
    static constexpr const char* CHEST_UNLOCK_EVENT = "Interface/SeasonPass/SeasonTreasureChestUnlock";
    static constexpr float DELAY_SECONDS = 0.5f;

    using Dependencies = std::tuple<std::shared_ptr<GameStates::IEventManager>>;
    explicit SeasonPassChestAudio(std::shared_ptr<GameStates::IEventManager> eventManager);
    ~SeasonPassChestAudio() override;
    SeasonPassChestAudio(const SeasonPassChestAudio&) = delete;
    SeasonPassChestAudio& operator=(const SeasonPassChestAudio&) = delete;

    // Registers the three handlers; a second call does nothing.
    void Start() override;

private:
    void OnChestOpened(const SeasonPassEndChestAudioEventArgs& args);
    void OnChestClosed(const SeasonPassEndChestCloseAudioEventArgs& args);
    void OnChestUnlocked(const SeasonTreasureChestUnlockAudioEventArgs& args);

    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    bool m_registered = false;
};

}  // namespace Brask::Tezra::SeasonPass::Services
