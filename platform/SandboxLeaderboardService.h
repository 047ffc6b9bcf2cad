#pragma once
// Local stand-in for the platform's leaderboard service, behaving like its test mode: every report
// succeeds, its callback runs on the main thread in a later frame, and the score is handed to a
// local sink (the device-local leaderboard store plugs in there).

#include "engine/core/Subsystem.h"
#include "platform/LeaderboardService.h"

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
    using ScoreSink = std::function<void(const ReportedScore&)>;

    // Registers with the runtime so callbacks run in its frames, and installs itself as Current().
    explicit SandboxLeaderboardService(Engine::Runtime& runtime);
    ~SandboxLeaderboardService() override;
    SandboxLeaderboardService(const SandboxLeaderboardService&) = delete;
    SandboxLeaderboardService& operator=(const SandboxLeaderboardService&) = delete;

    void ReportScore(std::int64_t value, const std::string& leaderboardId, ReportCallback callback) override;
    std::string LocalUserId() const override { return m_localUserId; }
    void SetLocalUserId(std::string id) { m_localUserId = std::move(id); }

    void SetScoreSink(ScoreSink sink) { m_sink = std::move(sink); }
    // Every report received, oldest first.
    const std::vector<ReportedScore>& Reports() const { return m_reports; }

    // Delivers the answers of reports made in earlier frames, at the start of the frame's input phase.
    void Input() override;
    int Order() const override { return -200; }

private:
    struct Pending {
        std::uint64_t frame;
        ReportCallback callback;
    };
    Engine::Runtime& m_runtime;
    std::vector<Pending> m_pending;
    std::vector<ReportedScore> m_reports;
    ScoreSink m_sink;
    std::string m_localUserId = "local-player";
};

} // namespace Tolvane::Platform
