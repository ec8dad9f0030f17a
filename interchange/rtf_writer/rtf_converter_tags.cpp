/*
 * Writes hyperlinks, picture references and page colours as RTF fields whose instruction text is
 * HTML markup. A link takes two steps: BuildHyperlinkTarget makes the quoted target from the
 * document's hyperlink record, then OpenRtfHyperlinkField writes the tag and leaves two groups
 * open for the link's text. Open links form a stack in the write state, linkDepths with linkCount,
 * and the two closing functions take from its top. WriteRtfTagField needs no such partner, since
 * it closes what it opens. The writing functions return nonzero on failure, and their chains of ||
 * stop there, so groups may then still be open.
 */
#include "interchange/rtf_writer/rtf_converter_tags.h"

#include <cstring>

#include "base/files/little_endian.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "fields/fields.h"
#include "interchange/rtf_words.h"
#include "interchange/rtf_writer/rtf_objects.h"
#include "interchange/rtf_writer/rtf_output.h"
#include "resources/resource_ids.h"

namespace {

// Markup names by their entries in their list.
constexpr int kTagSource = 0;
constexpr int kTagLink = 1;
constexpr int kTagBackgroundColour = 2;
constexpr int kTagLinkColour = 3;
constexpr int kTagTextColour = 6;
constexpr int kTagBackgroundPicture = 7;
constexpr int kTagLinkText = 8;
constexpr int kTagPictureField = 16;
constexpr int kTagBody = 17;

// Hyperlink kinds (the entry's type word).
constexpr uint16_t kLinkWeb = 1;
constexpr uint16_t kLinkFileTransfer = 2;
constexpr uint16_t kLinkMail = 3;
constexpr uint16_t kLinkAddressAsIs = 5;

// An entry past the end of the loaded list gives an empty text, so the format calls that take the
// result get a valid string even from a short list.
const char* FieldName(const RtfWriteState* state, int entry) {
    return entry < state->fieldNameCount ? state->fieldNames[entry] : "";
}

const char* TagText(const RtfWriteState* state, int entry) {
    return entry < state->tagTextCount ? state->tagTexts[entry] : "";
}

bool SameSeparatorBlind(char a, char b) {
    if (a == '/') a = '\\';
    if (b == '/') b = '\\';
    return CharToLower(static_cast<uint8_t>(a)) == CharToLower(static_cast<uint8_t>(b));
}

// Appends to a text of the given size; the text stays terminated.
void Append(char* out, uint32_t size, const char* text) {
    // The text must be terminated before the first call. Once just the terminator fits, nothing
    // more is added.
    const size_t used = std::strlen(out);
    if (used + 1 < size) FormatText(out + used, static_cast<uint32_t>(size - used), "%s", text);
}

// "\field" with its instruction group open: "{\*\fldinst".
int OpenFieldInstruction(RtfWriteState* state, bool privateResult) {
    // The group opened here is left to the caller to close. The word \flddirty goes between \field
    // and the instruction, and is written just for a field that gets a result after it.
    return RtfWriteKeyword(state, kRtfField) || (privateResult && RtfWriteKeyword(state, kRtfFlddirty)) ||
           OpenRtfDestination(state, kRtfFldinst);
}

// The markup of a tag instruction: the attributes of a picture's source or
// of the page body.
void BuildTagMarkup(RtfWriteState* state, int entry, const char* path, char* out, uint32_t size) {
    Document* document = state->document;
    FormatText(out, size, "%s %s", FieldName(state, kRtfFieldHtmlAttributes), TagText(state, entry));
    char part[kLinkTextSize];
    if (entry == kTagSource) {
        char link[kLinkTextSize];
        MakeLinkPath(link, sizeof link, path, document->path);
        FormatText(part, sizeof part, "\"%s\"", link);
        Append(out, size, part);
        return;
    }
    FormatText(part, sizeof part, "%s\"#000000\" ", TagText(state, kTagTextColour));
    Append(out, size, part);
    const uint16_t colours[] = {document->backgroundColour, document->hyperlinkColour, document->linkColour2,
                                document->linkColour3};
    for (int i = 0; i < 4; ++i) {
        // Colours are stored as palette index plus one, so 0 means not set and gets no attribute.
        // The first takes kTagBackgroundColour; the other three take the consecutive entries 3, 4
        // and 5, which is why their order in the array must match the list's.
        if (!colours[i]) continue;
        char colour[32];
        FormatHtmlColor(colour, sizeof colour, colours[i] - 1);
        Append(out, size, TagText(state, i == 0 ? kTagBackgroundColour : kTagLinkColour + i - 1));
        Append(out, size, colour);
    }
    if (document->backgroundPicture[0]) {
        char link[kLinkTextSize];
        MakeLinkPath(link, sizeof link, document->backgroundPicture, document->path);
        FormatText(part, sizeof part, "%s\"%s\" ", TagText(state, kTagBackgroundPicture), link);
        Append(out, size, part);
    }
    Append(out, size, ">");
}

// One tag instruction: "\field{\*\fldinst <markup>}", with an object its
// result (the picture's size words) after it.
int WriteTagInstruction(RtfWriteState* state, int entry, const char* path, DocObject* object) {
    char markup[kLinkTextSize + 64];
    if (entry == kTagPictureField)
        FormatText(markup, sizeof markup, "%s", TagText(state, kTagPictureField));
    else
        BuildTagMarkup(state, entry, path, markup, sizeof markup);
    if (OpenFieldInstruction(state, object != nullptr) || WriteRtfTextItem(state, markup) || CloseRtfGroup(state))
        return 1;
    if (!object) return 0;
    // The result is a group beside the instruction, not inside it, so the instruction's group has
    // to be closed first.
    if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfFldrslt)) return 1;
    if (entry == kTagPictureField ? WriteRtfPicture(state, object) : (OpenRtfGroup(state) || CloseRtfGroup(state)))
        return 1;
    return CloseRtfGroup(state);
}

}  // namespace

