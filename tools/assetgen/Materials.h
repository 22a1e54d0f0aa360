// The material pictures: each material is a diffuse colour PNG with the specular strength as its
// alpha, a one-texel specular PNG of the mean strength, and a tangent-space normal-map PNG made
// from a height field (with an opaque alpha).
#pragma once

#include "Image.h"
#include "ObjWriter.h"

#include <string>

struct MaterialImages {
    Image diffuse;   // 3 channels
    Image specular;  // 1 channel, written as the diffuse map's alpha
    Image height;    // 1 channel, turned into the normal map
    float bumpStrength = 1.0f;
};

// Writes stem_diffuse.png, stem_specular.png and stem_normal.png into folder and returns the
// material naming them; false in ok on a write failure.
Material writeMaterial(const std::string& folder, const std::string& stem,
                       const MaterialImages& images, float shininess, bool& ok);

// Tiles; the comment of each says how much of the world one repeat covers.
MaterialImages floorPlanks();          // 2.4 m square, planks along u
MaterialImages plaster();              // 1 m square
MaterialImages trimPaint();            // 0.5 m square, brush strokes along u
MaterialImages doorLeaf();             // the whole leaf, 0.92 x 2.05 m, not tiled
MaterialImages brass();                // any size; plain metal
MaterialImages walnut();               // 2 m along the grain (u) by 1 m
MaterialImages upholstery();           // 0.25 m square woven cloth
MaterialImages beech(bool darkStain);  // 30 cm square, grain along v
MaterialImages wallpaper();            // 1 m square, stripes along v
MaterialImages oak();                  // 1 m square, grain along u
MaterialImages rug();                  // the whole rug, not tiled
MaterialImages terracotta();           // 0.3 m square
MaterialImages foliage();              // one leaf across u, 0.4 m along v
