/*
 * Runs the user colour dialog over a field table whose records hold the components, labels, list
 * position, model and name. RunUserColorDialog loads and fills the table, saves the user colours
 * and starts the dialog; ColorDialogCallback then answers redraws, commands and the confirmation.
 * SyncColorModelValues carries a palette entry into the fields and ColorFieldsToComponents carries
 * the fields back into component bytes. lastColorModel remembers which model the component fields
 * are in, so a change of model can still read the old numbers. Edits go straight to the live
 * palette, and the saved copy is what a cancelled dialog puts back.
 */
#include "controls/colorlist/color_dialog.h"

#include <cstring>
#include <initializer_list>

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "controls/colorlist/color_list.h"
#include "controls/colorlist/color_model.h"
#include "controls/core/control_core.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialogs.h"
#include "document/formats/palette.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

// Records of the dialog's field table.
constexpr int kFirstComponent = 0, kFirstLabel = 4, kListField = 8, kModelField = 9, kNameField = 11;
constexpr int kModifyField = 12, kDeleteField = 14;
// Entry k here, entry k of kSpinIds and table record kFirstComponent + k belong to the same
// component, so the arrays must keep the same order.
constexpr int kComponentIds[] = {11, 14, 17, 20};
constexpr int kSpinIds[] = {12, 15, 18, 21};
constexpr int kListId = 22, kModelId = 23, kPreviewId = 24, kModifyId = 26, kAddId = 27, kDeleteId = 28;
// The model field counts from 0, while PaletteEntry::model counts from 1. Conversions between them
// add or subtract 1: CMYK is 1 in the field and 2 in an entry.
constexpr int kModelRgb = 0, kModelCmyk = 1, kModelHsb = 2;
constexpr uint32_t kQuestionYesNo = 36;
constexpr int kAnswerYes = 6;
constexpr int kCodeFocusLost = 1, kCodeClicked = 2, kCodeChosen = 3, kCodeSelectionChanged = 6;
constexpr int16_t kLargestComponent = 255, kLargestHue = 360;

// The model of the component fields at the last update; it outlives a run.
int32_t lastColorModel = -1;
// The name of the colour being added or selected; the name field may point here.
char colorNameBuffer[kPaletteNameSize];

int ModelOf(const FieldRecord* table) { return table[kModelField].value; }

// The list field holds a position in the list, not a palette index. The two part ways at the user
// colours, so palette calls need this conversion.
int SelectedIndex(const FieldRecord* table) { return ColorListIndexOfPosition(table[kListField].value); }

void Refresh(FieldRecord* f) { f->flags |= kFieldRefresh; }

// Gives the entry's components in the dialog's model. An entry already in that model is copied
// byte for byte, which avoids rounding; otherwise the colour goes through RGB. The fourth byte
// stays 0 for RGB.
void ToModel(const PaletteEntry* entry, int model, uint8_t out[4]) {
    std::memset(out, 0, 4);
    if (entry->model == model + 1) {
        std::memcpy(out, entry->components, 4);
        return;
    }
    const COLORREF rgb = ColourModelToRgb(entry->components, entry->model);
    const uint8_t r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    if (model == kModelCmyk)
        RgbToCmyk(r, g, b, out);
    else if (model == kModelHsb)
        RgbToHsb(r, g, b, out);
    else
        out[0] = r, out[1] = g, out[2] = b;
}

// Takes the colour from the fields and not from the palette, so the preview follows numbers that
// have not been stored yet.
COLORREF PreviewColour(const FieldRecord* table) {
    uint8_t components[4];
    ColorFieldsToComponents(table, components, ModelOf(table));
    return ColourModelToRgb(components, static_cast<uint16_t>(ModelOf(table) + 1));
}

