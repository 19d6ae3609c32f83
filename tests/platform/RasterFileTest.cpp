// RasterFile: every kind of picture comes back pixel for pixel, whatever the rows' stride,
// and flat art is small; a damaged entry (cut short, a bit flipped, random bytes) never
// opens, and a payload damaged under a valid checksum never decodes out of bounds.
#include "platform/sdl/RasterFile.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace greenrow {
namespace {

constexpr std::uint32_t kLayout = 0x16762004; // any code: stored as given

struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t stride = 0;          // bytes from row to row
    std::vector<std::uint8_t> bytes; // rows, with the gap between them left at 0xee

    Image(std::uint32_t w, std::uint32_t h, std::size_t gap = 0)
        : width(w), height(h), stride(std::size_t{w} * 4 + gap),
          bytes(stride * h, std::uint8_t{0xee}) {}
    std::uint8_t* at(std::uint32_t x, std::uint32_t y) { return &bytes[y * stride + x * 4]; }
    void set(std::uint32_t x, std::uint32_t y, std::uint32_t rgba) {
        for (int i = 0; i < 4; ++i)
            at(x, y)[i] = static_cast<std::uint8_t>(rgba >> (24 - 8 * i));
    }
    bool samePixels(const Image& other) const {
        for (std::uint32_t y = 0; y < height; ++y)
            if (std::memcmp(&bytes[y * stride], &other.bytes[y * other.stride], width * 4) != 0)
                return false;
        return true;
    }
};

Image make(std::uint32_t w, std::uint32_t h, std::size_t gap,
           const std::function<std::uint32_t(std::uint32_t, std::uint32_t)>& rgba) {
    Image image(w, h, gap);
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x)
            image.set(x, y, rgba(x, y));
    return image;
}

std::vector<std::uint8_t> encode(const Image& image) {
    return RasterFile::encode(image.bytes.data(), image.width, image.height, image.stride, kLayout);
}

// Decodes into rows `gap` bytes apart, in a buffer of exactly that size; false when the entry
// does not open or decode.
bool decode(std::span<const std::uint8_t> bytes, Image& into, std::size_t gap = 0) {
    // A buffer of exactly the entry, so reading past it is seen.
    const auto exact = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), exact.get());
    RasterFile file;
    if (!file.open(std::span(exact.get(), bytes.size())))
        return false;
    into = Image(file.width(), file.height(), gap);
    into.bytes.resize(into.stride * (into.height - 1) + into.width * 4);
    into.bytes.shrink_to_fit();
    return file.decode(into.bytes.data(), into.stride);
}

// The payload's size and the checksum made right again over changed bytes, as a deliberate
// forger would.
void reseal(std::vector<std::uint8_t>& entry) {
    const auto payload = static_cast<std::uint32_t>(entry.size() - RasterFile::kHeaderSize);
    for (int i = 0; i < 4; ++i)
        entry[20 + i] = static_cast<std::uint8_t>(payload >> (8 * i));
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < entry.size(); ++i) {
        if (i >= 24 && i < 32)
            continue;
        h ^= entry[i];
        h *= 0x100000001b3ull;
    }
    for (int i = 0; i < 8; ++i)
        entry[24 + i] = static_cast<std::uint8_t>(h >> (8 * i));
}

std::uint32_t noise(std::uint32_t x, std::uint32_t y) {
    std::uint32_t v = x * 0x9e3779b1u ^ y * 0x85ebca6bu;
    v ^= v >> 15;
    v *= 0x2c1b3c6du;
    return v ^ (v >> 13);
}

