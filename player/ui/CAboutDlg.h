#pragma once

// The About box: the logo, the program's name and version, the support link, the copyright and
// the libraries Quarvel is built on.

#include "player/skin/CSkinBitmap.h"

#include <QDialog>

namespace quarvel {

class CHyperLink;

class CAboutDlg final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 100;
    static constexpr int kSupportLink = 1029;
    static constexpr int kLogoPlace = 1022;

    // supportAddress: the maker's support page.
    CAboutDlg(const QString &supportAddress, QWidget *parent = nullptr);

    CHyperLink *SupportLink() const { return m_support; }
    bool LogoLoaded() const { return m_logoLoaded; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CSkinBitmap m_logo;
    bool m_logoLoaded = false;
    QWidget *m_logoPlace = nullptr;
    CHyperLink *m_support = nullptr;
};

} // namespace quarvel