// Fills the largest centred square that fits, one unit short of the shorter side. A rectangle from
// 0,0 to 60,40 gives side 39 and corners 10,0 and 49,39.
void DrawColorPreview(DrawingContext* context, BrushRecord* brush, const RECT& r) {
    const int32_t side = (r.right - r.left < r.bottom - r.top ? r.right - r.left : r.bottom - r.top) - 1;
    POINT corners[2] = {{(r.left + r.right - side) / 2, (r.top + r.bottom - side) / 2}, {0, 0}};
    corners[1] = {corners[0].x + side, corners[0].y + side};
    // The square is computed in device units, and the fill takes it after conversion to logical
    // ones.
    DeviceToLogicalPoints(context, corners, 2);
    const RECT square = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    FillRectangleWith(context, &square, brush);
}

void DrawPreview(const FieldRecord* table, const DrawItemRecord* request) {
    BrushRecord* brush = CreateBrushRecordFrom(BS_SOLID, PreviewColour(table), nullptr, 0);
    if (!brush) return;
    DrawColorPreview(request->context, brush, request->rect);
    // The brush lives for this one drawing only; its colour may differ at the next.
    FreeBrushRecord(brush);
}

void ModifySelectedColor(HWND dialog, FieldRecord* table, int asTyped) {
    const int index = SelectedIndex(table);
    int32_t count = 0;
    PaletteEntry* users = GetUserColorTable(&count);
    // Built-in colours, the -1 of a position without a colour and slots past the end of the table
    // are all left alone.
    if (index < kUserColourBase || index - kUserColourBase >= count) return;
    users[index - kUserColourBase].name[0] = 0;  // its own old name no longer counts
    char name[kPaletteNameSize] = "";
    const char* typed = table[kNameField].text ? table[kNameField].text : "";
    if (asTyped)
        StrCopyN(name, typed, kPaletteNameSize - 1);
    else
        MakeUniqueColorName(name, typed);
    uint8_t components[4];
    ColorFieldsToComponents(table, components, ModelOf(table));
    ModifyUserColor(index, static_cast<uint16_t>(ModelOf(table) + 1), components, name);
    InvalidateItem(dialog, kListId, nullptr);
}

void AddColorFromFields(HWND dialog, FieldRecord* table) {
    // The name field may already point at colorNameBuffer. That works because MakeUniqueColorName
    // copies the wanted name to its own buffer before it writes the result.
    MakeUniqueColorName(colorNameBuffer, table[kNameField].text ? table[kNameField].text : "");
    uint8_t components[4];
    ColorFieldsToComponents(table, components, ModelOf(table));
    const int16_t added = AddPaletteColor(static_cast<uint16_t>(ModelOf(table) + 1), components, colorNameBuffer);
    if (added <= 0 && added != -1) return;
    const LRESULT position =
        SendItemMessage(dialog, kListId, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(colorNameBuffer));
    table[kListField].value = static_cast<int16_t>(position);
    table[kListField].text = nullptr;
    Refresh(&table[kListField]);
    // The name may have gained a number on the way, so the field is pointed at the name really
    // used. The buffer is static and outlives the table.
    table[kNameField].text = colorNameBuffer;
    Refresh(&table[kNameField]);
    // The colour now selected is a user colour, so Modify and Delete become available if a
    // built-in colour had disabled them.
    if (table[kModifyField].flags & kFieldDisabled) {
        table[kModifyField].flags &= ~kFieldDisabled;
        table[kDeleteField].flags &= ~kFieldDisabled;
        Refresh(&table[kModifyField]);
        Refresh(&table[kDeleteField]);
    }
}

