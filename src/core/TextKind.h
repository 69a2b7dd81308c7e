#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

/// What a text that the program parses is, and so the most bytes that it may hold. Every parser of text takes one,
/// and refuses a longer text before it reads a byte of it: a parsed document costs many times its bytes (XML some
/// eighteen, JSON up to thirty), so outside content is judged by its size first.
struct TextKind {
    std::string_view name;
    std::size_t maxBytes;
};

/// The kinds, each some hundred times what the shipped content or a service's reply needs, and within a few tens of
/// megabytes once parsed.
namespace texts {

inline constexpr std::size_t KIB = 1024;

/// A scene makes at most 64 quads and 16 particle systems, some eighty items of a hundred bytes; the shipped ones are
/// under 1 KB. Scenes of a thousand items are still read, so that the bounds on their parts can name what is wrong.
inline constexpr TextKind SCENE{"scene", 256 * KIB};
/// Pages of at most 64 items each; the shipped layout of eight pages is 2.7 KB.
inline constexpr TextKind MENU_LAYOUT{"menu layout", 256 * KIB};
/// A line of some 35 bytes a part; the thumbnails' map has one for each of up to 8192 pictures, some 300 KB.
inline constexpr TextKind TEXTURE_MAP{"texture map", 1024 * KIB};
/// Kinds of particle and emitters of a few hundred bytes each; the shipped files are under 1 KB.
inline constexpr TextKind PARTICLES{"particle file", 64 * KIB};
/// A screen's parts and states; the shipped ones are under 3 KB.
inline constexpr TextKind SCREEN{"screen", 256 * KIB};
/// An overlay's menus and items; the shipped ones are under 3 KB.
inline constexpr TextKind OVERLAY{"overlay", 256 * KIB};
/// The host's settings and the window; the shipped ones are under 1.3 KB.
inline constexpr TextKind PACKAGE_DESCRIPTION{"package description", 64 * KIB};
/// At most 64 adverts of a few hundred bytes; the shipped lists are under 400 bytes.
inline constexpr TextKind ADVERT_LIST{"advert list", 64 * KIB};
/// At most 256 files of a few hundred bytes; the shipped index is 519 bytes.
inline constexpr TextKind DAILY_INDEX{"daily index", 256 * KIB};
/// A link for each application and store; the shipped file is 395 bytes.
inline constexpr TextKind DIRECT_LINKS{"direct links", 64 * KIB};
/// `game.ini` may give a type for each of up to 8192 pictures, some 250 KB; `build.ini` is under 1 KB.
inline constexpr TextKind SETTINGS_FILE{"settings file", 1024 * KIB};
/// The game-data and ad services answer in a few hundred bytes.
inline constexpr TextKind SERVICE_REPLY{"service reply", 1024 * KIB};
/// The server settings send a few dozen keys; this lets a reply fill half the device table (8 MiB), as the largest
/// values do, while a reply of the smallest values still parses to little more than 100 MB.
inline constexpr TextKind SERVER_SETTINGS{"server settings", 4096 * KIB};
/// The simulated device's script of calls and events; the shipped one is 1.6 KB.
inline constexpr TextKind DEVICE_SCRIPT{"device script", 1024 * KIB};

}  // namespace texts

/// Nothing when `text` fits its kind, else why it is refused: "the scene holds more than 262144 bytes".
std::optional<std::string> oversizeOf(std::string_view text, const TextKind& kind);

}  // namespace core
