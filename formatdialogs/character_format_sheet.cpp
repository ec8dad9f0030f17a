/*
 * Lets the user edit copies of a character format and a character style on up to four tabbed
 * pages. RunCharacterFormatSheet builds the sheet, fetches the sample text, creates the pages and
 * runs them modally. The pages point into the sheet's own copies, so a change on one page is there
 * for the others, and the sheet refills those that show it. ControlsToData copies what differs
 * back to the caller's records and collects the result bits; Reset goes the other way.
 */
#include "formatdialogs/character_format_sheet.h"

#include <cstring>

#include "base/numbers/muldiv.h"
#include "base/text/strings.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_tables.h"
#include "dialogs/field_writing.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "formatdialogs/character_sheet_pages.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kPageWidth = 236;
constexpr int32_t kPageHeight = 132;
constexpr int32_t kResetButtonWidth = 60;

// The page the last sheet was closed on; the next one opens there.
int32_t lastCharacterPage = 0;

}  // namespace

// --- what every page shares ---

CharacterSheetPage::CharacterSheetPage()
    : sheet(nullptr), document(nullptr), format(nullptr), style(nullptr), flags(0) {}

// The page gets pointers into the sheet's copies, not to the caller's records, so it must not be
// used after the sheet is gone. The flags are copied, and by now the constructor has taken the
// hyperlink bit out in the style mode.
void CharacterSheetPage::SetUp(CharacterFormatSheet* owner) {
    sheet = owner;
    document = owner->document;
    format = &owner->format;
    style = &owner->style;
    flags = owner->flags;
}

// The window slot can hold a marker instead of a real handle. It comes back as null, so callers
// need only one test before sending messages.
HWND CharacterSheetPage::PageWindow() const {
    if (!sheet) return nullptr;
    HWND page = sheet->data.pages[pageIndex].window;
    return page == PageShownFirstMark() ? nullptr : page;
}

void CharacterSheetPage::AllowEmptyFields() {
    for (int32_t i = 0; i < fieldCount; i++) fieldTable[i].flags |= kFieldUndefinedAllowed;
}

void CharacterSheetPage::MarkAllForRefresh() {
    for (int32_t i = 0; i < fieldCount; i++) fieldTable[i].flags |= kFieldRefresh;
}

// The fields are read into the shared format first, since the sample is drawn from it. The repaint
// is asked for explicitly because the format may have changed while the text stayed the same.
void CharacterSheetPage::UpdateSample() {
    ControlsToData();
    if (HWND page = PageWindow()) {
        SendItemMessage(page, kCharacterSampleItem, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(sheet->sample));
        InvalidateRect(GetDlgItem(page, kCharacterSampleItem), nullptr, FALSE);
    }
}

// Without a window only the field records are brought up to date. The refresh marks go on after
// DataToControls has set the values, and the write to the controls comes last.
void CharacterSheetPage::Refill() {
    DataToControls();
    MarkAllForRefresh();
    if (HWND page = PageWindow()) WriteFieldsToControls(page, 0);
}

// --- the sheet ---

CharacterFormatSheet::CharacterFormatSheet(Document* d, CharFormat* f, CharStyle* s, int32_t index, uint32_t pageFlags)
    : document(d),
      callerFormat(f),
      callerStyle(s),
      styleIndex(index),
      flags(pageFlags),
      format(),
      style(),
      baseSize(0),
      sample(),
      result(0) {
    // The hyperlink page has no place in the style mode.
    if (flags & kCharacterStyleMode) flags &= ~kCharacterHyperlinkPage;
    if (f)
        format = *f;
    else
        InitCharFormatUnset(&format);
    if (s) style = *s;
    TakeBaseSize();
}

CharacterFormatSheet::~CharacterFormatSheet() = default;

// Finds the size that 100 percent stands for. If the style has a percentage and a valid format of
// its own, that format's size is the base: with 200 there and 300 in the edited format,
// RelativePercent gives 150. Otherwise the edited size is its own base.
void CharacterFormatSheet::TakeBaseSize() {
    baseSize = format.size;
    if (!callerStyle || style.sizePercent == 0) return;
    const int16_t own = style.charFormat;
    if (ValidCharFormat(document, own)) baseSize = document->charFormats.records[own].size;
}

int CharacterFormatSheet::Create() {
    HINSTANCE instance = TheProgramFacts()->instance;
    if (!Init(instance, kTextCharacterSheetCaption, 1, kPageWidth, kPageHeight)) return 0;
    if (!(flags & kCharacterStyleMode)) SetExtraData(kTextCharacterSheetReset, kResetButtonWidth);
    struct {
        uint32_t flag;
        CharacterSheetPage* page;
        uint32_t table;
    } const pageList[] = {
        {kCharacterFontPage, &fontPage, kDialogCharacterFontPage},
        {kCharacterPositionPage, &positionPage, kDialogCharacterPositionPage},
        {kCharacterHyperlinkPage, &hyperlinkPage, kDialogCharacterHyperlinkPage},
        {kCharacterStylePage, &stylePage, kDialogCharacterStylePage},
    };
    // Pages are added in list order and absent ones are skipped, so a page's tab index depends on
    // the set: with the hyperlink page alone, it is page 0.
    for (const auto& p : pageList) {
        if (!(flags & p.flag)) continue;
        p.page->SetUp(this);
        if (!AddPage(p.page, instance, p.table, 0)) return 0;
    }
    SelectDocumentPalette(document);
    // A set without any page counts as a failure.
    return data.pageCount > 0;
}

