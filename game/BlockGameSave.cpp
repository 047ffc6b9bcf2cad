/*
 * Turns a running block game into text and back. BlockGameSaver captures the puzzle every frame,
 * compares the result with the last one written, and encodes and stores it only when they differ.
 * On the way back, Load decodes the stored text and Apply puts the state onto a puzzle. Both
 * directions share the cell order x + y * width and the order of the tray places, so a change to
 * either must be made in Capture and Apply together.
 */
#include "game/BlockGameSave.h"

#include "blockpuzzle/GameBoard.h"
#include "blockpuzzle/GamePiece.h"
#include "blockpuzzle/GamePieceSlot.h"
#include "blockpuzzle/Puzzle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/GameMode.h"
#include "scores/PlayerStats.h"

#include <nlohmann/json.hpp>

namespace Tolvane {

using nlohmann::json;

namespace {

// Decode accepts this number only, so raising it makes older saves unreadable and Load sets them
// aside.
constexpr int kVersion = 1;

json ColorJson(const Engine::Rgba& c) {
    return json::array({c.r, c.g, c.b, c.a});
}

// Needs exactly four numbers from 0 to 1, and leaves out untouched on failure.
bool ReadColor(const json& j, Engine::Rgba& out) {
    if (!j.is_array() || j.size() != 4)
        return false;
    for (const json& v : j)
        if (!v.is_number() || v.get<float>() < 0.0f || v.get<float>() > 1.0f)
            return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return true;
}

// Names are the only link between a save and its pieces, so renaming a definition makes saves that
// hold it fail in Apply. With duplicate names the first one wins.
const GamePieceDefinition* FindPiece(const GameMode& mode, const std::string& name) {
    for (const GamePieceDefinition* d : mode.gamePieceDefinitions)
        if (d && d->name == name)
            return d;
    return nullptr;
}

} // namespace

namespace BlockGameSave {

std::string Encode(const BlockGameState& state) {
    json cells = json::array();
    for (const auto& c : state.cells)
        cells.push_back(c ? ColorJson(*c) : json(nullptr));
    json tray = json::array();
    for (const auto& p : state.tray)
        tray.push_back(p ? json{{"piece", p->name}, {"color", ColorJson(p->color)}} : json(nullptr));
    // nlohmann::json makes an object of a braced list when every item is a pair that starts with a
    // string.
    return json{{"version", kVersion},  {"mode", state.mode},     {"score", state.score},
                {"width", state.width}, {"height", state.height}, {"cells", cells},
                {"tray", tray}}
        .dump();
}

std::optional<BlockGameState> Decode(const std::string& text, std::string& error) {
    // The last argument turns exceptions off; bad text comes back as a discarded value, tested
    // next.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not JSON";
        return std::nullopt;
    }
    // Checks the type before any get, which would throw on a mismatch. The pointer it returns
    // refers into j and lives only as long as j does.
    auto field = [&](const char* name, bool (json::*is)() const noexcept) -> const json* {
        const auto it = j.find(name);
        if (it == j.end() || !((*it).*is)()) {
            error = std::string("no valid \"") + name + "\"";
            return nullptr;
        }
        return &*it;
    };
    const json* version = field("version", &json::is_number_integer);
    const json* mode = field("mode", &json::is_string);
    const json* score = field("score", &json::is_number_integer);
    const json* width = field("width", &json::is_number_integer);
    const json* height = field("height", &json::is_number_integer);
    const json* cells = field("cells", &json::is_array);
    const json* tray = field("tray", &json::is_array);
    // All the fields are looked up before this test, so with several bad ones the error names the
    // last.
    if (!version || !mode || !score || !width || !height || !cells || !tray)
        return std::nullopt;
    if (version->get<int>() != kVersion) {
        error = "version " + std::to_string(version->get<int>()) + " is not " + std::to_string(kVersion);
        return std::nullopt;
    }
    BlockGameState s;
    s.mode = mode->get<std::string>();
    s.score = score->get<int>();
    s.width = width->get<int>();
    s.height = height->get<int>();
    // The size limits are tested before the product, which keeps it at 4096 or less. A 10 by 10
    // board must come with exactly 100 cells.
    if (s.score < 0 || s.width <= 0 || s.height <= 0 || s.width > 64 || s.height > 64 ||
        cells->size() != static_cast<std::size_t>(s.width * s.height)) {
        error = "score or board size out of range";
        return std::nullopt;
    }
    for (const json& c : *cells) {
        if (c.is_null()) {
            s.cells.emplace_back();
            continue;
        }
        Engine::Rgba color;
        if (!ReadColor(c, color)) {
            error = "a cell is neither null nor a colour";
            return std::nullopt;
        }
        s.cells.emplace_back(color);
    }
    for (const json& p : *tray) {
        if (p.is_null()) {
            s.tray.emplace_back();
            continue;
        }
        BlockGameState::Piece piece;
        // The order of these tests matters: indexing a const json object with a missing key is not
        // allowed, so contains comes first.
        if (!p.is_object() || !p.contains("piece") || !p["piece"].is_string() || !p.contains("color") ||
            !ReadColor(p["color"], piece.color)) {
            error = "a tray entry is neither null nor a piece with a colour";
            return std::nullopt;
        }
        piece.name = p["piece"].get<std::string>();
        s.tray.emplace_back(std::move(piece));
    }
    return s;
}

// Overwrites every field, so nothing of an earlier capture is left in s; without a board the size
// is 0 by 0 with no cells.
void Capture(const Puzzle& puzzle, const std::string& mode, int score, BlockGameState& s) {
    s.mode = mode;
    s.score = score;
    s.width = s.height = 0;
    s.cells.clear();
    s.tray.clear();
    if (const GameBoard* board = puzzle.gameBoard.Get()) {
        s.width = board->Width();
        s.height = board->Height();
        // After the clear this makes every cell empty while keeping the allocated memory. Without
        // the clear, cells freed since the last capture would keep their colour, as the loop skips
        // free slots.
        s.cells.resize(static_cast<std::size_t>(s.width * s.height));
        for (int x = 0; x < s.width; ++x)
            for (int y = 0; y < s.height; ++y) {
                const GameBoardSlot* slot = board->GetSlot(x, y);
                if (!slot || slot->free)
                    continue;
                // An occupied slot must not be saved as free, so one without a block or sprite is
                // stored as white.
                Engine::Rgba color = Engine::Colors::White;
                if (Engine::SceneObject* block = slot->Block())
                    if (auto* sprite = block->GetComponent<Engine::SpriteRenderer>())
                        color = sprite->Color();
                // A block whose transparency changes thus causes no new write and is not restored
                // see-through.
                color.a = 1.0f;
                s.cells[static_cast<std::size_t>(x + y * s.width)] = color;
            }
    }
    for (const auto& handle : puzzle.gamePieceSlots) {
        const GamePieceSlot* slot = handle.Get();
        const GamePiece* piece = slot && !slot->Empty() ? slot->gamePiece.Get() : nullptr;
        // An empty place still gets an entry, because Apply matches the tray by index and by
        // length.
        if (piece && piece->Definition())
            s.tray.push_back(BlockGameState::Piece{piece->Definition()->name, piece->Color()});
        else
            s.tray.emplace_back();
    }
}

std::optional<BlockGameState> Load() {
    if (!Engine::Prefs::HasKey(kBlockSaveKey))
        return std::nullopt;
    const std::string text = Engine::Prefs::GetString(kBlockSaveKey, "");
    std::string error;
    std::optional<BlockGameState> state = Decode(text, error);
    if (!state) {
        Engine::Log::Warning(std::string("The saved block game (prefs key \"") + kBlockSaveKey +
                             "\") cannot be read: " + error + "; it is kept as \"" + kBlockSaveKey +
                             ".unreadable\" and a new game starts");
        // The text is copied before the key is deleted. With the key gone, the next Load finds no
        // save and does not warn again.
        Engine::Prefs::SetString(std::string(kBlockSaveKey) + ".unreadable", text);
        Engine::Prefs::DeleteKey(kBlockSaveKey);
    }
    return state;
}

void Clear() {
    Engine::Prefs::DeleteKey(kBlockSaveKey);
}

bool Apply(const BlockGameState& state, Puzzle& puzzle, const GameMode& mode,
           const Engine::TemplateRef& blockTemplate) {
    GameBoard* board = puzzle.gameBoard.Get();
    // Every check runs before the first change, so a false result leaves the puzzle as it was. The
    // equal tray sizes also make the index into gamePieceSlots below valid.
    if (!board || !blockTemplate || state.width != board->Width() || state.height != board->Height() ||
        state.tray.size() != puzzle.gamePieceSlots.size())
        return false;
    for (const auto& p : state.tray)
        if (p && !FindPiece(mode, p->name))
            return false;
    for (int x = 0; x < state.width; ++x)
        for (int y = 0; y < state.height; ++y) {
            const auto& cell = state.cells[static_cast<std::size_t>(x + y * state.width)];
            GameBoardSlot* slot = board->GetSlot(x, y);
            if (!cell || !slot)
                continue;
            Engine::SceneObject* block = puzzle.GetRuntime().Instantiate(*blockTemplate);
            if (auto* sprite = block->GetComponent<Engine::SpriteRenderer>())
                sprite->SetColor(*cell);
            slot->SetBlock(block);
        }
    for (std::size_t i = 0; i < state.tray.size(); ++i) {
        GamePieceSlot* slot = puzzle.gamePieceSlots[i].Get();
        if (!slot)
            continue;
        // The dereference relies on the earlier loop, which found a definition for every name. An
        // empty entry clears the place, so a piece already dealt there does not stay.
        if (const auto& p = state.tray[i])
            slot->Deal(*FindPiece(mode, p->name), p->color);
        else
            slot->Cleanup();
    }
    PlayerStats::SetInt(Puzzle::SCORE_KEY, state.score);
    // Comes last so that it works on the restored board and tray.
    puzzle.ValidateSlots();
    return true;
}

} // namespace BlockGameSave

// Once stopped, this saver writes no more, so a caller that stops it and then clears the save will
// not see it written again from here.
void BlockGameSaver::LateUpdate() {
    const Puzzle* p = puzzle.Get();
    if (m_stopped || !p)
        return;
    // Captured into a kept buffer: this runs every frame, and most frames change nothing.
    BlockGameSave::Capture(*p, mode, PlayerStats::GetInt(Puzzle::SCORE_KEY, 0), m_now);
    // m_last is empty at first, so the first capture is written even if nothing has been played.
    if (m_last && *m_last == m_now)
        return;
    Engine::Prefs::SetString(kBlockSaveKey, BlockGameSave::Encode(m_now));
    if (!m_last)
        m_last.emplace();
    // The swap keeps the written state for the next comparison and hands the old buffers to m_now
    // for reuse, with no copying of cells.
    std::swap(*m_last, m_now);
}

} // namespace Tolvane
