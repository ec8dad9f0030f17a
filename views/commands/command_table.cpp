// The command table, searched in order: the first entry with an id decides.
// Entries whose handler belongs to a part of the program not built yet carry
// no handler and report themselves unavailable.
#include "views/commands/command_table.h"

#include "commandbars/commandbars.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "editing/objects/object_navigation.h"
#include "editing/outline/outline_levels.h"
#include "editing/text/paragraph_edits.h"
#include "editing/undo/undo_commands.h"
#include "fields/fields.h"
#include "formatdialogs/formatdialogs.h"
#include "language/language.h"
#include "objects/interface/form_fields.h"
#include "objects/interface/header_footer_frames.h"
#include "objects/interface/link_tool.h"
#include "objects/interface/object_command_states.h"
#include "objects/interface/object_dialog_hooks.h"
#include "objects/interface/object_groups.h"
#include "objects/interface/picture_objects.h"
#include "objects/interface/rule_objects.h"
#include "tables/interface/cell_block_selection.h"
#include "tables/interface/cell_blocks.h"
#include "tables/interface/cell_formats.h"
#include "tables/interface/conversion_commands.h"
#include "tables/interface/row_column_insertion.h"
#include "tables/interface/table_insertion.h"
#include "tables/model/table.h"
#include "views/clipboard/clipboard_commands.h"
#include "views/commands/format_dialog_commands.h"
#include "views/commands/object_format_commands.h"
#include "views/commands/strip_states.h"
#include "views/documents/document_frames.h"
#include "views/documents/file_commands.h"
#include "views/documents/printing.h"
#include "views/documents/saving.h"
#include "views/documents/template_dialog.h"
#include "views/find/find_dialog.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_tools.h"
#include "views/rulers/horizontal_ruler.h"
#include "views/window/format_strip.h"
#include "views/window/relayout.h"
#include "views/window/zoom.h"

