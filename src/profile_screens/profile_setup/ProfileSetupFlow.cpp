/*
 * Decides what the profile dialog offers for the selected name and avatar, and turns a press of
 * done into a saved profile. The press cleans and checks the name, diverts to the gem shop when a
 * paid rename can't be afforded, and otherwise asks for confirmation before starting the save as a
 * detached task. The operation handed back marks the end of that work, so the paths through
 * confirmation and save must each finish it. The services are shared, so a running save doesn't
 * depend on the flow object.
 */
#include "profile_screens/profile_setup/ProfileSetupFlow.h"

#include <utility>

#include "engine/Debug.h"
#include "profile/profile_setup/PlayerNameRules.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Profile {

// The rode frame wins when both are held: (true, true) gives 2, (false, true) gives 1, and neither
// gives 0.
int32_t ProfileFrameId(bool hasRodeFrame, bool hasPrinceFrame) {
    if (hasRodeFrame) return 2;
    return hasPrinceFrame ? 1 : 0;
}

ProfileSetupFlow::ProfileSetupFlow(Services services) : m_services(std::make_shared<Services>(std::move(services))) {
    m_selectedName = m_services->PlayerName ? m_services->PlayerName() : std::string();
    m_selectedAvatar = m_services->PlayerAvatarId ? m_services->PlayerAvatarId() : 0;
}

bool ProfileSetupFlow::HasServerProfile() const {
    return m_services->ServerName && m_services->ServerName().has_value();
}

// Creating a profile or replacing a name flagged invalid is free; other renames cost gems. Without
// the IsPlayerNameInvalid callback the name counts as valid.
bool ProfileSetupFlow::NameUpdateRequiresGems() const {
    return HasServerProfile() && !(m_services->IsPlayerNameInvalid && m_services->IsPlayerNameInvalid());
}

// Compares with the server's name, where ShowsGemIcon compares with the player's, so typing the
// server name back costs nothing.
bool ProfileSetupFlow::IsRequiringGems(const std::string& inputText) const {
    const std::optional<std::string> serverName = m_services->ServerName ? m_services->ServerName() : std::nullopt;
    if (!serverName || inputText == *serverName) return false;
    return NameUpdateRequiresGems();
}

bool ProfileSetupFlow::ShowsGemIcon() const {
    if (!HasServerProfile()) return false;
    return m_selectedName != m_services->PlayerName() && NameUpdateRequiresGems();
}

// Before a server profile exists a non-empty name is enough, even an unchanged one; afterwards the
// name or the avatar must differ from the player's.
bool ProfileSetupFlow::ShowsDoneButton() const {
    if (!HasServerProfile()) return !m_selectedName.empty();
    return m_selectedAvatar != m_services->PlayerAvatarId() || m_selectedName != m_services->PlayerName();
}

