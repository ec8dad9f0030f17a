// The sheet of a group: position, size and outer margins on the first page,
// text-flow mode, hidden and locked on the second. Positions are the page's
// own coordinates; moving the group moves its members with it.
#include "dialogs/field_tables.h"
#include "document/formats/palette.h"
#include "objects/dialogs/object_sheet.h"
#include "objects/dialogs/object_sheets.h"
#include "objects/interface/object_groups.h"
#include "objects/model/shape_objects.h"
#include "resources/resource_ids.h"

namespace {

constexpr int32_t kBoxRecords = 8;
enum GeneralField { kWrapChoice, kWrapLabel, kHidden, kLocked, kGeneralFieldCount };
constexpr int32_t kPageWidth = 296;  // the device screen's width less the frame
constexpr int32_t kPageHeight = 63;
// The icon of the text-flow mode beside its choices on the second page.
constexpr ChoicePicture kWrapPicture[] = {{1, kWrapChoice, 24, kIconTextFlowOver, 3}};

class GroupObjectSheet : public ObjectSheet {
public:
    GroupObjectSheet(Document* d, DocumentView* v, DocObject* o) : ObjectSheet(d, v, o) {
        choicePictures = kWrapPicture;
        choicePictureCount = 1;
    }

    int Create() override {
        SelectDocumentPalette(document);
        return InitWithPages(kTextGroupSheetCaption, kPageWidth, kPageHeight,
                             {kDialogGroupSizePage, kDialogGroupGeneralPage});
    }

    int DataToControls() override {
        FieldRecord* box = PageTable(0, kBoxRecords);
        FieldRecord* general = PageTable(1, kGeneralFieldCount);
        if (!box || !general) return 0;
        auto* group = static_cast<GroupObject*>(object);
        ShowObjectBox(group, group->margins, Box(box));
        general[kWrapChoice].value = WrapChoice(group);
        ShowDisplayFlags(group, &general[kHidden], &general[kLocked], nullptr);
        return 1;
    }

    int CheckPages(uint32_t) override { return 1; }

    void WriteBack() override {
        FieldRecord* box = PageTable(0, kBoxRecords);
        const FieldRecord* general = PageTable(1, kGeneralFieldCount);
        if (!box || !general) return;
        auto* group = static_cast<GroupObject*>(object);
        TakeObjectBox(group, group->margins, Box(box));
        TakeWrapChoice(group, general[kWrapChoice]);
        TakeDisplayFlags(group, &general[kHidden], &general[kLocked], nullptr);
        ReformatGroup(group);
    }

private:
    static ObjectBoxFields Box(FieldRecord* records) { return ObjectBoxFields{records, 0, 0, 0, 0}; }
};

}  // namespace

int RunGroupObjectSheet(Document* document, DocumentView* view, DocObject* group) {
    if (!document || !group || group->kind != kObjectGroup) return 0;
    GroupObjectSheet sheet(document, view, group);
    return RunObjectSheet(&sheet, nullptr, 0);
}
