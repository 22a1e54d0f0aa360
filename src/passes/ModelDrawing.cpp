// The model-drawing steps every pass shares: with materials through the Model's draw, or as bare
// geometry for passes that bind their own textures.
#include "ModelDrawing.h"

#include <glad/gl.h>

void drawModels(const Shader& shader, const ModelList& models) {
    for (const Model* model : models) {
        setUniformMat4(shader, "model", model->modelMatrix);
        draw(*model, shader);
    }
}

void drawModelGeometry(const Shader& shader, const Model& model) {
    setUniformMat4(shader, "model", model.modelMatrix);
    for (const Mesh& mesh : model.meshes) drawTriangles(mesh);
    glBindVertexArray(0);
}
