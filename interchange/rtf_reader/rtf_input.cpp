// The reader's buffered input: 4096-byte blocks of the file with one byte of
// push-back, the progress figure, and the return to a place after a pre-read.
#include "base/files/file_stream.h"
#include "base/resources/message_reports.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "document/model/document.h"
#include "interchange/rtf_reader/rtf_reader_state.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/status_text.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kLargeFile = 20000000;

// Reads the next block; 0 when no byte is left (or none could be read).
int Refill(RtfReaderState* state) {
    if (state->atEnd) return 0;
    if (state->fileSize == 0) {
        // The size is measured once, for the progress figure.
        const int32_t here = FileTell(state->input);
        FileSeek(state->input, 0, 2);
        state->fileSize = FileTell(state->input);
        FileSeek(state->input, here, 0);
    }
    RtfShowProgress(state);
    const int32_t got = FileRead(state->inputBuffer, 1, kRtfInputBlock, state->input);
    // A failed read, or a file that ends before the size it had, is an
    // error, not more text: the user learns which file, and the read stops.
    if (got < 0 || (got < kRtfInputBlock && state->filePosition + got < state->fileSize)) {
        ReleaseCapture();
        SetAppCursor(kArrowCursor);
        ReportFormattedMessage(GetActiveWindow(), kTextCannotReadNamedFile, kTextGeneralErrorCaption, MB_ICONSTOP,
                               state->document->path);
        state->readFailed = 1;
        state->atEnd = 1;
        return 0;
    }
    state->filePosition += got;
    if (got < kRtfInputBlock) state->atEnd = 1;
    if (got == 0) return 0;
    state->readPosition = state->inputBuffer;
    state->bufferEnd = state->inputBuffer + got;
    return 1;
}

}  // namespace

int RtfGetCharRefill(RtfReaderState* state) {
    if (state->pushedBack) {
        state->pushedBack = 0;
        ++state->charactersRead;
        return state->lastCharacter;
    }
    if (!state->readPosition && !Refill(state)) return -1;
    const int c = *state->readPosition++;
    if (state->readPosition == state->bufferEnd) state->readPosition = nullptr;
    ++state->charactersRead;
    state->lastCharacter = c;
    return c;
}

int RtfUngetChar(RtfReaderState* state) {
    const int was = state->pushedBack;
    state->pushedBack = 1;
    --state->charactersRead;
    return was;
}

int RtfSeekInput(RtfReaderState* state, uint32_t offset) {
    state->readPosition = nullptr;
    state->pushedBack = 0;
    state->atEnd = 0;
    state->charactersRead = offset;
    state->filePosition = static_cast<int32_t>(offset);
    return FileSeek(state->input, static_cast<int32_t>(offset), 0);
}

void RtfShowProgress(RtfReaderState* state) {
    if (state->prereading) return;
    int32_t percent = 0;
    if (state->filePosition < 0) {
        percent = 100;
    } else if (state->fileSize > 0) {
        percent = state->filePosition <= kLargeFile ? state->filePosition * 100 / state->fileSize
                                                    : state->filePosition / (state->fileSize / 100);
    }
    state->progressPercent = percent > 100 ? 100 : percent;
    if (!state->progressShown) {
        LoadResString(nullptr, kTextReadingRtfProgress, state->progressText, sizeof state->progressText);
        if (HWND frame = TheProgramFacts()->frameWindow) {
            SetBusyState(frame, 0);
            state->busyEntered = 1;
        }
        state->progressShown = 1;
    }
    char shown[sizeof state->progressText + 16];
    FormatText(shown, sizeof shown, state->progressText, state->progressPercent);
    SetStatusText(kStatusMessageField, shown, 1);
}