void DeleteSelectedColor(HWND dialog, FieldRecord* table) {
    const int position = table[kListField].value;
    const int index = ColorListIndexOfPosition(position);
    // The list entry is removed only after the palette has given up the colour, which keeps list
    // and palette in step.
    if (IsBuiltinColorIndex(index) || !DeleteUserColor(index)) return;
    SendItemMessage(dialog, kListId, LBM_DELETEITEM, static_cast<WPARAM>(position), 0);
    const int count = static_cast<int>(SendItemMessage(dialog, kListId, LBM_GETCOUNT, 0, 0));
    // The same position now shows the following colour; after the last entry was deleted, the one
    // before it is taken. Deleting position 18 of 19 entries leaves 18, so 17 is selected.
    table[kListField].value = static_cast<int16_t>(position < count ? position : count - 1);
    // The index has to be worked out again here: the deleted slot no longer counts, so the same
    // position leads to another palette slot.
    const PaletteEntry* entry = GetPaletteEntry(nullptr, SelectedIndex(table));
    StrCopyN(colorNameBuffer, entry->name, kPaletteNameSize - 1);
    table[kListField].text = colorNameBuffer;
    Refresh(&table[kListField]);
    SyncColorModelValues(table, entry, 1);
    InvalidateItem(dialog, kPreviewId, nullptr);
}

// Tells whether the fields differ from the entry in name, model or components. A different model
// counts as a change even if both describe the same colour.
bool EntryChanged(const FieldRecord* table, const PaletteEntry* entry) {
    const char* name = table[kNameField].text ? table[kNameField].text : "";
    if (StrCmp(entry->name, name) != 0 || entry->model != ModelOf(table) + 1) return true;
    const int model = entry->model - 1;
    if (model == kModelHsb) {
        // The hue takes two bytes, low byte first: 44 and 1 make 44 + 256 = 300.
        const int hue = entry->components[0] | entry->components[1] << 8;
        return hue != table[0].value || entry->components[2] != table[1].value ||
               entry->components[3] != table[2].value;
    }
    // RGB has no fourth component, so its unused field is not compared.
    const int n = model == kModelCmyk ? 4 : 3;
    for (int k = 0; k < n; k++)
        if (entry->components[k] != table[kFirstComponent + k].value) return true;
    return false;
}

void ConfirmColorChanges(HWND dialog, FieldRecord* table) {
    const int index = SelectedIndex(table);
    const PaletteEntry* entry = GetPaletteEntry(nullptr, index);
    if (!EntryChanged(table, entry)) return;
    const char* name = table[kNameField].text ? table[kNameField].text : "";
    // A built-in colour cannot be changed, so the question offers to add the edited values as a
    // new user colour.
    if (IsBuiltinColorIndex(index)) {
        if (ShowFormattedMessageBox(dialog, kTextAddChangedColour, kTextProgramName, kQuestionYesNo, name) !=
            kAnswerYes)
            return;
        AddColorFromFields(dialog, table);
        // ColorDialogCallback reads the selection from the list control right after this, so the
        // changed list field has to reach the control first.
        WriteFieldsToControls(dialog, 0);
    } else if (ShowFormattedMessageBox(dialog, kTextChangeUserColour, kTextProgramName, kQuestionYesNo, name) ==
               kAnswerYes) {
        ModifySelectedColor(dialog, table, 0);
    }
}

}  // namespace

// A hue goes up to 360 and is split over two bytes: 300 becomes 44 in out[0] and 1 in out[1], with
// saturation and brightness behind it. The other models use one byte per component, and higher
// bits are cut off. A model outside 0 to 2 gives four zeros.
void ColorFieldsToComponents(const FieldRecord* table, uint8_t out[4], int model) {
    std::memset(out, 0, 4);
    if (model == kModelRgb || model == kModelCmyk) {
        for (int k = 0; k < (model == kModelCmyk ? 4 : 3); k++) out[k] = static_cast<uint8_t>(table[k].value);
    } else if (model == kModelHsb) {
        out[0] = static_cast<uint8_t>(table[0].value);
        out[1] = static_cast<uint8_t>(static_cast<uint16_t>(table[0].value) >> 8);
        out[2] = static_cast<uint8_t>(table[1].value);
        out[3] = static_cast<uint8_t>(table[2].value);
    }
}

