/*
 * Holds a texture's pixels either as an image or as a pending function, m_decode, which is set
 * just while pixels are outstanding. adopt takes a finished picture and defer a size with a
 * function; settle turns the second state into the first, and decodeAhead can move the work to the
 * worker pool in between. New contents and partial writes both raise m_version. Whole replacements
 * empty the region list and partial writes add to it, so a device can tell a full copy from a
 * partial one.
 */
#include "engine/textures/Texture.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/base/WorkerPool.h"
#include "engine/textures/AlphaBlocks.h"

namespace engine {

namespace {

bool acceptable(const Image& image) {
    if (image.empty()) {
        logWarning("texture refused: empty picture");
        return false;
    }
    if (image.width() > Texture::kMaxSize || image.height() > Texture::kMaxSize) {
        logWarning("texture refused: %dx%d is larger than %d", image.width(), image.height(), Texture::kMaxSize);
        return false;
    }
    return true;
}

}  // namespace

Texture::Texture() = default;
Texture::~Texture() = default;

Texture* Texture::create(const Image& image) {
    return create(image, defaultPixelFormat());
}

Texture* Texture::create(const Image& image, PixelFormat format) {
    RefPtr<Texture> texture = make(image, format);
    if (!texture) {
        return nullptr;
    }
    // The local RefPtr gives up its reference on return. This extra one belongs to the autorelease
    // pool and keeps the texture alive for the caller until the pool drains.
    texture->retain();
    texture->autorelease();
    return texture.get();
}

RefPtr<Texture> Texture::make(Image image, PixelFormat format) {
    auto* texture = new Texture();
    RefPtr<Texture> held(texture);
    // Drops the reference the object was created with, leaving `held` as the sole owner; a refused
    // texture is therefore destroyed on return.
    texture->release();
    if (!texture->adopt(std::move(image), format)) {
        return {};
    }
    return held;
}

RefPtr<Texture> Texture::makeDeferred(int width, int height, PixelFormat format, Decode decode) {
    auto* texture = new Texture();
    RefPtr<Texture> held(texture);
    texture->release();
    if (!texture->defer(width, height, format, std::move(decode))) {
        return {};
    }
    return held;
}

bool Texture::defer(int width, int height, PixelFormat format, Decode decode) {
    if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize) {
        logWarning("texture refused: %dx%d is not a size of 1 to %d", width, height, kMaxSize);
        return false;
    }
    m_image = Image();
    m_width = width;
    m_height = height;
    m_format = format;
    m_premultiplied = false;
    m_sampling.mipmaps = false;
    m_decode = std::move(decode);
    m_decodingAhead = false;
    // New contents, even though they come later.
    ++m_version;
    // No earlier version can be answered with regions any more. If this call moves the version
    // from 5 to 6, changesSince(5) gives nullopt and changesSince(6) an empty list.
    m_regionsSince = m_version;
    m_regions.clear();
    return true;
}

bool Texture::initWithImage(const Image& image) {
    return initWithImage(image, defaultPixelFormat());
}

bool Texture::initWithImage(const Image& image, PixelFormat format) {
    return adopt(image, format);
}

bool Texture::adopt(Image image, PixelFormat format) {
    if (!acceptable(image)) {
        return false;
    }
    m_image = std::move(image);
    m_decode = nullptr;  // a decoding ahead is waited for as it goes
    m_decodingAhead = false;
    m_width = m_image.width();
    m_height = m_image.height();
    m_format = format;
    // Premultiplication and mipmaps belonged to the old contents and are reset; the filters and
    // wrap modes stay as set.
    m_premultiplied = false;
    m_sampling.mipmaps = false;
    ++m_version;
    m_regionsSince = m_version;
    m_regions.clear();
    return true;
}