TEST(RasterFile, EveryKindOfPictureComesBackPixelForPixel) {
    const std::uint32_t palette[] = {0x3080ffff, 0xff2000ff, 0x00000000, 0x20a040c0,
                                     0xffffffff, 0x102030ff, 0x405060ff, 0x80808080};
    struct Case {
        std::string name;
        Image image;
        std::size_t maxBytes; // 0: any size
    };
    const Case cases[] = {
        {"one pixel", make(1, 1, 0, [](auto, auto) { return 0x11223344u; }), 0},
        {"one column", make(1, 9, 0, [](auto, auto y) { return 0x10203000u + y * 7; }), 0},
        {"odd width, rows gapped",
         make(7, 5, 12, [](auto x, auto y) { return 0x808080ffu + x * 0x01000000u - y * 0x0300u; }),
         0},
        {"all transparent", make(33, 17, 0, [](auto, auto) { return 0u; }), 64},
        {"gradients",
         make(257, 31, 4,
              [](auto x, auto y) {
                  return (x & 0xff) << 24 | (y * 8) << 16 | ((x + y) & 0xff) << 8 | (255 - y);
              }),
         0},
        {"noise", make(64, 48, 8, noise), 0},
        {"few colours", make(50, 50, 0, [&](auto x, auto y) { return palette[noise(x, y) % 8]; }),
         0},
        // Longer than any run's length field; a stripe so the run starts again mid-row.
        {"one colour, far past any run",
         make(3001, 40, 0, [](auto x, auto) { return x == 1500 ? 0xff0000ffu : 0x3080ffffu; }),
         256},
        // Rows repeating the row above, across rows, and anti-aliased edges in between.
        {"columns",
         make(500, 20, 0, [&](auto x, auto) { return palette[noise(x / 3, 0) % 8] ^ (x & 1); }),
         1200},
        {"rounded corner",
         make(90, 45, 0,
              [](auto x, auto y) {
                  const int dx = std::max(0, 9 - static_cast<int>(x));
                  const int dy = std::max(0, 9 - static_cast<int>(y));
                  const int a = std::clamp(255 - (dx * dx + dy * dy - 64) * 12, 0, 255);
                  return 0x3080ff00u | static_cast<std::uint32_t>(a);
              }),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entry = encode(c.image);
        ASSERT_FALSE(entry.empty());
        if (c.maxBytes != 0) {
            EXPECT_LE(entry.size(), c.maxBytes);
        }
        RasterFile file;
        ASSERT_TRUE(file.open(entry));
        EXPECT_EQ(file.width(), c.image.width);
        EXPECT_EQ(file.height(), c.image.height);
        EXPECT_EQ(file.layout(), kLayout);
        for (const std::size_t gap : {std::size_t{0}, std::size_t{20}}) {
            Image back(1, 1);
            ASSERT_TRUE(decode(entry, back, gap)) << gap;
            EXPECT_TRUE(back.samePixels(c.image)) << gap;
            for (std::uint32_t y = 0; y + 1 < back.height; ++y)
                for (std::size_t i = back.width * 4; i < back.stride; ++i)
                    ASSERT_EQ(back.bytes[y * back.stride + i], 0xee) << "the gap is written";
        }
    }
}

TEST(RasterFile, WhatCannotBeEncodedOrDecodedIntoIsRefused) {
    const Image image = make(8, 4, 0, noise);
    EXPECT_TRUE(RasterFile::encode(image.bytes.data(), 8, 0, 32, 0).empty());
    EXPECT_TRUE(RasterFile::encode(image.bytes.data(), 0, 4, 32, 0).empty());
    EXPECT_TRUE(RasterFile::encode(image.bytes.data(), 8, 4, 31, 0).empty());
    EXPECT_TRUE(RasterFile::encode(nullptr, 8, 4, 32, 0).empty());
    EXPECT_TRUE(
        RasterFile::encode(image.bytes.data(), RasterFile::kMaxSide + 1, 1, 1 << 20, 0).empty());

    RasterFile file;
    std::vector<std::uint32_t> out(64);
    EXPECT_FALSE(file.decode(out.data(), 32)) << "nothing open";
    const auto entry = encode(image);
    ASSERT_TRUE(file.open(entry));
    EXPECT_FALSE(file.decode(out.data(), 28)) << "stride below a row";
    EXPECT_FALSE(file.decode(out.data(), 34)) << "stride not a whole number of pixels";
    EXPECT_FALSE(file.decode(reinterpret_cast<std::uint8_t*>(out.data()) + 1, 32)) << "unaligned";
    EXPECT_TRUE(file.decode(out.data(), 32));
}

TEST(RasterFile, ADamagedEntryNeverOpens) {
    const auto good = encode(
        make(40, 30, 0, [](auto x, auto y) { return x < 20 ? 0x3080ffffu : noise(x, y) | 0xffu; }));
    RasterFile file;
    ASSERT_TRUE(file.open(good));
    for (std::size_t size = 0; size < good.size(); ++size)
        ASSERT_FALSE(file.open(std::span(good).first(size))) << "cut to " << size;
    auto longer = good;
    longer.push_back(0);
    EXPECT_FALSE(file.open(longer));
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        auto flipped = good;
        flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        ASSERT_FALSE(file.open(flipped)) << "bit " << bit;
    }
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        std::vector<std::uint8_t> bytes(random() % 200);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        if (i % 2 == 0 && bytes.size() >= 8) // past the magic, to the checks behind it
            std::copy(good.begin(), good.begin() + 8, bytes.begin());
        ASSERT_FALSE(file.open(bytes)) << i;
    }
}

TEST(RasterFile, APayloadDamagedUnderAValidChecksumStaysInBounds) {
    // Every kind of op, so damage lands in each; decoded into buffers of exactly their size,
    // where the sanitizer build sees any step outside.
    const auto good = encode(make(37, 23, 0, [](auto x, auto y) {
        if (y < 4)
            return 0x3080ffffu;
        if (x % 9 == 0)
            return noise(x, y);
        return (x * 3) << 24 | (y * 5) << 16 | 0x4000u | (y > 15 ? 0x80u : 0xffu);
    }));
    std::mt19937 random(11);
    int decoded = 0;
    for (int i = 0; i < 4000; ++i) {
        auto bytes = good;
        const std::size_t payload = bytes.size() - RasterFile::kHeaderSize;
        switch (i % 4) {
        case 0: // a few bytes set at random
            for (int k = 0; k < 1 + i % 3; ++k)
                bytes[RasterFile::kHeaderSize + random() % payload] =
                    static_cast<std::uint8_t>(random());
            break;
        case 1: // the payload cut short or run on
            bytes.resize(RasterFile::kHeaderSize + random() % (payload * 2),
                         static_cast<std::uint8_t>(random()));
            break;
        case 2: // another size named
            bytes[12 + (random() % 2) * 4] = static_cast<std::uint8_t>(1 + random() % 60);
            break;
        default: // random ops altogether
            for (std::size_t k = RasterFile::kHeaderSize; k < bytes.size(); ++k)
                bytes[k] = static_cast<std::uint8_t>(random());
        }
        reseal(bytes);
        Image out(1, 1);
        decoded += decode(bytes, out, i % 3 == 0 ? 4 : 0) ? 1 : 0;
    }
    // Damage the decoder cannot see (a colour changed) still decodes; most does not.
    EXPECT_GT(decoded, 0);
    EXPECT_LT(decoded, 4000);
}

} // namespace
} // namespace greenrow
