// The user's figure and sky in place of the demo's own. The scene's lists point at the figure's
// Model, so replacing that Model replaces the figure in every pass that draws it (the shadows and
// the mirror and glass pass); the sky's cube map name is read by the sky pass and the capture
// alike. The demo's own figure and sky are kept, never reloaded, to go back to; a figure or sky
// of the user's that is replaced is deleted, so that dropping file after file holds one at most.
#include "UserFiles.h"

#include "Demo.h"
#include "EquirectSky.h"
#include "FigureModel.h"

#include <utility>

namespace {

// The last file checked, as read: the command line checks a file before any window opens, and
// showing it afterwards takes what was read rather than reading a large file a second time.
std::string checkedFigurePath;
FigureGeometry checkedFigure;
std::string checkedSkyPath;
SkyFaces checkedSky;

bool readFigure(const std::string& path, FigureGeometry& geometry, std::string& reason) {
    if (path != checkedFigurePath) return readFigureFile(path, geometry, reason);
    geometry = std::move(checkedFigure);
    checkedFigure = FigureGeometry{};
    checkedFigurePath.clear();
    return true;
}

bool readSky(const std::string& path, SkyFaces& faces, std::string& reason) {
    if (path != checkedSkyPath) return readSkyPath(path, faces, reason);
    faces = std::move(checkedSky);
    checkedSky = SkyFaces{};
    checkedSkyPath.clear();
    return true;
}

// The demo's figure, whichever is shown: the kept one while the user's stands in for it.
const Model& ownFigure(const Demo& demo) {
    return demo.files.figurePath.empty() ? demo.scene.nanosuit : demo.files.ownFigure;
}

// Where the demo's own figure stands: its base, at the foot of its box, and its height.
glm::mat4 placeLikeOwnFigure(const Demo& demo, const FigureGeometry& geometry) {
    const SceneObject& row = sceneObject("nanosuit");
    glm::vec3 low, high;
    modelBounds(ownFigure(demo), low, high);
    // Without its own figure (its file unreadable) the figure stands at its row's spot, 1.8 tall.
    const bool known = low.y <= high.y;
    const glm::vec3 base(row.position.x, known ? low.y : row.position.y, row.position.z);
    return figurePlacement(geometry, base, known ? high.y - low.y : 1.8f, row.angleDegrees);
}

}  // namespace

bool figureFileUsable(const std::string& path, std::string& reason) {
    checkedFigurePath.clear();
    if (!readFigureFile(path, checkedFigure, reason)) return false;
    checkedFigurePath = path;
    return true;
}

bool skyPathUsable(const std::string& path, std::string& reason) {
    checkedSkyPath.clear();
    if (!readSkyPath(path, checkedSky, reason)) return false;
    checkedSkyPath = path;
    return true;
}

bool showFigureFile(Demo& demo, const std::string& path, std::string& reason) {
    UserFiles& files = demo.files;
    if (path == kBuiltIn) {
        if (files.figurePath.empty()) return true;
        deleteFigureModel(demo.scene.nanosuit);
        demo.scene.nanosuit = files.ownFigure;
        files.figurePath.clear();
        return true;
    }
    FigureGeometry geometry;
    if (!readFigure(path, geometry, reason)) return false;
    const glm::mat4 placement = placeLikeOwnFigure(demo, geometry);
    if (files.figurePath.empty())
        files.ownFigure = demo.scene.nanosuit;
    else
        deleteFigureModel(demo.scene.nanosuit);
    demo.scene.nanosuit = figureModel(std::move(geometry), placement);
    files.figurePath = path;
    return true;
}

bool showSkyPath(Demo& demo, const std::string& path, std::string& reason) {
    UserFiles& files = demo.files;
    if (path == kBuiltIn) {
        if (files.skyPath.empty()) return true;
        glDeleteTextures(1, &demo.skybox.cubemap);
        demo.skybox.cubemap = files.ownSky;
        files.skyPath.clear();
        return true;
    }
    SkyFaces faces;
    if (!readSky(path, faces, reason)) return false;
    const GLuint cubemap = uploadSkyFaces(faces, reason);
    if (cubemap == 0) return false;
    if (files.skyPath.empty())
        files.ownSky = demo.skybox.cubemap;
    else
        glDeleteTextures(1, &demo.skybox.cubemap);
    demo.skybox.cubemap = cubemap;
    files.skyPath = path;
    return true;
}
