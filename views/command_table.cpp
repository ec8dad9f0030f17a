// The command table, searched in order: the first entry with an id decides.
// Entries whose handler belongs to a part of the program not built yet carry
// no handler and report themselves unavailable.
#include "views/command_table.h"

#include "commandbars/commandbars.h"
#include "document/numbering/outline_levels.h"
#include "document/objects/object_list.h"
#include "editing/clipboard_commands.h"
#include "editing/find_dialog.h"
#include "editing/paragraph_edits.h"
#include "editing/undo_commands.h"
#include "fields/fields.h"
#include "formatdialogs/formatdialogs.h"
#include "language/language.h"
#include "objects/objects.h"
#include "shell/shell.h"
#include "tables/tables.h"
#include "views/documents/document_frames.h"
#include "views/documents/file_commands.h"
#include "views/documents/printing.h"
#include "views/documents/saving.h"
#include "views/documents/template_dialog.h"
#include "views/format_dialog_commands.h"
#include "views/format_strip.h"
#include "views/horizontal_ruler.h"
#include "views/object_format_commands.h"
#include "views/relayout.h"
#include "views/strip_states.h"
#include "views/view_tools.h"
#include "views/zoom.h"

namespace {

// These short names keep each row of the table on one line. They are joined with | in the third
// argument of Row, where 0 means no requirement at all.
constexpr uint16_t T = kNeedsTextTool;
// Of V, E and F a row carries one at most: they are three different answers to what happens in a
// header view, and a row with none of them sets no condition for it.
constexpr uint16_t V = kRefusedInHeaderView;
constexpr uint16_t E = kEditableTextInHeaderView;
constexpr uint16_t F = kEditableFlowInHeaderView;
// Paste carries this flag and Paste Special does not. The flag alone does not settle a paste in
// form mode, because PasteAvailable refuses the main flow there as well.
constexpr uint16_t O = kAllowedInFormMode;
// Copy, cut, paste, undo and redo carry this flag, while the rows from 5600 to 5621 at the top of
// the table do not.
constexpr uint16_t H = kAllowedWhenHosted;
// Paste and delete carry this flag, but cut (5701) goes without it: CutCopyCommand tests for a
// refused edit itself and then copies, which a refusal at the table would prevent.
constexpr uint16_t P = kRefusedInProtectedText;

// Adapts the row's integer parameter to the bool that SelectNextObject takes: row 5730 passes 1
// for forward and row 5731 passes 0. The wrapper also gives the handler the view and int arguments
// that its call kind expects.
int SelectNextObjectCommand(DocumentView* view, int forward) { return SelectNextObject(view, forward != 0); }
// The unnamed int is there to fit the call kind and is ignored; the null pointer stands in the
// second argument of InsertTableAtCursor.
int InsertTableCommand(DocumentView* view, int) { return InsertTableAtCursor(view, nullptr); }

// Builds one entry at compile time. The handler defaults to an empty one, whose shape is kNone,
// and the parameter to 0, so a row may stop after its state class. The argument order differs from
// the order of the fields in CommandEntry, which is why rows go through this function.
constexpr CommandEntry Row(uint16_t id, uint16_t kind, uint16_t requirements, int stateClass,
                           CommandHandler handler = {}, int16_t parameter = 0) {
    // The state class shares one 16-bit field with the requirement flags. The shift binds tighter
    // than |, so the class is moved up first and the flags fill the bits below. Flags must stay
    // under kStateClassShift, and the class must fit in the bits above it, as the cast cuts off
    // whatever exceeds 16 bits.
    return {id, handler, static_cast<uint16_t>(requirements | stateClass << kStateClassShift), kind, parameter};
}

// A row reads id, call kind, requirements, state class, handler, parameter. Several rows can share
// a handler and differ in the parameter: 5701 and 5702 both run CutCopyCommand, with 1 to cut and
// 0 to copy. The parameter need not equal the id: 5906 hands 5003 to FormatStripCommand, so it
// acts as row 5003 does while keeping its own requirements. Changing a call kind means checking
// the handler's arguments too, which the assertion below enforces.
constexpr CommandEntry kTable[] = {
    Row(5600, 7, O, 0, NewFromTemplateCommand),
    Row(5620, 4, O, 0, NewDocumentFromDefaultTemplate),
    Row(5601, 7, O, 0, OpenFileCommand),
    Row(5603, 15, O, 51, SaveDocumentAs, 5603),
    Row(5605, 15, O, 33, SaveDocumentAs, 5605),
    Row(5609, 4, O, 0),
    Row(5610, 7, O, 33, OpenDocumentManagerCommand),
    Row(5611, 7, 0, 0, RunDocumentInfoDialog),
    Row(5612, 4, V, 0, RunPageSetupCommand),
    Row(5613, 12, V | O, 12, PrintViewCommand, 0),
    Row(5614, 12, V | O, 13, PrintViewCommand, 1),
    Row(5621, 3, V | O, 12, PrintDirectCommand),
    Row(1225, 0, O, 0),
    Row(5701, 12, E | O | H, 26, CutCopyCommand, 1),
    Row(5702, 12, E | O | H, 26, CutCopyCommand, 0),
    Row(5705, 6, O | H | P, 26, DeleteCommand),
    Row(5706, 5, V | H, 3, SelectAllCommand),
    Row(5709, 2, T | F, 2, FindAgainCommand),
    Row(5707, 12, T | F, 0, FindReplaceCommand, 0),
    Row(5708, 12, T | F, 0, FindReplaceCommand, 1),
    Row(5710, 3, T | V, 0),
    Row(5703, 12, E | O | H | P, 27, PasteCommand),
    Row(22222, 12, O | P, 27, PasteCommand),
    Row(5704, 12, E | P, 27, PasteSpecialCommand),
    Row(5712, 7, T | F | H, 25, CalculateSelection),
    Row(5730, 12, O, 35, SelectNextObjectCommand, 1),
    Row(5731, 12, O, 35, SelectNextObjectCommand, 0),
    Row(5732, 3, 0, 35),
    Row(5714, 8, 0, 4, {}, 1),
    Row(5715, 8, 0, 4, {}, 0),
    Row(5200, 0, F, 0),
    Row(5201, 0, F, 0),
    Row(5202, 0, F, 0),
    Row(5203, 0, F, 0),
    Row(5204, 0, F, 0),
    Row(5205, 0, F, 0),
    Row(5206, 0, F, 0),
    Row(6100, 12, T, 15, RowFormatCommand, 0),
    Row(6101, 12, T, 15, CellFormatCommand, 0),
    Row(6102, 12, T, 15, InsertRowsCommand, 0),
    Row(6103, 12, T, 15, InsertColumnsCommand, 0),
    Row(6105, 12, T, 15, SelectTableCommand, 0),
    Row(6106, 12, T, 15, SelectRowsCommand, 0),
    Row(6107, 12, T, 15, SelectColumnsCommand, 0),
    Row(6108, 12, T, 15, InsertRowsCommand, 1),
    Row(6109, 12, T, 15, InsertColumnsCommand, 1),
    Row(6104, 12, T, 15, DeleteCellsCommand, 0),
    Row(6110, 0, T, 15),
    Row(6111, 3, T, 52),
    Row(6113, 3, 0, 53),
    Row(6112, 3, T, 54),
    Row(5922, 5, T | F, 0, CharacterStylesCommand),
    Row(5923, 6, T | F, 0, ParaStylesCommand),
    Row(5925, 21, T | F, 0, ApplyHeadingStyle, 0),
    Row(5926, 21, T | F, 0, ApplyHeadingStyle, 1),
    Row(5927, 21, T | F, 0, ApplyHeadingStyle, 2),
    Row(5928, 21, T | F, 0, ApplyHeadingStyle, 3),
    Row(5900, 5, 0, 38, CharacterDialogCommand),
    Row(5811, 5, O, 0, RunZoomDialog),
    Row(5812, 24, O, 0, SelectToolCommand, 10),
    Row(5805, 20, O, 0, SetZoom, 1200),
    Row(5810, 20, 0, 0, SetZoom, 2400),
    Row(5809, 20, 0, 0, SetZoom, 1600),
    Row(5808, 20, 0, 0, SetZoom, 600),
    Row(5826, 5, 0, 58, ToggleZoom),
    Row(5816, 3, O, 0, ToggleFormattingMarksCommand),
    Row(5825, 3, O, 0, ToggleGuidesCommand),
    Row(5813, 3, O, 0, ToggleHorizontalRulerCommand),
    Row(5819, 3, O, 0, ToggleVerticalRulerCommand),
    Row(5800, 10, O, 0, SetViewMode, 0),
    Row(5801, 10, 0, 0, SetViewMode, 1),
    Row(5802, 10, 0, 0, SetViewMode, 2),
    Row(5803, 10, 0, 0, SetViewMode, 3),
    Row(5806, 8, O, 22, ZoomWholePage, 1),
    Row(5807, 17, O, 0, ZoomPageWidth, 1),
    Row(5821, 8, 0, 0, RunToolCommand, 0),
    Row(5822, 8, 0, 0, RunToolCommand, 1),
    Row(7705, 8, 0, 0, RunToolCommand, 2),
    Row(7117, 8, 0, 0, RunToolCommand, 2),
    Row(6225, 8, O, 0, RunToolCommand, 3),
    Row(5711, 6, F, 23),
    Row(5917, 5, T | F, 0),
    Row(5918, 5, T | F, 30),
    Row(5920, 3, T | V, 10, RunSectionFormatDialog),
    Row(5907, 21, T | F, 0, ParagraphDialogCommand, 0),
    Row(5912, 21, T | F, 0, ParagraphDialogCommand, 2),
    Row(5913, 21, T | F, 0, ParagraphDialogCommand, 3),
    Row(5901, 17, T | F, 0, ResetCharFormatCommand, 1),
    Row(5902, 17, T | F, 0, ResetCharFormatCommand, 2),
    Row(5919, 7, T | F, 1),
    Row(5915, 3, E, 5, LineStyleCommand),
    Row(5914, 6, E, 6, BordersCommand),
    Row(5916, 6, E, 7, ShadingCommand),
    Row(5903, 27, T | F | H, 0, FormatStripCommand, 5903),
    Row(5904, 27, T | F | H, 0, FormatStripCommand, 5904),
    Row(5905, 27, T | F | H, 0, FormatStripCommand, 5905),
    Row(5906, 27, T | F | H, 0, FormatStripCommand, 5003),
    Row(5908, 27, T | F | H, 0, FormatStripCommand, 7724),
    Row(5909, 27, T | F | H, 0, FormatStripCommand, 7725),
    Row(5910, 27, T | F | H, 0, FormatStripCommand, 7726),
    Row(5911, 27, T | F | H, 0, FormatStripCommand, 7727),
    Row(6012, 18, T | F | P, 20, BreakParagraph, 1),
    Row(6013, 18, T | F | P, 20, BreakParagraph, 2),
    Row(6014, 18, T | F | P, 19, BreakParagraph, 3),
    Row(6015, 18, T | V | P, 10, BreakParagraph, 4),
    Row(6009, 3, T | F | P, 0),
    Row(6001, 4, T | F | P, 0, RunInsertFieldDialog),
    Row(6000, 4, T | F | P, 0, RunDateTimeDialog),
    Row(6002, 6, T | F | P, 0),
    Row(6006, 6, T | F | P, 0),
    Row(6005, 5, T | F | P, 0),
    Row(6021, 14, T | V | P, 11, InsertTableCommand),
    Row(6019, 14, T | F | P, 0),
    Row(6018, 14, T | F | P, 0),
    Row(6030, 14, T | F | P, 0),
    Row(6032, 14, T | F | P, 0),
    Row(6007, 8, 0, 9, {}, 1),
    Row(6008, 8, 0, 18, {}, 0),
    Row(6010, 3, T | V | P, 10),
    Row(6011, 3, T | V, 17),
    Row(6004, 3, T | F | P, 55, InsertFileCommand),
    Row(6003, 5, T | F | P, 0, RunInsertSymbolCommand),
    Row(6033, 24, 0, 0, SelectToolCommand, 20),
    Row(6035, 24, 0, 0, SelectToolCommand, 21),
    Row(6037, 12, T | V, 0, MergeRecordCommand, -1),
    Row(6038, 12, T | V, 0, MergeRecordCommand, 0),
    Row(6039, 12, T | V, 0, MergeRecordCommand, 1),
    Row(5921, 4, 0, 8),
    Row(6017, 14, T | F, 0),
    Row(5953, 2, 0, 0, StartLinkCommand),
    Row(5929, 4, 0, 0),
    Row(6203, 3, T | V, 0),
    Row(6201, 3, T | V, 0),
    Row(6213, 3, T | V, 0),
    Row(6202, 3, T | V, 0),
    Row(6205, 3, T | V, 0, RunSpellCheckCommand),
    Row(6204, 3, T | V, 0, RunThesaurusDialog),
    Row(6223, 3, T | V, 0, RunWordDictionaryDialog),
    Row(6208, 4, O, 0),
    Row(6200, 7, O, 0, RunAttachDatabaseDialog),
    Row(6209, 1, 0, 0, RunUserDictionaryEditor),
    Row(6211, 4, O, 0),
    Row(6210, 4, O, 0, OpenDataSourceCommand),
    Row(6212, 4, O, 0, RefreshDataRecordCommand),
    Row(6224, 3, O, 0),
    Row(6218, 11, 0, 0, GridAndGuidesCommand, 1),
    Row(6300, 4, O, 0),
    Row(6301, 1, O, 0),
    Row(6302, 1, O, 0),
    Row(6304, 1, O, 0),
    Row(1256, 25, O, 0, RunTipsDialog, 1),
    Row(7741, 11, 0, 0, {}, 1),
    Row(7742, 11, 0, 0, {}, 2),
    Row(7743, 11, 0, 0, {}, 3),
    Row(7744, 11, 0, 0, {}, 4),
    Row(7745, 11, 0, 0, {}, 5),
    Row(7746, 11, 0, 0, {}, 6),
    Row(7747, 11, 0, 0, {}, 7),
    Row(7748, 11, 0, 0, {}, 8),
    Row(7749, 11, 0, 0, {}, 9),
    Row(7750, 11, 0, 0, {}, 0),
    Row(7739, 3, 0, 0),
    Row(7740, 3, 0, 0),
    Row(7736, 11, 0, 0, ChangeOutlineLevel, 7736),
    Row(7737, 11, 0, 0, ChangeOutlineLevel, 7737),
    Row(7738, 11, 0, 0, ChangeOutlineLevel, 7738),
    Row(5713, 3, 0, 24),
    Row(6022, 24, 0, 0, SelectToolCommand, 8),
    Row(6020, 24, 0, 0, SelectToolCommand, 9),
    Row(6016, 24, 0, 0, SelectToolCommand, 7),
    Row(6026, 24, 0, 0, SelectToolCommand, 12),
    Row(6027, 24, 0, 0, SelectToolCommand, 13),
    Row(6028, 24, 0, 0, SelectToolCommand, 14),
    Row(6029, 24, 0, 0, SelectToolCommand, 15),
    Row(5951, 23, 0, 39, SelectToolCommand, 16),
    Row(5000, 9, T | F, 0, OpenStripControl, 7719),
    Row(5001, 9, T | F, 0, OpenStripControl, 7718),
    Row(5002, 9, T | F, 0, OpenStripControl, 7720),
    Row(5010, 9, T | F, 0, OpenStripControl, 7751),
    Row(5012, 9, T | F, 0, OpenStripControl, 7752),
    Row(5013, 9, T | F, 0, OpenStripControl, 7761),
    Row(5011, 9, T, 0, OpenStripControl, 7753),
    Row(7718, 27, T | F | H, 0, FormatStripCommand, 7718),
    Row(7719, 27, T | F | H, 0, FormatStripCommand, 7719),
    Row(7720, 27, T | F | H, 0, FormatStripCommand, 7720),
    Row(7724, 27, T | F | H, 0, FormatStripCommand, 7724),
    Row(7725, 27, T | F | H, 0, FormatStripCommand, 7725),
    Row(7726, 27, T | F | H, 0, FormatStripCommand, 7726),
    Row(7727, 27, T | F | H, 0, FormatStripCommand, 7727),
    Row(7751, 27, T | F | H, 0, FormatStripCommand, 7751),
    Row(7752, 27, T | F | H, 0, FormatStripCommand, 7752),
    Row(7761, 27, T | F | H, 0, FormatStripCommand, 7761),
    Row(7753, 27, O, 0, FormatStripCommand, 7753),
    Row(5003, 27, T | F, 0, FormatStripCommand, 5003),
    Row(5004, 27, T | F, 0, FormatStripCommand, 5004),
    Row(5005, 27, T | F, 0, FormatStripCommand, 5005),
    Row(5006, 27, T | F, 0, FormatStripCommand, 5006),
    Row(5007, 27, T | F, 0, FormatStripCommand, 5007),
    Row(5008, 27, T | F, 0, FormatStripCommand, 5008),
    Row(5009, 27, T | F, 0, FormatStripCommand, 5009),
    Row(7728, 13, F, 0, SetTabKindCommand),
    Row(7729, 12, F, 0, SetTabKindCommand, 0),
    Row(7730, 12, F, 0, SetTabKindCommand, 1),
    Row(7731, 12, F, 0, SetTabKindCommand, 2),
    Row(7732, 12, F, 0, SetTabKindCommand, 3),
    Row(1217, 8, 0, 0, CustomiseStripsCommand, 1),
    Row(1220, 3, 0, 0, RunKeyboardMapsDialog),
    Row(1204, 8, O | H, 28, UndoRedoCommand, 1),
    Row(1205, 8, O | H, 31, UndoRedoCommand, 0),
    Row(6523, 3, 0, 37),
    Row(6521, 3, 0, 0, AddWordCommand),
    Row(6520, 3, 0, 0, IgnoreEverywhereCommand),
    Row(6522, 3, 0, 0, MoreSuggestionsCommand),
    Row(6524, 4, 0, 0, ReformChoiceCommand),
    Row(1208, 1, H, 0),
    Row(7762, 9, O, 0, RunStripCommand, 7762),
    Row(7763, 9, O, 0, RunStripCommand, 7763),
    Row(7764, 9, O, 0, RunStripCommand, 7764),
    Row(7765, 9, O, 0, RunStripCommand, 7765),
    Row(7766, 9, O, 0, RunStripCommand, 7766),
    Row(7767, 9, O, 0, RunStripCommand, 7767),
    Row(7768, 9, O, 0, RunStripCommand, 7768),
    Row(7769, 9, O, 0, RunStripCommand, 7769),
    Row(7770, 9, O, 0, RunStripCommand, 7770),
    Row(7772, 9, O, 0, RunStripCommand, 7772),
    Row(20011, 9, O, 0, RunStripCommand, 20011),
    Row(20012, 9, O, 0, RunStripCommand, 20012),
};

// Taken from the array itself, so the loops and CommandTableSize follow when rows are added or
// removed.
constexpr int kTableSize = sizeof kTable / sizeof kTable[0];

// A handler must take exactly the arguments its call kind passes, and a row
// of kind 0 has none.
constexpr bool HandlersMatchTheirKinds() {
    // Runs while compiling, as the static_assert below needs a constant result, so a mismatched
    // row stops the build and costs nothing at run time.
    for (const CommandEntry& e : kTable) {
        // Call kinds run from 0 to 27. A new kind needs this bound raised as well as a shape in
        // ShapeOfCallKind.
        if (e.callKind > 27) return false;
        // Kind 0 passes no arguments that a handler could match, so a handler given to such a row
        // would be a mistake in the table.
        if (e.callKind == 0 && e.handler.shape != HandlerShape::kNone) return false;
        // A row without a handler passes with any kind in range, as 5609 does with kind 4, so its
        // kind can be filled in ahead of the handler. Different kinds may call for the same shape:
        // SelectToolCommand stands in rows of kind 23 and of kind 24.
        if (e.handler.shape != HandlerShape::kNone && e.handler.shape != ShapeOfCallKind(e.callKind)) return false;
    }
    return true;
}
static_assert(HandlersMatchTheirKinds(), "a command handler does not take the arguments of its call kind");
// Catches a row lost or added by accident. A deliberate change to the table must change this
// number too.
static_assert(kTableSize == 227, "the command table holds 227 entries");

}  // namespace

// The array has static storage, so the pointer stays valid for the whole run. It carries no length
// and the table has no end marker, so callers need CommandTableSize to bound their loop.
const CommandEntry* CommandTableEntries() { return kTable; }

// Also one more than the highest index that FindCommandIndex can return.
int CommandTableSize() { return kTableSize; }

// Returns a position in the array of CommandTableEntries, not the entry itself: 5600 gives 0 and
// 5601 gives 2, because 5620 stands between them. The rows are not sorted by id, so the search has
// to go through them one after another.
int FindCommandIndex(uint16_t id) {
    for (int i = 0; i < kTableSize; i++)
        if (kTable[i].id == id) return i;
    // An unknown id gives -1. Callers must compare with that and not test for zero, since 0 is the
    // valid index of the first row, and must do so before using the result as an index.
    return -1;
}
