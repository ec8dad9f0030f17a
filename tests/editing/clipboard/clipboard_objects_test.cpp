// Objects through the program's clipboard: copies go on the clipboard, and
// every paste places fresh copies on a page and selects them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/files/file_search.h"
#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/system/program_window.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/clipboard/clipboard.h"
#include "editing/clipboard/clipboard_objects.h"
#include "editing/objects/text_frames.h"
#include "editing/text/frame_links.h"
#include "editing/undo/object_snapshots.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_objects.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "objects/interface/object_groups.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/model/object_placement.h"
#include "objects/model/shape_objects.h"
#include "pictures/picture_ref.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "tests/editing/clipboard/clipboard_owner.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/temp_folder.h"
#include "views/clipboard/clipboard_commands.h"
#include "views/window/view_context.h"
#include "wince/api/clipboard.h"
#include "wince/api/gdi.h"
#include "wince/api/memory.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

constexpr int32_t kObjectPropertiesStep = 30;  // undone with the object tool

// A DIB of 2 x 2 pixels, 24 bits: its header and two padded rows.
std::string TinyDib(uint32_t headerSize = 40) {
    // Two pixels of three bytes make 6 bytes, padded to 8 a row, so two rows take 16 bytes after
    // the 40 of the header.
    std::string dib(40 + 16, '\0');
    auto* b = reinterpret_cast<uint8_t*>(dib.data());
    // Only this field follows the parameter; the data keeps its full length, so a test can offer a
    // bitmap whose header size alone is wrong.
    PutU32LE(b, headerSize);
    // The offsets are those of BITMAPINFOHEADER: width, height, planes, bits a pixel and image
    // size. The compression at offset 16 stays 0, which means uncompressed, and a positive height
    // means rows from the bottom up.
    PutU32LE(b + 4, 2);
    PutU32LE(b + 8, 2);
    PutU16LE(b + 12, 1);
    PutU16LE(b + 14, 24);
    PutU32LE(b + 20, 16);
    // The padding gets values other than zero as well, so comparing whole bitmaps later also shows
    // whether the padding came through unchanged.
    for (int i = 40; i < 56; ++i) b[i] = static_cast<uint8_t>(i * 7);
    return dib;
}

// A laid-out document, its window-less view with the object tool.
struct Sheet {
    LayoutDocument d;
    DocumentView* view = nullptr;
    Sheet() {
        d.Add("text");
        // The layout comes before any object, because the helpers below link their objects to page
        // 0 and read its chain.
        EXPECT_EQ(d.Layout(), 1);
        view = CreateView(nullptr, d.doc());
        view->tool = 6;
    }
    ~Sheet() {
        // The undo steps are cleared while the view and the document still exist; the document
        // itself is a member and goes after this body has run.
        ClearDocumentUndo(d.doc());
        UnlinkView(view);
    }
    Document* doc() const { return d.doc(); }
    DocObject* Rectangle(int32_t x, int32_t y) {
        auto* shape = static_cast<ShapeObject*>(DocumentAlloc(doc(), sizeof(ShapeObject)));
        shape->kind = kObjectRectangle;
        shape->x = x;
        shape->y = y;
        shape->width = 1500;
        shape->height = 700;
        shape->orderNumber = -1;
        // An object is registered twice, in the document's object list and in the chain of its
        // page. The tests check both, since an edit could update one and miss the other. Linking
        // puts the object at the head of the chain.
        EXPECT_EQ(AddObject(doc(), shape, kAddObjectNormal), 1);
        EXPECT_EQ(LinkObjectToPage(doc(), shape, nullptr, 0, 0), 1);
        shape->page = 0;
        return shape;
    }
    void Select(DocObject* object, int extend) {
        SelectViewObject(view, object, extend);
        view->selectionKind = kSelectionObjects;
        // The count is kept by hand and only goes up here, even when extend is 0, so a test that
        // needs an exact count for a new selection has to reset it first.
        view->selectedObjectCount += 1;
    }
    // The two objects grouped by the command: the group, which is current.
    DocObject* Group(DocObject* a, DocObject* b) {
        Select(a, 0);
        Select(b, 1);
        EXPECT_EQ(GroupOrUngroupCommand(view), 1);
        return view->currentObject;
    }
    // The objects on page 0, in chain order.
    std::vector<DocObject*> OnPage() const {
        std::vector<DocObject*> objects;
        for (DocObject* o = doc()->pages[0].objects; o; o = o->next) objects.push_back(o);
        return objects;
    }
    // Returns a copy of the pointers, so a list taken earlier can be compared after the document's
    // own list has been reordered.
    std::vector<DocObject*> Listed() const {
        return std::vector<DocObject*>(doc()->objectList, doc()->objectList + doc()->objectCount);
    }
    std::vector<DocObject*> Selected() const {
        std::vector<DocObject*> objects;
        // Bit 0 of the field marks a selected object. The result follows the chain, not the order
        // in which the objects were selected.
        for (DocObject* o : OnPage())
            if (o->selected & 1) objects.push_back(o);
        return objects;
    }
    // Takes the newest undo step, while Redo takes the first step waiting to be redone, so
    // repeated calls walk back and forth through the history in order.
    int Undo() { return PerformUndoEntry(LastUndoEntry(doc()), view); }
    int Redo() { return PerformUndoEntry(FirstRedoEntry(doc()), view); }
};

