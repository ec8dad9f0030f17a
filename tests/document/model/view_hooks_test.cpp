// The model's calls into the views take their stated defaults while no views
// are registered, so that the model keeps working without them.
#include "document/model/view_hooks.h"

#include <gtest/gtest.h>

#include "document/model/document_view.h"
#include "document/model/text_position.h"

namespace {

// The model's tests link no views: nothing registers these tables.
TEST(ViewHooks, WithoutViewsTheModelGoesOn) {
    DocumentView view{};
    TextPosition position{};
    EXPECT_EQ(SetViewSelection(nullptr, &view, &position, &position), 0) << "not attached";
    EXPECT_EQ(CollapseViewSelection(&view, 1, 0), 0);
    EXPECT_EQ(AcquireViewContext(&view), nullptr);
    // Loops that give a view's context back until its count is spent must end.
    view.lockCount = 2;
    ReleaseViewContext(&view);
    EXPECT_EQ(view.lockCount, 1);
    int32_t x = 40, y = 50;
    EXPECT_EQ(WindowPointToBlock(nullptr, &view, &x, &y), 0);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 50);
}

}  // namespace
