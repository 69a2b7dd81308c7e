#include "platform/io/Pack.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <fmt/core.h>
#include <zip.h>

#include "platform/io/Files.h"

namespace platform {
namespace {

template <auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};

using Source = std::unique_ptr<zip_source_t, Releaser<zip_source_free>>;
using Archive = std::unique_ptr<zip_t, Releaser<zip_discard>>;
using EntryFile = std::unique_ptr<zip_file_t, Releaser<zip_fclose>>;

void require(bool condition, std::string_view fault) {
    if (!condition) {
        throw PackError(std::string(fault));
    }
}

/// The most bytes that an entry's record in the directory may take: 46 bytes, its name and its extra fields (times,
/// sizes past 4 GiB), which for the program's packs are under a hundred bytes together.
constexpr std::uint64_t MAX_ENTRY_RECORD_BYTES = 1024;

constexpr std::uint32_t END_SIGNATURE = 0x06054B50;
constexpr std::uint32_t ZIP64_LOCATOR_SIGNATURE = 0x07064B50;
constexpr std::uint32_t ZIP64_END_SIGNATURE = 0x06064B50;
constexpr std::size_t END_RECORD_BYTES = 22;
constexpr std::size_t MAX_COMMENT_BYTES = 0xFFFF;
constexpr std::size_t ZIP64_LOCATOR_BYTES = 20;

/// The little-endian number of `width` bytes at `at`, or 0 past the end.
std::uint64_t numberAt(core::ByteView bytes, std::uint64_t at, std::size_t width) {
    if (at > bytes.size() || bytes.size() - at < width) {
        return 0;
    }
    std::uint64_t number = 0;
    for (std::size_t i = width; i > 0; --i) {
        number = (number << 8U) | bytes[at + i - 1];
    }
    return number;
}

/// What an end record claims of the directory before it: its entries, and its bytes.
struct DirectoryClaim {
    std::uint64_t entries = 0;
    std::uint64_t bytes = 0;
};

/// The end record at `at`, and the ZIP64 end record that a locator just before it points to, if there is one.
DirectoryClaim claimAt(core::ByteView archive, std::size_t at) {
    DirectoryClaim claim{std::max(numberAt(archive, at + 8, 2), numberAt(archive, at + 10, 2)),
                         numberAt(archive, at + 12, 4)};
    if (at < ZIP64_LOCATOR_BYTES || numberAt(archive, at - ZIP64_LOCATOR_BYTES, 4) != ZIP64_LOCATOR_SIGNATURE) {
        return claim;
    }
    const auto record = numberAt(archive, at - ZIP64_LOCATOR_BYTES + 8, 8);
    if (record < at && numberAt(archive, record, 4) == ZIP64_END_SIGNATURE) {
        claim.entries = std::max({claim.entries, numberAt(archive, record + 24, 8), numberAt(archive, record + 32, 8)});
        claim.bytes = std::max(claim.bytes, numberAt(archive, record + 40, 8));
    }
    return claim;
}

/// Judges the archive by its end records alone, before the library builds a directory from them. The library builds
/// one for every end record that it finds in the archive's tail, and keeps the most consistent, so each is judged.
void judgeEndRecords(core::ByteView archive) {
    const std::size_t tail = std::min(archive.size(), END_RECORD_BYTES + MAX_COMMENT_BYTES);
    for (std::size_t at = archive.size() - tail; at + END_RECORD_BYTES <= archive.size(); ++at) {
        if (numberAt(archive, at, 4) != END_SIGNATURE) {
            continue;
        }
        const auto claim = claimAt(archive, at);
        require(claim.entries <= Pack::MAX_ENTRIES, "it has unreasonably many entries");
        require(claim.bytes <= claim.entries * MAX_ENTRY_RECORD_BYTES, "its directory is unreasonably large");
    }
}

Source sourceOf(core::ByteView bytes) {
    Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr));
    require(source != nullptr, "out of memory");
    return source;
}

