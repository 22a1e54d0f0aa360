// Small figure and sky files that the tests write themselves: OBJ and glTF 2.0 (text and binary)
// models from a list of positions and triangles, and equirectangular images whose colour says
// where each texel looks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A square pyramid 2 units tall on a 1 x 1 base, base at y = -1: five corners, six triangles.
extern const std::vector<float> kPyramidPositions;
extern const std::vector<std::uint32_t> kPyramidTriangles;

// An OBJ of the positions (three floats each) and triangles (indices from 0).
std::string objText(const std::vector<float>& positions, const std::vector<std::uint32_t>& triangles);
// A glTF 2.0 file with its buffer inline (base64), or the same as a binary .glb.
std::string gltfText(const std::vector<float>& positions, const std::vector<std::uint32_t>& triangles);
std::string glbBytes(const std::vector<float>& positions, const std::vector<std::uint32_t>& triangles);

// An equirectangular PNG, width x height, whose texel at column x and row y is
// (255 (x + 0.5) / width, 255 (y + 0.5) / height, 128): red says the longitude, green the latitude.
std::string equirectPng(int width, int height);
// A Radiance .hdr of one colour.
std::string uniformHdr(int width, int height, float r, float g, float b);