std::shared_ptr<UI::UIOperation> ProfileSetupFlow::OnDonePressed(
    const std::string& inputText, const std::function<void(const std::string&)>& writeBack) {
    if (m_services->ClansFeatureEnabled && !m_services->ClansFeatureEnabled())
        return std::make_shared<UI::FinishedOperation>();
    const std::string name = CleanNameForSave(inputText);
    // Written back before validation, so the input holds the exact text being judged even when it
    // is refused.
    if (writeBack) writeBack(name);
    m_selectedName = name;
    if (!IsValidPlayerName(name)) {
        const std::string key = "Clan-Player-Name-Invalid";
        if (m_services->Advise) m_services->Advise(m_services->Localize ? m_services->Localize(key) : key, 3.0f);
        return std::make_shared<UI::FinishedOperation>();
    }
    const int32_t cost = m_services->ProfileChangeCost ? m_services->ProfileChangeCost() : 0;
    const std::string playerName = m_services->PlayerName ? m_services->PlayerName() : std::string();
    auto operation = std::make_shared<UI::AsyncOperation>();
    // With a cost of 50, a paid rename with 49 gems goes to the shop and this press saves nothing;
    // 50 gems go on to the confirmation. An avatar change alone never stops here.
    if (HasServerProfile() && playerName != name && NameUpdateRequiresGems() &&
        (m_services->Gems ? m_services->Gems() : 0) < cost) {
        if (m_services->OpenGemShop) {
            m_services->OpenGemShop(operation);
        } else {
            operation->MarkAsFinished();
        }
        return operation;
    }

    ProfileSaveRequest request;
    request.Create = !HasServerProfile();
    request.NewName = name;
    request.OldName = request.Create ? std::string() : playerName;
    request.AvatarId = m_selectedAvatar;
    if (request.Create) {
        const auto [rode, prince] = m_services->FrameBonuses ? m_services->FrameBonuses() : std::pair<bool, bool>();
        request.FrameId = ProfileFrameId(rode, prince);
    }
    const bool mayShow = IsRequiringGems(name);
    std::shared_ptr<Services> services = m_services;
    // Captures copies and shared pointers instead of this, so a late answer to the confirmation
    // doesn't need the flow to be alive.
    auto accept = [services, request, operation] {
        // The paid flag is read again when the save starts: the record's flag may have changed.
        const std::optional<std::string> serverName = services->ServerName ? services->ServerName() : std::nullopt;
        const bool paid = !request.Create && serverName && request.NewName != *serverName &&
                          !(services->IsPlayerNameInvalid && services->IsPlayerNameInvalid());
        Runtime::Forget(CreateOrUpdatePlayer(services, request, paid, operation));
    };
    auto refuse = [operation] { operation->MarkAsFinished(); };
    if (m_services->ConfirmSpend) {
        m_services->ConfirmSpend(mayShow, accept, refuse);
    } else {
        accept();
    }
    return operation;
}

Runtime::Task<void> ProfileSetupFlow::CreateOrUpdatePlayer(std::shared_ptr<Services> services,
                                                           ProfileSaveRequest request, bool paid,
                                                           std::shared_ptr<UI::AsyncOperation> operation) {
    ProfileSaveAnswer answer;
    bool threw = false;
    if (services->Save) {
        try {
            answer = co_await services->Save(request);
        } catch (...) {
            // A save that throws is a failed save: the done button must not stay blocked.
            threw = true;
        }
    }
    if (threw) {
        Engine::Debug::LogError("[ProfileSetup] The profile save threw; it counts as failed.");
        answer = ProfileSaveAnswer{};
    }
    if (!answer.Success) {
        // A failure without details, including a throw or an unset Save, becomes BadResponse with
        // an empty message, for which the Advise fallback below stays silent.
        Online::DetailedErrorResponse error =
            answer.Error.value_or(Online::DetailedErrorResponse{0, Online::ErrorCode::BadResponse, {}, {}});
        if (error.errorCode == Online::ErrorCode::ProfanityName) error.message = "Clan-Player-Name-Invalid";
        const bool displayed = services->HandlerDisplays && services->HandlerDisplays(error.errorCode);
        if (displayed && services->ShowError) {
            // Here the operation finishes only when the error display calls back, so done isn't
            // released while the error is up.
            services->ShowError(error, [operation] { operation->MarkAsFinished(); });
            co_return;
        }
        // The handler would show nothing and might never close: the player gets the message now
        // and the done button is released.
        operation->MarkAsFinished();
        if (services->Advise && !error.message.empty())
            services->Advise(services->Localize ? services->Localize(error.message) : error.message, 3.0f);
        co_return;
    }
    // Gems are taken only after a successful save, so a failed one costs nothing. Close comes
    // last, once the save is reported and the operation is finished.
    if (paid && services->ConsumeGems)
        services->ConsumeGems(services->ProfileChangeCost ? services->ProfileChangeCost() : 0);
    if (services->Saved) services->Saved(request, paid);
    operation->MarkAsFinished();
    if (services->Close) services->Close();
}

}  // namespace Brask::Tezra::Profile