Archive openArchive(const Source& source, int flags) {
    Archive archive(zip_open_from_source(source.get(), flags, nullptr));
    require(archive != nullptr, "it is damaged or no pack");
    // The archive has taken over the caller's reference.
    zip_source_keep(source.get());
    return archive;
}

/// Takes the entry's size off `budget`.
Pack::Entry readEntry(const Archive& archive, zip_uint64_t index, std::size_t& budget) {
    zip_stat_t stat;
    require(zip_stat_index(archive.get(), index, 0, &stat) == 0 && stat.name != nullptr, "an entry is damaged");
    require(stat.size <= budget, "it is unreasonably large");
    budget -= stat.size;

    // Asking for a byte more than was declared makes the library reach the end and test the checksum.
    core::Bytes data(stat.size + 1);
    const EntryFile file(zip_fopen_index(archive.get(), index, 0));
    const bool whole = file && zip_fread(file.get(), data.data(), data.size()) == static_cast<zip_int64_t>(stat.size) &&
                       zip_fread(file.get(), &data.back(), 1) == 0;
    require(whole, fmt::format("its entry {} is damaged", stat.name));
    data.pop_back();
    return {stat.name, std::move(data)};
}

bool isCompressedAlready(std::string_view name) {
    return name.ends_with(".png") || name.ends_with(".jpg") || name.ends_with(".mp3");
}

void writeEntry(const Archive& archive, const Pack::Entry& entry) {
    constexpr zip_uint16_t FIRST_DOS_DATE = 0x21;
    auto source = sourceOf(entry.data);
    const auto index = zip_file_add(archive.get(), entry.name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
    require(index >= 0, fmt::format("{} cannot be added: {}", entry.name, zip_strerror(archive.get())));
    zip_source_keep(source.get());
    zip_file_set_dostime(archive.get(), index, 0, FIRST_DOS_DATE, 0);
    zip_set_file_compression(archive.get(), index, isCompressedAlready(entry.name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
}

core::Bytes readSource(const Source& source) {
    zip_stat_t stat;
    require(zip_source_stat(source.get(), &stat) == 0 && zip_source_open(source.get()) == 0, "it cannot be written");
    core::Bytes bytes(stat.size);
    zip_source_read(source.get(), bytes.data(), bytes.size());
    zip_source_close(source.get());
    return bytes;
}

}  // namespace

Pack Pack::parse(core::ByteView archive) {
    require(!archive.empty(), "it is empty");
    judgeEndRecords(archive);
    const auto source = sourceOf(archive);
    const auto opened = openArchive(source, ZIP_RDONLY);
    const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(opened.get(), 0));
    require(count <= MAX_ENTRIES, "it has unreasonably many entries");

    Pack pack;
    std::size_t budget = MAX_UNPACKED_BYTES;
    for (zip_uint64_t index = 0; index < count; ++index) {
        pack.entries.push_back(readEntry(opened, index, budget));
    }
    return pack;
}

Pack Pack::load(const std::filesystem::path& path) {
    try {
        const auto archive = readFile(path);
        require(archive.has_value(), "it is missing, unreadable or unreasonably large");
        return parse(*archive);
    } catch (const PackError& error) {
        throw PackError(fmt::format("The pack {} cannot be loaded: {}", path.string(), error.what()));
    }
}

core::Bytes Pack::serialise() const {
    if (entries.empty()) {
        // The library writes nothing for an archive without entries; this is the bare end record.
        core::Bytes endRecord = {'P', 'K', 5, 6};
        endRecord.resize(22);
        return endRecord;
    }
    const auto source = sourceOf({});
    auto archive = openArchive(source, ZIP_TRUNCATE);
    for (const auto& entry : entries) {
        writeEntry(archive, entry);
    }
    require(zip_close(archive.get()) == 0, "it cannot be written");
    [[maybe_unused]] const auto* freedByClosing = archive.release();
    return readSource(source);
}

const core::Bytes* Pack::find(std::string_view name) const {
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found == entries.end() ? nullptr : &found->data;
}

}  // namespace platform