// With full the entry decides the model, name and button states as well. Without it the entry is
// only converted into the model the table already names, and the name and buttons stay as they
// are.
void SyncColorModelValues(FieldRecord* table, const PaletteEntry* entry, int full) {
    if (full) {
        // This comes first because the conversion, labels and limits below all go by the model
        // field.
        table[kModelField].value = static_cast<int16_t>(entry->model - 1);
        Refresh(&table[kModelField]);
    }
    const int model = ModelOf(table);
    uint8_t c[4];
    ToModel(entry, model, c);
    static const char* const kLabels[3][4] = {{"R", "G", "B", " "}, {"C", "M", "Y", "K"}, {"H", "S", "B", " "}};
    // An unknown model gets the RGB letters, which keeps the index inside kLabels.
    const int labels = model >= kModelRgb && model <= kModelHsb ? model : kModelRgb;
    int16_t values[4] = {c[0], c[1], c[2], c[3]};
    // The two hue bytes are joined into one field, so saturation and brightness each move down one
    // place and the fourth value is left unused.
    if (model == kModelHsb) values[0] = static_cast<int16_t>(c[0] | c[1] << 8), values[1] = c[2], values[2] = c[3];
    for (int k = 0; k < 4; k++) {
        FieldRecord& component = table[kFirstComponent + k];
        component.value = values[k];
        // The new value is a valid number, so marks left by an empty or wrong entry must go.
        component.flags &= ~(kFieldUndefined | kFieldInvalid);
        Refresh(&component);
        FieldRecord& label = table[kFirstLabel + k];
        // The letter and its terminator need two bytes; decimals serves as the size of the text
        // buffer here.
        if (label.text && label.decimals > 1) StrCopy(label.text, kLabels[labels][k]);
        Refresh(&label);
    }
    // The first field is a hue in HSB and needs the wider limit; going back to another model must
    // lower it again.
    table[kFirstComponent].max = model == kModelHsb ? kLargestHue : kLargestComponent;
    FieldRecord& fourth = table[kFirstComponent + 3];
    // Only CMYK has a fourth component. The field is disabled as well as hidden in the other
    // models.
    if (model == kModelCmyk)
        fourth.flags &= ~(kFieldDisabled | kFieldHidden);
    else
        fourth.flags |= kFieldDisabled | kFieldHidden;
    if (!full) return;
    FieldRecord& name = table[kNameField];
    if (name.text && name.decimals > 0) {
        // The name field's decimals is the size of its buffer, terminator included, so text must
        // have room for that many bytes.
        StrCopyN(name.text, entry->name, name.decimals - 1u);
        name.text[name.decimals - 1] = 0;
    }
    Refresh(&name);
    // Built-in colours come first in the list, so comparing the position with their count is
    // enough to tell them from user colours.
    const bool builtin = table[kListField].value < GetBuiltinColorCount();
    for (int f : {kModifyField, kDeleteField}) {
        if (builtin)
            table[f].flags |= kFieldDisabled;
        else
            table[f].flags &= ~kFieldDisabled;
        Refresh(&table[f]);
    }
}

