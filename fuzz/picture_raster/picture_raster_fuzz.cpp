// Sun raster, ILBM, GEM IMG and Netpbm pictures read from damaged bytes: every accepted picture is whole.
#include "fuzz/support/picture_target.h"
#include "pictures/raster_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzPictureFilter<RasterImageFile>(data, size);
}
