// One generator per model file or group of files; each writes into its folder under resources/
// and returns false with a reason when a file cannot be written.
#pragma once

#include <string>

bool generateRoom(const std::string& folder, std::string& error);
bool generateDiningSet(const std::string& folder, std::string& error);  // table and chair
bool generateMan(const std::string& folder, std::string& error);        // both levels of detail
bool generateStatue(const std::string& folder, std::string& error);
bool generateLightCube(const std::string& folder, std::string& error);
bool generateSky(const std::string& folder, std::string& error);
// Not the scene's: a glTF figure and an equirectangular HDR sky to show the figure-model and sky
// settings with, as the guide does.
bool generateSamples(const std::string& folder, std::string& error);
