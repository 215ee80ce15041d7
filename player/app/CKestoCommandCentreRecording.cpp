/*
 * Turns stream recording on and off, deferring an on request made while nothing plays until
 * NotePlayState sees the playing state. It picks the folder from settings or from the music
 * location. It also brings recording news from any thread to the user-interface thread.
 */
#include "CKestoCommandCentre.h"

#include "platform/Messages.h"

#include <QDir>
#include <QStandardPaths>

namespace quarvel {

bool CKestoCommandCentre::SetRecording(bool on) {
    // Any off request also cancels a deferred on.
    if (!on) {
        m_recordWhenPlaying = false;
    }
    // Returns false when nothing changes, including an on request while not playing, which is only
    // remembered.
    if (on == m_recording) {
        return false;
    }
    if (on && !IsPlaying()) {
        m_recordWhenPlaying = true;
        return false;
    }
    m_recordWhenPlaying = false;
    // m_recording is not set here; it changes when the stream reports back through OnRecording.
    return m_stream->SetRecording(on, RecordingFolder(), PlayingName()) == 0;
}

QString CKestoCommandCentre::RecordingFolder() const {
    QString folder;
    m_settings.ReadRecordingFolder(folder);
    // A setting of spaces only counts as blank and falls back to the default; a non-blank setting
    // is used untrimmed.
    return folder.trimmed().isEmpty() ? DefaultRecordingFolder() : folder;
}

QString CKestoCommandCentre::DefaultRecordingFolder() {
    // Qt reads XDG_MUSIC_DIR from user-dirs.dirs and answers ~/Music when none is set.
    QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (music.isEmpty()) {
        music = QDir::home().filePath(QStringLiteral("Music"));
    }
    return QDir(music).filePath(QStringLiteral("Quarvel"));
}

void CKestoCommandCentre::OnRecording(bool recording, const QString &message) {
    // Any thread (the recording's writer included): the news travels by value.
    QMetaObject::invokeMethod(
        this,
        [this, recording, message] {
            if (recording != m_recording) {
                m_recording = recording;
                Q_EMIT RecordingChanged(recording);
            }
            if (!message.isEmpty()) {
                Messages::Note(message, MessageIcon::Warning);
            }
        },
        Qt::QueuedConnection);
}

} // namespace quarvel
