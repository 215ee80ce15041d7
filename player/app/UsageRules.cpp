/*
 * Pure rules for the usage reports: which report to send, the user agent, and the version the
 * reports carry.
 */
#include "UsageRules.h"

#include "AppTexts.h"

#include "platform/ProductTexts.h"

#include <QStringList>

namespace quarvel {

// A covert of 0 sends the hit and leaves useKnown at 0. Otherwise the use report needs report 0
// and useTime of at least 10: covert 1, report 0, useTime 9 sends nothing, and useTime 10 sends
// UseReport.
UsageDecision DecideUsageReport(int covert, int report, int useTime) {
    UsageDecision decision;
    decision.hitKnown = covert;
    if (covert == 0) {
        decision.send = UsageSend::Hit;
        return decision;
    }
    decision.useKnown = report;
    if (report == 0 && useTime >= kUseReportStart) {
        decision.send = UsageSend::UseReport;
    }
    return decision;
}

QString UsageUserAgent(const QString &installationId, const QString &version, const QString &systemName) {
    QString agent;
    if (!installationId.isEmpty()) {
        agent = installationId + QLatin1Char('/');
    }
    return agent + text::kProductName + text::kDistributionTag + QLatin1Char('/') + version +
           QStringLiteral(" [") + systemName + QLatin1Char(']');
}

QString UsageVersion() {
    // The first two dot-separated parts are kept, so "1.1.3" gives "1.1"; a version without a dot
    // stays whole.
    const QStringList parts = QStringLiteral(QUARVEL_VERSION_STRING).split(QLatin1Char('.'));
    return parts.mid(0, 2).join(QLatin1Char('.'));
}

} // namespace quarvel
