// OBJ + MTL text output for the generated models.
#include "ObjWriter.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Fixed-point with trailing zeros trimmed; "-0" is written as "0" so signs of zero never differ.
std::string number(float value) {
    // Fixed format always has a decimal point, so trimming zeros never reaches the integer part:
    // 2.0 gives "2.00000", then "2.", then "2", and 0.25 gives "0.25".
    char text[32];
    std::snprintf(text, sizeof(text), "%.5f", static_cast<double>(value));
    std::string s(text);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0" || s.empty()) s = "0";
    return s;
}

// Binary mode keeps "\n" as written on every platform. The single check after writing catches a
// failed open as well as a failed write, because output to an unopened stream sets its fail state.
bool writeText(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

bool writeObjModel(const std::string& folder, const std::string& stem, const ModelData& model,
                   const std::vector<Material>& materials, std::string& error) {
    std::ostringstream mtl;
    mtl << "# Vantorrick generated materials\n";
    for (const Material& m : materials) {
        mtl << "\nnewmtl " << m.name << "\n";
        mtl << "Ka 0 0 0\n";
        mtl << "Kd " << number(m.diffuseColor.r) << " " << number(m.diffuseColor.g) << " "
            << number(m.diffuseColor.b) << "\n";
        // The single strength fills all three channels, so the specular colour is always grey.
        const std::string ks = number(m.specularStrength);
        mtl << "Ks " << ks << " " << ks << " " << ks << "\n";
        mtl << "Ns " << number(m.shininess) << "\n";
        mtl << "illum 2\n";
        if (!m.diffuseMap.empty()) mtl << "map_Kd " << m.diffuseMap << "\n";
        if (!m.specularMap.empty()) mtl << "map_Ks " << m.specularMap << "\n";
        if (!m.normalMap.empty()) mtl << "map_Bump " << m.normalMap << "\n";
    }

    std::ostringstream obj;
    obj << "# Vantorrick generated model\n";
    obj << "mtllib " << stem << ".mtl\n";
    // OBJ indices are 1-based and count across the whole file. With a first part of 4 positions,
    // that part uses 1 to 4 and the next part's index 0 becomes 5.
    size_t base = 1;
    for (const MeshPart& part : model.parts) {
        obj << "\no " << part.name << "\n";
        obj << "usemtl " << part.material << "\n";
        for (const glm::vec3& p : part.positions) {
            obj << "v " << number(p.x) << " " << number(p.y) << " " << number(p.z) << "\n";
        }
        for (const glm::vec2& t : part.uvs)
            obj << "vt " << number(t.x) << " " << number(t.y) << "\n";
        for (const glm::vec3& n : part.normals) {
            obj << "vn " << number(n.x) << " " << number(n.y) << " " << number(n.z) << "\n";
        }
        for (const glm::uvec3& t : part.triangles) {
            obj << "f";
            for (int k = 0; k < 3; ++k) {
                // One index serves v, vt and vn, so each part's uvs and normals must run parallel
                // to its positions, one per position.
                const size_t i = base + t[k];
                obj << " " << i << "/" << i << "/" << i;
            }
            obj << "\n";
        }
        base += part.positions.size();
    }
    // The MTL is written first. If it fails, && stops before the OBJ, and error names the failed
    // path.
    return writeText(folder + "/" + stem + ".mtl", mtl.str(), error) &&
           writeText(folder + "/" + stem + ".obj", obj.str(), error);
}
