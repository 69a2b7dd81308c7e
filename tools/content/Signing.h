#pragma once

#include <filesystem>
#include <string>

namespace content {

/// Writes a new Ed25519 private key as PEM, readable by its owner alone, and returns the raw public key in hex.
/// Never replaces a file. Both functions throw `std::runtime_error`.
std::string makeKeyPair(const std::filesystem::path& privateKey);
/// Writes the raw signature of `module` beside it, under its name followed by ".sig".
void signModule(const std::filesystem::path& privateKey, const std::filesystem::path& module);

}  // namespace content
