#pragma once
// AudioSystem: the engine's audio layer. Nothing is heard: every request is kept as state that the
// game and its tests read.
//
// - Postings: while recording is switched on (tests switch it on; it is off at the start, since a
//   running client posts every frame and would keep every posting for as long as it runs), every
//   posted sound event is recorded (frame, name, action, parameter, object). A played event becomes
//   an instance when the sound bank names it and lasts the bank's length on the audio clock (a
//   length of 0 or below lasts until stopped); a name the bank does not hold plays nothing and is
//   no error.
// - The sound bank (`assets/Audio/SoundBank.json`, loaded with LoadSoundBank) names the events
//   with their lengths, the mixer presets and the components of the game's audio content.
// - The mixer's presets (only those the bank names can be added), event and global parameters,
//   the content hierarchy by node path, and the middleware components by name.
// - Output settings: sample rate and processing block size; the audio clock (the frame loop's
//   real time unless a test sets it); whether the device is Android (never on this build's hosts,
//   settable for tests).
//
// Threads: main thread only. (The per-source sample callbacks are driven by AudioSource.)

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"

namespace Engine {

class GameObject;
class AudioComponent;

enum class AudioAction : int32_t {
    Play = 0,
    Stop = 1,
    Pause = 2,
    Unpause = 3,
    SetSwitch = 4,
    SetPitch = 5,
    SetPan = 6,
    SetVolume = 7,
    StopAll = 8,
    SetFadeOut = 9,
    Ignore = 10,
};

struct AudioPosting {
    int32_t frame = 0;
    std::string eventName;
    AudioAction action = AudioAction::Play;
    std::optional<float> parameter;
    Ref<GameObject> object;
};

struct SoundBank {
    // Event name to its length in seconds (0 or below: plays until stopped).
    std::map<std::string, float> events;
    std::set<std::string> presets;
    std::set<std::string> components;

    // Reads {"events": {"Name": seconds, ...}, "presets": [...], "components": [...]}; every key is
    // optional. Throws Runtime::FormatException on anything else.
    static SoundBank Parse(std::string_view text);
};

class AudioSystem {
public:
    AudioSystem() = delete;

    // Back to the start: empty bank, nothing posted, playing, added or loaded, postings not
    // recorded; 48 000 Hz, blocks of 1024 frames, the frame loop's clock, not Android.
    static void Reset();

    static void SetSoundBank(SoundBank bank);
    // Loads the bank from a resource path (Resources); false, with the bank left as it was and an
    // error logged, when the file is missing or malformed.
    static bool LoadSoundBank(const std::string& resourcePath);
    static const SoundBank& Bank();

    // Records the posting (while recording) and applies it: Play starts an instance on `object`,
    // Stop ends those of the name on `object`, StopAll every one of the name, Pause and Unpause hold
    // and go on.
    static void Post(const std::string& eventName, AudioAction action, std::optional<float> parameter,
                     GameObject* object);
    // The postings recorded since recording was switched on or the record was last cleared, in the
    // order posted.
    static const std::vector<AudioPosting>& Postings();
    static void ClearPostings();
    // Switches the record on or off; switching it off also clears it.
    static void RecordPostings(bool record);
    static bool IsRecordingPostings();
    // Instances of the event still sounding (paused ones included), on any object or on `object`.
    static int32_t PlayingCount(const std::string& eventName);
    static bool IsPlayingOn(const GameObject* object);

    static void SetEventParameter(std::string_view eventName, std::string_view parameterName, float value,
                                  GameObject* object);
    static std::optional<float> EventParameter(std::string_view eventName, std::string_view parameterName);
    static void SetGlobalParameter(const std::string& name, float value);
    static std::optional<float> GlobalParameter(const std::string& name);

    // False (nothing added) for a preset the bank does not name. A preset is on or off: adding
    // one that is on changes nothing.
    static bool AddPreset(const std::string& presetName);
    static bool HasPreset(const std::string& presetName);
    static bool RemovePreset(const std::string& presetName);
    // In the order added.
    static const std::vector<std::string>& Presets();

    // The content hierarchy: what each node path holds, in the order it came.
    static void LoadIntoNode(const std::string& path, const std::string& templateName);
    static void PlaceUnderNode(const std::string& path, GameObject* content);
    static void UnloadNode(const std::string& path);
    static std::vector<std::string> NodeContents(const std::string& path);

    // The live component on an object of that name, or null.
    static AudioComponent* FindComponent(const std::string& name);

    static double AudioClock();
    // A fixed clock for tests; none goes back to the frame loop's real time.
    static void SetAudioClock(std::optional<double> seconds);
    static int32_t OutputSampleRate();
    static void SetOutputSampleRate(int32_t rate);
    // Frames (samples per channel) of one processing block.
    static int32_t BlockSize();
    static void SetBlockSize(int32_t frames);
    static bool IsAndroid();
    static void SetIsAndroid(bool android);
};

}  // namespace Engine
