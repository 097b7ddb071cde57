// PNG encoding with libpng's simplified API, written through a temporary file (see png_writer.h).
#include "platform/host/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>
#include <vector>

#include "platform/files.h"

namespace latchkey::platform {

namespace {

// A name beside the target that no other writer picks at the same moment.
std::filesystem::path temporaryBeside(const std::filesystem::path& file) {
    std::random_device device;
    // Two draws are mixed into one number, giving names such as picture.png.tmp-123456. Staying in
    // the target's folder keeps both on one filesystem, which the rename in writePng needs.
    const unsigned long suffix = (static_cast<unsigned long>(device()) << 16) ^ device();
    return std::filesystem::path(file).concat(".tmp-" + std::to_string(suffix));
}

bool encode(std::span<const std::uint8_t> rgba, int width, int height, std::vector<std::uint8_t>& out,
            std::string& error) {
    png_image image;
    // libpng expects the struct zeroed apart from the fields set below.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Counted in components, which are single bytes here: 800 pixels give 3200. A positive stride
    // means the top row comes first.
    const auto stride = static_cast<png_int_32>(width * 4);

    png_alloc_size_t size = 0;
    // With no buffer, libpng only works out the size needed and stores it in size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), stride, nullptr)) {
        error = std::string("cannot encode PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), stride, nullptr)) {
        error = std::string("cannot encode PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    // The second call sets size to the bytes really written, so any surplus is cut off.
    out.resize(size);
    return true;
}

}  // namespace

bool writePng(const std::filesystem::path& file, std::span<const std::uint8_t> rgba, int width, int height,
              std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = file.string() + ": " + std::to_string(rgba.size()) + " bytes are not a " + std::to_string(width) +
                " x " + std::to_string(height) + " RGBA picture";
        return false;
    }
    // The picture replaces the file it is written to; what stands there and is no file (a device such as
    // /dev/full, a FIFO, a folder, or a link to one of those) is never replaced by a picture.
    if (const auto standing = writeTargetAt(file); standing != WriteTarget::free && standing != WriteTarget::regularFile) {
        error = file.string() + ": is not a regular file; a screenshot replaces only a file";
        return false;
    }
    std::vector<std::uint8_t> png;
    if (!encode(rgba, width, height, png, error)) {
        error = file.string() + ": " + error;
        return false;
    }

    const std::filesystem::path temp = temporaryBeside(file);
    {
        std::ofstream stream(temp, std::ios::binary | std::ios::trunc);
        if (stream) stream.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (stream) stream.close();
        if (!stream) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            error = file.string() + ": cannot write " + temp.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        error = file.string() + ": cannot rename the finished picture into place: " + ec.message();
        return false;
    }
    return true;
}

}  // namespace latchkey::platform
