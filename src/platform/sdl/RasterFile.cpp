// RasterFile: the entry's layout, its encoder and its decoder.
//
// An entry is a 32-byte header and the payload, all numbers little-endian. Header: "grrf",
// version (16 bits), zero (16 bits), layout, width, height, payload bytes (32 bits each),
// and a 64-bit FNV-1a of the rest of the header and the payload. The payload, last so that
// reading past it is reading past the entry, is one op after another until width x height
// pixels are made, left to right, top to bottom. A pixel is its four bytes as stored, the
// fourth taken as alpha; each op's first byte says what it is:
//   00xxxxxx           the colour in slot x of the index of recent colours
//   01rrggbb           the last pixel with its first three bytes changed by r-2, g-2, b-2
//   10gggggg rrrrbbbb  the last pixel, second byte changed by g-32, first and third by
//                      that and r-8, b-8
//   110nnnnn           the last pixel n+1 more times
//   111nnnnn (n < 28)  the pixels above, n+1 of them
//   11111100 count     the last pixel 33 + count times (count a base-128 varint)
//   11111101 count     the pixels above, 29 + count of them
//   11111110 b0 b1 b2  those three bytes, alpha as the last pixel's
//   11111111 b0..b3    that pixel
// A pixel made by a difference or written out goes into the index at its slot, the top six
// bits of 0x9e3779b1 times the pixel as a 32-bit number, first byte lowest; a run of the
// pixels above changes the last pixel to the run's last one, not the index. Before the first
// pixel the last pixel and every slot are all zero bytes.
#include "platform/sdl/RasterFile.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace greenrow {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'g', 'r', 'r', 'f'};
constexpr std::uint16_t kVersion = 1;

constexpr std::uint8_t kDiff = 0x40;
constexpr std::uint8_t kLuma = 0x80;
constexpr std::uint8_t kRun = 0xc0;
constexpr std::uint8_t kAbove = 0xe0;
constexpr std::uint8_t kRunLong = 0xfc;
constexpr std::uint8_t kAboveLong = 0xfd;
constexpr std::uint8_t kRgb = 0xfe;
constexpr std::uint8_t kRgba = 0xff;
constexpr std::uint32_t kRunMax = kAbove - kRun;       // 32
constexpr std::uint32_t kAboveMax = kRunLong - kAbove; // 28
constexpr unsigned kMaxVarintBytes = 5;                // 35 bits: past any pixel count

// A pixel as a number: its first byte lowest. The decoder writes it back in the same order.
std::uint32_t fromBytes(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// The number as it sits in memory, so its bytes are the pixel's.
std::uint32_t toMemory(std::uint32_t v) {
    if constexpr (std::endian::native == std::endian::little)
        return v;
    else
        return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

unsigned slotOf(std::uint32_t px) {
    return (px * 0x9e3779b1u) >> 26;
}

std::uint8_t byteOf(std::uint32_t px, int i) {
    return static_cast<std::uint8_t>(px >> (8 * i));
}

// The wrapped difference of two bytes, -128..127.
int delta(std::uint32_t a, std::uint32_t b, int i) {
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(byteOf(a, i) - byteOf(b, i)));
}

std::uint32_t withBytes(std::uint32_t px, int d0, int d1, int d2) {
    const auto add = [&](int i, int d) {
        return std::uint32_t{static_cast<std::uint8_t>(byteOf(px, i) + d)} << (8 * i);
    };
    return add(0, d0) | add(1, d1) | add(2, d2) | (px & 0xff000000u);
}

constexpr std::size_t kSumAt = 24;

std::uint64_t fnv1a(std::span<const std::uint8_t> bytes, std::uint64_t h = 0xcbf29ce484222325ull) {
    for (const std::uint8_t b : bytes) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
    return h;
}

// The checksum of an entry whose header is whole.
std::uint64_t checksum(std::span<const std::uint8_t> entry) {
    return fnv1a(entry.subspan(RasterFile::kHeaderSize), fnv1a(entry.first(kSumAt)));
}

void put32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint64_t get64(const std::uint8_t* at) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | at[i];
    return v;
}

