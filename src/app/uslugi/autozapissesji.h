// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "files/autozapis.h"

#include <QObject>
#include <QTimer>
#include <chrono>

class UchwytSesji;

// Keeps the unsaved work of the session held in this process's recovery file: a while after the
// last change (the setting "autozapis") a copy of the document goes to the writer's own thread, so
// typing never waits for the disk. When nothing is left unsaved (a save, another document, a clean
// close) the file goes.
class AutozapisSesji : public QObject {
    Q_OBJECT
public:
    AutozapisSesji(UchwytSesji& sesja, const QString& folderOdzysku, QObject* rodzic = nullptr);

    // The time after the last change; zero writes nothing (a file written before stays until the
    // work is saved).
    void UstawOpoznienie(std::chrono::milliseconds opoznienie);
    // The window closes cleanly: the file goes, and the writer is done before this returns.
    void Zakoncz();
    // The writer (the file it last wrote, waiting for it).
    Autozapis& zapis() { return zapis_; }

signals:
    // A write failed (a full disk): told once until a write succeeds again. The previous file stays.
    void nieudany(const WynikZapisu& wynik);

private:
    void PoZmianie();
    void Zapisz();
    void PoZapisie(const WynikZapisu& wynik);

    UchwytSesji& sesja_;
    Autozapis zapis_;
    QTimer zegar_;
    bool zgloszono_ = false;
    bool zakonczono_ = false;
};