namespace {

// Ties each command id to a handler, the kind of call that handler takes, the conditions for
// running it and one small parameter. Row packs the entries at compile time, and two static
// assertions check the finished table while the program is being built. Callers turn an id into an
// index with FindCommandIndex and read the entry through CommandTableEntries, staying below
// CommandTableSize. The table itself never changes; the only mutable state is three sets of hooks,
// filled by the Set functions and looked up by thin handlers when a command runs. Until its hook
// is set, such a command does nothing and returns 0.
TipsHooks tipsHooks;

// A constexpr row needs a function whose address is known at compile time, while the hook is only
// known once SetTipsHooks has run, so the row points here and the choice is made at run time. The
// row for kCommandTips supplies 1 as onRequest.
int RunTips(HWND owner, int onRequest) {
    // The hook is tested on every call, so one installed late is picked up by the next command. A
    // result of 0 can mean that no hook is set or that the hook itself returned 0; the caller
    // cannot tell the two apart.
    return tipsHooks.runTipsDialog ? tipsHooks.runTipsDialog(owner, onRequest) : 0;
}

// Replaced as a whole by SetOptionsSheetHooks and read afresh by RunOptions on each call, so no
// copy of the hook is kept anywhere else here.
OptionsSheetHooks optionsSheetHooks;

// The parameter list has to stay document then view, because the row for kCommandOptions is of
// kind kDV and the handler check compares the two at compile time.
int RunOptions(Document* document, DocumentView* view) {
    // Without the test, choosing the command before the hook is installed would call through an
    // empty pointer.
    return optionsSheetHooks.runOptionsDialog ? optionsSheetHooks.runOptionsDialog(document, view) : 0;
}

// Two commands share this set, the list templates and the new database table. Each tests its own
// member, so one can be installed while the other still returns 0.
DataSourceCommandHooks dataSourceHooks;

// The text flow is left unnamed because the hook has no use for it. It must stay in the signature
// all the same: the row is of kind kDVL, which passes document, view and flow, and a handler with
// two arguments would fail the shape check.
int RunListTemplatesCommand(Document* document, DocumentView* view, TextFlow*) {
    // Only the document and the view go on to the hook; the flow is dropped here.
    return dataSourceHooks.runListTemplates ? dataSourceHooks.runListTemplates(document, view) : 0;
}

// Unlike the list templates handler, this one needs no spare argument, since its row is of kind
// kDV and passes just what the hook takes.
int NewDatabaseTableCommand(Document* document, DocumentView* view) {
    // An absent hook gives 0 here as well, the same answer as in the other hook handlers, so
    // callers can treat them alike.
    return dataSourceHooks.newDatabaseTable ? dataSourceHooks.newDatabaseTable(document, view) : 0;
}

// The one-letter names keep a table row on one line and are combined with the or operator. The
// table only records these flags; whoever runs or greys a command has to test them. T is set on
// most text commands, often together with F or V.
constexpr uint16_t T = kNeedsTextTool;
// V, E and F describe how a command behaves in the header view, and no row sets more than one of
// them. A new row should keep to that, since refusing a command there and allowing it under a
// condition contradict each other.
constexpr uint16_t V = kRefusedInHeaderView;
// E is used by the clipboard rows for cut, copy, paste and paste special and by the rows for line
// style, borders and shading, which can act on objects as well as text.
constexpr uint16_t E = kEditableTextInHeaderView;
// F is the header view condition of the text formatting and insertion rows, for example T | F for
// the paragraph dialog and T | F | P for a bookmark.
constexpr uint16_t F = kEditableFlowInHeaderView;
// O is an opt-in: a row without it is not marked as usable in form mode. The zoom rows show the
// difference, as the 100 percent row carries O while those for 50, 75 and 200 percent do not.
constexpr uint16_t O = kAllowedInFormMode;
// H is an opt-in too, and few rows have it: cut, copy, paste, delete, select all, calculate, undo,
// redo, help and the character and paragraph settings of the format strip, among others. Leaving
// it out of a new row marks the command as not allowed when hosted.
constexpr uint16_t H = kAllowedWhenHosted;
// P works the other way round from O and H: setting it takes permission away. It stands on rows
// that put something into the text, such as breaks, fields and pictures, and on delete.
constexpr uint16_t P = kRefusedInProtectedText;

// Next and previous share this handler and differ only in the row parameter: 1 becomes true and
// moves forward, 0 becomes false and moves back. The wrapper is needed because the table passes an
// int.
int SelectNextObjectCommand(DocumentView* view, int forward) { return SelectNextObject(view, forward != 0); }
// The call kind passes an int as second argument, but InsertTableAtCursor takes a pointer there,
// so it cannot stand in the table itself. The row parameter is ignored and null is passed instead.
int InsertTableCommand(DocumentView* view, int) { return InsertTableAtCursor(view, nullptr); }
// Adapts the signature in the same way as the table insertion; changing the parameter of the
// picture row would have no effect.
int InsertPictureCommand(DocumentView* view, int) { return InsertPictureAtCursor(view, nullptr); }
// Also drops the row parameter and passes null. The three insertion rows share kind kVP14 with the
// check box and drop-down fields, whose functions already fit and need no wrapper.
int InsertHorizontalRuleCommand(DocumentView* view, int) { return InsertRuleCommand(view, nullptr); }

// Command 6218: the grid and guide-line sheet for the page the pen pressed last.
int GridAndGuidesCommand(DocumentView* view, int orientation) {
    // The page is read from the shared pointer state when the command runs, not when the menu was
    // built, so a later press changes which page the sheet is for. The orientation comes from the
    // row, which gives 1.
    OpenGridAndGuides(view, ThePointerState().pressPage, 0, orientation);
    // Reports 1 in every case, because the result of opening the sheet, if it has one, is not
    // looked at.
    return 1;
}

// The two defaults let a row stop early. Without a handler the entry has an empty one of shape
// kNone, and without a parameter it passes 0, so a row with no handler but a parameter must write
// {} in between, as the outline level rows do. The parameter is a signed 16-bit number: -1 works
// for the previous record, but a command id used as a parameter must not exceed 32767, or it would
// arrive negative.
constexpr CommandEntry Row(uint16_t id, CallKind kind, uint16_t requirements, StateClass stateClass,
                           CommandHandler handler = {}, int16_t parameter = 0) {
    // One 16-bit word holds both the requirement flags and the state class. The flags must all lie
    // below kStateClassShift and the class must fit in the bits above it: overlapping bits would
    // merge and higher ones would be cut off by the cast without an error. For kCommandCopy the
    // low part is E | O | H and the high part is kDeletable; shifting the word right by
    // kStateClassShift gives the class back. The cast is there because the or operation yields an
    // int.
    return {id, handler, static_cast<uint16_t>(requirements | static_cast<int>(stateClass) << kStateClassShift), kind,
            parameter};
}

// One handler often serves several rows and tells them apart by the parameter. SetViewMode gets 0
// to 3 for page layout, header and footer, draft and outline; FormatStripCommand gets the id of
// the strip command to carry out, which need not be the id of the row. For SetZoom the parameter
// falls as the zoom grows: 1200 stands for 100 percent, and 120000 divided by the percentage gives
// the others, so 75 percent is 1600 and 200 percent is 600. Order matters only between rows with
// equal ids, where the later one is never found by id.
constexpr CommandEntry kTable[] = {
    Row(kCommandNewFromTemplate, CallKind::kWDV, O, StateClass::kAlways, NewFromTemplateCommand),
    Row(kCommandNewFromDefaultTemplate, CallKind::kDV, O, StateClass::kAlways, NewDocumentFromDefaultTemplate),
    Row(kCommandOpen, CallKind::kWDV, O, StateClass::kAlways, OpenFileCommand),
    // A document that must get a new name is saved through the save-as dialog: Save stays available.
    Row(kCommandSave, CallKind::kDVP15, O, StateClass::kFiling, SaveDocumentAs, kCommandSave),
    Row(kCommandSaveAs, CallKind::kDVP15, O, StateClass::kFiling, SaveDocumentAs, kCommandSaveAs),
    Row(kCommandDocumentProperties, CallKind::kDV, O, StateClass::kAlways, RunDocumentProperties),
    Row(kCommandDocumentManager, CallKind::kWDV, O, StateClass::kFiling, OpenDocumentManagerCommand),
    Row(kCommandDocumentInfo, CallKind::kWDV, 0, StateClass::kAlways, RunDocumentInfoDialog),
    Row(kCommandPageSetup, CallKind::kDV, V, StateClass::kAlways, RunPageSetupCommand),
    Row(kCommandPrint, CallKind::kVP12, V | O, StateClass::kPrinting, PrintViewCommand, 0),
    Row(kCommandPrintWithData, CallKind::kVP12, V | O, StateClass::kHasDataSource, PrintViewCommand, 1),
    Row(kCommandPrintDirectly, CallKind::kV3, V | O, StateClass::kPrinting, PrintDirectCommand),
    Row(kCommandExit, CallKind::kNone, O, StateClass::kAlways),
    Row(kCommandCut, CallKind::kVP12, E | O | H, StateClass::kDeletable, CutCopyCommand, 1),
    Row(kCommandCopy, CallKind::kVP12, E | O | H, StateClass::kDeletable, CutCopyCommand, 0),
    Row(kCommandDelete, CallKind::kDVL, O | H | P, StateClass::kDeletable, DeleteCommand),
    Row(kCommandSelectAll, CallKind::kLV, V | H, StateClass::kTextOrObjectTool, SelectAllCommand),
    Row(kCommandFindAgain, CallKind::kV2, T | F, StateClass::kCanFindAgain, FindAgainCommand),
    Row(kCommandFind, CallKind::kVP12, T | F, StateClass::kAlways, FindReplaceCommand, 0),
    Row(kCommandReplace, CallKind::kVP12, T | F, StateClass::kAlways, FindReplaceCommand, 1),
    Row(kCommandGoTo, CallKind::kV3, T | V, StateClass::kAlways, OpenGoToDialog),
    Row(kCommandPaste, CallKind::kVP12, E | O | H | P, StateClass::kPastable, PasteCommand),
    Row(kCommandPasteSecondId, CallKind::kVP12, O | P, StateClass::kPastable, PasteCommand),
    Row(kCommandPasteSpecial, CallKind::kVP12, E | P, StateClass::kPastable, PasteSpecialCommand),
    Row(kCommandCalculate, CallKind::kWDV, T | F | H, StateClass::kCalculable, CalculateSelection),
    Row(kCommandNextObject, CallKind::kVP12, O, StateClass::kHasObjects, SelectNextObjectCommand, 1),
    Row(kCommandPreviousObject, CallKind::kVP12, O, StateClass::kHasObjects, SelectNextObjectCommand, 0),
    Row(kCommandObjectList, CallKind::kV3, 0, StateClass::kHasObjects, OpenObjectList),
    Row(kCommandBringForward, CallKind::kVP8, 0, StateClass::kPlacedObjectsSelected, ChangeObjectOrder, 1),
    Row(kCommandSendBackward, CallKind::kVP8, 0, StateClass::kPlacedObjectsSelected, ChangeObjectOrder, 0),
    Row(kCommandRulerTabStop, CallKind::kNone, F, StateClass::kAlways),
    Row(kCommandRulerTabStop + 1, CallKind::kNone, F, StateClass::kAlways),
    Row(kCommandRulerTabStop + 2, CallKind::kNone, F, StateClass::kAlways),
    Row(kCommandRulerTabStop + 3, CallKind::kNone, F, StateClass::kAlways),
    Row(kCommandRulerLeftIndent, CallKind::kNone, F, StateClass::kAlways),
    Row(kCommandRulerFirstIndent, CallKind::kNone, F, StateClass::kAlways),
    Row(kCommandRulerRightIndent, CallKind::kNone, F, StateClass::kAlways),
    Row(kCommandRowFormat, CallKind::kVP12, T, StateClass::kInTable, RowFormatCommand, 0),
    Row(kCommandCellFormat, CallKind::kVP12, T, StateClass::kInTable, CellFormatCommand, 0),
    Row(kCommandInsertRows, CallKind::kVP12, T, StateClass::kInTable, InsertRowsCommand, 0),
    Row(kCommandInsertColumns, CallKind::kVP12, T, StateClass::kInTable, InsertColumnsCommand, 0),
    Row(kCommandSelectTable, CallKind::kVP12, T, StateClass::kInTable, SelectTableCommand, 0),
    Row(kCommandSelectRows, CallKind::kVP12, T, StateClass::kInTable, SelectRowsCommand, 0),
    Row(kCommandSelectColumns, CallKind::kVP12, T, StateClass::kInTable, SelectColumnsCommand, 0),
    Row(kCommandAppendRows, CallKind::kVP12, T, StateClass::kInTable, InsertRowsCommand, 1),
    Row(kCommandAppendColumns, CallKind::kVP12, T, StateClass::kInTable, InsertColumnsCommand, 1),
    Row(kCommandDeleteCells, CallKind::kVP12, T, StateClass::kInTable, DeleteCellsCommand, 0),
    Row(kCommandTableCells6110, CallKind::kNone, T, StateClass::kInTable),
    Row(kCommandTableProperties, CallKind::kV3, T, StateClass::kTextSelectionInMainTextOrTable, TextToTableCommand),
    Row(kCommandSortTable, CallKind::kV3, 0, StateClass::kTableOrCells, SortCommand),
    Row(kCommandConvertTextAndTable, CallKind::kV3, T, StateClass::kTableOrTextSelection, SortCommand),
    Row(kCommandCharacterStyles, CallKind::kLV, T | F, StateClass::kAlways, CharacterStylesCommand),
    Row(kCommandParagraphStyles, CallKind::kDVL, T | F, StateClass::kAlways, ParaStylesCommand),
    Row(kCommandBodyText, CallKind::kDVLP21, T | F, StateClass::kAlways, ApplyHeadingStyle, 0),
    Row(kCommandHeading1, CallKind::kDVLP21, T | F, StateClass::kAlways, ApplyHeadingStyle, 1),
    Row(kCommandHeading2, CallKind::kDVLP21, T | F, StateClass::kAlways, ApplyHeadingStyle, 2),
    Row(kCommandHeading3, CallKind::kDVLP21, T | F, StateClass::kAlways, ApplyHeadingStyle, 3),
    Row(kCommandFont, CallKind::kLV, 0, StateClass::kCharacterFormatTarget, CharacterDialogCommand),
    Row(kCommandZoom, CallKind::kLV, O, StateClass::kAlways, RunZoomDialog),
    Row(kCommandZoomTool, CallKind::kVPCapture, O, StateClass::kAlways, SelectToolCommand, 10),
    Row(kCommandZoom100, CallKind::kLVPOne, O, StateClass::kAlways, SetZoom, 1200),
    Row(kCommandZoom50, CallKind::kLVPOne, 0, StateClass::kAlways, SetZoom, 2400),
    Row(kCommandZoom75, CallKind::kLVPOne, 0, StateClass::kAlways, SetZoom, 1600),
    Row(kCommandZoom200, CallKind::kLVPOne, 0, StateClass::kAlways, SetZoom, 600),
    Row(kCommandPreviousZoom, CallKind::kLV, 0, StateClass::kZoomToGoBackTo, ToggleZoom),
    Row(kCommandFormattingMarks, CallKind::kV3, O, StateClass::kAlways, ToggleFormattingMarksCommand),
    Row(kCommandTextBoundaries, CallKind::kV3, O, StateClass::kAlways, ToggleGuidesCommand),
    Row(kCommandRuler, CallKind::kV3, O, StateClass::kAlways, ToggleHorizontalRulerCommand),
    Row(kCommandVerticalRuler, CallKind::kV3, O, StateClass::kAlways, ToggleVerticalRulerCommand),
    Row(kCommandPageLayout, CallKind::kVP10, O, StateClass::kAlways, SetViewMode, 0),
    Row(kCommandHeaderAndFooter, CallKind::kVP10, 0, StateClass::kAlways, SetViewMode, 1),
    Row(kCommandDraft, CallKind::kVP10, 0, StateClass::kAlways, SetViewMode, 2),
    Row(kCommandOutline, CallKind::kVP10, 0, StateClass::kAlways, SetViewMode, 3),
    Row(kCommandWholePage, CallKind::kVP8, O, StateClass::kPageView, ZoomWholePage, 1),
    Row(kCommandPageWidth, CallKind::kLVP17, O, StateClass::kAlways, ZoomPageWidth, 1),
    Row(kCommandTextTool, CallKind::kVP8, 0, StateClass::kAlways, RunToolCommand, 0),
    Row(kCommandObjectTool, CallKind::kVP8, 0, StateClass::kAlways, RunToolCommand, 1),
    Row(kCommandSelectionTool, CallKind::kVP8, 0, StateClass::kAlways, RunToolCommand, 2),
    Row(kCommandTextOrObjectTool, CallKind::kVP8, 0, StateClass::kAlways, RunToolCommand, 2),
    Row(kCommandFormMode, CallKind::kVP8, O, StateClass::kAlways, RunToolCommand, 3),
    Row(kCommandFollowHyperlink, CallKind::kDVL, F, StateClass::kHyperlinkToFollow, FollowHyperlinkAtCursor),
    Row(kCommandHyperlink, CallKind::kLV, T | F, StateClass::kAlways, EditHyperlink),
    Row(kCommandRemoveHyperlink, CallKind::kLV, T | F, StateClass::kHyperlinkAtCursor, RemoveHyperlink),
    Row(kCommandSection, CallKind::kV3, T | V, StateClass::kInMainText, RunSectionFormatDialog),
    Row(kCommandParagraph, CallKind::kDVLP21, T | F, StateClass::kAlways, ParagraphDialogCommand, 0),
    Row(kCommandTabs, CallKind::kDVLP21, T | F, StateClass::kAlways, ParagraphDialogCommand, 2),
    Row(kCommandBordersAndShading, CallKind::kDVLP21, T | F, StateClass::kAlways, ParagraphDialogCommand, 3),
    Row(kCommandResetCharacterFormatToParagraph, CallKind::kLVP17, T | F, StateClass::kAlways, ResetCharFormatCommand,
        1),
    Row(kCommandResetCharacterFormat, CallKind::kLVP17, T | F, StateClass::kAlways, ResetCharFormatCommand, 2),
    Row(kCommandBulletsAndNumbering, CallKind::kWDV, T | F, StateClass::kMainTextOrFrame),
    Row(kCommandLineStyle, CallKind::kV3, E, StateClass::kLineStyleObjects, LineStyleCommand),
    Row(kCommandBorders, CallKind::kDVL, E, StateClass::kBorderObjects, BordersCommand),
    Row(kCommandShading, CallKind::kDVL, E, StateClass::kShadingObjects, ShadingCommand),
    Row(kCommandBold, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand, kCommandBold),
    Row(kCommandItalic, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand, kCommandItalic),
    Row(kCommandUnderline, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand, kCommandUnderline),
    Row(kCommandStrikeout, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand,
        kCommandDoubleUnderline),
    Row(kCommandAlignLeft, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand, kCommandAlignment),
    Row(kCommandAlignRight, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand, kCommandAlignment + 1),
    Row(kCommandCentre, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand, kCommandAlignment + 2),
    Row(kCommandJustify, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand, kCommandAlignment + 3),
    Row(kCommandColumnBreak, CallKind::kLVP18, T | F | P, StateClass::kNotInCell, BreakParagraph, 1),
    Row(kCommandColumnRegionBreak, CallKind::kLVP18, T | F | P, StateClass::kNotInCell, BreakParagraph, 2),
    Row(kCommandPageBreak, CallKind::kLVP18, T | F | P, StateClass::kPageBreakPlace, BreakParagraph, 3),
    Row(kCommandSectionBreak, CallKind::kLVP18, T | V | P, StateClass::kInMainText, BreakParagraph, 4),
    Row(kCommandBookmark, CallKind::kV3, T | F | P, StateClass::kAlways, RunBookmarkDialog),
    Row(kCommandField, CallKind::kDV, T | F | P, StateClass::kAlways, RunInsertFieldDialog),
    Row(kCommandDateAndTime, CallKind::kDV, T | F | P, StateClass::kAlways, RunDateTimeDialog),
    Row(kCommandFormula, CallKind::kDVL, T | F | P, StateClass::kAlways, EditFormulaFieldCommand),
    Row(kCommandListTemplates, CallKind::kDVL, T | F | P, StateClass::kAlways, RunListTemplatesCommand),
    Row(kCommandTextModules, CallKind::kLV, T | F | P, StateClass::kAlways, TextModulesCommand),
    Row(kCommandTable, CallKind::kVP14, T | V | P, StateClass::kInMainTextOrTable, InsertTableCommand),
    Row(kCommandPicture, CallKind::kVP14, T | F | P, StateClass::kAlways, InsertPictureCommand),
    Row(kCommandHorizontalRule, CallKind::kVP14, T | F | P, StateClass::kAlways, InsertHorizontalRuleCommand),
    Row(kCommandInsertCheckBox, CallKind::kVP14, T | F | P, StateClass::kAlways, InsertCheckBoxField),
    Row(kCommandInsertDropDown, CallKind::kVP14, T | F | P, StateClass::kAlways, InsertDropDownField),
    Row(kCommandHeader, CallKind::kVP8, 0, StateClass::kHeaderOfPage, EditHeaderFooterCommand, 1),
    Row(kCommandFooter, CallKind::kVP8, 0, StateClass::kFooterOfPage, EditHeaderFooterCommand, 0),
    Row(kCommandFootnote, CallKind::kV3, T | V | P, StateClass::kInMainText, InsertFootnote),
    Row(kCommandGoToFootnote, CallKind::kV3, T | V, StateClass::kHasNotes, GoToNoteOrAnchor),
    Row(kCommandFile, CallKind::kV3, T | F | P, StateClass::kInMainTextForFile, InsertFileCommand),
    Row(kCommandSymbol, CallKind::kLV, T | F | P, StateClass::kAlways, RunInsertSymbolCommand),
    Row(kCommandCheckBoxFieldTool, CallKind::kVPCapture, 0, StateClass::kAlways, SelectToolCommand, 20),
    Row(kCommandDropDownFieldTool, CallKind::kVPCapture, 0, StateClass::kAlways, SelectToolCommand, 21),
    Row(kCommandPreviousRecord, CallKind::kVP12, T | V, StateClass::kAlways, MergeRecordCommand, -1),
    Row(kCommandRecordNumber, CallKind::kVP12, T | V, StateClass::kAlways, MergeRecordCommand, 0),
    Row(kCommandNextRecord, CallKind::kVP12, T | V, StateClass::kAlways, MergeRecordCommand, 1),
    Row(kCommandObjectProperties, CallKind::kDV, 0, StateClass::kObjectForProperties, OpenObjectProperties),
    Row(kCommandInlineFrame, CallKind::kVP14, T | F, StateClass::kAlways),
    Row(kCommandLinkFromFrame, CallKind::kV2, 0, StateClass::kAlways, StartLinkCommand),
    Row(kCommandObjectNameList, CallKind::kDV, 0, StateClass::kAlways, SelectObjectByName),
    Row(kCommandTableOfContents, CallKind::kV3, T | V, StateClass::kAlways, BuildTableOfContents),
    Row(kCommandEditIndexEntries, CallKind::kV3, T | V, StateClass::kAlways, EditIndexEntries),
    Row(kCommandMarkIndexEntry, CallKind::kV3, T | V, StateClass::kAlways, MarkIndexEntry),
    Row(kCommandBuildIndex, CallKind::kV3, T | V, StateClass::kAlways, BuildIndex),
    Row(kCommandSpelling, CallKind::kV3, T | V, StateClass::kAlways, RunSpellCheckCommand),
    Row(kCommandThesaurus, CallKind::kV3, T | V, StateClass::kAlways, RunThesaurusDialog),
    Row(kCommandWordDictionary, CallKind::kV3, T | V, StateClass::kAlways, RunWordDictionaryDialog),
    Row(kCommandOptions, CallKind::kDV, O, StateClass::kAlways, RunOptions),
    Row(kCommandDataSource, CallKind::kWDV, O, StateClass::kAlways, RunAttachDatabaseDialog),
    Row(kCommandUserDictionary, CallKind::kW, 0, StateClass::kAlways, RunUserDictionaryEditor),
    Row(kCommandNewDatabaseTable, CallKind::kDV, O, StateClass::kAlways, NewDatabaseTableCommand),
    Row(kCommandDatabase, CallKind::kDV, O, StateClass::kAlways, OpenDataSourceCommand),
    Row(kCommandRefreshRecord, CallKind::kDV, O, StateClass::kAlways, RefreshDataRecordCommand),
    Row(kCommandPicturesAsBoxes, CallKind::kV3, O, StateClass::kAlways),
    Row(kCommandObjectProperties6218, CallKind::kVP11, 0, StateClass::kAlways, GridAndGuidesCommand, 1),
    Row(kCommandShowBookmarks, CallKind::kDV, O, StateClass::kAlways),
    Row(kCommandStartDatabase, CallKind::kW, O, StateClass::kAlways),
    Row(kCommandStartSpreadsheet, CallKind::kW, O, StateClass::kAlways),
    Row(kCommandCalculator, CallKind::kW, O, StateClass::kAlways),
    Row(kCommandTips, CallKind::kWP, O, StateClass::kAlways, RunTips, 1),
    Row(kCommandOutlineLevel, CallKind::kVP11, 0, StateClass::kAlways, {}, 1),
    Row(kCommandOutlineLevel + 1, CallKind::kVP11, 0, StateClass::kAlways, {}, 2),
    Row(kCommandOutlineLevel + 2, CallKind::kVP11, 0, StateClass::kAlways, {}, 3),
    Row(kCommandOutlineLevel + 3, CallKind::kVP11, 0, StateClass::kAlways, {}, 4),
    Row(kCommandOutlineLevel + 4, CallKind::kVP11, 0, StateClass::kAlways, {}, 5),
    Row(kCommandOutlineLevel + 5, CallKind::kVP11, 0, StateClass::kAlways, {}, 6),
    Row(kCommandOutlineLevel + 6, CallKind::kVP11, 0, StateClass::kAlways, {}, 7),
    Row(kCommandOutlineLevel + 7, CallKind::kVP11, 0, StateClass::kAlways, {}, 8),
    Row(kCommandOutlineLevel + 8, CallKind::kVP11, 0, StateClass::kAlways, {}, 9),
    Row(kCommandOutlineLevel + 9, CallKind::kVP11, 0, StateClass::kAlways, {}, 0),
    Row(kCommandExpand, CallKind::kV3, 0, StateClass::kAlways),
    Row(kCommandCollapse, CallKind::kV3, 0, StateClass::kAlways),
    Row(kCommandPromote, CallKind::kVP11, 0, StateClass::kAlways, ChangeOutlineLevel, kCommandPromote),
    Row(kCommandDemote, CallKind::kVP11, 0, StateClass::kAlways, ChangeOutlineLevel, kCommandDemote),
    Row(kCommandDemoteToBodyText, CallKind::kVP11, 0, StateClass::kAlways, ChangeOutlineLevel,
        kCommandDemoteToBodyText),
    Row(kCommandGroup, CallKind::kV3, 0, StateClass::kGroupOrObjectsSelected, GroupOrUngroupCommand),
    Row(kCommandTableTool, CallKind::kVPCapture, 0, StateClass::kAlways, SelectToolCommand, 8),
    Row(kCommandPictureFrameTool, CallKind::kVPCapture, 0, StateClass::kAlways, SelectToolCommand, 9),
    Row(kCommandTextFrameTool, CallKind::kVPCapture, 0, StateClass::kAlways, SelectToolCommand, 7),
    Row(kCommandLineTool, CallKind::kVPCapture, 0, StateClass::kAlways, SelectToolCommand, 12),
    Row(kCommandRectangleTool, CallKind::kVPCapture, 0, StateClass::kAlways, SelectToolCommand, 13),
    Row(kCommandRoundedRectangleTool, CallKind::kVPCapture, 0, StateClass::kAlways, SelectToolCommand, 14),
    Row(kCommandEllipseTool, CallKind::kVPCapture, 0, StateClass::kAlways, SelectToolCommand, 15),
    Row(kCommandLinkTextFrames, CallKind::kVPNoCapture, 0, StateClass::kHasTwoObjects, SelectToolCommand, 16),
    Row(kCommandFontList, CallKind::kStripP, T | F, StateClass::kAlways, OpenStripControl, kCommandFont7719),
    Row(kCommandSizeList, CallKind::kStripP, T | F, StateClass::kAlways, OpenStripControl, kCommandParagraphStyle),
    Row(kCommandStyleList, CallKind::kStripP, T | F, StateClass::kAlways, OpenStripControl, kCommandFontSize),
    Row(kCommandCharacterStyleList, CallKind::kStripP, T | F, StateClass::kAlways, OpenStripControl,
        kCommandTextColour),
    Row(kCommandColourList, CallKind::kStripP, T | F, StateClass::kAlways, OpenStripControl, kCommandBackgroundColour),
    Row(kCommandHighlightList, CallKind::kStripP, T | F, StateClass::kAlways, OpenStripControl, kCommandLanguage),
    Row(kCommandOpenZoomList, CallKind::kStripP, T, StateClass::kAlways, OpenStripControl, kCommandZoomList),
    Row(kCommandParagraphStyle, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand,
        kCommandParagraphStyle),
    Row(kCommandFont7719, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand, kCommandFont7719),
    Row(kCommandFontSize, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand, kCommandFontSize),
    Row(kCommandAlignment, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand, kCommandAlignment),
    Row(kCommandAlignment + 1, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand,
        kCommandAlignment + 1),
    Row(kCommandAlignment + 2, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand,
        kCommandAlignment + 2),
    Row(kCommandAlignment + 3, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand,
        kCommandAlignment + 3),
    Row(kCommandTextColour, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand, kCommandTextColour),
    Row(kCommandBackgroundColour, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand,
        kCommandBackgroundColour),
    Row(kCommandLanguage, CallKind::kLVPX, T | F | H, StateClass::kAlways, FormatStripCommand, kCommandLanguage),
    Row(kCommandZoomList, CallKind::kLVPX, O, StateClass::kAlways, FormatStripCommand, kCommandZoomList),
    Row(kCommandDoubleUnderline, CallKind::kLVPX, T | F, StateClass::kAlways, FormatStripCommand,
        kCommandDoubleUnderline),
    Row(kCommandSmallerFont, CallKind::kLVPX, T | F, StateClass::kAlways, FormatStripCommand, kCommandSmallerFont),
    Row(kCommandLargerFont, CallKind::kLVPX, T | F, StateClass::kAlways, FormatStripCommand, kCommandLargerFont),
    Row(kCommandDefaultFontSize, CallKind::kLVPX, T | F, StateClass::kAlways, FormatStripCommand,
        kCommandDefaultFontSize),
    Row(kCommandSingleLineSpacing, CallKind::kLVPX, T | F, StateClass::kAlways, FormatStripCommand,
        kCommandSingleLineSpacing),
    Row(kCommandOneAndAHalfLineSpacing, CallKind::kLVPX, T | F, StateClass::kAlways, FormatStripCommand,
        kCommandOneAndAHalfLineSpacing),
    Row(kCommandDoubleLineSpacing, CallKind::kLVPX, T | F, StateClass::kAlways, FormatStripCommand,
        kCommandDoubleLineSpacing),
    Row(kCommandTabKindList, CallKind::kVListSelection, F, StateClass::kAlways, SetTabKindCommand),
    Row(kCommandTabKind, CallKind::kVP12, F, StateClass::kAlways, SetTabKindCommand, 0),
    Row(kCommandTabKind + 1, CallKind::kVP12, F, StateClass::kAlways, SetTabKindCommand, 1),
    Row(kCommandTabKind + 2, CallKind::kVP12, F, StateClass::kAlways, SetTabKindCommand, 2),
    Row(kCommandTabKind + 3, CallKind::kVP12, F, StateClass::kAlways, SetTabKindCommand, 3),
    Row(kCommandRefreshLists, CallKind::kVP8, 0, StateClass::kAlways, CustomiseStripsCommand, 1),
    Row(kCommandKeyboard, CallKind::kV3, 0, StateClass::kAlways, RunKeyboardMapsDialog),
    Row(kCommandUndo, CallKind::kVP8, O | H, StateClass::kUndoable, UndoRedoCommand, 1),
    Row(kCommandRedo, CallKind::kVP8, O | H, StateClass::kRedoable, UndoRedoCommand, 0),
    Row(kCommandNoSuggestions, CallKind::kV3, 0, StateClass::kNever),
    Row(kCommandAddWord, CallKind::kV3, 0, StateClass::kAlways, AddWordCommand),
    Row(kCommandIgnoreEverywhere, CallKind::kV3, 0, StateClass::kAlways, IgnoreEverywhereCommand),
    Row(kCommandMoreSuggestions, CallKind::kV3, 0, StateClass::kAlways, MoreSuggestionsCommand),
    Row(kCommandReformChoice, CallKind::kDV, 0, StateClass::kAlways, ReformChoiceCommand),
    Row(kCommandHelp, CallKind::kW, H, StateClass::kAlways),
    Row(kCommandMenuButton, CallKind::kStripP, O, StateClass::kAlways, RunStripCommand, kCommandMenuButton),
    Row(kCommandFileMenu, CallKind::kStripP, O, StateClass::kAlways, RunStripCommand, kCommandFileMenu),
    Row(kCommandEditMenu, CallKind::kStripP, O, StateClass::kAlways, RunStripCommand, kCommandEditMenu),
    Row(kCommandViewMenu, CallKind::kStripP, O, StateClass::kAlways, RunStripCommand, kCommandViewMenu),
    Row(kCommandFormatMenu, CallKind::kStripP, O, StateClass::kAlways, RunStripCommand, kCommandFormatMenu),
    Row(kCommandInsertMenu, CallKind::kStripP, O, StateClass::kAlways, RunStripCommand, kCommandInsertMenu),
    Row(kCommandObjectsMenu, CallKind::kStripP, O, StateClass::kAlways, RunStripCommand, kCommandObjectsMenu),
    Row(kCommandTableMenu, CallKind::kStripP, O, StateClass::kAlways, RunStripCommand, kCommandTableMenu),
    Row(kCommandToolsMenu, CallKind::kStripP, O, StateClass::kAlways, RunStripCommand, kCommandToolsMenu),
    Row(kCommandHelpMenu, CallKind::kStripP, O, StateClass::kAlways, RunStripCommand, kCommandHelpMenu),
    Row(kCommandHelpButton, CallKind::kStripP, O, StateClass::kAlways, RunStripCommand, kCommandHelpButton),
    Row(kCommandCloseButton, CallKind::kStripP, O, StateClass::kAlways, RunStripCommand, kCommandCloseButton),
};

// Computed from the array itself, so the search and the size handed to callers follow the rows
// without a second edit. The division works only because kTable is a true array here; on a pointer
// it would give a wrong number.
constexpr int kTableSize = sizeof kTable / sizeof kTable[0];

// A handler must take exactly the arguments its call kind passes, and a row
// of kind kNone has none.
constexpr bool HandlersMatchTheirKinds() {
    // Runs entirely in the compiler, when the static assertion below asks for it, so it costs
    // nothing at run time. The entries, their handlers and ShapeOfCallKind must therefore all stay
    // usable in constant expressions.
    for (const CommandEntry& e : kTable) {
        // A kind of kNone passes nothing, so a handler in such a row could never be called
        // properly. The rows for the ruler tab stops and for exit pass this test because their
        // handler is empty.
        if (e.callKind == CallKind::kNone && e.handler.shape != HandlerShape::kNone) return false;
        // An empty handler is accepted under every kind, which is how the expand and collapse rows
        // can name kV3 already. The test compares shapes, not kinds, and several kinds share one
        // shape: SetTabKindCommand appears under both kVListSelection and kVP12. Choosing the
        // wrong one of two such kinds still compiles, so the kind of a new row has to be picked
        // with care.
        if (e.handler.shape != HandlerShape::kNone && e.handler.shape != ShapeOfCallKind(e.callKind)) return false;
    }
    // Reached only when no row failed; the first mismatch ends the loop, so the result says that
    // some row is wrong but not which one.
    return true;
}
// Turns a mismatch into a build error. At run time it would mean calling a function with arguments
// it does not take.
static_assert(HandlersMatchTheirKinds(), "a command handler does not take the arguments of its call kind");
// Adding or removing a row stops the build until this number is changed to match, which catches a
// row lost or doubled by accident in an edit. It counts rows only and does not notice two rows
// with the same id.
static_assert(kTableSize == 227, "the command table holds 227 entries");

}  // namespace

