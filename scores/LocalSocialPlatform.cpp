/*
 * Keeps users and board entries as numbered lists spread over preference keys, with a separate
 * count key that bounds each scan. A user has to be made current before scores are accepted; a
 * report then finds that user's slot on the board or appends one, and loading turns the slots into
 * sorted, ranked records. Nothing is cached here, so each call reads Prefs afresh.
 */
#include "scores/LocalSocialPlatform.h"

#include "engine/app/Application.h"
#include "engine/prefs/Prefs.h"
#include "scores/SocialManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Tolvane::SocialPlatforms {

using Engine::Prefs;

std::string LocalSocialPlatform::CurrentUser() const {
    return Prefs::GetString(CURRENT_USER_KEY, NO_USER);
}

void LocalSocialPlatform::SetCurrentUser(const std::string& name) {
    Prefs::SetString(CURRENT_USER_KEY, name);
}

std::vector<std::string> LocalSocialPlatform::Users() const {
    std::vector<std::string> users;
    const int n = Prefs::GetInt(USERS_COUNT_KEY, 0);
    for (int i = 0; i < n; ++i)
        users.push_back(Prefs::GetString(UserIdKey(i), NO_USER));
    return users;
}

void LocalSocialPlatform::CreateUser(const std::string& name) {
    std::vector<std::string> users = Users();
    // An existing name ends the call here and does not become the current user; only a new one
    // does.
    if (std::find(users.begin(), users.end(), name) != users.end())
        return;
    users.push_back(name);
    Prefs::SetInt(USERS_COUNT_KEY, static_cast<int>(users.size()));
    for (std::size_t i = 0; i < users.size(); ++i)
        Prefs::SetString(UserIdKey(static_cast<int>(i)), users[i]);
    SetCurrentUser(name);
}

void LocalSocialPlatform::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                      BoolCallback callback) {
    const std::string user = CurrentUser();
    if (user == NO_USER) {
        if (callback)
            callback(false);
        return;
    }
    // Clamped before narrowing: 3000000000 is stored as 2147483647, where a plain cast could give
    // a negative number.
    const auto stored = static_cast<int>(
        std::clamp<std::int64_t>(score, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // A negative count is treated as 0, so a new entry gets a valid index.
    const int n = std::max(0, Prefs::GetInt(EntryCountKey(leaderboardId), 0));
    int entry = -1;
    for (int i = 0; i < n && entry < 0; ++i)
        if (Prefs::GetString(EntryIdKey(leaderboardId, i), NO_USER) == user)
            entry = i;
    if (entry < 0) {
        Prefs::SetString(EntryIdKey(leaderboardId, n), user);
        Prefs::SetInt(EntryScoreKey(leaderboardId, n), stored);
        // The count is raised last, so it does not cover the new slot until its id and score are
        // written.
        Prefs::SetInt(EntryCountKey(leaderboardId), n + 1);
    } else if (stored > Prefs::GetInt(EntryScoreKey(leaderboardId, entry), 0)) {
        Prefs::SetInt(EntryScoreKey(leaderboardId, entry), stored);
    }
    if (callback)
        callback(true);
}

std::vector<ScoreRecord> LocalSocialPlatform::LoadLocalScores(const std::string& leaderboardId) const {
    std::vector<ScoreRecord> scores;
    const int n = Prefs::GetInt(EntryCountKey(leaderboardId), 0);
    // No date is stored with a score, so all records share the time of this load.
    const auto now = Engine::Application::NowTimePoint();
    for (int i = 0; i < n; ++i) {
        ScoreRecord r;
        r.leaderboardId = leaderboardId;
        r.userId = Prefs::GetString(EntryIdKey(leaderboardId, i), NO_USER);
        r.value = Prefs::GetInt(EntryScoreKey(leaderboardId, i), 0);
        r.date = now;
        r.formattedValue = std::to_string(r.value);
        r.rank = 0;
        scores.push_back(std::move(r));
    }
    std::sort(scores.begin(), scores.end(),
              [](const ScoreRecord& a, const ScoreRecord& b) { return SocialManager::SortScores(a, b) < 0; });
    // Ranks are sorted positions starting at 1, so two equal scores still get different ranks,
    // such as 1 and 2.
    for (std::size_t i = 0; i < scores.size(); ++i)
        scores[i].rank = static_cast<std::int32_t>(i + 1);
    return scores;
}

} // namespace Tolvane::SocialPlatforms
