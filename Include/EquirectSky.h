// A sky of the user's own: a folder of six face images named as the demo's own sky faces are, or
// one equirectangular image (PNG, JPEG or Radiance .hdr) turned into six faces on the CPU. Read
// in two steps, so that the command line can refuse a bad one before any window opens: the
// images to memory, then the cube map to the GPU.
#pragma once

#include <glad/gl.h>

#include <string>
#include <vector>

// The faces made from an equirectangular image are a quarter of its width, at most this wide.
constexpr int kLargestEquirectFace = 1024;
// A folder's face images and an equirectangular image are at most this wide (and
// kLargestImageBytes decoded); a face is also held to the driver's largest cube map at upload.
constexpr int kLargestSkyImageSide = 8192;

// Six square faces of one size in the order +X, -X, +Y, -Y, +Z, -Z, rows from the top: RGB bytes,
// or for a .hdr image RGB floats whose values are the sky shader's sRGB-encoded input, so that
// its decode gives back the image's linear light, brighter than 1 where the image is.
struct SkyFaces {
    int side = 0;
    bool hdr = false;
    std::vector<unsigned char> bytes[6];
    std::vector<float> floats[6];
};

// The file names of the six faces in a sky folder, in face order.
extern const char* const kSkyFaceNames[6];

// Reads a folder of six faces or one equirectangular image; false with the reason (without the
// path itself) when it is neither, a face is missing or unreadable, the faces are not square and
// of one size, or the image is not twice as wide as high.
bool readSkyPath(const std::string& path, SkyFaces& faces, std::string& reason);

// The faces as a new cube map (RGB 8-bit, or RGB16F for a .hdr sky), sampled as the demo's sky
// is; 0 with the reason when a face is larger than the driver's largest cube map. Leaves unit 1
// active with the cube map bound. Needs the GL context.
GLuint uploadSkyFaces(const SkyFaces& faces, std::string& reason);

// The sky shader's sRGB decode, and its inverse for any light from 0 up.
float skyDecode(float stored);
float skyEncode(float light);
