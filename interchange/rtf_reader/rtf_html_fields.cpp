// Fields in which another program stored HTML markup: text fields (a
// horizontal rule, or the text of a hyperlink) and attribute fields (a link
// path, a paragraph alignment, a hyperlink, the page colours and the
// background picture of the document).
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "base/text/strings.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "fields/fields.h"
#include "interchange/rtf_reader/rtf_field_codes.h"
#include "interchange/rtf_reader/rtf_reader_state.h"
#include "objects/model/shape_objects.h"

namespace {

// Attribute names of list 15018, by entry.
enum HtmlName {
    kNameSource = 0,
    kNameLink = 1,
    // Entries 2 to 5 must stay consecutive and in this order: RtfHtmlAttributes loops over them
    // and uses the distance from this one as the index into its table of page colours.
    kNameBackgroundColour = 2,
    kNameLinkColour = 3,
    kNameVisitedColour = 4,
    kNameActiveColour = 5,
    kNameTextColour = 6,
    kNameBackgroundPicture = 7,
    kNameHyperlinkText = 8,
    kNamePictureText = 9,
    kNameRuleTag = 10,
    kNameRuleMark = 11,
    kNameNoShade = 12,
    kNameSize = 13,
    kNameWidth = 14,
    kNameAlign = 15,
    kNameCount = 16,
};

// Room for one attribute value with its closing zero; a longer value is cut at 263 characters.
constexpr int kValueSize = 264;
constexpr int kHyperlinkTextCompared = 13;
constexpr int kPictureTextCompared = 10;
// A new rule spans the whole width, centred and shaded.
constexpr uint8_t kRuleShaded = 0x02;
constexpr uint8_t kNewRuleFlags = kRuleShaded | kRuleWidthPercent;
constexpr int16_t kNewRuleWidth = 100;
constexpr uint8_t kRuleCentred = 2;
// The unit of a rule's height in markup (a screen pixel), in 1/1200 inch.
constexpr int16_t kRuleUnit = 12;
constexpr int16_t kNewRuleThickness = 2 * kRuleUnit;
constexpr uint32_t kPlacementBits = 0x3;

// Null when the list is not loaded or is shorter than the entry asked for; Has and StartsWith then
// report no match, so the markup is read as if it lacked that attribute.
const char* Name(const RtfReaderState* state, int entry) {
    return state->htmlNames && entry < state->htmlNameCount ? state->htmlNames[entry] : nullptr;
}

// Compares only the first four letters, so "righ" is enough for 1. Every other value, an empty one
// included, counts as centred, which is the same 2 as kRuleCentred.
int Alignment(const char* value) {
    if (StrCmpNoCaseN(value, "left", 4) == 0) return 0;
    if (StrCmpNoCaseN(value, "right", 4) == 0) return 1;
    return 2;
}

// Read value only after a true result: when the list has no such name, the buffer is left as it
// was, not emptied.
bool Has(const RtfReaderState* state, const char* text, int entry, char* value) {
    const char* name = Name(state, entry);
    return name && RtfFindNamedArgument(text, name, value, kValueSize);
}

// "#RRGGBB" as a palette entry; the result of AddPaletteColor, or -2 when the
// value is no colour.
int ColourOf(const char* value) {
    if (value[0] != '#') return -2;
    uint8_t rgb[4] = {};
    for (int i = 0; i < 3; ++i) {
        // The second digit is read only when the first exists, so a short value such as "#FF8"
        // ends at its zero and is refused instead of being read past its end.
        const char high = value[1 + 2 * i], low = high ? value[2 + 2 * i] : 0;
        if (!high || !low) return -2;
        // "#FF8000" gives 255, 128, 0. A character that is no hex digit counts as 0 and does not
        // make the value fail.
        rgb[i] = static_cast<uint8_t>(RtfHexValue(high) << 4 | RtfHexValue(low));
    }
    return AddPaletteColor(kColourModelRgb, rgb, nullptr);
}

// Sets up a full default rule first, then lets each attribute present replace its part, so a bare
// rule tag still gives a complete object. The rule joins the document's objects before its anchor
// goes into the text.
int AppendRule(RtfReaderState* state, const char* argument) {
    Document* d = state->document;
    auto* rule = static_cast<RuleObject*>(DocumentAlloc(d, sizeof(RuleObject)));
    if (!rule) return RtfOutOfMemory();
    rule->kind = kObjectRule;
    rule->width = kNewRuleWidth;
    rule->height = kNewRuleThickness;
    rule->orderNumber = -1;
    rule->ruleFlags = kNewRuleFlags;
    rule->alignment = kRuleCentred;
    rule->ruleWidth = kNewRuleWidth;
    rule->thickness = kNewRuleThickness;
    char value[kValueSize];
    if (Has(state, argument, kNameWidth, value)) {
        // The number ends at the percent sign: "50%" gives 50 and keeps the percent flag, while
        // "300" gives 300 and clears it, which makes the width an absolute one.
        rule->ruleWidth = static_cast<int16_t>(std::atoi(value));
        if (!StrFindChar(value, '%')) rule->ruleFlags &= ~kRuleWidthPercent;
    }
    if (Has(state, argument, kNameSize, value)) {
        // A size of 3 becomes 36, in 1/1200 inch; the object's height has to follow the thickness.
        rule->thickness = static_cast<int16_t>(std::atoi(value) * kRuleUnit);
        rule->height = rule->thickness;
    }
    // The attribute's presence alone turns the shading off; whatever value was read with it is
    // ignored.
    if (Has(state, argument, kNameNoShade, value)) rule->ruleFlags &= ~kRuleShaded;
    if (Has(state, argument, kNameAlign, value)) rule->alignment = static_cast<uint8_t>(Alignment(value));
    rule->flags = (rule->flags & ~kPlacementBits) | kObjectInline;
    if (!AddObject(d, rule, kAddObjectBulk)) return RtfOutOfMemory();
    char anchor[kAnchorCodeLength];
    WriteObjectAnchor(d, 0, rule, anchor);
    // Pending format codes go in ahead of the anchor, and the rule is reported as placed only once
    // its anchor is in the text.
    if (RtfEmitAttributeChanges(state) || RtfAppendBytes(state, anchor, kAnchorCodeLength)) return 1;
    RtfObjectPlaced(state, rule);
    return 0;
}

// A compared length of 0 means the whole name must match; otherwise only that many leading
// characters of it count.
bool StartsWith(const RtfReaderState* state, const char* text, int entry, size_t compared) {
    const char* name = Name(state, entry);
    return name && StrCmpNoCaseN(text, name, compared ? compared : std::strlen(name)) == 0;
}

// A link path from markup: a "file:" URL becomes a path; only a file inside
// the document's folder is ever taken.
void TakeLinkPath(RtfReaderState* state, char* value) {
    char* path = value;
    if (StrCmpNoCaseN(path, "file:", 5) == 0) {
        path += 5;
        while (*path == '/') ++path;
        if (path[0] && path[1] == '|') path[1] = ':';
    }
    for (char* p = path; *p; ++p)
        if (*p == '/') *p = '\\';
    char inside[kRtfLinkPathSize];
    if (!RtfPathInsideDocumentFolder(state, path, inside)) return;
    StrCopy(state->linkPath, inside);
    state->linkSet = 1;
}

// Splits the value at its first '#': "page.htm#top" gives the address "page.htm" and the anchor
// "top", and "#top" gives an empty address. The new entry becomes the current hyperlink, which
// RtfHtmlText later puts around the link's text.
int AddLink(RtfReaderState* state, const char* value) {
    HyperlinkEntry entry = {};
    const char* hash = StrFindChar(value, '#');
    const size_t addressLength = hash ? static_cast<size_t>(hash - value) : std::strlen(value);
    StrCopyN(entry.address, value, addressLength < kHyperlinkTextSize ? addressLength : kHyperlinkTextSize - 1);
    if (hash) StrCopyN(entry.anchor, hash + 1, kHyperlinkTextSize - 1);
    entry.extra[0] = kHyperlinkTypeAddress;  // the type word leads the entry's last bytes
    const int index = AddHyperlink(state->document, &entry);
    if (index < 0) return RtfOutOfMemory();
    state->currentHyperlink = index;
    return 0;
}

}  // namespace

