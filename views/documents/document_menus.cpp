/*
 * Switches the main frame's menu, accelerator keys and strips to those of the active document and
 * back, and builds the key table this uses. BuildDocumentKeyTable must have run for the style
 * shortcuts to work, since ActivateDocumentMenus installs whatever table the document holds. A
 * negative document number marks a document whose last window is closing.
 */
#include "views/documents/document_menus.h"

#include "commandbars/commandbars.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/new_document_defaults.h"
#include "platform/windows/program_facts.h"
#include "views/commands/strip_states.h"
#include "views/documents/document_titles.h"

namespace {

constexpr int kDocumentMenuState = 20000;
constexpr uint16_t kCharStyleCommandBase = 8000;
constexpr uint16_t kParaStyleCommandBase = 9000;

// The table with the binding added, or NULL after freeing it when it could not grow.
KeyTable* Bind(KeyTable* table, uint16_t key, uint16_t command) {
    KeyTable* grown = SetKeyBinding(table, key, command);
    if (grown == nullptr) FreeKeyTable(table);
    return grown;
}

}  // namespace

void ActivateDocumentMenus(Document* document, DocumentView* view, int closing) {
    if (view->underConstruction || !view->active || TheProgramFacts()->shuttingDown) return;
    if (!closing && document->number >= 0) {
        RefreshStripStates(document, view);
        SetAcceleratorTable(document->keyTable);
        SetFrameMenu(document->menuBar, 0, kDocumentMenuState);
        return;
    }
    SetAcceleratorTable(nullptr);
    // When one view closes while others remain, only the keys are reset; menu and strips stay for
    // the view that becomes active next.
    if ((closing && IsViewListEmpty()) || document->number < 0) {
        SetFrameMenu(nullptr, 0, 0);
        ShowContextStrips(0, 0);
    }
}

int BuildDocumentKeyTable(Document* document, DocumentView* view) {
    KeyTable* table = CopyKeyTable(TheNewDocumentDefaults()->defaultKeyTable);
    if (table == nullptr) return 0;
    for (int i = 0; i < document->charStyles.count; ++i) {
        const CharStyle& style = document->charStyles.records[i];
        if (style.shortcut == 0 || (style.flags & (kStyleDeleted | kStyleDeletedMark))) continue;
        // The command is the base plus the style's index, so character style 3 sends 8003 and
        // paragraph style 2 sends 9002. Deleted styles are skipped without renumbering the rest.
        table = Bind(table, style.shortcut, static_cast<uint16_t>(kCharStyleCommandBase + i));
        if (table == nullptr) return 0;
    }
    for (int i = 0; i < document->paraStyles.count; ++i) {
        const ParaStyle& style = document->paraStyles.records[i];
        if (style.shortcut == 0 || (style.flags & kStyleDeleted)) continue;
        table = Bind(table, style.shortcut, static_cast<uint16_t>(kParaStyleCommandBase + i));
        if (table == nullptr) return 0;
    }
    // The old table goes only after every binding has succeeded. An active view must then be given
    // the new one, because the accelerators still refer to the freed table.
    FreeDocumentKeyTable(document);
    document->keyTable = table;
    if (view != nullptr && view->active && document->number >= 0) SetAcceleratorTable(table);
    return 1;
}
