#include "platform/io/Files.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;
namespace {

/// An open file whose operations throw when they fail.
class Descriptor {
public:
    Descriptor(fs::path path, int flags)
        : _path(std::move(path)), _number(open(_path.c_str(), flags | O_CLOEXEC, 0666)) {
        check(_number);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(_number); }

    void write(core::ByteView bytes) const {
        while (!bytes.empty()) {
            const auto written = ::write(_number, bytes.data(), bytes.size());
            if (written >= 0 || errno != EINTR) {
                bytes = bytes.subspan(check(written));
            }
        }
    }

    void sync() const { check(fsync(_number)); }
    /// These two are refused by some file systems, which are no less usable for it.
    void tryLock() const { flock(_number, LOCK_EX); }
    void trySync() const { fsync(_number); }

private:
    std::size_t check(ssize_t result) const {
        if (result < 0) {
            throw std::system_error(errno, std::generic_category(), _path);
        }
        return static_cast<std::size_t>(result);
    }

    fs::path _path;
    int _number;
};

}  // namespace

// The size is taken from the file that is open: the path may be replaced at any moment, and a size of the file before
// would cut the one after short.
std::optional<core::Bytes> readFile(const fs::path& path, std::size_t maxBytes) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size < 0 || static_cast<std::size_t>(size) > maxBytes || fs::is_directory(path)) {
        return std::nullopt;
    }
    core::Bytes bytes(static_cast<std::size_t>(size));
    if (!file.seekg(0) || !file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> readTextFile(const fs::path& path) {
    const auto bytes = readFile(path);
    return bytes ? std::optional<std::string>(core::asText(*bytes)) : std::nullopt;
}

void writeFileAtomically(const fs::path& path, core::ByteView contents) {
    const auto folderPath = fs::absolute(path).parent_path();
    fs::create_directories(folderPath);
    // The draft has a fixed name, so that kills cannot pile drafts up; the lock keeps two processes out of it.
    const Descriptor folder(folderPath, O_RDONLY | O_DIRECTORY);
    folder.tryLock();
    const auto draftPath = folderPath / ("." + path.filename().string() + ".draft");
    try {
        const Descriptor draft(draftPath, O_WRONLY | O_CREAT | O_TRUNC);
        draft.write(contents);
        draft.sync();
        fs::rename(draftPath, path);
    } catch (const std::system_error&) {
        unlink(draftPath.c_str());
        throw;
    }
    folder.trySync();
}

std::optional<fs::path> resolveInside(const fs::path& folder, std::string_view name) {
    const fs::path relative(name);
    const bool climbs = std::ranges::any_of(relative, [](const fs::path& step) { return step == ".."; });
    if (name.empty() || name.find('\0') != std::string_view::npos || relative.has_root_path() || climbs) {
        return std::nullopt;
    }
    return (folder / relative).lexically_normal();
}

}  // namespace platform