namespace {

// A component, the colour list, the model or a button: 1 when the fields
// are to be written again.
LRESULT ColorCommand(FieldRecord* table, HWND dialog, int id, int code) {
    for (int k = 0; k < 4; k++) {
        // A typed component counts once its field is left or a value is chosen, whereas its spin
        // control counts with any code.
        if ((id == kComponentIds[k] && (code == kCodeFocusLost || code == kCodeChosen)) || id == kSpinIds[k]) {
            InvalidateItem(dialog, kPreviewId, nullptr);
            return 1;
        }
    }
    if (id == kListId && code == kCodeSelectionChanged) {
        // SelectedIndex reads the table, so the list field must already hold the new selection
        // when this command arrives.
        SyncColorModelValues(table, GetPaletteEntry(nullptr, SelectedIndex(table)), 1);
    } else if (id == kModelId && code == kCodeChosen) {
        // The fields still hold the components in the model shown before.
        PaletteEntry scratch = {};
        StrCopyN(scratch.name, table[kNameField].text ? table[kNameField].text : "", kPaletteNameSize - 1);
        // The typed numbers become a temporary entry in the old model, which SyncColorModelValues
        // converts to the new one. RGB 255, 0, 0 turns into CMYK 0, 255, 255, 0. Reading them with
        // the new model would take the same numbers for another colour.
        scratch.model = static_cast<uint16_t>(lastColorModel + 1);
        ColorFieldsToComponents(table, scratch.components, lastColorModel);
        SyncColorModelValues(table, &scratch, 0);
        table[kModelField].text = nullptr;
    } else if ((id == kModifyId || id == kAddId) && code == kCodeClicked && !ValidateFields(dialog, 1)) {
        return 1;  // a component out of range was told; nothing is changed
    } else if (id == kModifyId && code == kCodeClicked) {
        ModifySelectedColor(dialog, table, 1);
        lastColorModel = ModelOf(table);
        return 0;
    } else if (id == kAddId && code == kCodeClicked) {
        AddColorFromFields(dialog, table);
    } else if (id == kDeleteId && code == kCodeClicked) {
        DeleteSelectedColor(dialog, table);
    } else {
        return 0;
    }
    InvalidateItem(dialog, kPreviewId, nullptr);
    // Set only after the fields have been converted, as the branch for a new model needs the old
    // value.
    lastColorModel = ModelOf(table);
    return 1;
}

}  // namespace

// Returns 1 when the dialog may end or its fields are to be written again, and 0 when nothing more
// is needed.
LRESULT ColorDialogCallback(FieldRecord* table, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                            LPARAM slot) {
    if (message == kFieldsWritten) {
        // The controls now show the table's values, so the model on screen is the one in the
        // table.
        lastColorModel = ModelOf(table);
        return 0;
    }
    if (message == kFieldDrawRequest) {
        const auto* request = reinterpret_cast<const DrawItemRecord*>(lParam);
        if (request && static_cast<int>(request->controlId) == kPreviewId) DrawPreview(table, request);
        return 0;
    }
    // Command 1 is the OK button. Unsaved edits are asked about before the position is read,
    // because adding a colour changes the selection.
    if (message == kFieldPageMayEnd || (message == WM_COMMAND && LOWORD(wParam) == 1)) {
        ConfirmColorChanges(dialog, table);
        if (auto* position = reinterpret_cast<int32_t*>(slot))
            *position = static_cast<int32_t>(SendItemMessage(dialog, kListId, LBM_GETSELECTION, 0, 0));
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    return ColorCommand(table, dialog, LOWORD(wParam), HIWORD(wParam));
}

int RunUserColorDialog(HWND owner) {
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(TheProgramFacts()->instance, kDialogUserColours, &count);
    if (!table) return -1;
    // The code reaches records up to kDeleteField, so a table with fewer than 15 records is
    // refused.
    if (count <= kDeleteField) {
        MemFree(table);
        return -1;
    }
    const PaletteEntry* first = GetPaletteEntry(nullptr, 0);
    table[kModelField].value = static_cast<int16_t>(first->model - 1);
    table[kListField].value = 0;
    SyncColorModelValues(table, first, 1);
    int32_t savedCount = 0;
    PaletteEntry* saved = nullptr;
    // The copy must be made before the dialog runs, since its buttons change the live table at
    // once.
    SaveUserColors(&savedCount, &saved);
    int32_t position = 0;
    const int end = RunFieldDialog(TheProgramFacts()->instance, kDialogUserColours, owner, ColorDialogCallback, table,
                                   count, reinterpret_cast<LPARAM>(&position));
    // A confirmed dialog drops the saved copy, while any other end makes it the live table again.
    // Either way the copy is handed over and not touched here afterwards.
    RestoreUserColors(savedCount, saved, end > 0 ? 0 : 1);
    MemFree(table);
    return end > 0 ? position : -1;
}
