#include "KeyDerivation.h"

// The low-level SHA-1 calls are deprecated in OpenSSL 3 in favour of the EVP interface, whose
// per-call dispatch is exactly the cost avoided here; they remain part of its ABI.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include <algorithm>
#include <array>

namespace quarvel::keys {

namespace {

constexpr int kBlockBytes = SHA_CBLOCK;         // 64
constexpr int kDigestBytes = SHA_DIGEST_LENGTH; // 20

using Block = std::array<unsigned char, kBlockBytes>;
using Digest = std::array<unsigned char, kDigestBytes>;

// The SHA-1 state after one block of the HMAC key XOR pad.
SHA_CTX PadState(const QByteArray &key, unsigned char pad) {
    Block block;
    block.fill(pad);
    for (int i = 0; i < key.size(); ++i) {
        block[static_cast<std::size_t>(i)] = static_cast<unsigned char>(key[i]) ^ pad;
    }
    SHA_CTX state;
    SHA1_Init(&state);
    SHA1_Update(&state, block.data(), block.size());
    return state;
}

void StoreDigest(const SHA_CTX &state, unsigned char *out) {
    for (const SHA_LONG word : {state.h0, state.h1, state.h2, state.h3, state.h4}) {
        *out++ = static_cast<unsigned char>(word >> 24);
        *out++ = static_cast<unsigned char>(word >> 16);
        *out++ = static_cast<unsigned char>(word >> 8);
        *out++ = static_cast<unsigned char>(word);
    }
}

// A block holding a 20-byte message that follows one block already hashed: the message, the
// 0x80 terminator and the bit length of both blocks, (64 + 20) * 8 = 672.
Block DigestBlock() {
    Block block{};
    block[kDigestBytes] = 0x80;
    block[kBlockBytes - 2] = 0x02;
    block[kBlockBytes - 1] = 0xA0;
    return block;
}

} // namespace

QByteArray Pbkdf2HmacSha1(const QByteArray &password, const QByteArray &salt, int iterations, int keyBytes) {
    if (iterations < 1 || keyBytes < 1) {
        return {};
    }
    QByteArray key = password;
    if (key.size() > kBlockBytes) {
        Digest hashed;
        SHA1(reinterpret_cast<const unsigned char *>(password.constData()),
             static_cast<std::size_t>(password.size()), hashed.data());
        key = QByteArray(reinterpret_cast<const char *>(hashed.data()), kDigestBytes);
    }
    const SHA_CTX inner = PadState(key, 0x36);
    const SHA_CTX outer = PadState(key, 0x5C);

    QByteArray result;
    Block innerBlock = DigestBlock();
    Block outerBlock = DigestBlock();
    for (quint32 index = 1; result.size() < keyBytes; ++index) {
        // U1 = HMAC(password, salt || index), through the ordinary calls.
        const unsigned char counter[4] = {
            static_cast<unsigned char>(index >> 24), static_cast<unsigned char>(index >> 16),
            static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index)};
        SHA_CTX state = inner;
        SHA1_Update(&state, salt.constData(), static_cast<std::size_t>(salt.size()));
        SHA1_Update(&state, counter, sizeof counter);
        SHA1_Final(outerBlock.data(), &state);
        state = outer;
        SHA1_Update(&state, outerBlock.data(), kDigestBytes);
        Digest u;
        SHA1_Final(u.data(), &state);
        Digest t = u;
        // U2 ... Uc: one transform for the inner hash, one for the outer.
        std::copy(u.begin(), u.end(), innerBlock.begin());
        for (int i = 1; i < iterations; ++i) {
            state = inner;
            SHA1_Transform(&state, innerBlock.data());
            StoreDigest(state, outerBlock.data());
            state = outer;
            SHA1_Transform(&state, outerBlock.data());
            StoreDigest(state, innerBlock.data());
            for (int k = 0; k < kDigestBytes; ++k) {
                t[static_cast<std::size_t>(k)] ^= innerBlock[static_cast<std::size_t>(k)];
            }
        }
        result.append(reinterpret_cast<const char *>(t.data()),
                      std::min<qsizetype>(kDigestBytes, keyBytes - result.size()));
    }
    return result;
}

} // namespace quarvel::keys
