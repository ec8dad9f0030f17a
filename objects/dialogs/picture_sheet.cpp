/*
 * Lets the user edit a picture object on a size, a general and a borders page, and applies the
 * result on confirmation. RunPictureSheet first has a missing file located, then runs a
 * PictureSheet: Create copies the picture record and borders, DataToControls fills the field
 * tables, and OnCommand keeps dependent fields in step. On OK, CheckPages tests name and geometry,
 * and WriteBack moves the tables and copies into the object. The member working holds the file in
 * use, so scales, storage choices and colours follow a newly chosen file before the object takes
 * it.
 */
#include "objects/dialogs/picture_sheet.h"

#include <algorithm>

#include "base/objects/key_value_array.h"
#include "base/text/strings.h"
#include "dialogs/field_reading.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "dialogs/tabbed_dialogs.h"
#include "document/formats/palette.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "formatdialogs/border_preview.h"
#include "formatdialogs/borders_page.h"
#include "formatdialogs/section_changes.h"
#include "objects/dialogs/object_sheet.h"
#include "objects/dialogs/picture_file_dialog.h"
#include "objects/dialogs/picture_sheet_fields.h"
#include "objects/interface/border_commands.h"
#include "objects/interface/object_redraw.h"
#include "objects/layout/picture_rotation.h"
#include "pictures/pictures.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/screen_metrics.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"

namespace {

// Indexes into the field table of the general page, so the order must match that table. The count
// at the end is what PageTable compares to refuse a table that is too short.
enum GeneralRecord {
    kStore,
    kStoreAsPng,
    kFirstColour,
    kSecondColour,
    kWrapRecord,
    kTurnRecord,
    kColourLabel,
    kTurnLabel,
    kWrapLabel,
    kSecondColourLabel,
    kHidden,
    kLocked,
    kStepping,
    kName,
    kGeneralRecordCount
};
constexpr int kStoreId = 17, kStoreAsPngId = 18, kFirstColourId = 19, kSecondColourId = 20;
constexpr int kFirstDistanceId = 214, kLastDistanceId = 217;
// kCodeEdited and kCodeChosen share the value 3: what a notification means depends on its control,
// so OnCommand tests the id together with the code.
constexpr int kCodeFocusGained = 0, kCodeFocusLost = 1, kCodeClicked = 2, kCodeEdited = 3, kCodeChosen = 3,
              kCodeSelectionChanged = 6;
constexpr int32_t kPageWidth = 300, kPageHeight = 124;  // the device screen less the frame
constexpr int32_t kChangeButtonWidth = 55;
constexpr int32_t kHelpTopicInline = 6602, kHelpTopicOnPage = 6613;
constexpr int32_t kDefaultPixelsPerInch = 96;
// As int16_t this is -2, which would not equal the unsigned 65534 stored in the object, hence the
// casts to uint16_t where it is compared and stored.
constexpr int16_t kPaletteIndexNone = static_cast<int16_t>(0xFFFE);
// The background a two-colour picture gets when it is given a colour.
constexpr int16_t kDefaultSecondColour = 7;
// The icons of the text-flow mode and of the turn beside their choices.
constexpr ChoicePicture kChoicePictures[] = {
    {1, kWrapRecord, 38, kIconTextFlowOver, 3},
    {1, kTurnRecord, 39, kIconFrameTurn0, 4},
};

// A resolution of zero or less is no basis for a scale, so 96 takes its place.
int32_t PixelsPerInch(int32_t ppi) { return ppi > 0 ? ppi : kDefaultPixelsPerInch; }

// The refresh flag is set in either case; during OnCommand the change reaches the screen with the
// closing RefreshPages.
void SetEnabled(FieldRecord* record, bool enabled) {
    record->flags = static_cast<uint16_t>(enabled ? record->flags & ~kFieldDisabled : record->flags | kFieldDisabled);
    record->flags |= kFieldRefresh;
}

void SetValue(FieldRecord* record, int16_t value) {
    record->value = value;
    record->flags |= kFieldRefresh;
}

// Serves one run on one picture. Until WriteBack, changes stay in the field tables, in working and
// in borders, so Cancel has nothing to undo in the object.
class PictureSheet : public ObjectSheet {
public:
    PictureSheet(Document* d, DocumentView* v, DocObject* o) : ObjectSheet(d, v, o) {
        choicePictures = kChoicePictures;
        choicePictureCount = sizeof kChoicePictures / sizeof kChoicePictures[0];
    }

