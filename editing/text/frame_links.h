// The links of text frames that go back into the document: the frames a
// removal took out of their chains are linked to their neighbours again, and
// each chain's text flows through all its frames once more.
#pragma once
#include <cstdint>

struct DocObject;
struct DocumentView;
struct TextFrameObject;

// A position below this limit counts objects of a page chain from 1; a larger
// value is the object itself.
constexpr uintptr_t kChainIndexLimit = 0x10000;

// A frame put back, with the positions of the frames it was linked to (0 none).
struct FrameLinkSlot {
    DocObject* object;
    uintptr_t previousFrame;
    uintptr_t nextFrame;
};

// The position by which a slot names a linked frame: its number in the chain
// from first when it is there (and within the limit), else the frame itself;
// 0 for none.
uintptr_t FrameChainIndex(DocObject* first, const DocObject* frame);
// The object a position names: the n-th of the chain from first (NULL past
// its end), or the object itself.
DocObject* ObjectAtChainIndex(DocObject* first, uintptr_t index);
// Links every slot's frame to the frames its slot names, where it has no link
// yet, then rebuilds their chains. 0 when a named object is no text frame, a
// link would break a chain or a chain could not be rebuilt: those frames are
// left out of it.
int RestoreFrameLinks(DocumentView* view, FrameLinkSlot* slots, int32_t count);
// Makes one flow run through the chain of the frame, one block per frame in
// chain order, each block as its frame showed it; the frames' own empty flows
// are given up, and the slots of the frames handled are cleared. 0, with
// nothing changed, when two of the frames hold texts of their own or memory
// is short.
int RelinkFrameChain(DocumentView* view, TextFrameObject* frame, FrameLinkSlot* slots, int32_t count);
