#pragma once

// Wraps the merge's database files so that a chosen operation fails like a database error, to
// show that a failure at any step leaves the files whole. Operations are counted from 1 across
// every file the factory opens.

#include "platform/Messages.h"
#include "updater/DatabaseMerge.h"

#include <memory>

namespace quarvel::testing {

struct MergeSteps {
    int failAt = 0;         // 0: nothing fails
    bool failLater = false; // every operation from failAt on fails, not only that one
    int count = 0;          // operations so far
};

class FailingMergeDatabase final : public MergeDatabase {
public:
    FailingMergeDatabase(std::unique_ptr<MergeDatabase> inner, std::shared_ptr<MergeSteps> steps)
        : m_inner(std::move(inner))
        , m_steps(std::move(steps)) {}

    static MergeDatabaseFactory Factory(MergeDatabaseFactory inner, std::shared_ptr<MergeSteps> steps) {
        return [inner = std::move(inner), steps = std::move(steps)]() -> std::unique_ptr<MergeDatabase> {
            std::unique_ptr<MergeDatabase> file = inner();
            if (!file) {
                return nullptr;
            }
            return std::make_unique<FailingMergeDatabase>(std::move(file), steps);
        };
    }

    int CheckLayout(const QString &path) override { return Fails() ? kFailed : m_inner->CheckLayout(path); }
    int Open(const QString &path) override { return Fails() ? kFailed : m_inner->Open(path); }
    int Close() override { return Fails() ? kFailed : m_inner->Close(); }
    int LoadPlaylist(QList<MergeEntry> &entries) override {
        return Fails() ? kFailed : m_inner->LoadPlaylist(entries);
    }
    int LoadIdentities(QList<StationIdentity> &stations) override {
        return Fails() ? kFailed : m_inner->LoadIdentities(stations);
    }
    int LoadUserStations(QList<CRadioSet> &stations) override {
        return Fails() ? kFailed : m_inner->LoadUserStations(stations);
    }
    int Begin() override { return Fails() ? kFailed : m_inner->Begin(); }
    int Commit() override { return Fails() ? kFailed : m_inner->Commit(); }
    int Rollback() override { return Fails() ? kFailed : m_inner->Rollback(); }
    int AddStation(const CRadioSet &station, qint32 &radioId) override {
        return Fails() ? kFailed : m_inner->AddStation(station, radioId);
    }
    int SavePlaylist(const QList<MergeEntry> &entries) override {
        return Fails() ? kFailed : m_inner->SavePlaylist(entries);
    }
    int SetPlaylistFlags(const QList<qint32> &radioIds) override {
        return Fails() ? kFailed : m_inner->SetPlaylistFlags(radioIds);
    }

private:
    static constexpr int kFailed = 46;

    bool Fails() {
        const int step = ++m_steps->count;
        const bool fails = m_steps->failAt > 0 &&
                           (step == m_steps->failAt || (m_steps->failLater && step > m_steps->failAt));
        if (fails) {
            Messages::Inform(QStringLiteral("disk I/O error"));
        }
        return fails;
    }

    std::unique_ptr<MergeDatabase> m_inner; // closes its file, without a commit, when destroyed
    std::shared_ptr<MergeSteps> m_steps;
};

} // namespace quarvel::testing
