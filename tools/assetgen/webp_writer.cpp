// Lossless WebP through libwebp.
#include "webp_writer.h"

#include <fstream>
#include <webp/encode.h>

namespace assetgen {

bool writeLosslessWebp(const std::string& path, const std::vector<uint8_t>& px, int w, int h) {
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, 9)) return false;
    // The colour under fully transparent pixels kept as drawn: the browser's smooth
    // scaling at a picture's see-through edge then reads what the PNG gives the desktop.
    config.exact = 1;
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return false;
    picture.use_argb = 1;
    picture.width = w;
    picture.height = h;
    WebPMemoryWriter out;
    WebPMemoryWriterInit(&out);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &out;
    const bool encoded = WebPPictureImportRGBA(&picture, px.data(), w * 4) && WebPEncode(&config, &picture);
    WebPPictureFree(&picture);
    bool written = false;
    if (encoded) {
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(out.mem), static_cast<std::streamsize>(out.size));
        written = static_cast<bool>(f);
    }
    WebPMemoryWriterClear(&out);
    return written;
}

}  // namespace assetgen
