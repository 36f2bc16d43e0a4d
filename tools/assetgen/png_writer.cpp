// Minimal PNG encoder: one IHDR, the picture's opacity facts (opCr), one zlib-compressed
// IDAT, IEND; rows unfiltered or Paeth.
#include "png_writer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>
#include <zlib.h>

namespace assetgen {
namespace {

void put32(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x >> 24));
    v.push_back(static_cast<uint8_t>(x >> 16));
    v.push_back(static_cast<uint8_t>(x >> 8));
    v.push_back(static_cast<uint8_t>(x));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<uint32_t>(crc));
}

uint8_t paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// How many bytes one filtered row adds to the deflate stream after the rows before it:
// the row deflated alone with the last 32 KB before it as its dictionary.
class RowPacker {
public:
    explicit RowPacker(size_t stride) : out_(compressBound(static_cast<uLong>(stride + 1))), row_(stride + 1) {
        deflateInit2(&z_, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    }
    ~RowPacker() { deflateEnd(&z_); }
    RowPacker(const RowPacker&) = delete;
    RowPacker& operator=(const RowPacker&) = delete;

    size_t size(const std::vector<uint8_t>& before, uint8_t filter, const uint8_t* row) {
        deflateReset(&z_);
        const size_t dict = std::min<size_t>(before.size(), 32768);
        if (dict) deflateSetDictionary(&z_, before.data() + before.size() - dict, static_cast<uInt>(dict));
        row_[0] = filter;
        std::copy(row, row + row_.size() - 1, row_.begin() + 1);
        z_.next_in = row_.data();
        z_.avail_in = static_cast<uInt>(row_.size());
        z_.next_out = out_.data();
        z_.avail_out = static_cast<uInt>(out_.size());
        deflate(&z_, Z_FINISH);
        return z_.total_out;
    }

private:
    z_stream z_{};
    std::vector<uint8_t> out_, row_;
};

// The game's painter skips what an opaque picture hides. Finding that out walks every
// pixel, so it is done here once instead of at every start: whether every pixel is fully
// opaque, and a large fully opaque rectangle, grown from the middle row's opaque run
// around the centre, up and down while whole rows of it stay opaque (empty when the
// centre is see-through). The game reads the same rule back from this chunk.
std::vector<uint8_t> opacityFacts(const std::vector<uint8_t>& px, int w, int h) {
    auto solid = [&](int x, int y) { return px[(static_cast<size_t>(y) * w + x) * 4 + 3] == 255; };
    bool opaque = true;
    for (size_t i = 3; i < px.size() && opaque; i += 4) opaque = px[i] == 255;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    const int cx = w / 2, cy = h / 2;
    if (w > 0 && h > 0 && solid(cx, cy)) {
        x0 = cx, x1 = cx + 1;
        while (x0 > 0 && solid(x0 - 1, cy)) --x0;
        while (x1 < w && solid(x1, cy)) ++x1;
        auto rowSolid = [&](int y) {
            for (int x = x0; x < x1; ++x)
                if (!solid(x, y)) return false;
            return true;
        };
        y0 = cy, y1 = cy + 1;
        while (y0 > 0 && rowSolid(y0 - 1)) --y0;
        while (y1 < h && rowSolid(y1)) ++y1;
    }
    std::vector<uint8_t> facts = {static_cast<uint8_t>(opaque ? 1 : 0)};
    for (int v : {x0, y0, x1 - x0, y1 - y0}) put32(facts, static_cast<uint32_t>(v));
    return facts;
}

}  // namespace

bool writePng(const std::string& path, const Canvas& canvas) {
    const int w = canvas.width(), h = canvas.height();
    const std::vector<uint8_t> px = canvas.rgba8();
    const size_t stride = static_cast<size_t>(w) * 4;

    // Each row unfiltered unless Paeth packs it to less than half, deflated after the rows
    // before it. An unfiltered row costs nothing to undo when the game decodes the
    // picture, and the game's flat drawings pack smaller unfiltered: the estimate sees one
    // row only, not the matches an unfiltered row gives the rows below it, so Paeth must
    // win clearly (smooth gradients). Every picture stays 8-bit RGBA, which uploads faster.
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * h);
    std::vector<uint8_t> paethRow(stride);
    RowPacker packer(stride);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = px.data() + y * stride;
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            int a = i >= 4 ? row[i - 4] : 0;
            int b = up ? up[i] : 0;
            int c = (up && i >= 4) ? up[i - 4] : 0;
            paethRow[i] = static_cast<uint8_t>(row[i] - paeth(a, b, c));
        }
        const bool usePaeth = packer.size(raw, 4, paethRow.data()) * 2 < packer.size(raw, 0, row);
        const uint8_t* chosen = usePaeth ? paethRow.data() : row;
        raw.push_back(usePaeth ? 4 : 0);
        raw.insert(raw.end(), chosen, chosen + stride);
    }

    uLongf zlen = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> z(zlen);
    if (compress2(z.data(), &zlen, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
    z.resize(zlen);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, static_cast<uint32_t>(w));
    put32(ihdr, static_cast<uint32_t>(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    chunk(out, "IHDR", ihdr);
    // A private ancillary chunk: every PNG reader but the game's skips it.
    chunk(out, "opCr", opacityFacts(px, w, h));
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});

    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

}  // namespace assetgen