// Returns 0 for a character that is no hex digit, so a caller cannot tell it from the digit 0.
int RtfHexValue(int character) {
    if (character >= '0' && character <= '9') return character - '0';
    if (character >= 'a' && character <= 'f') return character - 'a' + 10;
    if (character >= 'A' && character <= 'F') return character - 'A' + 10;
    return 0;
}

// Returns 1 when the name is found, even if its value is empty, and 0 with an empty out when it is
// not. The first match wins, and letter case does not matter.
int RtfFindNamedArgument(const char* text, const char* name, char* out, int size) {
    out[0] = 0;
    const size_t length = std::strlen(name);
    // The name as a word of its own: "LINK=" is not found in "VLINK=".
    const char* at = nullptr;
    for (const char* p = text; *p && !at; ++p)
        if (StrCmpNoCaseN(p, name, length) == 0 && (p == text || !std::isalnum(static_cast<uint8_t>(p[-1])))) at = p;
    if (!at) return 0;
    at += length;
    while (*at == ' ') ++at;
    const bool quoted = *at == '"';
    if (quoted) ++at;
    int n = 0;
    // A quoted value may hold spaces and runs to the next quote, or to the end of the text if none
    // follows; an unquoted one ends at the first space. One byte of out is kept for the closing
    // zero.
    while (at[n] && n < size - 1 && (quoted ? at[n] != '"' : at[n] != ' ')) {
        out[n] = at[n];
        ++n;
    }
    out[n] = 0;
    return 1;
}