using ClipboardObjects = ClipboardFixture;

// The texts of a flow's paragraphs, without its closing paragraph.
std::vector<std::string> FlowTexts(const TextFlow* flow) {
    // The loop stops at the paragraph without a successor, so a flow that holds nothing but its
    // closing paragraph gives an empty list.
    std::vector<std::string> texts;
    for (const Paragraph* p = flow->firstParagraph; p && p->next; p = p->next) texts.emplace_back(p->text, p->length);
    return texts;
}

// Three small frames on page 0 linked into one chain A -> B -> C, whose text
// of twelve lines flows through all three.
struct LinkedFrames {
    TextFrameObject* frames[3] = {};
    std::vector<std::string> text;
    explicit LinkedFrames(Sheet& s) {
        for (int i = 0; i < 12; ++i) text.push_back("line " + std::to_string(i));
        for (int i = 2; i >= 0; --i) {
            const int16_t top = static_cast<int16_t>(1000 + 1000 * i);
            // Left, top, right and bottom: the frames stand at 1000 to 1700, 2000 to 2700 and 3000
            // to 3700, one below the other without overlap.
            const int16_t rect[4] = {1000, top, 4000, static_cast<int16_t>(top + 700)};
            frames[i] = CreateFrameObject(s.doc(), s.view, rect, nullptr, 0, 0, false, 0);
        }
        // The first frame's text, one paragraph a line.
        Paragraph* at = frames[0]->flow->firstParagraph;
        for (size_t i = 0; i < text.size(); ++i) {
            Paragraph* p = at;
            // The first line uses the paragraph the new flow already has; each later one is
            // inserted behind the line before it. The closing paragraph therefore stays last, and
            // at->next is never null in the linking below.
            if (i > 0) {
                p = AllocParagraph(s.doc(), 0, 1);
                p->next = at->next;
                p->previous = at;
                // This must come before at->next is changed, because it reaches the old successor
                // through that pointer.
                at->next->previous = p;
                at->next = p;
            }
            SetParagraphTextLength(p, static_cast<uint16_t>(text[i].size()));
            std::memcpy(p->text, text[i].data(), text[i].size());
            at = p;
        }
        // The inserted paragraphs have to be numbered in sequence, so the count runs over the
        // whole flow, closing paragraph included.
        uint16_t ordinal = 0;
        for (Paragraph* p = frames[0]->flow->firstParagraph; p; p = p->next) p->ordinal = ordinal++;
        for (int i = 0; i < 2; ++i) {
            frames[i]->nextFrame = frames[i + 1];
            frames[i + 1]->previousFrame = frames[i];
        }
        // The pointers set above merely name the order. This call has to bring the frames onto one
        // flow and spread its text, which the tests confirm through the shared flow and its three
        // page records.
        EXPECT_EQ(RelinkFrameChain(s.view, frames[0], nullptr, 0), 1);
    }
    // Which frames follow which, from each frame that starts a chain.
    std::string Chains() const {
        std::string out;
        for (TextFrameObject* f : frames) {
            // A frame with a predecessor is printed as part of that one's chain, so each chain
            // appears once: with B taken out of the middle the result is \"AC B\".
            if (f->previousFrame) continue;
            if (!out.empty()) out += " ";
            for (TextFrameObject* g = f; g; g = g->nextFrame) out += static_cast<char>('A' + Index(g));
        }
        return out;
    }
    int Index(const TextFrameObject* f) const { return f == frames[0] ? 0 : f == frames[1] ? 1 : 2; }
};

}  // namespace

