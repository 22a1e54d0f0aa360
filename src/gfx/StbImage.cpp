// The one place the image decoder and encoder are compiled for the core library; every other
// file includes the headers for declarations only.
#define STB_IMAGE_IMPLEMENTATION
// A corrupt header can claim a picture of many gigabytes, and the JPEG decoder fills missing data
// in rather than failing; images of a larger side than this are refused before anything is
// allocated. The demo's own images are at most 1024 wide.
#define STBI_MAX_DIMENSIONS 4096
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
