/*
 * Builds the bank screen and keeps its loan rows in step with the lenders. BuildBankScreen lays
 * out the summary, the graph and one row for each non-null lender, and the buttons of a row call
 * back into BankScreen with that row's index. Request, Repay and StepAmount change the lender or
 * the chosen amount, then call Refresh, which reads the lenders again and sets texts and button
 * states. The screen stores no loan state of its own apart from the amount to borrow. Because
 * buttons know their row by index, rows may be appended but not removed or reordered.
 */
#include "game/BankScreen.h"

#include "economy/BankManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/culture/Culture.h"
#include "framework/MessageBox.h"

#include <algorithm>
#include <cmath>

namespace Tolvane {

namespace {

// Counted in unscaled time, so the rows keep up even when game time is slowed or stopped.
constexpr float kRefreshSeconds = 0.5f;

} // namespace

// The rate is stored as a fraction and shown as a percentage with at most one decimal: 0.05 reads
// "5 %", 0.125 reads "12.5 %".
std::string BankScreen::TermsText(const Lender& lender) {
    return Engine::Culture::Format("{0:#,##0.#} % a day, {1:N0} days to repay", lender.rate * 100.0f,
                                   lender.term);
}

// The checks run from no loan, to past due, to running, so the days left are asked for only when a
// loan is owed and still in time.
std::string BankScreen::LoanText(const Lender& lender) {
    const int owed = lender.LoanAmount();
    if (owed <= 0)
        return "No loan";
    if (lender.PastDue())
        return Engine::Culture::Format("<color=#ff5a5a>Past due!</color> Owes {0:N0} coins", owed);
    const int days = lender.DaysDue();
    // Only exactly 1 takes the singular; 0 days reads "0 days".
    return Engine::Culture::Format(days == 1 ? "Owes {0:N0} coins, due in {1:N0} day"
                                             : "Owes {0:N0} coins, due in {1:N0} days",
                                   owed, days);
}

// Takes a quarter of the range and rounds it down to 1, 2 or 5 times a power of ten. For a lender
// of 100 to 1,000 coins the range is 900, the quarter 225 and the power 100; 200 still fits and
// 500 does not, so the step is 200.
int BankScreen::AmountStep(const Lender& lender) {
    const int range = lender.maxLoanAmount - lender.minLoanAmount;
    // With no range to step through there is no logarithm to take; the result is still at least 1.
    if (range <= 0)
        return std::max(1, lender.minLoanAmount);
    // Ranges below 4 would give a quarter under 1 and a fractional step, so the quarter starts at
    // 1.
    const double quarter = std::max(1.0, range / 4.0);
    const double power = std::pow(10.0, std::floor(std::log10(quarter)));
    double nice = power;
    // The factors ascend, so the last one that fits is the largest. The 10 matters only if the
    // logarithm of an exact power of ten comes out a hair low and the power is one decade too
    // small.
    for (const double f : {1.0, 2.0, 5.0, 10.0})
        if (f * power <= quarter)
            nice = f * power;
    return std::max(1, static_cast<int>(nice));
}

// An amount outside the lender's bounds goes back to the minimum, not to the nearest bound: with
// bounds 100 to 1,000, both 0 and 1,500 become 100. An amount within them is kept from the last
// visit.
void BankScreen::OnEnable() {
    for (LenderRow& row : rows)
        if (row.lender && (row.amount < row.lender->minLoanAmount || row.amount > row.lender->maxLoanAmount))
            row.amount = row.lender->minLoanAmount;
    Refresh();
}

void BankScreen::Update() {
    m_sinceRefresh += GetRuntime().UnscaledDeltaTime();
    if (m_sinceRefresh >= kRefreshSeconds)
        Refresh();
}

// Resets the timer first, so a refresh caused by a button also puts off the next timed one by a
// full interval. Rows without a lender are skipped, and so is any label or button whose handle is
// empty.
void BankScreen::Refresh() {
    m_sinceRefresh = 0.0f;
    bool pastDue = false;
    for (const LenderRow& row : rows) {
        const Lender* lender = row.lender;
        if (!lender)
            continue;
        // The screen allows one loan at a time per lender: while coins are owed only Repay is
        // enabled, and otherwise Request and whichever step buttons still have room to move.
        const bool owing = lender->LoanAmount() > 0;
        // Gathered over all rows, since the single warning below stands for every lender.
        pastDue = pastDue || lender->PastDue();
        if (Engine::UI::Text* t = row.loan.Get())
            t->SetText(LoanText(*lender));
        if (Engine::UI::Text* t = row.amountText.Get())
            t->SetText(Engine::Culture::Format("{0:N0}", row.amount));
        if (Engine::UI::Button* b = row.request.Get())
            b->SetInteractable(!owing);
        if (Engine::UI::Button* b = row.repay.Get())
            b->SetInteractable(owing);
        if (Engine::UI::Button* b = row.less.Get())
            b->SetInteractable(!owing && row.amount > lender->minLoanAmount);
        if (Engine::UI::Button* b = row.more.Get())
            b->SetInteractable(!owing && row.amount < lender->maxLoanAmount);
    }
    if (DebtLabel* label = debt.Get()) {
        const BankManager* bank = BankManager::Instance();
        label->OnDebtUpdate(bank ? bank->Debt() : 0);
    }
    if (Engine::UI::Text* w = warning.Get())
        w->GetSceneObject()->SetActive(pastDue);
}

// The outcome of the request is not checked here; the refresh shows whatever the lender then
// reports.
void BankScreen::Request(std::size_t index) {
    if (index >= rows.size() || !rows[index].lender)
        return;
    rows[index].lender->RequestLoan(rows[index].amount);
    Refresh();
}

void BankScreen::Repay(std::size_t index) {
    if (index >= rows.size() || !rows[index].lender)
        return;
    Lender& lender = *rows[index].lender;
    // Read before repaying, because the message needs the sum that was owed at the time of the
    // press.
    const int owed = lender.LoanAmount();
    // Repayment is tried in any case; the owed check only keeps the box away when there was no
    // debt to repay.
    if (!lender.RepayLoan() && owed > 0)
        if (MessageBox* box = MessageBox::Instance())
            box->Show(Engine::Culture::Format(
                          "Not enough coins to repay <color=#ffb347>{0}</color>: you owe {1:N0} coins",
                          lender.displayName, owed),
                      MessageBoxType::OK, {}, false);
    Refresh();
}

void BankScreen::StepAmount(std::size_t index, int direction) {
    if (index >= rows.size() || !rows[index].lender)
        return;
    LenderRow& row = rows[index];
    // Computed in 64 bits so that a step from a large amount cannot overflow before it is clamped.
    const long long next =
        static_cast<long long>(row.amount) + static_cast<long long>(direction) * AmountStep(*row.lender);
    // Clamping can shift the sequence. With bounds 100 to 1,000 and a step of 200, going up gives
    // 100, 300, 500, 700, 900, 1,000, while coming back down gives 800, 600, 400, 200, 100.
    row.amount =
        static_cast<int>(std::clamp<long long>(next, row.lender->minLoanAmount, row.lender->maxLoanAmount));
    Refresh();
}

} // namespace Tolvane

