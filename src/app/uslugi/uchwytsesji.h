// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/schowek.h"
#include "editing/sesja.h"
#include "files/tozsamosc.h"

#include <QObject>
#include <memory>

// The file behind a session, as far as the editor knows it beyond the session's own file name.
struct PlikSesji {
    // The file whose identity is kept (the one opened or last saved); empty for none.
    QString sciezka;
    // Its identity then: a save first checks that nobody changed the file since.
    TozsamoscPliku tozsamosc;
    // A restored document: the recovery file it came from, removed after its first save, and the
    // name of the document it held (shown in the title and offered by the Save dialog).
    QString odzysk;
    QString nazwaOdzyskana;
    // Told already that another program changed the file (asked to reload or warned).
    bool ostrzezony = false;
};

// The editing session the editor works on, held for everything that shows it or changes it. New and
// Open replace the session whole; the holder stays and passes on the notices of whichever session it
// holds, so a view connects once. The store of copied blocks lives here too: it outlives documents.
class UchwytSesji : public QObject {
    Q_OBJECT
public:
    explicit UchwytSesji(QObject* rodzic = nullptr);
    ~UchwytSesji() override;

    SesjaEdycji& sesja() { return *sesja_; }
    const SesjaEdycji& sesja() const { return *sesja_; }
    // Puts a new session in place, keeping the editing modes of the one before, with what is known
    // of its file.
    void Zamien(std::unique_ptr<SesjaEdycji> nowa, PlikSesji plik = {});
    PlikSesji& plik() { return plik_; }
    const PlikSesji& plik() const { return plik_; }
    kvschowek& schowek() { return schowek_; }

signals:
    // A change the session held made (see SesjaEdycji::zmieniono).
    void zmieniono(const ZmianySesji& zmiany);
    // Another session is in place: everything that shows one is to be shown anew.
    void zamieniona();

private:
    std::unique_ptr<SesjaEdycji> sesja_;
    PlikSesji plik_;
    kvschowek schowek_;
};
