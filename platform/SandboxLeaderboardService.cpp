#include "platform/SandboxLeaderboardService.h"

#include "engine/core/Runtime.h"

namespace Tolvane::Platform {

SandboxLeaderboardService::SandboxLeaderboardService(Engine::Runtime& runtime) : m_runtime(runtime) {
    m_runtime.AddSubsystem(this);
    LeaderboardService::Install(this);
}

SandboxLeaderboardService::~SandboxLeaderboardService() {
    m_runtime.RemoveSubsystem(this);
    if (LeaderboardService::Current() == this)
        LeaderboardService::Install(nullptr);
}

void SandboxLeaderboardService::ReportScore(std::int64_t value, const std::string& leaderboardId,
                                            ReportCallback callback) {
    ReportedScore report{leaderboardId, value, m_localUserId};
    m_reports.push_back(report);
    if (m_sink)
        m_sink(report);
    if (callback)
        m_pending.push_back({m_runtime.FrameCount(), std::move(callback)});
}

void SandboxLeaderboardService::Input() {
    if (m_pending.empty())
        return;
    // Answer only reports from earlier frames; a callback may report again (it then waits a frame).
    std::vector<Pending> due;
    const std::uint64_t frame = m_runtime.FrameCount();
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->frame < frame) {
            due.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due)
        p.callback(true);
}

} // namespace Tolvane::Platform
