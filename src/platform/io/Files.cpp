#include "platform/io/Files.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

    /// Throws for what is no regular file.
    [[nodiscard]] std::size_t regularFileSize() const {
        struct stat status{};
        check(fstat(_number, &status));
        if (!S_ISREG(status.st_mode)) {
            throw std::system_error(S_ISDIR(status.st_mode) ? EISDIR : EINVAL, std::generic_category(), _path);
        }
        return static_cast<std::size_t>(status.st_size);
    }

    /// Up to `size` bytes, fewer where the file ends first.
    [[nodiscard]] core::Bytes read(std::size_t size) const {
        core::Bytes bytes;
        try {
            bytes.resize(size);
        } catch (const std::bad_alloc&) {
            throw std::system_error(ENOMEM, std::generic_category(), _path);
        }
        std::size_t filled = 0;
        for (ssize_t got = 1; filled < size && got != 0;) {
            got = ::read(_number, bytes.data() + filled, size - filled);
            if (got >= 0 || errno != EINTR) {
                filled += check(got);
            }
        }
        bytes.resize(filled);
        return bytes;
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

/// As many links as the system follows on one path.
constexpr int MAX_LINKS_FOLLOWED = 40;

/// `path`, or where it leads when it is a link to nothing yet, which what is written there would create.
fs::path whereItLeads(fs::path path) {
    std::error_code error;
    for (int hop = 0; hop < MAX_LINKS_FOLLOWED && fs::is_symlink(path, error) && !fs::exists(path, error); ++hop) {
        path = path.parent_path() / fs::read_symlink(path, error);
    }
    return path;
}

}  // namespace

std::optional<core::Bytes> readFileIfAny(const fs::path& path, std::size_t maxBytes, Links links) {
    std::optional<Descriptor> file;
    try {
        file.emplace(path, O_RDONLY | (links == Links::Refuse ? O_NOFOLLOW : 0));
    } catch (const std::system_error& error) {
        if (error.code().value() == ENOENT) {
            return std::nullopt;
        }
        throw;
    }
    const auto size = file->regularFileSize();
    if (size > maxBytes) {
        throw std::system_error(EFBIG, std::generic_category(), path);
    }
    return file->read(size);
}

std::optional<core::Bytes> readFile(const fs::path& path, std::size_t maxBytes) {
    try {
        return readFileIfAny(path, maxBytes);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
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
        // A draft left by a kill goes first, and a link in its place is replaced rather than followed.
        unlink(draftPath.c_str());
        const Descriptor draft(draftPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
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

bool staysInside(const fs::path& folder, const fs::path& path) {
    std::error_code error;
    const auto top = fs::weakly_canonical(fs::absolute(folder), error);
    const auto place = error ? fs::path() : fs::weakly_canonical(fs::absolute(whereItLeads(path)), error);
    if (error) {
        return false;
    }
    const auto below = place.lexically_relative(top);
    return !below.empty() && *below.begin() != "..";
}

}  // namespace platform
