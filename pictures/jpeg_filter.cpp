/*
 * Decodes JPEG streams into a picture and encodes pictures through libjpeg, with source,
 * destination and error managers that work on picture streams. Import and Export set up the
 * managers and the setjmp return point, then call DecodeJpeg or EncodeJpeg; a fatal libjpeg error
 * jumps back to them, and the normal and the error path share one cleanup. longjmp runs no
 * destructors, so the code in between holds plain pointers and leaves the freeing to Import and
 * Export. libjpeg counts rows from the top and pictures from the bottom, so rows are turned on the
 * way.
 */
#include "pictures/jpeg_filter.h"

// clang-format off
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "base/files/safe_save.h"
#include "base/memory/allocator.h"
#include "pictures/picture_reader.h"
#include "pictures/pixel_rows.h"

namespace {

constexpr int32_t kBlockSize = 4096;

// libjpeg reports a fatal error by calling error_exit, which must not return:
// it jumps back to the operation that set the return point.
struct ErrorRecord {
    // This must stay the first member: JpegErrorExit casts info->err, which points here, back to
    // the whole record.
    jpeg_error_mgr manager;
    jmp_buf returnPoint;
};

void JpegErrorExit(j_common_ptr info) {
    auto* record = reinterpret_cast<ErrorRecord*>(info->err);
    longjmp(record->returnPoint, 1);
}

// Replaces libjpeg's default, which prints its messages to stderr.
void JpegQuietMessage(j_common_ptr) {}

struct StreamSource {
    // Kept first because the callbacks cast info->src back to StreamSource; StreamDestination
    // relies on the same layout.
    jpeg_source_mgr manager;
    PictureStream* stream;
    JOCTET buffer[kBlockSize];
};

void InitSource(j_decompress_ptr) {}

// Refills the buffer from its start. It returns TRUE even at the end of the data, so libjpeg is
// never asked to suspend.
boolean FillInputBuffer(j_decompress_ptr info) {
    auto* source = reinterpret_cast<StreamSource*>(info->src);
    int32_t n = ReadPictureData(source->buffer, 1, kBlockSize, source->stream);
    if (n <= 0) {
        // A file that ends early is ended with an end-of-image marker, as
        // libjpeg's own file source does: what was decoded is kept.
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        n = 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = static_cast<size_t>(n);
    return TRUE;
}

// A skip may be longer than the buffer: with 1000 bytes held and full reads, skipping 10000 uses
// those, two blocks of 4096 and 808 bytes of a third. A count of 0 or less does nothing.
void SkipInputData(j_decompress_ptr info, long count) {
    auto* source = reinterpret_cast<StreamSource*>(info->src);
    while (count > 0) {
        if (source->manager.bytes_in_buffer == 0) FillInputBuffer(info);
        const long n = count < static_cast<long>(source->manager.bytes_in_buffer)
                           ? count
                           : static_cast<long>(source->manager.bytes_in_buffer);
        source->manager.next_input_byte += n;
        source->manager.bytes_in_buffer -= static_cast<size_t>(n);
        count -= n;
    }
}

// There is nothing to release, as Import closes the stream.
void TermSource(j_decompress_ptr) {}

struct StreamDestination {
    jpeg_destination_mgr manager;
    PictureStream* stream;
    JOCTET buffer[kBlockSize];
};

void InitDestination(j_compress_ptr info) {
    auto* target = reinterpret_cast<StreamDestination*>(info->dest);
    target->manager.next_output_byte = target->buffer;
    target->manager.free_in_buffer = kBlockSize;
}

boolean EmptyOutputBuffer(j_compress_ptr info) {
    auto* target = reinterpret_cast<StreamDestination*>(info->dest);
    // The whole block is written whatever free_in_buffer says: libjpeg calls this when the buffer
    // is full and does not promise that the field is current. ERREXIT leaves through JpegErrorExit
    // and does not return.
    if (!WritePictureBytes(target->buffer, kBlockSize, target->stream)) ERREXIT(info, JERR_FILE_WRITE);
    InitDestination(info);
    return TRUE;
}

void TermDestination(j_compress_ptr info) {
    auto* target = reinterpret_cast<StreamDestination*>(info->dest);
    // With 4000 bytes still free, 96 are left to write. jpeg_finish_compress makes this call, so
    // it does not happen after an error.
    const uint32_t held = kBlockSize - static_cast<uint32_t>(target->manager.free_in_buffer);
    if (!WritePictureBytes(target->buffer, held, target->stream)) ERREXIT(info, JERR_FILE_WRITE);
}

// CMYK samples into blue, green, red. Adobe's writers store the inks
// inverted (0 full ink), which their marker tells.
void CmykRowToBgr(const JSAMPLE* cmyk, uint8_t* bgr, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        // From here on 255 means no ink, whichever way the samples were stored.
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        // Yellow governs blue, magenta green and cyan red, each scaled by black and rounded: c =
        // 200 and k = 128 give red (25600 + 127) / 255 = 100.
        bgr[0] = static_cast<uint8_t>((y * k + 127) / 255);
        bgr[1] = static_cast<uint8_t>((m * k + 127) / 255);
        bgr[2] = static_cast<uint8_t>((c * k + 127) / 255);
    }
}

// Decodes into the picture; the caller has set the return point.
int DecodeJpeg(jpeg_decompress_struct* info, DibPicture* p, int flags, JSAMPLE* volatile* cmykRow) {
    jpeg_read_header(info, TRUE);
    const int components = info->num_components;
    if (info->image_width < 1 || info->image_width > kMaxJpegSide || info->image_height < 1 ||
        info->image_height > kMaxJpegSide || info->data_precision != 8 ||
        (components != 1 && components != 3 && components != 4))
        return 0;
    const bool grey = components == 1;
    if (!SetPictureSize(p, static_cast<int32_t>(info->image_width), static_cast<int32_t>(info->image_height),
                        grey ? 8 : 24, grey ? 256 : 0))
        return 0;
    if (flags & kImportHeaderOnly) return 1;
    const bool cmyk = components == 4;
    // This belongs between jpeg_read_header, which sets a default, and jpeg_start_decompress,
    // which acts on the choice. JCS_EXT_BGR is the picture's own byte order, so colour rows need
    // no conversion afterwards.
    info->out_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGR;
    if (!AllocPictureBits(p)) return 0;
    if (grey)
        for (int i = 0; i < 256; ++i)
            p->palette[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    jpeg_start_decompress(info);
    JSAMPLE* cmykSamples = nullptr;
    if (cmyk) {
        // Kept where the caller frees it even when libjpeg jumps out.
        cmykSamples = static_cast<JSAMPLE*>(MemAlloc(info->output_width * 4));
        *cmykRow = cmykSamples;
        if (!cmykSamples) return 0;
    }
    const int32_t height = PictureHeight(p);
    while (info->output_scanline < info->output_height) {
        // Rows come top first and go straight to their place in the bottom-up picture.
        uint8_t* row = PictureRow(p, height - 1 - static_cast<int32_t>(info->output_scanline));
        JSAMPROW target = cmyk ? cmykSamples : row;
        if (jpeg_read_scanlines(info, &target, 1) != 1) break;
        if (cmyk) CmykRowToBgr(cmykSamples, row, info->output_width, info->saw_Adobe_marker);
    }
    jpeg_finish_decompress(info);
    return 1;
}

// Writes the picture at quality 100; libjpeg's errors jump out of here.
void EncodeJpeg(jpeg_compress_struct* info, StreamDestination* writer, PictureStream* stream, const DibPicture* p) {
    writer->stream = stream;
    writer->manager.init_destination = InitDestination;
    writer->manager.empty_output_buffer = EmptyOutputBuffer;
    writer->manager.term_destination = TermDestination;
    info->dest = &writer->manager;
    info->image_width = static_cast<JDIMENSION>(PictureWidth(p));
    info->image_height = static_cast<JDIMENSION>(PictureHeight(p));
    info->input_components = 3;
    info->in_color_space = JCS_EXT_BGR;
    // The defaults depend on in_color_space, so that is set before, and they reset the quality, so
    // that is set after. TRUE in jpeg_set_quality limits the quantisation values to what baseline
    // JPEG allows.
    jpeg_set_defaults(info);
    jpeg_set_quality(info, 100, TRUE);
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = PictureRow(p, PictureHeight(p) - 1 - static_cast<int32_t>(info->next_scanline));
        jpeg_write_scanlines(info, &row, 1);
    }
    // Sends the remaining data through TermDestination, which can still fail and jump out.
    jpeg_finish_compress(info);
}

}  // namespace

