// The categories of the field dialog: for each place in its category list
// the kind of field it inserts, where its items come from and what its
// button does.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;

enum FieldItemSource : uint8_t {
    kItemsFromList,      // a text list, item i its parameter (or the parameter table's)
    kItemsFromPictures,  // a picture block: the previews of its pictures
    kItemsFromDatabase,  // the names of the data source's fields
};

enum FieldCategoryButton : uint8_t {
    kButtonOff,
    kButtonPicture,
    kButtonDataSource,
    kButtonPrivateData,
    kButtonBusinessData,
    kButtonDocumentInfo,
};

// Date types that a picture category inserts; kNoDateType for the others.
constexpr int8_t kNoDateType = -1;

struct FieldCategory {
    uint8_t type;  // the field dialog's type code
    uint8_t source;
    uint8_t button;
    int8_t dateType;
    int list;  // the text list or picture block
};

constexpr int kFieldCategoryCount = 17;

// The category at that place of the list, NULL beyond it.
const FieldCategory* FieldCategoryAt(int position);
// Inserts item i of the category at the cursor: the picture for the date
// categories (ignored by the others). 1 when inserted, else 0.
int InsertFieldOfCategory(Document* document, DocumentView* view, const FieldCategory* category, int item,
                          const char* picture);
// The database field of item i, cut to the last field of the document's
// loaded record, with room for the field's width in the data source.
int InsertDatabaseFieldOfDialog(Document* document, DocumentView* view, int item);