int RtfHtmlText(RtfReaderState* state, const char* argument) {
    while (*argument && IsSpaceChar(static_cast<uint8_t>(*argument))) ++argument;
    state->fieldResultShown = 0;
    char value[kValueSize];
    const bool hyperlinkText = StartsWith(state, argument, kNameHyperlinkText, kHyperlinkTextCompared);
    // A rule needs both the tag at the start and the mark somewhere in the argument; with only one
    // of them the argument is treated as text. The value read here is not used.
    if (!hyperlinkText && !StartsWith(state, argument, kNamePictureText, kPictureTextCompared) &&
        StartsWith(state, argument, kNameRuleTag, 0) && Has(state, argument, kNameRuleMark, value))
        return AppendRule(state, argument);
    // The first word is dropped as the label, whichever label it is, and the rest is the text to
    // insert.
    const char* rest = argument;
    while (*rest && *rest != ' ') ++rest;
    while (*rest == ' ') ++rest;
    // The link's text stands between two codes: this one carries the index AddLink stored, and the
    // one at the end carries 0 to close the link.
    if (hyperlinkText && RtfAppendAttributeCode(state, kKindHyperlink, state->currentHyperlink)) return 1;
    // An anchor code is copied byte for byte at its fixed length, since it is not text to be
    // converted.
    if (static_cast<uint8_t>(*rest) == kCodeAnchor ? RtfAppendBytes(state, rest, kAnchorCodeLength)
                                                   : RtfAppendText(state, rest, 1))
        return 1;
    return hyperlinkText ? RtfAppendAttributeCode(state, kKindHyperlink, 0) : 0;
}

// A source, an alignment or a link is handled alone, in that order, and ends the call. Page
// colours and the background picture can come together in one argument, so those are all looked
// for.
int RtfHtmlAttributes(RtfReaderState* state, const char* argument) {
    state->fieldResultShown = 1;
    char value[kValueSize];
    if (Has(state, argument, kNameSource, value)) {
        TakeLinkPath(state, value);
        return 0;
    }
    if (Has(state, argument, kNameAlign, value)) {
        state->pendingAlignment = Alignment(value);
        return 0;
    }
    if (Has(state, argument, kNameLink, value)) return AddLink(state, value);
    Document* d = state->document;
    uint16_t* pageColours[] = {&d->backgroundColour, &d->hyperlinkColour, &d->linkColour2, &d->linkColour3};
    for (int entry = kNameBackgroundColour; entry <= kNameActiveColour; ++entry) {
        if (!Has(state, argument, entry, value)) continue;
        const int colour = ColourOf(value);
        // Page colours are stored two above the palette result, so -1 becomes 1 and entry 0
        // becomes 2. The -2 of an unreadable value leaves the old colour standing.
        if (colour >= -1) *pageColours[entry - kNameBackgroundColour] = static_cast<uint16_t>(colour + 2);
    }
    if (Has(state, argument, kNameTextColour, value)) {
        const int colour = ColourOf(value);
        // The text colour is offset by one only, unlike the page colours: -1 becomes 0 and entry 0
        // becomes 1.
        if (colour >= -1) state->defaultTextColour = static_cast<int16_t>(colour + 1);
    }
    if (Has(state, argument, kNameBackgroundPicture, value)) {
        for (char* p = value; *p; ++p)
            if (*p == '/') *p = '\\';
        // Never a picture from outside the document's folder.
        char inside[kRtfLinkPathSize];
        // A refused path leaves the document's present background picture unchanged.
        if (RtfPathInsideDocumentFolder(state, value, inside)) StrCopy(d->backgroundPicture, inside);
    }
    return 0;
}
