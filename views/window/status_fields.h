// The status fields of the view: line and column, columns, section, page and
// the insert or overwrite state, refreshed in the idle step or on request.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;

// The status field of the page number and the page count.
constexpr int kStatusPage = 7773;

// Set when the fields must be refreshed at the next idle step.
int32_t& StatusRefreshPending();

void RefreshStatusFields(DocumentView* view, int force);
// 1 for the view whose cursor the status fields show: the active view of a document frame.
int ShowsStatusFields(const DocumentView* view);
// 1 when the view shows the status fields, a refresh waits and the cursor's
// geometry is known: the idle step has the fields to refresh.
int StatusFieldsWaitFor(const DocumentView* view);
void ShowPageStatus(Document* document, int page, int pageCount, int updateNow);
void RequestStatusRefresh();
// A status text of one or two numbers; empty when the text does not take them.
void FormatStatus(char* out, uint32_t size, uint32_t textNumber, int a, int b, int count);
