// Control-word dispatch: each word of the list is handled by the routine of
// the property group it belongs to.
#include <algorithm>
#include <array>

#include "base/memory/allocator.h"
#include "base/resources/message_reports.h"
#include "interchange/rtf_reader/rtf_reader_state.h"
#include "resources/resource_ids.h"

namespace {

// Handles "\*". The group is sent to the ignored destination at once, before the next word is
// known; a destination word that follows, such as bkmkstart in {\*\bkmkstart name}, makes its own
// RtfSetDestination call from its handler. The index is unnamed because a single word leads here.
int IgnorableGroupHandler(RtfReaderState* state, int) {
    // Only a group's first word marks it ignorable: later in a group it would drop the rest of the group's text.
    if (!state->atGroupStart) return 0;
    // Records that the destination was set by "\*" and not by a destination word of its own.
    state->ignorableWord = 1;
    return RtfSetDestination(state, kRtfIgnored);
}

// One row of the dispatch list: a run of neighbouring word indices that share a handler. The runs
// follow the numbering of the word constants, so a word given a number between first and last gets
// the row's handler without being named here; check the rows around it when the numbering changes.
struct HandlerRange {
    int first;
    // Inclusive, so a row for a single word repeats it in first and last; a row with last below
    // first would fill nothing.
    int last;
    // Called with the word's index, which lets one routine tell its words apart, as
    // RtfFormFieldHandler does in its switch.
    RtfHandler handler;
};

// Words of the list by the handler of their property group; words not named
// here are recognised and ignored.
constexpr HandlerRange kRanges[] = {
    {kRtfIgnorable, kRtfIgnorable, IgnorableGroupHandler},
    {kRtfAnsi, kRtfAnsi, RtfCharsetHandler},
    {kRtfMac, kRtfMac, RtfCharsetHandler},
    {kRtfPc, kRtfPca, RtfCharsetHandler},
    {kRtfPwd, kRtfPwd, RtfCharsetHandler},
    {kRtfRtf, kRtfRtf, RtfCharsetHandler},
    {kRtfLandscape, kRtfLandscape, RtfDocumentPageHandler},
    {kRtfMargb, kRtfMargb, RtfDocumentPageHandler},
    {kRtfMargl, kRtfMargl, RtfDocumentPageHandler},
    {kRtfMargr, kRtfMargr, RtfDocumentPageHandler},
    {kRtfMargt, kRtfMargt, RtfDocumentPageHandler},
    {kRtfPaperh, kRtfPaperw, RtfDocumentPageHandler},
    {kRtfPn, kRtfPnucrm, RtfNumberingHandler},
    {kRtfCols, kRtfColsx, RtfSectionHandler},
    {kRtfGutter, kRtfGuttersxn, RtfSectionHandler},
    {kRtfLinebetcol, kRtfLinebetcol, RtfSectionHandler},
    {kRtfLndscpsxn, kRtfLndscpsxn, RtfSectionHandler},
    {kRtfMargbsxn, kRtfMargbsxn, RtfSectionHandler},
    {kRtfMarglsxn, kRtfMargmirror, RtfSectionHandler},
    {kRtfMargrsxn, kRtfMargrsxn, RtfSectionHandler},
    {kRtfMargtsxn, kRtfMargtsxn, RtfSectionHandler},
    {kRtfPghsxn, kRtfPgncont, RtfSectionHandler},
    {kRtfPgnstart, kRtfPgnstarts, RtfSectionHandler},
    {kRtfPgwsxn, kRtfPgwsxn, RtfSectionHandler},
    {kRtfSbkcol, kRtfSbkpage, RtfSectionHandler},
    {kRtfSect, kRtfSectd, RtfSectionHandler},
    {kRtfTitlepg, kRtfTitlepg, RtfSectionHandler},
    {kRtfAuthor, kRtfAuthor, RtfInfoItemHandler},
    {kRtfCreatim, kRtfCreatim, RtfInfoItemHandler},
    {kRtfDoccomm, kRtfDoccomm, RtfInfoItemHandler},
    {kRtfInfo, kRtfInfo, RtfInfoItemHandler},
    {kRtfKeywords, kRtfKeywords, RtfInfoItemHandler},
    {kRtfOperator, kRtfOperator, RtfInfoItemHandler},
    {kRtfPrintim, kRtfPrintim, RtfInfoItemHandler},
    {kRtfRevtim, kRtfRevtim, RtfInfoItemHandler},
    {kRtfSubject, kRtfSubject, RtfInfoItemHandler},
    {kRtfTitle, kRtfTitle, RtfInfoItemHandler},
    {kRtfDeff, kRtfDeff, RtfFontHandler},
    {kRtfF, kRtfFdecor, RtfFontHandler},
    {kRtfFmodern, kRtfFmodern, RtfFontHandler},
    {kRtfFnil, kRtfFonttbl, RtfFontHandler},
    {kRtfFroman, kRtfFtech, RtfFontHandler},
    {kRtfBgbdiag, kRtfBgvert, RtfShadingHandler},
    {kRtfCbpat, kRtfCbpat, RtfShadingHandler},
    {kRtfCfpat, kRtfCfpat, RtfShadingHandler},
    {kRtfShading, kRtfShading, RtfShadingHandler},
    {kRtfClbgbdiag, kRtfClbgvert, RtfCellShadingHandler},
    {kRtfClcbpat, kRtfClcfpat, RtfCellShadingHandler},
    {kRtfClshdng, kRtfClshdng, RtfCellShadingHandler},
    {kRtfBlue, kRtfBlue, RtfColorHandler},
    {kRtfCb, kRtfCb, RtfColorHandler},
    {kRtfCf, kRtfCf, RtfColorHandler},
    {kRtfColortbl, kRtfColortbl, RtfColorHandler},
    {kRtfGreen, kRtfGreen, RtfColorHandler},
    {kRtfRed, kRtfRed, RtfColorHandler},
    {kRtfBox, kRtfBrsp, RtfBorderHandler},
    {kRtfClbrdrb, kRtfClbrdrt, RtfBorderHandler},
    {kRtfAdditive, kRtfAlt, RtfStyleHandler},
    {kRtfCs, kRtfCtrl, RtfStyleHandler},
    {kRtfFn, kRtfFn, RtfStyleHandler},
    {kRtfKeycode, kRtfKeycode, RtfStyleHandler},
    {kRtfS, kRtfS, RtfStyleHandler},
    {kRtfSbasedon, kRtfSbasedon, RtfStyleHandler},
    {kRtfShift, kRtfShift, RtfStyleHandler},
    {kRtfSnext, kRtfSnext, RtfStyleHandler},
    {kRtfStylesheet, kRtfStylesheet, RtfStyleHandler},
    {kRtfB, kRtfB, RtfCharAttributeHandler},
    {kRtfCaps, kRtfCaps, RtfCharAttributeHandler},
    {kRtfDn, kRtfDn, RtfCharAttributeHandler},
    {kRtfI, kRtfI, RtfCharAttributeHandler},
    {kRtfPlain, kRtfPlain, RtfCharAttributeHandler},
    {kRtfScaps, kRtfScaps, RtfCharAttributeHandler},
    {kRtfStrike, kRtfStrike, RtfCharAttributeHandler},
    {kRtfSub, kRtfSub, RtfCharAttributeHandler},
    {kRtfSuper, kRtfSuper, RtfCharAttributeHandler},
    {kRtfUl, kRtfUp, RtfCharAttributeHandler},
    {kRtfV, kRtfV, RtfCharAttributeHandler},
    {kRtfFi, kRtfFi, RtfParagraphHandler},
    {kRtfHyphconsec, kRtfHyphpar, RtfParagraphHandler},
    {kRtfKeep, kRtfKeepn, RtfParagraphHandler},
    {kRtfLevel, kRtfLevel, RtfParagraphHandler},
    {kRtfLi, kRtfLi, RtfParagraphHandler},
    {kRtfNowidctlpar, kRtfNowidctlpar, RtfParagraphHandler},
    {kRtfPagebb, kRtfPagebb, RtfParagraphHandler},
    {kRtfPar, kRtfPard, RtfParagraphHandler},
    {kRtfQc, kRtfQr, RtfParagraphHandler},
    {kRtfRi, kRtfRi, RtfParagraphHandler},
    {kRtfSa, kRtfSb, RtfParagraphHandler},
    {kRtfSl, kRtfSlmult, RtfParagraphHandler},
    {kRtfWidowctrl, kRtfWidowctrl, RtfParagraphHandler},
    {kRtfPage, kRtfPage, RtfPageBreakHandler},
    {kRtfField, kRtfField, RtfFieldHandler},
    {kRtfFldinst, kRtfFldrslt, RtfFieldHandler},
    {kRtfBkmkend, kRtfBkmkstart, RtfBookmarkHandler},
    {kRtfChftn, kRtfChftn, RtfNoteHandler},
    {kRtfEnddoc, kRtfEnddoc, RtfNoteHandler},
    {kRtfEndnotes, kRtfEndnotes, RtfNoteHandler},
    {kRtfFootnote, kRtfFootnote, RtfNoteHandler},
    {kRtfFtnbj, kRtfFtnbj, RtfNoteHandler},
    {kRtfFtnrstcont, kRtfFtntj, RtfNoteHandler},
    {kRtfXe, kRtfXe, RtfIndexEntryHandler},
    {kRtfDeftab, kRtfDeftab, RtfTabHandler},
    {kRtfTab, kRtfTb, RtfTabHandler},
    {kRtfTldot, kRtfTqr, RtfTabHandler},
    {kRtfTx, kRtfTx, RtfTabHandler},
    {kRtfBullet, kRtfBullet, RtfSpecialCharHandler},
    {kRtfChdate, kRtfChdpl, RtfSpecialCharHandler},
    {kRtfChpgn, kRtfChtime, RtfSpecialCharHandler},
    {kRtfEmdash, kRtfEndash, RtfSpecialCharHandler},
    {kRtfFldalt, kRtfFldalt, RtfSpecialCharHandler},
    {kRtfLdblquote, kRtfLdblquote, RtfSpecialCharHandler},
    {kRtfLfolevel, kRtfLfolevel, RtfSpecialCharHandler},
    {kRtfLine, kRtfLine, RtfSpecialCharHandler},
    {kRtfLquote, kRtfLquote, RtfSpecialCharHandler},
    {kRtfRdblquote, kRtfRdblquote, RtfSpecialCharHandler},
    {kRtfRquote, kRtfRquote, RtfSpecialCharHandler},
    {kRtfSectnum, kRtfSectnum, RtfSpecialCharHandler},
    {kRtfAbsh, kRtfAbsw, RtfFrameHandler},
    {kRtfDfrmtxtx, kRtfDfrmtxty, RtfFrameHandler},
    {kRtfDxfrtext, kRtfDxfrtext, RtfFrameHandler},
    {kRtfNowrap, kRtfNowrap, RtfFrameHandler},
    {kRtfPhcol, kRtfPhpg, RtfFrameHandler},
    {kRtfPosx, kRtfPosyin, RtfFrameHandler},
    {kRtfPvmrg, kRtfPvpg, RtfFrameHandler},
    {kRtfFooter, kRtfFootery, RtfHeaderFooterHandler},
    {kRtfHeader, kRtfHeadery, RtfHeaderFooterHandler},
    {kRtfDatafield, kRtfDatafield, RtfFormFieldHandler},
    {kRtfFfdefres, kRtfFftypetxt, RtfFormFieldHandler},
    {kRtfFormfield, kRtfFormfield, RtfFormFieldHandler},
    {kRtfBin, kRtfBin, RtfPictureHandler},
    {kRtfPicbpp, kRtfPicwgoal, RtfPictureHandler},
    {kRtfWmetafile, kRtfWmetafile, RtfPictureHandler},
    {kRtfCell, kRtfCellx, RtfTableHandler},
    {kRtfClmgf, kRtfClmrg, RtfTableHandler},
    {kRtfIntbl, kRtfIntbl, RtfTableHandler},
    {kRtfRow, kRtfRow, RtfTableHandler},
    {kRtfTrgaph, kRtfTrleft, RtfTableHandler},
    {kRtfTrowd, kRtfTrrh, RtfTableHandler},
    // The formula destination of this list's second formula word would take
    // the font-association word that shares its place (common in files of
    // other programs) and swallow text; only the first formula word opens one.
    {kRtfFormula, kRtfFormula, RtfFormulaHandler},
    {kRtfShp, kRtfShp, RtfShapeHandler},
    {kRtfObjalias, kRtfObjw, RtfObjectHandler},
    {kRtfResult, kRtfResult, RtfObjectHandler},
    {kRtfDy, kRtfDy, RtfInfoTimeHandler},
    {kRtfHr, kRtfHr, RtfInfoTimeHandler},
    {kRtfMin, kRtfMo, RtfInfoTimeHandler},
    {kRtfSec, kRtfSec, RtfInfoTimeHandler},
    {kRtfYr, kRtfYr, RtfInfoTimeHandler},
    // Words the writer added after the list's texts.
    {kRtfLang, kRtfHighlight, RtfCharAttributeHandler},
    {kRtfPngblip, kRtfJpegblip, RtfPictureHandler},
    {kRtfDibitmap, kRtfDibitmap, RtfPictureHandler},
    {kRtfItap, kRtfNonesttables, RtfTableHandler},
    {kRtfU, kRtfUc, RtfUnicodeHandler},
    {kRtfAnsicpg, kRtfAnsicpg, RtfCharsetHandler},
    {kRtfFcharset, kRtfCpg, RtfFontHandler},
    {kRtfClvmrg, kRtfClpadb, RtfTableHandler},
    {kRtfShpinst, kRtfShpgrp, RtfShapeHandler},
    {kRtfTrhdr, kRtfTrkeep, RtfTableHandler},
    {kRtfClpadl, kRtfClpadr, RtfTableHandler},
    {kRtfFacingp, kRtfFacingp, RtfSectionHandler},
    {kRtfPicprop, kRtfPicprop, RtfPictureHandler},
    {kRtfPnprev, kRtfPnseclvl, RtfNumberingHandler},
    {kRtfTrpaddl, kRtfTrpaddb, RtfTableHandler},
};

// Spreads the rows into one slot per word, so that a lookup is a single index and not a search
// through the rows. The empty braces set each slot to null first, and a word outside the rows
// keeps that null. Each last must lie below kRtfWordCount, because the array's index operator does
// not check it.
std::array<RtfHandler, kRtfWordCount> BuildTable() {
    std::array<RtfHandler, kRtfWordCount> table{};
    // Rows are applied from top to bottom: if two of them covered the same word, the lower one
    // would win.
    for (const HandlerRange& range : kRanges)
        for (int i = range.first; i <= range.last; ++i) table[i] = range.handler;
    return table;
}

// Filled during static initialisation and constant from then on. The order of initialisation
// between source files is not fixed, so a static initialiser elsewhere must not look up a word: it
// could find the table still empty.
const std::array<RtfHandler, kRtfWordCount> kHandlers = BuildTable();

}  // namespace

