#include "commandbars/keys/document_key_table.h"

#include "commandbars/command_bar_record.h"
#include "commandbars/keys/key_table.h"
#include "commandbars/menus/frame_menus.h"
#include "document/model/document.h"
#include "document/model/new_document_defaults.h"

KeyTable* CopyAppKeyTable() { return CopyKeyTable(TheNewDocumentDefaults()->defaultKeyTable); }

void FreeDocumentKeyTable(Document* document) {
    if (!document->keyTable) return;
    // The message loop must not go on looking keys up in a freed table.
    if (TheCommandBarRecord()->activeKeyTable == document->keyTable) SetAcceleratorTable(nullptr);
    FreeKeyTable(document->keyTable);
    document->keyTable = nullptr;
}
