/*
 * Derives key material from a store key and runs whole buffers through OpenSSL's cipher with it. A
 * ValueCipher starts from Derive, because its constructor is private; Encrypt and Decrypt then
 * share Run, which differs between them by a direction flag and the wording of its errors.
 * Failures come back as an empty optional with the reason in `error`.
 */
#include "seasonpass/securestore/value_cipher.h"

#include <memory>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

namespace Orrindale {

namespace {

constexpr std::size_t kBlock = 16;

// Reports the earliest queued OpenSSL error and empties the rest of the queue, so a later failure
// does not pick up a stale reason.
std::string OpenSslReason(const char* what) {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return what;
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return std::string(what) + " (" + text + ")";
}

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// One whole pass of the cipher over `input`, in the direction asked.
std::optional<std::vector<std::uint8_t>> Run(const std::uint8_t* derived, std::span<const std::uint8_t> input,
                                              bool encrypt, std::string& error) {
    // EVP_CipherUpdate takes its length as an int; this limit keeps the cast below, and the size
    // with its padding, in range.
    if (input.size() > (1u << 30)) {
        error = "the data is too long for the store";
        return std::nullopt;
    }
    const std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, derived, derived + 32, encrypt ? 1 : 0) != 1) {
        error = OpenSslReason("the cipher could not be set up");
        return std::nullopt;
    }
    // Padding adds between 1 and 16 bytes, so one spare block is enough: 5 bytes become 16, and 16
    // become 32.
    std::vector<std::uint8_t> output(input.size() + kBlock);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
        error = OpenSslReason(encrypt ? "the data could not be enciphered" : "the data could not be deciphered");
        return std::nullopt;
    }
    int last = 0;
    // When deciphering, this is where the padding is checked. A wrong key usually fails here, but
    // not with certainty, since wrong bytes can happen to end in valid padding.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
        error = OpenSslReason(encrypt ? "the data could not be enciphered" : "the padding of the deciphered data is wrong");
        return std::nullopt;
    }
    // Both calls report what they wrote. Deciphering 32 bytes that hold 20 of data gives 16 + 4,
    // and the unused tail is cut off.
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

} // namespace

std::optional<ValueCipher> ValueCipher::Derive(const StoreKey& key, std::string& error) {
    ValueCipher cipher;
    if (PKCS5_PBKDF2_HMAC(key.password.data(), static_cast<int>(key.password.size()), key.salt.data(),
                          static_cast<int>(key.salt.size()), kIterations, EVP_sha1(),
                          static_cast<int>(cipher.derived_.size()), cipher.derived_.data()) != 1) {
        error = OpenSslReason("the key could not be derived");
        return std::nullopt;
    }
    return cipher;
}

// Copies hold their own derived bytes, and each copy wipes its own.
ValueCipher::~ValueCipher() { OPENSSL_cleanse(derived_.data(), derived_.size()); }

std::optional<std::vector<std::uint8_t>> ValueCipher::Encrypt(std::span<const std::uint8_t> plain, std::string& error) const {
    return Run(derived_.data(), plain, true, error);
}

std::optional<std::vector<std::uint8_t>> ValueCipher::Decrypt(std::span<const std::uint8_t> cipher, std::string& error) const {
    // Empty input is refused too, because even an empty value enciphers to one full block of
    // padding.
    if (cipher.empty() || cipher.size() % kBlock != 0) {
        error = "the enciphered data is " + std::to_string(cipher.size()) + " bytes long, not a whole number of 16-byte blocks";
        return std::nullopt;
    }
    return Run(derived_.data(), cipher, false, error);
}

} // namespace Orrindale