    int Create() override {
        SelectDocumentPalette(document);  // the colour lists offer the document's own colours
        auto* p = Picture();
        // Both copies are taken before the pages are added, because InitBordersPageForSides is
        // given the filled borders.
        working = p->picture;
        std::copy(p->borders, p->borders + 4, borders);
        // Positions are shown relative to this rectangle; without a page laid out there is nothing
        // to measure from, and Create fails.
        if (!ObjectPageRectangle(view, object, pageRect)) return 0;
        HINSTANCE instance = TheProgramFacts()->instance;
        if (!Init(instance, kTextPictureSheetCaption, 0, kPageWidth, kPageHeight)) return 0;
        SetExtraData(kTextPictureSheetChangeFile, kChangeButtonWidth);
        // The order of adding fixes the page indexes: SizeTable asks for page 0, GeneralTable and
        // the choice pictures for page 1.
        AddResourcePage(instance, kDialogPictureSizePage, 0);
        AddResourcePage(instance, kDialogPictureGeneralPage, 0);
        InitBordersPageForSides(&bordersPage, document, borders);
        AddPage(&bordersPage, instance, kDialogBordersPage, 0);
        return 1;
    }

    int DataToControls() override;
    int CheckPages(uint32_t table) override;
    void WriteBack() override;
    int OnCommand(HWND page, int id, int code) override;

    int End() override {
        RemovePendingWindowObject(kBorderPreviewId);
        return ObjectSheet::End();
    }

private:
    // The cast holds because RunPictureSheet refuses objects of another kind.
    PictureObject* Picture() const { return static_cast<PictureObject*>(object); }
    FieldRecord* SizeTable() { return PageTable(0, kPictureSizeRecordCount); }
    FieldRecord* GeneralTable() { return PageTable(1, kGeneralRecordCount); }
    int32_t PageWidth() const { return pageRect[2] - pageRect[0]; }
    int32_t PageHeight() const { return pageRect[3] - pageRect[1]; }
    bool Inline() const { return (object->flags & kObjectInline) != 0; }
    // Radio choices 1 to 4 become 0 to 3 quarter turns, so choice 2 gives 1; a record without a
    // valid choice counts as unturned.
    int32_t QuarterTurns(const FieldRecord* general) const {
        const int16_t choice = general[kTurnRecord].value;
        return choice >= 1 && choice <= 4 ? choice - 1 : 0;
    }
    // Built afresh from working at each call, so the scales follow the new pixel size as soon as
    // ChangeFile has replaced it.
    PictureScaleBasis Basis() const {
        return {working.pixelWidth, working.pixelHeight, PixelsPerInch(TheScreenMetrics().pixelsPerInchX),
                PixelsPerInch(TheScreenMetrics().pixelsPerInchY)};
    }

    void ShowStorage(FieldRecord* general);
    void ShowColours(FieldRecord* general, bool formatCheck);
    void ChangeFile(HWND page);
    void UpdateDistanceMaxima(HWND page, FieldRecord* size, const FieldRecord* general);
    void WriteGeometry(const FieldRecord* size, const FieldRecord* general);
    void WriteColours(const FieldRecord* general);

