#include "ImportText.h"

#include "AppTexts.h"

#include <QFile>
#include <QStringDecoder>
#include <QUrl>

namespace quarvel::import {

namespace {

constexpr qint64 kMebibyte = qint64{1024} * 1024;

} // namespace

bool ReadImportFile(const QString &path, QByteArray &bytes, QString &error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = text::kImportCannotRead.arg(path, file.errorString());
        return false;
    }
    if (file.size() > kMaxFileBytes) {
        error = text::kImportTooLarge.arg(path).arg(kMaxFileBytes / kMebibyte);
        return false;
    }
    // Read one byte past the cap: a file that grows while it is read is caught as well.
    bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) {
        error = text::kImportTooLarge.arg(path).arg(kMaxFileBytes / kMebibyte);
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        error = text::kImportCannotRead.arg(path, file.errorString());
        return false;
    }
    return true;
}

bool DecodeText(const QByteArray &bytes, QString &text, QString &error) {
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    qsizetype skip = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        skip = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        encoding = QStringConverter::Utf16LE;
        skip = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = QStringConverter::Utf16BE;
        skip = 2;
    }
    const QByteArrayView body = QByteArrayView(bytes).sliced(skip);
    if (encoding != QStringConverter::Utf8 && body.size() % 2 != 0) {
        error = text::kImportBadEncoding;
        return false;
    }
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString decoded = decoder.decode(body);
    if (decoder.hasError() || decoded.contains(QChar(0))) {
        error = text::kImportBadEncoding;
        return false;
    }
    text = std::move(decoded);
    return true;
}

QString AddressProblem(const QString &address) {
    if (address.isEmpty()) {
        return text::kImportNoAddress;
    }
    if (address.size() > kMaxFieldLength) {
        return text::kImportAddressTooLong;
    }
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool allowed =
        scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mms");
    if (!url.isValid() || !allowed || url.host().isEmpty()) {
        return text::kImportBadAddress;
    }
    return {};
}

QString FieldText(const QString &text) {
    // Line breaks, tabs, BEL, ESC and the rest of the control characters have no place in a name
    // shown on one line (and ESC could reach a terminal through --import-stations' report).
    QString clean = text;
    for (QChar &c : clean) {
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char(' ');
        }
    }
    clean = clean.trimmed();
    if (clean.size() > kMaxFieldLength) {
        clean.truncate(kMaxFieldLength);
        if (clean.back().isHighSurrogate()) {
            clean.chop(1); // never half a character
        }
        // A cut inside a run of spaces would leave the name ending in them, and the name would
        // then change when a written list is read back.
        clean = clean.trimmed();
    }
    return clean;
}

} // namespace quarvel::import
