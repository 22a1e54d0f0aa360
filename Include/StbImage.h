// Image files to 8-bit pixels through stb_image, within limits that no file can talk the decoder
// out of: a header is checked before anything is decoded, and the decoder's own allocations are
// bounded by what the header declares, so a small image whose data inflates without end fails
// like any unreadable one.
#pragma once

#include <cstddef>
#include <string>

// The largest decoded picture accepted: an 8192 x 8192 RGBA image.
constexpr std::size_t kLargestImageBytes = std::size_t{256} << 20;

// Pixels as stbi_load gives them with the file's own channel count, to be released with
// stbi_image_free; null when the path is not a regular file, the image cannot be decoded, a side
// is longer than largestSide, the picture exceeds kLargestImageBytes, or decoding it would take
// more memory than its declared size calls for.
unsigned char* decodeImage(const std::string& path, int largestSide, int& width, int& height,
                           int& channels);

// A Radiance .hdr image as linear RGB floats (three per pixel), to be released with
// stbi_image_free; null on the same grounds as decodeImage, the picture counted at four bytes a
// sample.
float* decodeHdrImage(const std::string& path, int largestSide, int& width, int& height);