TEST_F(ClipboardObjects, ACopyPastedOnItsOwnPageMovesAsideAndIsSelected) {
    Sheet s;
    DocObject* original = s.Rectangle(1000, 2000);
    s.Select(original, 0);
    ASSERT_EQ(CutCopyCommand(s.view, 0), 1);
    EXPECT_EQ(TheInternalClipboard()->kind, kClipboardObject);
    EXPECT_TRUE(IsClipboardFormatAvailable(ClipboardMarkerFormat()));
    EXPECT_EQ(s.OnPage().size(), 1u);  // copying leaves the page as it was

    // Both pastes are expected at the same shifted place: the shift is counted from the copied
    // object, not from the copy pasted before.
    for (int paste = 1; paste <= 2; ++paste) {
        ASSERT_EQ(PasteCommand(s.view, 0), 1);
        const std::vector<DocObject*> onPage = s.OnPage();
        ASSERT_EQ(onPage.size(), static_cast<size_t>(1 + paste));
        DocObject* copy = s.view->currentObject;
        ASSERT_NE(copy, original);
        EXPECT_EQ(copy->kind, kObjectRectangle);
        EXPECT_EQ(copy->x, 1000 + kPastedCopyShift);
        EXPECT_EQ(copy->y, 2000 + kPastedCopyShift);
        EXPECT_EQ(copy->page, 0);
        EXPECT_TRUE(copy->selected & 1);
        EXPECT_FALSE(original->selected & 1);
        EXPECT_EQ(s.doc()->objectCount, 1 + paste);
    }
}

TEST_F(ClipboardObjects, SeveralObjectsGoTogetherIntoAnotherDocumentInTheirPlaces) {
    DocObject* first = nullptr;
    {
        Sheet source;
        first = source.Rectangle(1000, 2000);
        DocObject* second = source.Rectangle(4000, 3000);
        source.Select(first, 0);
        source.Select(second, 1);
        ASSERT_EQ(CutCopyCommand(source.view, 0), 1);
        EXPECT_EQ(TheInternalClipboard()->kind, kClipboardObjects);
        EXPECT_EQ(TheInternalClipboard()->count, 2);
    }  // closing the source keeps the copies
    // The source document is gone by now, so the clipboard has to own what its copies depend on.
    EXPECT_EQ(TheInternalClipboard()->ownsSource, 1);

    Sheet target;
    ASSERT_EQ(PasteCommand(target.view, 0), 1);
    const std::vector<DocObject*> onPage = target.OnPage();
    ASSERT_EQ(onPage.size(), 2u);
    // Adding up the positions makes the check independent of the order in which the two copies
    // stand in the chain.
    int32_t xs = 0;
    for (DocObject* o : onPage) {
        EXPECT_TRUE(o->selected & 1);
        xs += o->x;
    }
    EXPECT_EQ(xs, 1000 + 4000);  // another document: nothing to move aside from
    EXPECT_EQ(target.view->selectedObjectCount, 2);
}

TEST_F(ClipboardObjects, AnObjectPastedWithATextToolLandsOnAPage) {
    Sheet s;
    s.Select(s.Rectangle(1000, 2000), 0);
    ASSERT_EQ(CutCopyCommand(s.view, 0), 1);
    // The tool is changed after copying, so the paste meets a caret in the text instead of an
    // object selection.
    s.view->tool = 1;
    s.view->selectionKind = kSelectionCaret;
    ASSERT_EQ(PasteCommand(s.view, 0), 1);
    // The copy is in the object list and on the page, never on no page.
    ASSERT_EQ(s.doc()->objectCount, 2);
    for (int i = 0; i < s.doc()->objectCount; ++i) EXPECT_EQ(s.doc()->objectList[i]->page, 0);
    EXPECT_EQ(s.OnPage().size(), 2u);
}

