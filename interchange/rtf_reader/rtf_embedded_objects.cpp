// Embedded objects of other programs: the object group's data is kept as it
// was read, with the object's size, in an object placed inline where the
// group stands. The group's result (what other programs show in the
// object's place) is passed over; an object without data or size is left
// out, and the opener tells the user.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "docfile/document_opening.h"
#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "interchange/rtf_reader/rtf_reader_state.h"
#include "objects/model/ole_object.h"

namespace {

// The object's data as it is read: whole bytes, and a first hex digit
// waiting for its second.
struct ObjectData {
    uint8_t* bytes = nullptr;
    uint32_t size = 0, capacity = 0;
    int pending = -1;
    bool failed = false;
};

void TakeHexText(ObjectData* data, const char* text) {
    for (; *text && !data->failed; ++text) {
        const int c = static_cast<unsigned char>(*text);
        if (!std::isxdigit(c)) continue;
        if (data->pending < 0) {
            data->pending = RtfHexValue(c);
            continue;
        }
        if (data->size == data->capacity) {
            const uint32_t capacity = data->capacity ? data->capacity * 2 : 4096;
            auto* grown =
                capacity > data->capacity ? static_cast<uint8_t*>(MemRealloc(data->bytes, capacity)) : nullptr;
            if (!grown) {
                data->failed = true;
                return;
            }
            data->bytes = grown;
            data->capacity = capacity;
        }
        data->bytes[data->size++] = static_cast<uint8_t>(data->pending * 16 + RtfHexValue(c));
        data->pending = -1;
    }
}

// The number after a control word's name, when the token is that word.
bool WordValue(const char* token, const char* word, int32_t* value) {
    const size_t length = std::strlen(word);
    if (std::strncmp(token, word, length) != 0 || !(token[length] == '-' || std::isdigit(token[length]))) return false;
    *value = static_cast<int32_t>(std::strtol(token + length, nullptr, 10));
    return true;
}

int PlaceEmbeddedObject(RtfReaderState* state, ObjectData* data, int32_t width, int32_t height) {
    auto* ole = static_cast<OleObject*>(DocumentAlloc(state->document, sizeof(OleObject)));
    if (!ole) return RtfOutOfMemory();
    std::memset(static_cast<void*>(ole), 0, sizeof(OleObject));
    ole->kind = kObjectOle;
    ole->flags = kObjectInline;
    ole->orderNumber = -1;
    ole->width = width;
    ole->height = height;
    ole->innerWidth = width;
    ole->innerHeight = height;
    ole->extent[0] = static_cast<int16_t>(std::min<int32_t>(width, 32767));
    ole->extent[1] = static_cast<int16_t>(std::min<int32_t>(height, 32767));
    InitBorders(ole->borders, 4);
    InitShading(&ole->shading);
    if (!AddObject(state->document, ole, kAddObjectBulk)) {
        PoolFree(ole);
        return RtfOutOfMemory();
    }
    // The object owns the data from here on: freeing the document frees it.
    ole->data = data->bytes;
    ole->dataSize = data->size;
    data->bytes = nullptr;
    char anchor[kAnchorCodeLength];
    WriteObjectAnchor(state->document, 0, ole, anchor);
    if (RtfAppendBytes(state, anchor, kAnchorCodeLength)) return 1;
    state->group->textStart = state->textLength;
    RtfObjectPlaced(state, ole);
    return 0;
}

}  // namespace

int RtfReadEmbeddedObject(RtfReaderState* state) {
    ObjectData data;
    int32_t width = 0, height = 0;
    int depth = 0, dataDepth = -1;
    char token[kRtfTokenSize];
    for (;;) {
        const int t = RtfNextToken(state, token);
        if (t == kRtfTokenEnd) break;
        if (t == kRtfTokenOpen) ++depth;
        if (t == kRtfTokenClose) {
            if (depth == dataDepth) dataDepth = -1;
            if (--depth < 0) {
                // The group parser closes the group.
                RtfUngetChar(state);
                break;
            }
        }
        if (t == kRtfTokenWord && depth == 0) {
            int32_t value = 0;
            if (WordValue(token, "objw", &value)) width = RtfTwips(value);
            if (WordValue(token, "objh", &value)) height = RtfTwips(value);
        }
        if (t == kRtfTokenWord && depth > 0 && std::strcmp(token, "objdata") == 0) dataDepth = depth;
        if (t == kRtfTokenText && depth == dataDepth) TakeHexText(&data, token);
    }
    int result = 0;
    if (data.failed)
        result = RtfOutOfMemory();
    else if (data.size > 0 && width > 0 && height > 0 && RtfIsBodyDestination(state->group->destination))
        result = PlaceEmbeddedObject(state, &data, width, height);
    else
        TheDocumentOpening()->objectsLeftOut = 1;  // the opener says so
    MemFree(data.bytes);
    return result;
}
