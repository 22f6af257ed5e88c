#pragma once
// The links through which the platform opened the application: the launch
// link (absolute URL) and an event for each link that activates the running
// application. The platform host reports them; the game only listens.
//
// Main thread only.

#include <string>
#include <utility>

#include "runtime/Event.h"

namespace Engine {

class ApplicationDeepLinks {
public:
    ApplicationDeepLinks() = delete;

    // The link the application was last opened through; empty when none.
    static const std::string& AbsoluteURL() { return State().absoluteUrl; }
    // Raised with the link each time one activates the application.
    static Runtime::EventSource<std::string>& DeepLinkActivated() { return State().activated; }

    // Host side. The application starts from `url` (empty: from no link);
    // nothing is raised.
    static void SetAbsoluteURL(std::string url) { State().absoluteUrl = std::move(url); }
    // Host side. A link opens the running application: it becomes the
    // absolute URL and DeepLinkActivated is raised with it.
    static void Activate(std::string url) {
        State().absoluteUrl = url;
        State().activated.Raise(std::move(url));
    }

private:
    struct Links {
        std::string absoluteUrl;
        Runtime::Event<std::string> activated;
    };
    static Links& State() {
        static Links s_links;
        return s_links;
    }
};

}  // namespace Engine
