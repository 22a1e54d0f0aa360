// Image files: PNG through a small writer of our own, JPEG through the generator's only copy of
// stb_image_write (static, so it never clashes with the library's).
//
// The PNGs are stored without compression (deflate's stored blocks, no row filters). They are
// build output, several times larger than compressed ones, but the demo decodes them at start-up
// with stb_image, and inflating and unfiltering compressed PNGs was the larger part of that time.
#include "Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

std::vector<unsigned char> toBytes(const Image& image) {
    std::vector<unsigned char> bytes(image.pixels.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Values are clamped to 0..1 and rounded to nearest: 0.5 becomes 127.5, which lround takes
        // to 128.
        bytes[i] = static_cast<unsigned char>(
            std::lround(std::clamp(image.pixels[i], 0.0f, 1.0f) * 255.0f));
    }
    return bytes;
}

void appendBigEndian(std::vector<unsigned char>& out, uint32_t value) {
    // Most significant byte first, as PNG stores its lengths, sizes and checksums.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

uint32_t crc32(const unsigned char* data, size_t size) {
    // The table is built once, on first use, for the table-driven CRC-32 that PNG puts after each
    // chunk.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void appendChunk(std::vector<unsigned char>& out, const char* type,
                 const std::vector<unsigned char>& data) {
    appendBigEndian(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so it starts at the offset
    // just after the length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    appendBigEndian(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks: each holds up to 65535 bytes as they are.
std::vector<unsigned char> storedZlib(const std::vector<unsigned char>& raw) {
    constexpr size_t kMaxBlock = 65535;
    // Two zlib header bytes come first, then the stored blocks. The do-while writes at least one
    // block, so empty input still yields a final block of length 0.
    std::vector<unsigned char> out = {0x78, 0x01};
    size_t at = 0;
    do {
        const size_t length = std::min(kMaxBlock, raw.size() - at);
        const bool last = at + length == raw.size();
        // Each block header is 1 for the final block and 0 otherwise, then the length and its
        // one's complement, both low byte first. Example: 200000 bytes become blocks of 65535,
        // 65535, 65535 and 3395.
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<unsigned char>(length & 0xFFu));
        out.push_back(static_cast<unsigned char>(length >> 8));
        out.push_back(static_cast<unsigned char>(~length & 0xFFu));
        out.push_back(static_cast<unsigned char>((~length >> 8) & 0xFFu));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes forms the zlib trailer. Reducing at each step keeps a and
    // b below 65521, so nothing overflows.
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    appendBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace

bool writePng(const std::string& path, const Image& image) {
    // Indexed by channel count; entry 0 is never read because of the check below.
    static const unsigned char kColourTypes[5] = {0, 0, 4, 2, 6};  // grey, grey+alpha, RGB, RGBA
    if (image.channels < 1 || image.channels > 4) return false;
    const std::vector<unsigned char> bytes = toBytes(image);
    const size_t row = static_cast<size_t>(image.width) * static_cast<size_t>(image.channels);
    std::vector<unsigned char> rows;
    rows.reserve((row + 1) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        // Every row in the stream is preceded by its filter type byte; with type 0 the decoder
        // copies the row as it is.
        rows.push_back(0);  // row filter: none
        rows.insert(rows.end(), bytes.begin() + static_cast<std::ptrdiff_t>(y * row),
                    bytes.begin() + static_cast<std::ptrdiff_t>((y + 1) * row));
    }
    std::vector<unsigned char> header;
    appendBigEndian(header, static_cast<uint32_t>(image.width));
    appendBigEndian(header, static_cast<uint32_t>(image.height));
    // The IHDR data: width and height, then bit depth 8, the colour type, and zero for the
    // compression, filter and interlace methods.
    header.insert(header.end(), {8, kColourTypes[image.channels], 0, 0, 0});

    // The fixed PNG signature; the IHDR, IDAT and IEND chunks must follow it in this order.
    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    appendChunk(file, "IHDR", header);
    appendChunk(file, "IDAT", storedZlib(rows));
    appendChunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    // True when the file opened and the write succeeded.
    return static_cast<bool>(out);
}

bool writeJpg(const std::string& path, const Image& image, int quality) {
    const std::vector<unsigned char> bytes = toBytes(image);
    // stb returns 0 on failure; the pixels are first clamped and rounded to bytes.
    return stbi_write_jpg(path.c_str(), image.width, image.height, image.channels, bytes.data(),
                          quality) != 0;
}

bool writeHdr(const std::string& path, const Image& image) {
    // The float pixels are passed unclamped, so values above 1 survive in the file.
    return stbi_write_hdr(path.c_str(), image.width, image.height, image.channels,
                          image.pixels.data()) != 0;
}
