/*
 * Finds a module's code and returns it as bytes. For `DownloadedFirst`, `read` tries
 * `readSignedCopy`, which yields code only if its Ed25519 signature fits the public key; otherwise
 * it falls back to the packaged file. Since the checked bytes themselves are returned, a later
 * change of the file on disk has no effect on them.
 */
#include "qmgamewrapper/loading/ModuleFiles.h"

#include <array>
#include <memory>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "platform/Module.h"
#include "platform/io/Files.h"
#include "qmgamewrapper/assets/FileStorage.h"

namespace qmgamewrapper {

namespace {

constexpr std::size_t KEY_BYTES = 32;
constexpr std::size_t SIGNATURE_BYTES = 64;

bool isSignedBy(const std::string& hexKey, core::ByteView code, core::ByteView signature) {
    std::array<unsigned char, KEY_BYTES> rawKey{};
    std::size_t length = 0;
    // Fails on characters that are not hexadecimal and on more than 32 bytes. A shorter key
    // decodes, but OpenSSL then makes no `EVP_PKEY` of it, and the result is false as well.
    if (OPENSSL_hexstr2buf_ex(rawKey.data(), rawKey.size(), &length, hexKey.c_str(), '\0') != 1) {
        return false;
    }
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, rawKey.data(), length), EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> check(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // No digest is named, because Ed25519 does its own hashing and takes the whole message in one
    // call.
    return key && check && EVP_DigestVerifyInit(check.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(check.get(), signature.data(), signature.size(), code.data(), code.size()) == 1;
}

}  // namespace

core::Bytes ModuleFiles::read(const GameLocation& location) const {
    auto code = location.source == GameLocation::Source::DownloadedFirst ? readSignedCopy(location.name) : std::nullopt;
    // The name may come from a downloaded screen, and must not reach unsigned code by way of "..".
    if (const auto packaged = platform::resolveInside(_files.packaged(""), location.name); packaged && !code) {
        code = platform::readFile(*packaged);
    }
    if (!code) {
        throw platform::ModuleError("cannot read " + location.name);
    }
    return std::move(*code);
}

std::optional<core::Bytes> ModuleFiles::readSignedCopy(const std::string& name) const {
    const auto copy = _files.downloaded(name);
    if (!copy) {
        return std::nullopt;
    }
    auto code = platform::readFile(*copy);
    const auto signature = platform::readFile(copy->string() + std::string(SIGNATURE_SUFFIX), SIGNATURE_BYTES);
    if (code && signature && isSignedBy(_publicKey, *code, *signature)) {
        return code;
    }
    // Also reached when the code or the signature could not be read; a copy that does not exist
    // returns earlier, without a log entry.
    _log.error("The downloaded " + name + " has no valid signature; using the packaged one.");
    return std::nullopt;
}

}  // namespace qmgamewrapper