TEST_F(ClipboardObjects, APictureOfAnotherProgramPastesAndGoesBackAsTheSameBitmap) {
    Sheet s;
    const std::string dib = TinyDib();
    OfferAsOtherProgram(CF_DIB, dib.data(), dib.size());
    ASSERT_EQ(PasteCommand(s.view, 0), 1);
    ASSERT_EQ(s.OnPage().size(), 1u);
    DocObject* pasted = s.OnPage()[0];
    ASSERT_EQ(pasted->kind, kObjectPicture);
    EXPECT_TRUE(pasted->selected & 1);
    auto* picture = static_cast<PictureObject*>(pasted);
    EXPECT_EQ(picture->picture.pixelWidth, 2);
    EXPECT_EQ(picture->picture.pixelHeight, 2);

    // Copied again, other programs get the bitmap they gave.
    s.Select(pasted, 0);
    ASSERT_EQ(CutCopyCommand(s.view, 0), 1);
    // The whole bitmap is compared, header and padding included, so a re-encoded picture that
    // merely looks the same would fail.
    EXPECT_EQ(ClipboardBytes(CF_DIB), dib);
    // The copy on the clipboard shares the picture's file.
    EXPECT_STREQ(static_cast<PictureObject*>(TheInternalClipboard()->data)->picture.path, picture->picture.path);
}

TEST_F(ClipboardObjects, APictureFileGoesWithTheLastCopyOnPagesClipboardAndUndo) {
    // Declared outside the blocks so that it outlives both documents and can count the files they
    // leave behind.
    IsolatedTempFolder temp;
    std::string file;
    {
        Sheet s;
        const std::string dib = TinyDib();
        OfferAsOtherProgram(CF_DIB, dib.data(), dib.size());
        ASSERT_EQ(PasteCommand(s.view, 0), 1);
        ASSERT_EQ(s.OnPage().size(), 1u);
        file = static_cast<PictureObject*>(s.OnPage()[0])->picture.path;
        EXPECT_EQ(temp.PictureFiles(), 1);
        s.Select(s.OnPage()[0], 0);
        ASSERT_EQ(CutCopyCommand(s.view, 0), 1);
        ASSERT_EQ(PasteCommand(s.view, 0), 1);
        ASSERT_EQ(PasteCommand(s.view, 0), 1);
        ASSERT_EQ(s.OnPage().size(), 3u);
        // An undo step keeps a copy of the picture it changes.
        s.view->selectedObjectCount = 0;
        s.Select(s.OnPage()[0], 0);
        ASSERT_EQ(SaveSelectedObjectsUndo(s.view, kObjectPropertiesStep), 1);
        ASSERT_EQ(UndoRedoCommand(s.view, 1), 1);
        ASSERT_EQ(UndoRedoCommand(s.view, 0), 1);
        // One file for every copy: nothing was duplicated.
        EXPECT_EQ(temp.PictureFiles(), 1);
    }  // the document closes; the clipboard still holds a copy
    EXPECT_EQ(FileExists(file.c_str()), 1);
    {
        Sheet other;
        ASSERT_EQ(PasteCommand(other.view, 0), 1);
        // With the first document closed and the clipboard emptied, the picture pasted into this
        // document is the last holder of the file.
        ClearInternalClipboard();
        EXPECT_EQ(FileExists(file.c_str()), 1) << "the pasted picture holds the file";
    }
    // Now that document is closed too, so nothing refers to the file any more and it must have
    // been deleted.
    EXPECT_EQ(temp.PictureFiles(), 0);
}

TEST_F(ClipboardObjects, ADeviceBitmapOfAnotherProgramPastesWithItsPixels) {
    Sheet s;
    // Top-down blue, green, red, unused bytes: red and green above, blue and white below.
    const uint8_t pixels[16] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, pixels);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    // Once this succeeds the bitmap belongs to the clipboard, which is why the test does not
    // delete it.
    ASSERT_NE(SetClipboardData(CF_BITMAP, bitmap), nullptr);
    CloseClipboard();

    ASSERT_EQ(PasteCommand(s.view, 0), 1);
    ASSERT_EQ(s.OnPage().size(), 1u);
    auto* picture = static_cast<PictureObject*>(s.OnPage()[0]);
    ASSERT_EQ(picture->kind, kObjectPicture);
    EXPECT_EQ(picture->picture.pixelWidth, 2);
    EXPECT_EQ(picture->picture.pixelHeight, 2);
    s.Select(picture, 0);
    ASSERT_EQ(CutCopyCommand(s.view, 0), 1);
    const std::string dib = ClipboardBytes(CF_DIB);
    ASSERT_EQ(dib.size(), 40u + 16u);
    // Bottom-up rows of blue, green, red, each row padded to four bytes.
    const std::string rows(
        "\xFF\x00\x00\xFF\xFF\xFF\x00\x00"
        "\x00\x00\xFF\x00\xFF\x00\x00\x00",
        16);
    // The lower row, blue and white, comes first, then red and green. The unused fourth byte of
    // each source pixel is dropped, and two zero bytes pad each row of six to eight.
    EXPECT_EQ(dib.substr(40), rows);
}

