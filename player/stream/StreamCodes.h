#pragma once

// Result codes, reader statuses and play states of the stream player. Results keep the 32-bit
// HRESULT values the rest of the player compares against: 0 is success, a negative value is a
// failure, and the start step's own failure is the plain positive 22.

#include <bit>
#include <cstdint>

namespace quarvel {

using HResult = std::int32_t;

constexpr HResult MakeHResult(std::uint32_t bits) {
    return std::bit_cast<HResult>(bits);
}
constexpr bool Failed(HResult result) {
    return result < 0;
}

constexpr HResult kSOk = 0;
constexpr HResult kSFalse = 1; // success, but nothing was done
constexpr HResult kEFail = MakeHResult(0x80004005u);
constexpr HResult kEAbort = MakeHResult(0x80004004u);
constexpr HResult kEInvalidArg = MakeHResult(0x80070057u);
constexpr HResult kEUnexpected = MakeHResult(0x8000FFFFu);
constexpr HResult kEOutOfMemory = MakeHResult(0x8007000Eu);
// Windows error codes carried as HRESULTs (facility 7).
constexpr HResult kEFileNotFound = MakeHResult(0x80070002u);
constexpr HResult kEAccessDenied = MakeHResult(0x80070005u); // an address its origin may not reach
constexpr HResult kEInvalidData = MakeHResult(0x8007000Du);
constexpr HResult kETimeout = MakeHResult(0x800705B4u);
constexpr HResult kEConnectionRefused = MakeHResult(0x800704C9u);
// HTTP 4xx answers other than 400, 401, 403 and 404 (410 among them); 401 and 403 are
// kEAccessDenied.
constexpr HResult kEGone = MakeHResult(0x8019019Au);
// An https server's certificate: signed by no authority the system trusts, or for another name.
constexpr HResult kECertificateUntrusted = MakeHResult(0x800B0109u);
constexpr HResult kECertificateNameMismatch = MakeHResult(0x800B010Fu);
// A header attribute the stream does not carry.
constexpr HResult kNsEObjectNotFound = MakeHResult(0xC00D07F0u);
// Any failure of the step that opens the audio device and starts the reader.
constexpr HResult kStartFailed = 22;

// What the reader reports to its callback.
enum class ReaderStatus : int {
    Error = 0,
    Opened = 1,
    BufferingStarted = 2,
    BufferingStopped = 3,
    EndOfFile = 4,
    Locating = 7,
    MissingCodec = 10,
    Started = 11,
    Stopped = 12,
    Closed = 13,
};

// Play states handed to the owner's OnPlayerStatus.
namespace playstate {
constexpr int kReported0 = 0; // a network source ended; always followed by kStopped
constexpr int kEnded = 1;
constexpr int kPlaying = 3;
constexpr int kStopped = 6;
constexpr int kBuffering = 7;
constexpr int kReconnecting = 8;  // a live stream dropped; it is being opened again
constexpr int kAwaitingSound = 9; // the sound server went away; the stream runs on until it is back
} // namespace playstate

} // namespace quarvel
