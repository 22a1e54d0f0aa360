// A model file of the user's own, read as the figure: one triangle list of positions and normals
// in the file's units, with its node transforms applied and its materials ignored (the figure is
// drawn by the mirror and glass programs, which read no material). Read in two steps, so that the
// command line can refuse a bad file before any window opens: the file to memory, then to the GPU.
#pragma once

#include "Model.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <string>
#include <vector>

// A figure file is refused above this size before Assimp reads it: Assimp holds the whole file
// and its parsed scene in memory at once.
constexpr std::size_t kLargestFigureFileBytes = std::size_t{64} << 20;
// And above this many triangles, counted before any post-processing: the figure keeps three
// 56-byte vertices per triangle at most, so about 170 MB in memory and again on the GPU.
constexpr std::size_t kLargestFigureTriangles = 1000000;

struct FigureGeometry {
    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;
    glm::vec3 low = glm::vec3(0.0f);  // the box that holds every vertex, in the file's units
    glm::vec3 high = glm::vec3(0.0f);
};

// Reads path into geometry; false with the reason (without the path) when the file is not a
// regular file, is empty or too large, Assimp cannot read it, or it holds no triangles, too many,
// a vertex that is not a finite number, or no height to scale.
bool readFigureFile(const std::string& path, FigureGeometry& geometry, std::string& reason);

// The geometry as a Model of one mesh on the GPU, placed by modelMatrix. Needs the GL context.
Model figureModel(FigureGeometry geometry, const glm::mat4& modelMatrix);

// Where the figure stands: its base on the floor at base (x, floor y, z), turned by angleDegrees
// about +Y, scaled (the same on every axis) to height; the box's middle in x and z on that spot.
glm::mat4 figurePlacement(const FigureGeometry& geometry, const glm::vec3& base, float height,
                          float angleDegrees);

// Deletes the GPU objects of a Model made by figureModel (one that nothing else shares).
void deleteFigureModel(const Model& model);
