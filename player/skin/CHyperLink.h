#pragma once

// A text that opens an e-mail message, a web page or a document in the desktop's default program
// when clicked.

#include <QLabel>
#include <QUrl>

#include <functional>

namespace quarvel {

enum class LinkKind : int { None = 0, Mail = 1, Web = 2, Document = 4 };

// What is handed to the desktop for a link: a mail link gets "mailto:" unless it already starts
// with it (any case) and "?subject=" plus the subject when there is one; a web link gets "http://"
// unless it already starts with it (any case); a document is taken as it is. Empty for any other kind.
QString BuildHyperlinkCommand(LinkKind kind, const QString &target, const QString &subject);

class CHyperLink : public QLabel {
    Q_OBJECT
public:
    // Opens a URL; calls failed when no program took it (at once or later). The default is the
    // desktop's opener.
    using Opener = std::function<void(const QUrl &, std::function<void()> failed)>;

    explicit CHyperLink(const QString &text, QWidget *parent = nullptr);

    void SetLink(LinkKind kind, const QString &target, const QString &subject = QString());
    // An underlined sans-serif font of that many points, in blue.
    void SetLinkFont(int pointSize);
    void SetOpener(Opener opener) { m_opener = std::move(opener); }

    LinkKind Kind() const { return m_kind; }
    const QString &Target() const { return m_target; }
    const QString &Subject() const { return m_subject; }

    // Opens the link as a left click does; false when the kind opens nothing. When no program
    // takes it, a message says so with the address to copy.
    bool OpenLink();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    LinkKind m_kind = LinkKind::None;
    QString m_target;
    QString m_subject;
    Opener m_opener;
};

} // namespace quarvel