void Texture::decodeAhead() const {
    // After the first call m_decode only waits for a job, so without the flag a second call would
    // post that wait to the pool as a job of its own.
    if (!m_decode || m_decodingAhead) {
        return;
    }
    struct Decoded {
        std::optional<Image> image;
        std::unique_ptr<AlphaBlocks> blocks;
    };
    // The block map is judged on the worker too, off the drawing thread.
    auto decoded = std::make_shared<Decoded>();
    // The job takes its own copy of the function, because m_decode is replaced below while the
    // worker may be running. The shared Decoded outlives whichever side lets go first.
    std::shared_ptr<WorkerPool::Job> job = WorkerPool::shared().post([decode = m_decode, decoded] {
        decoded->image = decode();
        if (decoded->image) {
            decoded->blocks = std::make_unique<AlphaBlocks>(*decoded->image);
        }
    });
    // Only this texture's settle calls it; a texture dropped first drops the job unwaited.
    m_decode = [this, job = std::move(job), decoded]() {
        // The worker writes both results, so neither may be touched before finish returns.
        job->finish();
        m_alphaBlocks = std::move(decoded->blocks);
        m_alphaBlocksVersion = m_version;
        return std::move(decoded->image);
    };
    m_decodingAhead = true;
}

void Texture::settle() const {
    // The function is moved out and the member cleared before the call, so the texture already
    // counts as decoded. Callers must have checked that m_decode is set.
    const Decode decode = std::move(m_decode);
    m_decode = nullptr;
    m_decodingAhead = false;
    std::optional<Image> picture = decode();
    if (!picture || picture->width() != m_width || picture->height() != m_height) {
        // The frames were laid out on the header's size: a clear picture of it keeps them valid.
        logWarning("texture pixels not decoded (%dx%d); it shows clear", m_width, m_height);
        picture = Image::create(m_width, m_height);
        m_alphaBlocks.reset();  // judged on the picture refused, if at all
    }
    // The version is not raised here: defer already counted these pixels as new contents.
    m_image = std::move(*picture);
}

bool Texture::updateSubImage(const Image& image, int x, int y) {
    // The room left is found by subtraction, so a huge x cannot overflow a sum. In a texture 64
    // wide, a picture 10 wide fits at x = 54 (10 <= 10) but not at 55.
    const bool fits = !image.empty() && x >= 0 && y >= 0 && image.width() <= pixelsWide() - x &&
                      image.height() <= pixelsHigh() - y;
    if (!fits) {
        logWarning("texture upload refused: %dx%d at (%d, %d) outside %dx%d", image.width(), image.height(), x, y,
                   pixelsWide(), pixelsHigh());
        return false;
    }
    // The old pixels must be in place before the paste; a later settle would replace m_image and
    // lose what was written.
    if (m_decode) {
        settle();
    }
    m_image.paste(image, x, y);
    ++m_version;
    m_regions.emplace_back(m_version, TextureRegion{x, y, image.width(), image.height()});
    // Dropping the oldest region moves the limit up to its version. After contents at version 1
    // and writes 2 to 258, region 2 goes and m_regionsSince is 2: changesSince(1) gives nullopt,
    // changesSince(2) the 256 regions left.
    if (m_regions.size() > kMostRegions) {
        m_regionsSince = m_regions.front().first;
        m_regions.erase(m_regions.begin());
    }
    return true;
}

std::optional<std::vector<TextureRegion>> Texture::changesSince(std::uint64_t version) const {
    if (version < m_regionsSince) {
        return std::nullopt;
    }
    std::vector<TextureRegion> regions;
    for (const auto& [written, region] : m_regions) {
        if (written > version) {
            regions.push_back(region);
        }
    }
    return regions;
}

std::size_t Texture::memoryBytes() const {
    // The division comes last so that formats under 8 bits would not round to nothing: 100x100 at
    // 4 bits gives 5000 bytes.
    return static_cast<std::size_t>(pixelsWide()) * pixelsHigh() * bitsPerPixel(m_format) / 8;
}

}  // namespace engine
