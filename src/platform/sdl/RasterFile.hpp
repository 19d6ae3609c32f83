// RasterFile: the raster cache's own entry format, 32-bit pixels made into bytes and back,
// losslessly. Flat vector art compresses to about a PNG's size and decodes an order of
// magnitude faster: each pixel is a run of the one before it, a run of the row above it, a
// recent colour from a small index, a small difference from the one before, or written out.
// A header names the size and the pixel layout (the caller's own code for it, stored as
// given), and a checksum over the whole entry tells a damaged or cut-short entry from a good
// one, so one reads as no entry at all. Byte-level and SDL-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace greenrow {

class RasterFile {
public:
    // Rasters wider or taller than this are not kept.
    static constexpr std::uint32_t kMaxSide = 16384;
    // The header's size, its checksum included; the payload follows it to the end.
    static constexpr std::size_t kHeaderSize = 32;

    // The entry of `width` x `height` pixels of 4 bytes each, rows `stride` bytes apart;
    // empty when the size is none or past kMaxSide, or the stride is below a row.
    static std::vector<std::uint8_t> encode(const void* pixels, std::uint32_t width,
                                            std::uint32_t height, std::size_t stride,
                                            std::uint32_t layout);

    // Reads an entry's header and checks the whole entry against its checksum: false when
    // `bytes` is not one undamaged entry. The bytes must outlive decode().
    bool open(std::span<const std::uint8_t> bytes);

    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    std::uint32_t layout() const { return layout_; }

    // Writes the opened entry's pixels to `pixels`, rows `stride` bytes apart (4-byte
    // aligned, at least a row); false, with the pixels partly written, when nothing is open
    // or the payload does not make exactly width x height pixels. Bytes between rows are
    // left as they are.
    bool decode(void* pixels, std::size_t stride) const;

private:
    std::span<const std::uint8_t> payload_;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::uint32_t layout_ = 0;
    bool open_ = false;
};

} // namespace greenrow
