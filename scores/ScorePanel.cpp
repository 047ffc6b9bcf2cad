/*
 * Fills the leaderboard screen through a chain of callbacks: Refresh signs in and loads the
 * scores, Callback keeps them and loads the users, and Generate builds the rows once both are
 * there. Each step carries a handle to the panel and the request number, because the panel may be
 * gone or a newer Refresh may have begun by the time an answer comes. OnEnable stands apart from
 * that chain and sets up only the bonus marker and the delayed start button.
 */
#include "scores/ScorePanel.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/GameManager.h"
#include "framework/TimerManager.h"
#include "platform/LeaderboardService.h"
#include "scores/SocialManager.h"

namespace Tolvane {

using Engine::SceneObject;

std::string ScorePanel::LeaderboardId() {
    GameManager* game = GameManager::Instance();
    const GameMode* mode = game ? game->Mode() : nullptr;
    if (!mode)
        return {};
    // A product "Blocks" in a mode displayed as "Classic" asks for "Blocks.Classic", so renaming
    // either one points the screen at another board.
    return Engine::Application::ProductName() + "." + mode->displayName;
}

void ScorePanel::OnEnable() {
    if (SceneObject* bonus = bonusUI.Get())
        bonus->SetActive(bonusReady && bonusReady());
    Engine::UI::Button* start = startGame.Get();
    if (!start)
        return;
    start->GetSceneObject()->SetActive(false);
    TimerManager* timers = TimerManager::Instance();
    if (!timers) {
        // Never leave the screen without its start button.
        Engine::Log::Warning("ScorePanel: no TimerManager in the scene; the start button is shown at once",
                             this);
        start->GetSceneObject()->SetActive(true);
        return;
    }
    // The timer fires a second later, when the button may be destroyed, so the lambda keeps a
    // handle and looks it up again instead of holding a pointer.
    Engine::Handle<SceneObject> button = start->GetSceneObject();
    timers->DelayedCall(
        [button] {
            if (SceneObject* b = button.Get())
                b->SetActive(true);
        },
        kStartDelaySeconds);
}

void ScorePanel::Refresh() {
    // The header stays hidden until Generate shows it again, so a failed sign-in or a load that
    // never answers leaves the list empty.
    for (const auto* part : {&header, &itemTemplateLeader, &itemTemplate})
        if (SceneObject* obj = part->Get())
            obj->SetActive(false);
    // The rows of the board shown before go too: the list is hidden until the new board arrives.
    ClearItems();
    SocialManager* social = SocialManager::Instance();
    if (!social)
        return;
    // After a second Refresh the member is 2, so an answer that captured 1 no longer matches and
    // is dropped.
    const unsigned request = ++m_request;
    Engine::Handle<ScorePanel> self(this);
    // Fixed before sign-in, so a change of game mode while waiting cannot alter which board this
    // request loads.
    const std::string board = LeaderboardId();
    social->Authenticate([self, request, board](bool success) {
        ScorePanel* panel = self.Get();
        SocialManager* social = SocialManager::Instance();
        if (!success || !panel || panel->m_request != request || !social)
            return;
        social->LoadScores(board, [self, request](const std::vector<ScoreRecord>& items) {
            if (ScorePanel* p = self.Get(); p && p->m_request == request)
                p->Callback(items);
        });
    });
}

void ScorePanel::Callback(const std::vector<ScoreRecord>& items) {
    // Generate runs only when the profiles arrive, after the caller's list may be gone, so the
    // scores are copied here for it.
    scoresCache = items;
    SocialManager* social = SocialManager::Instance();
    if (!social)
        return;
    Engine::Handle<ScorePanel> self(this);
    const unsigned request = m_request;
    social->LoadUsers(items, [self, request](const std::vector<ProfileRecord>& profiles) {
        ScorePanel* panel = self.Get();
        // Checked again because a Refresh may have started between the scores and the profiles;
        // old rows would then reappear in the list it cleared.
        if (!panel || panel->m_request != request)
            return;
        panel->profilesCache = profiles;
        panel->Generate(panel->scoresCache);
    });
}

void ScorePanel::ClearItems() {
    SceneObject* content = scrollViewContent.Get();
    if (!content)
        return;
    // Collected first: destroying an object takes it out of its parent's children at once.
    std::vector<SceneObject*> rows;
    for (Engine::Transform* child : content->GetTransform().Children()) {
        SceneObject* obj = &child->GetSceneObject();
        // The header and both templates are children of the same content; destroying them here
        // would leave the next Generate nothing to copy.
        if (obj != header.Get() && obj != itemTemplateLeader.Get() && obj != itemTemplate.Get())
            rows.push_back(obj);
    }
    for (SceneObject* row : rows)
        GetRuntime().Destroy(row);
}

void ScorePanel::Generate(const std::vector<ScoreRecord>& items) {
    if (SceneObject* h = header.Get())
        h->SetActive(true);
    // Refresh has already cleared the list, but Generate is public too, and a second call without
    // this would add its rows below the old ones.
    ClearItems();
    SceneObject* content = scrollViewContent.Get();
    SceneObject* leaderTemplate = itemTemplateLeader.Get();
    SceneObject* otherTemplate = itemTemplate.Get();
    if (!content || !leaderTemplate || !otherTemplate) {
        Engine::Log::Error("ScorePanel cannot list the board: no scroll view content or row templates", this);
        return;
    }
    const Platform::LeaderboardService* service = Platform::LeaderboardService::Current();
    const std::string localUser = service ? service->LocalUserId() : std::string();
    Engine::Runtime& rt = GetRuntime();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ScoreRecord& entry = items[i];
        // The first entry delivered gets the leader's template, whatever its rank says; nothing
        // here sorts the items.
        SceneObject* row = rt.Instantiate(i == 0 ? *leaderTemplate : *otherTemplate);
        if (!row)
            break; // the template was not made from an object template; the runtime said so
        row->SetName(entry.userId);
        row->SetActive(true);
        // Without a service localUser is empty and would equal an entry with an empty userId, so
        // that case is ruled out first.
        if (auto* image = row->GetComponent<Engine::UI::Image>())
            image->SetColor(!localUser.empty() && localUser == entry.userId ? cellColor : Engine::Rgba(0.0f));
        for (Engine::UI::Text* text : row->GetComponentsInChildren<Engine::UI::Text>(true)) {
            const std::string& name = text->GetSceneObject()->Name();
            if (name == "userid") {
                // A user whose profile did not come is listed under the raw user id.
                const auto profile = SocialManager::GetProfile(entry, profilesCache);
                text->SetText(profile ? profile->userName : entry.userId);
            } else if (name == "rank") {
                // Rank 3 reads "#3"; a negative rank, such as the -1 of GetLocalUserScore, leaves
                // the text blank.
                text->SetText(entry.rank < 0 ? std::string() : "#" + std::to_string(entry.rank));
            } else if (name == "score") {
                // With the default format a value of 42 reads "42 sec".
                text->SetText(Engine::Culture::Format(scoreFormat, entry.value));
            }
        }
        Engine::Transform& t = row->GetTransform();
        t.SetParent(&content->GetTransform(), false);
        t.SetLocalPosition(Engine::Vec3(0.0f));
        t.SetLocalRotation(Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalScale(Engine::Vec3(1.0f));
    }
    leaderTemplate->SetActive(false);
    otherTemplate->SetActive(false);
}

} // namespace Tolvane
