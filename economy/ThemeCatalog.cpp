/*
 * Turns the text properties of a store item into a BoardTheme, and keeps one item of a category
 * equipped. ReadTheme runs the property readers in a fixed order and stops at the first fault, so
 * its caller gets a whole theme or none. The slot helpers hold no state of their own: they ask the
 * items, whose flags live in Prefs, on every call. EquipDefault builds on EquippedItem and
 * EquipOnly, and EquipOnly hands the final step to the store so that its listeners hear of the
 * change.
 */
#include "economy/ThemeCatalog.h"

#include "economy/VirtualStoreManager.h"
#include "engine/data/DataFileText.h"

#include <sstream>

namespace Tolvane {

namespace {

bool ReadColor(const VirtualItem& item, const char* name, Engine::Rgba& out, std::string& fault) {
    const ItemProperty* p = item.FindProperty(name);
    if (!p) {
        fault = std::string("missing theme property \"") + name + "\"";
        return false;
    }
    const auto color = Engine::DataFileText::ParseColor(p->value);
    if (!color) {
        fault = std::string("theme property \"") + name + "\" is " + Engine::DataFileText::Quote(p->value) +
                ", expected \"#rrggbb\" or \"#rrggbbaa\"";
        return false;
    }
    out = *color;
    return true;
}

// Appends to `out` in text order, which is the order the colours are later used in. A fault midway
// leaves the colours read so far: "#ff0000 red" adds one colour and then fails, so the caller must
// drop `out` on false, as ReadTheme does with the whole theme.
bool ReadColors(const VirtualItem& item, const char* name, std::vector<Engine::Rgba>& out,
                std::string& fault) {
    const ItemProperty* p = item.FindProperty(name);
    if (!p) {
        fault = std::string("missing theme property \"") + name + "\"";
        return false;
    }
    // Extraction skips runs of whitespace, so doubled or trailing spaces give no empty words; a
    // blank value never enters the loop and is caught by the empty test below.
    std::istringstream words(p->value);
    std::string word;
    while (words >> word) {
        const auto color = Engine::DataFileText::ParseColor(word);
        if (!color) {
            fault = std::string("theme property \"") + name + "\" holds " +
                    Engine::DataFileText::Quote(word) + ", expected colours \"#rrggbb\" separated by spaces";
            return false;
        }
        out.push_back(*color);
    }
    if (out.empty()) {
        fault = std::string("theme property \"") + name + "\" names no colour";
        return false;
    }
    return true;
}

} // namespace

std::optional<BoardTheme> ReadTheme(const VirtualItem& item, std::string* faultOut) {
    BoardTheme theme;
    std::string fault;
    bool ok =
        ReadColor(item, "background", theme.background, fault) && ReadColor(item, "cell", theme.cell, fault);
    if (ok) {
        const ItemProperty* shape = item.FindProperty("cellShape");
        if (!shape) {
            fault = "missing theme property \"cellShape\"";
            ok = false;
        } else if (shape->value == "square") {
            theme.cellShape = CellShape::SQUARE;
        } else if (shape->value == "rounded") {
            theme.cellShape = CellShape::ROUNDED;
        } else if (shape->value == "circle") {
            theme.cellShape = CellShape::CIRCLE;
        } else {
            fault = "theme property \"cellShape\" is " + Engine::DataFileText::Quote(shape->value) +
                    ", expected \"square\", \"rounded\" or \"circle\"";
            ok = false;
        }
    }
    // Testing `ok` first keeps an earlier fault from being overwritten by a later one.
    ok = ok && ReadColors(item, "pathColors", theme.pathColors, fault) &&
         ReadColors(item, "blockColors", theme.blockColors, fault);
    if (!ok) {
        if (faultOut)
            *faultOut = fault;
        return std::nullopt;
    }
    return theme;
}

VirtualItem* EquippedItem(const VirtualStoreManager& store, std::string_view category) {
    for (VirtualItem* item : store.GetItems(category))
        if (item->Equipped())
            return item;
    return nullptr;
}

// The guard must come before the clearing: EquipItem refuses an unowned item, so clearing first
// would leave the category with nothing equipped.
void EquipOnly(VirtualStoreManager& store, VirtualItem* item) {
    if (!item || !item->equipable || !item->Purchased())
        return;
    for (VirtualItem* other : store.GetItems(item->category))
        if (other != item)
            other->SetEquipped(false);
    // Comes last, so a listener of OnItemEquip that looks up the equipped item no longer finds the
    // previous one.
    store.EquipItem(item);
}

// An item that is already equipped is returned without raising OnItemEquip; only a newly chosen
// one is announced.
VirtualItem* EquipDefault(VirtualStoreManager& store, std::string_view category) {
    if (VirtualItem* equipped = EquippedItem(store, category))
        return equipped;
    for (VirtualItem* item : store.GetItems(category)) {
        if (item->equipable && item->Purchased()) {
            EquipOnly(store, item);
            return item;
        }
    }
    return nullptr;
}

} // namespace Tolvane
