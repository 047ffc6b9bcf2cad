/*
 * Answers leaderboard requests, from a connected store if there is one, and hands results back in
 * a later frame. Score and profile requests do their store work at once; Later then queues the
 * callback with the current frame number, and Input, called by the runtime, runs those from
 * earlier frames. The runtime must outlive the service, which unregisters from it on destruction.
 */
#include "platform/SandboxLeaderboardService.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <cstdlib>

namespace Tolvane::Platform {

namespace {
constexpr std::size_t kMaxNameCharacters = 20;
// The store's user name for nobody signed in, so it is refused as a player name.
constexpr const char* kNoUser = "none";
} // namespace

SandboxLeaderboardService::SandboxLeaderboardService(Engine::Runtime& runtime) : m_runtime(runtime) {
    m_runtime.AddSubsystem(this);
    LeaderboardService::Install(this);
}

SandboxLeaderboardService::~SandboxLeaderboardService() {
    m_runtime.RemoveSubsystem(this);
    if (LeaderboardService::Current() == this)
        LeaderboardService::Install(nullptr);
}

void SandboxLeaderboardService::ConnectStore(LeaderboardStore* store, const std::string& defaultUser) {
    m_store = store;
    // A user already signed in to the store is kept; the default name is only for a store without
    // one.
    if (m_store && m_store->CurrentUser() == kNoUser)
        SetPlayerName(defaultUser);
}

bool SandboxLeaderboardService::SetPlayerName(const std::string& name) {
    const std::string clean = CleanPlayerName(name);
    if (!m_store || clean.empty() || clean == kNoUser)
        return false;
    const std::vector<std::string> users = m_store->Users();
    if (std::find(users.begin(), users.end(), clean) != users.end())
        m_store->SetCurrentUser(clean);
    else
        m_store->CreateUser(clean);
    return true;
}

std::string SandboxLeaderboardService::LocalUserId() const {
    if (!m_store)
        return m_localUserId;
    const std::string user = m_store->CurrentUser();
    return user == kNoUser ? std::string() : user;
}

bool SandboxLeaderboardService::Authenticated() const {
    return m_store && m_store->CurrentUser() != kNoUser;
}

void SandboxLeaderboardService::Authenticate(ReportCallback callback) {
    if (!m_store) {
        LeaderboardService::Authenticate(std::move(callback));
        return;
    }
    // The sign-in state is read when the answer runs, so a name set in between counts.
    if (callback)
        Later([this, callback = std::move(callback)] { callback(Authenticated()); });
}

void SandboxLeaderboardService::ReportScore(std::int64_t value, const std::string& leaderboardId,
                                            ReportCallback callback) {
    m_reports.push_back({leaderboardId, value, LocalUserId()});
    bool written = true;
    // The callback writes to a local by reference, so the store must call it before ReportScore
    // returns. Without a store, written stays true.
    if (m_store)
        m_store->ReportScore(value, leaderboardId, [&written](bool ok) { written = ok; });
    if (callback)
        Later([written, callback = std::move(callback)] { callback(written); });
}

void SandboxLeaderboardService::LoadScores(const std::string& leaderboardId, ScoresCallback callback) {
    if (!m_store || !callback)
        return;
    // The scores are taken now: one reported before the answer goes out is not in them.
    Later([scores = m_store->RankedScores(leaderboardId), callback = std::move(callback)] {
        callback(scores);
    });
}

void SandboxLeaderboardService::LoadUsers(const std::vector<std::string>& userIds,
                                          ProfilesCallback callback) {
    if (!m_store || !callback)
        return;
    // A local user's name is its id.
    const std::vector<std::string> users = m_store->Users();
    std::vector<ProfileRecord> profiles;
    for (const std::string& id : userIds) {
        const bool known = std::find(users.begin(), users.end(), id) != users.end();
        // Unknown ids are left out and repeated ones listed once: asking for A, B, A with only A
        // known gives one profile.
        const bool listed = std::any_of(profiles.begin(), profiles.end(),
                                        [&id](const ProfileRecord& p) { return p.id == id; });
        if (known && !listed)
            profiles.push_back({id, id});
    }
    Later([profiles = std::move(profiles), callback = std::move(callback)] { callback(profiles); });
}

void SandboxLeaderboardService::Later(std::function<void()> answer) {
    m_pending.push_back({m_runtime.FrameCount(), std::move(answer)});
}

void SandboxLeaderboardService::Input() {
    if (m_pending.empty())
        return;
    // Answer only requests from earlier frames; an answer may ask again (it then waits a frame).
    std::vector<Pending> due;
    const std::uint64_t frame = m_runtime.FrameCount();
    // Due answers are moved out first, because an answer may call Later and grow m_pending, which
    // would break this loop's iterator. A request from frame 10 is answered in frame 11 at the
    // earliest, oldest first.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->frame < frame) {
            due.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due)
        p.answer();
}

std::string CleanPlayerName(const std::string& name) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The first byte gives the UTF-8 length: 0xC3 means 2 bytes, 0xE2 means 3. Counting whole
        // characters keeps the limit from cutting one in half.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        if (lead < 0x20 || lead == 0x7F || i + length > name.size()) {
            i += 1; // a control byte or a cut-off sequence is dropped
            continue;
        }
        if (characters == kMaxNameCharacters)
            break;
        out.append(name, i, length);
        ++characters;
        i += length;
    }
    // No leading or trailing blanks.
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // For two blanks, "Ann" and a blank, first is 2 and the last non-blank is 4, so 3 characters
    // are kept. Trimming comes after the limit, so leading blanks use up part of the 20.
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::string SystemUserName() {
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* value = std::getenv(variable)) {
            std::string clean = CleanPlayerName(value);
            // A variable that cleans to nothing, or to the reserved name, falls through to the
            // next one.
            if (!clean.empty() && clean != kNoUser)
                return clean;
        }
    return "Player";
}

} // namespace Tolvane::Platform
