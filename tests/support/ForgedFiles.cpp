// Broken files forged byte by byte for the bad-input corpus: noise, cut files, image headers that
// lie about their size, and a PNG whose small compressed data inflates to gigabytes.
#include "ForgedFiles.h"

#include <stb_image_write.h>

#include <cstddef>
#include <vector>

std::string garbage(std::size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    std::uint32_t state = seed;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string firstPart(const std::string& bytes, double share) {
    return bytes.substr(0, static_cast<std::size_t>(static_cast<double>(bytes.size()) * share));
}

namespace {

void appendToString(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// A small picture of the given channel count, varied so it compresses to real image data.
std::vector<unsigned char> picture(int width, int height, int channels) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * channels));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<unsigned char>((i * 37) ^ (i >> 5));
    }
    return pixels;
}

}  // namespace

std::string encodePng(int width, int height, int channels) {
    std::string bytes;
    const std::vector<unsigned char> pixels = picture(width, height, channels);
    stbi_write_png_to_func(appendToString, &bytes, width, height, channels, pixels.data(),
                           width * channels);
    return bytes;
}

namespace {

std::string encodeJpeg(int width, int height) {
    std::string bytes;
    const std::vector<unsigned char> pixels = picture(width, height, 3);
    stbi_write_jpg_to_func(appendToString, &bytes, width, height, 3, pixels.data(), 90);
    return bytes;
}

void putBigEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] =
        static_cast<char>(value >> (24 - 8 * i));
}

std::uint32_t crc32(const std::string& bytes, std::size_t from, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < from + count; ++i) {
        crc ^= static_cast<unsigned char>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

}  // namespace

std::string pngWithHeaderSize(std::uint32_t width, std::uint32_t height) {
    std::string bytes = encodePng(8, 8, 3);
    // Signature (8), IHDR length and type (8), then width and height; the checksum covers the
    // type and the 13 data bytes.
    putBigEndian32(bytes, 16, width);
    putBigEndian32(bytes, 20, height);
    putBigEndian32(bytes, 29, crc32(bytes, 12, 17));
    return bytes;
}

std::string jpegWithHeaderSize(std::uint16_t width, std::uint16_t height) {
    std::string bytes = encodeJpeg(8, 8);
    const std::size_t frame = bytes.find("\xFF\xC0");
    // Marker (2), length (2), precision (1), then height and width.
    bytes[frame + 5] = static_cast<char>(height >> 8);
    bytes[frame + 6] = static_cast<char>(height & 0xFF);
    bytes[frame + 7] = static_cast<char>(width >> 8);
    bytes[frame + 8] = static_cast<char>(width & 0xFF);
    return bytes;
}

std::string corruptPng() {
    std::string bytes = encodePng(64, 64, 3);
    const std::size_t data = bytes.find("IDAT") + 4;
    const std::string noise = garbage(bytes.size() - data - 16, 7);
    bytes.replace(data + 2, noise.size(), noise);  // the two zlib header bytes stay
    return bytes;
}

namespace {

// Deflate's bits, packed from the least significant bit of each byte.
struct BitStream {
    std::string bytes;
    std::size_t bitCount = 0;
};

// A field or extra bits: the value's least significant bit first.
void putBits(BitStream& stream, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i, ++stream.bitCount) {
        if (stream.bitCount % 8 == 0) stream.bytes.push_back('\0');
        const unsigned bit = ((value >> i) & 1u) << (stream.bitCount % 8);
        char& last = stream.bytes.back();
        last = static_cast<char>(static_cast<unsigned char>(last) | bit);
    }
}

// A Huffman code: its most significant bit first.
void putCode(BitStream& stream, std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) putBits(stream, code >> i, 1);
}

// Code length symbol 18: `count` (11 to 138) symbols in a row that have no code.
void putNoCodes(BitStream& stream, int count) {
    putCode(stream, 0, 1);
    putBits(stream, static_cast<std::uint32_t>(count - 11), 7);
}

void putZeroBits(BitStream& stream, std::size_t count) {
    stream.bitCount += count;
    stream.bytes.resize((stream.bitCount + 7) / 8, '\0');
}

// A zlib stream of `copies` x 258 + 1 zero bytes in 2 bits per 258: one dynamic block whose
// literal/length code holds only the literal 0 ("10"), the end ("11") and length 258 ("0"), and
// whose one distance code is distance 1 ("0"); every repeat is then two zero bits.
std::string zerosInflatingFrom(std::uint32_t copies) {
    BitStream stream;
    putBits(stream, 1, 1);   // the final block
    putBits(stream, 2, 2);   // with codes of its own
    putBits(stream, 29, 5);  // 286 literal/length code lengths
    putBits(stream, 0, 5);   // 1 distance code length
    putBits(stream, 14, 4);  // 18 code length code lengths, in deflate's order:
    // 16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1. Only lengths 1 and 2 and
    // "repeat zero 11-138 times" (18) are used: 18 is "0", 1 is "10", 2 is "11".
    for (int length : {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2}) {
        putBits(stream, static_cast<std::uint32_t>(length), 3);
    }
    putCode(stream, 3, 2);    // literal 0: code length 2
    putNoCodes(stream, 138);  // literals 1 to 138
    putNoCodes(stream, 117);  // literals 139 to 255
    putCode(stream, 3, 2);    // end of block: code length 2
    putNoCodes(stream, 28);   // lengths 3 to 257 (symbols 257 to 284)
    putCode(stream, 2, 2);    // length 258: code length 1
    putCode(stream, 2, 2);    // distance 1: code length 1
    putCode(stream, 2, 2);    // the block's data: the literal 0, then the repeats
    putZeroBits(stream, 2 * static_cast<std::size_t>(copies));
    putCode(stream, 3, 2);  // end of block

    const std::uint64_t total = 1 + 258 * static_cast<std::uint64_t>(copies);
    std::string zlib = "\x78\x01" + stream.bytes + std::string(4, '\0');
    // Adler-32 of zeros: the low sum stays 1 and the high sum counts the bytes.
    putBigEndian32(zlib, zlib.size() - 4, static_cast<std::uint32_t>((total % 65521) << 16 | 1));
    return zlib;
}

std::string pngChunk(const std::string& type, const std::string& data) {
    std::string chunk(4, '\0');
    putBigEndian32(chunk, 0, static_cast<std::uint32_t>(data.size()));
    chunk += type + data + std::string(4, '\0');
    putBigEndian32(chunk, chunk.size() - 4, crc32(chunk, 4, 4 + data.size()));
    return chunk;
}

}  // namespace

std::string decompressionBombPng() {
    std::string header(13, '\0');
    putBigEndian32(header, 0, 8);
    putBigEndian32(header, 4, 8);
    header[8] = 8;  // bits per sample
    header[9] = 2;  // RGB
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header) +
           pngChunk("IDAT", zerosInflatingFrom((std::uint32_t{3} << 29) / 258)) +
           pngChunk("IEND", "");
}
