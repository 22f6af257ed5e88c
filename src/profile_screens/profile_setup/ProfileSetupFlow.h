#pragma once
// What the profile setup popup does with the name and avatar the player chose: which buttons
// show, the checks of the done button (feature switch, name rules, gems for a paid rename, the
// spending confirmation) and the save that creates or updates the game-server player record.
//
// Every operation the done button tracks finishes on every path: an invalid name, the gem shop
// closed, the confirmation refused, the save failed or succeeded. A failed save whose code the
// shared error handler does not display is finished at once and its localised message said by
// the advisor bird; no gems are taken on failure.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Profile {

// 2 with the RodeFrame bonus, else 1 with PrinceFrame, else 0.
int32_t ProfileFrameId(bool hasRodeFrame, bool hasPrinceFrame);

struct ProfileSaveRequest {
    bool Create = false;  // no game-server record yet
    std::string NewName;
    std::string OldName;  // empty for a new record
    int32_t AvatarId = 0;
    int32_t FrameId = 0;  // only for a new record
};

struct ProfileSaveAnswer {
    bool Success = false;
    std::optional<Online::DetailedErrorResponse> Error;
};

class ProfileSetupFlow {
public:
    struct Services {
        std::function<bool()> ClansFeatureEnabled;
        // The name the player controller holds (empty for none).
        std::function<std::string()> PlayerName;
        // The game-server record's name; none without a record.
        std::function<std::optional<std::string>()> ServerName;
        // The server flagged the record's name as invalid.
        std::function<bool()> IsPlayerNameInvalid;
        std::function<int32_t()> PlayerAvatarId;
        std::function<int32_t()> ProfileChangeCost;
        std::function<int32_t()> Gems;
        // (RodeFrame, PrinceFrame) among the unlocked feature bonuses.
        std::function<std::pair<bool, bool>()> FrameBonuses;
        // Opens the gem shop, which finishes the operation when it closes.
        std::function<void(std::shared_ptr<UI::AsyncOperation>)> OpenGemShop;
        // The spending confirmation: `mayShow` false (or no consent rule) accepts at once.
        std::function<void(bool mayShow, std::function<void()> accept, std::function<void()> refuse)> ConfirmSpend;
        // The connection check, the request and its connecting popup.
        std::function<Runtime::Task<ProfileSaveAnswer>(ProfileSaveRequest)> Save;
        std::function<void(int32_t gems)> ConsumeGems;
        // After a success: the avatar, name and (paid) gem messages go out.
        std::function<void(const ProfileSaveRequest& request, bool paid)> Saved;
        // Whether the shared error handler displays this code itself.
        std::function<bool(Online::ErrorCode)> HandlerDisplays;
        // The shared error handler; `onClose` runs when its handling ends.
        std::function<void(const Online::DetailedErrorResponse&, std::function<void()> onClose)> ShowError;
        std::function<std::string(const std::string& key)> Localize;
        std::function<void(const std::string& text, float seconds)> Advise;
        // Closes the popup with its back button.
        std::function<void()> Close;
    };

    explicit ProfileSetupFlow(Services services);

    // The typed name (already cleaned while typing) and the avatar shown.
    void SetSelectedName(std::string name) { m_selectedName = std::move(name); }
    void SetSelectedAvatar(int32_t avatarId) { m_selectedAvatar = avatarId; }
    const std::string& SelectedName() const noexcept { return m_selectedName; }
    int32_t SelectedAvatar() const noexcept { return m_selectedAvatar; }

    bool HasServerProfile() const;
    // A record exists and its name is not flagged invalid.
    bool NameUpdateRequiresGems() const;
    // `inputText` differs from the record's name and a rename costs gems.
    bool IsRequiringGems(const std::string& inputText) const;
    bool ShowsGemIcon() const;
    bool ShowsDoneButton() const;

    // `inputText` is the input's text; the cleaned name is written back through `writeBack`.
    std::shared_ptr<UI::UIOperation> OnDonePressed(const std::string& inputText,
                                                   const std::function<void(const std::string&)>& writeBack);

private:
    static Runtime::Task<void> CreateOrUpdatePlayer(std::shared_ptr<Services> services, ProfileSaveRequest request,
                                                    bool paid, std::shared_ptr<UI::AsyncOperation> operation);

    std::shared_ptr<Services> m_services;
    std::string m_selectedName;
    int32_t m_selectedAvatar = 0;
};

}  // namespace Brask::Tezra::Profile