void MakeLinkPath(char* out, uint32_t size, const char* path, const char* documentPath) {
    // The path after its last separator within the start it shares with the document's path.
    size_t common = 0;
    while (path[common] && documentPath && documentPath[common] &&
           SameSeparatorBlind(path[common], documentPath[common]))
        ++common;
    const char* rest = path;
    for (size_t i = 0; i < common; ++i)
        if (path[i] == '\\' || path[i] == '/') rest = path + i + 1;
    if (rest[0] && rest[1] == ':')
        FormatText(out, size, "file://%c|%s", rest[0], rest + 2);
    else
        FormatText(out, size, "%s", rest);
    for (char* p = out; *p; ++p)
        if (*p == '\\') *p = '/';
}

void BuildHyperlinkTarget(const Document* document, int32_t hyperlink, char* out, uint32_t size) {
    static const HyperlinkEntry kEmpty = {};
    // An index outside the table is treated as an empty record, which ends up as a pair of quotes
    // with nothing between them.
    const HyperlinkEntry& entry =
        hyperlink >= 0 && hyperlink < document->hyperlinks.count ? document->hyperlinks.records[hyperlink] : kEmpty;
    char address[kLinkTextSize] = {};
    if (entry.address[0]) MakeLinkPath(address, sizeof address, entry.address, document->path);
    const uint16_t kind = GetU16LE(entry.extra);
    char prefix[32] = {};
    uint32_t text = 0;
    bool slashes = false;
    switch (kind) {
        case kLinkWeb:
            text = kTextLinkPrefixWeb;
            slashes = true;
            break;
        case kLinkFileTransfer:
            text = kTextLinkPrefixFileTransfer;
            slashes = true;
            break;
        case kLinkMail:
            text = kTextLinkPrefixMail;
            break;
        case kLinkAddressAsIs:
            break;
        default:
            if (address[0] && address[1] == ':') text = kTextLinkPrefixLocalFile;
            break;
    }
    if (text && LoadResString(nullptr, text, prefix, sizeof prefix) <= 0) prefix[0] = 0;
    // The slashes must be in place before the comparison below, because an address is matched
    // against the whole prefix, slashes included.
    if (slashes) Append(prefix, sizeof prefix, "//");
    // An address that already names its kind keeps it once.
    if (kind >= kLinkWeb && kind <= kLinkMail && StrCmpNoCaseN(address, prefix, std::strlen(prefix)) == 0)
        prefix[0] = 0;
    // A record with an anchor but neither address nor kind gives "#anchor", a place within the
    // same document.
    if (entry.anchor[0])
        FormatText(out, size, "\"%s%s#%s\"", prefix, address, entry.anchor);
    else
        FormatText(out, size, "\"%s%s\"", prefix, address);
}