TEST_F(ClipboardObjects, ABrokenBitmapIsRefusedWithAMessage) {
    Sheet s;
    // The header claims 4 bytes instead of 40, while the rest of the bitmap is complete.
    const std::string broken = TinyDib(4);
    OfferAsOtherProgram(CF_DIB, broken.data(), broken.size());
    const int shown = LastMessageBox()->count;
    // The command returns 1 even though nothing is pasted, so the refusal shows in the message box
    // and the unchanged page, not in the result.
    ASSERT_EQ(PasteCommand(s.view, 0), 1);
    EXPECT_EQ(LastMessageBox()->count, shown + 1);
    char expected[128];
    // The expected text is loaded from the resources, so the test checks which message is shown
    // without depending on its wording.
    LoadResString(nullptr, kTextClipboardPictureUnreadable, expected, sizeof expected);
    EXPECT_STREQ(LastMessageBox()->text, expected);
    EXPECT_TRUE(s.OnPage().empty());
    EXPECT_EQ(s.doc()->objectCount, 0);
}

TEST_F(ClipboardObjects, CutAndDeleteTakeObjectsOffAndUndoPutsThemBackInTheirPlaces) {
    struct Case {
        const char* name;
        int mode;          // 1 cut, 2 delete
        int first, count;  // of the three objects on the page, selected
        int32_t undoType;
    };
    const Case cases[] = {
        {"cut of the middle one", 1, 1, 1, kUndoTypeCutObjects},
        {"delete of the last two", 2, 1, 2, kUndoTypeDeleteObjects},
        {"cut of all", 1, 0, 3, kUndoTypeCutObjects},
        {"delete of the first", 2, 0, 1, kUndoTypeDeleteObjects},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s;
        // Each goes to the chain's head: the last made is first.
        DocObject* back = s.Rectangle(3000, 3000);
        DocObject* middle = s.Rectangle(2000, 2000);
        const std::vector<DocObject*> all = {s.Rectangle(1000, 1000), middle, back};
        ASSERT_EQ(s.OnPage(), all);
        // For first 1 and count 2 this takes the middle and the back object, which leaves the
        // front one alone in the list built below.
        const std::vector<DocObject*> taken(all.begin() + c.first, all.begin() + c.first + c.count);
        // The index doubles as the extend argument: 0 starts the selection, and later values add
        // to it.
        for (int i = 0; i < c.count; ++i) s.Select(taken[i], i);
        std::vector<DocObject*> left = all;
        left.erase(left.begin() + c.first, left.begin() + c.first + c.count);

        if (c.mode == 1)
            ASSERT_EQ(CutCopyCommand(s.view, 1), 1);
        else
            ASSERT_EQ(DeleteSelectedContent(nullptr, s.view, 2), 1);
        EXPECT_EQ(s.OnPage(), left);
        EXPECT_EQ(s.Listed().size(), left.size());
        EXPECT_EQ(LastUndoEntry(s.doc())->type, c.undoType);
        // A delete must not fill the clipboard. The check relies on the clipboard being emptied at
        // the end of each case's removal below.
        EXPECT_EQ(TheInternalClipboard()->count, c.mode == 1 ? c.count : 0);
        ClearInternalClipboard();

        // The second round shows that a step still works after it has been undone and redone.
        // Pointers are compared, so the very same objects must return, in their old places in the
        // chain and selected again.
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(s.Undo(), 1);
            EXPECT_EQ(s.OnPage(), all);
            EXPECT_EQ(s.Listed().size(), all.size());
            EXPECT_EQ(s.Selected(), taken);
            ASSERT_EQ(s.Redo(), 1);
            EXPECT_EQ(s.OnPage(), left);
            EXPECT_EQ(s.Listed().size(), left.size());
        }
    }
}

