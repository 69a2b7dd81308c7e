/*
 * Creates Ed25519 keys and signs files with them through OpenSSL. The PEM file that one function
 * writes is what the other reads back. OpenSSL objects sit in smart pointers, so a throw at any
 * step releases them, and failed steps become exceptions naming the path concerned.
 */
#include "content/Signing.h"

#include <array>
#include <memory>
#include <stdexcept>

#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include "content/Sources.h"
#include "platform/io/Files.h"

namespace content {
namespace {

constexpr std::size_t PUBLIC_KEY_BYTES = 32;
constexpr std::size_t SIGNATURE_BYTES = 64;

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Stream = std::unique_ptr<BIO, decltype(&BIO_free)>;

void require(bool done, std::string_view what, const std::filesystem::path& path) {
    if (!done) {
        throw std::runtime_error(fmt::format("Cannot {} {}", what, path.string()));
    }
}

Key readKey(const std::filesystem::path& path) {
    const Stream file(BIO_new_file(path.c_str(), "r"), BIO_free);
    // A file that does not open gives a null key, so the one check below covers that, bad PEM and
    // keys of another type.
    Key key(file ? PEM_read_bio_PrivateKey(file.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    require(key && EVP_PKEY_get_id(key.get()) == EVP_PKEY_ED25519, "read an Ed25519 key from", path);
    return key;
}

}  // namespace

std::string makeKeyPair(const std::filesystem::path& privateKey) {
    // The key is made before the file, so a failure here leaves no file behind.
    const Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free);
    std::array<unsigned char, PUBLIC_KEY_BYTES> publicKey{};
    std::size_t size = publicKey.size();
    require(key && EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &size) == 1, "make the key", privateKey);

    // O_EXCL makes the call fail when the path exists. The mode applies from creation, so there is
    // no moment at which others could open the file.
    const int descriptor = open(privateKey.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    require(descriptor >= 0, "create", privateKey);
    // BIO_CLOSE hands the descriptor to the stream, which closes it.
    const Stream file(BIO_new_fd(descriptor, BIO_CLOSE), BIO_free);
    require(PEM_write_bio_PrivateKey(file.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1, "write",
            privateKey);
    // Two digits for each byte, so 5 becomes "05" and the 32 bytes make 64 characters.
    return fmt::format("{:02x}", fmt::join(publicKey, ""));
}

void signModule(const std::filesystem::path& privateKey, const std::filesystem::path& module) {
    const auto key = readKey(privateKey);
    const auto bytes = readSource(module);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> signer(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::array<unsigned char, SIGNATURE_BYTES> signature{};
    std::size_t size = signature.size();
    // Ed25519 does its own hashing, so the digest must be null, and it signs in a single call,
    // which is why the module is held in memory whole.
    require(EVP_DigestSignInit(signer.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
                EVP_DigestSign(signer.get(), signature.data(), &size, bytes.data(), bytes.size()) == 1,
            "sign", module);
    platform::writeFileAtomically(module.string() + ".sig", signature);
}

}  // namespace content