int JpegImageFile::Import(const char* source, uint32_t offset, uint32_t length, int flags) {
    PictureStream* stream = OpenImportSource(source, offset, length, flags, false);
    if (!stream) return 0;
    auto* reader = static_cast<StreamSource*>(MemAlloc(sizeof(StreamSource)));
    if (!reader) {
        ClosePictureFile(stream);
        return 0;
    }
    jpeg_decompress_struct info{};
    ErrorRecord error;
    // The error manager has to be in place before jpeg_create_decompress, which can itself fail;
    // the zeroed info lets jpeg_destroy_decompress run even then.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegErrorExit;
    error.manager.output_message = JpegQuietMessage;
    // Locals changed after the return point are volatile so that they hold after a jump.
    JSAMPLE* volatile cmykRow = nullptr;
    volatile int result = 0;
    if (setjmp(error.returnPoint) == 0) {
        jpeg_create_decompress(&info);
        reader->stream = stream;
        reader->manager.init_source = InitSource;
        reader->manager.fill_input_buffer = FillInputBuffer;
        reader->manager.skip_input_data = SkipInputData;
        reader->manager.resync_to_restart = jpeg_resync_to_restart;
        reader->manager.term_source = TermSource;
        info.src = &reader->manager;
        result = DecodeJpeg(&info, &picture, flags, &cmykRow);
    }
    // Reached after a normal return and after a jump alike; after a jump result is still 0.
    jpeg_destroy_decompress(&info);
    if (!result && !(flags & kImportHeaderOnly)) FreeFilterBits(&picture);
    MemFree(cmykRow);
    MemFree(reader);
    ClosePictureFile(stream);
    return result;
}

