/*
 * Models what the game's sound would be doing without producing any: posted events become timed
 * instances in one shared state, and questions about playing are answered from those instances and
 * the audio clock. Nothing ticks here; finished instances are swept out when an event is posted or
 * playback is queried. A sound bank has to be set before events are posted or presets added, since
 * names it lacks start no instance and switch on no preset. The filter ramps read the same clock.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/AudioComponent.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"

namespace Engine {

namespace {

// One sounding play of an event. start and pausedAt are audio clock seconds; length is copied from
// the bank at Play, so replacing the bank later does not change sounds already running.
struct Instance {
    std::string name;
    Ref<GameObject> object;
    double start = 0.0;
    float length = 0.0f;
    bool paused = false;
    double pausedAt = 0.0;
};

// An event's parameter by event and parameter name, in the order of the names; looked up by
// views of the names, so that setting a parameter that is there copies no name.
struct AudioSystemParameterKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const noexcept {
        const std::string_view aEvent(a.first);
        const std::string_view bEvent(b.first);
        if (aEvent != bEvent) return aEvent < bEvent;
        return std::string_view(a.second) < std::string_view(b.second);
    }
};

struct State {
    SoundBank bank;
    bool recording = false;
    std::vector<AudioPosting> postings;
    std::vector<Instance> instances;
    std::map<std::pair<std::string, std::string>, float, AudioSystemParameterKeyLess> eventParameters;
    std::map<std::string, float> globalParameters;
    std::vector<std::string> presets;
    std::map<std::string, std::vector<std::string>> nodes;
    std::optional<double> clock;
    int32_t sampleRate = 48000;
    int32_t blockSize = 1024;
    bool android = false;
};

State& S() {
    static State state;
    return state;
}

// Kept apart from State so that Reset does not forget components that still exist; each adds and
// removes itself in its constructor and destructor.
std::vector<AudioComponent*>& LiveComponents() {
    static std::vector<AudioComponent*> components;
    return components;
}

bool Sounding(const Instance& instance, double now) {
    // A length of zero or below marks an endless sound, which goes on until it is stopped.
    if (instance.length <= 0.0f) return true;
    // A paused instance is measured up to its pause, so time passing meanwhile cannot finish it.
    const double until = instance.paused ? instance.pausedAt : now;
    return until - instance.start < instance.length;
}

void DropFinished() {
    const double now = AudioSystem::AudioClock();
    std::erase_if(S().instances, [now](const Instance& instance) { return !Sounding(instance, now); });
}

}  // namespace

SoundBank SoundBank::Parse(std::string_view text) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw Runtime::FormatException("The sound bank is not a JSON object.");
    SoundBank bank;
    if (auto events = json.find("events"); events != json.end()) {
        if (!events->is_object()) throw Runtime::FormatException("The sound bank's \"events\" is not an object.");
        for (const auto& [name, length] : events->items()) {
            if (!length.is_number())
                throw Runtime::FormatException("The length of sound event " + name + " is not a number.");
            bank.events[name] = length.get<float>();
        }
    }
    auto names = [&json](const char* key, std::set<std::string>& into) {
        auto list = json.find(key);
        if (list == json.end()) return;
        if (!list->is_array())
            throw Runtime::FormatException(std::string("The sound bank's \"") + key + "\" is not a list.");
        for (const auto& name : *list) {
            if (!name.is_string())
                throw Runtime::FormatException(std::string("The sound bank's \"") + key + "\" holds a non-name.");
            into.insert(name.get<std::string>());
        }
    };
    names("presets", bank.presets);
    names("components", bank.components);
    return bank;
}

// Also drops the bank, the recordings and any clock set by hand, so a bank must be set again
// before events play.
void AudioSystem::Reset() { S() = State(); }

void AudioSystem::SetSoundBank(SoundBank bank) { S().bank = std::move(bank); }

bool AudioSystem::LoadSoundBank(const std::string& resourcePath) {
    const std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) {
        Debug::LogError("The sound bank " + resourcePath + " is missing: no sound event plays.");
        return false;
    }
    try {
        // Parse throws before anything is assigned, so a malformed file leaves the bank already in
        // use as it was.
        S().bank = SoundBank::Parse(*text);
    } catch (const Runtime::Exception& error) {
        Debug::LogError("The sound bank " + resourcePath + " cannot be read: " + error.Message());
        return false;
    }
    return true;
}

const SoundBank& AudioSystem::Bank() { return S().bank; }

void AudioSystem::Post(const std::string& eventName, AudioAction action, std::optional<float> parameter,
                       GameObject* object) {
    State& s = S();
    // Recorded before any lookup, so events the bank does not know appear as well. The parameter
    // goes only into this record and does not affect playback.
    if (s.recording) s.postings.push_back({Time::FrameCount(), eventName, action, parameter, Ref<GameObject>(object)});
    DropFinished();
    const double now = AudioClock();
    auto named = [&](const Instance& instance) { return instance.name == eventName; };
    auto namedOn = [&](const Instance& instance) { return named(instance) && instance.object.Get() == object; };
    switch (action) {
        case AudioAction::Play: {
            auto event = s.bank.events.find(eventName);
            // Each Play adds its own instance, so one event can sound several times on the same
            // object; an unknown name is ignored without a log.
            if (event != s.bank.events.end())
                s.instances.push_back({eventName, Ref<GameObject>(object), now, event->second});
            break;
        }
        case AudioAction::Stop:
            std::erase_if(s.instances, namedOn);
            break;
        case AudioAction::StopAll:
            std::erase_if(s.instances, named);
            break;
        case AudioAction::Pause:
            for (Instance& instance : s.instances) {
                // An instance already paused keeps its first pause time; overwriting it would
                // count the paused stretch as played.
                if (namedOn(instance) && !instance.paused) {
                    instance.paused = true;
                    instance.pausedAt = now;
                }
            }
            break;
        case AudioAction::Unpause:
            for (Instance& instance : s.instances) {
                if (namedOn(instance) && instance.paused) {
                    instance.paused = false;
                    // Shifting the start by the paused stretch keeps the time already played:
                    // started at 10 with length 3, paused at 11 and resumed at 20, it now starts
                    // at 19 and ends at 22.
                    instance.start += now - instance.pausedAt;
                }
            }
            break;
        default:
            break;
    }
}

const std::vector<AudioPosting>& AudioSystem::Postings() { return S().postings; }

void AudioSystem::ClearPostings() { S().postings.clear(); }

void AudioSystem::RecordPostings(bool record) {
    S().recording = record;
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    if (!record) std::vector<AudioPosting>().swap(S().postings);
}

bool AudioSystem::IsRecordingPostings() { return S().recording; }

int32_t AudioSystem::PlayingCount(const std::string& eventName) {
    DropFinished();
    return static_cast<int32_t>(
        std::ranges::count_if(S().instances, [&](const Instance& instance) { return instance.name == eventName; }));
}

bool AudioSystem::IsPlayingOn(const GameObject* object) {
    DropFinished();
    return object != nullptr && std::ranges::any_of(S().instances, [object](const Instance& instance) {
               return instance.object.Get() == object;
           });
}

// The object is ignored: a value belongs to the event and parameter name, shared by every object.
void AudioSystem::SetEventParameter(std::string_view eventName, std::string_view parameterName, float value,
                                    GameObject*) {
    auto& parameters = S().eventParameters;
    const std::pair<std::string_view, std::string_view> key{eventName, parameterName};
    auto found = parameters.find(key);
    if (found != parameters.end()) {
        found->second = value;
        return;
    }
    parameters.emplace(std::pair<std::string, std::string>(eventName, parameterName), value);
}

std::optional<float> AudioSystem::EventParameter(std::string_view eventName, std::string_view parameterName) {
    auto found = S().eventParameters.find(std::pair<std::string_view, std::string_view>{eventName, parameterName});
    if (found == S().eventParameters.end()) return std::nullopt;
    return found->second;
}

void AudioSystem::SetGlobalParameter(const std::string& name, float value) { S().globalParameters[name] = value; }

std::optional<float> AudioSystem::GlobalParameter(const std::string& name) {
    auto found = S().globalParameters.find(name);
    if (found == S().globalParameters.end()) return std::nullopt;
    return found->second;
}

bool AudioSystem::AddPreset(const std::string& presetName) {
    // The result tells whether the bank knows the preset, so adding one that is already on still
    // returns true.
    if (!S().bank.presets.contains(presetName)) return false;
    // A preset is on or off: adding it again keeps the one, so one removal switches it off.
    if (!HasPreset(presetName)) S().presets.push_back(presetName);
    return true;
}

bool AudioSystem::HasPreset(const std::string& presetName) {
    return std::ranges::find(S().presets, presetName) != S().presets.end();
}

bool AudioSystem::RemovePreset(const std::string& presetName) {
    auto found = std::ranges::find(S().presets, presetName);
    if (found == S().presets.end()) return false;
    S().presets.erase(found);
    return true;
}

const std::vector<std::string>& AudioSystem::Presets() { return S().presets; }

void AudioSystem::LoadIntoNode(const std::string& path, const std::string& templateName) {
    // Template names and placed objects' names share one list per path, in order of arrival and
    // with duplicates kept; unloading the path drops them all together.
    S().nodes[path].push_back(templateName);
}

void AudioSystem::PlaceUnderNode(const std::string& path, GameObject* content) {
    if (content != nullptr) S().nodes[path].push_back(content->Name());
}

void AudioSystem::UnloadNode(const std::string& path) { S().nodes.erase(path); }

std::vector<std::string> AudioSystem::NodeContents(const std::string& path) {
    auto found = S().nodes.find(path);
    return found == S().nodes.end() ? std::vector<std::string>() : found->second;
}

AudioComponent* AudioSystem::FindComponent(const std::string& name) {
    // Searches in order of construction, so the oldest component wins when several objects share a
    // name; components without an object are passed over.
    for (AudioComponent* component : LiveComponents()) {
        if (component->GameObject() != nullptr && component->GameObject()->Name() == name) return component;
    }
    return nullptr;
}

// A clock set by hand stands still until it is set again. Instances and filter ramps store times
// from this clock, so switching clocks while they run changes how far along they appear.
double AudioSystem::AudioClock() { return S().clock ? *S().clock : Time::RealtimeSinceStartupAsDouble(); }

void AudioSystem::SetAudioClock(std::optional<double> seconds) { S().clock = seconds; }

int32_t AudioSystem::OutputSampleRate() { return S().sampleRate; }

void AudioSystem::SetOutputSampleRate(int32_t rate) { S().sampleRate = rate; }

int32_t AudioSystem::BlockSize() { return S().blockSize; }

void AudioSystem::SetBlockSize(int32_t frames) { S().blockSize = frames; }

bool AudioSystem::IsAndroid() { return S().android; }

void AudioSystem::SetIsAndroid(bool android) { S().android = android; }

AudioComponent::AudioComponent() { LiveComponents().push_back(this); }

AudioComponent::~AudioComponent() { std::erase(LiveComponents(), this); }

bool AudioComponent::IsPlaying() const { return AudioSystem::IsPlayingOn(GameObject()); }

float AudioComponent::LinearToDecibels(float linear) {
    // The logarithm has no value at zero or below, and 0.0001 is already -80 dB. Above it, 1 gives
    // 0 dB and 0.5 about -6 dB.
    if (linear <= 0.0001f) return -80.0f;
    return std::clamp(20.0f * std::log10(linear), -80.0f, 24.0f);
}

float AudioComponent::DecibelsToLinear(float decibels) {
    // The floor maps to exact silence instead of 0.0001, so a volume of 0 survives the trip to
    // decibels and back. At the other end, 24 dB and above give about 15.85.
    if (decibels <= -80.0f) return 0.0f;
    return std::pow(10.0f, std::min(decibels, 24.0f) / 20.0f);
}

void AudioFilterComponent::SetParameter(const std::string& name, float value, float transitionTime, float curve) {
    // Read before the ramp is replaced, so a change made midway goes on from the value reached: 1
    // second into a linear 2-second move from 0 to 100, the new ramp starts at 50. A first set
    // starts from 0.
    const float now = Parameter(name);
    m_parameters[name] = Ramp{now, value, transitionTime, curve, AudioSystem::AudioClock()};
}

float AudioFilterComponent::Parameter(const std::string& name) const {
    auto found = m_parameters.find(name);
    if (found == m_parameters.end()) return 0.0f;
    const Ramp& ramp = found->second;
    if (ramp.duration <= 0.0f) return ramp.to;
    const double done = (AudioSystem::AudioClock() - ramp.start) / ramp.duration;
    if (done >= 1.0) return ramp.to;
    if (done <= 0.0) return ramp.from;
    // With curve 2, halfway through a move from 0 to 100 gives 0.5 squared, so 25. A curve of zero
    // or below jumps to the target as soon as the clock moves past the start.
    const float shaped = ramp.curve > 0.0f ? std::pow(static_cast<float>(done), ramp.curve) : 1.0f;
    return ramp.from + (ramp.to - ramp.from) * shaped;
}

float AudioFilterComponent::Target(const std::string& name) const {
    auto found = m_parameters.find(name);
    return found == m_parameters.end() ? 0.0f : found->second.to;
}

}  // namespace Engine
