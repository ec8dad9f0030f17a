#include "document/formats/sections.h"

#include "document/formats/format_table.h"
#include "formatdialogs/section_page_lists.h"

namespace {

// The section table is one pool block like every format table.
constexpr int32_t kMaxSections = kLargestPoolBlock / sizeof(Section);

}  // namespace

int AddSection(Document* document, const Section* section) {
  DocumentPool<Section>* pool = &document->sections;
  for (int32_t i = 0; i < pool->count; ++i) {
    if (pool->records[i].flags & kSectionFree) {
      pool->records[i] = *section;
      return i;
    }
  }
  Section* slot;
  if (!pool->records) {
    // The first record reports running out of memory itself.
    slot = static_cast<Section*>(DocumentAllocSmall(document, sizeof(Section)));
    if (!slot) return -1;
    pool->records = slot;
    pool->count = 1;
  } else {
    slot = GrowPool(document, pool, kMaxSections);
    if (!slot) return -1;
  }
  *slot = *section;
  return pool->count - 1;
}

void ReleaseSection(Document* document, int index) {
  if (index < 0 || index >= document->sections.count) return;
  Section* section = &document->sections.records[index];
  FreeSectionPageObjectLists(document, section);
  section->flags |= kSectionFree;
}

int CopySectionBetweenDocuments(Document* source, Document* target, int index) {
  if (index < 0 || index >= source->sections.count) return -1;
  const Section& original = source->sections.records[index];
  Section copy = original;
  copy.pageObjectLists = nullptr;
  copy.listCount = 0;
  int added = AddSection(target, &copy);
  if (added < 0 || !original.pageObjectLists) return added;
  PageObjectList* lists =
      CopyPageObjectLists(source, target, original.pageObjectLists, original.listCount, added);
  if (!lists) {
    ReleaseSection(target, added);
    return -1;
  }
  target->sections.records[added].pageObjectLists = lists;
  target->sections.records[added].listCount = original.listCount;
  return added;
}
