#pragma once

// What the usage check sends and what the reports say. Pure rules, no network: the command centre
// runs them on the user-interface thread, CUsageReporter carries the result.

#include <QString>

namespace quarvel {

// The start from which the use report is sent.
inline constexpr int kUseReportStart = 10;

enum class UsageSend { Nothing, Hit, UseReport };

struct UsageDecision {
    UsageSend send = UsageSend::Nothing;
    int hitKnown = 0; // "Covert" as read
    int useKnown = 0; // "Report" as read, 0 when the hit decided
};

// covert, report, useTime: the stored values (0 when missing). The hit goes first; the use report
// only once the hit is known delivered and from the tenth start on.
UsageDecision DecideUsageReport(int covert, int report, int useTime);

// "<installation id>/" (left out when the id is empty) + "Quarvel(simtel)/<version> [<system>]".
QString UsageUserAgent(const QString &installationId, const QString &version, const QString &systemName);

// The version the reports give: the build's major.minor ("1.1").
QString UsageVersion();

} // namespace quarvel
