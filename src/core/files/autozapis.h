// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "files/zapispliku.h"
#include "model/c64kvfile.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Writes this editor process's recovery file (odzysk.h) on a thread of its own, from a copy of the
// document made on the user-interface thread (c64kvfile::kopia: the layers' cells are shared, not
// copied), so editing never waits for the disk. Every write goes through the checked writer: a
// failed one (a full disk) leaves the previous recovery file as it was. Only the recovery folder is
// ever written, never the user's own file.
class Autozapis : public QObject {
    Q_OBJECT
public:
    explicit Autozapis(const QString& folderOdzysku, qint64 pid = QCoreApplication::applicationPid(),
                       QObject* rodzic = nullptr);
    // Waits for a write in progress and drops a copy still waiting. The recovery file stays, as it
    // would after a crash: a clean close calls Usun first.
    ~Autozapis() override;

    // Hands over a copy of the document saved at `sciezkaDokumentu` ("" when never saved) to be
    // written as the recovery file. Returns at once; a copy still waiting for its turn is replaced.
    // When the document's name has changed, the file of the old name goes once the new one is written.
    void Zapisz(std::unique_ptr<const c64kvfile> kopia, const QString& sciezkaDokumentu);
    // Nothing is left unsaved (a save, a clean close, another document): drops a copy still waiting,
    // gives up a write in progress and removes the recovery file. Returns at once.
    void Usun();
    // Waits until everything handed over is done (closing, tests).
    void Czekaj();
    // The recovery file as last written; empty when there is none.
    QString sciezka() const;

signals:
    // After every write or removal attempt, on the worker thread: connections to objects of the
    // user-interface thread are queued. When `wynik.zapisano` is false the previous file is still
    // there (`sciezka` is the one that failed).
    void zapisano(const WynikZapisu& wynik, const QString& sciezka);

private:
    void Watek();
    void ZapiszTeraz(const c64kvfile& kopia, const QString& sciezkaDokumentu);

    const QString folder_;
    const qint64 pid_;

    mutable std::mutex straz_;
    std::condition_variable zmiana_;
    std::unique_ptr<const c64kvfile> oczekujaca_;  // the newest copy not written yet
    QString sciezkaOczekujacej_;
    bool doUsuniecia_ = false;
    bool zajety_ = false;  // a write in progress
    bool koniec_ = false;
    QString zapisana_;  // the recovery file on disk
    std::atomic<bool> anuluj_{false};
    std::thread watek_;
};