void putRun(std::vector<std::uint8_t>& out, std::uint8_t tag, std::uint32_t max,
            std::uint8_t longTag, std::size_t n) {
    if (n <= max) {
        out.push_back(static_cast<std::uint8_t>(tag + n - 1));
        return;
    }
    out.push_back(longTag);
    for (std::size_t rest = n - max - 1;; rest >>= 7) {
        if (rest < 0x80) {
            out.push_back(static_cast<std::uint8_t>(rest));
            return;
        }
        out.push_back(static_cast<std::uint8_t>(rest | 0x80));
    }
}

} // namespace

std::vector<std::uint8_t> RasterFile::encode(const void* pixels, std::uint32_t width,
                                             std::uint32_t height, std::size_t stride,
                                             std::uint32_t layout) {
    if (pixels == nullptr || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        stride < std::size_t{width} * 4)
        return {};
    // One row after another with no gap, so runs and the row above are plain offsets.
    const std::size_t count = std::size_t{width} * height;
    std::vector<std::uint32_t> p(count);
    const auto* src = static_cast<const std::uint8_t*>(pixels);
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x)
            p[y * width + x] = fromBytes(src + y * stride + x * 4);

    std::vector<std::uint8_t> out(kHeaderSize);
    out.reserve(kHeaderSize + count / 8);
    std::array<std::uint32_t, 64> index{};
    std::uint32_t prev = 0;
    for (std::size_t i = 0; i < count;) {
        std::size_t run = 0;
        while (i + run < count && p[i + run] == prev)
            ++run;
        std::size_t above = 0;
        if (i >= width)
            while (i + above < count && p[i + above] == p[i + above - width])
                ++above;
        // The longer run wins; a scan past the winner's length is paid for by the winner.
        if (run > 0 && run >= above) {
            putRun(out, kRun, kRunMax, kRunLong, run);
            i += run;
            continue;
        }
        if (above > 0) {
            putRun(out, kAbove, kAboveMax, kAboveLong, above);
            i += above;
            prev = p[i - 1];
            continue;
        }
        const std::uint32_t px = p[i];
        const unsigned slot = slotOf(px);
        if (index[slot] == px) {
            out.push_back(static_cast<std::uint8_t>(slot));
        } else {
            index[slot] = px;
            const int d0 = delta(px, prev, 0);
            const int d1 = delta(px, prev, 1);
            const int d2 = delta(px, prev, 2);
            const int r = d0 - d1;
            const int b = d2 - d1;
            if (byteOf(px, 3) != byteOf(prev, 3)) {
                out.insert(out.end(),
                           {kRgba, byteOf(px, 0), byteOf(px, 1), byteOf(px, 2), byteOf(px, 3)});
            } else if (d0 >= -2 && d0 <= 1 && d1 >= -2 && d1 <= 1 && d2 >= -2 && d2 <= 1) {
                out.push_back(
                    static_cast<std::uint8_t>(kDiff | (d0 + 2) << 4 | (d1 + 2) << 2 | (d2 + 2)));
            } else if (d1 >= -32 && d1 <= 31 && r >= -8 && r <= 7 && b >= -8 && b <= 7) {
                out.push_back(static_cast<std::uint8_t>(kLuma | (d1 + 32)));
                out.push_back(static_cast<std::uint8_t>((r + 8) << 4 | (b + 8)));
            } else {
                out.insert(out.end(), {kRgb, byteOf(px, 0), byteOf(px, 1), byteOf(px, 2)});
            }
        }
        prev = px;
        ++i;
    }

    const std::size_t payload = out.size() - kHeaderSize;
    if (payload > UINT32_MAX)
        return {};
    std::copy(kMagic.begin(), kMagic.end(), out.begin());
    out[4] = static_cast<std::uint8_t>(kVersion);
    out[5] = static_cast<std::uint8_t>(kVersion >> 8);
    out[6] = out[7] = 0;
    put32(&out[8], layout);
    put32(&out[12], width);
    put32(&out[16], height);
    put32(&out[20], static_cast<std::uint32_t>(payload));
    const std::uint64_t sum = checksum(out);
    for (std::size_t i = 0; i < 8; ++i)
        out[kSumAt + i] = static_cast<std::uint8_t>(sum >> (8 * i));
    return out;
}

