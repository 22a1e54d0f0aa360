// Figure and sky fixtures; see UserFileFixtures.h.
#include "UserFileFixtures.h"

#include <stb_image_write.h>

#include <cstdio>
#include <cstring>

// The four base corners at y = -1, then the apex (0, 1, 0) as index 4.
const std::vector<float> kPyramidPositions = {
    -0.5f, -1.0f, -0.5f, 0.5f, -1.0f, -0.5f, 0.5f, -1.0f, 0.5f, -0.5f, -1.0f, 0.5f, 0.0f, 1.0f, 0.0f,
};
// The first two triangles cover the base; the next four join each base edge to apex 4.
const std::vector<std::uint32_t> kPyramidTriangles = {
    0, 1, 2, 0, 2, 3, 0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0,
};

namespace {

// A stb_image_write callback that appends each chunk to the std::string passed as context.
void appendToString(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// The raw buffer: all position bytes, then all index bytes, 4 bytes each. The position block's
// size is a multiple of 4, so the index view starts 4-byte aligned.
std::string bufferOf(const std::vector<float>& positions,
                     const std::vector<std::uint32_t>& triangles) {
    std::string bytes(positions.size() * 4 + triangles.size() * 4, '\0');
    std::memcpy(&bytes[0], positions.data(), positions.size() * 4);
    std::memcpy(&bytes[positions.size() * 4], triangles.data(), triangles.size() * 4);
    return bytes;
}

// Every 3 bytes become 4 digits. Bytes past the end read as 0, and the last one or two digits
// become '='; one leftover byte, for example, yields two digits and "==".
std::string base64(const std::string& bytes) {
    static const char* const digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const auto at = [&](std::size_t k) {
            return k < bytes.size() ? static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])) : 0u;
        };
        const std::uint32_t n = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
        text += digits[(n >> 18) & 63];
        text += digits[(n >> 12) & 63];
        text += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return text;
}

// The JSON of a glTF whose one buffer is given by its "uri" member (absent in a .glb).
std::string gltfJson(const std::vector<float>& positions,
                     const std::vector<std::uint32_t>& triangles, const std::string& uri) {
    const std::size_t vertexBytes = positions.size() * 4;
    char text[1024];
    // The URI goes in as the placeholder "%URI%" and is swapped in afterwards, so a long base64
    // URI is not limited by the 1024-byte buffer. The count of the first accessor is
    // positions.size() / 3, one per vertex.
    std::snprintf(
        text, sizeof text,
        "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],"
        "\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0},"
        "\"indices\":1}]}],\"buffers\":[{\"byteLength\":%zu%s}],"
        "\"bufferViews\":[{\"buffer\":0,\"byteOffset\":0,\"byteLength\":%zu},"
        "{\"buffer\":0,\"byteOffset\":%zu,\"byteLength\":%zu}],"
        "\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":%zu,\"type\":\"VEC3\"},"
        "{\"bufferView\":1,\"componentType\":5125,\"count\":%zu,\"type\":\"SCALAR\"}]}",
        vertexBytes + triangles.size() * 4, uri.empty() ? "" : ",\"uri\":\"%URI%\"", vertexBytes,
        vertexBytes, triangles.size() * 4, positions.size() / 3, triangles.size());
    std::string json = text;
    const std::size_t mark = json.find("%URI%");
    if (mark != std::string::npos) json.replace(mark, 5, uri);
    return json;
}

void appendWord(std::string& to, std::uint32_t word) {
    // Writes the low byte first (little-endian), as the GLB header and chunk lengths are stored.
    for (int i = 0; i < 4; ++i) to += static_cast<char>((word >> (8 * i)) & 0xFF);
}

}  // namespace

std::string objText(const std::vector<float>& positions,
                    const std::vector<std::uint32_t>& triangles) {
    std::string text;
    char line[128];
    // Stops once fewer than three values remain, so a trailing partial entry is dropped. Faces add
    // 1 because OBJ indices start at 1.
    for (std::size_t i = 0; i + 2 < positions.size(); i += 3) {
        std::snprintf(line, sizeof line, "v %g %g %g\n", positions[i], positions[i + 1],
                      positions[i + 2]);
        text += line;
    }
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        std::snprintf(line, sizeof line, "f %u %u %u\n", triangles[i] + 1, triangles[i + 1] + 1,
                      triangles[i + 2] + 1);
        text += line;
    }
    return text;
}

std::string gltfText(const std::vector<float>& positions,
                     const std::vector<std::uint32_t>& triangles) {
    return gltfJson(positions, triangles,
                    "data:application/octet-stream;base64," +
                        base64(bufferOf(positions, triangles)));
}

std::string glbBytes(const std::vector<float>& positions,
                     const std::vector<std::uint32_t>& triangles) {
    std::string json = gltfJson(positions, triangles, "");
    while (json.size() % 4 != 0) json += ' ';
    std::string bin = bufferOf(positions, triangles);
    while (bin.size() % 4 != 0) bin += '\0';
    std::string glb = "glTF";
    appendWord(glb, 2);
    // The total length is the 12-byte header plus two 8-byte chunk headers and both chunks.
    appendWord(glb, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    appendWord(glb, static_cast<std::uint32_t>(json.size()));
    glb += "JSON" + json;
    appendWord(glb, static_cast<std::uint32_t>(bin.size()));
    // The explicit length of 4 keeps the '\0' as the fourth byte of the chunk type.
    glb += std::string("BIN\0", 4) + bin;
    return glb;
}

std::string equirectPng(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            // Texel centres: with width 4, column 0 gives 255 * 0.5 / 4 = 31.875, stored as 31.
            p[0] = static_cast<unsigned char>(255.0f * (x + 0.5f) / width);
            p[1] = static_cast<unsigned char>(255.0f * (y + 0.5f) / height);
            p[2] = 128;
        }
    std::string bytes;
    stbi_write_png_to_func(appendToString, &bytes, width, height, 3, pixels.data(), width * 3);
    return bytes;
}

std::string uniformHdr(int width, int height, float r, float g, float b) {
    std::vector<float> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {r, g, b});
    std::string bytes;
    // stb_image_write encodes the float RGB pixels as Radiance .hdr through the same append
    // callback.
    stbi_write_hdr_to_func(appendToString, &bytes, width, height, 3, pixels.data());
    return bytes;
}
