/*
 * Keeps the pointer to the installed service; Install replaces it without deleting the previous
 * one.
 */
#include "platform/LeaderboardService.h"

namespace Tolvane::Platform {

namespace {
LeaderboardService* g_current = nullptr;
}

LeaderboardService* LeaderboardService::Current() {
    return g_current;
}
void LeaderboardService::Install(LeaderboardService* service) {
    g_current = service;
}

} // namespace Tolvane::Platform
