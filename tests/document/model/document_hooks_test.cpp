// The model's calls into the layers above take their stated defaults while
// nothing is registered (the model's tests link none of them): what needs a
// higher layer fails and says so, nobody is asked, and nothing of the
// document is lost or left behind.
#include "document/model/document_hooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/flow_layout_hooks.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "objects/model/object_placement.h"
#include "objects/model/shape_objects.h"
#include "tests/support/document_ptr.h"
#include "tests/support/program_resources.h"

namespace {

// Documents read their default style names by number.
const auto* const programResources = ::testing::AddGlobalTestEnvironment(new ProgramResourcesEnvironment);

// A rectangle hung on the first section's page-object list.
DocObject* PageObject(Document* document) {
    auto* shape = static_cast<ShapeObject*>(DocumentAlloc(document, sizeof(ShapeObject)));
    if (!shape) return nullptr;
    shape->kind = kObjectRectangle;
    shape->flags = kObjectPageObject;
    shape->width = shape->height = 500;
    shape->orderNumber = -1;
    if (AddObject(document, shape, kAddObjectRenumber) != 1) return nullptr;
    return AddSectionPageObject(document, 0, shape) ? shape : nullptr;
}

bool Listed(const Document* document, const DocObject* object) {
    for (int i = 0; i < document->objectCount; ++i)
        if (document->objectList[i] == object) return true;
    return false;
}

int SectionsInUse(const Document* document) {
    int count = 0;
    for (int i = 0; i < document->sections.count; ++i)
        if (!(document->sections.records[i].flags & kSectionFree)) ++count;
    return count;
}

TEST(DocumentHooks, WithNothingRegisteredWhatNeedsTheLayersAboveFailsAndNothingIsLost) {
    DocumentPtr document(CreateDocument(nullptr, 0));
    DocumentPtr target(CreateDocument(nullptr, 0));
    ASSERT_NE(document, nullptr);
    ASSERT_NE(target, nullptr);
    DocObject* object = PageObject(document.get());
    ASSERT_NE(object, nullptr);
    Document* d = document.get();
    struct Case {
        const char* what;
        std::function<int()> run;
        int expected;
    } const cases[] = {
        // No document window can read a file: the read fails, it is not taken for done.
        {"a file read into a view without a window",
         [&] {
             DocumentView view{};
             view.document = d;
             return ReadIntoHiddenView(d, &view, "\\tmp\\letter.qwd", 0);
         },
         0},
        // No formatter queues the flow: the caller learns that nothing will lay it out.
        {"a flow laid out again", [&] { return RequestFlowLayout(d->mainFlow, nullptr, 0); }, 0},
        // Nobody can copy the objects of its lists: the copy is refused whole.
        {"a section with page objects copied", [&] { return CopySectionBetweenDocuments(d, target.get(), 0); }, -1},
        // Nobody destroys objects: the object stays, listed and on its page.
        {"an object let go of", [&] { return DestroyDocumentObject(d, object); }, 0},
        // The message is shown nowhere, and the narrow flow is refused.
        {"a frame flow narrower than its indents",
         [&] {
             ParaFormat format = d->paraFormats.records[0];
             format.leftIndent = 2000;
             const int indented = InternParagraphFormat(d, &format, 0);
             const int16_t geometry[kFlowGeometryWords] = {0, 0, 1000, 1000, 0, 0, 0, 0};
             return CreateTextFlow(d, 0, geometry, kFlowFrame, nullptr, static_cast<int16_t>(indented)) ? 1 : 0;
         },
         0},
    };
    const int targetSections = SectionsInUse(target.get());
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
    EXPECT_EQ(SectionsInUse(target.get()), targetSections) << "the refused copy leaves no section behind";
    EXPECT_TRUE(Listed(d, object));
    EXPECT_EQ(GetSectionPageObjectList(d, 0, 0)->objects, object);
    // Released without views, formatter or clipboard, the document goes whole
    // (the sanitizer sees what it would leave behind).
    document.reset();
}

}  // namespace
