// Broken files forged byte by byte for the bad-input corpus. Every function gives the same bytes on
// every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Deterministic bytes of every value, a fixed stream per seed.
std::string garbage(std::size_t size, std::uint32_t seed);
// The first share (0 to 1) of bytes.
std::string firstPart(const std::string& bytes, double share);
// A valid PNG of a small varied picture.
std::string encodePng(int width, int height, int channels);
// A valid PNG whose header claims another size (chunk checksum kept valid): the data that
// follows is far too short for it.
std::string pngWithHeaderSize(std::uint32_t width, std::uint32_t height);
// A valid JPEG whose frame header claims another size.
std::string jpegWithHeaderSize(std::uint16_t width, std::uint16_t height);
// A PNG whose compressed pixel data is overwritten with noise, checksums and all else intact.
std::string corruptPng();
// A valid 8 x 8 RGB PNG (200 bytes of rows) whose compressed 1.5 MB inflate to 1.5 GiB of zeros.
std::string decompressionBombPng();
