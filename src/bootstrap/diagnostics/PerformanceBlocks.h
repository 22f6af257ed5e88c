#pragma once
// Scopes opened with a name around a block of work (for example "[Offline Season Pass] Load
// quests") and closed when they go. No profiler is attached to this client, so they measure and
// record nothing; they mark where timings belong. Move-only: a block closes once.

#include <string>
#include <utility>

namespace Brask::Tezra::Frameworks::Diagnostics::Performance {

class TimerBlock {
public:
    explicit TimerBlock(std::string name) : m_name(std::move(name)) {}
    TimerBlock(TimerBlock&&) noexcept = default;
    TimerBlock& operator=(TimerBlock&&) noexcept = default;
    TimerBlock(const TimerBlock&) = delete;
    TimerBlock& operator=(const TimerBlock&) = delete;

    const std::string& Name() const noexcept { return m_name; }

private:
    std::string m_name;
};

class ProfileBlock {
public:
    explicit ProfileBlock(std::string name) : m_name(std::move(name)) {}
    ProfileBlock(ProfileBlock&&) noexcept = default;
    ProfileBlock& operator=(ProfileBlock&&) noexcept = default;
    ProfileBlock(const ProfileBlock&) = delete;
    ProfileBlock& operator=(const ProfileBlock&) = delete;

    const std::string& Name() const noexcept { return m_name; }

private:
    std::string m_name;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Performance
