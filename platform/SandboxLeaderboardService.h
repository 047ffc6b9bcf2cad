#pragma once
// Local stand-in for the platform's leaderboard service, behaving like its test mode: answers come on
// the main thread in a later frame. Every report succeeds. With a LeaderboardStore connected it is a
// working local leaderboard: sign-in succeeds for the store's current user (created from the
// system's user name on first use), reports are recorded in the store, and boards and profiles load
// from it. Without a store, sign-in answers false at once and loads never answer.

#include "engine/core/Subsystem.h"
#include "platform/LeaderboardService.h"
#include "platform/LeaderboardStore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Tolvane::Platform {

struct ReportedScore {
    std::string leaderboardId;
    std::int64_t value = 0;
    std::string userId;
};

class SandboxLeaderboardService : public LeaderboardService, public Engine::Subsystem {
public:
    // Registers with the runtime so callbacks run in its frames, and installs itself as Current().
    explicit SandboxLeaderboardService(Engine::Runtime& runtime);
    ~SandboxLeaderboardService() override;
    SandboxLeaderboardService(const SandboxLeaderboardService&) = delete;
    SandboxLeaderboardService& operator=(const SandboxLeaderboardService&) = delete;

    // Null disconnects. Connecting signs in: a store without a current user gets `defaultUser`.
    void ConnectStore(LeaderboardStore* store, const std::string& defaultUser);
    LeaderboardStore* Store() const { return m_store; }
    // Records later reports as `name` (cleaned): the listed user of that name, or a new one. False
    // without a store or when nothing of the name is left.
    bool SetPlayerName(const std::string& name) override;

    void ReportScore(std::int64_t value, const std::string& leaderboardId, ReportCallback callback) override;
    std::string LocalUserId() const override;
    void SetLocalUserId(std::string id) { m_localUserId = std::move(id); }
    bool Authenticated() const override;
    void Authenticate(ReportCallback callback) override;
    void LoadScores(const std::string& leaderboardId, ScoresCallback callback) override;
    void LoadUsers(const std::vector<std::string>& userIds, ProfilesCallback callback) override;

    // Every report received, oldest first.
    const std::vector<ReportedScore>& Reports() const { return m_reports; }

    // Delivers the answers of requests made in earlier frames, at the start of the frame's input phase.
    void Input() override;
    int Order() const override { return -200; }

private:
    struct Pending {
        std::uint64_t frame;
        std::function<void()> answer;
    };
    void Later(std::function<void()> answer);

    Engine::Runtime& m_runtime;
    std::vector<Pending> m_pending;
    std::vector<ReportedScore> m_reports;
    LeaderboardStore* m_store = nullptr;
    std::string m_localUserId = "local-player";
};

// The system's name for the person logged in (USER, then LOGNAME), cleaned for showing on a board:
// control characters dropped, at most 20 characters; "Player" when there is none.
std::string SystemUserName();
// `name` cleaned the same way; empty when nothing is left.
std::string CleanPlayerName(const std::string& name);

} // namespace Tolvane::Platform
