#pragma once
// What the widget toolkit knows of the UI's interaction rules: a named
// interaction layer that a widget can hold, and the checker that says whether
// input on a layer may happen now. The UI framework owns the rules (its
// coordinator implements the checker); the toolkit and its widgets only hold
// layers and ask.
//
// Senders are told apart by identity: the checker compares the address it is
// given with the addresses it was told to allow.
//
// Threads: main thread only.

#include <functional>
#include <memory>
#include <string>

namespace Engine::Widgets {

class IUIInteractionLayer {
public:
    explicit IUIInteractionLayer(std::string name) : m_name(std::move(name)) {}
    virtual ~IUIInteractionLayer() = default;
    IUIInteractionLayer(const IUIInteractionLayer&) = delete;
    IUIInteractionLayer& operator=(const IUIInteractionLayer&) = delete;

    const std::string& Name() const noexcept { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

private:
    std::string m_name;
};

class IInteractionChecker {
public:
    virtual ~IInteractionChecker() = default;
    // Whether input on `layer` from `sender` (none: a check that names no
    // sender, such as a scroll view's) may happen now.
    virtual bool IsInteractionAllowed(const IUIInteractionLayer* layer, const void* sender = nullptr) const = 0;
};

// How the toolkit's own widgets reach the application's checker: the UI
// framework installs a lookup once; without one (or when it finds none)
// input is allowed.
class InteractionCheckerLookup {
public:
    using Lookup = std::function<std::shared_ptr<const IInteractionChecker>()>;
    static void Set(Lookup lookup);
    static std::shared_ptr<const IInteractionChecker> Current();
    // Whether input on `layer` with no sender may happen now (true for no layer).
    static bool IsAllowed(const IUIInteractionLayer* layer);
};

}  // namespace Engine::Widgets