int CharacterFormatSheet::Commit() {
    // The font typed or chosen joins the document's fonts only now, not while the samples follow it.
    fontPage.internFont = 1;
    return TabbedDialogObject::Commit();
}

// A confirmed sheet without changes gives 1, a changed format 5, and a changed format and style 7.
// A null caller record is skipped.
int CharacterFormatSheet::ControlsToData() {
    result = kCharacterSheetConfirmed;
    if (callerFormat && std::memcmp(callerFormat, &format, sizeof format) != 0) {
        *callerFormat = format;
        result |= kCharacterSheetFormatChanged;
    }
    // A style edit of its own, such as a new shortcut key, counts as a change too.
    if (callerStyle && std::memcmp(callerStyle, &style, sizeof style) != 0) {
        *callerStyle = style;
        result |= kCharacterSheetStyleChanged;
    }
    return 1;
}

int CharacterFormatSheet::End() {
    for (int32_t i = 0; i < data.pageCount; i++)
        if (pageObjects[i]) pageObjects[i]->End();
    return TabbedDialogObject::End();
}

LRESULT CharacterFormatSheet::DispatchMessageMap(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == kSheetExtraButton && HIWORD(wParam) == kNotifyClicked) {
        Reset();
        return 0;
    }
    return TabbedDialogObject::DispatchMessageMap(w, message, wParam, lParam);
}

void CharacterFormatSheet::FontName(char* buffer, int32_t size) const {
    StrCopyN(buffer, fontPage.fontName, static_cast<size_t>(size - 1));
    buffer[size - 1] = 0;
}

// A base below 1 gives 100 and keeps the division away from zero.
int32_t CharacterFormatSheet::RelativePercent() const {
    if (baseSize < 1) return 100;
    return MulDivRound(format.size, 100, baseSize);
}

// A style with percentage 0 has no relative size and stays that way when the font size changes.
void CharacterFormatSheet::UpdateRelativeSize() {
    if (!HasPage(kCharacterStylePage) || style.sizePercent == 0) return;
    style.sizePercent = static_cast<uint16_t>(RelativePercent());
    stylePage.Refill();
}

// With a valid index the format comes from that style, its size becomes the new base, and the
// style's own percentage replaces the argument. With any other index only the size is recomputed
// from the present base: base 200 and 50 percent give 100. A percentage of 0 or less leaves the
// size alone.
void CharacterFormatSheet::ApplyBasedOn(int32_t index, int32_t percent) {
    if (index >= 0 && index < document->charStyles.count) {
        const int16_t own = document->charStyles.records[index].charFormat;
        if (ValidCharFormat(document, own)) format = document->charFormats.records[own];
        baseSize = format.size;
        percent = style.sizePercent;
    } else {
        index = -1;
    }
    if (percent > 0) format.size = static_cast<int16_t>(MulDivRound(baseSize, percent, 100));
    if (index < 0 && percent <= 0) return;
    if (HasPage(kCharacterFontPage)) fontPage.Refill();
    // Without a style only the size has changed, so the font page is the only one to refill.
    if (index < 0) return;
    if (HasPage(kCharacterPositionPage)) positionPage.Refill();
    if (HasPage(kCharacterHyperlinkPage)) hyperlinkPage.Refill();
    if (HasPage(kCharacterStylePage)) stylePage.Refill();
}

// Both copies are restored before the base size is taken, since that depends on both. Each
// UpdateSample must follow its Refill: it reads the fields back into the format and would
// otherwise bring the discarded values back.
void CharacterFormatSheet::Reset() {
    if (callerFormat) format = *callerFormat;
    if (callerStyle) style = *callerStyle;
    TakeBaseSize();
    if (HasPage(kCharacterFontPage)) {
        fontPage.TakeFontName();
        fontPage.Refill();
        fontPage.RefillSizeList();
        fontPage.UpdateSample();
    }
    if (HasPage(kCharacterPositionPage)) {
        positionPage.Refill();
        positionPage.UpdateSample();
    }
    if (HasPage(kCharacterHyperlinkPage)) hyperlinkPage.Refill();
    if (HasPage(kCharacterStylePage)) stylePage.Refill();
    SelectDocumentPalette(document);
}

// The result stays 0 unless ControlsToData has run, which is how a cancelled sheet reports itself.
// End is called after a failed creation too.
int RunCharacterFormatSheet(HWND owner, Document* document, DocumentView* view, CharFormat* format, CharStyle* style,
                            int32_t styleIndex, int32_t pages) {
    if (!document) return 0;
    CharacterFormatSheet sheet(document, format, style, styleIndex, static_cast<uint32_t>(pages));
    GetCharacterSampleText(view, sheet.sample, kSampleTextSize);
    sheet.SetWaitCursorFlags(kWaitBeforePrepare);
    if (!CreateWithOwner(&sheet, owner)) {
        sheet.End();
        return 0;
    }
    sheet.SetActivePage(lastCharacterPage);
    sheet.DoModal();
    lastCharacterPage = sheet.GetResult();
    sheet.End();
    return sheet.result;
}