TEST_F(ClipboardObjects, ObjectsOfKindNineRefuseACutAndStayPut) {
    Sheet s;
    DocObject* shape = s.Rectangle(1000, 1000);
    DocObject* rule = s.Rectangle(2000, 2000);
    rule->kind = kObjectRule;
    s.Select(shape, 0);
    s.Select(rule, 1);
    // One object of this kind in the selection blocks the whole removal: the rectangle selected
    // with it stays as well, and no undo step is recorded.
    EXPECT_EQ(DeleteSelectedContent(nullptr, s.view, 2), 0);
    EXPECT_EQ(s.OnPage().size(), 2u);
    EXPECT_EQ(LastUndoEntry(s.doc()), nullptr);
    rule->kind = kObjectRectangle;  // freed as what it was made as
}

TEST_F(ClipboardObjects, PastedObjectsAreRemovedByUndoAndComeBackByRedo) {
    Sheet s;
    DocObject* original = s.Rectangle(1000, 1000);
    s.Select(original, 0);
    ASSERT_EQ(CutCopyCommand(s.view, 0), 1);
    ASSERT_EQ(PasteCommand(s.view, 0), 1);
    ASSERT_EQ(s.OnPage().size(), 2u);
    DocObject* pasted = s.view->currentObject;
    EXPECT_EQ(LastUndoEntry(s.doc())->type, kUndoTypePasteObjects);

    ASSERT_EQ(s.Undo(), 1);
    EXPECT_EQ(s.OnPage(), std::vector<DocObject*>{original});
    ASSERT_EQ(s.Redo(), 1);
    EXPECT_EQ(s.OnPage().size(), 2u);
    // Redo has to bring back the same object that was pasted, not a new copy, and select it alone.
    EXPECT_EQ(s.Selected(), std::vector<DocObject*>{pasted});
    ASSERT_EQ(s.Undo(), 1);
    EXPECT_EQ(s.Listed(), std::vector<DocObject*>{original});
}

TEST_F(ClipboardObjects, StackingOrderAndObjectListOrderAreTakenBackAndForth) {
    Sheet s;
    DocObject* back = s.Rectangle(3000, 3000);
    DocObject* middle = s.Rectangle(2000, 2000);
    const std::vector<DocObject*> stacked = {s.Rectangle(1000, 1000), middle, back};
    const std::vector<DocObject*> listed = s.Listed();
    // The last one to the front of the chain, as the stacking command does.
    ASSERT_NE(SaveObjectOrderUndo(s.view, kUndoTypeStackingOrder), nullptr);
    // Linking puts an object at the head, so taking out the last one and linking it again turns
    // front, middle, back into back, front, middle.
    UnlinkObjectFromPage(s.doc(), stacked[2]);
    ASSERT_EQ(LinkObjectToPage(s.doc(), stacked[2], nullptr, 0, 0), 1);
    const std::vector<DocObject*> restacked = {stacked[2], stacked[0], stacked[1]};
    ASSERT_EQ(s.OnPage(), restacked);

    // The record holds the order as it is now, so it is taken before the swap. Unlike the stacking
    // step above, it is handed to the history by a call of its own.
    UndoRecord* order = SaveObjectListOrderUndo(s.view);
    ASSERT_NE(order, nullptr);
    ASSERT_EQ(CommitUndo(kUndoTypeObjectListOrder, order, 1), 1);
    std::swap(s.doc()->objectList[0], s.doc()->objectList[2]);
    const std::vector<DocObject*> reordered = s.Listed();

    // Steps are undone newest first, so the list order returns before the stacking order; redo
    // then goes the other way round.
    ASSERT_EQ(s.Undo(), 1);
    EXPECT_EQ(s.Listed(), listed);
    ASSERT_EQ(s.Undo(), 1);
    EXPECT_EQ(s.OnPage(), stacked);
    ASSERT_EQ(s.Redo(), 1);
    EXPECT_EQ(s.OnPage(), restacked);
    ASSERT_EQ(s.Redo(), 1);
    EXPECT_EQ(s.Listed(), reordered);
}

