#pragma once

// Streams a recording remuxes, made with ffmpeg for the test, demuxed into the packets the reader
// would hand over; and how much of a written file decodes.

#include "player/stream/RecordingRules.h"
#include "player/stream/StreamCodec.h"

#include <QString>

#include <memory>
#include <vector>

namespace quarvel::testing {

struct DemuxedStream {
    std::shared_ptr<const StreamCodec> codec;
    std::vector<recording::Unit> units;
    int codecId = 0;
};

// `seconds` of a 440 Hz tone encoded as `codec` into `format` at `path` by the ffmpeg program.
bool MakeToneFile(const QString &path, const char *format, const char *codec, int seconds, int rate = 44100,
                  int channels = 2);
// The first audio stream's packets of a file.
DemuxedStream Demux(const QString &path);

struct Decoded {
    double seconds = 0; // of sound decoded
    int errors = 0;     // packets or frames the decoder refused
    int codecId = 0;    // of the file's audio stream
};
// Decodes a file's audio to its end (or the point where the file stops making sense).
Decoded Decode(const QString &path);

} // namespace quarvel::testing
