/*
 * Tells whether the writable copy still matches the package's pack, and marks a fresh copy so that
 * it will. isCurrentCopy() compares times, then sizes, and reads headers and packed indexes only
 * when those agree; bodies are not compared. stampCopy() sets the time the first check depends on,
 * so it has to follow the write of the copy.
 */
#include "pack/PackCopy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <optional>

#include "pack/PackDecoder.h"
#include "pack/PackFile.h"

namespace pack {

namespace {

std::optional<timespec> modifiedTime(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return status.st_mtim;
}

// The header and the packed index: the bytes that say where every body lies.
std::optional<engine::Bytes> leadingBytes(const PackFile& file) {
    const auto header = file.readAt(0, kHeaderSize);
    if (!header) {
        return std::nullopt;
    }
    std::string ignored;
    const auto decoded = decodePackHeader(header->data(), header->size(), file.size(), ignored);
    if (!decoded) {
        return std::nullopt;
    }
    return file.readAt(0, static_cast<std::size_t>(dataAreaStart(*decoded)));
}

}  // namespace

bool isCurrentCopy(const std::string& packagePath, const std::string& copyPath) {
    const auto packageTime = modifiedTime(packagePath);
    const auto copyTime = modifiedTime(copyPath);
    if (!packageTime || !copyTime || packageTime->tv_sec != copyTime->tv_sec ||
        packageTime->tv_nsec != copyTime->tv_nsec) {
        return false;
    }
    const auto package = PackFile::open(packagePath);
    const auto copy = PackFile::open(copyPath);
    if (!package || !copy || package->size() != copy->size()) {
        return false;
    }
    const auto packageLead = leadingBytes(*package);
    // Two failed reads would compare equal as empty optionals, hence the test of packageLead
    // first.
    return packageLead && packageLead == leadingBytes(*copy);
}

bool stampCopy(const std::string& packagePath, const std::string& copyPath) {
    const auto packageTime = modifiedTime(packagePath);
    if (!packageTime) {
        return false;
    }
    // The first element is the access time, which UTIME_OMIT leaves alone; the second is the
    // modification time.
    const timespec times[2] = {{0, UTIME_OMIT}, *packageTime};
    return ::utimensat(AT_FDCWD, copyPath.c_str(), times, 0) == 0;
}

}  // namespace pack