TEST_F(ClipboardObjects, AMoveOfTwoObjectsIsTakenBackAndRedone) {
    Sheet s;
    DocObject* back = s.Rectangle(3000, 2000);
    DocObject* front = s.Rectangle(1000, 1000);
    s.Select(front, 0);
    s.Select(back, 1);
    // The step is given the distance of the move rather than positions, and the sign matters: undo
    // has to turn 988 back into 1000 by subtracting -12.
    ASSERT_NE(SaveObjectMoveUndo(s.view, kUndoTypeMoveObjects, 30, -12), nullptr);
    // The move itself, as the object tool makes it.
    for (DocObject* o : {front, back}) o->x += 30, o->y -= 12;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(s.Undo(), 1);
        EXPECT_EQ(std::vector<int32_t>({front->x, front->y, back->x, back->y}),
                  std::vector<int32_t>({1000, 1000, 3000, 2000}));
        // The front object was made last and so heads the chain, which is why it comes first here.
        EXPECT_EQ(s.Selected(), (std::vector<DocObject*>{front, back}));
        ASSERT_EQ(s.Redo(), 1);
        EXPECT_EQ(std::vector<int32_t>({front->x, front->y, back->x, back->y}),
                  std::vector<int32_t>({1030, 988, 3030, 1988}));
    }
}

TEST_F(ClipboardObjects, LinkedFramesLeaveTheirChainWithTheTextStayingAndUndoLinksThemAgain) {
    struct Case {
        const char* name;
        int mode;                // 1 cut, 2 delete
        std::vector<int> taken;  // of A, B, C
        const char* left;        // the chains of the frames after the removal
    };
    // In the last column letters written together are one chain. Taking out B joins its neighbours
    // to AC, whereas a frame that was taken out stands alone, as does one with no neighbour left.
    const Case cases[] = {
        {"cut of the first", 1, {0}, "A BC"},
        {"delete of the middle", 2, {1}, "AC B"},
        {"cut of the last", 1, {2}, "AB C"},
        {"cut of the first two", 1, {0, 1}, "A B C"},
        {"delete of all three", 2, {0, 1, 2}, "A B C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s;
        LinkedFrames chain(s);
        TextFlow* flow = chain.frames[0]->flow;
        ASSERT_EQ(chain.Chains(), "ABC");
        // The text reaches the third frame.
        ASSERT_EQ(flow->pageCount, 3);
        // A page record alone does not show that text arrived there; a first position with a
        // paragraph does.
        ASSERT_NE(flow->pageRecords[2].firstPosition.paragraph, nullptr);
        for (size_t i = 0; i < c.taken.size(); ++i) s.Select(chain.frames[c.taken[i]], i > 0);

        if (c.mode == 1)
            ASSERT_EQ(CutCopyCommand(s.view, 1), 1);
        else
            ASSERT_EQ(DeleteSelectedContent(nullptr, s.view, 2), 1);
        EXPECT_EQ(chain.Chains(), c.left);
        // The frames left in the document keep the whole text between them.
        for (TextFrameObject* f : chain.frames) {
            // Frames still in the document must give all twelve lines, as those in one chain share
            // a flow. Removed frames are read through their old pointers, so they must still exist
            // while the undo step can bring them back; each has become block 0 of its own.
            const bool left = std::find(c.taken.begin(), c.taken.end(), chain.Index(f)) == c.taken.end();
            if (left) {
                EXPECT_EQ(FlowTexts(f->flow), chain.text) << chain.Index(f);
            } else {
                EXPECT_EQ(f->blockIndex, 0);
            }
        }

        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_EQ(s.Undo(), 1);
            ASSERT_EQ(chain.Chains(), "ABC");
            // The flow is fetched anew in each round, since undo need not bring back the flow
            // object seen before the removal.
            TextFlow* shared = chain.frames[0]->flow;
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(chain.frames[i]->flow, shared);
                // The block index is the frame's place in the chain, so A, B and C must have 0, 1
                // and 2 again, with A as the owner of the flow.
                EXPECT_EQ(chain.frames[i]->blockIndex, i);
            }
            EXPECT_EQ(shared->owner, chain.frames[0]);
            EXPECT_EQ(FlowTexts(shared), chain.text);
            ASSERT_EQ(shared->pageCount, 3);
            EXPECT_NE(shared->pageRecords[2].firstPosition.paragraph, nullptr);
            ASSERT_EQ(s.Redo(), 1);
            EXPECT_EQ(chain.Chains(), c.left);
        }
        // The cut frames would otherwise stay on the clipboard while the next case builds its own
        // document.
        ClearInternalClipboard();
    }
}