// ---- The screen in the scene ----

#include "economy/BankLabel.h"
#include "economy/BarGraph.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/BarGraphLayout.h"
#include "game/ColourMark.h"
#include "game/EconomyScreens.h"

namespace Tolvane {

namespace {

using namespace Engine;
using namespace SceneStyle;
namespace EUI = Engine::UI;

// Sets both the number of bars and their spacing, so the bars fill the graph's width whatever the
// count.
constexpr int kBars = 16;
constexpr float kGraphWidth = 900.0f;
constexpr float kGraphHeight = 220.0f;
constexpr Vec2 kLenderRowSize{960.0f, 300.0f};

EUI::Button* SmallButton(SceneBuild& s, SceneObject* row, const std::string& name, Vec2 position, Vec2 size,
                         const std::string& caption, const Rgba& color) {
    EUI::Button* b = s.ui.TextButton(name.c_str(), row, {0.0f, 0.0f}, position, size, caption, color);
    b->GetSceneObject()->GetComponentInChildren<EUI::Text>(true)->SetFontSize(40);
    WithClickSound(b);
    return b;
}

void BuildGraph(SceneBuild& s, GameState* state, SceneObject* canvas) {
    SceneObject* panel = s.ui.Box("GraphPanel", canvas, UiKit::kTop, {0.0f, -560.0f}, {960.0f, 300.0f});
    s.ui.Panel(panel, {0.1f, 0.11f, 0.2f, 0.92f});
    SceneObject* graphObj =
        s.ui.Box("Graph", panel, UiKit::kCentre, {0.0f, -10.0f}, {kGraphWidth, kGraphHeight});
    // Under reduced motion the graph stands, drawn whole.
    Handle<SceneObject> graphHandle = graphObj;
    // The callback holds a handle and looks the graph up when it runs, so it does nothing if the
    // object has gone by then.
    auto* graph = AddDecoration<BarGraph>(*graphObj, [graphHandle] {
        if (BarGraph* g = graphHandle ? graphHandle->GetComponent<BarGraph>() : nullptr)
            g->Settle();
    });
    graph->count = kBars;
    // The bar the graph copies: an instance of a recipe (kept alive by the layout's listener below).
    TemplateRef barRecipe = MakeTemplate("Bar", [](SceneObject& o) {
        EUI::RectTransform& r = EUI::RectTransform::Of(o);
        r.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        // The pivot is the middle of the bar's foot, so a bar grows upward from the baseline and
        // its x position is its centre.
        r.SetPivot({0.5f, 0.0f});
        r.SetSizeDelta({38.0f, 0.0f});
        auto* image = o.AddComponent<EUI::Image>();
        image->SetColor({0.35f, 0.75f, 0.55f, 1.0f});
        image->SetRaycastTarget(false);
    });
    graph->barTemplate = s.rt.Instantiate(*barRecipe, graphObj)->GetComponent<EUI::Image>();
    SceneObject* line = s.ui.Box("Line", graphObj, {0.5f, 0.0f}, {0.0f, 0.0f}, {kGraphWidth, 4.0f});
    auto* lineImage = line->AddComponent<EUI::Image>();
    lineImage->SetColor({1.0f, 0.84f, 0.35f, 0.9f});
    lineImage->SetRaycastTarget(false);
    graph->line = lineImage;
    EUI::Text* value = s.ui.Label(s.ui.Box("Value", line, {1.0f, 0.5f}, {-80.0f, 26.0f}, {160.0f, 48.0f}), "",
                                  36, EUI::TextAnchor::MiddleRight);
    value->SetColor(kGold);
    graph->lineValue = value;
    auto* layout = graphObj->AddComponent<BarGraphLayout>();
    layout->graph = graph;
    // 900 / 16 gives 56.25 units a bar, and half of that, 28.125, centres the first bar in its
    // share. The last centre is 28.125 + 15 * 56.25 = 871.875, so bars 38 wide stay inside the
    // graph at both ends.
    layout->spacing = kGraphWidth / kBars;
    layout->firstX = layout->spacing * 0.5f;
    // The empty body is intended: the captured reference is what keeps the recipe alive after this
    // function returns. Do not remove it as dead code.
    state->OnStateStart.AddPersistentListener([barRecipe] {});
}

void AddLenderRow(SceneBuild& s, SceneObject* list, BankScreen& screen, Lender* lender) {
    // Taken before the row is appended, so it is the position the entry will have in the rows. It
    // can differ from the lender's place in the bank's list, where null entries are skipped.
    const std::size_t index = screen.rows.size();
    const std::string id = std::to_string(index);
    SceneObject* row = s.ui.Box(("Lender-" + id).c_str(), list, UiKit::kTop, {0.0f, 0.0f}, kLenderRowSize);
    s.ui.Panel(row, {0.13f, 0.15f, 0.27f, 0.92f});
    s.ui.Label(s.ui.Box("Name", row, {0.0f, 1.0f}, {220.0f, -45.0f}, {380.0f, 70.0f}), lender->displayName,
               52, EUI::TextAnchor::MiddleLeft);
    // Written once here; Refresh does not touch it, so a rate or term changed later would not
    // show.
    EUI::Text* terms = s.ui.Label(s.ui.Box("Terms", row, {1.0f, 1.0f}, {-280.0f, -45.0f}, {520.0f, 70.0f}),
                                  BankScreen::TermsText(*lender), 32, EUI::TextAnchor::MiddleRight);
    terms->SetColor({1.0f, 0.86f, 0.45f, 1.0f});
    EUI::Text* description =
        s.ui.Label(s.ui.Box("Description", row, {0.5f, 1.0f}, {0.0f, -105.0f}, {900.0f, 50.0f}),
                   lender->description, 32, EUI::TextAnchor::MiddleLeft);
    description->SetColor({0.8f, 0.82f, 0.9f, 1.0f});
    // Left empty, like the amount below, until the first Refresh fills it.
    EUI::Text* loan = s.ui.Label(s.ui.Box("Loan", row, {0.5f, 1.0f}, {0.0f, -160.0f}, {900.0f, 56.0f}), "",
                                 40, EUI::TextAnchor::MiddleLeft);

    BankScreen::LenderRow entry;
    entry.lender = lender;
    entry.amount = lender->minLoanAmount;
    entry.loan = loan;
    entry.less = SmallButton(s, row, "Less-" + id, {75.0f, 60.0f}, {100.0f, 90.0f}, "-", kButtonGrey);
    entry.amountText = s.ui.Label(s.ui.Box("Amount", row, {0.0f, 0.0f}, {220.0f, 60.0f}, {180.0f, 90.0f}), "",
                                  44, EUI::TextAnchor::MiddleCenter);
    entry.more = SmallButton(s, row, "More-" + id, {365.0f, 60.0f}, {100.0f, 90.0f}, "+", kButtonGrey);
    entry.request =
        SmallButton(s, row, "Borrow-" + id, {570.0f, 60.0f}, {280.0f, 90.0f}, "Request loan", kButtonGreen);
    entry.repay =
        SmallButton(s, row, "Repay-" + id, {835.0f, 60.0f}, {210.0f, 90.0f}, "Repay", kButtonOrange);
    Handle<BankScreen> handle = &screen;
    // The listeners capture the index and not a pointer to the entry, because appending further
    // rows can move the entries in memory.
    entry.less->onClick.AddPersistentListener([handle, index] {
        if (handle)
            handle->StepAmount(index, -1);
    });
    entry.more->onClick.AddPersistentListener([handle, index] {
        if (handle)
            handle->StepAmount(index, 1);
    });
    entry.request->onClick.AddPersistentListener([handle, index] {
        if (handle)
            handle->Request(index);
    });
    entry.repay->onClick.AddPersistentListener([handle, index] {
        if (handle)
            handle->Repay(index);
    });
    screen.rows.push_back(entry);
}

} // namespace

void BuildBankScreen(SceneBuild& s, GameState* state) {
    SceneObject* canvas = s.ui.Canvas("BankCanvas", state->GetSceneObject());
    EUI::Button* back = AddBackButton(s, canvas, kMainMenuState);
    s.ui.Label(s.ui.Box("Title", canvas, UiKit::kTop, {0.0f, -110.0f}, {600.0f, 130.0f}), "Bank", 90);

    SceneObject* summary = s.ui.Box("Summary", canvas, UiKit::kTop, {0.0f, -300.0f}, {960.0f, 190.0f});
    s.ui.Panel(summary, {0.1f, 0.11f, 0.2f, 0.92f});
    EUI::Text* balance =
        s.ui.Label(s.ui.Box("Balance", summary, {0.0f, 0.5f}, {250.0f, 0.0f}, {460.0f, 150.0f}), "", 72,
                   EUI::TextAnchor::MiddleCenter);
    balance->SetColor({1.0f, 0.9f, 0.55f, 1.0f});
    // Coins, as everywhere else in the game: the labels' money format would show them as dollars.
    auto* balanceLabel = balance->GetSceneObject()->AddComponent<BankLabel>();
    balanceLabel->format = "{0:N0} coins";
    balanceLabel->audioClip = EffectClip(s, "coin");
    EUI::Text* debtText =
        s.ui.Label(s.ui.Box("Debt", summary, {1.0f, 0.5f}, {-250.0f, 0.0f}, {460.0f, 150.0f}), "", 56,
                   EUI::TextAnchor::MiddleCenter);
    debtText->SetColor({1.0f, 0.62f, 0.55f, 1.0f});
    auto* debt = debtText->GetSceneObject()->AddComponent<DebtLabel>();
    debt->format = "Debt {0:N0} coins";
    BuildGraph(s, state, canvas);

    // On the canvas and not on the warning label, so hiding the warning does not stop the screen's
    // own updates.
    auto* screen = canvas->AddComponent<BankScreen>();
    screen->debt = debt;
    screen->warning = s.ui.Label(s.ui.Box("PastDue", canvas, UiKit::kTop, {0.0f, -755.0f}, {960.0f, 70.0f}),
                                 "<color=#ff5a5a>A loan is past due: repay it soon!</color>", 46);
    // Coins for a watched video, shown while one is ready, between the warning and the lenders.
    AddVideoRewardButton(s, canvas, UiKit::kTop, {0.0f, -850.0f}, {960.0f, 96.0f});
    // The list takes its width from the row size, so a change to the row's width carries over.
    SceneObject* list = AddScrollList(s, canvas, {0.0f, -1360.0f}, {kLenderRowSize.x, 900.0f});
    // Without a bank the screen still opens, with no rows and a debt of 0.
    if (s.bank)
        for (Lender* lender : s.bank->lenders)
            if (lender)
                AddLenderRow(s, list, *screen, lender);
    // The first lender's request button is handed over as the starting control, or Back when there
    // are no rows.
    Handle<EUI::Button> first = screen->rows.empty() ? back : screen->rows.front().request.Get();
    OnStart(state, true, first);
}

} // namespace Tolvane
