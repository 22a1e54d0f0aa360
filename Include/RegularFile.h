// The one check made before any file of the demo is read: models, material images, sky faces and
// shader stages must be regular files.
#pragma once

#include <string>

// True for a regular file, also through symbolic links; false for a missing path, a directory, a
// named pipe, a device or a socket. NOTE: opening a named pipe waits for a writer, and a
// directory opens without error and reads as empty, so neither may reach a reader.
bool isRegularFile(const std::string& path);