    PictureRef working{};  // the file, crops and pixel size as the sheet changes them
    Border borders[4] = {};
    BordersPage bordersPage;
    // Left, top, right and bottom of the area that positions are measured from, set by Create.
    int32_t pageRect[4] = {};
    int focusedField = 0;  // the size or scale field that has the focus
    // The left and top distances found on opening, which UpdateDistanceMaxima passes on with its
    // limits.
    int16_t openingLeft = 0, openingTop = 0;
};

// Relies on pageRect and working, which Create has set. It fails when the table of the size or
// general page is absent or too short.
int PictureSheet::DataToControls() {
    FieldRecord* size = SizeTable();
    FieldRecord* general = GeneralTable();
    if (!size || !general) return 0;
    const PictureObject* p = Picture();
    // Starting maxima taken from the page alone; UpdateDistanceMaxima works them out again once a
    // distance is edited.
    for (int r : {kPictureDistanceLeft, kPictureDistanceRight, kPicturePositionX}) size[r].max = PageWidth();
    for (int r : {kPictureDistanceTop, kPictureDistanceBottom, kPicturePositionY}) size[r].max = PageHeight();
    const int16_t* d = p->distances;  // left, top, right, bottom
    size[kPictureDistanceLeft].value = d[0];
    size[kPictureDistanceTop].value = d[1];
    size[kPictureDistanceRight].value = d[2];
    size[kPictureDistanceBottom].value = d[3];
    const int32_t turns = std::clamp(p->rotation / kQuarterTurn, 0, 3);
    // The object's box includes the distances, while the fields show the bare, unturned picture. A
    // box of 500 x 300 with distances of 10 leaves 480 x 280; with one quarter turn this is shown
    // as width 280 and height 480. WriteGeometry swaps it back.
    const int32_t innerWidth = p->width - d[0] - d[2], innerHeight = p->height - d[1] - d[3];
    const bool across = turns % 2 == 1;
    size[kPictureWidth].value = static_cast<int16_t>(across ? innerHeight : innerWidth);
    size[kPictureHeight].value = static_cast<int16_t>(across ? innerWidth : innerHeight);
    // The corner shown is that of the picture itself, inside its distances: x = 100, a left
    // distance of 10 and a page area starting at 50 show 60.
    size[kPicturePositionX].value = static_cast<int16_t>(p->x + d[0] - pageRect[0]);
    size[kPicturePositionY].value = static_cast<int16_t>(p->y + d[1] - pageRect[1]);
    const PictureScaleBasis basis = Basis();
    // The scales are derived from the two size fields, so these must be filled first. Both they
    // and the pixel size are unturned.
    size[kPictureScaleX].value = PictureScaleOf(size[kPictureWidth].value, basis.pixelWidth, basis.pixelsPerInchX);
    size[kPictureScaleY].value = PictureScaleOf(size[kPictureHeight].value, basis.pixelHeight, basis.pixelsPerInchY);
    size[kPictureKeepRecord].value = (p->flags & kPictureKeepProportions) ? 1 : 0;
    for (int i = 0; i < 4; ++i) size[kPictureCropLeft + i].value = working.cropShare[i];
    SetPictureSizeMaxima(size, turns, PageWidth(), PageHeight());

    general[kWrapRecord].value = WrapChoice(p);
    general[kTurnRecord].value = static_cast<int16_t>(turns + 1);
    general[kFirstColour].value = static_cast<int16_t>(p->colours[0]);
    // The record counts from 1, with 0 for none: palette index 7 is shown as 8. The first colour
    // is already stored that way and passes unchanged.
    general[kSecondColour].value =
        static_cast<int16_t>(p->colours[1] == static_cast<uint16_t>(kPaletteIndexNone) ? 0 : p->colours[1] + 1);
    ShowStorage(general);
    // An inline picture has its place in the text, so position and text flow are disabled;
    // WriteGeometry and WriteBack leave those values alone too.
    if (Inline()) {
        for (int r : {kPicturePositionX, kPicturePositionY, kPicturePositionLabel, kPicturePositionNote})
            SetEnabled(&size[r], false);
        for (int r : {kWrapRecord, kWrapLabel}) SetEnabled(&general[r], false);
    }
    ShowDisplayFlags(p, &general[kHidden], &general[kLocked], &general[kStepping]);
    ShowObjectName(p, &general[kName]);
    ShowColours(general, true);
    openingLeft = d[0];
    openingTop = d[1];
    return 1;
}

// Storing the data in the document, and as PNG, are choices only for a
// picture of a file of its own; a counted temporary copy must be stored.
void PictureSheet::ShowStorage(FieldRecord* general) {
    const PictureObject* p = Picture();
    general[kStore].value = (p->flags & kPictureEmbedded) ? 1 : 0;
    general[kStoreAsPng].value = (p->flags & kPictureStoreCompressed) ? 1 : 0;
    // The tick is forced on as well as locked, so WriteBack sets kPictureEmbedded even if the
    // object did not have it.
    if (working.flags & kPictureOwnTempFile) {
        general[kStore].value = 1;
        SetEnabled(&general[kStore], false);
    }
    // With a nonzero offset both boxes are locked at the values set above, and the PNG rule below
    // is skipped.
    if (working.embeddedOffset != 0) {
        SetEnabled(&general[kStore], false);
        SetEnabled(&general[kStoreAsPng], false);
        return;
    }
    // PNG is offered when the data is not stored compressed yet, the file is used as it is and
    // storing is ticked. Otherwise the box is greyed but keeps its value.
    SetEnabled(&general[kStoreAsPng], !(p->flags & kPictureStoredCompressed) &&
                                          working.storedForm == kPictureFileAsIs && general[kStore].value == 1);
}

// A metafile keeps its own colours; a raster picture given a colour shows
// in it on its background, without one the background is not asked for.
void PictureSheet::ShowColours(FieldRecord* general, bool formatCheck) {
    // formatCheck is true on opening and after a change of file, when the kind of picture may be
    // new. A click in a colour list passes false, and the fields of a metafile then stay as they
    // were set.
    if (working.storedForm == kPicturePlaceableMetafile) {
        if (!formatCheck) return;
        SetValue(&general[kFirstColour], 0);
        SetEnabled(&general[kFirstColour], false);
        SetEnabled(&general[kSecondColour], true);
        SetEnabled(&general[kSecondColourLabel], true);
        return;
    }
    const bool coloured = general[kFirstColour].value != 0;
    SetEnabled(&general[kSecondColour], coloured);
    SetEnabled(&general[kSecondColourLabel], coloured);
    // The greyed field still counts: WriteColours takes the 8 set here and stores palette index 7
    // as the background.
    if (!coloured) SetValue(&general[kSecondColour], kDefaultSecondColour + 1);
    SetEnabled(&general[kFirstColour], true);
}

// The name is tested for the general page and the geometry for the size page; the borders page
// passes untested. A test that fails shows its reason before 0 is returned.
int PictureSheet::CheckPages(uint32_t table) {
    FieldRecord* size = SizeTable();
    FieldRecord* general = GeneralTable();
    if (!size || !general) return 0;
    if (table == 0 || table == kDialogPictureGeneralPage) {
        if (!CheckName(general[kName])) return 0;
    }
    if (table != 0 && table != kDialogPictureSizePage) return 1;
    // OK can arrive while a size or scale field still has the focus, before OnCommand has adjusted
    // the fields that depend on it. That step is made up for here, so the check sees matching
    // values.
    if (focusedField) UpdatePictureSizeFields(size, focusedField, Basis());
    // The last argument is false for an inline picture, whose position fields are disabled. The
    // result is the text of the refusal, or 0.
    const uint32_t refusal =
        CheckPictureGeometry(size, QuarterTurns(general), Picture()->insets, PageWidth(), PageHeight(), !Inline());
    if (!refusal) return 1;
    ShowCheckError(refusal);
    return 0;
}

void PictureSheet::UpdateDistanceMaxima(HWND page, FieldRecord* size, const FieldRecord* general) {
    Section section{};
    // Without a section format there are no margins to reckon with, and the maxima stay as they
    // were.
    if (!GetSelectionSectionFormat(view, &section)) return;
    // The fields are all read before the maxima are set, since these are computed from the whole
    // table. The loop relies on the records from the left distance to the y position being
    // consecutive.
    for (int r = kPictureDistanceLeft; r <= kPicturePositionY; ++r) ReadField(page, &size[r], 0);
    for (int r : {kPictureWidth, kPictureHeight}) ReadField(page, &size[r], 0);
    PictureDistanceLimits limits{PageWidth(), PageHeight(), {}, openingLeft, openingTop, QuarterTurns(general)};
    std::copy(section.margins, section.margins + 4, limits.margins);
    UpdatePictureDistanceMaxima(size, limits);
}

// The branches change records and flag them, and the RefreshPages at the end brings them to the
// screen. Notifications that match no branch return 0.
int PictureSheet::OnCommand(HWND page, int id, int code) {
    FieldRecord* size = SizeTable();
    FieldRecord* general = GeneralTable();
    if (!size || !general) return 0;
    // The four ids form one range, so what is left in the last case is the height. Dependent
    // fields are adjusted when the focus leaves, not while a number is half typed. focusedField
    // keeps its id after that, for CheckPages.
    if (id >= kPictureScaleXId && id <= kPictureHeightId) {
        if (code == kCodeFocusGained) focusedField = id;
        if (code != kCodeFocusLost) return code == kCodeFocusGained;
        const int record = id == kPictureScaleXId   ? kPictureScaleX
                           : id == kPictureScaleYId ? kPictureScaleY
                           : id == kPictureWidthId  ? kPictureWidth
                                                    : kPictureHeight;
        // The field just left leads and the others follow it; if it cannot be read, nothing is
        // computed from it.
        if (ReadField(page, &size[record], 0)) UpdatePictureSizeFields(size, id, Basis());
    } else if (id == kSheetExtraButton && code == kCodeClicked) {
        ChangeFile(page);
    } else if (id >= kFirstDistanceId && id <= kLastDistanceId && code == kCodeEdited) {
        // Distances are handled at each edit, so their maxima follow the typing.
        UpdateDistanceMaxima(page, size, general);
        return 1;
    } else if (id == size[kPictureKeepRecord].id && code == kCodeClicked) {
        ReadField(page, &size[kPictureKeepRecord], 0);
        // Ticking brings the two scales together at once; unticking changes no number.
        if (size[kPictureKeepRecord].value == 1) MatchPictureScales(size, Basis());
    } else if (id == kStoreId && code == kCodeClicked) {
        ReadField(page, &general[kStore], 0);
        const bool on = general[kStore].value == 1;
        // PNG is a way of storing, so it cannot stay ticked once storing is off. The next branch
        // is the reverse: ticking PNG ticks storing.
        if (!on) SetValue(&general[kStoreAsPng], 0);
        SetEnabled(&general[kStoreAsPng], on && working.storedForm == kPictureFileAsIs);
    } else if (id == kStoreAsPngId && code == kCodeClicked) {
        ReadField(page, &general[kStoreAsPng], 0);
        if (general[kStoreAsPng].value == 1) SetValue(&general[kStore], 1);
    } else if ((id == kFirstColourId || id == kSecondColourId) &&
               (code == kCodeChosen || code == kCodeSelectionChanged)) {
        ReadField(page, &general[id == kFirstColourId ? kFirstColour : kSecondColour], 0);
        ShowColours(general, false);
    } else {
        return 0;
    }
    RefreshPages();
    return 1;
}

// Another file for the picture: its crops go, its scale follows the new
// pixel size. A file that is no picture is refused and the old one stays.
void PictureSheet::ChangeFile(HWND page) {
    FieldRecord* size = SizeTable();
    FieldRecord* general = GeneralTable();
    char path[kPicturePathSize];
    StrCopy(path, working.path);
    int copy = StrFindChar(document->path, '\\') ? kPictureCopyOff : kPictureCopyUnavailable;
    int format = kPictureFormatUnchanged;
    if (!RunPictureFileDialog(window, path, nullptr, &copy, document->path, &format, 0)) return;
    // The same path needs no work, except when the picture came from an offset inside the file:
    // the file read from its start is then another picture.
    if (StrCmpNoCase(path, working.path) == 0 && working.embeddedOffset == 0) return;
    // The tests run on a copy, and working is replaced once they pass, so a refusal has nothing to
    // restore. Crops and offset are cleared before the header is read, because the pixel size
    // leaves out what the crops cut off.
    PictureRef chosen = working;
    StrCopy(chosen.path, path);
    for (int16_t& crop : chosen.cropShare) crop = 0;
    chosen.embeddedOffset = 0;
    chosen.embeddedLength = 0;
    if (!IsUsablePictureFile(chosen.path, 0) || ReadPictureHeader(nullptr, &chosen) != kPictureHeaderRead ||
        chosen.pixelWidth <= 0 || chosen.pixelHeight <= 0) {
        ShowErrorBox(page ? page : window, kTextPictureNotLoaded);
        return;
    }
    if (format != kPictureFormatUnchanged) chosen.storedForm = static_cast<uint16_t>(format);
    working = chosen;
    for (int i = 0; i < 4; ++i) SetValue(&size[kPictureCropLeft + i], 0);
    // The size shown on the size page, when it was shown, is what the new scale follows.
    if (HWND sizePage = PageWindow(0))
        for (int r : {kPictureWidth, kPictureHeight, kPictureKeepRecord}) ReadField(sizePage, &size[r], 0);
    // Must follow the replacement of working and the reading of the size page: it needs the new
    // pixel size and the sizes last typed.
    RescalePictureFields(size, Basis());
    // The new file is read from its start, so the lock that ShowStorage put on for a nonzero
    // offset is lifted.
    SetEnabled(&general[kStore], true);
    SetEnabled(&general[kStoreAsPng], general[kStore].value == 1 && working.storedForm == kPictureFileAsIs);
    if (working.storedForm != kPictureFileAsIs) SetValue(&general[kStoreAsPng], 0);
    ShowColours(general, true);
}

// Reverses DataToControls. A 200 x 100 picture with one quarter turn and distances of 10 has a
// turned size of 100 x 200, a box of 120 x 220, its origin at (100, 0) and an extent of 200 x 100.
void PictureSheet::WriteGeometry(const FieldRecord* size, const FieldRecord* general) {
    PictureObject* p = Picture();
    const int32_t turns = QuarterTurns(general);
    const int16_t width = size[kPictureWidth].value, height = size[kPictureHeight].value;
    const bool across = turns % 2 == 1;
    const int16_t turnedWidth = across ? height : width, turnedHeight = across ? width : height;
    // The distances are stored first because the position and the box below are computed from the
    // new ones.
    int16_t* d = p->distances;
    d[0] = size[kPictureDistanceLeft].value;
    d[1] = size[kPictureDistanceTop].value;
    d[2] = size[kPictureDistanceRight].value;
    d[3] = size[kPictureDistanceBottom].value;
    if (!Inline()) {
        p->x = pageRect[0] + size[kPicturePositionX].value - d[0];
        p->y = pageRect[1] + size[kPicturePositionY].value - d[1];
    }
    p->width = turnedWidth + d[0] + d[2];
    p->height = turnedHeight + d[1] + d[3];
    p->rotation = static_cast<uint16_t>(turns * kQuarterTurn);
    // Where the turned picture's first corner lies inside its box.
    p->origin[0] = turns == 1 || turns == 2 ? turnedWidth : 0;
    p->origin[1] = turns >= 2 ? turnedHeight : 0;
    p->extent[0] = width;
    p->extent[1] = height;
}

// The object counts its two colours differently: 3 in the first field is stored as 3, while 3 in
// the second is stored as 2. Both look up palette entry 2, and the picture record gets the colour
// found there.
void PictureSheet::WriteColours(const FieldRecord* general) {
    PictureObject* p = Picture();
    const int16_t first = general[kFirstColour].value, second = general[kSecondColour].value;
    if (first > 0) {
        p->colours[0] = static_cast<uint16_t>(first);
        p->picture.colours[0] = static_cast<int32_t>(GetPaletteColor(nullptr, first - 1));
        p->picture.flags &= static_cast<uint16_t>(~kPictureOwnColours);
    } else {
        // The flag alone records that no colour is given; the colour in the picture record is not
        // reset.
        p->colours[0] = 0;
        p->picture.flags |= kPictureOwnColours;
    }
    if (second > 0) {
        p->colours[1] = static_cast<uint16_t>(second - 1);
        p->picture.colours[1] = static_cast<int32_t>(GetPaletteColor(nullptr, second - 1));
    } else {
        p->colours[1] = static_cast<uint16_t>(kPaletteIndexNone);
        p->picture.colours[1] = -1;
    }
}

// Expects values that CheckPages has accepted and does not test them again.
void PictureSheet::WriteBack() {
    const FieldRecord* size = SizeTable();
    const FieldRecord* general = GeneralTable();
    if (!size || !general) return;
    PictureObject* p = Picture();
    // The borders first: they keep the insets measured from the lines and
    // fit the turned picture to the old size, which the geometry replaces.
    ApplyPictureBorders(document, p, borders);
    WriteGeometry(size, general);
    // The three flags are cleared together and set again from the ticks, so an unticked box
    // removes its flag.
    p->flags &= ~(kPictureStoreCompressed | kPictureEmbedded | kPictureKeepProportions);
    if (general[kStore].value == 1) p->flags |= kPictureEmbedded;
    if (general[kStoreAsPng].value == 1) p->flags |= kPictureStoreCompressed;
    if (size[kPictureKeepRecord].value == 1) p->flags |= kPictureKeepProportions;
    if (!Inline()) TakeWrapChoice(p, general[kWrapRecord]);
    WriteColours(general);
    // The file is bound anew just when it changed, so other edits leave the offset and length of
    // embedded data alone. The offset is compared too, since ChangeFile can pick the same path
    // read from its start.
    if (StrCmpNoCase(working.path, p->picture.path) != 0 || working.embeddedOffset != p->picture.embeddedOffset) {
        SetPictureFile(&p->picture, working.path, 0, 0);
        p->picture.embeddedLength = 0;
        // ChangeFile has already read these from the header, so they are copied instead of read
        // again.
        p->picture.storedForm = working.storedForm;
        p->picture.pixelWidth = working.pixelWidth;
        p->picture.pixelHeight = working.pixelHeight;
        p->picture.bitsPerPixel = working.bitsPerPixel;
        // The flag described the data of the previous file.
        p->flags &= ~kPictureStoredCompressed;
    }
    bool cropped = false;
    // The crops come from the size page, as working still has those of the opening, or the zeros
    // set by ChangeFile.
    for (int i = 0; i < 4; ++i) {
        cropped = cropped || p->picture.cropShare[i] != size[kPictureCropLeft + i].value;
        p->picture.cropShare[i] = size[kPictureCropLeft + i].value;
    }
    // The pixel size counts only what the crops leave.
    if (cropped) {
        // A failed read may leave the record altered, so the former pixel size is put back; the
        // new crops stay.
        const PictureRef before = p->picture;
        if (ReadPictureHeader(nullptr, &p->picture) != kPictureHeaderRead) {
            p->picture.pixelWidth = before.pixelWidth;
            p->picture.pixelHeight = before.pixelHeight;
        }
    }
    TakeDisplayFlags(p, &general[kHidden], &general[kLocked], &general[kStepping]);
    TakeObjectName(p, general[kName]);
    // The sheet's redraw lays out the text around the picture's new box.
    SetPictureLayoutStale(p);
}

// The page the sheet was last confirmed on.
int32_t picturePageShownLast = 0;

// A picture whose file is missing is looked for before the sheet opens. 1
// when it was found and its header read; the picture is then bound to it.
int FindMissingPicture(DocumentView* view, PictureObject* p) {
    char path[kPicturePathSize];
    StrCopy(path, p->picture.path);
    int format = kPictureFormatUnchanged;
    // Without a copy value that option is shown off and disabled, and the final 0 hides the store
    // option, so just the file is asked for.
    if (!RunPictureFileDialog(view->window, path, nullptr, nullptr, nullptr, &format, 0)) return 0;
    PictureRef probe = p->picture;
    StrCopy(probe.path, path);
    probe.embeddedOffset = 0;
    if (format != kPictureFormatUnchanged) probe.storedForm = static_cast<uint16_t>(format);
    if (!IsUsablePictureFile(probe.path, 0) || ReadPictureHeader(nullptr, &probe) != kPictureHeaderRead) return 0;
    SetPictureFile(&p->picture, path, 0, 0);
    p->picture.embeddedLength = 0;
    p->picture.storedForm = probe.storedForm;
    p->picture.dataOffset = probe.dataOffset;
    p->picture.pixelWidth = probe.pixelWidth;
    p->picture.pixelHeight = probe.pixelHeight;
    p->picture.bitsPerPixel = probe.bitsPerPixel;
    // With this mark gone, RunPictureSheet opens the sheet for this picture without asking for its
    // file again.
    p->picture.flags &= static_cast<uint16_t>(~kPictureNotWritten);
    p->flags &= ~kPictureStoredCompressed;
    InvalidateObjectArea(view, p);
    return 1;
}

}  // namespace

// The kind is checked before the cast. A missing file is dealt with before the sheet is built,
// because Create copies the picture record and would otherwise work on the old one.
int RunPictureSheet(Document* document, DocumentView* view, DocObject* picture) {
    if (!document || !view || !picture || picture->kind != kObjectPicture) return 0;
    auto* p = static_cast<PictureObject*>(picture);
    if ((p->picture.flags & kPictureNotWritten) && !FindMissingPicture(view, p)) return 0;
    PictureSheet sheet(document, view, picture);
    sheet.helpTopic = (picture->flags & kObjectInline) ? kHelpTopicInline : kHelpTopicOnPage;
    return RunObjectSheet(&sheet, &picturePageShownLast, kWaitBeforePrepare);
}
