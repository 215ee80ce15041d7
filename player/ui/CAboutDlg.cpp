/*
 * Builds a fixed-size grey About dialog from a grid of labels, the support link and an OK button.
 * The logo is not a widget: an empty placeholder of the logo's size holds its place in the grid,
 * and paintEvent draws the bitmap over that spot with the key colour left out. Most widgets carry
 * a controlId property; the notice texts share a 12-pixel Arial font and wrap.
 */
#include "CAboutDlg.h"

#include "WindowTexts.h"

#include "platform/ProductTexts.h"
#include "player/skin/CHyperLink.h"
#include "player/skin/SkinResources.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace quarvel {

namespace {
// Used for both the window and the button roles of the palette.
constexpr QRgb kBackground = 0xBFBFBF;
constexpr QRgb kLogoKey = 0x00FF00; // pure green around the logo is not drawn
// The placeholder's fixed size, which reserves the logo's room in the layout.
constexpr QSize kLogoSize(114, 80);

// The text doubles as the label's accessible name; -1 is passed for labels that have no id.
QLabel *MakeText(const QString &text, int controlId, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setProperty("controlId", controlId);
    label->setAccessibleName(text);
    return label;
}
} // namespace

CAboutDlg::CAboutDlg(const QString &supportAddress, QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AboutDlg"));
    setWindowTitle(text::kAboutCaption);
    setProperty("controlId", kTemplateId);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor::fromRgb(kBackground));
    grey.setColor(QPalette::Button, QColor::fromRgb(kBackground));
    setPalette(grey);
    setAutoFillBackground(true);

    // When the bitmap fails to load, the placeholder stays blank and paintEvent draws nothing over
    // it.
    m_logoLoaded = m_logo.LoadFromResource(skin::kIdAboutLogo);
    m_logoPlace = new QWidget(this);
    m_logoPlace->setProperty("controlId", kLogoPlace);
    m_logoPlace->setFixedSize(kLogoSize);

    QFont noticeFont(QStringLiteral("Arial"));
    noticeFont.setPixelSize(12);

    auto *title =
        MakeText(text::kProductName + QLatin1Char(' ') + QStringLiteral(QUARVEL_VERSION_STRING), -1, this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // The title is bold and 1.3 times the default point size.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);

    auto *supportLabel = MakeText(text::kAboutSupport, -1, this);
    m_support = new CHyperLink(supportAddress, this);
    m_support->setProperty("controlId", kSupportLink);
    m_support->setAccessibleName(supportAddress);
    m_support->SetLink(LinkKind::Web, supportAddress);
    m_support->SetLinkFont(8);

    auto *copyright = MakeText(text::kAboutCopyright, 1019, this);
    auto *rights = MakeText(text::kAboutRights, 1020, this);
    auto *notice = MakeText(text::kAboutNotice, 1030, this);
    auto *licences = MakeText(text::kAboutLicences, 1031, this);
    for (QLabel *label : {copyright, rights, notice, licences}) {
        label->setFont(noticeFont);
        label->setWordWrap(true);
    }

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(text::kOk, QDialogButtonBox::AcceptRole);
    ok->setProperty("controlId", 1);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QGridLayout(this);
    // The logo spans rows 0 to 2 of column 0, beside the title and support rows; the notice texts
    // below span all three columns.
    layout->addWidget(m_logoPlace, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(title, 0, 1, 1, 2);
    layout->addWidget(supportLabel, 1, 1);
    layout->addWidget(m_support, 1, 2);
    layout->addWidget(copyright, 3, 0, 1, 3);
    layout->addWidget(rights, 4, 0, 1, 3);
    layout->addWidget(notice, 5, 0, 1, 3);
    layout->addWidget(licences, 6, 0, 1, 3);
    layout->addWidget(buttons, 7, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    // The dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CAboutDlg::paintEvent(QPaintEvent *event) {
    // The base class paints the background first, so the logo lands on top of it.
    QDialog::paintEvent(event);
    if (!m_logoLoaded) {
        return;
    }
    QPainter painter(this);
    // The placeholder's top-left in the dialog's coordinates, so the logo follows wherever the
    // layout puts it.
    const QPoint at = m_logoPlace->mapTo(this, QPoint(0, 0));
    m_logo.DrawTransparent(painter, at.x(), at.y(), kLogoKey);
}

} // namespace quarvel
