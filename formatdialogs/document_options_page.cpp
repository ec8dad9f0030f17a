#include "formatdialogs/document_options_page.h"

#include "dialogs/field_tables.h"
#include "document/model/document.h"
#include "objects/objects.h"

namespace {

enum OptionRecord { kPicturesRecord, kFirstCheckRecord, kOptionRecordCount = 10 };
constexpr int16_t kPicturesShown = 1;
constexpr int16_t kPicturesAsBoxes = 2;

// The check boxes in the order of their records: the word each switches and
// its bit; an inverted one shows the bit clear as checked.
struct CheckOption {
    bool inFlags;  // Document::flags, else Document::options
    uint16_t bit;
    bool inverted;
};
constexpr CheckOption kChecks[kOptionRecordCount - kFirstCheckRecord] = {
    {true, kDocShowFieldNames, false},      {false, kDocShadeFields, false},
    {false, kDocShowBookmarks, false},      {false, kDocHideHiddenText, true},
    {false, kDocPrintHiddenText, false},    {false, kDocShowHiddenObjects, false},
    {false, kDocPrintHiddenObjects, false}, {false, kDocPageObjectsLocked, false},
    {false, kDocGuidesLocked, false},
};

uint16_t& Word(Document* document, const CheckOption& check) {
    return check.inFlags ? document->flags : document->options;
}

int Shown(Document* document, const CheckOption& check) {
    const bool set = (Word(document, check) & check.bit) != 0;
    return set != check.inverted ? 1 : 0;
}

}  // namespace

DocumentOptionsPage::DocumentOptionsPage() : document(nullptr), view(nullptr), changes(0) {}

int DocumentOptionsPage::DataToControls() {
    if (!document || !fieldTable || fieldCount < kOptionRecordCount) return 0;
    fieldTable[kPicturesRecord].value = (document->flags & kDocPicturesAsBoxes) ? kPicturesAsBoxes : kPicturesShown;
    for (int i = 0; i < kOptionRecordCount - kFirstCheckRecord; ++i)
        fieldTable[kFirstCheckRecord + i].value = static_cast<int16_t>(Shown(document, kChecks[i]));
    changes = 0;
    return 1;
}

int DocumentOptionsPage::ControlsToData() {
    if (!document || !fieldTable || fieldCount < kOptionRecordCount) return 0;
    const int16_t pictures = fieldTable[kPicturesRecord].value;
    const bool boxes = (document->flags & kDocPicturesAsBoxes) != 0;
    if ((pictures == kPicturesAsBoxes && !boxes) || (pictures == kPicturesShown && boxes)) {
        document->flags ^= kDocPicturesAsBoxes;
        changes++;
    }
    for (int i = 0; i < kOptionRecordCount - kFirstCheckRecord; ++i) {
        const CheckOption& check = kChecks[i];
        const FieldRecord& field = fieldTable[kFirstCheckRecord + i];
        if ((field.flags & kFieldUndefined) || (field.value ? 1 : 0) == Shown(document, check)) continue;
        Word(document, check) ^= check.bit;
        changes++;
        // Locked page objects take no pen input: none of them stays selected.
        if (check.bit == kDocPageObjectsLocked && !check.inFlags && (document->options & kDocPageObjectsLocked) &&
            document->firstView)
            SelectViewObject(document->firstView, nullptr, 0);
    }
    return 1;
}