int JpegImageFile::Export(const char* path, int) {
    // Pictures of other depths are written from a true-colour copy; the picture handed in stays as it is.
    DibPicture* copy = nullptr;
    const DibPicture* p = TrueColourOf(&picture, &copy);
    if (!p) return 0;
    SaveTarget target;
    PictureStream* stream = BeginPictureFile(path, &target);
    auto* writer = stream ? static_cast<StreamDestination*>(MemAlloc(sizeof(StreamDestination))) : nullptr;
    // Volatile because it changes after setjmp and is read after a possible jump. It turns true
    // only once EncodeJpeg has returned, so an error or a failed allocation reaches EndPictureFile
    // as false.
    volatile bool ok = false;
    if (writer) {
        jpeg_compress_struct info{};
        ErrorRecord error;
        info.err = jpeg_std_error(&error.manager);
        error.manager.error_exit = JpegErrorExit;
        error.manager.output_message = JpegQuietMessage;
        if (setjmp(error.returnPoint) == 0) {
            jpeg_create_compress(&info);
            EncodeJpeg(&info, writer, stream, p);
            ok = true;
        }
        jpeg_destroy_compress(&info);
    }
    MemFree(writer);
    FreePicture(copy);
    return stream ? EndPictureFile(stream, &target, ok) : 0;
}
