/*
 * Maps a place in the field dialog's category list to the kind of field it stands for and inserts
 * the chosen item as such a field. A caller gets the table entry with FieldCategoryAt, fills its
 * item list from the source and list named there, and passes the entry back with the item number.
 * Most types lead to an insertion function of their own, while the date and time types share one
 * path that needs a picture instead of an item.
 */
#include "fields/dialogs/field_categories.h"

#include "document/model/document.h"
#include "fields/kinds/field_insertion.h"
#include "fields/merge_database.h"
#include "resources/resource_ids.h"

namespace {

// These codes are not positions in the category list: record information stands at position 5
// there but has code 11, and the page number at position 6 has code 5. Code that has a position
// must go through FieldCategoryAt.
enum TypeCode : uint8_t {
    kTypeNumbering = 0,
    kTypeCreateDate = 1,
    kTypeCreateTime = 2,
    kTypeFileName = 3,
    kTypeDatabase = 4,
    kTypePageNumber = 5,
    kTypeSectionNumber = 6,
    kTypeDate = 7,
    kTypeTime = 8,
    kTypePrivateData = 9,
    kTypeBusinessData = 10,
    kTypeRecordInfo = 11,
    kTypePageCount = 12,
    kTypeSummary = 13,
    kTypeSaveDate = 14,
    kTypeSaveTime = 15,
    kTypeNamePart = 16,
};

constexpr int kBlankSuppressed = 1;

// In the order of the category list's texts.
const FieldCategory kCategories[kFieldCategoryCount] = {
    {kTypeNumbering, kItemsFromList, kButtonOff, kNoDateType, kListNumberingFieldStyles},
    {kTypeCreateDate, kItemsFromPictures, kButtonPicture, 0, kListDatePictures},
    {kTypeCreateTime, kItemsFromPictures, kButtonPicture, 1, kListTimePictures},
    {kTypeFileName, kItemsFromList, kButtonOff, kNoDateType, kListFileNameItems},
    {kTypeDatabase, kItemsFromDatabase, kButtonDataSource, kNoDateType, 0},
    {kTypeRecordInfo, kItemsFromList, kButtonOff, kNoDateType, kListRecordInfoItems},
    {kTypePageNumber, kItemsFromList, kButtonOff, kNoDateType, kListPageNumberStyles},
    {kTypePageCount, kItemsFromList, kButtonOff, kNoDateType, kListPageNumberStyles},
    {kTypeSectionNumber, kItemsFromList, kButtonOff, kNoDateType, kListPageNumberStyles},
    {kTypeDate, kItemsFromPictures, kButtonPicture, 2, kListDatePictures},
    {kTypeTime, kItemsFromPictures, kButtonPicture, 3, kListTimePictures},
    {kTypePrivateData, kItemsFromList, kButtonPrivateData, kNoDateType, kListPrivateDataItems},
    {kTypeBusinessData, kItemsFromList, kButtonBusinessData, kNoDateType, kListBusinessDataItems},
    {kTypeSummary, kItemsFromList, kButtonDocumentInfo, kNoDateType, kListSummaryItems},
    {kTypeSaveDate, kItemsFromPictures, kButtonPicture, 4, kListDatePictures},
    {kTypeSaveTime, kItemsFromPictures, kButtonPicture, 5, kListTimePictures},
    {kTypeNamePart, kItemsFromList, kButtonOff, kNoDateType, kListNamePartNames},
};

// The user-data field numbers in the order of the private and business lists.
const uint8_t kPrivateFields[] = {0, 1, 22, 2, 3, 4, 5, 8, 6, 7, 9};
// A row of the list is translated to a stored field number, since the two orders differ: row 2 is
// field 23 and row 3 is field 12. A new row in the text list needs its number at the same place
// here.
const uint8_t kBusinessFields[] = {10, 11, 23, 12, 13, 14, 15, 16, 17, 20, 18, 19, 21};

// N is deduced from the array, so the bound follows the table's length; a row beyond it inserts
// nothing.
template <size_t N>
int UserDataField(Document* document, DocumentView* view, const uint8_t (&fields)[N], int item) {
    if (item < 0 || item >= static_cast<int>(N)) return 0;
    return InsertUserDataField(document, view, fields[item]);
}

}  // namespace

const FieldCategory* FieldCategoryAt(int position) {
    if (position < 0 || position >= kFieldCategoryCount) return nullptr;
    return &kCategories[position];
}

int InsertDatabaseFieldOfDialog(Document* document, DocumentView* view, int item) {
    int field = item;
    const int32_t loaded = document->fieldNames.count;
    // With 5 loaded names, item 9 becomes 4. With none loaded there is no upper bound to apply and
    // the item passes unchanged, apart from a negative one, which becomes 0.
    if (loaded > 0 && field >= loaded) field = loaded - 1;
    if (field < 0) field = 0;
    return InsertDatabaseFieldCode(view, field, MergeFieldCapacity(document, field), kBlankSuppressed);
}

int InsertFieldOfCategory(Document* document, DocumentView* view, const FieldCategory* category, int item,
                          const char* picture) {
    if (!category || item < 0) return 0;
    switch (category->type) {
        case kTypeNumbering:
            return InsertNumberingField(view, item);
        case kTypeFileName:
            return InsertFileNameField(document, view, item);
        case kTypeDatabase:
            return InsertDatabaseFieldOfDialog(document, view, item);
        case kTypePageNumber:
            return InsertPageNumberField(view, 0, item);
        // Section and page numbers share one function and differ only in its second argument; the
        // item is the number style in both.
        case kTypeSectionNumber:
            return InsertPageNumberField(view, 1, item);
        case kTypePageCount:
            return InsertPageCountField(view, 0, item);
        case kTypePrivateData:
            return UserDataField(document, view, kPrivateFields, item);
        case kTypeBusinessData:
            return UserDataField(document, view, kBusinessFields, item);
        case kTypeRecordInfo:
            return InsertRecordNumberField(view, item);
        case kTypeSummary:
            return InsertSummaryField(document, view, item);
        case kTypeNamePart:
            return InsertNamePartField(document, view, item);
        // Creation, current and saved dates and times have no case of their own and go on to the
        // shared path below.
        default:
            break;
    }
    // The item plays no part here: the picture sets the look and dateType, 0 to 5, tells which
    // date or time is meant. A category without a date type ends here with 0.
    if (category->dateType == kNoDateType || !picture) return 0;
    return InsertDateTimeField(view, picture, 0, category->dateType);
}
