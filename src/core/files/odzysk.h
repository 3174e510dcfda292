// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

// Recovery files: the unsaved work of each editor process, kept in the data folder's "odzysk/"
// subfolder as one project file per process, named by the process id and the document:
// "1234-obrazek.qlm" for a document saved as ".../obrazek.qlm", "1234.qlm" for one never saved.
// Written by Autozapis (autozapis.h); offered back at start when the process that wrote them is
// gone.

inline constexpr char FOLDER_ODZYSKU[] = "odzysk";

// The recovery folder of a data folder (no separator at the end).
QString FolderOdzysku(const QString& folderDanych);

// The document's name as recovery files carry it: the file name without its folder and without
// ".qlm"; empty for a document never saved.
QString NazwaDokumentuOdzysku(const QString& sciezkaDokumentu);
// The recovery file's own name for process `pid` and that document name.
QString NazwaPlikuOdzysku(qint64 pid, const QString& nazwaDokumentu);

struct PlikOdzysku {
    QString sciezka;         // the recovery file
    QString nazwaDokumentu;  // as NazwaDokumentuOdzysku gives it: empty for a document never saved
    qint64 pid = 0;          // of the editor that wrote it
    QDateTime czas;          // when it was last written
    qint64 rozmiar = 0;      // bytes
    bool zywy = false;       // that editor still runs (this process counts as running)
};

// Every recovery file in `folderOdzysku`, newest first. Other files there are left out.
QList<PlikOdzysku> ListaOdzysku(const QString& folderOdzysku);
// Those whose editor no longer runs: what start-up offers to restore. The files of a running editor,
// another instance's included, are its own.
QList<PlikOdzysku> OsieroconeOdzyski(const QString& folderOdzysku);

// Whether process `pid` runs and could have written a file last written at `zapisany`: a process
// that started after that (the id taken over by a later process) does not count, nor does one that
// has ended and waits for its parent to collect it.
bool ProcesZywy(qint64 pid, const QDateTime& zapisany);

// Removes a recovery file (after it was restored and saved, or the user let it go).
bool UsunOdzysk(const QString& sciezka);
