// The inspection keys' table and the two texts made from it.
#include "InspectionKeys.h"

#include <GLFW/glfw3.h>

#include <cstdio>

const InspectionKey kInspectionKeys[kInspectionKeyCount] = {
    {InspectionAction::Overlay, GLFW_KEY_F1, "F1", "statistics overlay on/off", "overlay"},
    {InspectionAction::View, GLFW_KEY_F2, "F2, Shift+F2",
     "next, previous view of the frame's targets", "view"},
    {InspectionAction::Panel, GLFW_KEY_F3, "F3",
     "settings panel on/off (the mouse works the panel while it is open)", "panel"},
    {InspectionAction::Reload, GLFW_KEY_F5, "F5", "rebuild the programs from the shader files",
     "shaders"},
    {InspectionAction::Screenshot, GLFW_KEY_F12, "F12",
     "save the 1280x960 frame as a PNG, with the view, overlay and panel shown", "shot"},
};

std::string inspectionKeysHelp() {
    std::string help;
    char line[160];
    for (const InspectionKey& row : kInspectionKeys) {
        std::snprintf(line, sizeof line, "  %-16s %s\n", row.keys, row.meaning);
        help += line;
    }
    return help;
}

std::string inspectionKeysHint() {
    std::string hint;
    for (const InspectionKey& row : kInspectionKeys) {
        // The first key only ("F2" of "F2, Shift+F2"), so that the hint is no wider than the
        // overlay's other lines and covers no more of the frame.
        const std::string keys = row.keys;
        hint += (hint.empty() ? "" : "  ") + keys.substr(0, keys.find(',')) + " " + row.hint;
    }
    return hint;
}