bool RasterFile::open(std::span<const std::uint8_t> bytes) {
    open_ = false;
    payload_ = {};
    width_ = height_ = layout_ = 0;
    if (bytes.size() < kHeaderSize)
        return false;
    const std::uint8_t* h = bytes.data();
    const std::uint32_t width = fromBytes(h + 12);
    const std::uint32_t height = fromBytes(h + 16);
    const std::size_t payload = fromBytes(h + 20);
    if (!std::equal(kMagic.begin(), kMagic.end(), h) || h[4] != kVersion || h[5] != 0 ||
        h[6] != 0 || h[7] != 0 || width == 0 || height == 0 || width > kMaxSide ||
        height > kMaxSide || payload != bytes.size() - kHeaderSize ||
        checksum(bytes) != get64(h + kSumAt))
        return false;
    payload_ = bytes.subspan(kHeaderSize);
    width_ = width;
    height_ = height;
    layout_ = fromBytes(h + 8);
    open_ = true;
    return true;
}

bool RasterFile::decode(void* pixels, std::size_t stride) const {
    if (!open_ || pixels == nullptr || stride < std::size_t{width_} * 4 || stride % 4 != 0 ||
        reinterpret_cast<std::uintptr_t>(pixels) % alignof(std::uint32_t) != 0)
        return false;
    // Rows are reached by offset, so no pointer ever points past the last one.
    auto* const out = static_cast<std::uint32_t*>(pixels);
    const std::size_t rowStep = stride / 4;
    const std::uint32_t w = width_;
    const std::uint8_t* in = payload_.data();
    const std::uint8_t* const end = in + payload_.size();
    std::size_t row = 0; // the offset of the row being made
    std::uint32_t x = 0; // where in it the next pixel goes
    bool firstRow = true;
    std::uint64_t left = std::uint64_t{w} * height_;
    std::array<std::uint32_t, 64> index{};
    std::uint32_t prev = 0;

    while (left > 0) {
        if (in == end)
            return false;
        const std::uint8_t op = *in++;
        if (op < kRun || op >= kRgb) {
            std::uint32_t px = 0;
            if (op < kDiff) {
                px = index[op];
            } else {
                if (op < kLuma) {
                    px = withBytes(prev, (op >> 4 & 3) - 2, (op >> 2 & 3) - 2, (op & 3) - 2);
                } else if (op < kRun) {
                    if (in == end)
                        return false;
                    const int d1 = (op & 0x3f) - 32;
                    const std::uint8_t rb = *in++;
                    px = withBytes(prev, d1 + (rb >> 4) - 8, d1, d1 + (rb & 15) - 8);
                } else if (op == kRgb) {
                    if (end - in < 3)
                        return false;
                    px = std::uint32_t{in[0]} | std::uint32_t{in[1]} << 8 |
                         std::uint32_t{in[2]} << 16 | (prev & 0xff000000u);
                    in += 3;
                } else {
                    if (end - in < 4)
                        return false;
                    px = fromBytes(in);
                    in += 4;
                }
                index[slotOf(px)] = px;
            }
            out[row + x] = toMemory(px);
            prev = px;
            --left;
            if (++x == w) {
                x = 0;
                row += rowStep;
                firstRow = false;
            }
            continue;
        }

        const bool above = op >= kAbove && op != kRunLong;
        std::uint64_t n = 0;
        if (op < kRunLong) {
            n = std::uint64_t{op} - (above ? kAbove : kRun) + 1;
        } else {
            std::uint64_t count = 0;
            for (unsigned i = 0;; ++i) {
                if (in == end || i == kMaxVarintBytes)
                    return false;
                const std::uint8_t b = *in++;
                count |= std::uint64_t{b & 0x7fu} << (7 * i);
                if (b < 0x80)
                    break;
            }
            n = count + (above ? kAboveMax : kRunMax) + 1;
        }
        if (n > left || (above && firstRow))
            return false;
        left -= n;
        const std::uint32_t fill = toMemory(prev);
        while (n > 0) {
            const std::uint32_t take =
                static_cast<std::uint32_t>(std::min<std::uint64_t>(n, w - x));
            std::uint32_t* at = out + row + x;
            if (above) {
                std::memcpy(at, out + (row - rowStep) + x, std::size_t{take} * 4);
                prev = toMemory(at[take - 1]);
            } else {
                std::fill_n(at, take, fill);
            }
            n -= take;
            x += take;
            if (x == w) {
                x = 0;
                row += rowStep;
                firstRow = false;
            }
        }
    }
    return in == end;
}

} // namespace greenrow