void FormatHtmlColor(char* out, uint32_t size, int32_t paletteIndex) {
    // A COLORREF holds red in its lowest byte, while HTML wants red first: 0x000000FF comes out as
    // "#FF0000". The blank at the end separates it from the next attribute.
    const COLORREF rgb = GetPaletteColor(nullptr, paletteIndex);
    FormatText(out, size, "\"#%02X%02X%02X\" ", static_cast<unsigned>(rgb & 0xFF),
               static_cast<unsigned>((rgb >> 8) & 0xFF), static_cast<unsigned>((rgb >> 16) & 0xFF));
}

int OpenRtfHyperlinkField(RtfWriteState* state, const char* target) {
    if (state->linkCount == kRtfLinkNesting) return 0;  // deeper links keep their text without the tag
    char attributes[kLinkTextSize + 64];
    FormatText(attributes, sizeof attributes, "%s %s%s", FieldName(state, kRtfFieldHtmlAttributes),
               TagText(state, kTagLink), target);
    char text[96];
    FormatText(text, sizeof text, "%s %s ", FieldName(state, kRtfFieldHtmlText), TagText(state, kTagLinkText));
    // Four groups are opened and two closed. The inner field holds the tag with its target; the
    // text after it, and the link's own text later, belong to the outer instruction, which stays
    // open.
    if (OpenRtfGroup(state) || OpenFieldInstruction(state, false) || OpenRtfGroup(state) ||
        OpenFieldInstruction(state, false) || WriteRtfTextItem(state, attributes) || CloseRtfGroup(state) ||
        CloseRtfGroup(state) || WriteRtfTextItem(state, text))
        return 1;
    // The depth is taken after the two groups that stay open, so CloseRtfHyperlinkFieldHere
    // matches just while the writer stands directly inside the inner one, not in a group nested
    // deeper.
    state->linkDepths[state->linkCount++] = state->groupCount;
    return 0;
}

int CloseRtfHyperlinkField(RtfWriteState* state) {
    if (state->linkCount == 0) return 0;
    // The link leaves the stack before its groups are closed, so that a look at the stack during
    // the closing no longer finds it.
    --state->linkCount;
    return CloseRtfGroup(state) || CloseRtfGroup(state);
}

int CloseRtfHyperlinkFieldHere(RtfWriteState* state) {
    if (state->linkCount == 0 || state->linkDepths[state->linkCount - 1] != state->groupCount) return 0;
    return CloseRtfHyperlinkField(state);
}

int WriteRtfTagField(RtfWriteState* state, int which, const char* path, DocObject* object) {
    const bool picture = which == kRtfTagPicture;
    char text[64];
    // The two public tag numbers serve as entries of the tag text list as well, so changing one
    // changes the text that is written.
    FormatText(text, sizeof text, "%s %s", FieldName(state, kRtfFieldHtmlText),
               TagText(state, picture ? kRtfTagPicture : kRtfTagPageBody));
    if (OpenRtfGroup(state) || OpenFieldInstruction(state, false) || OpenRtfGroup(state) ||
        WriteTagInstruction(state, picture ? kTagSource : kTagBody, path, nullptr) || CloseRtfGroup(state) ||
        WriteRtfTextItem(state, text))
        return 1;
    // A picture gets a second nested field with the object's size words as its result; without an
    // object that field has an instruction alone.
    if (picture &&
        (OpenRtfGroup(state) || WriteTagInstruction(state, kTagPictureField, path, object) || CloseRtfGroup(state)))
        return 1;
    return CloseRtfGroup(state) || CloseRtfGroup(state);
}
