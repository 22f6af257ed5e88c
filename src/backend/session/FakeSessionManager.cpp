#include "backend/session/FakeSessionManager.h"

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Backend::Vantor {

Runtime::Task<bool> FakeSessionManager::CheckNetworkConnectivityAsync() { return Runtime::FromResult(true); }

Runtime::Task<bool> FakeSessionManager::IsOfflineModeOrInternetNotReachableAsync() { return Runtime::FromResult(true); }

Runtime::Task<std::string> FakeSessionManager::GetAccessTokenAsync() {
    return Runtime::FromResult(std::string("FakeAccessToken"));
}

Online::Model::ProfileData FakeSessionManager::ProfileData() {
    Online::Model::ProfileData profile;
    profile.PlayerId = PlayerId();
    profile.Name = m_name;
    profile.Age = m_age;
    profile.AvatarId = m_avatarId;
    profile.AvatarFrameId = m_avatarFrameId;
    profile.FrameXp = m_frameXp;
    profile.FacebookId = std::string();
    profile.RegionId = m_regionId;
    profile.LastSeason = m_lastSeason;
    return profile;
}

void FakeSessionManager::UpdateProfile(const Online::Model::ProfileData* profileData) {
    if (!profileData) throw Runtime::ArgumentNullException("profileData");
    m_age = profileData->Age.value_or(0);
    m_name = profileData->Name;
    m_avatarId = profileData->AvatarId.value_or(-1);
    m_avatarFrameId = profileData->AvatarFrameId.value_or(0);
    m_frameXp = profileData->FrameXp.value_or(0);
    m_lastSeason = profileData->LastSeason.value_or(0);
    m_regionId = profileData->RegionId;
}

}  // namespace Brask::Tezra::Backend::Vantor