TEST_F(ClipboardObjects, FramesWithTextsOfTheirOwnAreNotJoinedIntoOneChain) {
    Sheet s;
    LinkedFrames chain(s);
    TextFrameObject* a = chain.frames[0];
    TextFrameObject* b = chain.frames[1];
    TextFrameObject* c = chain.frames[2];
    // B leaves the chain; a text of its own is typed into it.
    s.Select(b, 0);
    ASSERT_EQ(DeleteSelectedContent(nullptr, s.view, 2), 1);
    ASSERT_EQ(chain.Chains(), "AC B");
    Paragraph* typed = b->flow->firstParagraph;
    // After the removal B has an empty flow of its own; these three characters give it text that
    // joining the chain would have to merge or lose.
    ASSERT_EQ(SetParagraphTextLength(typed, 3), 1);
    std::memcpy(typed->text, "own", 3);

    // The slot asks for B to follow A with no frame behind it. Because both flows hold text, the
    // call has to return 0 and leave the chains and both texts as they are.
    FrameLinkSlot slots[] = {{b, FrameChainIndex(s.doc()->pages[0].objects, a), 0}};
    EXPECT_EQ(RestoreFrameLinks(s.view, slots, 1), 0);
    EXPECT_EQ(chain.Chains(), "AC B");
    EXPECT_EQ(FlowTexts(a->flow), chain.text);
    EXPECT_EQ(c->flow, a->flow);
    EXPECT_EQ(FlowTexts(b->flow), std::vector<std::string>{"own"});
    // A position that names no text frame links nothing.
    DocObject* shape = s.Rectangle(5000, 5000);
    slots[0] = {b, 0, FrameChainIndex(s.doc()->pages[0].objects, shape)};
    // Positions count from 1 along the page's chain, with 0 for no neighbour. The rectangle was
    // linked last, so it stands at the head.
    EXPECT_EQ(slots[0].nextFrame, 1u);
    EXPECT_EQ(RestoreFrameLinks(s.view, slots, 1), 0);
    EXPECT_EQ(chain.Chains(), "AC B");
}

TEST_F(ClipboardObjects, AGroupAndAShapeSurviveTheirDocumentClosingAndPasteElsewhere) {
    {
        Sheet source;
        DocObject* group = source.Group(source.Rectangle(1000, 2000), source.Rectangle(3000, 2000));
        DocObject* lone = source.Rectangle(1000, 5000);
        ASSERT_EQ(group->kind, kObjectGroup);
        source.Select(group, 0);
        source.Select(lone, 1);
        ASSERT_EQ(CutCopyCommand(source.view, 0), 1);
        // The group counts as one object; its two members travel inside it and are not counted.
        EXPECT_EQ(TheInternalClipboard()->count, 2);
    }
    EXPECT_EQ(TheInternalClipboard()->ownsSource, 1);
    Sheet target;
    ASSERT_EQ(PasteCommand(target.view, 0), 1);
    // The page's chain holds the group and the single rectangle, while the members hang from the
    // group and do not appear in it.
    EXPECT_EQ(target.OnPage().size(), 2u);
}

TEST_F(ClipboardObjects, AGroupPastedBesideItselfTakesItsMembersAlong) {
    Sheet s;
    DocObject* group = s.Group(s.Rectangle(1000, 2000), s.Rectangle(3000, 2500));
    ASSERT_EQ(group->kind, kObjectGroup);
    s.Select(group, 0);
    ASSERT_EQ(CutCopyCommand(s.view, 0), 1);
    ASSERT_EQ(PasteCommand(s.view, 0), 1);
    auto* copy = static_cast<GroupObject*>(s.view->currentObject);
    ASSERT_NE(copy, group);
    ASSERT_EQ(copy->kind, kObjectGroup);
    EXPECT_EQ(copy->x - group->x, kPastedCopyShift);
    EXPECT_EQ(copy->y - group->y, kPastedCopyShift);
    // Each member stands where its original stands in the original group, moved as far.
    std::vector<std::pair<int32_t, int32_t>> members;
    // Members have page positions of their own, so moving the group alone would leave them at 1000
    // and 3000. Sorting the pairs keeps the order of the member chain out of the comparison.
    for (DocObject* m = copy->firstMember; m; m = m->next) members.push_back({m->x, m->y});
    std::sort(members.begin(), members.end());
    const std::vector<std::pair<int32_t, int32_t>> expected = {{1000 + kPastedCopyShift, 2000 + kPastedCopyShift},
                                                               {3000 + kPastedCopyShift, 2500 + kPastedCopyShift}};
    EXPECT_EQ(members, expected);
}