RtfHandler RtfHandlerForKeyword(RtfReaderState* state, int index) {
    // Kept for later use even when the index lies outside the table or the word has no handler.
    state->wordIndex = index;
    // "\*" may stand between the automatic number and the footnote word.
    if (index != kRtfChftn && index != kRtfFootnote && index != kRtfIgnorable) state->automaticNote = 0;
    // A character given by number continues the run of text; other words end it.
    if (index != kRtfU && index != kRtfFootnote && index != kRtfIgnorable) state->textRunOpen = 0;
    // Tested after the state changes above, so a word outside the list also ends the text run and
    // forgets the automatic number.
    if (index < 0 || index >= kRtfWordCount) return nullptr;
    // Null here too for a word that no row covers; the caller has to test the result before
    // calling it.
    return kHandlers[index];
}

// Gives back 1, the value by which handlers report failure, so that a routine can end with return
// RtfOutOfMemory() and stop the reading in one step. The value does not depend on whether a
// message was shown.
int RtfOutOfMemory() {
    // The message is tied to the emergency reserve: while that is untouched, the failure is passed
    // on without a report from here.
    if (IsEmergencyReserveUsed()) ReportError(nullptr, kTextNotEnoughMemory);
    return 1;
}

// Limits the converted measure before it is narrowed to 16 bits: 40000 becomes 32767, where a bare
// cast would wrap it to -25536 and turn a large distance into a negative one. The lower limit is
// -32767 and not -32768, so the negated result fits 16 bits as well.
int16_t RtfTwipsWord(int32_t twips) { return static_cast<int16_t>(std::clamp(RtfTwips(twips), -32767, 32767)); }
