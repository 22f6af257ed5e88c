#pragma once
// A development control: a "Change level" button of 200 x 100 pixels at the
// top right corner that removes the audio manager's scene object and loads
// the scene the component names (its name when set, else its build index).
// It draws each time the immediate-mode controls are drawn (OnGUI).
//
// Main thread only.

#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Bootstrap {

class ChangeLevelGUI final : public Engine::Behaviour {
public:
    static constexpr float ButtonWidth = 200.0f;
    static constexpr float ButtonHeight = 100.0f;
    static constexpr const char* ButtonText = "Change level";

    void OnGUI();

    const std::string& LevelName() const noexcept { return m_levelName; }
    void SetLevelName(std::string name) { m_levelName = std::move(name); }
    int32_t LevelIndex() const noexcept { return m_levelIndex; }
    void SetLevelIndex(int32_t index) noexcept { m_levelIndex = index; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_levelName", s.m_levelName);
        v("m_levelIndex", s.m_levelIndex);
    }

private:
    std::string m_levelName;
    int32_t m_levelIndex = 0;
};

}  // namespace Brask::Tezra::Bootstrap
