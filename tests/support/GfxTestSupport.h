// Fixture helpers for the mesh, texture, model and scene tests: images written with
// stb_image_write, a tiny program that reads two material samplers, and byte read-backs.
#pragma once

#include "GlFixtures.h"
#include "Shader.h"

#include <glad/gl.h>

#include <string>
#include <vector>

// Distinct, non-uniform bytes for a width x height image of the given channel count.
std::vector<unsigned char> patternPixels(int width, int height, int channels, int seed);

// Tightly packed rows, top row first; parent folders are made.
void writePng(const std::string& path, int width, int height, int channels,
              const std::vector<unsigned char>& pixels);
void writeJpeg(const std::string& path, int width, int height, int channels,
               const std::vector<unsigned char>& pixels);

// Draws position (attribute 0) as clip coordinates; the colour is the "texture_diffuse" sample
// with the red of the "texture_specular" sample as alpha.
Shader buildSamplerShader();

// RGBA bytes of one pixel of the bound framebuffer.
std::vector<unsigned char> readPixel(int x, int y);
