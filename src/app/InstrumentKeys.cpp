// The inspection keys' table and the two texts made from it.
#include "InstrumentKeys.h"

#include <GLFW/glfw3.h>

#include <cstdio>

const InstrumentKey kInstrumentKeys[kInstrumentKeyCount] = {
    {InstrumentAction::Overlay, GLFW_KEY_F1, "F1", "statistics overlay on/off", "overlay"},
    {InstrumentAction::View, GLFW_KEY_F2, "F2, Shift+F2",
     "next, previous view of the frame's targets", "view"},
    {InstrumentAction::Panel, GLFW_KEY_F3, "F3",
     "settings panel on/off (the mouse works the panel while it is open)", "panel"},
    {InstrumentAction::Reload, GLFW_KEY_F5, "F5", "rebuild the programs from the shader files",
     "shaders"},
    {InstrumentAction::Screenshot, GLFW_KEY_F12, "F12",
     "save the 1280x960 frame as a PNG, with the view, overlay and panel shown", "shot"},
};

std::string instrumentKeysHelp() {
    std::string help;
    char line[160];
    for (const InstrumentKey& row : kInstrumentKeys) {
        std::snprintf(line, sizeof line, "  %-16s %s\n", row.keys, row.meaning);
        help += line;
    }
    return help;
}

std::string instrumentKeysHint() {
    std::string hint;
    for (const InstrumentKey& row : kInstrumentKeys) {
        // The first key only ("F2" of "F2, Shift+F2"), so that the hint is no wider than the
        // overlay's other lines and covers no more of the frame.
        const std::string keys = row.keys;
        hint += (hint.empty() ? "" : "  ") + keys.substr(0, keys.find(',')) + " " + row.hint;
    }
    return hint;
}
