/*
 * Turns a stored link (kind, target, subject) into the text and URL for a mail, web or document
 * link, and opens it on a left click. SetLink only stores the three values. OpenLink builds the
 * command with BuildHyperlinkCommand, turns it into a URL with ToUrl, and hands that URL to the
 * replaceable opener. It also passes a callback that shows a message naming the address when no
 * program takes the link.
 */
#include "CHyperLink.h"

#include "SkinTexts.h"

#include "platform/DesktopTexts.h"
#include "platform/Messages.h"

#include "platform/DesktopLauncher.h"
#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>

namespace quarvel {

namespace {

const QString kMailPrefix = QStringLiteral("mailto:");
const QString kWebPrefix = QStringLiteral("http://");
const QString kSubjectField = QStringLiteral("?subject=");

// Mail and web commands are parsed as written. For a document, an absolute path such as
// "/tmp/a.pdf" becomes a file URL, and anything else goes through fromUserInput.
QUrl ToUrl(LinkKind kind, const QString &command) {
    if (kind == LinkKind::Document) {
        // A plain path is a local document; anything with a scheme is given to the desktop as it is.
        if (QFileInfo(command).isAbsolute()) {
            return QUrl::fromLocalFile(command);
        }
        return QUrl::fromUserInput(command);
    }
    return QUrl(command);
}

} // namespace

QString BuildHyperlinkCommand(LinkKind kind, const QString &target, const QString &subject) {
    switch (kind) {
    case LinkKind::Mail: {
        // The case-insensitive test keeps "MAILTO:a@b" from being prefixed twice; "a@b" with
        // subject "Hi" gives "mailto:a@b?subject=Hi".
        QString command = target.startsWith(kMailPrefix, Qt::CaseInsensitive) ? target : kMailPrefix + target;
        if (!subject.isEmpty()) {
            command += kSubjectField + subject;
        }
        return command;
    }
    case LinkKind::Web:
        return target.startsWith(kWebPrefix, Qt::CaseInsensitive) ? target : kWebPrefix + target;
    case LinkKind::Document:
        return target;
    case LinkKind::None:
        break;
    }
    // None, and any value outside the enum, gives an empty command, which OpenLink reports as
    // nothing to open.
    return {};
}

CHyperLink::CHyperLink(const QString &text, QWidget *parent)
    : QLabel(text, parent)
    , m_opener(OpenWithDesktop) {
    // Plain text, so a label text is never read as rich text.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
}

void CHyperLink::SetLink(LinkKind kind, const QString &target, const QString &subject) {
    m_kind = kind;
    m_target = target;
    m_subject = subject;
}

void CHyperLink::SetLinkFont(int pointSize) {
    QFont linkFont(QStringLiteral("Sans Serif"), pointSize, QFont::Normal);
    linkFont.setStyleHint(QFont::SansSerif);
    linkFont.setUnderline(true);
    setFont(linkFont);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(pal);
}

bool CHyperLink::OpenLink() {
    const QString command = BuildHyperlinkCommand(m_kind, m_target, m_subject);
    if (command.isEmpty()) {
        return false;
    }
    const QString reason = m_kind == LinkKind::Mail ? text::kNoMailProgram : text::kNoBrowser;
    // A failed mail link names the target as the user typed it; other links name the full command.
    const QString address = m_kind == LinkKind::Mail ? m_target : command;
    const auto failed = [reason, address] { Messages::Inform(text::NotOpenedText(reason, address)); };
    // With an empty opener the failure message shows at once, but the result is still true because
    // the kind can be opened.
    if (!m_opener) {
        failed();
        return true;
    }
    m_opener(ToUrl(m_kind, command), failed);
    return true;
}

void CHyperLink::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        OpenLink();
    }
    QLabel::mousePressEvent(event);
}

} // namespace quarvel
