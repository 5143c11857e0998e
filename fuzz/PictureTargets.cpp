// Downloaded pictures, decoded as the cross-promotion's downloader decodes them before it keeps a file.
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "platform/PictureDecoder.h"

namespace fuzz {
// PNG and JPEG alike: downloads are named by hash, so the decoder goes by the bytes, never by the name.
void FuzzPicture(std::string_view input) {
    const platform::DecodedPicture picture = platform::PictureDecoding(WriteScratchFile("download", input)).Take();
    if (picture.texture) picture.texture->surface();
}

}  // namespace fuzz
