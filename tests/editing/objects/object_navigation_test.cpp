/*
 * Steps a view from one document object to the next with SelectNextObject, forwards for true and
 * backwards for false, and checks where it lands. The list is treated as a ring, and a view
 * without a current object starts from the end that fits the direction. Which objects count as
 * stops depends on the view's tool, the object's kind and flags, and whether a frame continues
 * another one's text. A step changes the view's current object and, depending on the object, its
 * flow, selection and scroll position.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/memory/pool.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/object_navigation.h"
#include "tests/support/test_document.h"
#include "tests/support/test_flow.h"

namespace {

// Every kind gets the size of a text frame, so the callers may cast the result to TextFrameObject.
// The memory comes from the document's pool and is not freed singly. The tests expect objects to
// be visited in the order of these calls, and the name must fit the object's name field.
DocObject* Listed(Document* document, uint8_t kind, const char* name) {
    auto* object = static_cast<DocObject*>(PoolAlloc(document->textPool, sizeof(TextFrameObject)));
    object->kind = kind;
    object->orderNumber = -1;
    std::strcpy(object->name, name);
    AddObject(document, object, kAddObjectBulk);
    return object;
}

// A document with a main text and four objects in the order frame, picture, check box, rectangle.
// The expected stops in the tests follow from this order.
struct Objects : TestDocument {
    TextFlow* main;
    DocObject* frame;
    DocObject* picture;
    DocObject* checkBox;
    DocObject* rectangle;
    TextFlow* frameFlow;
    Objects() {
        main = MakeTextFlow(&doc, kFlowMain, {"main text"}, &doc);
        doc.mainFlow = main;
        frame = Listed(&doc, kObjectTextFrame, "Frame");
        picture = Listed(&doc, kObjectPicture, "Picture");
        checkBox = Listed(&doc, kObjectCheckBox, "Check");
        rectangle = Listed(&doc, kObjectRectangle, "Box");
        frameFlow = MakeTextFlow(&doc, kFlowFrame, {"in the frame"}, frame);
        // Frame and flow must know each other: the flow was made with the frame as its owner, and
        // stepping onto the frame enters the text through this pointer.
        static_cast<TextFrameObject*>(frame)->flow = frameFlow;
    }
    // This body runs before the base class destroys the document, so the flows are freed while it
    // still exists.
    ~Objects() {
        FreeTextFlow(frameFlow);
        FreeTextFlow(main);
    }
};

}  // namespace

TEST(ObjectNavigation, TextModeStepsOnlyThroughTextAndFormObjectsAndWraps) {
    Objects doc;
    DocumentView view = MakeView(doc.get(), doc.main);
    ASSERT_EQ(SelectNextObject(&view, true), 1);
    EXPECT_EQ(view.currentObject, doc.frame);
    // The frame is entered: its whole text is selected.
    EXPECT_EQ(view.currentFlow, doc.frameFlow);
    EXPECT_EQ(view.selectionKind, kSelectionText);
    // The selection ends behind the last of the 12 characters of "in the frame".
    EXPECT_EQ(view.cursor.position.offset, 12);

    ASSERT_EQ(SelectNextObject(&view, true), 1);  // the picture is passed over
    EXPECT_EQ(view.currentObject, doc.checkBox);
    EXPECT_EQ(view.selectionKind, kSelectionObjects);  // selected, not entered
    EXPECT_EQ(doc.checkBox->selected & 1, 1);
    EXPECT_EQ(doc.frame->selected & 1, 0);

    ASSERT_EQ(SelectNextObject(&view, true), 1);  // past the rectangle back to the start
    EXPECT_EQ(view.currentObject, doc.frame);
    // Backwards from the first object the search wraps to the end, passes the rectangle and stops
    // at the check box.
    ASSERT_EQ(SelectNextObject(&view, false), 1);
    EXPECT_EQ(view.currentObject, doc.checkBox);

    view.currentObject = nullptr;
    ASSERT_EQ(SelectNextObject(&view, false), 1);  // from the end
    EXPECT_EQ(view.currentObject, doc.checkBox);
}

TEST(ObjectNavigation, ObjectToolReachesEveryObjectExceptExcludedOnes) {
    Objects doc;
    DocumentView view = MakeView(doc.get(), doc.main);
    view.tool = 6;
    view.zoom = 1200;
    doc.picture->displayFlags |= kObjectNotCycled;
    doc.rectangle->x = 2400;
    doc.rectangle->y = 3600;
    view.currentObject = doc.checkBox;
    ASSERT_EQ(SelectNextObject(&view, true), 1);
    EXPECT_EQ(view.currentObject, doc.rectangle);
    // Without a window nothing fits beside the origin: horizontally the right
    // edge is reached in whole steps of 300 units, vertically with a margin.
    const int32_t right = 2400 + doc.rectangle->width;
    EXPECT_GE(view.scrollX, right);
    // The two bounds leave room for one multiple of 300. With a right edge of 2500, for example,
    // 2500 to 2799 is allowed, and 2700 is the step in it.
    EXPECT_LT(view.scrollX, right + 300);
    EXPECT_EQ(view.scrollY, 3600 - 120);
    ASSERT_EQ(SelectNextObject(&view, false), 1);
    EXPECT_EQ(view.currentObject, doc.checkBox);
    ASSERT_EQ(SelectNextObject(&view, false), 1);
    EXPECT_EQ(view.currentObject, doc.frame);  // the picture is excluded

    // Page objects are left out while the document's option bit 0x100 is set.
    doc.rectangle->flags |= kObjectPageObject;
    // The rectangle was a stop earlier in this test. With both its own flag and the document's
    // option set it is passed over, so the step from the check box wraps to the frame.
    doc->options |= kDocPageObjectsLocked;
    view.currentObject = doc.checkBox;
    ASSERT_EQ(SelectNextObject(&view, true), 1);
    EXPECT_EQ(view.currentObject, doc.frame);
}

TEST(ObjectNavigation, NothingEligibleChangesNothing) {
    TestDocument doc;
    TextFlow* main = MakeTextFlow(doc.get(), kFlowMain, {"text"}, doc.get());
    doc->mainFlow = main;
    DocumentView view = MakeView(doc.get(), main);
    EXPECT_EQ(SelectNextObject(&view, true), 0);
    Listed(doc.get(), kObjectPicture, "Picture");
    // The list is no longer empty, but a picture is no stop in text mode. The search has to end
    // after one round instead of circling for ever.
    EXPECT_EQ(SelectNextObject(&view, true), 0);
    EXPECT_EQ(view.currentObject, nullptr);
    // The list is left marked as sorted even though no object was chosen.
    EXPECT_EQ(doc->objectsSorted, 1);
    FreeTextFlow(main);
}

// A chain of three linked frames is one stop: the frames that continue its
// text, however many stand together in the list, are passed over.
TEST(ObjectNavigation, FramesContinuingAChainAreNoStops) {
    TestDocument doc;
    TextFlow* main = MakeTextFlow(doc.get(), kFlowMain, {"text"}, doc.get());
    doc->mainFlow = main;
    auto* first = static_cast<TextFrameObject*>(Listed(doc.get(), kObjectTextFrame, "First"));
    auto* second = static_cast<TextFrameObject*>(Listed(doc.get(), kObjectTextFrame, "Second"));
    auto* third = static_cast<TextFrameObject*>(Listed(doc.get(), kObjectTextFrame, "Third"));
    DocObject* checkBox = Listed(doc.get(), kObjectCheckBox, "Check");
    // The text belongs to the first frame; the other two are tied to it through previousFrame
    // alone, which is what marks them as continuations.
    first->flow = MakeTextFlow(doc.get(), kFlowFrame, {"linked text"}, first);
    second->previousFrame = first;
    third->previousFrame = second;
    DocumentView view = MakeView(doc.get(), main);

    view.currentObject = first;
    ASSERT_EQ(SelectNextObject(&view, true), 1);
    EXPECT_EQ(view.currentObject, checkBox);
    // Backwards the third and second frames come first, and both must be passed to reach the head
    // of the chain.
    ASSERT_EQ(SelectNextObject(&view, false), 1);
    EXPECT_EQ(view.currentObject, first);
    view.currentObject = nullptr;
    ASSERT_EQ(SelectNextObject(&view, false), 1);
    EXPECT_EQ(view.currentObject, checkBox);
    FreeTextFlow(first->flow);
    FreeTextFlow(main);
}
