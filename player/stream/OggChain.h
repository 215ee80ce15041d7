#pragma once

// One chain of an Ogg stream as a recording needs it: its header pages (every file of the chain
// starts with them), its sample rate (to time its pages) and the title its comment header names.
// Vorbis, Opus and FLAC. Pure.

#include "player/stream/StreamFrames.h"

#include <QString>

#include <vector>

namespace quarvel::recording {

class OggChain {
public:
    // Takes a page of the chain. True while it is a header page (kept); false for the first
    // audio page on and after.
    bool AddPage(const Frame &page);

    bool HeadersDone() const { return m_headersDone; }
    QByteArray HeaderBytes() const { return m_headerBytes; }
    // "Artist - Title" from the comment header; empty when it names none.
    QString Title() const { return m_title; }
    // ".opus" for Opus, ".ogg" otherwise.
    QString Extension() const { return m_opus ? QStringLiteral("opus") : QStringLiteral("ogg"); }
    // The playing time a page adds, from its granule position.
    double SecondsOf(const Frame &page);

private:
    void TakePacket(const QByteArray &packet);
    void TakeComments(const QByteArray &bytes, qsizetype at);

    QByteArray m_headerBytes;
    QByteArray m_partial; // a header packet continued on the next page
    int m_packets = 0;
    bool m_headersDone = false;
    bool m_opus = false;
    int m_rate = 0;
    std::int64_t m_lastGranule = 0;
    QString m_title;
};

} // namespace quarvel::recording
