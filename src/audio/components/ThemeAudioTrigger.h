#pragma once
// ThemeAudioTrigger: placed in a level's scene, it tells the audio which theme and setting the
// level has, once, when it starts. The names of both enums are part of the sound vocabulary: the
// run audio builds its music, ambience and template names from them.

#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Audio {

class ThemeAudioTrigger final : public Engine::Behaviour {
public:
    enum class Theme : int32_t {
        None = 0,
        Dawn = 1,
        Day = 2,
        Dusk = 3,
        Night = 4,
        Boss = 5,
        Rain = 6,
        Volcano = 7,
        Classic = 8,
        NASA = 9,
        Tropical = 10,
        CustomRun = 11,
        CustomRunDusk = 12,
        CustomRunEvening = 13,
        CustomRunNightTime = 14,
        CustomRunRain = 15,
        SpookyCity = 16,
        JetpackRun = 17,
    };
    enum class Setting : int32_t {
        None = 0,
        Highland = 1,
        Township = 2,
        Bamboo = 3,
        CityFest = 4,
        Halloween = 5,
        HalloweenHighland = 6,
        Winter = 7,
        Volcano = 8,
        Classic = 9,
        NASA = 10,
        Tropical = 11,
        CustomRun = 12,
        SpookyCity = 13,
        WaterHighland = 14,
        JetpackRun = 15,
    };

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_setting", s.m_setting);
        v("m_theme", s.m_theme);
    }

    void Set(Theme theme, Setting setting) noexcept {
        m_theme = theme;
        m_setting = setting;
    }

protected:
    void Start() override;

private:
    Setting m_setting = Setting::None;
    Theme m_theme = Theme::None;
};

// The value's name; an out-of-range value has the empty name.
std::string NameOf(ThemeAudioTrigger::Theme theme);
std::string NameOf(ThemeAudioTrigger::Setting setting);

// A plain bus message, not a gameplay event.
struct ThemeAudioTriggeredEventArgs {
    ThemeAudioTriggeredEventArgs(ThemeAudioTrigger::Theme theme, ThemeAudioTrigger::Setting setting)
        : Theme(theme), Setting(setting) {}
    ThemeAudioTrigger::Theme Theme;
    ThemeAudioTrigger::Setting Setting;
};

}  // namespace Brask::Tezra::Audio
