/*
 * Stands between the game and the platform's leaderboard service, which it looks up anew on each
 * call and never stores. The best score lives in Prefs and needs no service; ReportScore raises it
 * first and then passes the score on. Sign-in and loads hand the caller's callback to the service.
 */
#include "scores/SocialManager.h"

#include "engine/prefs/Prefs.h"
#include "platform/LeaderboardService.h"

namespace Tolvane {

bool SocialManager::Authenticated() const {
    const auto* service = Platform::LeaderboardService::Current();
    return service && service->Authenticated();
}

// With no service the callback runs inside this call, so callers must be ready for the answer
// before Authenticate returns.
void SocialManager::Authenticate(const BoolCallback& callback) {
    if (auto* service = Platform::LeaderboardService::Current()) {
        service->Authenticate(callback);
        return;
    }
    if (callback)
        callback(false);
}

void SocialManager::AuthenticateCallback(bool success) {
    socialAuthEvent.Invoke(success);
}

std::int64_t SocialManager::GetHighScore(const std::string& leaderboardId) const {
    // HighScoreKey, built in a kept buffer: the best-score lines ask every frame.
    thread_local std::string key;
    // Has to spell the same key as HighScoreKey, or reads would miss what SetHighScore stored.
    key.assign(leaderboardId).append(".highscore");
    return static_cast<std::int64_t>(Engine::Prefs::GetInt(key, 0));
}

void SocialManager::SetHighScore(const std::string& leaderboardId, std::int64_t score) {
    // The unsigned steps drop the high bits by wrapping: 4294967301, which is 2^32 + 5, is stored
    // as 5.
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(score)));
    Engine::Prefs::SetInt(HighScoreKey(leaderboardId), low);
}

void SocialManager::ClearHighScore(const std::string& leaderboardId) {
    SetHighScore(leaderboardId, 0);
}

ScoreRecord SocialManager::GetLocalUserScore(const std::string& leaderboardId) const {
    ScoreRecord r;
    r.leaderboardId = leaderboardId;
    r.value = GetHighScore(leaderboardId);
    r.rank = -1;
    r.userId = "High Score";
    return r;
}

void SocialManager::ReportScore(std::int64_t score, const std::string& leaderboardId, BoolCallback callback) {
    // An equal score writes nothing, and with no stored value the score to beat is 0.
    if (score > GetHighScore(leaderboardId))
        SetHighScore(leaderboardId, score);
    if (auto* service = Platform::LeaderboardService::Current())
        service->ReportScore(score, leaderboardId, std::move(callback));
}

void SocialManager::ReportScore(std::int64_t, const SocialProfile&, BoolCallback) {}
void SocialManager::LoadScores(const std::string& leaderboardId,
                               std::function<void(const std::vector<ScoreRecord>&)> callback) {
    if (auto* service = Platform::LeaderboardService::Current())
        service->LoadScores(leaderboardId, std::move(callback));
}

void SocialManager::LoadUsers(const std::vector<ScoreRecord>& scores,
                              std::function<void(const std::vector<ProfileRecord>&)> callback) {
    auto* service = Platform::LeaderboardService::Current();
    if (!service)
        return;
    std::vector<std::string> ids;
    // One id per score, in the same order, repeats included.
    for (const ScoreRecord& s : scores)
        ids.push_back(s.userId);
    service->LoadUsers(ids, std::move(callback));
}
void SocialManager::ShowLeaderboardUI() {}

// A three-way result, not a less-than: 10 against 20 gives 1, so 20 goes first. std::sort would
// need it wrapped as SortScores(a, b) < 0.
int SocialManager::SortScores(const ScoreRecord& a, const ScoreRecord& b) {
    if (a.value < b.value)
        return 1;
    if (a.value > b.value)
        return -1;
    return 0;
}

std::optional<ProfileRecord> SocialManager::GetProfile(const ScoreRecord& score,
                                                       const std::vector<ProfileRecord>& profiles) {
    // The first profile with the id wins and is returned as a copy.
    for (const auto& p : profiles)
        if (p.id == score.userId)
            return p;
    return std::nullopt;
}

} // namespace Tolvane