// Copies the whole set, so the caller need not keep its own alive, and members left empty in the
// new set replace those installed earlier. No lock is taken, so the call must not overlap a
// command that reads the hooks on another thread.
void SetTipsHooks(const TipsHooks& hooks) { tipsHooks = hooks; }
// Passing an empty set takes the options dialog out again, after which the command returns 0.
void SetOptionsSheetHooks(const OptionsSheetHooks& hooks) { optionsSheetHooks = hooks; }
// Both data source hooks have to be given in the same call: a second call that fills only
// runListTemplates would clear newDatabaseTable.
void SetDataSourceCommandHooks(const DataSourceCommandHooks& hooks) { dataSourceHooks = hooks; }

// The pointer leads to the first entry of a constant array that lives as long as the program, so
// it may be kept and must not be freed. No end marker follows the last entry; a loop over it needs
// CommandTableSize as its bound.
const CommandEntry* CommandTableEntries() { return kTable; }

// One more than the highest valid index: with 227 entries the indices run from 0 to 226.
int CommandTableSize() { return kTableSize; }

// Gives the position rather than the entry, so a caller can keep other data per command in an
// array of the same size. Such positions hold only within one build, because inserting a row moves
// every later one; anything stored for longer should use the id.
int FindCommandIndex(uint16_t id) {
    // A plain walk from the front is what makes the first of two equal ids win; the rows are not
    // sorted by id, so a binary search would not work here. The id of the first row gives 0 after
    // one comparison, and an unknown id costs 227.
    for (int i = 0; i < kTableSize; i++)
        if (kTable[i].id == id) return i;
    // Callers must test for -1 before indexing, since an id that is not in the table would
    // otherwise read in front of the first entry.
    return -1;
}
