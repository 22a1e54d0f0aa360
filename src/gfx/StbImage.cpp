// The one place the image decoder and encoder are compiled for the core library; every other
// file includes the headers for declarations only.
//
// Every block the decoder allocates is counted against a limit. The size a header declares
// bounds nothing by itself: a PNG's compressed stream may inflate far past its picture (the
// decoder grows its buffer by doubling), and a progressive JPEG keeps coefficients besides the
// picture. decodeImage therefore allows each image a few times its declared size plus a fixed
// margin; past that, allocation fails and so does the decode.
#include "StbImage.h"

#include "RegularFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A legitimate decode may hold up to about five times its picture at once: the compressed data
// and the inflated rows each live in a buffer grown by doubling (a barely compressed PNG fills
// twice its picture, interlaced rows overflow the first guess), and a regrown buffer is held
// twice while it moves; 16-bit and progressive decoding keep wider samples besides the picture.
constexpr std::size_t kWorkingCopies = 6;
// Decoder state, tables and line buffers, independent of the picture's size.
constexpr std::size_t kFixedMargin = std::size_t{16} << 20;

// The decoder's live bytes and how many it may hold. The demo decodes on its one thread only.
struct DecoderBudget {
    std::size_t held = 0;
    // Outside decodeImage (tools and tests calling stb_image directly): room for the largest
    // image that decodeImage accepts.
    std::size_t limit = kWorkingCopies * kLargestImageBytes + kFixedMargin;
};

DecoderBudget budget;

// Each block is preceded by its size, in a header as large as the strictest alignment so that
// the decoder's data stays aligned.
constexpr std::size_t kHeaderBytes = alignof(std::max_align_t);

bool fitsBudget(std::size_t size) {
    return budget.held <= budget.limit && size <= budget.limit - budget.held &&
           size <= SIZE_MAX - kHeaderBytes;
}

unsigned char* headerOf(void* data) { return static_cast<unsigned char*>(data) - kHeaderBytes; }

std::size_t sizeOf(const unsigned char* header) {
    std::size_t size = 0;
    std::memcpy(&size, header, sizeof size);
    return size;
}

// Records the block's size in its header and gives the decoder the bytes after it.
void* stampSize(unsigned char* header, std::size_t size) {
    std::memcpy(header, &size, sizeof size);
    return header + kHeaderBytes;
}

void* budgetedMalloc(std::size_t size) {
    if (!fitsBudget(size)) return nullptr;
    auto* header = static_cast<unsigned char*>(std::malloc(kHeaderBytes + size));
    if (header == nullptr) return nullptr;
    budget.held += size;
    return stampSize(header, size);
}

// NOTE: realloc may hold the old block and the new one at the same moment, so the new size is
// checked on top of everything held, the old block included.
void* budgetedRealloc(void* data, std::size_t size) {
    if (data == nullptr) return budgetedMalloc(size);
    if (!fitsBudget(size)) return nullptr;
    const std::size_t oldSize = sizeOf(headerOf(data));
    auto* header = static_cast<unsigned char*>(std::realloc(headerOf(data), kHeaderBytes + size));
    if (header == nullptr) return nullptr;
    budget.held = budget.held - oldSize + size;
    return stampSize(header, size);
}

void budgetedFree(void* data) {
    if (data == nullptr) return;
    unsigned char* header = headerOf(data);
    budget.held -= sizeOf(header);
    std::free(header);
}

}  // namespace

#define STBI_MALLOC(size) budgetedMalloc(size)
#define STBI_REALLOC(data, size) budgetedRealloc(data, size)
#define STBI_FREE(data) budgetedFree(data)
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

namespace {

// The header checked and the decoder's budget set for one image; false when it is refused.
bool budgetFor(const char* file, int largestSide, std::size_t& outerLimit) {
    int declaredWidth = 0;
    int declaredHeight = 0;
    int declaredChannels = 0;
    if (stbi_info(file, &declaredWidth, &declaredHeight, &declaredChannels) == 0) return false;
    if (declaredWidth < 1 || declaredHeight < 1 || declaredWidth > largestSide ||
        declaredHeight > largestSide) {
        return false;
    }
    const std::size_t pictureBytes = static_cast<std::size_t>(declaredWidth) *
                                     static_cast<std::size_t>(declaredHeight) *
                                     static_cast<std::size_t>(declaredChannels);
    if (pictureBytes > kLargestImageBytes) return false;
    const std::size_t sampleBytes = stbi_is_hdr(file) ? 4 : stbi_is_16_bit(file) ? 2 : 1;

    outerLimit = budget.limit;
    budget.limit = budget.held + kWorkingCopies * pictureBytes * sampleBytes + kFixedMargin;
    return true;
}

}  // namespace

unsigned char* decodeImage(const std::string& path, int largestSide, int& width, int& height,
                           int& channels) {
    if (!isRegularFile(path)) return nullptr;
    const char* file = path.c_str();
    // The header alone: a corrupt one may claim any size, and is refused before any decoding.
    std::size_t outerLimit = 0;
    if (!budgetFor(file, largestSide, outerLimit)) return nullptr;
    unsigned char* pixels = stbi_load(file, &width, &height, &channels, 0);
    budget.limit = outerLimit;
    return pixels;
}

float* decodeHdrImage(const std::string& path, int largestSide, int& width, int& height) {
    if (!isRegularFile(path) || !stbi_is_hdr(path.c_str())) return nullptr;
    std::size_t outerLimit = 0;
    if (!budgetFor(path.c_str(), largestSide, outerLimit)) return nullptr;
    int channels = 0;
    float* pixels = stbi_loadf(path.c_str(), &width, &height, &channels, 3);
    budget.limit = outerLimit;
    return pixels;
}
