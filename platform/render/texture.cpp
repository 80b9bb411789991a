/*
 * Turns an image file into a picture in memory by stages, each of which can stop with a reason in
 * the error text: the size on disk, the bytes, the header, the dimensions, then the pixels. The
 * decoded rows are flipped on their way into the texture, which takes a fresh id as it is built.
 */
#include "platform/render/texture.h"

#include <stb_image.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

std::uint64_t NextId() {
    // Starts at 1, so 0 is not handed out first; atomic, so that loads on different threads get
    // different ids.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

bool ReadBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read '" + file.string() + "'";
        return false;
    }
    // Checked before reading, so an oversized file costs no memory. 64 MB also fits the int length
    // that stb_image takes.
    if (size > kMaxFileBytes) {
        error = "'" + file.string() + "' is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        error = "cannot read '" + file.string() + "'";
        return false;
    }
    return true;
}

} // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)), id_(NextId()) {}

std::shared_ptr<const Texture> Texture::Load(const std::filesystem::path& file, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(file, bytes, error)) return nullptr;
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Reads the dimensions without decoding, so they can be refused before memory for the pixels
    // is allocated.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        error = "'" + file.string() + "' is not a picture";
        return nullptr;
    }
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        error = "'" + file.string() + "' is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; at most " + std::to_string(kMaxSide) + " a side";
        return nullptr;
    }
    // The 4 asks for RGBA whatever the file holds; `channels` still receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!pixels) {
        error = "'" + file.string() + "' cannot be decoded: " + stbi_failure_reason();
        return nullptr;
    }
    // Files store the top row first.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // With a height of 3, file rows 0, 1 and 2 land in rows 2, 1 and 0.
    std::vector<std::uint8_t> rgba(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(rgba.data() + row * static_cast<std::size_t>(height - 1 - y), pixels + row * static_cast<std::size_t>(y),
                    row);
    }
    stbi_image_free(pixels);
    // The constructor is private, out of std::make_shared's reach.
    return std::shared_ptr<const Texture>(new Texture(width, height, std::move(rgba)));
}

} // namespace platform
